-- Display names of regions, schools, universities and admission paths, for the lists and
-- records that keep only ids or codes. Each is one read; an unknown or empty id gives ''.

CREATE OR REPLACE FUNCTION fn_namapropinsi(p_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_namapropinsi FROM tbl_propinsi WHERE f_propinsi_id = p_id), '')
$$;

-- The name of a regency or city.
CREATE OR REPLACE FUNCTION fn_namakota(p_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_namakabupaten FROM tbl_kabupaten WHERE f_kabupaten_id = p_id), '')
$$;

CREATE OR REPLACE FUNCTION fn_namasmu(p_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_namasmu FROM tbl_smu WHERE f_smu_id = p_id), '')
$$;

CREATE OR REPLACE FUNCTION fn_namapt(p_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_namapt FROM tbl_perguruantinggi WHERE f_pt_id = p_id), '')
$$;

CREATE OR REPLACE FUNCTION fn_namaptjurusan(p_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_namajurusan FROM tbl_perguruantinggi_jurusan
                     WHERE f_perguruantinggijurusan_id = p_id), '')
$$;

-- The name of an admission path by its code.
CREATE OR REPLACE FUNCTION fn_jalurmasuk(p_kode text) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_namajalur FROM tbl_jalurmasuk WHERE f_kodejalur = p_kode), '')
$$;

-- The bare name of a programme (without its level) and of a class list.
CREATE OR REPLACE FUNCTION fn_namaprogdi(p_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_namaprogdi FROM tbl_progdi WHERE f_progdi_id = p_id), '')
$$;

CREATE OR REPLACE FUNCTION fn_daftarkelas(p_id bigint) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT f_namakelas FROM tbl_daftarkelas WHERE f_daftarkelas_id = p_id), '')
$$;
