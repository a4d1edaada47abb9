-- The server's scheduler for our databases: pg_cron (loaded at the server's start with superuser
-- jobs switched off, its jobs kept in the database "postgres", see scripts/common.sh) runs the
-- scheduled judgement of the bank's waiting payments (ruv_jadwal.pr_pembayaranh2h_sapu) every
-- minute in each database an administrator named, as the role ruvolinta_jadwal (db/grants.sql: no
-- superuser, no password, only the judgement's rights). Applied to the database "postgres" as a
-- superuser, once a database was built with db/apply.sh (which makes that role):
--   psql -d postgres -f db/scheduler.sql
-- and then a database is named once, by that call:
--   psql -d postgres -c "SELECT ruv_jadwal.ruvolinta_jadwal_h2h('DBNAME')"
-- A database's job is kept by its oid: a copy (CREATE DATABASE ... TEMPLATE, a restore) is another
-- database, which gets no job until it is named; the keeper job (as ruvolinta_jadwal too) lets the
-- job follow its database's new name and removes it once the database is dropped.
\set ON_ERROR_STOP on
CREATE EXTENSION IF NOT EXISTS pg_cron;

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
CREATE SCHEMA IF NOT EXISTS ruv_jadwal;
REVOKE ALL ON SCHEMA ruv_jadwal FROM PUBLIC;
GRANT USAGE ON SCHEMA ruv_jadwal TO ruvolinta_jadwal;
-- The keeper changes the database of the role's own jobs (pg_cron shows and lets a role change
-- only its own).
GRANT USAGE ON SCHEMA cron TO ruvolinta_jadwal;
GRANT EXECUTE ON FUNCTION cron.alter_job(bigint, text, text, text, text, boolean) TO ruvolinta_jadwal;

-- The judgement's jobs follow their databases: a job whose database was renamed runs under the
-- new name, and the job of a database that is gone goes. Run by the keeper job and by each naming,
-- one at a time (a naming holds it until it commits), so no job is changed by two at once.
CREATE OR REPLACE FUNCTION ruv_jadwal.ruvolinta_jadwal_rapikan() RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    j record;
BEGIN
    PERFORM pg_advisory_xact_lock(hashtext('ruv_jadwal.ruvolinta_jadwal_rapikan'));
    FOR j IN
        SELECT c.jobid, d.datname FROM cron.job c
        LEFT JOIN pg_catalog.pg_database d ON d.oid::text = substr(c.jobname, length('ruvolinta-h2h:') + 1)
        WHERE c.jobname LIKE 'ruvolinta-h2h:%' AND c.username = 'ruvolinta_jadwal'
          AND d.datname IS DISTINCT FROM c.database
    LOOP
        IF j.datname IS NULL THEN
            PERFORM cron.unschedule(j.jobid);
        ELSE
            PERFORM cron.alter_job(j.jobid, database => j.datname);
        END IF;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION ruv_jadwal.ruvolinta_jadwal_rapikan() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION ruv_jadwal.ruvolinta_jadwal_rapikan() TO ruvolinta_jadwal;

-- Names a database for the scheduled judgement: its job, unless it has one. Answers 1 when it
-- scheduled the job, 0 when the database had it. A superuser's call (the job runs as another role).
CREATE OR REPLACE FUNCTION ruv_jadwal.ruvolinta_jadwal_h2h(p_database name) RETURNS integer
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    db oid;
BEGIN
    PERFORM ruv_jadwal.ruvolinta_jadwal_rapikan();
    SELECT d.oid INTO db FROM pg_catalog.pg_database d WHERE d.datname = p_database;
    IF db IS NULL THEN
        RAISE EXCEPTION 'database "%" does not exist', p_database USING ERRCODE = '3D000';
    END IF;
    IF EXISTS (SELECT 1 FROM cron.job j WHERE j.jobname = 'ruvolinta-h2h:' || db AND j.username = 'ruvolinta_jadwal') THEN
        RETURN 0;
    END IF;
    PERFORM cron.schedule_in_database('ruvolinta-h2h:' || db, '* * * * *', 'CALL ruv_jadwal.pr_pembayaranh2h_sapu()',
                                      p_database, 'ruvolinta_jadwal');
    RETURN 1;
END $$;
REVOKE ALL ON FUNCTION ruv_jadwal.ruvolinta_jadwal_h2h(name) FROM PUBLIC;

SELECT cron.schedule_in_database('ruvolinta-jadwal', '* * * * *', 'SELECT ruv_jadwal.ruvolinta_jadwal_rapikan()',
                                 current_database(), 'ruvolinta_jadwal');
