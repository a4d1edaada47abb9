-- The server's scheduler for our databases: pg_cron (loaded at the server's start with superuser
-- jobs switched off, its jobs kept in the database "postgres", see scripts/common.sh) runs the
-- scheduled judgement of the bank's waiting payments (ruv_jadwal.pr_pembayaranh2h_sapu) every
-- minute in each database an administrator named, as the role ruvolinta_jadwal (db/grants.sql: no
-- superuser, no password, only the judgement's rights). Applied to the database "postgres" as a
-- superuser, once a database was built with db/apply.sh (which makes that role):
--   psql -X -v ON_ERROR_STOP=1 -d postgres -f db/scheduler.sql
-- and then a database is named once, by that call:
--   psql -d postgres -c "SELECT ruv_jadwal.ruvolinta_jadwal_h2h('DBNAME')"
-- A database's job is kept by its oid: a copy (CREATE DATABASE ... TEMPLATE, a restore) is another
-- database, which gets no job until it is named; the keeper job (as ruvolinta_jadwal too) lets the
-- job follow its database's new name and removes it once the database is dropped.
\set ON_ERROR_STOP on
-- The session's own user (whatever role the database sets), the catalog alone on the path
-- (whatever the database's or the session's), and nothing in the schemas this file calls into or
-- writes that belongs to a role other than a superuser: what it calls then runs no one else's code
-- as the superuser.
SET ROLE NONE;
SET search_path = pg_catalog, pg_temp;
CREATE EXTENSION IF NOT EXISTS pg_cron;
CREATE SCHEMA IF NOT EXISTS ruv_jadwal;
DO $$
DECLARE
    fremd text;
    ours oid[] := ARRAY(SELECT oid FROM pg_namespace WHERE nspname IN ('cron', 'ruv_jadwal'));
BEGIN
    SELECT string_agg(format('%s %s (owner %s)', x.kind, x.what, x.owner::regrole), '; ' ORDER BY x.kind, x.what) INTO fremd
    FROM (SELECT 'schema' AS kind, n.nspname::text AS what, n.nspowner AS owner FROM pg_namespace n
          WHERE n.oid = ANY (ours)
          UNION ALL
          SELECT 'function', p.oid::regprocedure::text, p.proowner FROM pg_proc p WHERE p.pronamespace = ANY (ours)
          UNION ALL
          SELECT 'relation', c.oid::regclass::text, c.relowner FROM pg_class c WHERE c.relnamespace = ANY (ours)
          UNION ALL
          SELECT 'type', t.oid::regtype::text, t.typowner FROM pg_type t WHERE t.typnamespace = ANY (ours)
          UNION ALL
          SELECT 'operator', o.oid::regoperator::text, o.oprowner FROM pg_operator o WHERE o.oprnamespace = ANY (ours)
          UNION ALL
          SELECT 'extension', e.extname::text, e.extowner FROM pg_extension e WHERE e.extnamespace = ANY (ours)
          UNION ALL
          SELECT 'trigger', format('%s on %s', g.tgname, c.oid::regclass), p.proowner
          FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid JOIN pg_proc p ON p.oid = g.tgfoid
          WHERE c.relnamespace = ANY (ours)) x
    JOIN pg_roles r ON r.oid = x.owner
    WHERE NOT r.rolsuper;
    IF fremd IS NOT NULL THEN
        -- Names another role chose, without their control characters (which could rewrite what the
        -- administrator's terminal showed).
        RAISE EXCEPTION 'in database "%" these belong to a role that is no superuser, whose code would run as the superuser here: %',
            current_database(), regexp_replace(fremd, E'[\\x01-\\x1f\\x7f-\\x9f]', '?', 'g') USING HINT = 'drop them if you know what they are (never take them over), then apply db/scheduler.sql again';
    END IF;
END $$;

-- Older builds scheduled the judgement and its job-maker as the superuser in every database the
-- application role had rights in.
SELECT cron.unschedule(jobid) FROM cron.job
WHERE (jobname = 'ruvolinta-jadwal' OR jobname LIKE 'ruvolinta-h2h:%') AND username <> 'ruvolinta_jadwal';
DROP FUNCTION IF EXISTS public.ruvolinta_jadwal_h2h(name);

DO $$
BEGIN
    IF to_regrole('ruvolinta_jadwal') IS NULL THEN
        RAISE EXCEPTION 'the role ruvolinta_jadwal is missing: build a database with db/apply.sh first';
    END IF;
END $$;

-- Ours alone: nobody else creates here, so no overload of these names is ever picked.
REVOKE ALL ON SCHEMA ruv_jadwal FROM PUBLIC;
GRANT USAGE ON SCHEMA ruv_jadwal TO ruvolinta_jadwal;
-- The keeper changes the database of the role's own jobs (pg_cron shows and lets a role change
-- only its own).
GRANT USAGE ON SCHEMA cron TO ruvolinta_jadwal;
GRANT EXECUTE ON FUNCTION cron.alter_job(bigint, text, text, text, text, boolean) TO ruvolinta_jadwal;

-- What a job's command does first, before anything else: the search path of the catalog alone
-- and the limits of a job (no statement or lock limit, writes allowed), whatever defaults the
-- role or the database carry. pg_cron runs a command of several statements in one transaction
-- and not at the top level, where a procedure may not commit, so a command is one DO block that
-- sets them itself, commits (its next transaction may write) and goes on. pg_cron starts the
-- statement limit's clock once, for the whole command, from the session's value before the block
-- could set it: that value is pinned for the role in each database it runs in (below, and in
-- the naming), which a default that the role or a database's owner gives does not override.
-- Every name is the catalog's. What a command's words quote of names that others chose (a
-- database's, an owner's object's) goes without its control characters, C1 included, by their
-- codes, whatever the database's encoding and its owner's standard_conforming_strings: a message
-- in cron.job_run_details could otherwise rewrite the terminal that shows it.
CREATE OR REPLACE FUNCTION ruv_jadwal.ruvolinta_jadwal_perintah(p_awal text, p_lalu text) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog, pg_temp AS $f$
SELECT $c$DO $ruv$
DECLARE
    tertinggal text;
    kendali CONSTANT pg_catalog.text := E'[\\x01-\\x1f\\x7f-\\x9f]';
    datenbank pg_catalog.text := pg_catalog.regexp_replace(pg_catalog.current_database(), kendali, '?', 'g');
BEGIN
    PERFORM pg_catalog.set_config('search_path', 'pg_catalog, pg_temp', false);
    PERFORM pg_catalog.set_config('statement_timeout', '0', false);
    PERFORM pg_catalog.set_config('lock_timeout', '0', false);
    PERFORM pg_catalog.set_config('default_transaction_read_only', 'off', false);
    COMMIT;
$c$ || p_awal || E'\n' || p_lalu || $c$
END $ruv$$c$
$f$;
REVOKE ALL ON FUNCTION ruv_jadwal.ruvolinta_jadwal_perintah(text, text) FROM PUBLIC;

-- The job's role's settings in the database p_database, pinned there: a setting of a role in a
-- database wins over a default of the role itself, of the database and of the server.
CREATE OR REPLACE FUNCTION ruv_jadwal.ruvolinta_jadwal_tetapkan(p_database name) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    EXECUTE format('ALTER ROLE ruvolinta_jadwal IN DATABASE %I SET statement_timeout = 0', p_database);
    EXECUTE format('ALTER ROLE ruvolinta_jadwal IN DATABASE %I SET lock_timeout = 0', p_database);
    EXECUTE format('ALTER ROLE ruvolinta_jadwal IN DATABASE %I SET default_transaction_read_only = off', p_database);
    EXECUTE format('ALTER ROLE ruvolinta_jadwal IN DATABASE %I SET search_path = pg_catalog, pg_temp', p_database);
END $$;
REVOKE ALL ON FUNCTION ruv_jadwal.ruvolinta_jadwal_tetapkan(name) FROM PUBLIC;

-- The judgement's command for the database of oid p_db: before it calls anything that database
-- holds, it makes sure it runs in that database (a database made under the name of a dropped or
-- renamed one, before the keeper took the job away or along, has another oid) and that the
-- schemas it calls into are ours, nobody else may create there and nothing there is another
-- role's (a copy of a database built by an older db/apply.sh has its schema public owned by the
-- copy's owner, or lets it create there; a refusal of db/guard.sql leaves what it named).
CREATE OR REPLACE FUNCTION ruv_jadwal.ruvolinta_jadwal_perintah_h2h(p_db oid) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog, pg_temp AS $f$
SELECT ruv_jadwal.ruvolinta_jadwal_perintah(format($c$
    IF NOT EXISTS (SELECT FROM pg_catalog.pg_database d
           WHERE d.oid OPERATOR(pg_catalog.=) %1$s::pg_catalog.oid
             AND d.datname OPERATOR(pg_catalog.=) pg_catalog.current_database()) THEN
        RAISE EXCEPTION 'database "%%" is not the database (oid %1$s) named for the judgement: nothing was run', datenbank;
    END IF;
    IF (SELECT pg_catalog.count(*) FROM pg_catalog.pg_namespace n
        JOIN pg_catalog.pg_roles r ON r.oid OPERATOR(pg_catalog.=) n.nspowner
        WHERE n.nspname OPERATOR(pg_catalog.=) ANY (ARRAY['public', 'ruv_jadwal']::pg_catalog.name[])
          AND r.rolname OPERATOR(pg_catalog.=) 'ruvolinta_owner') OPERATOR(pg_catalog.<>) 2 THEN
        RAISE EXCEPTION 'in database "%%" the schemas public and ruv_jadwal do not both belong to ruvolinta_owner: nothing was run (apply db/grants.sql to it as the superuser)',
            datenbank;
    END IF;
    -- The build's own extensions (db/guard.sql): another role's, or one in a schema another role
    -- may own, could be dropped with what of ours uses it.
    tertinggal := (SELECT pg_catalog.string_agg(pg_catalog.format('extension %%s in schema %%s (owner %%s)', e.extname,
                                                                  n.nspname, r.rolname), ', ' ORDER BY e.extname)
                   FROM (VALUES ('pgcrypto'::pg_catalog.name, 'public'::pg_catalog.name), ('btree_gist', 'public'),
                                ('dblink', 'ruv_loopback')) w (extname, nspname)
                   JOIN pg_catalog.pg_extension e ON e.extname OPERATOR(pg_catalog.=) w.extname
                   JOIN pg_catalog.pg_namespace n ON n.oid OPERATOR(pg_catalog.=) e.extnamespace
                   JOIN pg_catalog.pg_roles r ON r.oid OPERATOR(pg_catalog.=) e.extowner
                   WHERE n.nspname OPERATOR(pg_catalog.<>) w.nspname OR NOT r.rolsuper);
    IF tertinggal IS NOT NULL THEN
        RAISE EXCEPTION 'in database "%%" the build''s extensions are not all a superuser''s where the build puts them (%%): nothing was run (apply db/grants.sql to it as the superuser)',
            datenbank, pg_catalog.regexp_replace(tertinggal, kendali, '?', 'g');
    END IF;
    -- What another role owns in our schemas (db/guard.sql refuses it but keeps the rights it took):
    -- our definer functions search pg_catalog then public, where an exact-match operator of that
    -- role wins over the catalog's implicit-cast one and would run as ours.
    tertinggal := (SELECT pg_catalog.string_agg(pg_catalog.format('%%s %%s (owner %%s)', x.kind, x.what,
                                                                  x.owner::pg_catalog.regrole), '; ' ORDER BY x.kind, x.what)
                   -- Owners filtered before any name is made: only what is refused gets one.
                   FROM (SELECT ARRAY(SELECT n.oid FROM pg_catalog.pg_namespace n
                                      WHERE n.nspname OPERATOR(pg_catalog.=) ANY (ARRAY['public', 'ruv_jadwal', 'ruv_skala',
                                                                                        'ruv_loopback']::pg_catalog.name[])) AS ours,
                                ARRAY(SELECT r.oid FROM pg_catalog.pg_roles r
                                      WHERE r.rolsuper OR r.rolname OPERATOR(pg_catalog.=) 'ruvolinta_owner') AS trusted) w
                   CROSS JOIN LATERAL (
                         SELECT 'function' AS kind, p.oid::pg_catalog.regprocedure::pg_catalog.text AS what, p.proowner AS owner
                         FROM pg_catalog.pg_proc p
                         WHERE p.pronamespace OPERATOR(pg_catalog.=) ANY (w.ours) AND p.proowner OPERATOR(pg_catalog.<>) ALL (w.trusted)
                         UNION ALL
                         SELECT 'relation', c.oid::pg_catalog.regclass::pg_catalog.text, c.relowner FROM pg_catalog.pg_class c
                         WHERE c.relnamespace OPERATOR(pg_catalog.=) ANY (w.ours) AND c.relowner OPERATOR(pg_catalog.<>) ALL (w.trusted)
                         UNION ALL
                         SELECT 'type', t.oid::pg_catalog.regtype::pg_catalog.text, t.typowner FROM pg_catalog.pg_type t
                         WHERE t.typnamespace OPERATOR(pg_catalog.=) ANY (w.ours) AND t.typowner OPERATOR(pg_catalog.<>) ALL (w.trusted)
                         UNION ALL
                         SELECT 'operator', o.oid::pg_catalog.regoperator::pg_catalog.text, o.oprowner FROM pg_catalog.pg_operator o
                         WHERE o.oprnamespace OPERATOR(pg_catalog.=) ANY (w.ours) AND o.oprowner OPERATOR(pg_catalog.<>) ALL (w.trusted)
                         UNION ALL
                         SELECT 'extension', e.extname::pg_catalog.text, e.extowner FROM pg_catalog.pg_extension e
                         WHERE e.extnamespace OPERATOR(pg_catalog.=) ANY (w.ours) AND e.extowner OPERATOR(pg_catalog.<>) ALL (w.trusted)
                         UNION ALL
                         SELECT 'trigger', pg_catalog.format('%%s on %%s', g.tgname, c.oid::pg_catalog.regclass), p.proowner
                         FROM pg_catalog.pg_trigger g JOIN pg_catalog.pg_class c ON c.oid OPERATOR(pg_catalog.=) g.tgrelid
                         JOIN pg_catalog.pg_proc p ON p.oid OPERATOR(pg_catalog.=) g.tgfoid
                         WHERE c.relnamespace OPERATOR(pg_catalog.=) ANY (w.ours) AND p.proowner OPERATOR(pg_catalog.<>) ALL (w.trusted)) x);
    IF tertinggal IS NOT NULL THEN
        RAISE EXCEPTION 'in database "%%" these in the schemas public, ruv_jadwal, ruv_skala and ruv_loopback belong to a role other than ruvolinta_owner or a superuser, which would make them run as ours (%%): nothing was run (apply db/grants.sql to it as the superuser, after dropping them if you know what they are; a database restored by a role that is no superuser cannot be made safe so: restore it as the superuser from a dump you trust)',
            datenbank, pg_catalog.regexp_replace(tertinggal, kendali, '?', 'g');
    END IF;
    IF EXISTS (SELECT FROM pg_catalog.pg_namespace n CROSS JOIN pg_catalog.pg_roles r
               WHERE n.nspname OPERATOR(pg_catalog.=) ANY (ARRAY['public', 'ruv_jadwal']::pg_catalog.name[])
                 AND NOT r.rolsuper AND r.rolname OPERATOR(pg_catalog.<>) 'ruvolinta_owner'
                 AND pg_catalog.has_schema_privilege(r.oid, n.oid, 'CREATE')) THEN
        RAISE EXCEPTION 'in database "%%" a role other than ruvolinta_owner or a superuser may create in the schema public or ruv_jadwal (%%): nothing was run (apply db/grants.sql to it as the superuser; a database restored by a role that is no superuser cannot be made safe so: restore it as the superuser from a dump you trust)',
            datenbank,
            pg_catalog.regexp_replace((SELECT pg_catalog.string_agg(DISTINCT w.wer, ', ' ORDER BY w.wer)
             FROM (SELECT pg_catalog.format('%%s in %%s',
                                            CASE WHEN pg_catalog.has_schema_privilege('public', n.oid, 'CREATE') THEN 'everyone'
                                                 ELSE r.rolname::pg_catalog.text END, n.nspname) AS wer
                   FROM pg_catalog.pg_namespace n CROSS JOIN pg_catalog.pg_roles r
                   WHERE n.nspname OPERATOR(pg_catalog.=) ANY (ARRAY['public', 'ruv_jadwal']::pg_catalog.name[])
                     AND NOT r.rolsuper AND r.rolname OPERATOR(pg_catalog.<>) 'ruvolinta_owner'
                     AND pg_catalog.has_schema_privilege(r.oid, n.oid, 'CREATE')) w), kendali, '?', 'g');
    END IF;$c$, p_db),
    '    CALL ruv_jadwal.pr_pembayaranh2h_sapu();')
$f$;
REVOKE ALL ON FUNCTION ruv_jadwal.ruvolinta_jadwal_perintah_h2h(oid) FROM PUBLIC;

-- The judgement's jobs follow their databases: a job whose database was renamed runs under the
-- new name, and the job of a database that is gone goes. Run by the keeper job and by each naming,
-- one at a time (a naming holds it until it commits), so no job is changed by two at once. A job
-- it cannot change (pg_cron refuses to move a job to a database its role may not connect to) is
-- left as it is and named in the answer, and the others are kept all the same.
DO $$
BEGIN
    IF (SELECT prorettype FROM pg_proc WHERE oid = to_regprocedure('ruv_jadwal.ruvolinta_jadwal_rapikan()'))
           <> 'text'::regtype THEN
        DROP FUNCTION ruv_jadwal.ruvolinta_jadwal_rapikan();
    END IF;
END $$;
CREATE OR REPLACE FUNCTION ruv_jadwal.ruvolinta_jadwal_rapikan() RETURNS text
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    j record;
    tertinggal text[] := '{}';
BEGIN
    PERFORM pg_advisory_xact_lock(hashtext('ruv_jadwal.ruvolinta_jadwal_rapikan'));
    FOR j IN
        SELECT c.jobid, c.database, d.datname FROM cron.job c
        LEFT JOIN pg_catalog.pg_database d ON d.oid::text = substr(c.jobname, length('ruvolinta-h2h:') + 1)
        WHERE c.jobname LIKE 'ruvolinta-h2h:%' AND c.username = 'ruvolinta_jadwal'
          AND d.datname IS DISTINCT FROM c.database
        ORDER BY c.jobid
    LOOP
        BEGIN
            IF j.datname IS NULL THEN
                PERFORM cron.unschedule(j.jobid);
            ELSE
                PERFORM cron.alter_job(j.jobid, database => j.datname);
            END IF;
        EXCEPTION WHEN OTHERS THEN
            -- Nothing here is final: the keeper runs every minute and takes up each job whose
            -- database still differs, a passing lock or deadlock included.
            -- Database names (and the error that quotes them) are their makers' choice: without
            -- their control characters.
            tertinggal := tertinggal || regexp_replace(format('job %s of database "%s", now "%s": %s', j.jobid, j.database,
                                                              coalesce(j.datname, '(dropped)'), SQLERRM),
                                                       E'[\\x01-\\x1f\\x7f-\\x9f]', '?', 'g');
        END;
    END LOOP;
    RETURN array_to_string(tertinggal, '; ');
END $$;
REVOKE ALL ON FUNCTION ruv_jadwal.ruvolinta_jadwal_rapikan() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION ruv_jadwal.ruvolinta_jadwal_rapikan() TO ruvolinta_jadwal;

-- Names a database for the scheduled judgement: its job, unless it has one. Answers 1 when it
-- scheduled the job, 0 when the database had it. A superuser's call (the job runs as another role).
-- The job's role is let in by name, so that a later REVOKE CONNECT ... FROM PUBLIC stops neither
-- its runs nor the keeper's following a rename.
CREATE OR REPLACE FUNCTION ruv_jadwal.ruvolinta_jadwal_h2h(p_database name) RETURNS integer
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    db oid;
BEGIN
    PERFORM ruv_jadwal.ruvolinta_jadwal_rapikan();
    SELECT d.oid INTO db FROM pg_catalog.pg_database d WHERE d.datname = p_database;
    IF db IS NULL THEN
        RAISE EXCEPTION 'database "%" does not exist', regexp_replace(p_database, E'[\\x01-\\x1f\\x7f-\\x9f]', '?', 'g')
            USING ERRCODE = '3D000';
    END IF;
    EXECUTE format('GRANT CONNECT ON DATABASE %I TO ruvolinta_jadwal', p_database);
    -- A copy starts with the server's default right to make temporary tables; ours have none.
    EXECUTE format('REVOKE TEMPORARY ON DATABASE %I FROM PUBLIC', p_database);
    PERFORM ruv_jadwal.ruvolinta_jadwal_tetapkan(p_database);
    IF EXISTS (SELECT 1 FROM cron.job j WHERE j.jobname = 'ruvolinta-h2h:' || db AND j.username = 'ruvolinta_jadwal') THEN
        RETURN 0;
    END IF;
    PERFORM cron.schedule_in_database('ruvolinta-h2h:' || db, '* * * * *', ruv_jadwal.ruvolinta_jadwal_perintah_h2h(db),
                                      p_database, 'ruvolinta_jadwal');
    RETURN 1;
END $$;
REVOKE ALL ON FUNCTION ruv_jadwal.ruvolinta_jadwal_h2h(name) FROM PUBLIC;

-- The jobs named by an older build called the judgement straight away: they get today's command,
-- and their role its pinned settings in their databases.
SELECT ruv_jadwal.ruvolinta_jadwal_tetapkan(d.datname) FROM cron.job j JOIN pg_database d ON d.datname = j.database
WHERE j.jobname ~ '^ruvolinta-h2h:[0-9]+$' AND j.username = 'ruvolinta_jadwal';
UPDATE cron.job SET command = ruv_jadwal.ruvolinta_jadwal_perintah_h2h(substr(jobname, length('ruvolinta-h2h:') + 1)::oid)
WHERE jobname ~ '^ruvolinta-h2h:[0-9]+$' AND username = 'ruvolinta_jadwal'
  AND command IS DISTINCT FROM ruv_jadwal.ruvolinta_jadwal_perintah_h2h(substr(jobname, length('ruvolinta-h2h:') + 1)::oid);

-- The keeper: what it followed stays followed, and a job it could not follow fails its run with
-- that job's database named (cron.job_run_details).
SELECT ruv_jadwal.ruvolinta_jadwal_tetapkan(current_database());
SELECT cron.schedule_in_database('ruvolinta-jadwal', '* * * * *', ruv_jadwal.ruvolinta_jadwal_perintah(
           '    tertinggal := ruv_jadwal.ruvolinta_jadwal_rapikan();',
           $k$    COMMIT;
    IF tertinggal OPERATOR(pg_catalog.<>) '' THEN
        RAISE EXCEPTION 'the keeper could not follow: %', tertinggal;
    END IF;$k$),
                                 current_database(), 'ruvolinta_jadwal');
