-- KRS billing: the credit-based bill of a period, a student's semester count, and the
-- preparation of the export's rows.

-- The credit-based (UKV, type 2) bill of the period.
CREATE OR REPLACE FUNCTION fn_tagihanskssemester(p_mahasiswa_id bigint, p_thakad text, p_semester integer,
                                                 p_perkuliahan integer)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT fn_tagihansemester(p_mahasiswa_id, 2, p_thakad, p_semester, p_perkuliahan)
$$;

-- Regular periods from the student's entry (cohort year, entry semester) to his active period,
-- both counted, leave included; a short semester counts as the even one before it. 0 before
-- entry or without an active period.
CREATE OR REPLACE FUNCTION fn_jumlahsemestermhs(p_mahasiswa_id bigint) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT coalesce((
        SELECT greatest(0, (substr(a.f_thakad, 1, 4)::integer - m.f_angkatan) * 2
                           + (least(a.f_semester, 2) - CASE WHEN m.f_semestermasuk = 2 THEN 2 ELSE 1 END) + 1)
        FROM tbl_mahasiswa m
        CROSS JOIN LATERAL fn_periodeaktifmhs(m.f_mahasiswa_id) a
        WHERE m.f_mahasiswa_id = p_mahasiswa_id AND m.f_angkatan > 0 AND a.f_thakad ~ '^[0-9]{4}/[0-9]{4}$'
        LIMIT 1), 0)
$$;

-- Replaces the student's export rows of the period, in one transaction, with one row per open
-- UKV line above 0 (instalment, type code and name, the period's credits, amount). Answers ''.
CREATE OR REPLACE FUNCTION fn_export_krs_keuangan_mhs(p_mahasiswa_id bigint, p_thakad text, p_semester integer,
                                                      p_perkuliahan integer)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    sks integer;
BEGIN
    PERFORM 1 FROM public.tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id FOR UPDATE;
    DELETE FROM public.tbl_keuangankrs
    WHERE f_mahasiswa_id = p_mahasiswa_id AND f_thakad = p_thakad AND f_semester = p_semester
      AND f_perkuliahan = p_perkuliahan;
    sks := public.fn_skssemester(p_mahasiswa_id, p_thakad, p_semester, p_perkuliahan);
    INSERT INTO public.tbl_keuangankrs (f_mahasiswa_id, f_keuangan_id, f_thakad, f_semester, f_perkuliahan, f_tahap,
                                 f_kodejenispembayaran, f_jenispembayaran, f_sks, f_saldo)
    SELECT k.f_mahasiswa_id, k.f_keuangan_id, k.f_thakad, k.f_semester, k.f_perkuliahan, k.f_tahap,
           j.f_kodejeniskeuangan, j.f_jeniskeuangan, sks, k.f_nilaisaldo
    FROM public.tbl_keuangan k JOIN public.tbl_jeniskeuangan j USING (f_jeniskeuangan_id)
    WHERE k.f_mahasiswa_id = p_mahasiswa_id AND k.f_thakad = p_thakad AND k.f_semester = p_semester
      AND k.f_perkuliahan = p_perkuliahan AND k.f_jeniskeuangan_id = 2 AND k.f_statuslunas = 0
      AND k.f_nilaisaldo > 0;
    RETURN '';
END $$;

CREATE OR REPLACE VIEW v_keuangankrs AS
SELECT x.f_mahasiswa_id, m.f_npm AS f_nim, m.f_nama, m.f_progdi_id, m.f_angkatan, x.f_thakad, x.f_semester,
       x.f_perkuliahan, x.f_tahap, x.f_kodejenispembayaran, x.f_jenispembayaran, x.f_sks, x.f_saldo
FROM tbl_keuangankrs x JOIN tbl_mahasiswa m USING (f_mahasiswa_id);
