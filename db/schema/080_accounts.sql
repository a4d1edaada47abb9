-- Accounts and passwords kept by the administration screens: the parents' password of a
-- student, the student accounts view, and the guard on removing authority groups.

-- The parents' password of a student: encr() of the password, '' when none was given yet.
ALTER TABLE tbl_mahasiswa ADD COLUMN IF NOT EXISTS f_passwordortu text NOT NULL DEFAULT '';

-- Student accounts (user name = NIM, user id = student id) with their group, programme and
-- intake year; one row per group of the account, or one without a group.
CREATE OR REPLACE VIEW v_passwordmhs AS
SELECT p.f_password_id, p.f_username, p.f_nama, p.f_userid, p.f_statusaktif,
       u.f_otoritas_id, m.f_progdi_id, coalesce(pr.f_namaprogdi, '') AS f_namaprogdi, m.f_angkatan
FROM tbl_password p
JOIN tbl_mahasiswa m ON m.f_mahasiswa_id = p.f_userid AND m.f_npm = p.f_username
LEFT JOIN tbl_otoritasuser u ON u.f_password_id = p.f_password_id
LEFT JOIN tbl_progdi pr ON pr.f_progdi_id = m.f_progdi_id;

-- A group that still has members, or one with a fixed meaning, is not removed: the members
-- would silently lose their way into the program.
CREATE OR REPLACE FUNCTION tg_otoritas_delete() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF OLD.f_predefined <> 0 THEN
        RAISE EXCEPTION 'Group % adalah group bawaan sistem dan tidak dapat dihapus', OLD.f_otoritas
            USING ERRCODE = '23503', HINT = 'ruvolinta:penolakan';
    END IF;
    IF EXISTS (SELECT 1 FROM tbl_otoritasuser WHERE f_otoritas_id = OLD.f_otoritas_id) THEN
        RAISE EXCEPTION 'Group % masih mempunyai anggota, keluarkan dulu user dari group ini', OLD.f_otoritas
            USING ERRCODE = '23503', HINT = 'ruvolinta:penolakan';
    END IF;
    RETURN OLD;
END $$;

DROP TRIGGER IF EXISTS tbl_otoritas_delete ON tbl_otoritas;
CREATE TRIGGER tbl_otoritas_delete BEFORE DELETE ON tbl_otoritas
FOR EACH ROW EXECUTE FUNCTION tg_otoritas_delete();
