-- Advisors and the curriculum move.

-- A staff member's name; '' for none (0) or an unknown id.
DO $$
BEGIN
    IF to_regprocedure('fn_namapegawai(bigint)') IS NULL THEN
        CREATE FUNCTION fn_namapegawai(p_id bigint) RETURNS text
        LANGUAGE sql STABLE AS $f$
            SELECT coalesce((SELECT f_nama FROM tbl_pegawai WHERE f_pegawai_id = p_id), '')
        $f$;
    END IF;
END $$;

-- The advisees of a lecturer in one programme and class list: status 1 counts those still
-- studying (status 0 to 2, as the advisee print's "Aktif"), 2 counts all.
CREATE OR REPLACE FUNCTION fn_jumlahmhswali(p_pegawai_id bigint, p_status integer, p_progdi_id bigint,
                                            p_daftarkelas_id bigint) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM tbl_mahasiswa
    WHERE f_dosenpembimbing_id_1 = p_pegawai_id AND f_progdi_id = p_progdi_id
      AND f_daftarkelas_id = p_daftarkelas_id
      AND (p_status = 2 OR f_statusaktif < 3)
$$;

-- Moves a student to another curriculum year of his programme. Answers '' when done, else
-- why not.
CREATE OR REPLACE FUNCTION fn_proseskurikulummahasiswa(p_mahasiswa_id bigint, p_kurikulum integer) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    v_progdi integer;
BEGIN
    SELECT f_progdi_id INTO v_progdi FROM tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 'Mahasiswa Tidak Diketemukan';
    END IF;
    IF p_kurikulum IS NULL OR NOT EXISTS (SELECT 1 FROM tbl_matakuliah
                                          WHERE f_progdi_id = v_progdi AND f_kurikulum = p_kurikulum) THEN
        RETURN 'Kurikulum ' || coalesce(p_kurikulum::text, '') || ' Tidak Ada Pada Program Studi Mahasiswa';
    END IF;
    UPDATE tbl_mahasiswa
    SET f_kurikulum = p_kurikulum, f_tanggalupdate = now(), f_username = fn_penggunaaktif(NULL),
        f_komputer = fn_komputeraktif(NULL)
    WHERE f_mahasiswa_id = p_mahasiswa_id;
    RETURN '';
END $$;
