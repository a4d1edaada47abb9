-- A generated university over a copy of the test template: 8 programmes x 8 cohorts (2019-2026)
-- x :per_cohort students, each cohort in its own semester of one curriculum (8 courses of 2-3
-- credits a semester), classes of :class_size (40 for a bench) with a joint class per course,
-- graded KRS rows and transcript rows for every period before the current one (2026/2027 odd),
-- the current period registered but not graded, four ledger lines a period (UKT in three
-- instalments, UKV), the current period's unpaid for a third of the students, and the bank
-- gateway's bill of each student and period (settled where paid, open where not; the first
-- student of each programme and cohort had another number in his first period, and that period's
-- bill carries it: 'L' and his NPM). Run as the cluster's superuser: the bulk loads go in with
-- triggers and key checks off (the generated rows are consistent by construction), and the
-- transcript summaries are written afterwards.
-- psql: psql -v per_cohort=800 -v class_size=40 -f university.sql (scratchdb/university.h too).
\set ON_ERROR_STOP on
SET session_replication_role = replica;
SET synchronous_commit = off;
SET maintenance_work_mem = '512MB';
SET work_mem = '256MB';

INSERT INTO tbl_kurikulum (f_kurikulum) VALUES (2019) ON CONFLICT DO NOTHING;
INSERT INTO tbl_kelas (f_kode) SELECT 'K' || lpad(g::text, 2, '0') FROM generate_series(1, 99) g ON CONFLICT DO NOTHING;

CREATE TEMP TABLE gen_progdi AS SELECT p AS progdi FROM generate_series(1, 8) p;
-- Every period a cohort has had up to the current one: semester number n = 1 .. 2 (2026 - c) + 1.
CREATE TEMP TABLE gen_periode AS
SELECT c AS angkatan, n, (c + (n - 1) / 2)::text || '/' || (c + (n - 1) / 2 + 1)::text AS thakad,
       ((n - 1) % 2 + 1)::smallint AS semester, n = 2 * (2026 - c) + 1 AS kini
FROM generate_series(2019, 2026) c CROSS JOIN LATERAL generate_series(1, 2 * (2026 - c) + 1) n;

INSERT INTO tbl_matakuliah (f_progdi_id, f_kurikulum, f_kodemk, f_namamk, f_sks, f_semester, f_tarifmatakuliah)
SELECT progdi, 2019, 'U' || lpad(n::text, 2, '0') || k, 'MATAKULIAH UNIVERSITAS ' || n || '-' || k,
       CASE WHEN k % 2 = 0 THEN 3 ELSE 2 END, n, 50000
FROM gen_progdi CROSS JOIN generate_series(1, 15) n CROSS JOIN generate_series(1, 8) k;

INSERT INTO tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan, f_kurikulum, f_semestermasuk,
                           f_jenisperkuliahan, f_statusaktif, f_dosenpembimbing_id_1)
SELECT c::text || lpad(progdi::text, 2, '0') || lpad(i::text, 4, '0'),
       'MAHASISWA ' || c || ' ' || progdi || ' ' || i, progdi, 1, c, 2019, 1, 'A', 1,
       (SELECT min(f_pegawai_id) FROM tbl_pegawai)
FROM gen_progdi CROSS JOIN generate_series(2019, 2026) c CROSS JOIN generate_series(1, :per_cohort) i;

CREATE TEMP TABLE gen_mhs AS
SELECT f_mahasiswa_id AS mhs, f_progdi_id AS progdi, f_angkatan AS angkatan,
       (right(f_npm, 4)::int - 1) / :class_size + 1 AS kelas, right(f_npm, 4)::int AS i
FROM tbl_mahasiswa WHERE f_kurikulum = 2019 AND f_npm ~ '^20(19|2[0-6])0[1-8][0-9]{4}$' AND length(f_npm) = 10;
CREATE INDEX ON gen_mhs (progdi, angkatan, kelas);
ANALYZE gen_mhs;

-- Classes: each cohort's 8 courses of its semester, one class per :class_size students, as many seats.
INSERT INTO tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan, f_kelas,
                        f_kapasitas)
SELECT m.f_matakuliah_id, m.f_progdi_id, 1, p.thakad, p.semester, 1, 'K' || lpad(g::text, 2, '0'), :class_size
FROM gen_periode p
JOIN tbl_matakuliah m ON m.f_kurikulum = 2019 AND m.f_semester = p.n AND m.f_kodemk LIKE 'U%'
CROSS JOIN generate_series(1, (:per_cohort + :class_size - 1) / :class_size) g
WHERE m.f_progdi_id BETWEEN 1 AND 8;

-- Joint classes: a cohort's second class of its last course of each period hangs on its first.
UPDATE tbl_jadwal j SET f_jadwalgabungan_id = h.f_jadwal_id
FROM tbl_jadwal h, tbl_matakuliah m
WHERE m.f_matakuliah_id = j.f_matakuliah_id AND m.f_kurikulum = 2019 AND m.f_kodemk LIKE 'U___8'
  AND j.f_progdi_id BETWEEN 1 AND 8 AND j.f_kelas = 'K02'
  AND (h.f_progdi_id, h.f_daftarkelas_id, h.f_thakad, h.f_semester, h.f_perkuliahan, h.f_matakuliah_id, h.f_kelas)
    = (j.f_progdi_id, j.f_daftarkelas_id, j.f_thakad, j.f_semester, j.f_perkuliahan, j.f_matakuliah_id, 'K01');

CREATE TEMP TABLE gen_kelas AS
SELECT j.f_jadwal_id, j.f_matakuliah_id, j.f_progdi_id AS progdi, j.f_thakad, j.f_semester,
       substr(j.f_kelas, 2)::int AS kelas, p.angkatan, p.n, p.kini
FROM tbl_jadwal j JOIN tbl_matakuliah m USING (f_matakuliah_id)
JOIN gen_periode p ON p.n = m.f_semester AND p.thakad = j.f_thakad AND p.semester = j.f_semester
WHERE m.f_kurikulum = 2019 AND m.f_kodemk LIKE 'U%' AND j.f_progdi_id BETWEEN 1 AND 8;
CREATE INDEX ON gen_kelas (progdi, angkatan, kelas);
ANALYZE gen_kelas;

-- Two lecturers a class; a meeting a week for the current period's classes, the k-th course of
-- a semester on its own day and hour, so that a cohort's courses never clash.
INSERT INTO tbl_jadwaldosen (f_jadwal_id, f_pegawai_id, f_urutandosen)
SELECT k.f_jadwal_id, d.f_pegawai_id, d.urutan
FROM gen_kelas k
CROSS JOIN LATERAL (SELECT f_pegawai_id, row_number() OVER (ORDER BY f_pegawai_id)::smallint AS urutan
                    FROM (SELECT f_pegawai_id FROM tbl_pegawai ORDER BY f_pegawai_id
                          OFFSET (k.f_jadwal_id % 5) LIMIT 2) x) d;
INSERT INTO tbl_jadwalpertemuan (f_jadwal_id, f_hari, f_jammulai, f_jamselesai)
SELECT k.f_jadwal_id, ((c.k - 1) % 6 + 1)::smallint, time '07:00' + (c.k - 1) / 6 * interval '2 hours',
       time '08:40' + (c.k - 1) / 6 * interval '2 hours'
FROM gen_kelas k JOIN tbl_matakuliah m USING (f_matakuliah_id) CROSS JOIN LATERAL (SELECT right(m.f_kodemk, 1)::int AS k) c
WHERE k.kini;

-- Registrations: every student in his cohort's class of each course of each period; letters
-- spread over the scale for the graded periods, where a few UTS and UAS marks were never entered
-- and a few are 0 (the total with the UAS), so that a recap's filled marks differ from its
-- participants.
INSERT INTO tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, f_perkuliahan, f_tarifukv,
                     f_nilaiuts, f_nilaiuas, f_totalnilai, f_nilaihuruf, f_username, f_komputer)
SELECT s.mhs, k.f_matakuliah_id, k.f_jadwal_id, k.f_thakad, k.f_semester, 1, 50000,
       CASE WHEN NOT k.kini AND (s.mhs + k.f_matakuliah_id) % 29 > 1 THEN 40 + (s.mhs * 7 + k.f_matakuliah_id * 3) % 60
            WHEN NOT k.kini AND (s.mhs + k.f_matakuliah_id) % 29 = 1 THEN 0 END,
       CASE WHEN NOT k.kini AND (s.mhs + k.f_matakuliah_id) % 23 > 1 THEN 40 + (s.mhs * 7 + k.f_matakuliah_id * 3) % 60
            WHEN NOT k.kini AND (s.mhs + k.f_matakuliah_id) % 23 = 1 THEN 0 END,
       CASE WHEN NOT k.kini AND (s.mhs + k.f_matakuliah_id) % 23 > 1 THEN 40 + (s.mhs * 7 + k.f_matakuliah_id * 3) % 60
            WHEN NOT k.kini AND (s.mhs + k.f_matakuliah_id) % 23 = 1 THEN 0 END,
       CASE WHEN k.kini THEN ''
            ELSE (ARRAY['A', 'A-', 'B+', 'B', 'B-', 'C+', 'C', 'D', 'E', 'B'])[1 + (s.mhs * 7 + k.f_matakuliah_id * 3) % 10]
       END, 'GEN', 'GEN'
FROM gen_mhs s JOIN gen_kelas k ON k.progdi = s.progdi AND k.angkatan = s.angkatan AND k.kelas = s.kelas;

INSERT INTO tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, f_thakad, f_semester, f_perkuliahan,
                           f_username, f_komputer)
SELECT f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, f_thakad, f_semester, f_perkuliahan, 'GEN', 'GEN'
FROM tbl_krs k JOIN gen_mhs s ON s.mhs = k.f_mahasiswa_id
WHERE k.f_nilaihuruf <> '';

-- The ledger: UKT in three instalments and the UKV of the period's registrations.
INSERT INTO tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_nilaisaldo,
                          f_statuslunas, f_nomorkuitansi, f_tahap, f_totalsks, f_tagihanaktif, f_tanggallunas,
                          f_userinput, f_userlunas, f_tahunanggaran)
SELECT j.jenis, s.mhs, p.thakad, p.semester, 1, CASE j.jenis WHEN 1 THEN 1250000 ELSE 400000 END,
       CASE WHEN p.kini AND s.i % 3 = 0 THEN 0 ELSE 1 END,
       CASE WHEN p.kini AND s.i % 3 = 0 THEN '' ELSE 'KW-' || s.mhs || '-' || p.n || '-' || j.jenis || j.tahap END,
       j.tahap, CASE j.jenis WHEN 2 THEN 20 ELSE 0 END, 1,
       CASE WHEN p.kini AND s.i % 3 = 0 THEN NULL
            ELSE make_date(left(p.thakad, 4)::int + p.semester - 1, CASE p.semester WHEN 1 THEN 9 ELSE 2 END, 15) END,
       'GEN', CASE WHEN p.kini AND s.i % 3 = 0 THEN '' ELSE 'GEN' END, p.thakad
FROM gen_mhs s JOIN gen_periode p ON p.angkatan = s.angkatan
CROSS JOIN (VALUES (1, 1), (1, 2), (1, 3), (2, 0)) j (jenis, tahap);

-- The bank gateway's bills, as a university that uses the gateway has them: one a student and
-- period. What is paid (every period before the current one, and the current one of the students
-- who paid it) is settled: a bill of the period's lines, paid by one bank payment of its total,
-- booked, its lines marked paid by that payment, as the booking leaves them (written directly:
-- booking years of history through the judgement would take days). The current period's open
-- bills are made below by the program's own bill making.
INSERT INTO tbl_h2h_tagihan (nomor_pembayaran, f_mahasiswa_id, nama, kode_prodi, nama_prodi, kode_periode, nama_periode,
                             is_tagihan_aktif, waktu_berlaku, waktu_berakhir, angkatan, total_nilai_tagihan, nomor_induk)
SELECT CASE WHEN s.i = 1 AND p.n = 1 AND NOT p.kini THEN 'L' || m.f_npm ELSE m.f_npm END, m.f_mahasiswa_id,
       m.f_nama, g.f_kodeprogdi, g.f_namaprogdi, fn_kodeperiodeh2h(p.thakad, p.semester, 1),
       p.thakad || ' ' || fn_semester(p.semester) || ' ' || fn_perkuliahan(1), 0, p.lunas - 30, p.lunas + 30,
       m.f_angkatan::text, 3 * 1250000 + 400000, m.f_npm
FROM gen_mhs s JOIN tbl_mahasiswa m ON m.f_mahasiswa_id = s.mhs JOIN tbl_progdi g ON g.f_progdi_id = s.progdi
JOIN (SELECT *, make_date(left(thakad, 4)::int + semester - 1, CASE semester WHEN 1 THEN 9 ELSE 2 END, 15) AS lunas
      FROM gen_periode) p ON p.angkatan = s.angkatan
WHERE NOT (p.kini AND s.i % 3 = 0);
CREATE TEMP TABLE gen_tagihan AS
SELECT t.id_record_tagihan, t.nomor_pembayaran, t.total_nilai_tagihan, (t.waktu_berlaku + interval '30 days')::date AS lunas,
       s.mhs, t.kode_periode
FROM tbl_h2h_tagihan t JOIN tbl_mahasiswa m ON m.f_npm = t.nomor_induk JOIN gen_mhs s ON s.mhs = m.f_mahasiswa_id;
-- The other numbers of a student's bills, as the triggers would have noted them.
INSERT INTO tbl_h2h_nomorlain (f_mahasiswa_id, nomor_pembayaran)
SELECT DISTINCT t.mhs, t.nomor_pembayaran FROM gen_tagihan t JOIN tbl_mahasiswa m ON m.f_mahasiswa_id = t.mhs
WHERE t.nomor_pembayaran <> m.f_npm;
INSERT INTO detil_tagihan (id_record_tagihan, kode_jenis_biaya, label_jenis_biaya, label_jenis_biaya_panjang,
                           nilai_tagihan, f_keuangan_id)
SELECT t.id_record_tagihan, j.f_kodejeniskeuangan, j.f_jeniskeuangan,
       fn_labeltagihanh2h(j.f_jeniskeuangan, k.f_tahap, k.f_keterangan), k.f_nilaisaldo, k.f_keuangan_id
FROM gen_tagihan t
JOIN tbl_keuangan k ON k.f_mahasiswa_id = t.mhs AND fn_kodeperiodeh2h(k.f_thakad, k.f_semester, k.f_perkuliahan) = t.kode_periode
JOIN tbl_jeniskeuangan j USING (f_jeniskeuangan_id)
ORDER BY t.id_record_tagihan, j.f_kodejeniskeuangan, k.f_tahap;
INSERT INTO pembayaran (id_record_tagihan, nomor_pembayaran, kode_unik_transaksi_bank, waktu_transaksi,
                        waktu_transaksi_bank, total_nilai_pembayaran, status_pembayaran)
SELECT id_record_tagihan, nomor_pembayaran, 'GEN-' || id_record_tagihan, lunas + time '10:00',
       to_char(lunas, 'YYYYMMDD') || '100000', total_nilai_tagihan, 1
FROM gen_tagihan ORDER BY id_record_tagihan;
INSERT INTO tbl_h2h_pembayarancek (id_record_pembayaran, id_record_tagihan, nomor_pembayaran, f_peristiwa, f_nilaibayar,
                                   f_nilaiharapan, f_dibukukan, f_keterangan, f_tanggalbayar, f_tanggalcatat)
SELECT p.id_record_pembayaran, p.id_record_tagihan, p.nomor_pembayaran, 'BAYAR', p.total_nilai_pembayaran,
       p.total_nilai_pembayaran, 1, '', p.waktu_transaksi::date, p.waktu_transaksi
FROM pembayaran p JOIN gen_tagihan t USING (id_record_tagihan);
UPDATE tbl_keuangan k SET f_pembayaran_id = p.id_record_pembayaran, f_userlunas = 'H2H'
FROM detil_tagihan d JOIN gen_tagihan t USING (id_record_tagihan) JOIN pembayaran p USING (id_record_tagihan)
WHERE d.f_keuangan_id = k.f_keuangan_id;

-- The flags of each cohort's last graded period, spread over the students: KRS printed (1) and
-- validated (2), KHS (4) and exam card (5) printed, KRS dispensation (6); its academic status
-- (history: active, as the student record has it) for three students in four, so lists show
-- both kinds of answer.
INSERT INTO tbl_statusmahasiswaperiode (f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_kode, f_nilai,
                                        f_username, f_komputer)
SELECT s.mhs, p.thakad, p.semester, 1, f.kode, CASE WHEN s.i % f.tiap = 0 THEN 1 ELSE 0 END, 'GEN', 'GEN'
FROM gen_mhs s JOIN gen_periode p ON p.angkatan = s.angkatan AND p.n = 2 * (2026 - s.angkatan)
CROSS JOIN (VALUES (1, 3), (2, 2), (4, 5), (5, 7), (6, 11)) f (kode, tiap)
WHERE s.i % 13 <> 0;
INSERT INTO tbl_mahasiswahistori (f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_registrasi, f_username,
                                  f_komputer)
SELECT s.mhs, p.thakad, p.semester, 1, 1, 'GEN', 'GEN'
FROM gen_mhs s JOIN gen_periode p ON p.angkatan = s.angkatan AND p.n = 2 * (2026 - s.angkatan)
WHERE s.i % 4 <> 0;

-- The current period's KRS validated (code 2) for every seventh student of the cohorts whose
-- filling is over (before 2025), so the lists of validated KRS have rows to show; the KRS peak
-- registers cohort 2025.
INSERT INTO tbl_statusmahasiswaperiode (f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_kode, f_nilai,
                                        f_username, f_komputer)
SELECT s.mhs, p.thakad, p.semester, 1, 2, 1, 'GEN', 'GEN'
FROM gen_mhs s JOIN gen_periode p ON p.angkatan = s.angkatan AND p.kini
WHERE s.angkatan < 2025 AND s.i % 7 = 3;

SET session_replication_role = DEFAULT;
ANALYZE;
-- The current period's open bills, by the program's own bill making ("Resync H2H").
SELECT count(fn_resync_h2h_mahasiswa(mhs)) FROM gen_mhs WHERE i % 3 = 0;
ANALYZE tbl_h2h_tagihan, detil_tagihan;
-- The transcript summaries (IPK, passed credits, letter counts) of the generated students.
SELECT fn_updatetranskripmhs_banyak(array_agg(mhs ORDER BY mhs)) FROM gen_mhs;
ANALYZE tbl_mahasiswa;
