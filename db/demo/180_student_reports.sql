-- A dozen problem reports from students of three programmes over the last weeks; half of them
-- answered by the programme's head (or, for one, from a supervisor account).
WITH prog AS (
    SELECT f_progdi_id, f_kepalaprogdi, row_number() OVER (ORDER BY f_urutanprogdi, f_progdi_id) AS n
    FROM tbl_progdi WHERE f_progdi_id <> 0
), mhs AS (
    SELECT m.f_mahasiswa_id, p.n, p.f_kepalaprogdi,
           row_number() OVER (PARTITION BY p.n ORDER BY m.f_npm) AS k
    FROM tbl_mahasiswa m JOIN prog p ON p.f_progdi_id = m.f_progdi_id
    WHERE p.n <= 3 AND m.f_statusaktif = 1
), masalah (k, pesan, jawaban, replyby_supervisor) AS (VALUES
    (1, 'Nilai mata kuliah Basis Data semester lalu belum muncul di KHS saya.',
        'Nilai sudah diminta ke dosen pengampu, mohon cek kembali minggu depan.', false),
    (2, 'Saya tidak dapat mengisi KRS karena muncul pesan batas SKS.',
        'Batas SKS mengikuti IPS semester lalu. Silakan temui dosen wali untuk konsultasi.', true),
    (3, 'Jadwal kuliah Statistika bentrok dengan praktikum.',
        'Jadwal praktikum dipindah ke hari Kamis pukul 13.00.', false),
    (4, 'Mohon informasi syarat pengajuan cuti akademik semester depan.',
        'Ajukan surat permohonan cuti ke bagian akademik paling lambat dua minggu sebelum perkuliahan.', false)
)
INSERT INTO tbl_mahasiswakonsultasidikjar (f_mahasiswa_id, f_tanggal, f_message, f_jawaban, f_tanggalbaca,
                                            f_status, f_replyby)
SELECT s.f_mahasiswa_id,
       date_trunc('minute', now()) - make_interval(days => (3 * s.k + s.n)::int, hours => s.n::int),
       t.pesan,
       CASE WHEN d.dijawab THEN t.jawaban ELSE '' END,
       CASE WHEN d.dijawab THEN current_date - s.k::int END,
       CASE WHEN d.dijawab THEN 1 ELSE 0 END,
       CASE WHEN d.dijawab AND NOT t.replyby_supervisor THEN s.f_kepalaprogdi ELSE 0 END
FROM mhs s JOIN masalah t ON t.k = s.k
CROSS JOIN LATERAL (SELECT (s.k + s.n) % 2 = 0 AS dijawab) d;
