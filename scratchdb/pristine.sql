-- Test template only: the rows of every table and the position of every sequence as the template
-- was made, kept beside them, so that the test fixture can put a copy a test case wrote to back
-- as it was (ruv_test_pristine.put_back) instead of copying the template again. Only the test
-- cluster's superuser reaches this schema.
CREATE SCHEMA ruv_test_pristine;
REVOKE ALL ON SCHEMA ruv_test_pristine FROM PUBLIC;

CREATE TABLE ruv_test_pristine.tables (
    relid oid PRIMARY KEY,
    name  text NOT NULL,  -- the table, qualified and quoted
    copy  text NOT NULL,  -- its kept rows, in the table's own physical order
    cols  text NOT NULL   -- the columns a row is written with (generated ones are not)
);

CREATE TABLE ruv_test_pristine.sequences (
    seq        oid PRIMARY KEY,
    last_value bigint NOT NULL,
    is_called  boolean NOT NULL
);

DO $$
DECLARE
    r record;
    v record;
    cols text;
BEGIN
    FOR r IN SELECT c.oid, format('%I.%I', n.nspname, c.relname) AS name
               FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
              WHERE c.relkind = 'r' AND c.relpersistence = 'p'
                AND n.nspname NOT IN ('information_schema', 'ruv_test_pristine') AND n.nspname !~ '^pg_'
    LOOP
        SELECT string_agg(quote_ident(attname), ', ' ORDER BY attnum) INTO cols
          FROM pg_attribute
         WHERE attrelid = r.oid AND attnum > 0 AND NOT attisdropped AND attgenerated = '';
        EXECUTE format('CREATE TABLE ruv_test_pristine.%I AS SELECT %s FROM %s', 't' || r.oid, cols, r.name);
        INSERT INTO ruv_test_pristine.tables VALUES (r.oid, r.name, format('ruv_test_pristine.%I', 't' || r.oid), cols);
    END LOOP;
    FOR r IN SELECT c.oid FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
              WHERE c.relkind = 'S' AND c.relpersistence = 'p' AND n.nspname !~ '^pg_'
    LOOP
        EXECUTE format('SELECT last_value, is_called FROM %s', r.oid::regclass) INTO v;
        INSERT INTO ruv_test_pristine.sequences VALUES (r.oid, v.last_value, v.is_called);
    END LOOP;
END $$;

-- Puts back the rows of every table written since the statistics were last reset, and every
-- sequence; false, with nothing done, when something else was written (catalogs: DDL, grants,
-- comments, large objects, planner statistics; or a table made since), which only a new copy of
-- the template undoes. The caller has made sure every session's statistics are in, and resets
-- them afterwards. Rows go back with TRUNCATE, so they lie in the order a new copy has them:
-- queries without ORDER BY then answer as they would in one. TRUNCATE must take every table
-- that refers to an emptied one along; triggers and foreign-key checks stay off meanwhile. A
-- lock it cannot have soon (a session left behind) ends it with an error: the copy is replaced.
CREATE FUNCTION ruv_test_pristine.put_back() RETURNS boolean
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp SET lock_timeout = '5s' AS $$
DECLARE
    emptied oid[];  -- the written tables and every table that refers to one
    r record;
BEGIN
    IF EXISTS (SELECT 1
                 FROM pg_stat_all_tables s JOIN pg_class c ON c.oid = s.relid
                WHERE s.n_tup_ins + s.n_tup_upd + s.n_tup_del > 0
                  AND NOT c.relisshared  -- the cluster's own (roles, databases): not this copy's
                  AND s.schemaname <> 'pg_toast'  -- counted with the table it belongs to
                  AND s.relid NOT IN (SELECT relid FROM ruv_test_pristine.tables)) THEN
        RETURN false;
    END IF;
    WITH RECURSIVE closure(relid) AS (
        SELECT s.relid FROM pg_stat_all_tables s JOIN ruv_test_pristine.tables t ON t.relid = s.relid
         WHERE s.n_tup_ins + s.n_tup_upd + s.n_tup_del > 0
        UNION
        SELECT k.conrelid FROM pg_constraint k JOIN closure e ON k.confrelid = e.relid WHERE k.contype = 'f')
    SELECT array_agg(relid) INTO emptied FROM closure;
    PERFORM set_config('session_replication_role', 'replica', true);
    IF emptied IS NOT NULL THEN
        EXECUTE (SELECT 'TRUNCATE ' || string_agg(name, ', ') FROM ruv_test_pristine.tables WHERE relid = ANY (emptied));
        FOR r IN SELECT * FROM ruv_test_pristine.tables WHERE relid = ANY (emptied) LOOP
            EXECUTE format('INSERT INTO %s (%s) OVERRIDING SYSTEM VALUE SELECT %s FROM %s', r.name, r.cols, r.cols, r.copy);
        END LOOP;
    END IF;
    PERFORM setval(seq, last_value, is_called) FROM ruv_test_pristine.sequences;
    RETURN true;
END $$;
