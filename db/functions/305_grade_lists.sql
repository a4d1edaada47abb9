-- Automatic final-exam grading of a class whose lecturer never sent the marks.

-- Gives every KRS row of a class (a joint host: its members' rows) that has no final-exam mark
-- its mid-term mark as the final-exam mark (a KBK row: the paper score equal to the written
-- test), 0 when it has none, then derives the final mark and letter through the grade model
-- and refreshes the transcript. Rows that have the mark are never touched, so a second run
-- changes nothing. Marks the class as graded automatically; answers the rows graded.
CREATE OR REPLACE FUNCTION fn_prosesnilaiuasotomatis(p_jadwal_id bigint) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    k tbl_krs;
    kbk boolean;
    n integer := 0;
BEGIN
    -- Students, then the schedule, then the rows: the order every writer keeps.
    PERFORM fn_kuncipesertajadwal(p_jadwal_id);
    PERFORM 1 FROM tbl_jadwal WHERE f_jadwal_id = p_jadwal_id FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'JADWAL TIDAK DITEMUKAN' USING ERRCODE = 'P0002', HINT = 'ruvolinta:penolakan';
    END IF;
    FOR k IN SELECT * FROM fn_krsjadwal(p_jadwal_id) ORDER BY f_mahasiswa_id, f_krs_id FOR UPDATE LOOP
        kbk := fn_krskbk(k);
        IF kbk AND k.f_ujimakalah IS NULL THEN
            k.f_ujimakalah := coalesce(k.f_ujitulis, 0);
        ELSIF NOT kbk AND k.f_nilaiuas IS NULL THEN
            k.f_nilaiuas := coalesce(k.f_nilaiuts, 0);
        ELSE
            CONTINUE;
        END IF;
        PERFORM fn_simpannilaikrs(k, kbk, 'UAS OTOMATIS', NULL);
        n := n + 1;
    END LOOP;
    UPDATE tbl_jadwal SET f_status_uas_otomatis = 1 WHERE f_jadwal_id = p_jadwal_id AND f_status_uas_otomatis <> 1;
    RETURN n;
END $$;
