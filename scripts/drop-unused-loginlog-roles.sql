-- Drops the login record roles (members of ruvolinta_loginlogs, one per database built from db/)
-- that no database of the cluster uses any more. A role's grants in the database it was made for
-- and in every copy of that database are catalog entries of the whole cluster (pg_shdepend),
-- which go with the database; the server itself refuses to drop a role while one remains, so a
-- database that takes the role meanwhile keeps it. Run as the superuser, in any database
-- (psql -X -v ON_ERROR_STOP=1 -d postgres -f scripts/drop-unused-loginlog-roles.sql): it stops at
-- its first error, runs as the session's own user whatever role that database sets, and has the
-- catalog alone on the path, so nothing of that database's owner runs.
\set ON_ERROR_STOP on
SET ROLE NONE;
SET search_path = pg_catalog, pg_temp;
DO $$
DECLARE
    r name;
BEGIN
    FOR r IN
        SELECT a.rolname FROM pg_roles a
        WHERE (a.oid IN (SELECT m.member FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid
                         WHERE g.rolname = 'ruvolinta_loginlogs')
               OR a.rolname ~ '^ruvolinta_loginlog_[0-9]+$')  -- made before the group was
          AND NOT EXISTS (SELECT 1 FROM pg_shdepend d JOIN pg_database db ON db.oid = d.dbid
                          WHERE d.refclassid = 'pg_authid'::regclass AND d.refobjid = a.oid)
        ORDER BY a.rolname
    LOOP
        BEGIN
            EXECUTE format('DROP ROLE %I', r);
        EXCEPTION WHEN dependent_objects_still_exist OR undefined_object THEN
            NULL;  -- a database took it meanwhile, or another clean-up dropped it first
        END;
    END LOOP;
END $$;
