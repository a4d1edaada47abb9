-- Exam cards of every kind in the first class list of Teknik Informatika: nine students of the
-- 2023 cohort register, through the KRS check, in Jaringan Komputer. All have paid their
-- tuition; some have also paid the UKV charge of their KRS (paid up), some owe it, and some owe
-- it with the exam-card dispensation. The class sits its UTS and UAS on a date, in a room, on
-- numbered seats.

INSERT INTO tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_semestermasuk, f_angkatan, f_jalurmasuk, f_kurikulum,
                           f_jeniskelamin, f_tanggallahir, f_kabupaten_id, f_daftarkelas_id, f_dosenpembimbing_id_1,
                           f_statusaktif, f_username, f_komputer)
SELECT '202301' || v.urut, v.nama, p.f_progdi_id, 1, 2023, '1', 2020, v.jk, v.lahir::date,
       (SELECT min(f_kabupaten_id) FROM tbl_kabupaten), 1,
       (SELECT f_pegawai_id FROM tbl_pegawai WHERE f_nip = '198005212006042001'), 1, 'demo', 'DEMO'
FROM (VALUES ('701', 'FAJAR NUGROHO', 1, '2005-02-11'), ('702', 'LESTARI SIREGAR', 2, '2005-07-25'),
             ('703', 'YOGA PRATAMA', 1, '2005-10-03'), ('704', 'ANISA PUTRI HARAHAP', 2, '2005-03-14'),
             ('705', 'BAYU SETIADI', 1, '2004-11-02'), ('706', 'DINDA LARAS WIBOWO', 2, '2005-06-21'),
             ('707', 'GILANG PERMANA', 1, '2005-01-30'), ('708', 'INTAN SARI TANJUNG', 2, '2004-09-09'),
             ('709', 'REZA MAULANA', 1, '2005-04-17'))
     AS v (urut, nama, jk, lahir)
JOIN tbl_progdi p ON p.f_kodeprogdi = 'TI'
ON CONFLICT (f_npm) DO NOTHING;

CREATE TEMP TABLE demo_kpu AS
SELECT s.f_mahasiswa_id, s.f_npm, a.f_thakad, a.f_semester, a.f_perkuliahan, v.jenis
FROM (VALUES ('202301701', 'lunas'), ('202301702', 'belum'), ('202301703', 'dispensasi'), ('202301704', 'lunas'),
             ('202301705', 'lunas'), ('202301706', 'belum'), ('202301707', 'belum'), ('202301708', 'dispensasi'),
             ('202301709', 'lunas')) AS v (npm, jenis)
JOIN tbl_mahasiswa s ON s.f_npm = v.npm
CROSS JOIN tbl_periodeaktif a
WHERE a.f_jenisperkuliahan = 'A';

-- The semester's tuition, posted and paid at the bank before registration.
SELECT fn_postingtagihanukt(d.f_mahasiswa_id, d.f_thakad, d.f_semester, 1, 3250000, 'demo', 'DEMO') FROM demo_kpu d;

UPDATE tbl_keuangan k
SET f_statuslunas = 1, f_nomorkuitansi = 'KW-' || d.f_npm || '-1', f_rekeningbank_id = 1,
    f_keterangan = 'UKT SEMESTER GANJIL', f_userlunas = 'demo', f_tanggallunas = current_date - 6,
    f_tahunanggaran = fn_tahunanggaran_text(to_char(current_date - 6, 'DD/MM/YYYY')), f_komputer = 'DEMO'
FROM demo_kpu d
WHERE k.f_mahasiswa_id = d.f_mahasiswa_id AND k.f_jeniskeuangan_id = 1 AND k.f_statuslunas = 0
  AND (k.f_thakad, k.f_semester, k.f_perkuliahan) = (d.f_thakad, d.f_semester, d.f_perkuliahan);

-- Registration through the admission checks; each accepted row recomputes the UKV line.
SELECT fn_inputkrsmhs(d.f_mahasiswa_id, j.f_jadwal_id, d.f_thakad, d.f_semester, d.f_perkuliahan, 'DEMO', 'demo')
FROM demo_kpu d
CROSS JOIN (VALUES ('TIF2304')) AS v (kode)
JOIN tbl_matakuliah m ON m.f_kodemk = v.kode AND m.f_kurikulum = 2020 AND m.f_progdi_id = 1
JOIN tbl_jadwal j ON j.f_matakuliah_id = m.f_matakuliah_id AND j.f_kelas = 'A' AND j.f_daftarkelas_id = 1
                 AND (j.f_thakad, j.f_semester, j.f_perkuliahan) = (d.f_thakad, d.f_semester, d.f_perkuliahan)
ORDER BY d.f_npm, v.kode;

-- The office's UKV charge of each row, 150,000 a credit, as the UKV screen sets it.
SELECT fn_prosesinputkrsukv(d.f_mahasiswa_id, k.f_krs_id, d.f_thakad, d.f_semester, d.f_perkuliahan,
                            (m.f_sks * 150000)::text, 'DEMO', 'demo')
FROM demo_kpu d
JOIN tbl_krs k ON k.f_mahasiswa_id = d.f_mahasiswa_id
              AND (k.f_thakad, k.f_semester, k.f_perkuliahan) = (d.f_thakad, d.f_semester, d.f_perkuliahan)
JOIN tbl_matakuliah m ON m.f_matakuliah_id = k.f_matakuliah_id
ORDER BY d.f_npm, k.f_krs_id;

-- The paid-up students settle their UKV line at the counter.
UPDATE tbl_keuangan k
SET f_statuslunas = 1, f_nomorkuitansi = 'KW-' || d.f_npm || '-UKV', f_rekeningbank_id = 1,
    f_keterangan = 'UKV SEMESTER GANJIL', f_userlunas = 'demo', f_tanggallunas = current_date - 2,
    f_tahunanggaran = fn_tahunanggaran_text(to_char(current_date - 2, 'DD/MM/YYYY')), f_komputer = 'DEMO'
FROM demo_kpu d
WHERE d.jenis = 'lunas' AND k.f_mahasiswa_id = d.f_mahasiswa_id AND k.f_jeniskeuangan_id = 2
  AND k.f_statuslunas = 0 AND k.f_nilaisaldo > 0
  AND (k.f_thakad, k.f_semester, k.f_perkuliahan) = (d.f_thakad, d.f_semester, d.f_perkuliahan);

SELECT fn_prosesstatusmahasiswa(d.f_mahasiswa_id, 8, d.f_thakad, d.f_semester, d.f_perkuliahan, 1, 'demo', 'DEMO')
FROM demo_kpu d WHERE d.jenis = 'dispensasi';


-- The classes' missing slots, in the afternoon of a weekday (UTS four weeks on, UAS six weeks
-- later), in the class's lecture room.
CREATE TEMP TABLE demo_kelas AS
SELECT DISTINCT k.f_jadwal_id, nullif(fn_jadwalkuliah_ruang_id(k.f_jadwal_id), '')::integer AS ruang
FROM tbl_krs k JOIN demo_kpu d ON d.f_mahasiswa_id = k.f_mahasiswa_id
WHERE (k.f_thakad, k.f_semester, k.f_perkuliahan) = (d.f_thakad, d.f_semester, d.f_perkuliahan);

SELECT fn_prosesjadwalujian(k.f_jadwal_id, u.jenis, '13:30', '15:30',
                            to_char(current_date + 28 - extract(isodow FROM current_date)::integer + 1
                                    + 42 * (u.jenis - 1), 'DD/MM/YYYY'),
                            'demo', 'DEMO')
FROM demo_kelas k
CROSS JOIN (VALUES (1), (2)) AS u (jenis)
WHERE NOT EXISTS (SELECT 1 FROM tbl_jadwalujian x WHERE x.f_jadwal_id = k.f_jadwal_id AND x.f_jenisujian_id = u.jenis);

INSERT INTO tbl_jadwalujianruang (f_jadwalujian_id, f_ruang_id)
SELECT x.f_jadwalujian_id, k.ruang
FROM demo_kelas k
JOIN tbl_jadwalujian x ON x.f_jadwal_id = k.f_jadwal_id
WHERE NOT EXISTS (SELECT 1 FROM tbl_jadwalujianruang r WHERE r.f_jadwalujian_id = x.f_jadwalujian_id);

-- Seats as the seat screen gives them: each slot's room from seat 1, the participants by NIM.
CREATE TEMP TABLE demo_kursi AS
SELECT v.f_krs_id, x.f_jenisujian_id AS jenis, r.f_jadwalujianruang_id, r.f_ruang_id,
       row_number() OVER (PARTITION BY x.f_jadwalujian_id ORDER BY v.f_npm, v.f_nama) AS n
FROM tbl_jadwalujian x
JOIN demo_kelas k ON k.f_jadwal_id = x.f_jadwal_id
JOIN tbl_jadwalujianruang r ON r.f_jadwalujian_id = x.f_jadwalujian_id
JOIN v_krsmhs v ON v.f_jadwal_id = x.f_jadwal_id;

UPDATE tbl_jadwalujianruang r
SET f_nodudukawal = 1, f_nodudukakhir = c.peserta, f_nomulaiduduk = 1, f_totalpeserta = c.peserta
FROM (SELECT f_jadwalujianruang_id, count(*) AS peserta FROM demo_kursi GROUP BY 1) c
WHERE r.f_jadwalujianruang_id = c.f_jadwalujianruang_id;

UPDATE tbl_krs t SET f_nodudukuts = s.n, f_ruanguts = s.f_ruang_id
FROM demo_kursi s WHERE t.f_krs_id = s.f_krs_id AND s.jenis = 1;

UPDATE tbl_krs t SET f_nodudukuas = s.n, f_ruanguas = s.f_ruang_id
FROM demo_kursi s WHERE t.f_krs_id = s.f_krs_id AND s.jenis = 2;

DROP TABLE demo_kursi;
DROP TABLE demo_kelas;
DROP TABLE demo_kpu;
