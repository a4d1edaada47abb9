-- Campuses, the specialisations students of programmes that offer them follow, advisors, school
-- majors and photos for a few students.

INSERT INTO tbl_lokasikampus (f_lokasikampus_id, f_namalokasikampus, f_username) VALUES
    (1, 'KAMPUS PUSAT - JL. DIPATIUKUR', 'demo'),
    (2, 'KAMPUS II - JL. SETIABUDI', 'demo'),
    (3, 'KAMPUS III - CIMAHI', 'demo');
SELECT setval('tbl_lokasikampus_f_lokasikampus_id_seq', 3);

-- Students of the evening class list study at the second campus.
UPDATE tbl_mahasiswa SET f_lokasikampus_id = 2
WHERE f_daftarkelas_id <> (SELECT min(f_daftarkelas_id) FROM tbl_daftarkelas);

-- From the third year on a student follows one of his curriculum's specialisations.
UPDATE tbl_mahasiswa m SET f_peminatan_id = x.f_peminatan_id
FROM (SELECT m2.f_mahasiswa_id,
             (SELECT p.f_peminatan_id FROM tbl_peminatan p
              WHERE p.f_progdi_id = m2.f_progdi_id AND p.f_kurikulum = m2.f_kurikulum
              ORDER BY p.f_peminatan_id
              OFFSET (m2.f_mahasiswa_id % greatest(1, (SELECT count(*) FROM tbl_peminatan p3
                                                       WHERE p3.f_progdi_id = m2.f_progdi_id
                                                         AND p3.f_kurikulum = m2.f_kurikulum)))
              LIMIT 1) AS f_peminatan_id
      FROM tbl_mahasiswa m2
      WHERE m2.f_angkatan <= 2024) x
WHERE x.f_mahasiswa_id = m.f_mahasiswa_id AND x.f_peminatan_id IS NOT NULL;

-- A school major of the school's type.
UPDATE tbl_mahasiswa m SET f_jurusansmu_id = coalesce((
    SELECT j.f_jurusansmu_id FROM tbl_jurusansmu j JOIN tbl_smu s ON s.f_jenissmu_id = j.f_jenissmu_id
    WHERE s.f_smu_id = m.f_smu_id ORDER BY j.f_jurusansmu_id LIMIT 1), 0);

-- The lecturers of the programme take its students as advisees in turn.
UPDATE tbl_mahasiswa m SET f_dosenpembimbing_id_1 = coalesce((
    SELECT d.f_pegawai_id FROM tbl_pegawai d WHERE d.f_progdi_id = m.f_progdi_id
    ORDER BY d.f_pegawai_id
    OFFSET m.f_mahasiswa_id % greatest(1, (SELECT count(*) FROM tbl_pegawai d2 WHERE d2.f_progdi_id = m.f_progdi_id))
    LIMIT 1), 0);

-- Photos for a few students: the portraits of the demo staff.
UPDATE tbl_mahasiswa m SET f_foto = p.f_foto
FROM (SELECT f_foto, row_number() OVER (ORDER BY f_nip) AS rn FROM tbl_pegawai WHERE f_foto IS NOT NULL) p
WHERE p.rn = (m.f_mahasiswa_id % 12) + 1 AND m.f_mahasiswa_id % 4 = 1;
