-- Server rules of the login, the group choice and the online users.

-- Rights: 1 when the group has the right to the menu code, 0 when it has none. Rights are
-- rows of tbl_otoritasmenu; nothing is granted implicitly, not even to group 1.
CREATE OR REPLACE FUNCTION fn_menu(p_otoritas_id integer, p_kodemenu text) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM tbl_otoritasmenu
                             WHERE f_otoritas_id = p_otoritas_id AND f_kodemenu = btrim(p_kodemenu))
                THEN 1 ELSE 0 END
$$;

-- Whether the account may use this desktop client: 0 for an account whose every group is the
-- students' (3) or the parents' (4), who use the web portal; 1 otherwise (an account without a
-- group passes here and is told so at the group choice).
CREATE OR REPLACE FUNCTION fn_canlogin(p_password_id integer) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM tbl_otoritasuser WHERE f_password_id = p_password_id)
                 AND NOT EXISTS (SELECT 1 FROM tbl_otoritasuser
                                 WHERE f_password_id = p_password_id AND f_otoritas_id NOT IN (3, 4))
                THEN 0 ELSE 1 END
$$;

-- A version text as four numbers ("4.4.2" is 4.4.2.0); a part that is no number counts 0.
CREATE OR REPLACE FUNCTION fn_versionnumbers(p text) RETURNS integer[]
LANGUAGE sql IMMUTABLE AS $$
    SELECT (coalesce(array_agg(CASE WHEN x ~ '^[0-9]{1,9}$' THEN x::integer ELSE 0 END ORDER BY n), '{}')
            || ARRAY[0, 0, 0, 0])[1:4]
    FROM unnest(string_to_array(nullif(btrim(coalesce(p, '')), ''), '.')) WITH ORDINALITY AS t(x, n)
$$;

-- The row of tbl_version for an application number: 1 is the staff client.
CREATE OR REPLACE FUNCTION fn_versionapplication(p_aplikasi integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE p_aplikasi WHEN 1 THEN 'staff' END
$$;

-- The version check of the login: '' when the running version is at least the version the
-- application must run (or none is recorded); otherwise the refusal the client shows before
-- it ends.
CREATE OR REPLACE FUNCTION fn_version(p_aplikasi integer, p_versi text) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((
        SELECT 'Versi program anda (' || coalesce(p_versi, '') || ') sudah tidak dapat digunakan. '
               || 'Silahkan download update program versi ' || v.f_version
        FROM tbl_version v
        WHERE v.f_application = fn_versionapplication(p_aplikasi)
          AND fn_versionnumbers(p_versi) < fn_versionnumbers(v.f_version)), '')
$$;

-- The release notice of the login: '' when the running build is the last one recorded (or
-- newer, or none is recorded); otherwise a notice that a newer build exists. Only a warning.
CREATE OR REPLACE FUNCTION fn_version_release(p_aplikasi integer, p_release text) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((
        SELECT 'Tersedia build program yang lebih baru (' || v.f_release || '), build anda ' || coalesce(p_release, '')
               || '. Silahkan download update program'
        FROM tbl_version v
        WHERE v.f_application = fn_versionapplication(p_aplikasi)
          AND btrim(v.f_release) <> ''
          AND fn_versionnumbers(p_release) < fn_versionnumbers(v.f_release)), '')
$$;

-- Records the user as online from a workstation: one row per user name and computer, written
-- again at each login with the time. The address is kept as the server writes a session's
-- client address as text (so the sweep of stale rows can match it); text that is no address
-- is kept as given. Answers ''.
CREATE OR REPLACE FUNCTION fn_prosesonlineuser(p_username text, p_nama text, p_komputer text, p_ipaddress text)
RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    addr text := btrim(coalesce(p_ipaddress, ''));
BEGIN
    BEGIN
        IF addr <> '' THEN
            addr := cast(cast(addr AS inet) AS text);
        END IF;
    EXCEPTION WHEN invalid_text_representation THEN
        addr := btrim(coalesce(p_ipaddress, ''));
    END;
    INSERT INTO tbl_onlineuser (f_username, f_nama, f_komputer, f_ipaddress, f_login, f_lastseen, f_datetime)
    VALUES (left(coalesce(p_username, ''), 50), left(coalesce(p_nama, ''), 100), left(coalesce(p_komputer, ''), 50),
            left(addr, 50), now(), now(), now())
    ON CONFLICT (f_username, f_komputer) DO UPDATE
        SET f_nama = excluded.f_nama, f_ipaddress = excluded.f_ipaddress,
            f_login = now(), f_lastseen = now(), f_datetime = now();
    RETURN '';
END $$;
