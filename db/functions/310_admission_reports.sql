-- The one-value helpers and the score summary the admission reports read.

-- The sex as the gender list names it (1 Pria, 2 Wanita); '' otherwise.
CREATE OR REPLACE FUNCTION fn_jk(p_kode integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE p_kode WHEN 1 THEN 'Pria' WHEN 2 THEN 'Wanita' ELSE '' END
$$;

-- Level code, a blank and the programme's short name ('' for an unknown programme).
CREATE OR REPLACE FUNCTION fn_namaprogdi_jenjang_singkat(p_progdi_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT concat_ws(' ', nullif(j.f_kodejenjang, ''), nullif(p.f_singkatanprogdi, ''))
                     FROM tbl_progdi p
                     LEFT JOIN tbl_jenjangstudi j ON j.f_jenjang_id = p.f_jenjang_id
                     WHERE p.f_progdi_id = p_progdi_id), '')
$$;

-- An applicant key as the integer the address function takes.
CREATE OR REPLACE FUNCTION cint4_bigint(p bigint) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(p, 0)::integer $$;

-- The applicant's home address as one line: street, house number, RT, RW, postcode and city
-- of residence, leaving out the parts stored as '' or '0'.
CREATE OR REPLACE FUNCTION fn_alamat_camaru(p_camaru_id integer) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((
        SELECT concat_ws(' ',
                         nullif(nullif(btrim(c.f_alamat), ''), '0'),
                         'No. ' || nullif(nullif(btrim(c.f_norumah), ''), '0'),
                         'RT ' || nullif(nullif(btrim(c.f_kodert), ''), '0'),
                         'RW ' || nullif(nullif(btrim(c.f_koderw), ''), '0'),
                         nullif(nullif(btrim(c.f_kodepos), ''), '0'),
                         nullif(fn_namakota(c.f_kotacamaru), ''))
        FROM tbl_camaru c WHERE c.f_camaru_id = p_camaru_id), '')
$$;

-- 'LULUS' for 1, 'TIDAK LULUS' otherwise.
CREATE OR REPLACE FUNCTION fn_statuslulus(p_flag integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN p_flag = 1 THEN 'LULUS' ELSE 'TIDAK LULUS' END $$;

-- The faculty group of a faculty (NULL when unknown).
CREATE OR REPLACE FUNCTION fn_idkelompokbyidfakultas(p_fakultas_id bigint) RETURNS integer
LANGUAGE sql STABLE AS $$ SELECT f_kelompok_id FROM tbl_fakultas WHERE f_fakultas_id = p_fakultas_id $$;

-- The class list's name (there is no shorter one); '' when unknown.
CREATE OR REPLACE FUNCTION fn_daftarkelas_pendek(p_daftarkelas_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_namakelas FROM tbl_daftarkelas WHERE f_daftarkelas_id = p_daftarkelas_id), '')
$$;

-- One row per applicant with at least one score: how many subjects, their total and mean (2
-- decimals), and the subjects with their scores in subject order as one text.
CREATE OR REPLACE VIEW v_rekapnilaicamaru AS
SELECT n.f_camaru_id,
       count(*)::integer AS f_jumlahmateri,
       sum(n.f_nilai) AS f_totalnilai,
       round(avg(n.f_nilai), 2) AS f_ratanilai,
       string_agg(m.f_namamateriujian || ': ' || to_char(n.f_nilai, 'FM990.00'), ', '
                  ORDER BY m.f_materiujiancamaru_id) AS f_rincian
FROM tbl_nilaiujiancamaru n
JOIN tbl_materiujiancamaru m ON m.f_materiujiancamaru_id = n.f_materiujiancamaru_id
GROUP BY n.f_camaru_id;
