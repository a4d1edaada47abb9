-- Applicant bills (posting, reset, the lines of hand-entered bills), the applicant ledger view,
-- re-registration of an accepted applicant as a student and its cancellation.

-- The period an applicant's bills belong to: the intake's academic year, the applicant's entry
-- semester (else the current intake's), regular lectures.
CREATE OR REPLACE FUNCTION fn_periodecamaru(p_angkatan integer, p_semestermasuk integer,
                                            OUT f_thakad text, OUT f_semester integer, OUT f_perkuliahan integer)
LANGUAGE sql STABLE AS $$
    SELECT p_angkatan || '/' || (p_angkatan + 1),
           coalesce(nullif(p_semestermasuk, 0), (SELECT a.f_semester FROM tbl_angkatanpmb a LIMIT 1), 1)::integer,
           1
$$;

-- The applicant's re-registration bill: the sum of his type-1 lines under his test number;
-- 0 when there is none.
CREATE OR REPLACE FUNCTION fn_tagihancamaru(p_camaru_id bigint) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(k.f_nilaisaldo), 0)
    FROM tbl_camaru c
    JOIN tbl_keuangan k ON k.f_camaru_id = c.f_camaru_id AND k.f_kodereferensi = c.f_nomorujian
    WHERE c.f_camaru_id = p_camaru_id AND k.f_jeniskeuangan_id = 1
$$;

-- Posts the applicant's re-registration (UKT) bill: one type-1 line under his test number,
-- instalment 1, in his intake period, offered to the bank. Posted again while it is open, the
-- line takes the new amount; a paid line stays as it is. An amount of 0 posts nothing; an
-- empty or negative one is refused. Answers '' or why nothing was posted.
CREATE OR REPLACE FUNCTION fn_inputtagihancamaru(p_camaru_id bigint, p_tarif text) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    c tbl_camaru%ROWTYPE;
    jumlah numeric := fn_rupiah(p_tarif);
    per record;
    line tbl_keuangan%ROWTYPE;
BEGIN
    IF jumlah IS NULL THEN
        RETURN 'TARIF TAGIHAN CAMARU KOSONG, TAGIHAN TIDAK DIPOSTING';
    END IF;
    IF jumlah < 0 THEN
        RETURN 'TARIF TAGIHAN CAMARU TIDAK BOLEH NEGATIF, TAGIHAN TIDAK DIPOSTING';
    END IF;
    SELECT * INTO c FROM tbl_camaru WHERE f_camaru_id = p_camaru_id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 'CALON MAHASISWA TIDAK DITEMUKAN';
    END IF;
    IF c.f_statusterima <> 1 THEN
        RETURN 'CALON MAHASISWA ' || c.f_nomorformulir || ' BELUM DITERIMA';
    END IF;
    IF c.f_npm IS NOT NULL THEN
        RETURN 'CALON MAHASISWA SUDAH MENJADI MAHASISWA DENGAN NIM ' || c.f_npm;
    END IF;
    IF jumlah IS NULL OR jumlah <= 0 THEN
        RETURN '';
    END IF;
    SELECT * INTO line FROM tbl_keuangan
    WHERE f_camaru_id = c.f_camaru_id AND f_jeniskeuangan_id = 1 AND f_kodereferensi = c.f_nomorujian
      AND f_tahap = 1
    FOR UPDATE;
    IF FOUND THEN
        IF line.f_statuslunas = 1 THEN
            RETURN 'TAGIHAN CAMARU ' || c.f_nomorformulir || ' SUDAH LUNAS, TIDAK DIUBAH';
        END IF;
        UPDATE tbl_keuangan SET f_nilaisaldo = jumlah WHERE f_keuangan_id = line.f_keuangan_id
          AND f_nilaisaldo <> jumlah;
        RETURN '';
    END IF;
    per := fn_periodecamaru(c.f_angkatan, c.f_semestermasuk);
    INSERT INTO tbl_keuangan (f_jeniskeuangan_id, f_camaru_id, f_kodereferensi, f_thakad, f_semester,
                              f_perkuliahan, f_nilaisaldo, f_tahap, f_tagihanaktif, f_userinput)
    VALUES (1, c.f_camaru_id, c.f_nomorujian, per.f_thakad, per.f_semester, per.f_perkuliahan, jumlah, 1, 1,
            fn_penggunaaktif(NULL));
    RETURN '';
END $$;

-- Removes the applicant's open re-registration bill. Answers '' when it was removed, else why
-- not (a paid bill stays).
CREATE OR REPLACE FUNCTION fn_inputtagihancamaru_reset(p_camaru_id bigint) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    c tbl_camaru%ROWTYPE;
    line tbl_keuangan%ROWTYPE;
BEGIN
    SELECT * INTO c FROM tbl_camaru WHERE f_camaru_id = p_camaru_id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 'CALON MAHASISWA TIDAK DITEMUKAN';
    END IF;
    IF c.f_npm IS NOT NULL THEN
        RETURN 'CALON MAHASISWA SUDAH MENJADI MAHASISWA DENGAN NIM ' || c.f_npm;
    END IF;
    SELECT * INTO line FROM tbl_keuangan
    WHERE f_camaru_id = c.f_camaru_id AND f_jeniskeuangan_id = 1 AND f_kodereferensi = c.f_nomorujian
      AND f_tahap = 1
    FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 'CALON MAHASISWA ' || c.f_nomorformulir || ' TIDAK MEMILIKI TAGIHAN';
    END IF;
    IF line.f_statuslunas = 1 THEN
        RETURN 'TAGIHAN CAMARU ' || c.f_nomorformulir || ' SUDAH LUNAS, TIDAK DAPAT DIHAPUS';
    END IF;
    DELETE FROM tbl_keuangan WHERE f_keuangan_id = line.f_keuangan_id;
    RETURN '';
END $$;

-- A line entered for an applicant by hand names only its type, amount and applicant: it gets
-- his test number as reference, his intake period, and the next free instalment of its type.
CREATE OR REPLACE FUNCTION fn_keuangan_camaru_isi_trigger() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    c tbl_camaru%ROWTYPE;
    per record;
BEGIN
    IF NEW.f_camaru_id IS NULL OR NEW.f_mahasiswa_id IS NOT NULL THEN
        RETURN NEW;
    END IF;
    SELECT * INTO c FROM tbl_camaru WHERE f_camaru_id = NEW.f_camaru_id;
    IF NOT FOUND THEN
        RETURN NEW;  -- the foreign key refuses it
    END IF;
    IF coalesce(NEW.f_kodereferensi, '') = '' THEN
        NEW.f_kodereferensi := c.f_nomorujian;
    END IF;
    IF NEW.f_thakad IS NULL OR NEW.f_semester IS NULL OR NEW.f_perkuliahan IS NULL THEN
        per := fn_periodecamaru(c.f_angkatan, c.f_semestermasuk);
        NEW.f_thakad := coalesce(NEW.f_thakad, per.f_thakad);
        NEW.f_semester := coalesce(NEW.f_semester, per.f_semester);
        NEW.f_perkuliahan := coalesce(NEW.f_perkuliahan, per.f_perkuliahan);
    END IF;
    IF coalesce(NEW.f_tahap, 0) = 0 THEN
        NEW.f_tahap := coalesce((SELECT max(k.f_tahap) FROM tbl_keuangan k
                                 WHERE k.f_camaru_id = NEW.f_camaru_id AND k.f_jeniskeuangan_id = NEW.f_jeniskeuangan_id
                                   AND k.f_kodereferensi = NEW.f_kodereferensi), 0) + 1;
    END IF;
    RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS keuangan_camaru_isi ON tbl_keuangan;
-- Only applicants' lines: a student's line skips the call altogether.
CREATE TRIGGER keuangan_camaru_isi BEFORE INSERT ON tbl_keuangan
    FOR EACH ROW WHEN (NEW.f_camaru_id IS NOT NULL AND NEW.f_mahasiswa_id IS NULL)
    EXECUTE FUNCTION fn_keuangan_camaru_isi_trigger();

-- The applicant lines of the ledger with their type and applicant.
CREATE OR REPLACE VIEW v_keuanganmaba AS
SELECT k.f_keuangan_id, k.f_kodereferensi, k.f_jeniskeuangan_id, k.f_camaru_id, k.f_tanggaltransaksi,
       k.f_tahunanggaran, k.f_thakad, k.f_semester, k.f_perkuliahan, k.f_nilaisaldo, k.f_statuslunas,
       k.f_nomorkuitansi, k.f_rekeningbank_id, k.f_keterangan, k.f_harga, k.f_tahap, k.f_totalsks,
       k.f_beasiswamhs_id, k.f_userinput, k.f_komputer, k.f_userlunas, k.f_tanggallunas, k.f_userpengembalian,
       k.f_tanggalkembali, k.f_tagihanaktif,
       CASE WHEN EXISTS (SELECT 1 FROM detil_tagihan d WHERE d.f_keuangan_id = k.f_keuangan_id)
            THEN '1' ELSE '0' END AS f_islock,
       k.f_tglbatasbayar, j.f_kodejeniskeuangan, j.f_namapendek, j.f_jeniskeuangan,
       c.f_npm, c.f_nama, c.f_progdi_id, c.f_angkatan, c.f_nomorformulir, c.f_daftarkelas_id
FROM tbl_keuangan k
JOIN tbl_jeniskeuangan j USING (f_jeniskeuangan_id)
JOIN tbl_camaru c ON c.f_camaru_id = k.f_camaru_id;

-- The next NIM of an intake year and programme: YY, the 3-digit programme id, the entry
-- semester and a 4-digit sequence per (YY, programme). The counter row is locked, never steps
-- back, and skips NIMs in use (as a student, an applicant's or an account's name) or that the
-- bank's gateway still carries (a bill's number, a number a student had): a new student starts
-- with no bill, payment or pair of someone else's under his number.
CREATE OR REPLACE FUNCTION fn_nimbaru(p_angkatan integer, p_progdi_id integer, p_semester integer) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    kunci text;
    nomor integer;
    nim text;
BEGIN
    IF p_angkatan IS NULL OR p_angkatan NOT BETWEEN 1900 AND 2099 THEN
        RAISE EXCEPTION 'ANGKATAN % TIDAK SAH, NIM TIDAK DAPAT DIBUAT', coalesce(p_angkatan::text, 'KOSONG')
            USING ERRCODE = 'P0001', HINT = 'ruvolinta:penolakan';
    END IF;
    IF p_semester IS NULL OR p_semester NOT BETWEEN 0 AND 9 THEN
        RAISE EXCEPTION 'SEMESTER MASUK % TIDAK SAH, NIM TIDAK DAPAT DIBUAT', coalesce(p_semester::text, 'KOSONG')
            USING ERRCODE = 'P0001', HINT = 'ruvolinta:penolakan';
    END IF;
    IF p_progdi_id IS NULL OR p_progdi_id NOT BETWEEN 0 AND 999 THEN
        RAISE EXCEPTION 'KODE PROGRAM STUDI % TIDAK DAPAT DIPAKAI DALAM NIM (LEBIH DARI 3 DIGIT)', p_progdi_id
            USING ERRCODE = '22023', HINT = 'ruvolinta:penolakan';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM tbl_progdi WHERE f_progdi_id = p_progdi_id) THEN
        RAISE EXCEPTION 'PROGRAM STUDI % TIDAK DITEMUKAN, NIM TIDAK DAPAT DIBUAT', p_progdi_id USING ERRCODE = 'P0001',
            HINT = 'ruvolinta:penolakan';
    END IF;
    kunci := right(p_angkatan::text, 2) || lpad(p_progdi_id::text, 3, '0');
    INSERT INTO tbl_nomorurut (f_jenis, f_kunci, f_nomor) VALUES ('NIM', kunci, 0) ON CONFLICT DO NOTHING;
    SELECT f_nomor INTO nomor FROM tbl_nomorurut WHERE f_jenis = 'NIM' AND f_kunci = kunci FOR UPDATE;
    LOOP
        nomor := nomor + 1;
        IF nomor > 9999 THEN
            RAISE EXCEPTION 'NOMOR URUT NIM % SUDAH HABIS', kunci USING HINT = 'ruvolinta:penolakan';
        END IF;
        nim := kunci || p_semester || lpad(nomor::text, 4, '0');
        EXIT WHEN NOT EXISTS (SELECT 1 FROM tbl_mahasiswa WHERE f_npm = nim)
              AND NOT EXISTS (SELECT 1 FROM tbl_camaru WHERE f_npm = nim)
              AND NOT EXISTS (SELECT 1 FROM tbl_password WHERE f_username = nim)
              AND NOT EXISTS (SELECT 1 FROM tbl_h2h_tagihan WHERE nomor_pembayaran = nim)
              AND NOT EXISTS (SELECT 1 FROM tbl_h2h_nomorlain WHERE nomor_pembayaran = nim);
    END LOOP;
    UPDATE tbl_nomorurut SET f_nomor = nomor WHERE f_jenis = 'NIM' AND f_kunci = kunci;
    RETURN nim;
END $$;

-- Re-registers an accepted, paid-up applicant as a student, in one transaction: a NIM, the
-- student row copied from the applicant, status "registered" for the intake period, the
-- applicant's lines as the student's first bills, the student's account (group 3) and the
-- parents' password. Answers the NIM; raises why not.
CREATE OR REPLACE FUNCTION fn_daftarulangcamaru(p_camaru_id bigint, p_username text, p_komputer text) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    c tbl_camaru%ROWTYPE;
    per record;
    nim text;
    pengguna text := fn_penggunaaktif(p_username);
    komputer text := fn_komputeraktif(p_komputer);
    mhs_id integer;
    akun_id integer;
    hasil text;
BEGIN
    SELECT * INTO c FROM tbl_camaru WHERE f_camaru_id = p_camaru_id FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'CALON MAHASISWA TIDAK DITEMUKAN' USING ERRCODE = 'P0002', HINT = 'ruvolinta:penolakan';
    END IF;
    IF c.f_statusterima <> 1 THEN
        RAISE EXCEPTION 'CALON MAHASISWA % BELUM DITERIMA', c.f_nomorformulir USING ERRCODE = '23514',
            HINT = 'ruvolinta:penolakan';
    END IF;
    IF c.f_npm IS NOT NULL THEN
        RAISE EXCEPTION 'CALON MAHASISWA SUDAH MENJADI MAHASISWA DENGAN NIM %', c.f_npm USING ERRCODE = '23505',
            HINT = 'ruvolinta:penolakan';
    END IF;
    -- His lines (and their bills) before they are judged paid: a payment being taken back is
    -- waited for and then seen. No line joins them meanwhile (a new one waits for the applicant).
    PERFORM fn_kuncitagihanh2h(ARRAY(SELECT f_keuangan_id::bigint FROM tbl_keuangan
                                     WHERE f_camaru_id = c.f_camaru_id AND f_mahasiswa_id IS NULL));
    IF EXISTS (SELECT 1 FROM tbl_keuangan WHERE f_camaru_id = c.f_camaru_id AND f_statuslunas = 0) THEN
        RAISE EXCEPTION 'CALON MAHASISWA % MASIH MEMILIKI TAGIHAN YANG BELUM LUNAS', c.f_nomorformulir
            USING ERRCODE = '23514', HINT = 'ruvolinta:penolakan';
    END IF;
    per := fn_periodecamaru(c.f_angkatan, c.f_semestermasuk);
    nim := fn_nimbaru(c.f_angkatan, c.f_progdi_id, per.f_semester);

    INSERT INTO tbl_mahasiswa (
        f_npm, f_nama, f_progdi_id, f_semestermasuk, f_angkatan, f_jalurmasuk, f_kurikulum, f_waktukuliah,
        f_biayastudi, f_statuskerja, f_statusnikah, f_tempattinggal, f_kegiatanolahraga, f_kegiatankesenian,
        f_jeniskelamin, f_tanggallahir, f_kabupaten_id, f_warganegara, f_agama, f_email, f_noktp, f_alamat,
        f_norumah, f_kodert, f_koderw, f_kodepos, f_kotamhs, f_telepon, f_hp, f_namaayah, f_pekerjaanayah,
        f_keadaanayah, f_pendidikanayah, f_namaibu, f_pekerjaanibu, f_keadaanibu, f_pendidikanibu,
        f_kotaorangtua, f_alamatortu, f_norumahortu, f_kodertortu, f_koderwortu, f_kodeposortu, f_teleponortu,
        f_emailortu, f_smu_id, f_jurusansmu_id, f_thnlulussmu, f_nemsmu, f_pelajarannemsmu, f_jumlahsttb,
        f_pelajaransttbsmu, f_noijasahsmu, f_tglijasahsmu, f_statusterdaftarpts, f_tahunmasukpts,
        f_nomorijasahpts, f_asalpts_id, f_jurusanasalpts_id, f_nimasalpts, f_daftarkelas_id,
        f_lokasikampus_id, f_jabatankantor, f_pekerjaanlain, f_namakantor, f_alamatkantor, f_teleponkantor,
        f_faxkantor, f_relasiruvo, f_pilihancarabayar, f_reduksi_id, f_foto, f_statusaktif, f_angkatantarif,
        f_passwordortu, f_komputer, f_username, f_tanggalupdate)
    VALUES (
        nim, c.f_nama, c.f_progdi_id, per.f_semester, c.f_angkatan, c.f_jalurmasuk, c.f_kurikulum, c.f_waktukuliah,
        c.f_biayastudi, c.f_statuskerja, c.f_statusnikah, c.f_tempattinggal, c.f_kegiatanolahraga,
        c.f_kegiatankesenian, c.f_jeniskelamin, c.f_tanggallahir, c.f_kabupaten_id, c.f_warganegara, c.f_agama,
        c.f_email, c.f_noktp, c.f_alamat, c.f_norumah, c.f_kodert, c.f_koderw, c.f_kodepos, c.f_kotacamaru,
        c.f_telepon, c.f_hp, c.f_namaayah, c.f_pekerjaanayah, c.f_keadaanayah, c.f_pendidikanayah, c.f_namaibu,
        c.f_pekerjaanibu, c.f_keadaanibu, c.f_pendidikanibu, c.f_kotaorangtua, c.f_alamatortu, c.f_norumahortu,
        c.f_kodertortu, c.f_koderwortu, c.f_kodeposortu, c.f_teleponortu, c.f_emailortu, c.f_smu_id,
        c.f_jurusansmu_id, c.f_thnlulussmu, c.f_nemsmu, c.f_pelajarannemsmu, c.f_jumlahsttb, c.f_pelajaransttbsmu,
        c.f_noijasahsmu, c.f_tglijasahsmu, c.f_statusterdaftarpts, c.f_tahunmasukpts, c.f_nomorijasahpts,
        c.f_asalpts_id, c.f_jurusanasalpts_id, c.f_nimasalpts, c.f_daftarkelas_id, c.f_lokasikampus_id,
        c.f_jabatankantor, c.f_pekerjaanlain, c.f_namakantor, c.f_alamatkantor, c.f_teleponkantor, c.f_faxkantor,
        c.f_relasiruvo, c.f_pilihancarabayar, c.f_reduksi_id, c.f_fotocamaru, 1, c.f_angkatan,
        encr(left(fn_randompassword(), 10)), komputer, pengguna, now())
    RETURNING f_mahasiswa_id INTO mhs_id;

    UPDATE tbl_camaru SET f_npm = nim, f_tgldaftarulang = current_date WHERE f_camaru_id = c.f_camaru_id;

    hasil := fn_prosesstatusmahasiswa(mhs_id, 7, per.f_thakad, per.f_semester, per.f_perkuliahan, 1,
                                      pengguna, komputer);
    IF hasil <> '' THEN
        RAISE EXCEPTION '%', hasil USING HINT = 'ruvolinta:penolakan';
    END IF;

    UPDATE tbl_keuangan SET f_mahasiswa_id = mhs_id
    WHERE f_camaru_id = c.f_camaru_id AND f_mahasiswa_id IS NULL;

    akun_id := fn_buataccountmahasiswa(mhs_id, komputer);
    RETURN nim;
END $$;

-- Undoes a re-registration in one transaction: the student row, his account, his status of the
-- intake period; his lines go back to the applicant. Refused while anything else refers to the
-- student (KRS, transcript, another period's status, other ledger lines ...). The NIM counter
-- is not stepped back. Answers ''.
CREATE OR REPLACE FUNCTION fn_bataldaftarulangcamaru(p_camaru_id bigint) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    c tbl_camaru%ROWTYPE;
    per record;
    mhs_id integer;
    fk record;
    ada boolean;
BEGIN
    SELECT * INTO c FROM tbl_camaru WHERE f_camaru_id = p_camaru_id FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'CALON MAHASISWA TIDAK DITEMUKAN' USING ERRCODE = 'P0002', HINT = 'ruvolinta:penolakan';
    END IF;
    IF c.f_npm IS NULL THEN
        RAISE EXCEPTION 'CALON MAHASISWA % BELUM MENJADI MAHASISWA', c.f_nomorformulir USING ERRCODE = '23514',
            HINT = 'ruvolinta:penolakan';
    END IF;
    -- His payer keys before him (one money order).
    PERFORM fn_kuncimahasiswa(ARRAY(SELECT f_mahasiswa_id::bigint FROM tbl_mahasiswa WHERE f_npm = c.f_npm));
    SELECT f_mahasiswa_id INTO mhs_id FROM tbl_mahasiswa WHERE f_npm = c.f_npm FOR UPDATE;
    per := fn_periodecamaru(c.f_angkatan, c.f_semestermasuk);
    IF mhs_id IS NOT NULL THEN
        IF EXISTS (SELECT 1 FROM tbl_krs WHERE f_mahasiswa_id = mhs_id) THEN
            RAISE EXCEPTION 'MAHASISWA % SUDAH MEMILIKI KRS, DAFTAR ULANG TIDAK DAPAT DIBATALKAN', c.f_npm
                USING ERRCODE = '23503', HINT = 'ruvolinta:penolakan';
        END IF;
        IF EXISTS (SELECT 1 FROM tbl_transkrip WHERE f_mahasiswa_id = mhs_id) THEN
            RAISE EXCEPTION 'MAHASISWA % SUDAH MEMILIKI TRANSKRIP, DAFTAR ULANG TIDAK DAPAT DIBATALKAN', c.f_npm
                USING ERRCODE = '23503', HINT = 'ruvolinta:penolakan';
        END IF;
        IF EXISTS (SELECT 1 FROM tbl_mahasiswahistori h WHERE h.f_mahasiswa_id = mhs_id
                   AND (h.f_thakad, h.f_semester, h.f_perkuliahan) IS DISTINCT FROM
                       (per.f_thakad, per.f_semester::smallint, per.f_perkuliahan::smallint)) THEN
            RAISE EXCEPTION 'MAHASISWA % SUDAH MEMILIKI STATUS PERIODE LAIN, DAFTAR ULANG TIDAK DAPAT DIBATALKAN',
                c.f_npm USING ERRCODE = '23503', HINT = 'ruvolinta:penolakan';
        END IF;
        IF EXISTS (SELECT 1 FROM tbl_keuangan k WHERE k.f_mahasiswa_id = mhs_id
                   AND k.f_camaru_id IS DISTINCT FROM c.f_camaru_id) THEN
            RAISE EXCEPTION 'MAHASISWA % SUDAH MEMILIKI TRANSAKSI KEUANGAN LAIN, DAFTAR ULANG TIDAK DAPAT DIBATALKAN',
                c.f_npm USING ERRCODE = '23503', HINT = 'ruvolinta:penolakan';
        END IF;
        -- Whatever else refers to the student (its rows would be lost or block the delete).
        FOR fk IN
            SELECT con.conrelid::regclass AS tabel, a.attname AS kolom
            FROM pg_constraint con
            JOIN pg_attribute a ON a.attrelid = con.conrelid AND a.attnum = con.conkey[1]
            WHERE con.contype = 'f' AND con.confrelid = 'tbl_mahasiswa'::regclass
              AND array_length(con.conkey, 1) = 1
              AND con.conrelid NOT IN ('tbl_mahasiswahistori'::regclass, 'tbl_keuangan'::regclass)
              -- The student's curriculum list is kept from the student row itself and goes with it.
              AND con.conrelid IS DISTINCT FROM to_regclass('tbl_mahasiswakurikulum')
        LOOP
            EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s WHERE %I = $1)', fk.tabel, fk.kolom) INTO ada USING mhs_id;
            IF ada THEN
                RAISE EXCEPTION 'MAHASISWA % MASIH MEMILIKI DATA DI %, DAFTAR ULANG TIDAK DAPAT DIBATALKAN',
                    c.f_npm, fk.tabel USING ERRCODE = '23503', HINT = 'ruvolinta:penolakan';
            END IF;
        END LOOP;

        PERFORM fn_kuncitagihanh2h(ARRAY(SELECT f_keuangan_id::bigint FROM tbl_keuangan WHERE f_mahasiswa_id = mhs_id));
        UPDATE tbl_keuangan SET f_mahasiswa_id = NULL WHERE f_mahasiswa_id = mhs_id;
        DELETE FROM tbl_mahasiswahistori WHERE f_mahasiswa_id = mhs_id;
        PERFORM fn_hapusaccountmahasiswa(mhs_id);
        DELETE FROM tbl_mahasiswa WHERE f_mahasiswa_id = mhs_id;
    END IF;
    UPDATE tbl_camaru SET f_npm = NULL, f_tgldaftarulang = NULL WHERE f_camaru_id = c.f_camaru_id;
    RETURN '';
END $$;
