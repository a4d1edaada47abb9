-- Equivalences from the 2020 curricula to those of 2024 of Teknik Informatika and Manajemen:
-- every course by its name, and the specialisations that went on (by code, or renamed).

INSERT INTO tbl_matakuliahsetarakurikulum (f_matakuliah_id, f_matakuliah_id_setara)
SELECT s.f_matakuliah_id, t.f_matakuliah_id
FROM tbl_matakuliah s
JOIN tbl_matakuliah t ON t.f_progdi_id = s.f_progdi_id AND t.f_namamk = s.f_namamk AND t.f_kurikulum = 2024
JOIN tbl_progdi p ON p.f_progdi_id = s.f_progdi_id
WHERE s.f_kurikulum = 2020 AND p.f_kodeprogdi IN ('TI', 'MN')
ON CONFLICT DO NOTHING;

INSERT INTO tbl_peminatansetarakurikulum (f_peminatan_id, f_peminatan_id_setara)
SELECT s.f_peminatan_id, t.f_peminatan_id
FROM (VALUES ('TI', 'RPL', 'RPL'), ('TI', 'JKD', 'KSB'), ('MN', 'MPM', 'MPM'), ('MN', 'MKU', 'MKU'))
     AS v (progdi, sumber, tujuan)
JOIN tbl_progdi p ON p.f_kodeprogdi = v.progdi
JOIN tbl_peminatan s ON s.f_progdi_id = p.f_progdi_id AND s.f_kurikulum = 2020 AND s.f_kodeminat = v.sumber
JOIN tbl_peminatan t ON t.f_progdi_id = p.f_progdi_id AND t.f_kurikulum = 2024 AND t.f_kodeminat = v.tujuan;
