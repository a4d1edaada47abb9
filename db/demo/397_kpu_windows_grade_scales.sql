-- The institution-wide joint programme prints its exam cards in the same windows as the
-- programmes (its old-scheme class sits UTS and UAS too), saved through the window dialog's
-- function: the print-window dialog opens on that programme and shows its windows.
BEGIN;
SELECT fn_aturpelaku('demo', 'DEMO');
SELECT fn_prosesbatascetakkpu(a.f_thakad, a.f_semester, a.f_perkuliahan,
                              to_char(current_date + 33 + 14 * (u.jenis - 1), 'DD/MM/YYYY'),
                              to_char(current_date + 39 + 14 * (u.jenis - 1), 'DD/MM/YYYY'), u.jenis, p.f_progdi_id)
FROM tbl_periodeaktif a
CROSS JOIN (VALUES (1), (2)) AS u (jenis)
JOIN tbl_progdi p ON p.f_progdi_id = 0
WHERE a.f_jenisperkuliahan = 'A'
ORDER BY u.jenis;

-- The institution-wide joint programme and Teknik Informatika take the default letter scale
-- through the scale window's "Isi Nilai Default" (the same letters and bounds their grades were
-- derived from), so the scale window opens on a filled scale.
SELECT fn_prosesnilaibobotdefault(p.f_progdi_id)
FROM tbl_progdi p WHERE p.f_progdi_id = 0 OR p.f_kodeprogdi = 'TI'
ORDER BY p.f_progdi_id;

COMMIT;
