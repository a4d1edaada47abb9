-- Meetings and attendance: recording and deleting a meeting, the lecturer's check-in, the
-- counts the attendance screens show, and the builders of the teaching and not-yet-passed recaps.

-- The lecturer's attendance kinds: 0 HADIR, 1 SAKIT, 2 IZIN, 3 MANKIR; '' otherwise.
CREATE OR REPLACE FUNCTION fn_absen(p_absen integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce((ARRAY['HADIR', 'SAKIT', 'IZIN', 'MANKIR'])[p_absen + 1], '')
$$;

-- The schedules whose KRS rows carry a schedule's presence: a joint host's members, else itself.
CREATE OR REPLACE FUNCTION fn_absen_jadwalpeserta(p_jadwal_id bigint) RETURNS SETOF bigint
LANGUAGE sql STABLE AS $$
    SELECT f_jadwal_id FROM tbl_jadwal WHERE f_jadwalgabungan_id = p_jadwal_id
    UNION ALL
    SELECT p_jadwal_id WHERE NOT EXISTS (SELECT 1 FROM tbl_jadwal WHERE f_jadwalgabungan_id = p_jadwal_id)
$$;

-- Students of a schedule's meeting N by presence kind (0 hadir, 1 izin, 2 sakit, 3 mangkir).
CREATE OR REPLACE FUNCTION fn_jumlahpresensi(p_jadwal_id bigint, p_pertemuanke integer, p_jenis integer)
RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
    n integer;
BEGIN
    IF p_pertemuanke IS NULL OR p_pertemuanke NOT BETWEEN 1 AND 20 THEN
        RETURN 0;
    END IF;
    EXECUTE format('SELECT count(*)::integer FROM tbl_krs WHERE f_jadwal_id IN (SELECT fn_absen_jadwalpeserta($1)) '
                   'AND %I = $2', 'f_presensipertemuan_' || p_pertemuanke)
        INTO n USING p_jadwal_id, p_jenis;
    RETURN n;
END $$;

-- A lecturer's meetings of a schedule of one kind, in one month (0 = the whole period).
CREATE OR REPLACE FUNCTION fn_jumlahhadirdosen(p_dosen_id integer, p_jadwal_id bigint, p_jenis integer,
                                               p_bulan integer) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM tbl_absendosen
    WHERE f_pegawai_id = p_dosen_id AND f_jadwal_id = p_jadwal_id AND f_absen = p_jenis
      AND (coalesce(p_bulan, 0) = 0 OR extract(month FROM f_tanggal) = p_bulan)
$$;

-- The faculty of a programme (NULL for the joint programme 0 and unknown programmes).
CREATE OR REPLACE FUNCTION fn_fakultas_progdi(p_progdi_id bigint) RETURNS integer
LANGUAGE sql STABLE AS $$ SELECT fn_idfakultasbyidprogdi(p_progdi_id) $$;

-- Weekly meetings of the schedules of a period that have a room.
CREATE OR REPLACE VIEW v_jadwalpertemuanruang AS
SELECT p.f_jadwalpertemuan_id, p.f_jadwal_id, p.f_hari, p.hari, p.f_jammulai, p.f_jamselesai,
       to_char(p.f_jammulai, 'HH24:MI') || '-' || to_char(p.f_jamselesai, 'HH24:MI') AS jam, p.f_ruang_id,
       p.f_koderuang, j.f_thakad, j.f_semester, j.f_perkuliahan, j.f_progdi_id, fn_kodeprogdi(j.f_progdi_id) AS f_kodeprogdi,
       j.f_kodemk, j.f_namamk, j.f_kelas, j.f_sks, fn_dosenjadwalnama(j.f_jadwal_id) AS f_dosen
FROM v_jadwalpertemuan p
JOIN v_jadwal j ON j.f_jadwal_id = p.f_jadwal_id
WHERE p.f_ruang_id IS NOT NULL;

-- The schedule's planned meetings ("Tatap Muka"), from its grade weights.
CREATE OR REPLACE VIEW v_jadwal AS
SELECT j.f_jadwal_id, j.f_matakuliah_id, j.f_progdi_id, j.f_daftarkelas_id, j.f_thakad, j.f_semester,
       j.f_perkuliahan, j.f_kelas, j.f_kapasitas, j.f_jadwalgabungan_id, j.f_status_uas_otomatis,
       j.f_username, j.f_komputer, j.f_tanggalupdate,
       m.f_kodemk, m.f_namamk, m.f_sks, m.f_kurikulum, m.f_semester AS f_mksemester,
       coalesce(m.f_tarifmatakuliah, 0) AS f_tarif, m.f_statusaktif,
       fn_pesertajadwal(j.f_jadwal_id) AS peserta,
       (SELECT b.f_jumlahkehadiran FROM tbl_bobotnilai b WHERE b.f_jadwal_id = j.f_jadwal_id) AS f_jumlahkehadiran
FROM tbl_jadwal j
JOIN tbl_matakuliah m ON m.f_matakuliah_id = j.f_matakuliah_id;

-- Writes or clears the three columns of meeting slot N.
CREATE OR REPLACE FUNCTION fn_absen_isislot(p_jadwal_id bigint, p_n integer, p_tanggal date, p_mulai time,
                                            p_akhir time) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    EXECUTE format('UPDATE tbl_jadwal SET %I = $2, %I = $3, %I = $4 WHERE f_jadwal_id = $1',
                   'f_tanggalpertemuan_' || p_n, 'f_jammulai_pertemuan_' || p_n, 'f_jamakhir_pertemuan_' || p_n)
        USING p_jadwal_id, p_tanggal, p_mulai, p_akhir;
END $$;

-- Recording meeting N by staff: the slot and the lecturer's record (status 0) together.
CREATE OR REPLACE FUNCTION fn_prosesabsendosen(p_jadwal_id bigint, p_dosen_id integer, p_tanggal text, p_jam1 text,
                                               p_jam2 text, p_absen integer, p_username text, p_komputer text,
                                               p_pertemuanke integer) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    tgl date;
    mulai time;
    akhir time;
BEGIN
    IF p_pertemuanke IS NULL OR p_pertemuanke NOT BETWEEN 1 AND 20 THEN
        RETURN 'PERTEMUAN KE TIDAK SAH';
    END IF;
    IF coalesce(p_absen, -1) NOT BETWEEN 0 AND 3 THEN
        RETURN 'STATUS PRESENSI TIDAK SAH';
    END IF;
    PERFORM 1 FROM tbl_jadwal WHERE f_jadwal_id = p_jadwal_id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 'JADWAL TIDAK DITEMUKAN';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM tbl_jadwaldosen WHERE f_jadwal_id = p_jadwal_id AND f_pegawai_id = p_dosen_id) THEN
        RETURN 'DOSEN BUKAN PENGAJAR JADWAL INI';
    END IF;
    BEGIN
        tgl := to_date(p_tanggal, 'DD/MM/YYYY');
        mulai := to_timestamp(p_jam1, 'HH24:MI')::time;
        akhir := to_timestamp(p_jam2, 'HH24:MI')::time;
    EXCEPTION WHEN others THEN
        RETURN 'TANGGAL ATAU JAM TIDAK SAH';
    END;
    PERFORM fn_absen_isislot(p_jadwal_id, p_pertemuanke, tgl, mulai, akhir);
    INSERT INTO tbl_absendosen (f_jadwal_id, f_pertemuanke, f_pegawai_id, f_absen, f_tanggal, f_jammulai, f_jamselesai,
                                f_username, f_komputer, f_tanggalupdate)
    VALUES (p_jadwal_id, p_pertemuanke, p_dosen_id, p_absen, tgl, mulai, akhir,
            fn_penggunaaktif(p_username), fn_komputeraktif(p_komputer), now())
    ON CONFLICT (f_jadwal_id, f_pertemuanke) DO UPDATE
        SET f_pegawai_id = EXCLUDED.f_pegawai_id, f_absen = EXCLUDED.f_absen, f_tanggal = EXCLUDED.f_tanggal,
            f_jammulai = EXCLUDED.f_jammulai, f_jamselesai = EXCLUDED.f_jamselesai,
            f_username = EXCLUDED.f_username, f_komputer = EXCLUDED.f_komputer, f_tanggalupdate = now();
    RETURN '';
END $$;

-- Deleting meeting N (status 9, lecturer 0): the slot, the lecturer's record and the students'
-- presence of that meeting go together or not at all.
CREATE OR REPLACE FUNCTION fn_prosesabsendosen(p_jadwal_id bigint, p_dosen_id integer, p_pertemuanke integer,
                                               p_absen integer) RETURNS text
LANGUAGE plpgsql AS $$
BEGIN
    IF coalesce(p_absen, -1) <> 9 THEN
        RETURN 'STATUS PRESENSI TIDAK SAH';
    END IF;
    IF p_pertemuanke IS NULL OR p_pertemuanke NOT BETWEEN 1 AND 20 THEN
        RETURN 'PERTEMUAN KE TIDAK SAH';
    END IF;
    PERFORM 1 FROM tbl_jadwal WHERE f_jadwal_id = p_jadwal_id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 'JADWAL TIDAK DITEMUKAN';
    END IF;
    PERFORM fn_absen_isislot(p_jadwal_id, p_pertemuanke, NULL, NULL, NULL);
    DELETE FROM tbl_absendosen WHERE f_jadwal_id = p_jadwal_id AND f_pertemuanke = p_pertemuanke;
    EXECUTE format('UPDATE tbl_krs SET %I = NULL WHERE f_jadwal_id IN (SELECT fn_absen_jadwalpeserta($1)) AND %I IS NOT NULL',
                   'f_presensipertemuan_' || p_pertemuanke, 'f_presensipertemuan_' || p_pertemuanke)
        USING p_jadwal_id;
    RETURN '';
END $$;

-- The lecturer's own check-in for the class he teaches at this date and time: fills the
-- lowest empty meeting slot. A repeat of an accepted check-in that day answers '' again.
CREATE OR REPLACE FUNCTION fn_prosesabsendosen(p_jadwal_id bigint, p_dosen_id integer, p_tanggal text, p_jam text,
                                               p_absen integer, p_materi text, p_username text, p_komputer text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    tgl date;
    jam text;
    pertemuan record;
    lain text;
    slot integer;
    kosong boolean;
BEGIN
    BEGIN
        tgl := to_date(p_tanggal, 'DD/MM/YYYY');
        jam := to_char(to_timestamp(p_jam, 'HH24:MI'), 'HH24:MI');
    EXCEPTION WHEN others THEN
        RETURN 'TANGGAL ATAU JAM TIDAK SAH';
    END;
    PERFORM 1 FROM tbl_jadwal WHERE f_jadwal_id = p_jadwal_id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 'JADWAL TIDAK DITEMUKAN';
    END IF;
    IF EXISTS (SELECT 1 FROM tbl_absendosen WHERE f_jadwal_id = p_jadwal_id AND f_tanggal = tgl
                                              AND f_pegawai_id = p_dosen_id) THEN
        RETURN '';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM tbl_jadwaldosen WHERE f_jadwal_id = p_jadwal_id AND f_pegawai_id = p_dosen_id) THEN
        RETURN 'ANDA BUKAN PENGAJAR JADWAL INI';
    END IF;
    IF coalesce(p_absen, -1) <> 0 THEN
        RETURN 'STATUS PRESENSI TIDAK SAH';
    END IF;
    SELECT c.f_jammulai, c.f_jamselesai INTO pertemuan
    FROM v_jadwalpertemuan c
    WHERE c.f_jadwal_id = p_jadwal_id AND c.f_hari = fn_dayof(tgl)
      -- on the day's time line, so a margin past midnight does not wrap round
      AND fn_jendelamenit(tgl + jam::time, tgl + c.f_jammulai - interval '15 minute',
                          tgl + c.f_jamselesai + interval '15 minute') = 0
    ORDER BY c.f_jammulai
    LIMIT 1;
    IF NOT FOUND THEN
        RETURN 'TIDAK ADA JADWAL MENGAJAR ANDA PADA ' || to_char(tgl, 'DD/MM/YYYY') || ' JAM ' || jam;
    END IF;
    SELECT fn_namapegawai(f_pegawai_id) INTO lain FROM tbl_absendosen
    WHERE f_jadwal_id = p_jadwal_id AND f_tanggal = tgl AND f_pegawai_id <> p_dosen_id
    LIMIT 1;
    IF FOUND THEN
        RETURN 'ABSENSI PERTEMUAN TANGGAL ' || to_char(tgl, 'DD/MM/YYYY') || ' SUDAH DIMASUKKAN OLEH ' || coalesce(lain, '');
    END IF;
    IF btrim(coalesce(p_materi, ''), E' \t\r\n') = '' THEN
        RETURN 'MATERI KULIAH WAJIB DIMASUKKAN';
    END IF;
    FOR n IN 1..20 LOOP
        EXECUTE format('SELECT %I IS NULL FROM tbl_jadwal WHERE f_jadwal_id = $1', 'f_tanggalpertemuan_' || n)
            INTO kosong USING p_jadwal_id;
        IF kosong AND NOT EXISTS (SELECT 1 FROM tbl_absendosen WHERE f_jadwal_id = p_jadwal_id AND f_pertemuanke = n) THEN
            slot := n;
            EXIT;
        END IF;
    END LOOP;
    IF slot IS NULL THEN
        RETURN 'SELURUH PERTEMUAN (20) JADWAL INI SUDAH TERISI';
    END IF;
    PERFORM fn_absen_isislot(p_jadwal_id, slot, tgl, pertemuan.f_jammulai, pertemuan.f_jamselesai);
    INSERT INTO tbl_absendosen (f_jadwal_id, f_pertemuanke, f_pegawai_id, f_absen, f_tanggal, f_jammulai, f_jamselesai,
                                f_materi, f_username, f_komputer, f_tanggalupdate)
    VALUES (p_jadwal_id, slot, p_dosen_id, 0, tgl, pertemuan.f_jammulai, pertemuan.f_jamselesai, p_materi,
            fn_penggunaaktif(p_username), fn_komputeraktif(p_komputer), now());
    RETURN '';
END $$;

-- A faculty's teaching load of a period into rpt_skepdosen: one row per lecturer and schedule
-- (joint members are taught in their host). The faculty's rows are replaced under a lock on
-- the faculty, so two builds at once never leave doubled rows.
CREATE OR REPLACE FUNCTION fn_report_rekal_bebanmengajardosen(p_fakultas_id integer, p_thakad text, p_semester integer,
                                                              p_perkuliahan integer) RETURNS text
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pg_advisory_xact_lock(hashtext('rpt_skepdosen'), p_fakultas_id);
    DELETE FROM rpt_skepdosen WHERE f_fakultas_id = p_fakultas_id;
    INSERT INTO rpt_skepdosen (f_fakultas_id, f_thakad, f_semester, f_perkuliahan, f_dosen_id, f_nip, f_namadosen,
                               f_urutandosen, f_jadwal_id, f_progdi_id, f_namaprogdi, f_kodemk, f_namamk, f_sks,
                               f_kurikulum, f_kelas, f_jadwalpertemuan, f_peserta, f_totalsks)
    SELECT p_fakultas_id, j.f_thakad, j.f_semester, j.f_perkuliahan, d.f_dosen_id, d.f_nip, d.f_nama,
           d.f_urutandosen, j.f_jadwal_id, j.f_progdi_id, fn_namaprogdi_jenjang(j.f_progdi_id), j.f_kodemk,
           j.f_namamk, j.f_sks, j.f_kurikulum, j.f_kelas, fn_jadwalpertemuan(j.f_jadwal_id),
           fn_pesertajadwal(j.f_jadwal_id), sum(j.f_sks) OVER (PARTITION BY d.f_dosen_id)
    FROM v_jadwal j
    JOIN v_jadwaldosen d ON d.f_jadwal_id = j.f_jadwal_id
    WHERE fn_fakultas_progdi(j.f_progdi_id) = p_fakultas_id AND j.f_jadwalgabungan_id IS NULL
      AND j.f_thakad = p_thakad AND j.f_semester = p_semester AND j.f_perkuliahan = p_perkuliahan;
    RETURN '';
END $$;

-- For each course of a programme's curriculum: how many enrolled students of the cohorts
-- Y..Y-4 (Y = this year) of that programme and curriculum have not passed it or an identical
-- course. The user's rows are replaced under a lock on the user.
CREATE OR REPLACE FUNCTION fn_rekapitulasi_jadwal_belum_diambil(p_progdi_id integer, p_kurikulum integer,
                                                                 p_user text) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    y integer := extract(year FROM now())::integer;
BEGIN
    PERFORM pg_advisory_xact_lock(hashtext('rpt_jadwalbelumdiambil'), hashtext(coalesce(p_user, '')));
    DELETE FROM rpt_jadwalbelumdiambil WHERE f_userid = coalesce(p_user, '');
    INSERT INTO rpt_jadwalbelumdiambil (f_userid, f_matakuliah_id, f_kodemk, f_namamk, f_semester, f_sks,
                                        f_angkatan_1, f_angkatan_2, f_angkatan_3, f_angkatan_4, f_angkatan_5)
    SELECT coalesce(p_user, ''), c.f_matakuliah_id, c.f_kodemk, c.f_namamk, coalesce(c.f_semester, 0), c.f_sks,
           count(*) FILTER (WHERE s.f_angkatan = y), count(*) FILTER (WHERE s.f_angkatan = y - 1),
           count(*) FILTER (WHERE s.f_angkatan = y - 2), count(*) FILTER (WHERE s.f_angkatan = y - 3),
           count(*) FILTER (WHERE s.f_angkatan = y - 4)
    FROM tbl_matakuliah c
    LEFT JOIN tbl_mahasiswa s
           ON s.f_progdi_id = c.f_progdi_id AND s.f_kurikulum = c.f_kurikulum
          AND s.f_angkatan BETWEEN y - 4 AND y AND s.f_statusaktif NOT IN (3, 4, 5, 7)
          AND NOT EXISTS (
              SELECT 1 FROM (SELECT k.f_matakuliah_id, k.f_nilaihuruf FROM tbl_krs k
                             WHERE k.f_mahasiswa_id = s.f_mahasiswa_id
                             UNION ALL
                             SELECT t.f_matakuliah_id, t.f_nilaihuruf FROM tbl_transkrip t
                             WHERE t.f_mahasiswa_id = s.f_mahasiswa_id) g
              WHERE (g.f_matakuliah_id = c.f_matakuliah_id
                     OR g.f_matakuliah_id IN (SELECT i.f_matakuliah_id_identik FROM tbl_matakuliahidentik i
                                              WHERE i.f_matakuliah_id = c.f_matakuliah_id
                                              UNION
                                              SELECT i.f_matakuliah_id FROM tbl_matakuliahidentik i
                                              WHERE i.f_matakuliah_id_identik = c.f_matakuliah_id))
                AND fn_lulusmatakuliah(g.f_nilaihuruf, c.f_nilailulus, c.f_progdi_id))
    WHERE c.f_progdi_id = p_progdi_id AND c.f_kurikulum = p_kurikulum
    GROUP BY c.f_matakuliah_id, c.f_kodemk, c.f_namamk, c.f_semester, c.f_sks;
    RETURN '';
END $$;
