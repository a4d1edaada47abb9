-- Login hardening: failed logins, the reserved supervisor ids, staff passwords as bcrypt.

-- Failed logins, one row per refused attempt: the name typed, the workstation and the time.
-- Only the login functions read and write it (the application role has no access).
CREATE TABLE tbl_loginfailure (
    f_loginfailure_id bigserial PRIMARY KEY,
    f_username        varchar(50) NOT NULL,
    f_komputer        varchar(50) NOT NULL DEFAULT '',
    f_ipaddress       varchar(50) NOT NULL DEFAULT '',
    f_waktu           timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX tbl_loginfailure_user_idx ON tbl_loginfailure (f_username, f_waktu);

-- One row per user name tried: recording an attempt locks its name's row only while it writes
-- and counts, in the recording connection's own short transaction, so attempts of one name are
-- counted one after the other. Only the login functions reach it, so no session can hold a
-- name's row (an advisory key anyone may take would let a session hold every login of a name).
CREATE TABLE tbl_loginantrian (
    f_username varchar(50) PRIMARY KEY
);

-- Seconds the login waits before answering a user name with many recent failures.
INSERT INTO sys_setting (f_nama, f_nilai) VALUES ('login_delay_seconds', '3')
ON CONFLICT (f_nama) DO NOTHING;

COMMENT ON COLUMN tbl_password.f_kunci IS
    'bcrypt hash (crypt/gen_salt(''bf'')) of the staff login password; an older md5 digest is replaced at its next good login';

-- User ids 1-9 belong to the supervisor accounts (the login treats every user id below 10 as
-- supervisor), so staff and student ids start at 10. The tables are new and empty here; the
-- checks keep any row below 10 out for good.
ALTER SEQUENCE tbl_pegawai_f_pegawai_id_seq MINVALUE 10 START 10 RESTART 10;
ALTER TABLE tbl_pegawai ADD CONSTRAINT tbl_pegawai_id_not_supervisor CHECK (f_pegawai_id >= 10);
ALTER SEQUENCE tbl_mahasiswa_f_mahasiswa_id_seq MINVALUE 10 START 10 RESTART 10;
ALTER TABLE tbl_mahasiswa ADD CONSTRAINT tbl_mahasiswa_id_not_supervisor CHECK (f_mahasiswa_id >= 10);
-- An account names its user id: no default that would make a forgotten one a supervisor.
ALTER TABLE tbl_password ALTER COLUMN f_userid DROP DEFAULT;
-- Every account names a real user: ids 1-9 the supervisors', from 10 on staff and students.
ALTER TABLE tbl_password ADD CONSTRAINT tbl_password_userid_positive CHECK (f_userid >= 1);

-- dblink, for the login's recording connection (db/functions/085_security.sql), in a schema of
-- its own that only the definer role may use: the application role must not open connections
-- from the server.
CREATE SCHEMA IF NOT EXISTS ruv_loopback;
REVOKE ALL ON SCHEMA ruv_loopback FROM PUBLIC;
CREATE EXTENSION IF NOT EXISTS dblink SCHEMA ruv_loopback;
REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA ruv_loopback FROM PUBLIC;
