-- Login, passwords and account saves that run as the definer role (see db/grants.sql): they
-- read and write what the application role may not (password hashes, failed logins).
-- Every SECURITY DEFINER function pins its search path and names its tables with the schema,
-- so nothing a session creates (a temporary table of the same name) can stand in for them.

-- Whether the typed password matches a stored staff password: a bcrypt hash, or the md5
-- digest of older rows. Touches no table.
CREATE OR REPLACE FUNCTION fn_passwordcocok(p_kunci text, p_password text) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF p_kunci IS NULL OR p_kunci = '' OR p_password IS NULL THEN
        RETURN false;
    END IF;
    IF left(p_kunci, 2) = '$2' THEN
        RETURN p_kunci = public.crypt(p_password, p_kunci);
    END IF;
    RETURN p_kunci = md5(p_password);
END $$;

-- A new staff password hash (bcrypt, cost 10).
CREATE OR REPLACE FUNCTION fn_hashpassword(p_password text) RETURNS text
LANGUAGE sql VOLATILE SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT public.crypt(p_password, public.gen_salt('bf', 10))
$$;

-- Records a refused password for a user name in the caller's transaction: only where the
-- recording connection below is not available (its id is then the session's currval).
CREATE OR REPLACE FUNCTION fn_catatgagallogin(p_username text, p_komputer text) RETURNS void
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
    INSERT INTO public.tbl_loginfailure (f_username, f_komputer, f_ipaddress, f_waktu)
    VALUES (left(coalesce(p_username, ''), 50), left(coalesce(p_komputer, ''), 50),
            coalesce(host(inet_client_addr()), ''), clock_timestamp())
$$;

-- ---- attempts counted where the caller's transaction cannot undo them
-- A login attempt is written and committed by a second connection of the server to its own
-- database (dblink, as this database's own record role, whose generated password only the
-- definer role can read), so neither a rollback nor a failing statement of the caller takes it away
-- and the caller's snapshot does not hide it. The three functions below are all that role may
-- run.

-- A new attempt row; answers its id and the name's failures within the last 15 minutes, this
-- one included. Attempts of one name write and count one after the other on the name's row of
-- tbl_loginantrian, held only until this short transaction commits.
DROP FUNCTION IF EXISTS fn_loginlog_catat(text, text, text);
CREATE FUNCTION fn_loginlog_catat(p_username text, p_komputer text, p_ipaddress text,
                                  OUT id bigint, OUT jumlah integer)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    nama text := left(coalesce(p_username, ''), 50);
BEGIN
    INSERT INTO public.tbl_loginantrian (f_username) VALUES (nama)
    ON CONFLICT (f_username) DO UPDATE SET f_username = EXCLUDED.f_username;
    INSERT INTO public.tbl_loginfailure (f_username, f_komputer, f_ipaddress, f_waktu)
    VALUES (nama, left(coalesce(p_komputer, ''), 50), left(coalesce(p_ipaddress, ''), 50), clock_timestamp())
    RETURNING f_loginfailure_id INTO id;
    jumlah := public.fn_loginlog_jumlah(nama);
END $$;

-- A successful attempt is no failure: its row goes.
CREATE OR REPLACE FUNCTION fn_loginlog_hapus(p_id bigint) RETURNS void
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
    DELETE FROM public.tbl_loginfailure WHERE f_loginfailure_id = p_id
$$;

-- Failures of a user name within the last 15 minutes.
CREATE OR REPLACE FUNCTION fn_loginlog_jumlah(p_username text) RETURNS integer
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT count(*)::integer FROM public.tbl_loginfailure
    WHERE f_username = left(coalesce(p_username, ''), 50) AND f_waktu > clock_timestamp() - interval '15 minutes'
$$;

-- The caller's address, which the recording connection does not have.
CREATE OR REPLACE FUNCTION fn_loginlog_alamat() RETURNS text
LANGUAGE sql STABLE SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT coalesce(host(inet_client_addr()), '')
$$;

-- A value for a libpq connection string, quoted.
CREATE OR REPLACE FUNCTION fn_loginlog_nilaikoneksi(p text) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT '''' || replace(replace(coalesce(p, ''), '\', '\\'), '''', '\''') || ''''
$$;

-- Opens this session's recording connection (a stale one is replaced); false when it cannot
-- be had (no free connection slot, a changed password, a database restored where its record
-- role does not exist): the server log says why (never with the password).
CREATE OR REPLACE FUNCTION fn_loginlog_buka() RETURNS boolean
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    kunci text;
    peran text;
    alamat text;
    detail text;
BEGIN
    PERFORM public.fn_loginlog_tutup();
    SELECT f_nilai INTO kunci FROM public.sys_setting WHERE f_nama = 'loginlog_password';
    SELECT f_nilai INTO peran FROM public.sys_setting WHERE f_nama = 'loginlog_role';
    SELECT nullif(btrim(f_nilai), '') INTO alamat FROM public.sys_setting WHERE f_nama = 'loginlog_host';
    IF coalesce(kunci, '') = '' OR coalesce(peran, '') = '' THEN
        RAISE WARNING 'Pencatat percobaan login belum dipasang (db/grants.sql): percobaan dicatat di transaksi pemanggil dan dijawab setelah jeda penuh';
        RETURN false;
    END IF;
    PERFORM ruv_loopback.dblink_connect('ruv_loginlog', concat_ws(' ',
        'host=' || public.fn_loginlog_nilaikoneksi(coalesce(alamat, '127.0.0.1')),
        'port=' || public.fn_loginlog_nilaikoneksi(current_setting('port')),
        'dbname=' || public.fn_loginlog_nilaikoneksi(current_database()),
        'user=' || public.fn_loginlog_nilaikoneksi(peran),
        'application_name=ruvolinta_loginlog connect_timeout=5',
        'password=' || public.fn_loginlog_nilaikoneksi(kunci)));
    RETURN true;
EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS detail = PG_EXCEPTION_DETAIL;
    RAISE WARNING 'Pencatat percobaan login tidak tersedia, percobaan dicatat di transaksi pemanggil dan dijawab setelah jeda penuh: % %',
        SQLERRM, coalesce(detail, '');
    RETURN false;
END $$;

CREATE OR REPLACE FUNCTION fn_loginlog_tutup() RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF 'ruv_loginlog' = ANY (coalesce(ruv_loopback.dblink_get_connections(), '{}')) THEN
        PERFORM ruv_loopback.dblink_disconnect('ruv_loginlog');
    END IF;
END $$;

-- Whether failed logins are recorded where no rollback of the caller undoes them: the
-- recording connection can be opened now. The program tells the supervisor when not.
CREATE OR REPLACE FUNCTION fn_loginlog_tersedia() RETURNS boolean
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    ada boolean := public.fn_loginlog_buka();
BEGIN
    PERFORM public.fn_loginlog_tutup();
    RETURN ada;
END $$;

-- After 10 failures of one user name within 15 minutes every further attempt for that name
-- is answered only after a delay; p_jumlah counts the attempt itself. There is no lockout: the
-- right password still gets in. The delay holds no lock, so attempts wait it side by side.
DROP FUNCTION IF EXISTS fn_tundalogin(text);
CREATE OR REPLACE FUNCTION fn_tundalogin(p_jumlah integer) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    delay numeric;
BEGIN
    IF p_jumlah > 10 THEN
        SELECT coalesce(nullif(f_nilai, '')::numeric, 3) INTO delay
        FROM public.sys_setting WHERE f_nama = 'login_delay_seconds';
        PERFORM pg_sleep(coalesce(delay, 3));
    END IF;
END $$;

-- The start of every password check: records the attempt as a failure before the password is
-- looked at, so that no way of ending the caller's statement early hides it, then waits the
-- delay, holding nothing of the name and no second connection. An attempt that cannot be
-- recorded by itself is recorded in the caller's transaction, which a rollback undoes, so it
-- always waits the full delay: a guess that leaves no record is never cheaper than one that
-- does. Answers the attempt's id (negative: recorded in the caller's transaction);
-- fn_loginlog_akhir ends the attempt.
CREATE OR REPLACE FUNCTION fn_loginlog_mulai(p_username text, p_komputer text) RETURNS bigint
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    id bigint;
    n integer;
BEGIN
    IF public.fn_loginlog_buka() THEN
        BEGIN
            SELECT x.id, x.jumlah INTO id, n FROM ruv_loopback.dblink('ruv_loginlog',
                format('SELECT * FROM public.fn_loginlog_catat(%L, %L, %L)', p_username, p_komputer,
                       public.fn_loginlog_alamat())) AS x (id bigint, jumlah integer);
        EXCEPTION WHEN OTHERS OR query_canceled THEN
            PERFORM public.fn_loginlog_tutup();
            RAISE;
        END;
        IF n > 10 THEN
            -- The slot goes back before the wait; a right password opens it again.
            PERFORM public.fn_loginlog_tutup();
        END IF;
        PERFORM public.fn_tundalogin(n);
        RETURN id;
    END IF;
    PERFORM public.fn_catatgagallogin(p_username, p_komputer);
    id := -currval('public.tbl_loginfailure_f_loginfailure_id_seq');
    PERFORM public.fn_tundalogin(11);
    RETURN id;
END $$;

-- Ends an attempt: a right password takes its row away again, through the recording
-- connection (opened again after a delay), else in the caller's transaction.
CREATE OR REPLACE FUNCTION fn_loginlog_akhir(p_id bigint, p_berhasil boolean) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    terbuka boolean := false;
BEGIN
    IF p_berhasil AND p_id > 0 THEN
        terbuka := 'ruv_loginlog' = ANY (coalesce(ruv_loopback.dblink_get_connections(), '{}'));
        IF NOT terbuka THEN
            terbuka := public.fn_loginlog_buka();
        END IF;
    END IF;
    IF p_berhasil AND terbuka THEN
        PERFORM 1 FROM ruv_loopback.dblink('ruv_loginlog', format('SELECT public.fn_loginlog_hapus(%s)::pg_catalog.text', p_id))
            AS x (r text);
    ELSIF p_berhasil THEN
        DELETE FROM public.tbl_loginfailure WHERE f_loginfailure_id = abs(p_id);
    END IF;
    PERFORM public.fn_loginlog_tutup();
END $$;

-- The login check: the account id when the password is right, else NULL (and the refusal
-- stays recorded). An md5 row that matches is rehashed with bcrypt. The hash never leaves the
-- server.
CREATE OR REPLACE FUNCTION fn_login(p_username text, p_password text, p_komputer text) RETURNS integer
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    percobaan bigint := public.fn_loginlog_mulai(p_username, p_komputer);
    pid integer;
    kunci text;
BEGIN
    SELECT f_password_id, f_kunci INTO pid, kunci FROM public.tbl_password WHERE f_username = p_username;
    IF pid IS NOT NULL AND public.fn_passwordcocok(kunci, p_password) THEN
        IF left(kunci, 2) <> '$2' THEN
            UPDATE public.tbl_password SET f_kunci = public.fn_hashpassword(p_password) WHERE f_password_id = pid;
        END IF;
        PERFORM public.fn_loginlog_akhir(percobaan, true);
        RETURN pid;
    END IF;
    IF pid IS NULL THEN
        -- The same work as a real check, so timing does not tell which names exist.
        PERFORM public.fn_hashpassword(coalesce(p_password, ''));
    END IF;
    PERFORM public.fn_loginlog_akhir(percobaan, false);
    RETURN NULL;
END $$;

-- The lock screen: 1 when the password is the account's current one, else 0.
CREATE OR REPLACE FUNCTION fn_cekpassword(p_password_id integer, p_password text, p_komputer text) RETURNS integer
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT CASE WHEN public.fn_login((SELECT f_username FROM public.tbl_password WHERE f_password_id = p_password_id),
                                     p_password, p_komputer) = p_password_id THEN 1 ELSE 0 END
$$;

-- The own password change: stored (as a bcrypt hash) only when the old password is right.
-- Called twice with the same values, the second call finds the new password in place and
-- gives the same answer without changing anything. A wrong old password counts as a failed
-- login of the account.
CREATE OR REPLACE FUNCTION fn_updatepassworduser(p_password_id integer, p_lama text, p_baru text)
RETURNS text LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    uname text;
    kunci text;
    percobaan bigint;
BEGIN
    IF length(btrim(coalesce(p_baru, ''))) < 6 THEN
        RETURN 'Password baru minimal 6 karakter, password tidak diubah';
    END IF;
    SELECT f_username INTO uname FROM public.tbl_password WHERE f_password_id = p_password_id;
    IF NOT FOUND THEN
        RETURN 'Account tidak ada, password tidak diubah';
    END IF;
    -- The attempt and its delay first: the account's row is locked only after them.
    percobaan := public.fn_loginlog_mulai(uname, '');
    SELECT f_kunci INTO kunci FROM public.tbl_password WHERE f_password_id = p_password_id FOR UPDATE;
    IF public.fn_passwordcocok(kunci, p_lama) THEN
        UPDATE public.tbl_password SET f_kunci = public.fn_hashpassword(p_baru), f_tanggalupdate = now()
        WHERE f_password_id = p_password_id;
        PERFORM public.fn_loginlog_akhir(percobaan, true);
        RETURN 'Password anda telah diubah, gunakan password baru pada login berikutnya';
    END IF;
    IF p_lama IS DISTINCT FROM p_baru AND public.fn_passwordcocok(kunci, p_baru) THEN
        PERFORM public.fn_loginlog_akhir(percobaan, true);
        RETURN 'Password anda telah diubah, gunakan password baru pada login berikutnya';
    END IF;
    PERFORM public.fn_loginlog_akhir(percobaan, false);
    RETURN 'Password lama salah, password tidak diubah';
END $$;

-- Whether an account is a student's or a parent's: it is the login of a student (user name his
-- NIM, user id his id) or belongs to the students' (3) or the parents' (4) group. Such an
-- account never becomes a staff one, nor the other way round through these screens.
CREATE OR REPLACE FUNCTION fn_accountmahasiswa(p_password_id integer) RETURNS boolean
LANGUAGE sql STABLE SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM public.tbl_password p JOIN public.tbl_mahasiswa m
                     ON m.f_mahasiswa_id = p.f_userid AND m.f_npm = p.f_username
                   WHERE p.f_password_id = p_password_id)
        OR EXISTS (SELECT 1 FROM public.tbl_otoritasuser u
                   WHERE u.f_password_id = p_password_id AND u.f_otoritas_id IN (3, 4))
$$;

-- A staff password reset by the administration: '' when the password changed, else why not.
-- Supervisor accounts (user id below 10) and student accounts are not reset from this screen.
DROP FUNCTION IF EXISTS fn_resetpasswordpegawai(text, text);
CREATE FUNCTION fn_resetpasswordpegawai(p_username text, p_password text) RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    acc public.tbl_password%ROWTYPE;
BEGIN
    IF btrim(coalesce(p_password, '')) = '' THEN
        RETURN 'PASSWORD BARU KOSONG, PASSWORD TIDAK DIUBAH';
    END IF;
    SELECT * INTO acc FROM public.tbl_password WHERE f_username = p_username FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 'Password tidak diubah: account ' || coalesce(p_username, '') || ' tidak ada';
    END IF;
    IF acc.f_userid < 10 THEN
        RETURN 'ACCOUNT SUPERVISOR TIDAK DAPAT DIUBAH DARI LAYAR INI, PASSWORD TIDAK DIUBAH';
    END IF;
    IF public.fn_accountmahasiswa(acc.f_password_id) THEN
        RETURN 'ACCOUNT ' || acc.f_username || ' ADALAH ACCOUNT MAHASISWA, PASSWORD TIDAK DIUBAH';
    END IF;
    UPDATE public.tbl_password SET f_kunci = public.fn_hashpassword(p_password), f_tanggalupdate = now()
    WHERE f_password_id = acc.f_password_id;
    RETURN '';
END $$;

-- The application role may not create or remove accounts nor change their ids and names; the
-- re-registration and its undo do that for a student's own account through these two.
-- Creates the login of student p_mahasiswa_id under his NIM (in the student group); answers
-- the account id.
CREATE OR REPLACE FUNCTION fn_buataccountmahasiswa(p_mahasiswa_id integer, p_komputer text) RETURNS integer
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    m public.tbl_mahasiswa%ROWTYPE;
    akun_id integer;
BEGIN
    SELECT * INTO m FROM public.tbl_mahasiswa WHERE f_mahasiswa_id = p_mahasiswa_id;
    IF NOT FOUND OR coalesce(m.f_npm, '') = '' THEN
        RAISE EXCEPTION 'MAHASISWA TIDAK DITEMUKAN, ACCOUNT TIDAK DIBUAT' USING ERRCODE = 'P0001',
            HINT = 'ruvolinta:penolakan';
    END IF;
    INSERT INTO public.tbl_password (f_username, f_nama, f_password, f_userid, f_statusaktif, f_komputer)
    VALUES (m.f_npm, m.f_nama, public.encr(left(public.fn_randompassword(), 10)), m.f_mahasiswa_id, '1',
            left(coalesce(p_komputer, ''), 50))
    RETURNING f_password_id INTO akun_id;
    INSERT INTO public.tbl_otoritasuser (f_password_id, f_otoritas_id) VALUES (akun_id, 3);
    RETURN akun_id;
END $$;

-- Removes the login of student p_mahasiswa_id (user name = his NIM) with its groups; answers
-- the number of accounts removed.
CREATE OR REPLACE FUNCTION fn_hapusaccountmahasiswa(p_mahasiswa_id integer) RETURNS integer
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    n integer;
BEGIN
    DELETE FROM public.tbl_otoritasuser WHERE f_password_id IN
        (SELECT p.f_password_id FROM public.tbl_password p JOIN public.tbl_mahasiswa m
           ON m.f_mahasiswa_id = p.f_userid AND m.f_npm = p.f_username
         WHERE m.f_mahasiswa_id = p_mahasiswa_id);
    DELETE FROM public.tbl_password p USING public.tbl_mahasiswa m
    WHERE m.f_mahasiswa_id = p_mahasiswa_id AND p.f_userid = m.f_mahasiswa_id AND p.f_username = m.f_npm;
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n;
END $$;

-- Recording the program release from the login's hidden button: only with a supervisor's
-- password (an active account with a user id below 10). Answers '' when the row changed.
CREATE OR REPLACE FUNCTION fn_updaterelease(p_password text, p_release text, p_komputer text) RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    n integer;
    percobaan bigint := public.fn_loginlog_mulai('supervisor', p_komputer);
BEGIN
    IF NOT EXISTS (SELECT 1 FROM public.tbl_password
                   WHERE f_userid < 10 AND f_statusaktif <> '0' AND public.fn_passwordcocok(f_kunci, p_password)) THEN
        PERFORM public.fn_loginlog_akhir(percobaan, false);
        RETURN 'Password supervisor salah, versi tidak diubah';
    END IF;
    PERFORM public.fn_loginlog_akhir(percobaan, true);
    UPDATE public.tbl_version SET f_release = left(coalesce(p_release, ''), 30) WHERE f_application = 'staff';
    GET DIAGNOSTICS n = ROW_COUNT;
    IF n = 0 THEN
        RETURN 'Aplikasi staff belum terdaftar di tbl_version, versi tidak diubah';
    END IF;
    RETURN '';
END $$;

-- A proposed password: twelve characters from letters and digits without the look-alikes
-- (0/O, 1/l/I), 56 symbols, so about 70 bits, drawn from the cryptographic generator without
-- modulo bias. Serves the resets and the parents' passwords.
CREATE OR REPLACE FUNCTION fn_randompassword() RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    alphabet constant text := 'ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789';
    n constant integer := length(alphabet);
    limit_ constant integer := 256 - 256 % length(alphabet);
    result text := '';
    b integer;
BEGIN
    WHILE length(result) < 12 LOOP
        b := get_byte(public.gen_random_bytes(1), 0);
        IF b < limit_ THEN
            result := result || substr(alphabet, b % n + 1, 1);
        END IF;
    END LOOP;
    RETURN result;
END $$;

-- Puts an existing account into a group and records its name, user id and active flag. No
-- account is created. User ids below 10 are the supervisors': no account is turned into one,
-- and a supervisor account is not changed from the account screens. Answers '' when the
-- account was updated, else why not. A second call leaves the same state.
CREATE OR REPLACE FUNCTION fn_inputaccountpassword(p_username text, p_nama text, p_userid integer,
                                                   p_otoritas_id integer, p_statusaktif integer)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
DECLARE
    pid integer;
    old_userid integer;
BEGIN
    IF coalesce(p_userid, 0) < 10 THEN
        RETURN 'User id dibawah 10 khusus untuk supervisor, account tidak diubah';
    END IF;
    SELECT f_password_id, f_userid INTO pid, old_userid FROM tbl_password WHERE f_username = p_username FOR UPDATE;
    IF pid IS NULL THEN
        RETURN 'Account tidak ada';
    END IF;
    IF old_userid < 10 THEN
        RETURN 'Account supervisor tidak dapat diubah dari layar ini';
    END IF;
    -- A student's or parent's account keeps its student and stays in the students' or parents'
    -- group: another user id or a staff group would make it a staff login.
    IF fn_accountmahasiswa(pid) AND (p_userid <> old_userid OR p_otoritas_id IS NULL OR p_otoritas_id NOT IN (3, 4)) THEN
        RETURN 'ACCOUNT ' || p_username || ' ADALAH ACCOUNT MAHASISWA ATAU ORANG TUA, ACCOUNT TIDAK DIUBAH';
    END IF;
    UPDATE tbl_password
    SET f_nama = left(coalesce(p_nama, ''), 100), f_userid = p_userid,
        f_statusaktif = CASE WHEN p_statusaktif = 1 THEN '1' ELSE '0' END, f_tanggalupdate = now()
    WHERE f_password_id = pid;
    IF EXISTS (SELECT 1 FROM tbl_otoritas WHERE f_otoritas_id = p_otoritas_id) THEN
        INSERT INTO tbl_otoritasuser (f_password_id, f_otoritas_id) VALUES (pid, p_otoritas_id)
        ON CONFLICT DO NOTHING;
    END IF;
    RETURN '';
END $$;

-- The staff account dialog's save in one transaction: the programme and class-list
-- assignments become exactly the given lists (PostgreSQL array texts such as '{1,4}'), then
-- the account's group, name, id and active flag. When any step fails nothing stays changed.
-- Answers '' when saved, else why not (and then nothing is changed either).
CREATE OR REPLACE FUNCTION fn_simpanaccountpegawai(p_username text, p_nama text, p_userid integer,
                                                   p_otoritas_id integer, p_statusaktif integer,
                                                   p_progdi text, p_kelas text)
RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    progdi integer[] := coalesce(nullif(p_progdi, ''), '{}')::integer[];
    kelas integer[] := coalesce(nullif(p_kelas, ''), '{}')::integer[];
    answer text;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM tbl_pegawai WHERE f_pegawai_id = p_userid) THEN
        RETURN 'Data pegawai tidak ada, account tidak diubah';
    END IF;
    DELETE FROM tbl_pegawailokasikerja WHERE f_pegawai_id = p_userid AND f_progdi_id <> ALL (progdi);
    INSERT INTO tbl_pegawailokasikerja (f_pegawai_id, f_progdi_id)
    SELECT p_userid, p.f_progdi_id FROM tbl_progdi p WHERE p.f_progdi_id = ANY (progdi)
    ON CONFLICT DO NOTHING;
    DELETE FROM tbl_pegawailokasikelas WHERE f_pegawai_id = p_userid AND f_daftarkelas_id <> ALL (kelas);
    INSERT INTO tbl_pegawailokasikelas (f_pegawai_id, f_daftarkelas_id)
    SELECT p_userid, k.f_daftarkelas_id FROM tbl_daftarkelas k WHERE k.f_daftarkelas_id = ANY (kelas)
    ON CONFLICT DO NOTHING;
    answer := fn_inputaccountpassword(p_username, p_nama, p_userid, p_otoritas_id, p_statusaktif);
    IF answer <> '' THEN
        RAISE EXCEPTION USING MESSAGE = answer, ERRCODE = 'P0001';
    END IF;
    RETURN '';
EXCEPTION WHEN raise_exception THEN
    -- The refusal rolls the assignments back with it and reaches the screen as an answer.
    RETURN SQLERRM;
END $$;

-- The rights screen's save of all rows in one transaction: the group's right to every code of
-- the list is set to its flag (array texts of equal length). Answers the number of rows set.
CREATE OR REPLACE FUNCTION fn_menu_simpan(p_otoritas_id integer, p_kode text, p_flag text) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    kode text[] := coalesce(nullif(p_kode, ''), '{}')::text[];
    flag integer[] := coalesce(nullif(p_flag, ''), '{}')::integer[];
BEGIN
    IF cardinality(kode) <> cardinality(flag) THEN
        RAISE EXCEPTION 'kode dan flag tidak sama panjang' USING ERRCODE = '22023';
    END IF;
    FOR i IN 1 .. cardinality(kode) LOOP
        PERFORM fn_menu_edit(p_otoritas_id, kode[i], flag[i]);
    END LOOP;
    RETURN cardinality(kode);
END $$;

-- No live account outlives its staff record: a staff member whose account is still active
-- (user name = NIP, or the account's user id is this staff id and it is no student's) is not
-- deleted. A switched-off account stays for the log.
CREATE OR REPLACE FUNCTION tg_pegawai_delete() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM tbl_password p
               WHERE p.f_statusaktif <> '0'
                 AND (p.f_username = OLD.f_nip
                      OR (p.f_userid = OLD.f_pegawai_id
                          AND NOT EXISTS (SELECT 1 FROM tbl_mahasiswa m
                                          WHERE m.f_mahasiswa_id = p.f_userid AND m.f_npm = p.f_username)))) THEN
        RAISE EXCEPTION 'Pegawai dengan NIP % masih mempunyai account login yang aktif. Nonaktifkan account tersebut lebih dulu (Setup User Staff).', OLD.f_nip
            USING ERRCODE = '23503', HINT = 'ruvolinta:penolakan';
    END IF;
    RETURN OLD;
END $$;

DROP TRIGGER IF EXISTS tbl_pegawai_delete ON tbl_pegawai;
CREATE TRIGGER tbl_pegawai_delete BEFORE DELETE ON tbl_pegawai
FOR EACH ROW EXECUTE FUNCTION tg_pegawai_delete();

-- The supervisor accounts (user id below 10) are kept switched on or off only by the
-- database's administrator: the account dialog's plain update of the flag, which every other
-- account still takes, is refused for them.
CREATE OR REPLACE FUNCTION tg_password_supervisor() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF OLD.f_userid < 10 AND NOT fn_penggunasuper() THEN
        RAISE EXCEPTION 'STATUS AKTIF ACCOUNT SUPERVISOR TIDAK DAPAT DIUBAH DARI APLIKASI' USING ERRCODE = 'P0001',
            HINT = 'ruvolinta:penolakan';
    END IF;
    RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS tbl_password_supervisor ON tbl_password;
CREATE TRIGGER tbl_password_supervisor BEFORE UPDATE OF f_statusaktif ON tbl_password
FOR EACH ROW WHEN (NEW.f_statusaktif IS DISTINCT FROM OLD.f_statusaktif)
EXECUTE FUNCTION tg_password_supervisor();

-- The recorded release and the version a workstation must run change only through
-- fn_updaterelease (the supervisor's password) or the database's administrator.
CREATE OR REPLACE FUNCTION tg_version_supervisor() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF current_user <> 'ruvolinta_owner'
       AND NOT fn_penggunasuper() THEN
        RAISE EXCEPTION 'VERSI APLIKASI HANYA DAPAT DIUBAH DENGAN PASSWORD SUPERVISOR' USING ERRCODE = 'P0001',
            HINT = 'ruvolinta:penolakan';
    END IF;
    RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS tbl_version_supervisor ON tbl_version;
CREATE TRIGGER tbl_version_supervisor BEFORE INSERT OR UPDATE OR DELETE OR TRUNCATE ON tbl_version
FOR EACH STATEMENT EXECUTE FUNCTION tg_version_supervisor();

-- The online-user sweep: only rows older than a day on the server clock go (the client keeps
-- no connection open between statements, so open sessions do not tell who is online).
CREATE OR REPLACE FUNCTION fn_sweeponlineuser() RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    n integer;
BEGIN
    DELETE FROM tbl_onlineuser WHERE f_datetime < now() - interval '24 hours';
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n;
END $$;
