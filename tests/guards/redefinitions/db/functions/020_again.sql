-- The same bodies again, each with one other part of its definition (a language comes with
-- its own body).
CREATE OR REPLACE FUNCTION f_security() RETURNS integer LANGUAGE sql SECURITY DEFINER AS 'SELECT 1';
-- finding: f_security(): defined in 010_first.sql and again, with another security (was INVOKER; now DEFINER), in 020_again.sql
CREATE OR REPLACE FUNCTION f_volatility() RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT 1';
-- finding: f_volatility(): defined in 010_first.sql and again, with another volatility (was STABLE; now IMMUTABLE), in 020_again.sql
CREATE OR REPLACE FUNCTION f_path() RETURNS integer LANGUAGE sql SET search_path = public, pg_catalog AS 'SELECT 1';
-- finding: f_path(): defined in 010_first.sql and again, with another SET clause (was search_path=pg_catalog, public; now search_path=public, pg_catalog), in 020_again.sql
CREATE OR REPLACE FUNCTION f_strict(integer) RETURNS integer LANGUAGE sql STRICT AS 'SELECT $1';
-- finding: f_strict(integer): defined in 010_first.sql and again, with another strictness (was CALLED ON NULL INPUT; now STRICT), in 020_again.sql
CREATE OR REPLACE FUNCTION f_parallel() RETURNS integer LANGUAGE sql AS 'SELECT 1';
-- finding: f_parallel(): defined in 010_first.sql and again, with another parallel safety (was SAFE; now UNSAFE), in 020_again.sql
DROP FUNCTION f_return();
CREATE FUNCTION f_return() RETURNS SETOF integer LANGUAGE sql AS 'SELECT 1';
-- finding: f_return(): defined in 010_first.sql and again, with another return type (was integer; now SETOF integer), in 020_again.sql
CREATE OR REPLACE FUNCTION f_language() RETURNS integer LANGUAGE plpgsql AS 'BEGIN RETURN 1; END';
-- finding: f_language(): defined in 010_first.sql and again, with another body, language (was sql; now plpgsql), in 020_again.sql
CREATE OR REPLACE FUNCTION f_body() RETURNS integer LANGUAGE sql AS 'SELECT 2';
-- finding: f_body(): defined in 010_first.sql and again, with another body, in 020_again.sql

-- Not findings: the same definition again, and a stand-in replaced on purpose.
CREATE OR REPLACE FUNCTION f_same() RETURNS integer LANGUAGE sql STABLE AS 'SELECT 1';
CREATE OR REPLACE FUNCTION f_stand_in() RETURNS integer LANGUAGE sql SECURITY DEFINER AS 'SELECT 1';
