-- Auxiliary casts and conversions that the client's statements call on parameters sent as text.

-- Refusals meant for the user: every RAISE EXCEPTION of our functions and triggers whose message
-- is a sentence for the person at the screen carries HINT = 'ruvolinta:penolakan' (the HINT's
-- first line; a hint for a person may follow on the next lines). The client shows such a message
-- whole and keeps the mark out of sight; its SQLSTATE stays what callers read. A RAISE without the
-- mark (an internal guard, a refusal a handler here catches) is shown as any server error: a
-- general sentence with the server's words folded below. Unmarked on purpose: cint8's 22P02 (it
-- stands in for the server's own cast error), fn_simpanaccountpegawai's P0001 and
-- fn_krs_restore's KRS01 (caught in the same function), fn_menu_simpan's list-length and
-- fn_laporan_penerimaan_per_bank_2016's missing-user guards (callers' faults, not the user's).

-- Text to a whole number: NULL or blank text is 0 (an empty edit means "none"); a decimal
-- rounds; anything else is refused.
CREATE OR REPLACE FUNCTION cint8(p text) RETURNS bigint
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE t text := btrim(coalesce(p, ''));
BEGIN
    IF t = '' THEN
        RETURN 0;
    END IF;
    IF t ~ '^[+-]?[0-9]+$' THEN
        RETURN t::bigint;
    END IF;
    IF t ~ '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)$' THEN
        RETURN round(t::numeric)::bigint;
    END IF;
    RAISE EXCEPTION 'invalid input syntax for integer: "%"', p USING ERRCODE = '22P02';
END $$;

CREATE OR REPLACE FUNCTION cint4(p text) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT cint8(p)::integer $$;
CREATE OR REPLACE FUNCTION cint2(p text) RETURNS smallint
LANGUAGE sql IMMUTABLE AS $$ SELECT cint8(p)::smallint $$;
CREATE OR REPLACE FUNCTION cint(p text) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT cint8(p)::integer $$;

-- Numbers passed where text is expected keep working.
CREATE OR REPLACE FUNCTION cint8(p bigint) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(p, 0) $$;
CREATE OR REPLACE FUNCTION cint4(p bigint) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(p, 0)::integer $$;
CREATE OR REPLACE FUNCTION cint2(p bigint) RETURNS smallint LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(p, 0)::smallint $$;
CREATE OR REPLACE FUNCTION cint(p bigint) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(p, 0)::integer $$;

-- NULL as the empty text.
CREATE OR REPLACE FUNCTION cnullstr(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(p, '') $$;

-- A date as "DD/MM/YYYY", the empty text for NULL.
CREATE OR REPLACE FUNCTION cnulldate(p date) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(to_char(p, 'DD/MM/YYYY'), '') $$;
CREATE OR REPLACE FUNCTION cnulldate(p timestamp) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT cnulldate(p::date) $$;

-- Day name of a weekday number, 1 = Senin (Monday) .. 7 = Minggu (Sunday); '' for another number.
-- A text that is no number comes back as it is, so day names pass through the list orderings.
CREATE OR REPLACE FUNCTION chari(p integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce((ARRAY['Senin','Selasa','Rabu','Kamis','Jumat','Sabtu','Minggu'])[p], '')
$$;
CREATE OR REPLACE FUNCTION chari(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN btrim(coalesce(p, '')) ~ '^[0-9]+$' THEN chari(btrim(p)::integer) ELSE coalesce(p, '') END
$$;

-- Roman numerals of 1 .. 3999; '' outside that range.
CREATE OR REPLACE FUNCTION cromawi(p integer) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    vals int[] := ARRAY[1000, 900, 500, 400, 100, 90, 50, 40, 10, 9, 5, 4, 1];
    syms text[] := ARRAY['M','CM','D','CD','C','XC','L','XL','X','IX','V','IV','I'];
    n int := coalesce(p, 0);
    r text := '';
BEGIN
    IF n < 1 OR n > 3999 THEN
        RETURN '';
    END IF;
    FOR i IN 1 .. 13 LOOP
        WHILE n >= vals[i] LOOP
            r := r || syms[i];
            n := n - vals[i];
        END LOOP;
    END LOOP;
    RETURN r;
END $$;

-- Reversible cipher of stored secrets that must be shown again (student, parent and faculty
-- passwords). Runs as the definer role with a pinned search path and the key table named
-- with its schema, so a session's own table called sys_setting cannot replace the key.
-- Deterministic, so "f_password = encr(:typed)" compares; the key is the
-- database's own setting, never part of a statement.
CREATE OR REPLACE FUNCTION encr(p text) RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
    SELECT CASE WHEN p IS NULL THEN NULL ELSE
        encode(public.encrypt(convert_to(p, 'UTF8'),
                       decode((SELECT f_nilai FROM public.sys_setting WHERE f_nama = 'encr_key'), 'hex'),
                       'aes'), 'base64') END
$$;

-- The text back; text that encr did not make gives NULL rather than an error.
CREATE OR REPLACE FUNCTION decr(p text) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$
BEGIN
    IF p IS NULL OR p = '' THEN
        RETURN p;
    END IF;
    RETURN convert_from(public.decrypt(decode(p, 'base64'),
                                decode((SELECT f_nilai FROM public.sys_setting WHERE f_nama = 'encr_key'), 'hex'),
                                'aes'), 'UTF8');
EXCEPTION WHEN OTHERS THEN
    RETURN NULL;
END $$;

-- The time part of the mark of the transaction in work: its server process and its start. Two
-- transactions of one session never share it, but a client the same server session served just
-- before can guess it, and two transactions of one simple-query message share it.
CREATE OR REPLACE FUNCTION fn_transaksiini() RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT pg_catalog.pg_backend_pid()::pg_catalog.text OPERATOR(pg_catalog.||) '.' OPERATOR(pg_catalog.||)
           EXTRACT(epoch FROM pg_catalog.transaction_timestamp())::pg_catalog.text
$$;

-- The mark itself (ruvolinta.transaksi): that time part, a colon and a random number drawn for the
-- transaction. The program's settings statement draws it in front of every statement, for that
-- transaction only (the same expression, in platform/connection.cpp), so no value left on a server
-- session by an earlier client, however well guessed, is ever taken for this transaction's own.
-- Scripts get one from fn_aturpelaku; callers without either (the bank, the scheduler) one drawn
-- by the first server function that sets a setting (fn_aturtransaksi). NULL when the transaction
-- has none yet.
CREATE OR REPLACE FUNCTION fn_tandatransaksi() RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    tanda text := current_setting('ruvolinta.transaksi', true);
BEGIN
    IF starts_with(tanda, fn_transaksiini() || ':') THEN
        RETURN tanda;
    END IF;
    RETURN NULL;
END $$;

-- This transaction's mark, drawn now when it has none. A transaction without one named nobody:
-- who acts is set empty beside the new mark, for this transaction only, so that a name some
-- earlier client left on the server session is not read as this one's (the login role and the
-- client's address stand).
CREATE OR REPLACE FUNCTION fn_tandatransaksi_buat() RETURNS text
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    tanda text := fn_tandatransaksi();
BEGIN
    IF tanda IS NULL THEN
        tanda := fn_transaksiini() || ':' || gen_random_uuid()::text;
        PERFORM set_config('ruvolinta.transaksi', tanda, true),
                set_config('ruvolinta.pengguna', '', true),
                set_config('ruvolinta.komputer', '', true);
    END IF;
    RETURN tanda;
END $$;

-- The one reader of our own settings: a setting as this transaction set it; NULL when the
-- transaction set none, whatever an earlier client left on the server session. Who acts counts
-- beside the transaction's mark (set with it in one statement); what a server function sets for
-- the rest of its work carries the mark in front of its value (fn_aturtransaksi).
-- In PL/pgSQL, whose plans a session keeps: an SQL function of this shape is planned again on
-- every statement that calls it.
CREATE OR REPLACE FUNCTION fn_settingtransaksi(p_nama text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    nilai text := current_setting(p_nama, true);
    tanda text := current_setting('ruvolinta.transaksi', true);
BEGIN
    -- fn_tandatransaksi, written out: this runs for every key a road takes.
    IF tanda IS NULL OR NOT starts_with(tanda, fn_transaksiini() || ':') THEN
        RETURN NULL;
    ELSIF p_nama IN ('ruvolinta.pengguna', 'ruvolinta.komputer') THEN
        RETURN nullif(nilai, '');
    ELSIF starts_with(nilai, tanda || '|') THEN
        RETURN nullif(substr(nilai, length(tanda) + 2), '');
    END IF;
    RETURN NULL;
END $$;

-- Sets one of our settings for the rest of this transaction, for fn_settingtransaksi to read.
CREATE OR REPLACE FUNCTION fn_aturtransaksi(p_nama text, p_nilai text) RETURNS void
LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    PERFORM set_config(p_nama, fn_tandatransaksi_buat() || '|' || coalesce(p_nilai, ''), true);
END $$;

-- Names who acts for this transaction only, as the program does in front of its statements:
-- for scripts that write in the name of someone (first thing inside their own BEGIN ... COMMIT).
-- It draws the transaction a new mark, as the program's settings statement does: what a session
-- carries from before is never this transaction's.
CREATE OR REPLACE FUNCTION fn_aturpelaku(p_pengguna text, p_komputer text) RETURNS void
LANGUAGE sql VOLATILE AS $$
    SELECT set_config('ruvolinta.transaksi', fn_transaksiini() || ':' || gen_random_uuid()::text, true);
    SELECT set_config('ruvolinta.pengguna', coalesce(p_pengguna, ''), true),
           set_config('ruvolinta.komputer', coalesce(p_komputer, ''), true);
$$;

-- Who wrote a row: the call's own user (or workstation) when it names one, else the acting user
-- that the transaction carries, else the database role (or the client's address) as the last
-- resort. Cut to the width of the audit columns.
CREATE OR REPLACE FUNCTION fn_penggunaaktif(p_username text) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT left(coalesce(nullif(btrim(p_username), ''), fn_settingtransaksi('ruvolinta.pengguna'),
                         session_user::text), 50)
$$;

CREATE OR REPLACE FUNCTION fn_komputeraktif(p_komputer text) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT left(coalesce(nullif(btrim(p_komputer), ''), fn_settingtransaksi('ruvolinta.komputer'),
                         host(inet_client_addr()), 'local'), 50)
$$;

-- Dates a window or a cut-off may take: the date pickers offer 1900-2099, and a date outside
-- (30/12/1899, 31/12/9999) is a placeholder, never a real limit.
CREATE OR REPLACE FUNCTION fn_tanggalwajar(p date) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT p IS NOT NULL AND p BETWEEN DATE '1900-01-01' AND DATE '2099-12-31'
$$;

-- Windows. One given to the minute holds its whole last minute (an end of 23:59 lets 23:59:59.9
-- in); one given as dates holds its whole last day. Each check takes the instant it judges, so
-- the product passes the server's clock (localtimestamp) and a test any instant it likes.

-- Where p_saat falls in the window from p_awal to the end of p_akhir's minute: -1 before, 0
-- inside, 1 after.
CREATE OR REPLACE FUNCTION fn_jendelamenit(p_saat timestamp, p_awal timestamp, p_akhir timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT CASE WHEN p_saat < p_awal THEN -1
                WHEN p_saat < date_trunc('minute', p_akhir) + interval '1 minute' THEN 0
                ELSE 1 END
$$;

-- The same for a window of whole days.
CREATE OR REPLACE FUNCTION fn_jendelatanggal(p_saat timestamp, p_awal date, p_akhir date) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT CASE WHEN p_saat < p_awal THEN -1 WHEN p_saat < p_akhir + 1 THEN 0 ELSE 1 END
$$;

-- Days with daily hours: inside when the day is one of the window's and the time of day lies
-- within that day's hours.
CREATE OR REPLACE FUNCTION fn_jendelaharian(p_saat timestamp, p_tglawal date, p_tglakhir date, p_jamawal time,
                                            p_jamakhir time) RETURNS boolean
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT fn_jendelatanggal(p_saat, p_tglawal, p_tglakhir) = 0
           AND fn_jendelamenit(p_saat, p_saat::date + p_jamawal, p_saat::date + p_jamakhir) = 0
$$;

-- The last second of the minute of p, as a window given to the minute is handed to the bank
-- (whole seconds, as its bills carry them).
CREATE OR REPLACE FUNCTION fn_akhirmenit(p timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT date_trunc('minute', p) + interval '59 seconds'
$$;

-- Whether the role running the statement is a superuser (the database's administrator), whose
-- own writes the guarding triggers let through. Runs as the caller, so a trigger sees who acts.
CREATE OR REPLACE FUNCTION fn_penggunasuper() RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT r.rolsuper FROM pg_catalog.pg_roles r WHERE r.rolname = current_user), false)
$$;
