-- Student accounts of the two youngest intakes (password: the psql variable demo_password,
-- kept through encr) in the student group, and a generated parents' password for every student.

INSERT INTO tbl_password (f_username, f_nama, f_password, f_userid, f_statusaktif)
SELECT m.f_npm, m.f_nama, encr(:'demo_password'), m.f_mahasiswa_id, '1'
FROM tbl_mahasiswa m
WHERE m.f_angkatan >= (SELECT max(f_angkatan) - 1 FROM tbl_mahasiswa)
ON CONFLICT (f_username) DO NOTHING;

INSERT INTO tbl_otoritasuser (f_password_id, f_otoritas_id)
SELECT p.f_password_id, 3
FROM tbl_password p JOIN tbl_mahasiswa m ON m.f_npm = p.f_username AND m.f_mahasiswa_id = p.f_userid
ON CONFLICT DO NOTHING;

UPDATE tbl_mahasiswa SET f_passwordortu = encr(fn_randompassword()) WHERE f_passwordortu = '';
