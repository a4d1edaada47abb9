-- Lecturer evaluation: the views the results screens read, the score of a lecturer in a class
-- (a joint host's with its members' answers), removing one student's answers, a criterion's
-- class mean, copying a questionnaire, and the deans who sign the prints.

-- Active criteria with their group's caption and letter (1 A, 2 B, 3 C).
CREATE OR REPLACE VIEW v_edom AS
SELECT e.f_edom_id, e.f_progdi_id, e.f_kelompokedom_id, e.f_nomorsoal, e.f_kriteria, e.f_statusaktif,
       k.f_keterangan, chr(64 + e.f_kelompokedom_id) AS kelompok
FROM tbl_edom e
JOIN tbl_edom_kelompok k ON k.f_kelompokedom_id = e.f_kelompokedom_id
WHERE e.f_statusaktif = 'Y';

-- One answer of a student per criterion, by the class he registered in.
CREATE OR REPLACE VIEW v_edom_evaluasi AS
SELECT m.f_edommahasiswa_id, m.f_jadwal_id, m.f_dosen_id, m.f_mahasiswa_id, e.f_edom_id, e.f_kelompokedom_id,
       e.f_nomorsoal, j.f_nilai
FROM tbl_edom_mahasiswa m
JOIN tbl_edom_jawaban j ON j.f_edommahasiswa_id = m.f_edommahasiswa_id
JOIN tbl_edom e ON e.f_edom_id = j.f_edom_id;

-- The students of a class and lecturer with their own mean of their answers (2 decimals).
CREATE OR REPLACE VIEW v_edom_evaluasi_mhs AS
SELECT m.f_edommahasiswa_id, m.f_jadwal_id, m.f_dosen_id, m.f_mahasiswa_id, m.f_isi, m.f_komentar, s.f_npm, s.f_nama,
       (SELECT round(avg(j.f_nilai), 2) FROM tbl_edom_jawaban j WHERE j.f_edommahasiswa_id = m.f_edommahasiswa_id) AS f_rata
FROM tbl_edom_mahasiswa m
JOIN tbl_mahasiswa s ON s.f_mahasiswa_id = m.f_mahasiswa_id;

-- Every schedule of a period with its lecturers: a joint member with its host's lecturers and
-- the host's answer count and score (the score is the host's over all its members).
CREATE OR REPLACE VIEW v_jadwaldosenedom AS
SELECT j.f_jadwal_id, j.f_progdi_id, j.f_thakad, j.f_semester, j.f_perkuliahan, j.f_kodemk, j.f_kelas, j.f_namamk,
       j.f_sks, j.f_kurikulum, fn_pesertajadwal(j.f_jadwal_id) AS f_jumlahpeserta, d.f_mhs_isi, d.f_skor,
       p.f_nama, d.f_pegawai_id AS f_dosen_id, j.f_jadwalgabungan_id
FROM v_jadwal j
JOIN tbl_jadwaldosen d ON d.f_jadwal_id = fn_jadwalinduk(j.f_jadwal_id)
JOIN tbl_pegawai p ON p.f_pegawai_id = d.f_pegawai_id;

-- One row per lecturer score of a schedule that is no joint member; `gabungan` = the programmes
-- of a joint host's members, else empty.
CREATE OR REPLACE VIEW v_nilaiedomdosen AS
SELECT j.f_jadwal_id, d.f_pegawai_id AS f_dosen_id, j.f_progdi_id, j.f_thakad, j.f_semester, j.f_perkuliahan, d.f_skor,
       coalesce((SELECT array_agg(DISTINCT m.f_progdi_id) FROM tbl_jadwal m WHERE m.f_jadwalgabungan_id = j.f_jadwal_id),
                '{}'::integer[]) AS gabungan
FROM tbl_jadwal j
JOIN tbl_jadwaldosen d ON d.f_jadwal_id = j.f_jadwal_id
WHERE j.f_jadwalgabungan_id IS NULL;

-- The answer count and score of a lecturer in a class, stored on the lecturer's schedule row:
-- for a joint host (or any of its members) over the host and all its members. The count is of
-- students who sent the questionnaire; the score the mean of their own means, 2 decimals, NULL
-- when nobody answered. Running it again changes nothing.
CREATE OR REPLACE FUNCTION fn_edom_hitungskor(p_jadwal_id bigint, p_dosen_id integer) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    v_induk bigint := fn_jadwalinduk(p_jadwal_id);
    v_isi integer;
    v_skor numeric;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM tbl_jadwaldosen WHERE f_jadwal_id = v_induk AND f_pegawai_id = p_dosen_id) THEN
        RETURN 'DOSEN TIDAK TERDAFTAR PADA JADWAL INI, SKOR TIDAK DIHITUNG';
    END IF;
    SELECT count(*), round(avg(rata), 2) INTO v_isi, v_skor
    FROM (SELECT m.f_edommahasiswa_id,
                 (SELECT avg(a.f_nilai) FROM tbl_edom_jawaban a WHERE a.f_edommahasiswa_id = m.f_edommahasiswa_id) AS rata
          FROM tbl_edom_mahasiswa m
          WHERE m.f_dosen_id = p_dosen_id AND m.f_isi = 1
            AND m.f_jadwal_id IN (SELECT f_jadwal_id FROM tbl_jadwal
                                  WHERE f_jadwal_id = v_induk OR f_jadwalgabungan_id = v_induk)) s;
    UPDATE tbl_jadwaldosen SET f_mhs_isi = v_isi, f_skor = v_skor
    WHERE f_jadwal_id = v_induk AND f_pegawai_id = p_dosen_id
      AND (f_mhs_isi, f_skor) IS DISTINCT FROM (v_isi, v_skor);
    RETURN '';
END $$;

-- Removes one student's answers to a lecturer in a class (a joint group as one) and refreshes
-- the score, in one transaction.
CREATE OR REPLACE FUNCTION fn_hapusedommahasiswa(p_jadwal_id bigint, p_dosen_id integer, p_mahasiswa_id integer)
RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    v_induk bigint := fn_jadwalinduk(p_jadwal_id);
BEGIN
    DELETE FROM tbl_edom_mahasiswa
    WHERE f_dosen_id = p_dosen_id AND f_mahasiswa_id = p_mahasiswa_id
      AND f_jadwal_id IN (SELECT f_jadwal_id FROM tbl_jadwal WHERE f_jadwal_id = v_induk OR f_jadwalgabungan_id = v_induk);
    PERFORM fn_edom_hitungskor(v_induk, p_dosen_id);
    RETURN '';
END $$;

-- The class's mean of one criterion for a lecturer (a joint group as one), 2 decimals; '' when
-- nobody answered it.
CREATE OR REPLACE FUNCTION fn_edom_rata_nilai_dosen(p_edom_id integer, p_jadwal_id bigint, p_dosen_id integer)
RETURNS text LANGUAGE sql STABLE AS $$
    SELECT coalesce(round(avg(a.f_nilai), 2)::text, '')
    FROM tbl_edom_mahasiswa m
    JOIN tbl_edom_jawaban a ON a.f_edommahasiswa_id = m.f_edommahasiswa_id
    WHERE a.f_edom_id = p_edom_id AND m.f_dosen_id = p_dosen_id AND m.f_isi = 1
      AND m.f_jadwal_id IN (SELECT f_jadwal_id FROM tbl_jadwal WHERE f_jadwal_id = fn_jadwalinduk(p_jadwal_id)
                                                                   OR f_jadwalgabungan_id = fn_jadwalinduk(p_jadwal_id))
$$;

-- The target programme's questionnaire becomes the source's, in one transaction; refused (the
-- text says why) for the same programme or a target whose criteria have answers.
CREATE OR REPLACE FUNCTION fn_edom_salin_kriteria(p_sumber integer, p_tujuan integer) RETURNS text
LANGUAGE plpgsql AS $$
BEGIN
    IF p_sumber IS NULL OR p_tujuan IS NULL OR p_sumber = p_tujuan THEN
        RETURN 'PROGRAM STUDI SUMBER DAN TUJUAN HARUS BERBEDA';
    END IF;
    IF EXISTS (SELECT 1 FROM tbl_edom_jawaban a JOIN tbl_edom e ON e.f_edom_id = a.f_edom_id
               WHERE e.f_progdi_id = p_tujuan) THEN
        RETURN 'KRITERIA PROGRAM STUDI TUJUAN SUDAH DIISI MAHASISWA, TIDAK DAPAT DIGANTI';
    END IF;
    DELETE FROM tbl_edom WHERE f_progdi_id = p_tujuan;
    INSERT INTO tbl_edom (f_progdi_id, f_kelompokedom_id, f_nomorsoal, f_kriteria, f_statusaktif)
    SELECT p_tujuan, f_kelompokedom_id, f_nomorsoal, f_kriteria, f_statusaktif FROM tbl_edom WHERE f_progdi_id = p_sumber;
    RETURN '';
END $$;

-- The dean of the faculty of a programme (kind 1) or of a faculty (any other kind); '' when none.
CREATE OR REPLACE FUNCTION fn_dekan(p_id integer, p_jenis integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT g.f_nama::text FROM tbl_fakultas f JOIN tbl_pegawai g ON g.f_pegawai_id = f.f_dekan
                     WHERE f.f_fakultas_id = CASE WHEN p_jenis = 1
                                                  THEN (SELECT f_fakultas_id FROM tbl_progdi WHERE f_progdi_id = p_id)
                                                  ELSE p_id END), '')
$$;

-- The first vice dean of the programme's faculty; '' when none.
CREATE OR REPLACE FUNCTION fn_wadekprogdi(p_progdi_id integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT g.f_nama::text FROM tbl_progdi p JOIN tbl_fakultas f ON f.f_fakultas_id = p.f_fakultas_id
                     JOIN tbl_pegawai g ON g.f_pegawai_id = f.f_pembantudekan1 WHERE p.f_progdi_id = p_progdi_id), '')
$$;
