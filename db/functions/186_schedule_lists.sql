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
