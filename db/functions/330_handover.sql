-- Reading the grading-honorarium rates, and the earlier letter of a KRS row's course for the
-- semester result card.

-- The rate per graded script of the day band holding `p_hari` days for an exam kind,
-- programme and class list; NULL when no band holds it or the days are unknown.
CREATE OR REPLACE FUNCTION fn_tarifvakasi(p_hari integer, p_progdi_id integer, p_jenisujian integer,
                                          p_daftarkelas_id integer) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT t.f_tarifvakasi::numeric
    FROM tbl_tarifvakasi t
    WHERE p_hari IS NOT NULL
      AND t.f_jenisujian = p_jenisujian AND t.f_progdi_id = p_progdi_id AND t.f_daftarkelas_id = p_daftarkelas_id
      AND p_hari BETWEEN t.f_batasawal AND t.f_batasakhir
    LIMIT 1
$$;

-- One supporting rate ('naskah', 'hadir' or 'pengawas') of an exam kind, programme and class
-- list for a duty flag: the rate when the flag is 1, 0 when it is not; NULL without rates.
CREATE OR REPLACE FUNCTION fn_tarifvakasipenunjang(p_jenis text, p_flag integer, p_progdi_id integer,
                                                   p_jenisujian integer, p_daftarkelas_id integer) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN coalesce(p_flag, 0) <> 1 THEN 0::numeric
                WHEN p_jenis = 'naskah' THEN t.f_tarifnaskah::numeric
                WHEN p_jenis = 'hadir' THEN t.f_tarifkehadiran::numeric
                WHEN p_jenis = 'pengawas' THEN t.f_tarifpengawas::numeric
           END
    FROM tbl_tarifvakasipenunjang t
    WHERE t.f_jenisujian = p_jenisujian AND t.f_progdi_id = p_progdi_id AND t.f_daftarkelas_id = p_daftarkelas_id
$$;

CREATE OR REPLACE FUNCTION fn_get_tarifvakasinaskah(p_flag integer, p_progdi_id integer, p_jenisujian integer,
                                                    p_daftarkelas_id integer) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT fn_tarifvakasipenunjang('naskah', p_flag, p_progdi_id, p_jenisujian, p_daftarkelas_id)
$$;

CREATE OR REPLACE FUNCTION fn_get_tarifvakasihadir(p_flag integer, p_progdi_id integer, p_jenisujian integer,
                                                   p_daftarkelas_id integer) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT fn_tarifvakasipenunjang('hadir', p_flag, p_progdi_id, p_jenisujian, p_daftarkelas_id)
$$;

CREATE OR REPLACE FUNCTION fn_get_tarifvakasipengawas(p_flag integer, p_progdi_id integer, p_jenisujian integer,
                                                      p_daftarkelas_id integer) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT fn_tarifvakasipenunjang('pengawas', p_flag, p_progdi_id, p_jenisujian, p_daftarkelas_id)
$$;

-- The student's best letter of the KRS row's course, or of a course identical or equivalent
-- to it, from a period before the row's own; '' when there is none.
CREATE OR REPLACE FUNCTION fn_nilailama(p_krs_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((
        SELECT btrim(e.f_nilaihuruf)
        FROM tbl_krs k
        JOIN tbl_mahasiswa s ON s.f_mahasiswa_id = k.f_mahasiswa_id
        JOIN tbl_krs e ON e.f_mahasiswa_id = k.f_mahasiswa_id
                      AND e.f_matakuliah_id IN (SELECT fn_krs_matakuliahsama(k.f_matakuliah_id))
                      AND (e.f_thakad, e.f_semester, e.f_perkuliahan) < (k.f_thakad, k.f_semester, k.f_perkuliahan)
                      AND btrim(coalesce(e.f_nilaihuruf, '')) <> ''
        WHERE k.f_krs_id = p_krs_id
        ORDER BY fn_nilaimutu_baru(e.f_nilaihuruf, s.f_progdi_id) DESC NULLS LAST, e.f_thakad DESC, e.f_semester DESC
        LIMIT 1), '')
$$;
