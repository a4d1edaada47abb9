-- Names the identity cards and the student registry reports print.

-- Level and faculty of a programme by the programme's id; '' when unknown.
CREATE OR REPLACE FUNCTION fn_namajenjangbyprogdi(p_progdi_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT j.f_namajenjang FROM tbl_progdi p JOIN tbl_jenjangstudi j ON j.f_jenjang_id = p.f_jenjang_id
                     WHERE p.f_progdi_id = p_progdi_id), '')
$$;

CREATE OR REPLACE FUNCTION fn_namafakultasbyprogdi(p_progdi_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f.f_namafakultas FROM tbl_progdi p JOIN tbl_fakultas f ON f.f_fakultas_id = p.f_fakultas_id
                     WHERE p.f_progdi_id = p_progdi_id), '')
$$;

-- Citizenship by its stored code (the list "1-WNI", "2-WNA"); '' for none.
CREATE OR REPLACE FUNCTION fn_warganegara(p_kode bigint) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE p_kode WHEN 1 THEN 'WNI' WHEN 2 THEN 'WNA' ELSE '' END
$$;

-- The name of a school major; '' for none or an unknown id.
CREATE OR REPLACE FUNCTION fn_namajurusansmu(p_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_namajurusan FROM tbl_jurusansmu WHERE f_jurusansmu_id = p_id), '')
$$;

