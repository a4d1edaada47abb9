-- An applicant's score in one test subject, as the acceptance screen types it: a number from
-- 0 to 100 (at most two decimals kept) is stored or replaced, an empty text removes the score.
-- The screen reads no answer, so every refusal raises and reaches the operator's error dialog.
CREATE OR REPLACE FUNCTION fn_prosesnilaiujiancamaru(p_camaru_id bigint, p_materi_id integer, p_nilai text)
RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    v_teks  text := btrim(coalesce(p_nilai, ''));
    v_nilai numeric;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM tbl_camaru WHERE f_camaru_id = p_camaru_id) THEN
        RAISE EXCEPTION 'CALON MAHASISWA DENGAN ID % TIDAK DITEMUKAN', p_camaru_id USING HINT = 'ruvolinta:penolakan';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM v_materiujiancamaru WHERE f_materiujiancamaru_id = p_materi_id) THEN
        RAISE EXCEPTION 'MATERI UJIAN DENGAN ID % TIDAK DITEMUKAN', p_materi_id USING HINT = 'ruvolinta:penolakan';
    END IF;
    IF v_teks = '' THEN
        DELETE FROM tbl_nilaiujiancamaru
        WHERE f_camaru_id = p_camaru_id AND f_materiujiancamaru_id = p_materi_id;
        RETURN '';
    END IF;
    IF v_teks !~ '^[0-9]{1,3}([.][0-9]+)?$' THEN
        RAISE EXCEPTION 'NILAI "%" BUKAN ANGKA', v_teks USING HINT = 'ruvolinta:penolakan';
    END IF;
    v_nilai := round(v_teks::numeric, 2);
    IF v_nilai > 100 THEN
        RAISE EXCEPTION 'NILAI % DI LUAR RENTANG 0 - 100', v_teks USING HINT = 'ruvolinta:penolakan';
    END IF;
    INSERT INTO tbl_nilaiujiancamaru (f_camaru_id, f_materiujiancamaru_id, f_nilai, f_komputer, f_username,
                                      f_tanggalupdate)
    VALUES (p_camaru_id, p_materi_id, v_nilai, fn_komputeraktif(NULL), fn_penggunaaktif(NULL), now())
    ON CONFLICT (f_camaru_id, f_materiujiancamaru_id) DO UPDATE
        SET f_nilai = EXCLUDED.f_nilai, f_komputer = EXCLUDED.f_komputer,
            f_username = EXCLUDED.f_username, f_tanggalupdate = EXCLUDED.f_tanggalupdate;
    RETURN '';
END $$;
