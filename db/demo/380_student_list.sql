-- The student list opens on the first programme (the joint "GABUNGAN FAKULTAS") and the latest
-- intake year of its list, two years after this one. Pupils of the partner schools admitted
-- early through the cooperation scholarship stand there: registered under the joint programme
-- for that intake until they choose their programme, with nothing to register for yet.
INSERT INTO tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_semestermasuk, f_angkatan, f_jalurmasuk, f_kurikulum,
                           f_waktukuliah, f_biayastudi, f_jeniskelamin, f_tanggallahir, f_kabupaten_id,
                           f_warganegara, f_agama, f_email, f_alamat, f_kotamhs, f_hp, f_namaayah, f_namaibu,
                           f_kotaorangtua, f_thnlulussmu, f_statusterdaftarpts, f_daftarkelas_id, f_lokasikampus_id,
                           f_komputer, f_username, f_bebanstudi, f_batasstuditahun, f_batasstudisemester,
                           f_statusaktif)
SELECT y.angkatan::text || '00' || (800 + v.urut)::text, v.nama, 0, 1, y.angkatan, '4', 2024, 1, 4, v.jk,
       make_date(y.angkatan - 18, 1 + v.urut * 2, 3 + v.urut * 4), k.f_kabupaten_id, 1, 1,
       lower(replace(v.nama, ' ', '.')) || '@mail.example.id', 'JL. PELAJAR NO. ' || (10 + v.urut), k.f_kabupaten_id,
       '0813' || (55500100 + v.urut * 37)::text, v.ayah, v.ibu, k.f_kabupaten_id, y.angkatan, 2, 1, 1, 'DEMO', 'demo',
       144, y.angkatan + 7, 2, 1
FROM (VALUES (0, 'ARYA WICAKSONO', 1, 'BUDI WICAKSONO', 'SRI HARTATI'),
             (1, 'CLARA OKTAVIANI', 2, 'HERU SANTOSA', 'YULIANTI'),
             (2, 'DAFFA RAMADHAN', 1, 'AGUS SALIM', 'ROSMAWATI'),
             (3, 'NAYLA PUTRI AZZAHRA', 2, 'IMAM SUBEKTI', 'NURHAYATI'),
             (4, 'RAFI ALFARIZI', 1, 'DEDE SUHENDAR', 'IDA FARIDA'),
             (5, 'SHINTA MAHARANI', 2, 'JOKO SUSILO', 'ENDANG LESTARI'))
     AS v (urut, nama, jk, ayah, ibu)
CROSS JOIN (SELECT extract(year FROM current_date)::integer + 2 AS angkatan) y
CROSS JOIN (SELECT min(f_kabupaten_id) AS f_kabupaten_id FROM tbl_kabupaten) k
ORDER BY v.urut;
