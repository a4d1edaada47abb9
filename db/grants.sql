-- Roles and grants. db/apply.sh applies this file last (after the schema, the functions and
-- the demo data), so what is written here covers every table and function of every
-- subsystem, and run.sh and the test template get exactly the same grants.
--   ruvolinta        the application role every workstation logs in as (the set-up scripts
--                    give it LOGIN and its generated password);
--   ruvolinta_owner  a NOLOGIN role that owns the SECURITY DEFINER functions, so they run with
--                    the rights of a plain role rather than those of the superuser who built
--                    the database;
--   ruvolinta_h2h    the bank partner's gateway role, NOLOGIN until an installation gives it a
--                    password (README, Security);
--   ruvolinta_jadwal the role the scheduler runs the judgement of waiting bank payments as
--                    (db/scheduler.sql): LOGIN, as the scheduler asks, without a password and
--                    expired, so no connection logs in as it;
--   ruvolinta_loginlog_<database oid>  the login record's role of this database (below), a
--                    member of the NOLOGIN group ruvolinta_loginlogs.
-- A new table, sequence or function needs nothing here; only a table the program must not
-- touch, or a definer-only helper, is named below. Objects created later by the same role
-- outside db/apply.sh get the same grants through the default privileges at the end.
-- Our schemas belong to the definer role, never to the database's owner (in PostgreSQL 15 the
-- schema public is pg_database_owner's, so whoever owns a copy of this database could drop or
-- replace a function there and have it run with our roles' rights). A copy (CREATE DATABASE ...
-- TEMPLATE ... OWNER) keeps its template's schema owners; applying this file again to a database
-- built before puts them right (guard.sql).

-- Applied by hand as the superuser: psql -X -v ON_ERROR_STOP=1 -d DBNAME -f db/grants.sql. It stops
-- at its first error all the same (a refusal must not be walked past), runs as the session's own
-- user whatever role the database sets, with the catalog alone on the path, and takes and checks
-- our schemas before anything else: a copy's owner may have put a path, rights and objects of its
-- own in the way (guard.sql). Every name of ours below is written with its schema.
\set ON_ERROR_STOP on
\ir guard.sql

-- Everything below in one transaction: it applies whole or not at all. It serves a database that
-- holds all it names (one this version's db/apply.sh built, or a copy of one); on one an older
-- build left without some of it, it refuses first, naming what is missing, and nothing of it
-- stays (what the guard took above stays taken).
BEGIN;
DO $$
DECLARE
    fehlt text;
BEGIN
    SELECT pg_catalog.string_agg(x.what, ', ' ORDER BY x.what) INTO fehlt
    FROM (SELECT 'relation ' || r AS what
          FROM pg_catalog.unnest(ARRAY[
                   'public.sys_setting', 'public.tbl_loginfailure', 'public.tbl_loginantrian',
                   'public.tbl_loginfailure_f_loginfailure_id_seq', 'public.tbl_password', 'public.tbl_keuangankrs',
                   'public.tagihan', 'public.tbl_h2h_tagihan', 'public.detil_tagihan', 'public.pembayaran',
                   'public.detil_pembayaran', 'public.tbl_h2h_pembayarancek', 'public.tbl_h2h_tunggu', 'public.tbl_h2h_masuk',
                   'public.tbl_h2h_nomorlain', 'public.tbl_h2h_ditarik', 'public.tbl_h2h_putusan',
                   'public.tbl_h2h_putusanrincian']) r
          WHERE pg_catalog.to_regclass(r) IS NULL
          UNION ALL
          SELECT 'function ' || f
          FROM pg_catalog.unnest(ARRAY[
                   'public.gen_random_bytes(integer)', 'public.fn_catatgagallogin(text, text)', 'public.fn_tundalogin(integer)',
                   'public.fn_loginlog_catat(text, text, text)', 'public.fn_loginlog_hapus(bigint)',
                   'public.fn_loginlog_jumlah(text)', 'public.fn_loginlog_buka()', 'public.fn_loginlog_tutup()',
                   'public.fn_loginlog_mulai(text, text)', 'public.fn_loginlog_akhir(bigint, boolean)',
                   'ruv_loopback.dblink_connect(text, text)', 'ruv_loopback.dblink_disconnect(text)',
                   'ruv_loopback.dblink_get_connections()', 'ruv_loopback.dblink(text, text)', 'public.fn_penggunasuper()',
                   'public.fn_pembayaranh2h_dibukukan(bigint)', 'public.fn_pembayaranh2h_nilai(bigint, text, numeric, numeric, boolean)',
                   'public.fn_pembayaranh2h_sapu(timestamptz)', 'public.fn_pembayaranh2h_registrasi(bigint, boolean)',
                   'public.fn_pembayaranh2h_masuk(bigint, boolean)', 'public.fn_pembayaranh2h_batal(bigint, numeric, numeric)',
                   'public.fn_pembayaranh2h_coba(bigint, boolean)',
                   'public.fn_pembayaranh2h_putusan_catat(bigint, bigint, bigint, numeric, bigint[], bigint[], numeric[])',
                   'ruv_jadwal.pr_pembayaranh2h_sapu()']) f
          WHERE pg_catalog.to_regprocedure(f) IS NULL
          UNION ALL
          SELECT 'column public.' || c
          FROM pg_catalog.unnest(ARRAY['tbl_password.f_kunci', 'tbl_password.f_userid', 'tbl_password.f_username',
                                       'tbl_password.f_password_id', 'tbl_h2h_tagihan.id_record_tagihan',
                                       'detil_tagihan.id_record_detil_tagihan', 'pembayaran.id_record_pembayaran',
                                       'detil_pembayaran.id_record_detil_pembayaran', 'tbl_h2h_masuk.f_masuk_id',
                                       'tbl_h2h_pembayarancek.f_pembayarancek_id']) c
          WHERE pg_catalog.to_regclass('public.' || pg_catalog.split_part(c, '.', 1)) IS NOT NULL
            AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_attribute a
                            WHERE a.attrelid = pg_catalog.to_regclass('public.' || pg_catalog.split_part(c, '.', 1))
                              AND a.attname = pg_catalog.split_part(c, '.', 2) AND a.attnum > 0 AND NOT a.attisdropped)) x;
    IF fehlt IS NOT NULL THEN
        RAISE EXCEPTION 'this database lacks what db/grants.sql grants on, as a database an older db/apply.sh built does: %', fehlt
            USING HINT = 'nothing of this file was applied (our schemas stay taken). It serves the databases that this version''s '
                         'db/apply.sh built: build the database again with it. Until this file runs to its end, let no '
                         'workstation use the database and do not name it for the scheduled judgement';
    END IF;
END $$;

DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'ruvolinta_owner') THEN
        CREATE ROLE ruvolinta_owner NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'ruvolinta') THEN
        CREATE ROLE ruvolinta NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'ruvolinta_h2h') THEN
        CREATE ROLE ruvolinta_h2h NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'ruvolinta_jadwal') THEN
        CREATE ROLE ruvolinta_jadwal NOLOGIN;
    END IF;
END $$;
-- pg_cron runs a job only as a role that may log in, and its background workers never check a
-- password or its validity. So the role has no password and one that expired long ago: a password
-- it might be given later (a role may set its own, never its own validity) admits nobody, on any
-- password method; the clusters' pg_hba.conf rejects it besides (scripts/common.sh). Names in
-- its jobs resolve in the catalog alone, so nothing a database's owner puts in the schema public
-- is picked up by name.
ALTER ROLE ruvolinta_jadwal LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS PASSWORD NULL
    VALID UNTIL '-infinity';
ALTER ROLE ruvolinta_jadwal SET search_path = pg_catalog, pg_temp;

REVOKE CREATE ON SCHEMA public FROM PUBLIC;
GRANT USAGE ON SCHEMA public TO ruvolinta, ruvolinta_owner;

-- The data: every table and view, every sequence.
GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO ruvolinta, ruvolinta_owner;
GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA public TO ruvolinta, ruvolinta_owner;

-- What only the definer functions read: the cipher key and settings, the failed logins.
REVOKE ALL ON public.sys_setting, public.tbl_loginfailure, public.tbl_loginantrian FROM ruvolinta;
REVOKE ALL ON SEQUENCE public.tbl_loginfailure_f_loginfailure_id_seq FROM ruvolinta;

-- Accounts: the program reads every column but the staff password hash f_kunci, and changes
-- only the login time, the active flag, the student password and the bookkeeping columns.
-- Creating and removing accounts, their ids and names, and the hashes are left to the login,
-- password and account functions, so no screen can make itself a supervisor (user id below 10).
REVOKE SELECT, INSERT, UPDATE, DELETE, TRUNCATE ON public.tbl_password FROM ruvolinta;
DO $$
DECLARE
    readable text;
    writable text;
BEGIN
    SELECT string_agg(quote_ident(column_name), ', ' ORDER BY ordinal_position) INTO readable
    FROM information_schema.columns
    WHERE table_schema = 'public' AND table_name = 'tbl_password' AND column_name <> 'f_kunci';
    SELECT string_agg(quote_ident(column_name), ', ' ORDER BY ordinal_position) INTO writable
    FROM information_schema.columns
    WHERE table_schema = 'public' AND table_name = 'tbl_password'
      AND column_name NOT IN ('f_kunci', 'f_userid', 'f_username', 'f_password_id');
    EXECUTE format('GRANT SELECT (%s) ON public.tbl_password TO ruvolinta', readable);
    EXECUTE format('GRANT UPDATE (%s) ON public.tbl_password TO ruvolinta', writable);
END $$;

-- Functions: nobody but the two roles runs them.
REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA public FROM PUBLIC;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA public TO ruvolinta, ruvolinta_owner;
-- Helpers of the login functions that the program must not call by itself (recording a
-- failure for any name or taking one away, the delay, the recording connection).
REVOKE EXECUTE ON FUNCTION public.fn_catatgagallogin(text, text), public.fn_tundalogin(integer),
    public.fn_loginlog_catat(text, text, text), public.fn_loginlog_hapus(bigint), public.fn_loginlog_jumlah(text),
    public.fn_loginlog_buka(), public.fn_loginlog_tutup(), public.fn_loginlog_mulai(text, text),
    public.fn_loginlog_akhir(bigint, boolean)
    FROM ruvolinta;

-- The login's recording connection: the server connects to this database as a role of this
-- database's own (ruvolinta_loginlog_<database oid>), which may only record, count and take
-- back login attempts. Roles belong to the whole cluster: one role shared by every database
-- built in it would be given a new password by each, and the databases built before would lose
-- their record. Its password is made here, inside the server (so no statement text that a log
-- could keep holds it), and kept in sys_setting with the role's name, which only the definer
-- role reads. A copy of this database (CREATE DATABASE ... TEMPLATE) keeps using this role.
-- Every record role is a member of ruvolinta_loginlogs, which has no rights of its own: the
-- host-based rules name that group to keep each record role to the databases that use it
-- (scripts/common.sh, loginlog_hba), and the grants below are the catalog entries that tie the
-- role to this database and its copies, so that the server refuses to drop the role while one of
-- them remains. The role is made, given its rights and joins the group in one transaction, so no
-- clean-up running meanwhile finds it without its database.
DO $$
DECLARE
    kunci text := encode(public.gen_random_bytes(24), 'hex');
    peran text := 'ruvolinta_loginlog_' || (SELECT oid FROM pg_database WHERE datname = current_database());
    lama name;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'ruvolinta_loginlogs') THEN
        CREATE ROLE ruvolinta_loginlogs NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = peran) THEN
        EXECUTE format('CREATE ROLE %I NOLOGIN', peran);
    END IF;
    EXECUTE format('ALTER ROLE %I LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOINHERIT PASSWORD %L', peran, kunci);
    -- Its short transactions count what committed before them, whatever the database's default.
    EXECUTE format('ALTER ROLE %I SET default_transaction_isolation = %L', peran, 'read committed');
    EXECUTE format('GRANT ruvolinta_loginlogs TO %I', peran);
    INSERT INTO public.sys_setting (f_nama, f_nilai) VALUES ('loginlog_password', kunci), ('loginlog_role', peran)
    ON CONFLICT (f_nama) DO UPDATE SET f_nilai = EXCLUDED.f_nilai;
    EXECUTE format('GRANT USAGE ON SCHEMA public TO %I', peran);
    EXECUTE format('GRANT EXECUTE ON FUNCTION public.fn_loginlog_catat(text, text, text), public.fn_loginlog_hapus(bigint), '
                   'public.fn_loginlog_jumlah(text) TO %I', peran);
    -- A database built as a copy of another keeps that one's record role otherwise: its rights
    -- here go (no other database loses them).
    FOR lama IN
        SELECT a.rolname FROM pg_roles a
        WHERE a.rolname <> peran
          AND (a.oid IN (SELECT m.member FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid
                         WHERE g.rolname = 'ruvolinta_loginlogs')
               OR a.rolname ~ '^ruvolinta_loginlog_[0-9]+$')
          AND EXISTS (SELECT 1 FROM pg_shdepend d JOIN pg_database db ON db.oid = d.dbid
                      WHERE db.datname = current_database() AND d.refclassid = 'pg_authid'::regclass
                        AND d.refobjid = a.oid)
    LOOP
        EXECUTE format('DROP OWNED BY %I', lama);
    END LOOP;
    -- The one record role of older builds, shared by the whole cluster, logs in no more.
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'ruvolinta_loginlog' AND rolcanlogin) THEN
        ALTER ROLE ruvolinta_loginlog NOLOGIN PASSWORD NULL;
    END IF;
END $$;
-- The application role leaves ten of the server's connections to the others, so that the
-- login's recording connection finds one while the workstations hold all they may: its limit is
-- ten below what the server offers (max_connections less the superuser's reserved ones), as
-- the server was started when this file ran (README, Security).
DO $$
BEGIN
    EXECUTE format('ALTER ROLE ruvolinta CONNECTION LIMIT %s',
                   greatest(1, current_setting('max_connections')::integer
                               - current_setting('superuser_reserved_connections')::integer - 10));
END $$;
-- Bound values stay out of the server's log, whatever its statement logging: a login's password
-- (fn_login, fn_cekpassword, password changes) travels as a bound parameter of the program's
-- statements, which log_statement, log_min_duration_statement and an error's statement would
-- otherwise write out in clear. Settings of a role win over those of the server and the database.
DO $$
DECLARE
    peran text;
BEGIN
    FOREACH peran IN ARRAY ARRAY['ruvolinta', 'ruvolinta_h2h',
                                 (SELECT f_nilai FROM public.sys_setting WHERE f_nama = 'loginlog_role')]
    LOOP
        EXECUTE format('ALTER ROLE %I SET log_parameter_max_length = 0', peran);
        EXECUTE format('ALTER ROLE %I SET log_parameter_max_length_on_error = 0', peran);
    END LOOP;
END $$;
-- A search path of each login role's own, which outranks the one a database's owner may give the
-- database (ALTER DATABASE ... SET search_path): nothing of that owner stands first for our
-- sessions. The application role's and the bank's is the pin the program sends with every
-- statement; the record role names everything with its schema.
DO $$
DECLARE
    peran text;
BEGIN
    FOREACH peran IN ARRAY ARRAY['ruvolinta', 'ruvolinta_h2h'] LOOP
        EXECUTE format('ALTER ROLE %I SET search_path = public, pg_temp', peran);
    END LOOP;
    EXECUTE format('ALTER ROLE %I SET search_path = pg_catalog, pg_temp',
                   (SELECT f_nilai FROM public.sys_setting WHERE f_nama = 'loginlog_role'));
END $$;
-- Of dblink, the definer role runs only what the recording connection uses.
GRANT USAGE ON SCHEMA ruv_loopback TO ruvolinta_owner;
REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA ruv_loopback FROM ruvolinta_owner;
GRANT EXECUTE ON FUNCTION ruv_loopback.dblink_connect(text, text), ruv_loopback.dblink_disconnect(text),
    ruv_loopback.dblink_get_connections(), ruv_loopback.dblink(text, text) TO ruvolinta_owner;

-- Every SECURITY DEFINER function (of ours, not of an extension) is owned by the NOLOGIN role
-- and runs with a search path where nothing of the session comes first.
DO $$
DECLARE
    f regprocedure;
BEGIN
    FOR f IN
        SELECT p.oid::regprocedure
        FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
        WHERE n.nspname = 'public' AND p.prosecdef
          AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass
                          AND d.objid = p.oid AND d.deptype = 'e')
    LOOP
        EXECUTE format('ALTER FUNCTION %s OWNER TO ruvolinta_owner', f);
        EXECUTE format('ALTER FUNCTION %s SET search_path = pg_catalog, public, pg_temp', f);
    END LOOP;
END $$;

-- The generated grade points and credit bands (fn_skalakrs_tulis): the definer role owns
-- their schema and alone writes them again; the program only runs them.
ALTER SCHEMA ruv_skala OWNER TO ruvolinta_owner;
REVOKE ALL ON SCHEMA ruv_skala FROM PUBLIC;
GRANT USAGE ON SCHEMA ruv_skala TO ruvolinta;
DO $$
DECLARE
    f regprocedure;
BEGIN
    FOR f IN SELECT p.oid::regprocedure FROM pg_proc p WHERE p.pronamespace = 'ruv_skala'::regnamespace LOOP
        EXECUTE format('ALTER FUNCTION %s OWNER TO ruvolinta_owner', f);
        EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', f);
        EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO ruvolinta', f);
    END LOOP;
END $$;

-- Objects that this role creates later in the schema get the same grants.
ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO ruvolinta, ruvolinta_owner;
ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO ruvolinta, ruvolinta_owner;
ALTER DEFAULT PRIVILEGES REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC;
ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT EXECUTE ON FUNCTIONS TO ruvolinta, ruvolinta_owner;

-- KRS billing export: its staging rows are written only by fn_export_krs_keuangan_mhs.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON public.tbl_keuangankrs FROM ruvolinta;

-- The bank's gateway tables. The program reads them and touches a payment (an update that
-- changes no value; a trigger refuses any other); what our server writes there (resync, payment
-- windows, the ledger's and the payment's triggers, our own record of the bank's events) runs in
-- definer functions. The bank partner's role writes its payments and reads its bills, nothing
-- else: a LOCK, a delete or a rewritten amount by anyone else would hold up or undo the bank.
-- The waiting list is the database's too: an entry taken away would offer a paid bill again; so
-- is a student's list of other payment numbers: a pair taken away would leave a payer unkeyed;
-- and so is what the bank's statement decided a payment pays (the note of a payment made of a
-- withdrawn bill, the lines and total it pays): rewritten, it would book what the bank did not pay.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER
    ON public.tagihan, public.tbl_h2h_tagihan, public.detil_tagihan, public.pembayaran, public.detil_pembayaran,
       public.tbl_h2h_pembayarancek, public.tbl_h2h_tunggu, public.tbl_h2h_masuk, public.tbl_h2h_nomorlain,
       public.tbl_h2h_ditarik, public.tbl_h2h_putusan, public.tbl_h2h_putusanrincian FROM ruvolinta;
GRANT UPDATE (status_pembayaran) ON public.pembayaran TO ruvolinta;
GRANT USAGE ON SCHEMA public TO ruvolinta_h2h;
-- The bank reads its bills through the view "tagihan" (whose offered flag follows the payments
-- that wait), never the table behind it.
GRANT SELECT ON public.tagihan, public.detil_tagihan TO ruvolinta_h2h;
-- The bank inserts its payments and their lines, and afterwards changes only what a bank
-- changes: the status and amount, the reconciliation and settlement ids, the note, and the bill
-- and bill reference of a payment not yet booked (the payment guard refuses them on a booked
-- one). No table-wide update, so no LOCK of the table either.
REVOKE UPDATE, DELETE, TRUNCATE ON public.pembayaran, public.detil_pembayaran FROM ruvolinta_h2h;
GRANT SELECT, INSERT ON public.pembayaran, public.detil_pembayaran TO ruvolinta_h2h;
GRANT UPDATE (status_pembayaran, total_nilai_pembayaran, id_record_rekonsiliasi, id_record_settlement, catatan,
              id_record_tagihan, billref) ON public.pembayaran TO ruvolinta_h2h;
-- The payment guard asks it who is writing and whether the payment is booked.
GRANT EXECUTE ON FUNCTION public.fn_penggunasuper(), public.fn_pembayaranh2h_dibukukan(bigint) TO ruvolinta_h2h;
-- The judgment of a bank event runs from the payment trigger, the resync and the scheduled
-- judgement alone (the last one as ruvolinta_jadwal, below).
REVOKE EXECUTE ON FUNCTION public.fn_pembayaranh2h_nilai(bigint, text, numeric, numeric, boolean),
    public.fn_pembayaranh2h_sapu(timestamptz), public.fn_pembayaranh2h_registrasi(bigint, boolean),
    public.fn_pembayaranh2h_masuk(bigint, boolean), public.fn_pembayaranh2h_batal(bigint, numeric, numeric),
    public.fn_pembayaranh2h_coba(bigint, boolean),
    public.fn_pembayaranh2h_putusan_catat(bigint, bigint, bigint, numeric, bigint[], bigint[], numeric[]) FROM ruvolinta;
-- The scheduled judgement: its schema and procedure belong to the definer role, and the
-- scheduler's role may run that procedure and the step it repeats, nothing else.
ALTER SCHEMA ruv_jadwal OWNER TO ruvolinta_owner;
REVOKE ALL ON SCHEMA ruv_jadwal FROM PUBLIC;
GRANT USAGE ON SCHEMA ruv_jadwal TO ruvolinta_jadwal;
ALTER PROCEDURE ruv_jadwal.pr_pembayaranh2h_sapu() OWNER TO ruvolinta_owner;
REVOKE EXECUTE ON PROCEDURE ruv_jadwal.pr_pembayaranh2h_sapu() FROM PUBLIC;
GRANT EXECUTE ON PROCEDURE ruv_jadwal.pr_pembayaranh2h_sapu() TO ruvolinta_jadwal;
GRANT USAGE ON SCHEMA public TO ruvolinta_jadwal;
GRANT EXECUTE ON FUNCTION public.fn_pembayaranh2h_sapu TO ruvolinta_jadwal;
DO $$
DECLARE
    t text;
BEGIN
    FOREACH t IN ARRAY ARRAY['tbl_h2h_tagihan', 'detil_tagihan', 'pembayaran', 'detil_pembayaran',
                             'tbl_h2h_pembayarancek', 'tbl_h2h_masuk'] LOOP
        EXECUTE format('REVOKE USAGE, UPDATE ON SEQUENCE %s FROM ruvolinta',
                       pg_get_serial_sequence('public.' || t, CASE t WHEN 'tbl_h2h_tagihan' THEN 'id_record_tagihan'
                                                                     WHEN 'detil_tagihan' THEN 'id_record_detil_tagihan'
                                                                     WHEN 'pembayaran' THEN 'id_record_pembayaran'
                                                                     WHEN 'detil_pembayaran' THEN 'id_record_detil_pembayaran'
                                                                     WHEN 'tbl_h2h_masuk' THEN 'f_masuk_id'
                                                                     ELSE 'f_pembayarancek_id' END));
    END LOOP;
    EXECUTE format('GRANT USAGE, SELECT ON SEQUENCE %s, %s TO ruvolinta_h2h',
                   pg_get_serial_sequence('public.pembayaran', 'id_record_pembayaran'),
                   pg_get_serial_sequence('public.detil_pembayaran', 'id_record_detil_pembayaran'));
END $$;

-- Temporary tables: no road of ours makes one as any of our roles (the demo data is written by
-- the superuser), and a table that one client of a pooled server session leaves behind is found
-- before ours by every later client whose path does not name pg_temp. So nobody but the
-- superuser makes them here. The right belongs to the database, not to what it holds: a copy
-- (CREATE DATABASE ... TEMPLATE) starts with the server's default, which gives it to everyone,
-- so whoever copies the database revokes it there again (README, Security).
DO $$
BEGIN
    EXECUTE format('REVOKE TEMPORARY ON DATABASE %I FROM PUBLIC', current_database());
END $$;

COMMIT;
