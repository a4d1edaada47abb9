-- Brings a student's transcript summary up to date and answers the cumulative GPA as text
-- ('' without grades). Until the transcript tables exist there is nothing to recompute, so it
-- answers the stored summary; the transcript subsystem replaces the body.
CREATE OR REPLACE FUNCTION fn_updatetranskripmhs(p_mahasiswa_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_ipk FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id), '')
$$;
