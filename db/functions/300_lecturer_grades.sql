-- Readers of the lecturer grade workspaces: the hand-over dates of a class's exam slot and the
-- lecturer of a joint (programme 0) class. Other screens may define the same readers first.

DO $do$
BEGIN
    IF to_regprocedure('fn_tanggalinputnilai(bigint,integer)') IS NULL THEN
        -- The lecturer's hand-over date of the class's slot of one exam kind, "DD/MM/YYYY";
        -- '' before the hand-over or without a slot.
        CREATE FUNCTION fn_tanggalinputnilai(p_jadwal_id bigint, p_jenis integer) RETURNS text
        LANGUAGE sql STABLE AS $f$
            SELECT coalesce((SELECT to_char(f_tglinputnilai, 'DD/MM/YYYY') FROM tbl_jadwalujian
                             WHERE f_jadwal_id = p_jadwal_id AND f_jenisujian_id = p_jenis), '')
        $f$;
    END IF;
    IF to_regprocedure('fn_tanggalserahnilai(bigint,integer)') IS NULL THEN
        -- The date the marks reached the faculty office, "DD/MM/YYYY"; '' while empty.
        CREATE FUNCTION fn_tanggalserahnilai(p_jadwal_id bigint, p_jenis integer) RETURNS text
        LANGUAGE sql STABLE AS $f$
            SELECT coalesce((SELECT to_char(f_tglserahnilai, 'DD/MM/YYYY') FROM tbl_jadwalujian
                             WHERE f_jadwal_id = p_jadwal_id AND f_jenisujian_id = p_jenis), '')
        $f$;
    END IF;
    IF to_regprocedure('fn_dosenjadwal_mpk(bigint)') IS NULL THEN
        -- The staff id of a class's first lecturer; null without one.
        CREATE FUNCTION fn_dosenjadwal_mpk(p_jadwal_id bigint) RETURNS integer
        LANGUAGE sql STABLE AS $f$
            SELECT f_pegawai_id FROM tbl_jadwaldosen WHERE f_jadwal_id = p_jadwal_id
            ORDER BY f_urutandosen, f_jadwaldosen_id LIMIT 1
        $f$;
    END IF;
    IF to_regprocedure('fn_dosenjadwal_mpk(bigint,integer)') IS NULL THEN
        -- The n-th lecturer's text of a joint class; '' when there is none.
        CREATE FUNCTION fn_dosenjadwal_mpk(p_jadwal_id bigint, p_ke integer) RETURNS text
        LANGUAGE sql STABLE AS $f$ SELECT fn_dosenjadwal(p_jadwal_id, p_ke) $f$;
    END IF;
END
$do$;
