-- The KRS billing lines of the active period, prepared as the finance office's export does it for
-- every student with KRS, so the billing view and the export file list the open UKV lines.

SELECT fn_export_krs_keuangan_mhs(s.f_mahasiswa_id, a.f_thakad, a.f_semester, a.f_perkuliahan)
FROM tbl_mahasiswa s
CROSS JOIN LATERAL fn_periodeaktifmhs(s.f_mahasiswa_id) a
WHERE fn_isikrssemester(s.f_mahasiswa_id, a.f_thakad, a.f_semester, a.f_perkuliahan) > 0
ORDER BY s.f_npm;
