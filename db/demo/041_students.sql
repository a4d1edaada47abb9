-- About 300 students spread over the demo programmes and class lists, cohorts 2022 to 2026.
-- NIM: cohort year, programme id in two digits, sequence in three. Names are drawn from
-- small lists of common Indonesian given names and family names.

INSERT INTO tbl_jalurmasuk (f_kodejalur, f_namajalur, f_username) VALUES
    ('1', 'REGULER (TES TULIS)', 'demo'),
    ('2', 'PMDK (PRESTASI)', 'demo'),
    ('3', 'PINDAHAN', 'demo'),
    ('4', 'BEASISWA KERJASAMA', 'demo');

WITH
men (n, nama) AS (SELECT ordinality, x FROM unnest(ARRAY[
    'AHMAD', 'BUDI', 'RIZKY', 'DIMAS', 'FAJAR', 'HENDRA', 'IRFAN', 'JOKO', 'KURNIAWAN', 'LUTFI',
    'MUHAMMAD', 'NANDA', 'OKI', 'PRASETYO', 'RAHMAT', 'SATRIA', 'TAUFIK', 'WAHYU', 'YUSUF', 'ZAINAL',
    'ADITYA', 'BAYU', 'DANU', 'EKO', 'GILANG', 'HARIS', 'ILHAM', 'MA''RUF', 'REZA', 'YOGA'])
    WITH ORDINALITY AS t (x, ordinality)),
women (n, nama) AS (SELECT ordinality, x FROM unnest(ARRAY[
    'SITI', 'DEWI', 'PUTRI', 'AYU', 'RINA', 'FITRI', 'INDAH', 'LESTARI', 'MAYA', 'NUR',
    'RATNA', 'SARI', 'TIARA', 'WULAN', 'YULIA', 'ANISA', 'DINDA', 'ELSA', 'FARAH', 'INTAN',
    'KARTIKA', 'LARAS', 'MEGA', 'NOVI', 'PUSPA', 'RAHMA', 'SALSABILA', 'TRI', 'WIDYA', 'ZAHRA'])
    WITH ORDINALITY AS t (x, ordinality)),
families (n, nama) AS (SELECT ordinality, x FROM unnest(ARRAY[
    'SANTOSO', 'PRATAMA', 'WIJAYA', 'SAPUTRA', 'HIDAYAT', 'NUGROHO', 'SETIAWAN', 'KUSUMA', 'SURYADI',
    'HERMAWAN', 'RAMADHAN', 'FIRMANSYAH', 'GUNAWAN', 'SUSANTO', 'PURNAMA', 'HAKIM', 'MAULANA',
    'SIREGAR', 'NASUTION', 'SIMANJUNTAK', 'HARAHAP', 'LUBIS', 'TANJUNG', 'SINAGA', 'WIBOWO',
    'PERMANA', 'SUGIARTO', 'RAHAYU', 'KURNIA', 'SEPTIANI', 'FAUZI', 'ANWAR', 'SALIM', 'IRAWAN',
    'HALIM', 'SUKMA', 'NURDIN', 'HASIBUAN', 'PANJAITAN', 'SETIADI'])
    WITH ORDINALITY AS t (x, ordinality)),
prog AS (SELECT f_progdi_id, row_number() OVER (ORDER BY f_progdi_id) AS rn, count(*) OVER () AS cnt
         FROM tbl_progdi WHERE f_progdi_id <> 0),
kelas AS (SELECT f_daftarkelas_id, row_number() OVER (ORDER BY f_daftarkelas_id) AS rn,
                 count(*) OVER () AS cnt
          FROM tbl_daftarkelas),
kota AS (SELECT f_kabupaten_id, row_number() OVER (ORDER BY f_kabupaten_id) AS rn, count(*) OVER () AS cnt
         FROM tbl_kabupaten),
smu AS (SELECT f_smu_id, row_number() OVER (ORDER BY f_smu_id) AS rn, count(*) OVER () AS cnt FROM tbl_smu),
pt AS (SELECT f_pt_id, row_number() OVER (ORDER BY f_pt_id) AS rn, count(*) OVER () AS cnt
       FROM tbl_perguruantinggi),
ptj AS (SELECT f_perguruantinggijurusan_id, row_number() OVER (ORDER BY f_perguruantinggijurusan_id) AS rn,
               count(*) OVER () AS cnt
        FROM tbl_perguruantinggi_jurusan),
s AS (
    SELECT i,
           2022 + i % 5 AS angkatan,
           i % 2 AS wanita,
           (SELECT f_progdi_id FROM prog WHERE rn = (i - 1) % cnt + 1) AS progdi,
           -- two of three in the first (regular) class list
           (SELECT f_daftarkelas_id FROM kelas
            WHERE rn = CASE WHEN i % 3 = 0 THEN (i / 3) % cnt + 1 ELSE 1 END) AS kelas,
           (SELECT f_kabupaten_id FROM kota WHERE rn = (i * 7) % cnt + 1) AS kotalahir,
           (SELECT f_kabupaten_id FROM kota WHERE rn = (i * 13) % cnt + 1) AS kotatinggal,
           (SELECT f_smu_id FROM smu WHERE rn = (i * 11) % cnt + 1) AS smu,
           CASE WHEN i % 23 = 0 THEN '3' WHEN i % 5 = 0 THEN '2' WHEN i % 19 = 0 THEN '4' ELSE '1' END AS jalur
    FROM generate_series(1, 300) AS i
),
named AS (
    SELECT s.*,
           CASE WHEN wanita = 1 THEN (SELECT nama FROM women WHERE n = (i / 2 * 7) % 30 + 1)
                ELSE (SELECT nama FROM men WHERE n = (i / 2 * 7) % 30 + 1) END AS depan,
           CASE WHEN i % 4 = 0 THEN
                CASE WHEN wanita = 1 THEN ' ' || (SELECT nama FROM women WHERE n = (i / 4 * 11) % 30 + 1)
                     ELSE ' ' || (SELECT nama FROM men WHERE n = (i / 4 * 11) % 30 + 1) END
                ELSE '' END AS tengah,
           (SELECT nama FROM families WHERE n = (i * 17 + i / 40) % 40 + 1) AS keluarga,
           (SELECT nama FROM men WHERE n = (i * 5) % 30 + 1) AS ayah,
           (SELECT nama FROM women WHERE n = (i * 13) % 30 + 1) AS ibu,
           (SELECT nama FROM families WHERE n = (i * 17) % 40 + 1) AS keluargaibu,
           row_number() OVER (PARTITION BY 2022 + i % 5, progdi ORDER BY i) AS urut
    FROM s
    WHERE progdi IS NOT NULL AND kelas IS NOT NULL
)
INSERT INTO tbl_mahasiswa (
    f_npm, f_nama, f_progdi_id, f_semestermasuk, f_angkatan, f_jalurmasuk, f_kurikulum, f_waktukuliah,
    f_biayastudi, f_statuskerja, f_statusnikah, f_tempattinggal, f_kegiatanolahraga, f_kegiatankesenian,
    f_jeniskelamin, f_tanggallahir, f_kabupaten_id, f_warganegara, f_agama, f_email, f_noktp, f_alamat,
    f_norumah, f_kodert, f_koderw, f_kodepos, f_kotamhs, f_telepon, f_hp, f_namaayah, f_pekerjaanayah,
    f_keadaanayah, f_pendidikanayah, f_namaibu, f_pekerjaanibu, f_keadaanibu, f_pendidikanibu,
    f_kotaorangtua, f_alamatortu, f_smu_id, f_thnlulussmu, f_statusterdaftarpts, f_asalpts_id,
    f_jurusanasalpts_id, f_daftarkelas_id, f_lokasikampus_id, f_komputer, f_username, f_bebanstudi,
    f_batasstuditahun, f_batasstudisemester, f_statusaktif)
SELECT
    angkatan::text || lpad(progdi::text, 2, '0') || lpad(urut::text, 3, '0'),
    depan || CASE WHEN tengah = ' ' || depan THEN '' ELSE tengah END || ' ' || keluarga,
    progdi, 1, angkatan, jalur,
    CASE WHEN angkatan >= 2024 THEN 2024 ELSE 2020 END,
    CASE WHEN kelas = (SELECT f_daftarkelas_id FROM kelas WHERE rn = 1) THEN 1 ELSE 2 END,
    CASE WHEN jalur = '4' THEN 4 ELSE 1 END,
    CASE WHEN kelas = (SELECT f_daftarkelas_id FROM kelas WHERE rn = 1) THEN 6 ELSE 4 END,
    1, 1 + i % 5, 1 + i % 3, 1 + (i + 1) % 3,
    wanita + 1,
    make_date(angkatan - 19 + i % 2, 1 + i % 12, 1 + i % 28),
    kotalahir, 1, 1 + (i % 9) / 6 + (i % 11) / 10,
    regexp_replace(lower(depan), '[^a-z]', '', 'g') || '.' || lower(keluarga) || urut || '@mail.example.id',
    '32' || lpad((i * 7919 % 10000000000)::text, 14, '0'),
    'JL. ' || (ARRAY['MELATI', 'MAWAR', 'KENANGA', 'ANGGREK', 'CEMPAKA', 'DAHLIA'])[i % 6 + 1]
        || ' RAYA',
    (1 + i % 120)::text, lpad((1 + i % 12)::text, 3, '0'), lpad((1 + i % 8)::text, 3, '0'),
    (40111 + i % 300)::text,
    kotatinggal, '', '08' || (1200000000 + i * 104729)::text,
    ayah || ' ' || keluarga, 1 + i % 8, 1 + (i % 10) / 9, 4 + i % 4,
    ibu || ' ' || keluargaibu, 1 + (i + 3) % 8, 1, 4 + (i + 1) % 4,
    kotatinggal, 'JL. ' || (ARRAY['MERPATI', 'RAJAWALI', 'CENDRAWASIH', 'KUTILANG'])[i % 4 + 1] || ' NO. ' || (i % 90 + 1),
    smu, angkatan,
    CASE WHEN jalur = '3' THEN 1 ELSE 2 END,
    CASE WHEN jalur = '3' THEN (SELECT f_pt_id FROM pt WHERE rn = i % cnt + 1) ELSE 0 END,
    CASE WHEN jalur = '3' THEN (SELECT f_perguruantinggijurusan_id FROM ptj WHERE rn = i % cnt + 1) ELSE 0 END,
    kelas, 1, 'DEMO', 'demo', 144, angkatan + 7, 2,
    CASE WHEN i % 37 = 0 THEN 2 ELSE 1 END
FROM named
ORDER BY i;
