-- Exam cards of every kind in the first class list of Teknik Informatika: six new students of
-- the 2026 cohort register the four first-semester classes through the KRS check. All have paid
-- their tuition; two have also paid the UKV charge of their KRS (paid up), two owe it, and two
-- owe it with the exam-card dispensation. Every class of that class list in the active period
-- with participants sits its UTS and UAS on a date, in a room, on numbered seats.

INSERT INTO tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_semestermasuk, f_angkatan, f_jalurmasuk, f_kurikulum,
                           f_jeniskelamin, f_tanggallahir, f_kabupaten_id, f_daftarkelas_id, f_dosenpembimbing_id_1,
                           f_statusaktif, f_username, f_komputer)
SELECT '202601' || v.urut, v.nama, p.f_progdi_id, 1, 2026, '1', 2024, v.jk, v.lahir::date,
       (SELECT min(f_kabupaten_id) FROM tbl_kabupaten), 1,
       (SELECT f_pegawai_id FROM tbl_pegawai WHERE f_nip = '198005212006042001'), 1, 'demo', 'DEMO'
FROM (VALUES ('701', 'ANISA PUTRI HARAHAP', 2, '2008-03-14'), ('702', 'BAYU SETIADI', 1, '2007-11-02'),
             ('703', 'DINDA LARAS WIBOWO', 2, '2008-06-21'), ('704', 'GILANG PERMANA', 1, '2008-01-30'),
             ('705', 'INTAN SARI TANJUNG', 2, '2007-09-09'), ('706', 'REZA MAULANA', 1, '2008-04-17'))
     AS v (urut, nama, jk, lahir)
JOIN tbl_progdi p ON p.f_kodeprogdi = 'TI'
ON CONFLICT (f_npm) DO NOTHING;

CREATE TEMP TABLE demo_kpu AS
SELECT s.f_mahasiswa_id, s.f_npm, a.f_thakad, a.f_semester, a.f_perkuliahan,
       CASE WHEN s.f_npm < '202601703' THEN 'lunas' WHEN s.f_npm < '202601705' THEN 'belum' ELSE 'dispensasi' END
           AS jenis
FROM tbl_mahasiswa s CROSS JOIN tbl_periodeaktif a
WHERE s.f_npm BETWEEN '202601701' AND '202601706' AND a.f_jenisperkuliahan = 'A';

-- The semester's tuition, posted and paid at the bank before registration.
SELECT fn_postingtagihanukt(d.f_mahasiswa_id, d.f_thakad, d.f_semester, 1, 3250000, 'demo', 'DEMO') FROM demo_kpu d;

UPDATE tbl_keuangan k
SET f_statuslunas = 1, f_nomorkuitansi = 'KW-' || d.f_npm || '-1', f_rekeningbank_id = 1,
    f_keterangan = 'UKT SEMESTER 1', f_userlunas = 'demo', f_tanggallunas = current_date - 6,
    f_tahunanggaran = fn_tahunanggaran_text(to_char(current_date - 6, 'DD/MM/YYYY')), f_komputer = 'DEMO'
FROM demo_kpu d
WHERE k.f_mahasiswa_id = d.f_mahasiswa_id AND k.f_jeniskeuangan_id = 1 AND k.f_statuslunas = 0
  AND (k.f_thakad, k.f_semester, k.f_perkuliahan) = (d.f_thakad, d.f_semester, d.f_perkuliahan);

-- Registration through the admission checks; each accepted row recomputes the UKV line.
SELECT fn_inputkrsmhs(d.f_mahasiswa_id, j.f_jadwal_id, d.f_thakad, d.f_semester, d.f_perkuliahan, 'DEMO', 'demo')
FROM demo_kpu d
CROSS JOIN (VALUES ('TIF4101'), ('TIF4103'), ('TIF4104'), ('TIF4105')) AS v (kode)
JOIN tbl_matakuliah m ON m.f_kodemk = v.kode AND m.f_kurikulum = 2024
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
    f_keterangan = 'UKV SEMESTER 1', f_userlunas = 'demo', f_tanggallunas = current_date - 2,
    f_tahunanggaran = fn_tahunanggaran_text(to_char(current_date - 2, 'DD/MM/YYYY')), f_komputer = 'DEMO'
FROM demo_kpu d
WHERE d.jenis = 'lunas' AND k.f_mahasiswa_id = d.f_mahasiswa_id AND k.f_jeniskeuangan_id = 2
  AND k.f_statuslunas = 0 AND k.f_nilaisaldo > 0
  AND (k.f_thakad, k.f_semester, k.f_perkuliahan) = (d.f_thakad, d.f_semester, d.f_perkuliahan);

SELECT fn_prosesstatusmahasiswa(d.f_mahasiswa_id, 8, d.f_thakad, d.f_semester, d.f_perkuliahan, 1, 'demo', 'DEMO')
FROM demo_kpu d WHERE d.jenis = 'dispensasi';

DROP TABLE demo_kpu;

-- UTS and UAS slots for the classes that still lack one, each on a weekday of its own in the
-- afternoon (UTS from the Monday two weeks on, UAS six weeks later), in its lecture room or
-- else the small room R.001.
CREATE TEMP TABLE demo_kelas AS
SELECT j.f_jadwal_id, row_number() OVER (ORDER BY m.f_kodemk, j.f_kelas) AS n,
       coalesce(nullif(fn_jadwalkuliah_ruang_id(j.f_jadwal_id), '')::integer,
                (SELECT f_ruang_id FROM tbl_ruang WHERE f_koderuang = 'R.001')) AS ruang
FROM tbl_jadwal j
JOIN tbl_matakuliah m ON m.f_matakuliah_id = j.f_matakuliah_id
JOIN tbl_progdi p ON p.f_progdi_id = j.f_progdi_id AND p.f_kodeprogdi = 'TI'
JOIN tbl_periodeaktif a ON a.f_jenisperkuliahan = 'A'
                       AND (a.f_thakad, a.f_semester, a.f_perkuliahan) = (j.f_thakad, j.f_semester, j.f_perkuliahan)
WHERE j.f_daftarkelas_id = 1 AND j.f_jadwalgabungan_id IS NULL AND fn_pesertajadwalreal(j.f_jadwal_id) > 0;

SELECT fn_prosesjadwalujian(k.f_jadwal_id, u.jenis, '13:30', '15:30',
                            to_char(current_date + 14 - extract(isodow FROM current_date)::integer + 1 + 42 * (u.jenis - 1)
                                    + (k.n::integer - 1) + (k.n::integer - 1) / 6, 'DD/MM/YYYY'),
                            'demo', 'DEMO')
FROM demo_kelas k
CROSS JOIN (VALUES (1), (2)) AS u (jenis)
WHERE NOT EXISTS (SELECT 1 FROM tbl_jadwalujian x WHERE x.f_jadwal_id = k.f_jadwal_id AND x.f_jenisujian_id = u.jenis);

INSERT INTO tbl_jadwalujianruang (f_jadwalujian_id, f_ruang_id)
SELECT x.f_jadwalujian_id, k.ruang
FROM demo_kelas k
JOIN tbl_jadwalujian x ON x.f_jadwal_id = k.f_jadwal_id
WHERE NOT EXISTS (SELECT 1 FROM tbl_jadwalujianruang r WHERE r.f_jadwalujian_id = x.f_jadwalujian_id);

-- Seats as the seat screen gives them: each slot's room from seat 1, participants by NIM.
UPDATE tbl_jadwalujianruang r
SET f_nodudukawal = 1, f_nodudukakhir = fn_pesertajadwalreal(x.f_jadwal_id), f_nomulaiduduk = 1,
    f_totalpeserta = fn_pesertajadwalreal(x.f_jadwal_id)
FROM tbl_jadwalujian x JOIN demo_kelas k ON k.f_jadwal_id = x.f_jadwal_id
WHERE r.f_jadwalujian_id = x.f_jadwalujian_id;

UPDATE tbl_krs t
SET f_nodudukuts = s.n, f_ruanguts = s.f_ruang_id
FROM (SELECT v.f_krs_id, r.f_ruang_id,
             row_number() OVER (PARTITION BY x.f_jadwalujian_id ORDER BY v.f_npm, v.f_nama) AS n
      FROM tbl_jadwalujian x
      JOIN demo_kelas k ON k.f_jadwal_id = x.f_jadwal_id
      JOIN tbl_jadwalujianruang r ON r.f_jadwalujian_id = x.f_jadwalujian_id
      JOIN v_krsmhs v ON v.f_jadwal_id = x.f_jadwal_id
      WHERE x.f_jenisujian_id = 1) s
WHERE t.f_krs_id = s.f_krs_id;

UPDATE tbl_krs t
SET f_nodudukuas = s.n, f_ruanguas = s.f_ruang_id
FROM (SELECT v.f_krs_id, r.f_ruang_id,
             row_number() OVER (PARTITION BY x.f_jadwalujian_id ORDER BY v.f_npm, v.f_nama) AS n
      FROM tbl_jadwalujian x
      JOIN demo_kelas k ON k.f_jadwal_id = x.f_jadwal_id
      JOIN tbl_jadwalujianruang r ON r.f_jadwalujian_id = x.f_jadwalujian_id
      JOIN v_krsmhs v ON v.f_jadwal_id = x.f_jadwal_id
      WHERE x.f_jenisujian_id = 2) s
WHERE t.f_krs_id = s.f_krs_id;

DROP TABLE demo_kelas;
