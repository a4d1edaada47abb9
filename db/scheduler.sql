-- The server's scheduler for our databases: pg_cron (loaded at the server's start, its jobs kept
-- in the database "postgres", see scripts/common.sh) runs the scheduled judgement of the bank's
-- waiting payments (pr_pembayaranh2h_sapu) every minute in each of our databases. Applied to the
-- database "postgres" as a superuser:
--   psql -d postgres -f db/scheduler.sql                 the function, no job yet
--   psql -d postgres -v jadwal=1 -f db/scheduler.sql     and the job that keeps the jobs
-- A database is ours when the application role holds rights in it (db/grants.sql), which a copy
-- (CREATE DATABASE ... TEMPLATE, a restore with its rights) keeps; so a copy gets its job within
-- a minute of being made, and the job of a database dropped goes.
\set ON_ERROR_STOP on
CREATE EXTENSION IF NOT EXISTS pg_cron;

-- Schedules the judgement in each of our databases that has no job yet (or only in p_database),
-- and unschedules the jobs of databases that are gone. Answers how many jobs it scheduled.
CREATE OR REPLACE FUNCTION public.ruvolinta_jadwal_h2h(p_database name DEFAULT NULL) RETURNS integer
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    db name;
    n integer := 0;
BEGIN
    FOR db IN
        SELECT DISTINCT d.datname FROM pg_catalog.pg_shdepend s
        JOIN pg_catalog.pg_database d ON d.oid = s.dbid
        WHERE s.refclassid = 'pg_catalog.pg_authid'::regclass
          AND s.refobjid = (SELECT r.oid FROM pg_catalog.pg_roles r WHERE r.rolname = 'ruvolinta')
          AND d.datallowconn AND NOT d.datistemplate
          AND (p_database IS NULL OR d.datname = p_database)
          AND NOT EXISTS (SELECT 1 FROM cron.job j WHERE j.jobname = 'ruvolinta-h2h:' || d.datname)
        ORDER BY 1
    LOOP
        PERFORM cron.schedule_in_database('ruvolinta-h2h:' || db, '* * * * *', 'CALL public.pr_pembayaranh2h_sapu()', db);
        n := n + 1;
    END LOOP;
    PERFORM cron.unschedule(j.jobid) FROM cron.job j
    WHERE j.jobname LIKE 'ruvolinta-h2h:%'
      AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_database d WHERE d.datname = j.database);
    RETURN n;
END $$;
REVOKE ALL ON FUNCTION public.ruvolinta_jadwal_h2h(name) FROM PUBLIC;

\if :{?jadwal}
SELECT cron.schedule('ruvolinta-jadwal', '* * * * *', 'SELECT public.ruvolinta_jadwal_h2h()');
SELECT public.ruvolinta_jadwal_h2h();
\endif
