-- Revenue accounts and the partner bank revenue report: each finance type counts under one
-- revenue code (7199 when it has none), accounts carry the bank's code and group, and two
-- staff posts sign the print. The report's staging rows are keyed by the login's account id.

CREATE TABLE tbl_akunpendapatan (
    f_kodeakun  varchar(10) PRIMARY KEY CHECK (f_kodeakun ~ '^[0-9]{4}(\.[0-9]{1,2})?$'),
    f_urutan    smallint NOT NULL UNIQUE CHECK (f_urutan BETWEEN 1 AND 42)
);
-- The report's columns, in its order.
INSERT INTO tbl_akunpendapatan (f_kodeakun, f_urutan)
SELECT code, n FROM unnest(ARRAY['7101', '7102', '7103', '7104', '7105', '7106.1', '7108', '7108.1', '7108.2', '7109',
    '7109.1', '7109.2', '7109.3', '7110.1', '7110.2', '7112', '7113', '7114', '7115', '7115.1', '7115.2', '7115.3',
    '7116', '7116.1', '7116.5', '7117', '7118', '7118.1', '7118.12', '7118.2', '7118.6', '7119', '7120', '7120.2',
    '7120.5', '7121', '7121.1', '7121.2', '7121.3', '7121.4', '7203', '7199']) WITH ORDINALITY AS c(code, n);

ALTER TABLE tbl_jeniskeuangan ADD COLUMN f_kodeakun varchar(10) REFERENCES tbl_akunpendapatan;
UPDATE tbl_jeniskeuangan SET f_kodeakun = CASE f_jeniskeuangan_id WHEN 1 THEN '7101' WHEN 2 THEN '7102' ELSE '7103' END
WHERE f_jeniskeuangan_id IN (1, 2, 4);

ALTER TABLE tbl_rekeningbank
    ADD COLUMN f_kodebank varchar(10) NOT NULL DEFAULT '',
    ADD COLUMN f_kelompok smallint NOT NULL DEFAULT 0 CHECK (f_kelompok BETWEEN 0 AND 9);

-- The staff post a person holds (21 and 25 sign the bank report); 0 none.
ALTER TABLE tbl_pegawai ADD COLUMN f_jabatan_id integer NOT NULL DEFAULT 0 CHECK (f_jabatan_id >= 0);
CREATE INDEX tbl_pegawai_jabatan_idx ON tbl_pegawai (f_jabatan_id) WHERE f_jabatan_id <> 0;

-- One amount of one payment under one revenue code; a payment is a student's receipt of a day.
CREATE TABLE tbl_laporanpenerimaanbank (
    id          bigserial PRIMARY KEY,
    userid      varchar(20) NOT NULL,
    f_baris     integer NOT NULL,
    f_tgllunas  date NOT NULL,
    f_fakultas  varchar(150) NOT NULL DEFAULT '',
    f_jurusan   varchar(150) NOT NULL DEFAULT '',
    f_nama      varchar(100) NOT NULL DEFAULT '',
    f_nim       varchar(30) NOT NULL DEFAULT '',
    f_kodeakun  varchar(10) NOT NULL REFERENCES tbl_akunpendapatan,
    f_jumlah    numeric(15,0) NOT NULL
);
CREATE INDEX tbl_laporanpenerimaanbank_user_idx ON tbl_laporanpenerimaanbank (userid, f_baris);

-- The print's columns actually used: one per code whose total is not 0, named f_data_<n>.
CREATE TABLE rpt_laporanpenerimaanbank_final_field (
    id          bigserial PRIMARY KEY,
    f_userid    varchar(20) NOT NULL,
    f_kodeakun  varchar(10) NOT NULL REFERENCES tbl_akunpendapatan,
    f_field     varchar(20) NOT NULL,
    f_fieldname varchar(20) NOT NULL CHECK (f_fieldname ~ '^f_data_[1-9][0-9]?$'),
    CHECK (f_field = 'f_' || f_kodeakun),
    UNIQUE (f_userid, f_kodeakun),
    UNIQUE (f_userid, f_fieldname)
);

-- The print's rows: one per payment and the 'TOTAL' row, an "f_<code>" column per code.
DO $$
DECLARE
    cols text;
BEGIN
    SELECT string_agg(format('%I numeric(15,0) NOT NULL DEFAULT 0', 'f_' || f_kodeakun), ', ' ORDER BY f_urutan)
    INTO cols FROM tbl_akunpendapatan;
    EXECUTE 'CREATE TABLE rpt_laporanpenerimaanbank (id bigserial PRIMARY KEY, f_userid varchar(20) NOT NULL, '
            'f_namafakultas varchar(150) NOT NULL DEFAULT '''', f_tgllunas date, '
            'f_namaprogdi varchar(150) NOT NULL DEFAULT '''', f_nama varchar(100) NOT NULL DEFAULT '''', '
            'f_nim varchar(30) NOT NULL DEFAULT '''', f_jumlahtotal numeric(15,0) NOT NULL DEFAULT 0, ' || cols || ')';
END $$;
CREATE INDEX rpt_laporanpenerimaanbank_user_idx ON rpt_laporanpenerimaanbank (f_userid, id);
