-- The name of a programme with its level in front, as lists and prints show a programme
-- ("S1 Teknik Informatika"); the bare name for a programme without a level (the joint
-- programme), the empty text for an unknown id. Takes bigint so that integer columns, bigint
-- expressions and untyped parameters all reach it.
CREATE OR REPLACE FUNCTION fn_namaprogdi_jenjang(p_progdi_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT concat_ws(' ', nullif(j.f_kodejenjang, ''), p.f_namaprogdi)
                     FROM tbl_progdi p
                     LEFT JOIN tbl_jenjangstudi j ON j.f_jenjang_id = p.f_jenjang_id
                     WHERE p.f_progdi_id = p_progdi_id), '')
$$;
