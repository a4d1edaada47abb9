-- Display names of faculty groups, faculties, levels and accreditation grades, for the lists
-- and dialogs that keep only their ids. Each is one read; an unknown id gives ''.

-- The code of a faculty group (a group has no other name).
CREATE OR REPLACE FUNCTION fn_namakelompok(p_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_kodekelompok FROM tbl_kelompokstudi WHERE f_kelompok_id = p_id), '')
$$;

CREATE OR REPLACE FUNCTION fn_namafakultas(p_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_namafakultas FROM tbl_fakultas WHERE f_fakultas_id = p_id), '')
$$;

CREATE OR REPLACE FUNCTION fn_namajenjang(p_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_namajenjang FROM tbl_jenjangstudi WHERE f_jenjang_id = p_id), '')
$$;

CREATE OR REPLACE FUNCTION fn_namaakreditasi(p_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_namaakreditasi FROM tbl_akreditasi WHERE f_akreditasi_id = p_id), '')
$$;
