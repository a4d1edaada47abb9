-- The lecturers of last semester's classes (the teaching recaps open on it), assigned the way
-- the schedule screen assigns them: each class of a programme to one of the programme's own
-- lecturers in turn.
SELECT fn_prosesjadwaldosen(c.f_jadwal_id, d.f_pegawai_id)
FROM (SELECT j.f_jadwal_id, j.f_progdi_id,
             row_number() OVER (PARTITION BY j.f_progdi_id ORDER BY j.f_jadwal_id) AS urut
      FROM tbl_jadwal j
      WHERE (j.f_thakad, j.f_semester, j.f_perkuliahan) = ('2025/2026', 2, 1) AND j.f_jadwalgabungan_id IS NULL
        AND NOT EXISTS (SELECT 1 FROM tbl_jadwaldosen x WHERE x.f_jadwal_id = j.f_jadwal_id)) c
JOIN (SELECT f_pegawai_id, f_progdi_id, row_number() OVER (PARTITION BY f_progdi_id ORDER BY f_pegawai_id) AS urut,
             count(*) OVER (PARTITION BY f_progdi_id) AS jumlah
      FROM tbl_pegawai
      WHERE f_progdi_id <> 0 AND f_statusdosen <> 0 AND f_statusaktif = 1) d
  ON d.f_progdi_id = c.f_progdi_id AND d.urut = (c.urut - 1) % d.jumlah + 1
ORDER BY c.f_jadwal_id;
