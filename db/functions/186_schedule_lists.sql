-- Class lists that show many classes at once (the KRS picker, the DPMK list): each class's
-- participants, meetings and lecturers as subqueries of one statement, not as a function call
-- per class. A column nobody selects is not computed. The texts are those of fn_pesertajadwalreal,
-- fn_pesertajadwal, fn_jadwalpertemuan and fn_dosenjadwal (the meetings and lecturers of a joint
-- member are its host's).
CREATE OR REPLACE VIEW v_jadwaldaftar AS
SELECT j.f_jadwal_id, j.f_matakuliah_id, j.f_progdi_id, j.f_daftarkelas_id, j.f_thakad, j.f_semester,
       j.f_perkuliahan, j.f_kelas, j.f_kapasitas, j.f_jadwalgabungan_id,
       m.f_kodemk, m.f_namamk, m.f_sks, m.f_kurikulum, m.f_semester AS f_mksemester,
       (SELECT count(*)::integer FROM tbl_krs k WHERE k.f_jadwal_id = j.f_jadwal_id) AS pesertasendiri,
       (SELECT count(*)::integer FROM tbl_krs k WHERE k.f_jadwal_id = j.f_jadwal_id)
       + (SELECT count(*)::integer FROM tbl_jadwal a JOIN tbl_krs k ON k.f_jadwal_id = a.f_jadwal_id
          WHERE a.f_jadwalgabungan_id = j.f_jadwal_id) AS peserta,
       (SELECT coalesce(string_agg(concat_ws(' ', p.hari, to_char(p.f_jammulai, 'HH24:MI') || '-'
                                                        || to_char(p.f_jamselesai, 'HH24:MI'), p.f_koderuang),
                                   E'\n' ORDER BY p.f_hari, p.f_jammulai), '')
        FROM v_jadwalpertemuan p
        WHERE p.f_jadwal_id = coalesce(j.f_jadwalgabungan_id, j.f_jadwal_id)) AS pertemuan,
       (SELECT coalesce(string_agg(g.f_nama, E'\n' ORDER BY d.f_urutandosen, d.f_jadwaldosen_id), '')
        FROM tbl_jadwaldosen d JOIN tbl_pegawai g ON g.f_pegawai_id = d.f_pegawai_id
        WHERE d.f_jadwal_id = coalesce(j.f_jadwalgabungan_id, j.f_jadwal_id)) AS dosen
FROM tbl_jadwal j
JOIN tbl_matakuliah m ON m.f_matakuliah_id = j.f_matakuliah_id;

-- ---- the version of a period's classes

-- A change of the period's classes: its row counts one more (made at the first change).
CREATE OR REPLACE FUNCTION fn_jadwalversi_naik(p_thakad text, p_semester integer, p_perkuliahan integer)
RETURNS void LANGUAGE sql AS $$
    INSERT INTO tbl_jadwalversi AS v (f_thakad, f_semester, f_perkuliahan, f_versi)
    VALUES (coalesce(p_thakad, ''), coalesce(p_semester, 0), coalesce(p_perkuliahan, 0), 1)
    ON CONFLICT (f_thakad, f_semester, f_perkuliahan) DO UPDATE SET f_versi = v.f_versi + 1
$$;

-- The version of a period's class lists: its own changes and those every period shows. Both
-- only grow, so their sum changes with either.
CREATE OR REPLACE FUNCTION fn_jadwalversi(p_thakad text, p_semester integer, p_perkuliahan integer)
RETURNS bigint LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(f_versi), 0)::bigint FROM tbl_jadwalversi
    WHERE (f_thakad, f_semester, f_perkuliahan) IN ((p_thakad, p_semester, p_perkuliahan), ('', 0, 0))
$$;

-- A class added, removed or changed in what a list shows or filters on: its period, and the
-- period it left.
CREATE OR REPLACE FUNCTION trg_jadwal_versi() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        PERFORM fn_jadwalversi_naik(OLD.f_thakad, OLD.f_semester, OLD.f_perkuliahan);
    END IF;
    IF TG_OP = 'INSERT' OR (TG_OP = 'UPDATE' AND (NEW.f_thakad, NEW.f_semester, NEW.f_perkuliahan)
                                               IS DISTINCT FROM (OLD.f_thakad, OLD.f_semester, OLD.f_perkuliahan)) THEN
        PERFORM fn_jadwalversi_naik(NEW.f_thakad, NEW.f_semester, NEW.f_perkuliahan);
    END IF;
    RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS tbl_jadwal_versi ON tbl_jadwal;
CREATE TRIGGER tbl_jadwal_versi
AFTER INSERT OR DELETE OR UPDATE OF f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester,
                                    f_perkuliahan, f_kelas, f_jadwalgabungan_id ON tbl_jadwal
FOR EACH ROW EXECUTE FUNCTION trg_jadwal_versi();

-- A meeting or lecturer of a class: the class's period (a joint member shows its host's, of
-- the same period).
CREATE OR REPLACE FUNCTION trg_jadwalbagian_versi() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    j record;
BEGIN
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        FOR j IN SELECT f_thakad, f_semester, f_perkuliahan FROM tbl_jadwal WHERE f_jadwal_id = OLD.f_jadwal_id LOOP
            PERFORM fn_jadwalversi_naik(j.f_thakad, j.f_semester, j.f_perkuliahan);
        END LOOP;
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        FOR j IN SELECT f_thakad, f_semester, f_perkuliahan FROM tbl_jadwal WHERE f_jadwal_id = NEW.f_jadwal_id LOOP
            PERFORM fn_jadwalversi_naik(j.f_thakad, j.f_semester, j.f_perkuliahan);
        END LOOP;
    END IF;
    RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS tbl_jadwalpertemuan_versi ON tbl_jadwalpertemuan;
CREATE TRIGGER tbl_jadwalpertemuan_versi AFTER INSERT OR UPDATE OR DELETE ON tbl_jadwalpertemuan
FOR EACH ROW EXECUTE FUNCTION trg_jadwalbagian_versi();
DROP TRIGGER IF EXISTS tbl_jadwaldosen_versi ON tbl_jadwaldosen;
CREATE TRIGGER tbl_jadwaldosen_versi AFTER INSERT OR UPDATE OR DELETE ON tbl_jadwaldosen
FOR EACH ROW EXECUTE FUNCTION trg_jadwalbagian_versi();

-- What every period's lists show: a course's code, name, credits and curriculum, a lecturer's
-- name, a room's code.
CREATE OR REPLACE FUNCTION trg_jadwalumum_versi() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM fn_jadwalversi_naik('', 0, 0);
    RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS tbl_matakuliah_versi ON tbl_matakuliah;
CREATE TRIGGER tbl_matakuliah_versi
AFTER INSERT OR DELETE OR UPDATE OF f_kodemk, f_namamk, f_sks, f_kurikulum ON tbl_matakuliah
FOR EACH STATEMENT EXECUTE FUNCTION trg_jadwalumum_versi();
DROP TRIGGER IF EXISTS tbl_pegawai_versi ON tbl_pegawai;
CREATE TRIGGER tbl_pegawai_versi AFTER UPDATE OF f_nama ON tbl_pegawai
FOR EACH STATEMENT EXECUTE FUNCTION trg_jadwalumum_versi();
DROP TRIGGER IF EXISTS tbl_ruang_versi ON tbl_ruang;
CREATE TRIGGER tbl_ruang_versi AFTER UPDATE OF f_koderuang ON tbl_ruang
FOR EACH STATEMENT EXECUTE FUNCTION trg_jadwalumum_versi();
