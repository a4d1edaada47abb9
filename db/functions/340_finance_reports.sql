-- Finance report readers: bill and paid totals of a programme's students, the paid totals per
-- programme, class list, period and type, and the small helpers the report statements use.
-- Totals are grouped sums over the ledger, never a call per student.

-- A missing total reads 0.
CREATE OR REPLACE FUNCTION cnull(p numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(p, 0) $$;

-- Every line (open or paid) of the programme's students of the class list in the period;
-- type 0 all types.
CREATE OR REPLACE FUNCTION fn_tagihanjurusan(p_progdi_id bigint, p_jenis integer, p_thakad text, p_semester integer,
                                             p_perkuliahan integer, p_daftarkelas_id integer)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(k.f_nilaisaldo), 0)::numeric
    FROM tbl_keuangan k JOIN tbl_mahasiswa m ON m.f_mahasiswa_id = k.f_mahasiswa_id
    WHERE m.f_progdi_id = p_progdi_id AND m.f_daftarkelas_id = p_daftarkelas_id AND k.f_thakad = p_thakad
      AND k.f_semester = p_semester AND k.f_perkuliahan = p_perkuliahan
      AND (p_jenis = 0 OR k.f_jeniskeuangan_id = p_jenis)
$$;

-- The paid lines of the same.
CREATE OR REPLACE FUNCTION fn_pembayaranjurusan(p_progdi_id bigint, p_jenis integer, p_thakad text,
                                                p_semester integer, p_perkuliahan integer, p_daftarkelas_id integer)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(k.f_nilaisaldo), 0)::numeric
    FROM tbl_keuangan k JOIN tbl_mahasiswa m ON m.f_mahasiswa_id = k.f_mahasiswa_id
    WHERE m.f_progdi_id = p_progdi_id AND m.f_daftarkelas_id = p_daftarkelas_id AND k.f_thakad = p_thakad
      AND k.f_semester = p_semester AND k.f_perkuliahan = p_perkuliahan
      AND (p_jenis = 0 OR k.f_jeniskeuangan_id = p_jenis) AND k.f_statuslunas = 1
$$;

-- Paid totals per programme, class list, period and finance type.
CREATE OR REPLACE VIEW v_keuanganmhs_fakultas_2017 AS
SELECT m.f_progdi_id, fn_idfakultasbyidprogdi(m.f_progdi_id) AS f_fakultas_id, m.f_daftarkelas_id,
       k.f_thakad, k.f_semester, k.f_perkuliahan, k.f_jeniskeuangan_id,
       sum(k.f_nilaisaldo)::numeric AS f_totalsaldo
FROM tbl_keuangan k JOIN tbl_mahasiswa m ON m.f_mahasiswa_id = k.f_mahasiswa_id
WHERE k.f_statuslunas = 1
GROUP BY m.f_progdi_id, m.f_daftarkelas_id, k.f_thakad, k.f_semester, k.f_perkuliahan, k.f_jeniskeuangan_id;
