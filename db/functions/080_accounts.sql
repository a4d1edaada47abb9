-- Server rules of the authority groups, menu rights, accounts and passwords.

-- ---- menu rights

-- Grants (flag 1) or clears (flag 0) the group's right to a menu code; returns the right as
-- fn_menu reads it afterwards. Calling it twice leaves the same right.
CREATE OR REPLACE FUNCTION fn_menu_edit(p_otoritas_id integer, p_kodemenu text, p_flag integer)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    kode text := btrim(coalesce(p_kodemenu, ''));
BEGIN
    IF kode = '' THEN
        RETURN 0;
    END IF;
    IF coalesce(p_flag, 0) <> 0 THEN
        INSERT INTO tbl_otoritasmenu (f_otoritas_id, f_kodemenu) VALUES (p_otoritas_id, kode)
        ON CONFLICT DO NOTHING;
    ELSE
        DELETE FROM tbl_otoritasmenu WHERE f_otoritas_id = p_otoritas_id AND f_kodemenu = kode;
    END IF;
    RETURN fn_menu(p_otoritas_id, kode);
END $$;

-- A menu row's caption as the rights list prints it: the dotted code, two blanks, the name.
CREATE OR REPLACE FUNCTION fn_menu_name(p_kodemenu text, p_namamenu text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT replace(btrim(coalesce(p_kodemenu, '')), '_', '.') || '  ' || btrim(coalesce(p_namamenu, ''))
$$;

-- A caption without the dotted codes the group choice puts in front of it ("9.7  Group User"
-- is stored as "Group User"), however often the code was put in front.
CREATE OR REPLACE FUNCTION fn_menu_caption(p_kodemenu text, p_caption text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    prefix text := replace(btrim(coalesce(p_kodemenu, '')), '_', '.') || '  ';
    c text := coalesce(p_caption, '');
BEGIN
    IF prefix = '  ' THEN
        RETURN c;
    END IF;
    WHILE left(c, length(prefix)) = prefix LOOP
        c := substr(c, length(prefix) + 1);
    END LOOP;
    RETURN c;
END $$;

-- The menu synchronisation: one tbl_menu row for the menu item named p_kode ("N9_7"), under
-- the code the group choice matches ("9_7") and with its caption (without code prefixes).
-- New codes get their ordering numbers from the code's first two numbers. The row's flag is
-- set to 1; rows the refresh did not reach keep flag 0 and are left as they are (their rights
-- stay). Returns the code.
CREATE OR REPLACE FUNCTION fn_updatemenu(p_kode text, p_nama text) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    kode text := btrim(coalesce(p_kode, ''));
    nama text;
    parts text[];
BEGIN
    IF left(kode, 1) IN ('N', 'n') THEN
        kode := substr(kode, 2);
    END IF;
    IF kode = '' THEN
        RETURN '';
    END IF;
    nama := left(btrim(fn_menu_caption(kode, p_nama)), 100);
    UPDATE tbl_menu SET f_namamenu = nama, f_flag = 1 WHERE f_kodemenu = kode;
    IF NOT FOUND THEN
        parts := string_to_array(kode, '_');
        INSERT INTO tbl_menu (f_kodemenu, f_namamenu, f_mainmenu, f_submenu, f_flag)
        VALUES (kode, nama,
                CASE WHEN parts[1] ~ '^[0-9]{1,6}$' THEN parts[1]::integer ELSE 0 END,
                CASE WHEN parts[2] ~ '^[0-9]{1,6}$' THEN parts[2]::integer ELSE 0 END, 1);
    END IF;
    RETURN kode;
END $$;

-- ---- accounts
-- (The account update, the password proposal and the own password change are in
-- 085_security.sql.)

-- A staff member's programme (1 makes, 0 removes the assignment); the same for class lists.
-- Both idempotent; they answer the assignment as it stands afterwards.
CREATE OR REPLACE FUNCTION fn_proseslokasikerjapegawai(p_pegawai_id integer, p_progdi_id integer, p_value integer)
RETURNS integer LANGUAGE plpgsql AS $$
BEGIN
    IF coalesce(p_value, 0) = 1 THEN
        INSERT INTO tbl_pegawailokasikerja (f_pegawai_id, f_progdi_id)
        SELECT p_pegawai_id, p_progdi_id
        WHERE EXISTS (SELECT 1 FROM tbl_pegawai WHERE f_pegawai_id = p_pegawai_id)
          AND EXISTS (SELECT 1 FROM tbl_progdi WHERE f_progdi_id = p_progdi_id)
        ON CONFLICT DO NOTHING;
    ELSE
        DELETE FROM tbl_pegawailokasikerja WHERE f_pegawai_id = p_pegawai_id AND f_progdi_id = p_progdi_id;
    END IF;
    RETURN fn_lokasikerja(p_pegawai_id::text, p_progdi_id);
END $$;

CREATE OR REPLACE FUNCTION fn_proseskelasperkuliahan(p_pegawai_id integer, p_daftarkelas_id integer, p_value integer)
RETURNS integer LANGUAGE plpgsql AS $$
BEGIN
    IF coalesce(p_value, 0) = 1 THEN
        INSERT INTO tbl_pegawailokasikelas (f_pegawai_id, f_daftarkelas_id)
        SELECT p_pegawai_id, p_daftarkelas_id
        WHERE EXISTS (SELECT 1 FROM tbl_pegawai WHERE f_pegawai_id = p_pegawai_id)
          AND EXISTS (SELECT 1 FROM tbl_daftarkelas WHERE f_daftarkelas_id = p_daftarkelas_id)
        ON CONFLICT DO NOTHING;
    ELSE
        DELETE FROM tbl_pegawailokasikelas
        WHERE f_pegawai_id = p_pegawai_id AND f_daftarkelas_id = p_daftarkelas_id;
    END IF;
    RETURN fn_lokasikelasperkuliahan(p_pegawai_id::text, p_daftarkelas_id);
END $$;

-- 1 for an existing assignment, else 0. The staff id comes as the client holds it: an empty
-- id (no staff member found) has no assignment.
CREATE OR REPLACE FUNCTION fn_lokasikerja(p_pegawai_id text, p_progdi_id integer) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM tbl_pegawailokasikerja
                             WHERE f_pegawai_id = cint(p_pegawai_id) AND f_progdi_id = p_progdi_id)
                THEN 1 ELSE 0 END
$$;

CREATE OR REPLACE FUNCTION fn_lokasikelasperkuliahan(p_pegawai_id text, p_daftarkelas_id integer) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM tbl_pegawailokasikelas
                             WHERE f_pegawai_id = cint(p_pegawai_id) AND f_daftarkelas_id = p_daftarkelas_id)
                THEN 1 ELSE 0 END
$$;

-- ---- passwords

-- A random whole number of nine digits from the cryptographic generator; the reset screens
-- multiply it into a proposed password.
CREATE OR REPLACE FUNCTION fn_random() RETURNS bigint
LANGUAGE sql VOLATILE AS $$
    SELECT 100000000 + (('x' || encode(gen_random_bytes(8), 'hex'))::bit(64)::bigint & 9223372036854775807)
                       % 900000000
$$;

-- A student's current account password in clear text; '' without account or password.
CREATE OR REPLACE FUNCTION fn_passwordmhs(p_npm text) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT decr(f_password) FROM tbl_password WHERE f_username = p_npm), '')
$$;

