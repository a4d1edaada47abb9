-- What the exam attendance lists and the exam cards ask of the server besides the slots:
-- the signatory of a document, a course's face-to-face flag, which students have which kind
-- of course in a period, and room codes.

-- The official who signs a document for a programme: for document 4 (the exam card, the
-- result card) the first vice dean of the programme's faculty, else its dean; '' when none.
DO $$
BEGIN
    IF to_regprocedure('fn_namapejabatandokumen(integer, bigint)') IS NULL THEN
        CREATE FUNCTION fn_namapejabatandokumen(p_dokumen integer, p_progdi_id bigint) RETURNS text
        LANGUAGE sql STABLE AS $f$
            SELECT coalesce((SELECT g.f_nama::text
                             FROM tbl_progdi p
                             JOIN tbl_fakultas f ON f.f_fakultas_id = p.f_fakultas_id
                             JOIN tbl_pegawai g ON g.f_pegawai_id = CASE WHEN f.f_pembantudekan1 > 0
                                                                         THEN f.f_pembantudekan1 ELSE f.f_dekan END
                             WHERE p_dokumen = 4 AND p.f_progdi_id = p_progdi_id), '')
        $f$;
    END IF;
END $$;

-- '1' for a course taught face to face, '0' for a thesis, seminar, practicum or internship;
-- '' for no course.
CREATE OR REPLACE FUNCTION fn_statustatapmukamatakuliah(p_matakuliah_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_tatapmuka::text FROM tbl_matakuliah WHERE f_matakuliah_id = p_matakuliah_id), '')
$$;

-- 1 when the student has a KRS row in the period of (0) any course, (1) a face-to-face course,
-- (2) a thesis, seminar, practicum or internship course; else 0 (also for another filter).
CREATE OR REPLACE FUNCTION fn_isikrssemesterkuliah(p_mahasiswa_id bigint, p_thakad text, p_semester integer,
                                                   p_perkuliahan integer, p_filter integer) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (
        SELECT 1 FROM tbl_krs k JOIN tbl_matakuliah m ON m.f_matakuliah_id = k.f_matakuliah_id
        WHERE k.f_mahasiswa_id = p_mahasiswa_id AND k.f_thakad = p_thakad AND k.f_semester = p_semester
          AND k.f_perkuliahan = p_perkuliahan
          AND (p_filter = 0 OR (p_filter = 1 AND m.f_tatapmuka = 1) OR (p_filter = 2 AND m.f_tatapmuka = 0)))
    THEN 1 ELSE 0 END
$$;

-- A room's code; rooms have no other name. '' for no room.
CREATE OR REPLACE FUNCTION fn_koderuang(p_ruang_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_koderuang::text FROM tbl_ruang WHERE f_ruang_id = p_ruang_id), '')
$$;

CREATE OR REPLACE FUNCTION fn_namaruang(p_ruang_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT fn_koderuang(p_ruang_id) $$;
