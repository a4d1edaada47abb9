-- Codes the operators treat as unique are unique here, so a second row with a code already in
-- use is refused by the server instead of making two rows the lists cannot tell apart.
-- Codes that are unique only below a parent (regencies of a province, majors of a school type,
-- specialisations of a programme and curriculum year, predicates of a level) are unique there.

ALTER TABLE tbl_propinsi ADD CONSTRAINT tbl_propinsi_kode_key UNIQUE (f_kodepropinsi);
ALTER TABLE tbl_kabupaten ADD CONSTRAINT tbl_kabupaten_kode_key UNIQUE (f_propinsi_id, f_kodekabupaten);
ALTER TABLE tbl_kelompokstudi ADD CONSTRAINT tbl_kelompokstudi_kode_key UNIQUE (f_kodekelompok);
ALTER TABLE tbl_fakultas ADD CONSTRAINT tbl_fakultas_kode_key UNIQUE (f_kodefakultas);
ALTER TABLE tbl_progdi ADD CONSTRAINT tbl_progdi_kode_key UNIQUE (f_kodeprogdi);
ALTER TABLE tbl_peminatan ADD CONSTRAINT tbl_peminatan_kode_key UNIQUE (f_progdi_id, f_kurikulum, f_kodeminat);
ALTER TABLE tbl_jenjangstudi ADD CONSTRAINT tbl_jenjangstudi_kode_key UNIQUE (f_kodejenjang);
ALTER TABLE tbl_predikatlulusan ADD CONSTRAINT tbl_predikatlulusan_predikat_key UNIQUE (f_jenjang_id, f_predikat);
ALTER TABLE tbl_akreditasi ADD CONSTRAINT tbl_akreditasi_nama_key UNIQUE (f_namaakreditasi);
ALTER TABLE tbl_jenissmu ADD CONSTRAINT tbl_jenissmu_kode_key UNIQUE (f_kodejenissmu);
ALTER TABLE tbl_jurusansmu ADD CONSTRAINT tbl_jurusansmu_kode_key UNIQUE (f_jenissmu_id, f_kodejurusan);
ALTER TABLE tbl_smu ADD CONSTRAINT tbl_smu_kode_key UNIQUE (f_kodesmu);
ALTER TABLE tbl_perguruantinggi ADD CONSTRAINT tbl_perguruantinggi_kode_key UNIQUE (f_kodept);
