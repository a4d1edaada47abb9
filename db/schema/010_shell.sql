-- The tables the shell reads first: institution, active periods, accounts, versions,
-- online users and the login log.

CREATE TABLE tbl_universitas (
    f_universitas_id  serial PRIMARY KEY,
    f_namauniversitas varchar(150) NOT NULL,
    f_alamatreport    text NOT NULL DEFAULT '',
    f_komputer        varchar(50),
    f_username        varchar(50),
    f_tanggalupdate   timestamp DEFAULT now()
);

-- One row per semester system (f_jenisperkuliahan).
CREATE TABLE tbl_periodeaktif (
    f_periodeaktif_id  serial PRIMARY KEY,
    f_jenisperkuliahan smallint NOT NULL DEFAULT 1,
    f_thakad           varchar(9) NOT NULL CHECK (f_thakad ~ '^[0-9]{4}/[0-9]{4}$'),
    f_semester         smallint NOT NULL CHECK (f_semester BETWEEN 1 AND 3),
    f_perkuliahan      smallint NOT NULL DEFAULT 1 CHECK (f_perkuliahan BETWEEN 1 AND 3),
    f_komputer         varchar(50),
    f_username         varchar(50),
    f_tanggalupdate    timestamp DEFAULT now(),
    UNIQUE (f_jenisperkuliahan)
);

-- One account per user name: the NIP of a staff member or the NIM of a student.
-- f_kunci: md5 digest of the staff login password; f_password: student password through encr.
CREATE TABLE tbl_password (
    f_password_id   serial PRIMARY KEY,
    f_username      varchar(50) NOT NULL UNIQUE,
    f_nama          varchar(100) NOT NULL DEFAULT '',
    f_kunci         varchar(64),
    f_password      varchar(200),
    f_userid        integer NOT NULL DEFAULT 0,
    f_statusaktif   varchar(1) NOT NULL DEFAULT '1',
    f_lastlogin     timestamp,
    f_komputer      varchar(50),
    f_tanggalupdate timestamp DEFAULT now()
);

-- The version each application must run at least (f_version) and the last release recorded.
CREATE TABLE tbl_version (
    f_application varchar(20) PRIMARY KEY,
    f_version     varchar(20) NOT NULL,
    f_release     varchar(30) NOT NULL DEFAULT ''
);

CREATE TABLE tbl_onlineuser (
    f_onlineuser_id serial PRIMARY KEY,
    f_username      varchar(50) NOT NULL,
    f_nama          varchar(100) NOT NULL DEFAULT '',
    f_komputer      varchar(50) NOT NULL DEFAULT '',
    f_ipaddress     varchar(50) NOT NULL DEFAULT '',
    f_database      varchar(63) NOT NULL DEFAULT current_database(),
    f_login         timestamp NOT NULL DEFAULT now(),
    f_lastseen      timestamp NOT NULL DEFAULT now(),
    UNIQUE (f_username, f_komputer)
);

-- The program's only log: one row per good login.
CREATE TABLE tbl_login_log (
    f_login_log_id    bigserial PRIMARY KEY,
    f_username        varchar(50) NOT NULL,
    f_nama            varchar(100),
    f_source_aplikasi varchar(20),
    f_ip_address      varchar(50),
    f_hostname        varchar(50),
    f_tanggal_login   timestamp NOT NULL DEFAULT now(),
    f_mac_address     varchar(20)
);
CREATE INDEX tbl_login_log_user_idx ON tbl_login_log (f_username, f_tanggal_login);
