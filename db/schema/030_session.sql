-- Authority groups and their members, menu codes and the groups' rights to them, the
-- announcements, and what the login needs of the tables created earlier.

-- Accounts: f_kunci is md5 of the staff login password (the login compares md5 of the typed
-- text); f_statusaktif '0' refuses the account, any other value lets it in.
COMMENT ON COLUMN tbl_password.f_kunci IS 'md5 digest of the staff login password';

-- The online-user row's time as the announcements window shows it and the sweep compares it.
ALTER TABLE tbl_onlineuser ADD COLUMN IF NOT EXISTS f_datetime timestamp NOT NULL DEFAULT now();

-- Authority groups. The client keeps a group id in one byte. Fixed meanings: 1 administrators
-- (announcements for group 1 reach every group), 2 lecturers, 3 students, 4 parents.
CREATE TABLE tbl_otoritas (
    f_otoritas_id serial PRIMARY KEY CHECK (f_otoritas_id BETWEEN 1 AND 255),
    f_otoritas    varchar(100) NOT NULL,
    f_predefined  smallint NOT NULL DEFAULT 0
);

-- Membership of an account in a group; gone with the account or the group.
CREATE TABLE tbl_otoritasuser (
    f_otoritasuser_id serial PRIMARY KEY,
    f_password_id     integer NOT NULL REFERENCES tbl_password ON DELETE CASCADE,
    f_otoritas_id     integer NOT NULL REFERENCES tbl_otoritas ON DELETE CASCADE,
    UNIQUE (f_password_id, f_otoritas_id)
);

-- One row per menu code (the menu item's name without its leading "N"), with the caption and
-- the ordering numbers: f_mainmenu the menu of the menu bar, f_submenu the entry within it.
-- A code is not unique on purpose: the rights screen may store one twice.
CREATE TABLE tbl_menu (
    f_menu_id  serial PRIMARY KEY,
    f_kodemenu varchar(20) NOT NULL,
    f_namamenu varchar(100) NOT NULL DEFAULT '',
    f_mainmenu integer NOT NULL DEFAULT 0,
    f_submenu  integer NOT NULL DEFAULT 0,
    f_flag     smallint NOT NULL DEFAULT 0
);
CREATE INDEX tbl_menu_kode_idx ON tbl_menu (f_kodemenu);

-- The rights: a row gives the group the right to the menu code (read by fn_menu). Gone with
-- the group; a code removed from tbl_menu keeps its rows until the code is used again.
CREATE TABLE tbl_otoritasmenu (
    f_otoritas_id integer NOT NULL REFERENCES tbl_otoritas ON DELETE CASCADE,
    f_kodemenu    varchar(20) NOT NULL,
    PRIMARY KEY (f_otoritas_id, f_kodemenu)
);

-- Announcements for the users of one group, shown up to and including their expiry day.
CREATE TABLE tbl_pengumuman (
    f_serial         serial PRIMARY KEY,
    f_tanggalinput   date NOT NULL DEFAULT current_date,
    f_tanggalexpired date NOT NULL,
    f_pengumuman     text NOT NULL DEFAULT '',
    f_otoritas_id    integer NOT NULL REFERENCES tbl_otoritas ON DELETE CASCADE
);
CREATE INDEX tbl_pengumuman_otoritas_idx ON tbl_pengumuman (f_otoritas_id, f_tanggalexpired);

-- The groups an account may choose at login, in group order.
CREATE VIEW v_otorisasiuser AS
SELECT u.f_password_id, u.f_otoritas_id, o.f_otoritas
FROM tbl_otoritasuser u
JOIN tbl_otoritas o ON o.f_otoritas_id = u.f_otoritas_id
ORDER BY u.f_password_id, u.f_otoritas_id;

-- Staff accounts (f_userid is the staff id) with the staff member's gender and home
-- programme; one row per group of the account, or one without a group. Accounts with a user
-- id below 10 are the supervisors, not staff members.
CREATE VIEW v_passwordpegawai AS
SELECT p.f_password_id, p.f_username, p.f_nama, p.f_userid, p.f_statusaktif,
       u.f_otoritas_id, g.f_jeniskelamin, g.f_progdi_id, coalesce(pr.f_namaprogdi, '') AS f_namaprogdi
FROM tbl_password p
JOIN tbl_pegawai g ON g.f_pegawai_id = p.f_userid
LEFT JOIN tbl_otoritasuser u ON u.f_password_id = p.f_password_id
LEFT JOIN tbl_progdi pr ON pr.f_progdi_id = g.f_progdi_id
WHERE p.f_userid >= 10;
