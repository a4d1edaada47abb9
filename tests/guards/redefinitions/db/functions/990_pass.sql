-- A pass that may change the settings of functions before it, and nothing else.
ALTER FUNCTION f_trigger() SET search_path = pg_catalog, public, pg_temp;
ALTER FUNCTION f_kept() VOLATILE;
-- finding: f_kept(): defined in 010_first.sql and again, with another volatility (was STABLE; now VOLATILE), in 990_pass.sql
