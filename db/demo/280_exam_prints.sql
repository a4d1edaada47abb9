-- Exam lists and cards: the thesis, seminar and internship courses are not face to face; the
-- exam card is signed under the post "Pembantu Dekan I"; in the seated UTS class both students
-- owe a fee of the period, the second with a KRS dispensation, and they have photos.

UPDATE tbl_matakuliah SET f_tatapmuka = 0
WHERE f_namamk IN ('Kerja Praktek', 'Seminar Tugas Akhir', 'Tugas Akhir', 'Seminar Manajemen', 'Skripsi');

INSERT INTO tbl_penandatangan_jabatan (f_penandatanganjabatan_id, f_jabatan)
VALUES (1, 'Pembantu Dekan I'), (2, 'Dekan')
ON CONFLICT DO NOTHING;
INSERT INTO tbl_penandatangan_dokumen (f_dokumen, f_penandatanganjabatan_id)
VALUES ('KPU', 1)
ON CONFLICT DO NOTHING;

CREATE TEMP TABLE demo_dpmk AS
SELECT k.f_mahasiswa_id, k.f_thakad, k.f_semester, k.f_perkuliahan,
       row_number() OVER (ORDER BY s.f_npm, s.f_nama) AS n
FROM tbl_krs k
JOIN tbl_mahasiswa s ON s.f_mahasiswa_id = k.f_mahasiswa_id
WHERE k.f_nodudukuts IS NOT NULL;

INSERT INTO tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_tahap,
                          f_nilaisaldo, f_keterangan, f_userinput, f_komputer)
SELECT 2, f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, 9, 300000, 'UKV UJIAN', 'demo', 'DEMO'
FROM demo_dpmk WHERE n IN (1, 2) AND fn_saldosemester(f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan) >= 0;

SELECT fn_prosesstatusmahasiswa(f_mahasiswa_id, 6, f_thakad, f_semester, f_perkuliahan, 1, 'demo', 'DEMO')
FROM demo_dpmk WHERE n = 2;

UPDATE tbl_mahasiswa s SET f_foto = p.f_foto
FROM demo_dpmk d,
     (SELECT f_foto, row_number() OVER (ORDER BY f_nip) AS rn FROM tbl_pegawai WHERE f_foto IS NOT NULL) p
WHERE s.f_mahasiswa_id = d.f_mahasiswa_id AND d.n <= 3 AND p.rn = d.n AND s.f_foto IS NULL;

DROP TABLE demo_dpmk;
