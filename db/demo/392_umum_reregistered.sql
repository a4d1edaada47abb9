-- Two accepted, paid-up applicants of the general entry path (UMUM) of Teknik Informatika
-- re-register through the re-registration function, with NIMs from sequence 600 on; the second
-- then does not study in his first semester (non-active), so the new-student list, the
-- per-semester registration recap and the ranking open on rows.
INSERT INTO tbl_nomorurut (f_jenis, f_kunci, f_nomor) VALUES ('NIM', '26001', 599)
ON CONFLICT (f_jenis, f_kunci) DO UPDATE SET f_nomor = greatest(tbl_nomorurut.f_nomor, 599);

SELECT fn_daftarulangcamaru(c.f_camaru_id, 'demo', 'DEMO')
FROM (SELECT c.f_camaru_id FROM tbl_camaru c JOIN tbl_progdi p ON p.f_progdi_id = c.f_progdi_id
      WHERE p.f_kodeprogdi = 'TI' AND c.f_angkatan = 2026 AND c.f_semestermasuk = 1 AND c.f_jalurmasuk = '0'
        AND c.f_daftarkelas_id = 1 AND c.f_statusterima = 1 AND c.f_statuslunasformulir = 1 AND c.f_npm IS NULL
        AND NOT EXISTS (SELECT 1 FROM tbl_keuangan k WHERE k.f_camaru_id = c.f_camaru_id AND k.f_statuslunas = 0)
      ORDER BY c.f_camaru_id LIMIT 2) c
ORDER BY c.f_camaru_id;

SELECT fn_prosesstatusmahasiswa(m.f_mahasiswa_id, 7, a.f_thakad, a.f_semester, a.f_perkuliahan, 0, 'demo', 'DEMO')
FROM tbl_mahasiswa m CROSS JOIN tbl_periodeaktif a
WHERE a.f_jenisperkuliahan = 'A'
  AND m.f_npm = (SELECT max(f_npm) FROM tbl_mahasiswa WHERE f_npm LIKE '2600110_%' AND f_jalurmasuk = '0');
