-- Applicant bills and re-registration.
--
-- An applicant's lines keep their applicant after re-registration: they become the new
-- student's first bills (f_mahasiswa_id set) and a cancellation hands them back (f_mahasiswa_id
-- NULL again). A line belongs to a student, an applicant, or both.
ALTER TABLE tbl_keuangan DROP CONSTRAINT IF EXISTS tbl_keuangan_check;
ALTER TABLE tbl_keuangan ADD CONSTRAINT tbl_keuangan_pemilik_check
    CHECK (f_mahasiswa_id IS NOT NULL OR f_camaru_id IS NOT NULL);

-- Re-registration NIM counters live in tbl_nomorurut under f_jenis 'NIM', keyed by the
-- intake's two-digit year and the programme (YYPPP); they only ever go up.
