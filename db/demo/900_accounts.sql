-- The supervisor account. Its password is made by the set-up script and never stored in the
-- clear: psql variable supervisor_password, bound as a literal by psql's own quoting.
INSERT INTO tbl_password (f_username, f_nama, f_kunci, f_userid, f_statusaktif)
VALUES ('supervisor', 'Supervisor Sistem', fn_hashpassword(:'supervisor_password'), 1, '1');
