-- The head of the admission committee, who signs the admission prints (code 6).
INSERT INTO tbl_penandatangan (f_penandatangan_id, f_otoritas, f_dosen_id, f_username)
SELECT 6, 'KETUA PANITIA PMB', p.f_pegawai_id, 'demo'
FROM tbl_pegawai p
WHERE p.f_nip = '197710082003121001';
