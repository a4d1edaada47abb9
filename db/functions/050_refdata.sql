-- Display names the reference-data lists call for the ids they keep. Each is one read; an
-- unknown id gives ''. Taking bigint lets integer columns and untyped parameters reach them.

-- The name of a staff member or lecturer.
CREATE OR REPLACE FUNCTION fn_namadosen(p_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_nama FROM tbl_pegawai WHERE f_pegawai_id = p_id), '')
$$;

-- The description of a secondary school type.
CREATE OR REPLACE FUNCTION fn_jenissmu(p_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_namajenis FROM tbl_jenissmu WHERE f_jenissmu_id = p_id), '')
$$;
