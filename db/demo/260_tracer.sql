-- Tracer study of the demo institution: a questionnaire of twelve questions (two retired),
-- alumni of Teknik Informatika and Manajemen who graduated in 2021 and 2022 brought in as
-- participants, and twenty-five of them with their questionnaire filled in.

INSERT INTO tbl_tracerstudy (f_nomor, f_pertanyaan, f_jenispertanyaan, f_statusaktif) VALUES
    (1, 'Berapa lama waktu yang Anda perlukan untuk memperoleh pekerjaan pertama setelah lulus?', 1, true),
    (2, 'Bagaimana Anda memperoleh pekerjaan pertama?', 3, true),
    (3, 'Apa jenis instansi tempat Anda bekerja saat ini?', 3, true),
    (4, 'Seberapa erat hubungan bidang studi dengan pekerjaan Anda?', 1, true),
    (5, 'Berapa pendapatan Anda per bulan dari pekerjaan utama?', 1, true),
    (6, 'Kompetensi apa yang paling banyak Anda gunakan dalam pekerjaan?', 2, true),
    (7, 'Bagaimana penilaian Anda terhadap kualitas pembelajaran di program studi?', 1, true),
    (8, 'Apakah Anda melanjutkan studi ke jenjang yang lebih tinggi?', 1, true),
    (9, 'Apakah Anda aktif dalam kegiatan ikatan alumni?', 1, true),
    (10, 'Saran Anda untuk perbaikan kurikulum dan layanan kampus', 4, true),
    (11, 'Apakah Anda pernah mengikuti bursa kerja kampus?', 1, false),
    (12, 'Media sosial apa yang paling sering Anda gunakan?', 2, false);

INSERT INTO tbl_tracerstudy_answer (f_tracerstudy_id, f_jawaban, f_nomorurut)
SELECT t.f_tracerstudy_id, c.jawaban, c.urut
FROM tbl_tracerstudy t
JOIN (VALUES
    (1, 1, 'Kurang dari 3 bulan'), (1, 2, '3 sampai 6 bulan'), (1, 3, '6 sampai 12 bulan'), (1, 4, 'Lebih dari 12 bulan'),
    (2, 1, 'Melalui iklan lowongan'), (2, 2, 'Melalui relasi atau kenalan'), (2, 3, 'Melalui bursa kerja kampus'),
    (2, 4, 'Lainnya, sebutkan'),
    (3, 1, 'Instansi pemerintah'), (3, 2, 'Perusahaan swasta'), (3, 3, 'Wiraswasta'), (3, 4, 'Lainnya, sebutkan'),
    (4, 1, 'Sangat erat'), (4, 2, 'Erat'), (4, 3, 'Kurang erat'), (4, 4, 'Tidak sama sekali'),
    (5, 1, 'Kurang dari Rp 3.000.000'), (5, 2, 'Rp 3.000.000 sampai Rp 6.000.000'), (5, 3, 'Lebih dari Rp 6.000.000'),
    (6, 1, 'Pengetahuan bidang ilmu'), (6, 2, 'Kemampuan komunikasi'), (6, 3, 'Kerja sama tim'),
    (6, 4, 'Bahasa Inggris'),
    (7, 1, 'Sangat baik'), (7, 2, 'Baik'), (7, 3, 'Cukup'), (7, 4, 'Kurang'),
    (8, 1, 'Ya, sedang atau sudah'), (8, 2, 'Belum'),
    (9, 1, 'Ya'), (9, 2, 'Tidak'),
    (10, 1, 'Saran'),
    (11, 1, 'Pernah'), (11, 2, 'Belum pernah'),
    (12, 1, 'Instagram'), (12, 2, 'LinkedIn'), (12, 3, 'Facebook')
) AS c (nomor, urut, jawaban) ON c.nomor = t.f_nomor;

-- The alumni: students who graduated years ago, with a graduation date, their last period
-- recorded as "Lulus". Two TI graduates of the demo cohorts take part as well.
WITH a AS (
    SELECT i,
           CASE WHEN i <= 18 THEN 'TI' ELSE 'MN' END AS prodi,
           CASE WHEN i % 2 = 0 THEN 2017 ELSE 2018 END AS angkatan,
           (ARRAY['ANDI', 'BELLA', 'CAHYO', 'DESI', 'ERWIN', 'FEBRI', 'GALIH', 'HANA', 'IKHSAN', 'JIHAN',
                  'KEVIN', 'LINDA', 'MIRZA', 'NADIA', 'OSCAR', 'PRITA', 'QORI', 'RANGGA', 'SELLY'])[(i - 1) % 19 + 1]
           || ' ' ||
           (ARRAY['ADIPUTRA', 'BUDIMAN', 'CHANDRA', 'DARMAWAN', 'EFENDI', 'FIRDAUS', 'GINTING', 'HUTAPEA',
                  'ISKANDAR', 'JAYADI', 'KOSASIH', 'LATIF', 'MANURUNG', 'NAINGGOLAN'])[(i * 5) % 14 + 1] AS nama
    FROM generate_series(1, 38) AS i
), s AS (
    INSERT INTO tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_angkatan, f_semestermasuk, f_daftarkelas_id,
                               f_tanggallahir, f_email, f_alamat, f_hp, f_ipk, f_tglyudisium, f_username, f_komputer)
    SELECT a.angkatan::text || lpad(p.f_progdi_id::text, 2, '0') || lpad((900 + a.i)::text, 3, '0'),
           a.nama, p.f_progdi_id, a.angkatan, 1, 1,
           make_date(a.angkatan - 19, a.i % 12 + 1, a.i % 27 + 1),
           lower(replace(a.nama, ' ', '.')) || '@alumni.example.ac.id',
           'Jl. Alumni No. ' || a.i,
           '0812' || lpad((3300000 + a.i * 7919)::text, 8, '0'),
           to_char(2.75 + (a.i % 9) * 0.12, 'FM0.00'),
           make_date(a.angkatan + 4, CASE WHEN a.i % 3 = 0 THEN 3 ELSE 9 END, 10 + a.i % 15),
           'demo', 'DEMO'
    FROM a JOIN tbl_progdi p ON p.f_kodeprogdi = a.prodi
    RETURNING f_mahasiswa_id, f_tglyudisium
)
INSERT INTO tbl_mahasiswahistori (f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_registrasi,
                                  f_username, f_komputer)
SELECT f_mahasiswa_id,
       CASE WHEN extract(month FROM f_tglyudisium) >= 8
            THEN extract(year FROM f_tglyudisium)::int || '/' || (extract(year FROM f_tglyudisium)::int + 1)
            ELSE (extract(year FROM f_tglyudisium)::int - 1) || '/' || extract(year FROM f_tglyudisium)::int END,
       CASE WHEN extract(month FROM f_tglyudisium) >= 8 THEN 1 ELSE 2 END, 1, 3, 'demo', 'DEMO'
FROM s;

SELECT fn_tracerstudy_validasi('2020');

-- The participants keep the GPA they graduated with; the student rows follow their transcript
-- (the demo alumni have none), as every stored summary does.
UPDATE tbl_mahasiswa m SET f_ipk = nullif(fn_ipkmhs(m.f_mahasiswa_id), '')
WHERE m.f_mahasiswa_id IN (SELECT f_mahasiswa_id FROM tbl_tracerstudy_responden)
  AND m.f_ipk IS DISTINCT FROM nullif(fn_ipkmhs(m.f_mahasiswa_id), '');

-- Twenty-five alumni have filled in the questionnaire in the last weeks, with their work.
WITH done AS (
    SELECT r.f_mahasiswa_id, row_number() OVER (ORDER BY r.f_npm) AS n
    FROM tbl_tracerstudy_responden r
    WHERE r.f_npm ~ '^201[78]0[0-9]9[0-9]{2}$'
    ORDER BY r.f_npm
    LIMIT 25
)
UPDATE tbl_tracerstudy_responden r
SET f_statuslengkap = true,
    f_tanggalentri = date_trunc('day', now()) - (d.n * 2) * interval '1 day' + interval '9 hours' + d.n * interval '7 minutes',
    f_namakantor = (ARRAY['PT Nusantara Data', 'Bank Daerah Sejahtera', 'Dinas Kominfo', 'CV Karya Mandiri',
                          'PT Sinar Logistik'])[d.n % 5 + 1],
    f_alamatkantor = 'Jl. Industri No. ' || (d.n * 3),
    f_emailkantor = 'hrd' || d.n || '@kantor.example.co.id',
    f_teleponkantor = '024' || lpad((7600000 + d.n * 131)::text, 7, '0'),
    f_namapertama_perusahaan = (ARRAY['PT Awal Jaya', 'Koperasi Maju', 'PT Nusantara Data'])[d.n % 3 + 1],
    f_alamatperusahaan_pertama = 'Jl. Pemuda No. ' || d.n,
    f_posisipertama_perusahaan = (ARRAY['Staf', 'Programmer', 'Analis', 'Admin'])[d.n % 4 + 1],
    f_bulanpertama_kerja = lpad((d.n % 12 + 1)::text, 2, '0'),
    f_tahunpertama_kerja = (2021 + d.n % 3)::text
FROM done d
WHERE r.f_mahasiswa_id = d.f_mahasiswa_id;

-- Their answers: one choice per active question, picked by alumnus and question; the
-- "sebutkan" choices and the open question carry a free text.
INSERT INTO tbl_tracerstudy_responden_answer (f_mahasiswa_id, f_tracerstudy_id, f_tracerstudyanswer_id, f_answer_text)
SELECT r.f_mahasiswa_id, t.f_tracerstudy_id, c.f_tracerstudyanswer_id,
       CASE WHEN c.f_jawaban LIKE '%sebutkan' THEN
                (ARRAY['Rekomendasi dosen pembimbing', 'Magang berlanjut kontrak', 'Usaha keluarga',
                       'Lembaga swadaya masyarakat'])[(r.k + t.f_nomor) % 4 + 1]
            WHEN t.f_jenispertanyaan = 4 THEN
                (ARRAY['Perbanyak praktikum dengan studi kasus industri.',
                       'Tambah mata kuliah kewirausahaan.',
                       'Layanan akademik daring perlu dipercepat.',
                       'Kerja sama magang dengan perusahaan diperluas.',
                       'Bahasa Inggris sebaiknya diajarkan tiap semester.'])[(r.k * 3) % 5 + 1]
            ELSE '' END
FROM (SELECT f_mahasiswa_id, row_number() OVER (ORDER BY f_npm) AS k
      FROM tbl_tracerstudy_responden WHERE f_statuslengkap) r
CROSS JOIN tbl_tracerstudy t
JOIN LATERAL (
    SELECT a.f_tracerstudyanswer_id, a.f_jawaban
    FROM tbl_tracerstudy_answer a
    WHERE a.f_tracerstudy_id = t.f_tracerstudy_id
    ORDER BY a.f_nomorurut
    OFFSET (r.k * 7 + t.f_nomor * 3) % (SELECT count(*) FROM tbl_tracerstudy_answer x
                                        WHERE x.f_tracerstudy_id = t.f_tracerstudy_id)
    LIMIT 1
) c ON true
WHERE t.f_statusaktif;
