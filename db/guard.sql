-- The first thing done as the superuser in one of our databases (db/apply.sh, db/grants.sql).
-- A database's owner may set the database's search path and put functions, operators and types
-- of its own on it: so the catalog alone is searched here, and our schemas are taken and checked
-- before anything in them is written or called. Anything in them that belongs to a role other
-- than ruvolinta_owner or a superuser (an object, an extension placed there, the function of a
-- trigger on one of our tables) would run as whoever calls or fires it: the file stops, naming it.
SET search_path = pg_catalog, pg_temp;

DO $$
DECLARE
    s name;
    ours oid[];
    fremd text;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'ruvolinta_owner') THEN
        CREATE ROLE ruvolinta_owner NOLOGIN;
    END IF;
    FOREACH s IN ARRAY ARRAY['public', 'ruv_jadwal', 'ruv_skala', 'ruv_loopback']::name[] LOOP
        IF EXISTS (SELECT 1 FROM pg_catalog.pg_namespace WHERE nspname = s) THEN
            EXECUTE pg_catalog.format('ALTER SCHEMA %I OWNER TO ruvolinta_owner', s);
        END IF;
    END LOOP;
    ours := ARRAY(SELECT oid FROM pg_catalog.pg_namespace
                  WHERE nspname IN ('public', 'ruv_jadwal', 'ruv_skala', 'ruv_loopback'));
    SELECT pg_catalog.string_agg(pg_catalog.format('%s %s (owner %s)', x.kind, x.what, x.owner::regrole), '; '
                                 ORDER BY x.kind, x.what) INTO fremd
    FROM (SELECT 'function' AS kind, p.oid::regprocedure::text AS what, p.proowner AS owner FROM pg_catalog.pg_proc p
          WHERE p.pronamespace = ANY (ours)
          UNION ALL
          SELECT 'relation', c.oid::regclass::text, c.relowner FROM pg_catalog.pg_class c
          WHERE c.relnamespace = ANY (ours)
          UNION ALL
          SELECT 'type', t.oid::regtype::text, t.typowner FROM pg_catalog.pg_type t
          WHERE t.typnamespace = ANY (ours)
          UNION ALL
          SELECT 'operator', o.oid::regoperator::text, o.oprowner FROM pg_catalog.pg_operator o
          WHERE o.oprnamespace = ANY (ours)
          UNION ALL
          SELECT 'extension', e.extname::text, e.extowner FROM pg_catalog.pg_extension e
          WHERE e.extnamespace = ANY (ours)
          UNION ALL
          SELECT 'trigger', pg_catalog.format('%s on %s', g.tgname, c.oid::regclass), p.proowner
          FROM pg_catalog.pg_trigger g JOIN pg_catalog.pg_class c ON c.oid = g.tgrelid
          JOIN pg_catalog.pg_proc p ON p.oid = g.tgfoid
          WHERE c.relnamespace = ANY (ours)) x
    JOIN pg_catalog.pg_roles r ON r.oid = x.owner
    WHERE NOT r.rolsuper AND r.rolname <> 'ruvolinta_owner';
    IF fremd IS NOT NULL THEN
        RAISE EXCEPTION 'these belong to a role other than ruvolinta_owner or a superuser, which could make them run as ours: %', fremd
            USING HINT = 'give them to ruvolinta_owner (ALTER ... OWNER TO ruvolinta_owner), or drop them, then apply the file again';
    END IF;
END $$;
