-- Names the student lists and the biodata sheet print.

-- A specialisation's name, '' for none or an unknown id.
CREATE OR REPLACE FUNCTION fn_peminatan(p_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_namaminat FROM tbl_peminatan WHERE f_peminatan_id = p_id), '')
$$;

CREATE OR REPLACE FUNCTION fn_namalokasikampus(p_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_namalokasikampus FROM tbl_lokasikampus WHERE f_lokasikampus_id = p_id), '')
$$;

-- The item of a fixed choice list by its stored code (position + 1); '' for 0 or beyond the list.
-- The lists are the client's own, item for item.
CREATE OR REPLACE FUNCTION fn_pilihan(p_list text, p_code integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce((CASE p_list
        WHEN 'semester' THEN ARRAY['Ganjil', 'Genap']
        WHEN 'agama' THEN ARRAY['1-Islam', '2-Katolik', '3-Protestan', '4-Budha', '5-Hindu', '6-Lainnya']
        WHEN 'pekerjaan' THEN ARRAY['1-Pegawai Negeri', '2-ABRI', '3-Petani', '4-Peg.Swasta', '5-Wiraswasta',
                                    '6-Tidak Bekerja', '7-Pensiunan', '8-Lainnya']
        WHEN 'kelamin' THEN ARRAY['1-Pria', '2-Wanita']
        WHEN 'warganegara' THEN ARRAY['1-WNI', '2-WNA']
        WHEN 'nikah' THEN ARRAY['1-Belum', '2-Menikah', '3-Janda/Duda']
        WHEN 'riwayat' THEN ARRAY['1-Pernah Terdaftar', '2-Tidak Terdaftar', '3-Masih Terdaftar']
        WHEN 'pendidikan' THEN ARRAY['1-Tidak Tamat SD', '2-SD', '3-SMP', '4-SMU', '5-Diploma', '6-Sarjana Muda',
                                     '7-S1', '8-S2', '9-S3']
        WHEN 'keadaan' THEN ARRAY['1-Masih Hidup', '2-Almarhum']
        WHEN 'kegiatan' THEN ARRAY['1-Aktif', '2-Cukup Aktif', '3-Kurang Aktif']
        WHEN 'biaya' THEN ARRAY['1-OrangTua/Wali', '2-Ikatan Dinas', '3-Sendiri', '4-Beasiswa', '5-Tugas Belajar']
        WHEN 'waktukuliah' THEN ARRAY['Kuliah Pagi', 'Kuliah Sore', 'Kuliah Pagi-Sore']
        WHEN 'tempattinggal' THEN ARRAY['1-Asrama ', '2-Asrama Swasta', '3-Sendiri/Kel', '4-Asrama Daerah',
                                        '5-Indekos/Sewa']
    END)[p_code], '')
$$;

-- The student record with every text the biodata sheet prints.
CREATE OR REPLACE VIEW v_mahasiswa AS
SELECT m.*,
       fn_namaprogdi(m.f_progdi_id) AS namaprogdi,
       fn_namaprogdi_jenjang(m.f_progdi_id) AS progdijenjang,
       coalesce((SELECT f.f_namafakultas FROM tbl_progdi p JOIN tbl_fakultas f ON f.f_fakultas_id = p.f_fakultas_id
                 WHERE p.f_progdi_id = m.f_progdi_id), '') AS namafakultas,
       fn_daftarkelas(m.f_daftarkelas_id) AS namakelas,
       fn_jalurmasuk(m.f_jalurmasuk) AS jalurmasuk,
       fn_peminatan(m.f_peminatan_id) AS peminatan,
       fn_namalokasikampus(m.f_lokasikampus_id) AS lokasikampus,
       fn_statusaktifmhs(m.f_statusaktif) AS status,
       fn_namakota(m.f_kabupaten_id) AS kotalahir,
       fn_namakota(m.f_kotamhs) AS kotamhs,
       fn_namakota(m.f_kotaorangtua) AS kotaortu,
       fn_namasmu(m.f_smu_id) AS namasmu,
       coalesce((SELECT j.f_namajurusan FROM tbl_jurusansmu j WHERE j.f_jurusansmu_id = m.f_jurusansmu_id), '')
           AS jurusansmu,
       fn_namapt(m.f_asalpts_id) AS namapt,
       fn_namaptjurusan(m.f_jurusanasalpts_id) AS namaptjurusan,
       fn_namadosen(m.f_dosenpembimbing_id_1) AS dosenpa1,
       fn_namadosen(m.f_dosenpembimbing_id_2) AS dosenpa2,
       fn_pilihan('semester', m.f_semestermasuk) AS semestermasuk,
       fn_pilihan('waktukuliah', m.f_waktukuliah) AS waktukuliah,
       fn_pilihan('biaya', m.f_biayastudi) AS biayastudi,
       fn_pilihan('pekerjaan', m.f_statuskerja) AS pekerjaan,
       fn_pilihan('nikah', m.f_statusnikah) AS statusnikah,
       fn_pilihan('tempattinggal', m.f_tempattinggal) AS tempattinggal,
       fn_pilihan('kegiatan', m.f_kegiatanolahraga) AS olahraga,
       fn_pilihan('kegiatan', m.f_kegiatankesenian) AS kesenian,
       fn_pilihan('kelamin', m.f_jeniskelamin) AS jeniskelamin,
       fn_pilihan('warganegara', m.f_warganegara) AS warganegara,
       fn_pilihan('agama', m.f_agama) AS agama,
       fn_pilihan('pekerjaan', m.f_pekerjaanayah) AS pekerjaanayah,
       fn_pilihan('keadaan', m.f_keadaanayah) AS keadaanayah,
       fn_pilihan('pendidikan', m.f_pendidikanayah) AS pendidikanayah,
       fn_pilihan('pekerjaan', m.f_pekerjaanibu) AS pekerjaanibu,
       fn_pilihan('keadaan', m.f_keadaanibu) AS keadaanibu,
       fn_pilihan('pendidikan', m.f_pendidikanibu) AS pendidikanibu,
       fn_pilihan('riwayat', m.f_statusterdaftarpts) AS statusterdaftarpts,
       to_char(m.f_tanggallahir, 'DD/MM/YYYY') AS tanggallahir,
       to_char(m.f_tglijasahsmu, 'DD/MM/YYYY') AS tglijasahsmu
FROM tbl_mahasiswa m;
