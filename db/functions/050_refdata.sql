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

-- The official who holds a post, by the post's key, from the signatory rows: 'rektor', 'purek1',
-- 'purek2', and 'camaru' for the head of the admission committee (code 6, which the signatory
-- screen fills). '' for an unknown key or a post nobody holds.
CREATE OR REPLACE FUNCTION fn_pejabat(p_jabatan text) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT g.f_nama
                     FROM tbl_penandatangan t JOIN tbl_pegawai g ON g.f_pegawai_id = t.f_dosen_id
                     WHERE t.f_penandatangan_id = CASE lower(btrim(p_jabatan))
                                                      WHEN 'rektor' THEN 1
                                                      WHEN 'purek1' THEN 2
                                                      WHEN 'purek2' THEN 3
                                                      WHEN 'camaru' THEN 6
                                                  END), '')
$$;
