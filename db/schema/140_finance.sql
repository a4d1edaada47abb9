-- Student finance: every bill and payment is one line of tbl_keuangan (open while
-- f_statuslunas = 0, paid at 1), with its types, the bank accounts that take payments, the
-- scholarship donors and awards that can pay a line, the student's payment group, and the
-- bank's host-to-host gateway tables. Integrity triggers live in db/functions/140_finance.sql.

CREATE TABLE tbl_jeniskeuangan (
    f_jeniskeuangan_id  serial PRIMARY KEY,
    f_kodejeniskeuangan varchar(10) NOT NULL UNIQUE CHECK (btrim(f_kodejeniskeuangan) <> ''),
    f_jeniskeuangan     varchar(100) NOT NULL CHECK (btrim(f_jeniskeuangan) <> ''),
    f_namapendek        varchar(30) NOT NULL DEFAULT '',
    f_komputer          varchar(50),
    f_username          varchar(50),
    f_tanggalupdate     timestamp NOT NULL DEFAULT now()
);
-- The types the programs use by id: 1 single tuition fee, 2 credit-based fee, 4 leave fee.
INSERT INTO tbl_jeniskeuangan (f_jeniskeuangan_id, f_kodejeniskeuangan, f_jeniskeuangan, f_namapendek, f_username)
VALUES (1, '01', 'Uang Kuliah Tunggal', 'UKT', 'system'),
       (2, '02', 'Uang Kuliah Variabel', 'UKV', 'system'),
       (4, '04', 'Biaya Cuti Akademik', 'CUTI', 'system');
SELECT setval('tbl_jeniskeuangan_f_jeniskeuangan_id_seq', 10);

-- Accounts are keyed by the operator; 0 is the "no account" row, never listed.
CREATE TABLE tbl_rekeningbank (
    f_rekeningbank_id integer PRIMARY KEY CHECK (f_rekeningbank_id >= 0),
    f_namabank        varchar(100) NOT NULL CHECK (btrim(f_namabank) <> ''),
    f_nomorrekening   varchar(50) NOT NULL DEFAULT '',
    f_default         smallint NOT NULL DEFAULT 0 CHECK (f_default IN (0, 1))
);
-- At most one default account (a trigger moves the mark before this is checked).
CREATE UNIQUE INDEX tbl_rekeningbank_default_key ON tbl_rekeningbank (f_default) WHERE f_default = 1;
INSERT INTO tbl_rekeningbank (f_rekeningbank_id, f_namabank) VALUES (0, '-');

CREATE TABLE tbl_donorbeasiswa (
    f_donorbeasiswa_id serial PRIMARY KEY,
    f_namadonor        varchar(100) NOT NULL CHECK (btrim(f_namadonor) <> ''),
    f_alamatdonor      varchar(300) NOT NULL DEFAULT '',
    f_contactperson    varchar(100) NOT NULL DEFAULT '',
    f_telepon          varchar(30) NOT NULL DEFAULT '',
    f_email            varchar(100) NOT NULL DEFAULT '',
    f_komputer         varchar(50),
    f_username         varchar(50),
    f_tanggalupdate    timestamp NOT NULL DEFAULT now()
);

-- A scholarship fund of one period, given by a donor.
CREATE TABLE tbl_beasiswa (
    f_beasiswa_id       serial PRIMARY KEY,
    f_kodebeasiswa      varchar(20) NOT NULL CHECK (btrim(f_kodebeasiswa) <> ''),
    f_namabeasiswa      varchar(100) NOT NULL CHECK (btrim(f_namabeasiswa) <> ''),
    f_donorbeasiswa_id  integer REFERENCES tbl_donorbeasiswa,
    f_tglterimabeasiswa date,
    f_thakad            varchar(9) NOT NULL CHECK (fn_thakadsah(f_thakad)),
    f_semester          smallint NOT NULL CHECK (f_semester BETWEEN 1 AND 3),
    f_jumlahbeasiswa    d_rupiah NOT NULL DEFAULT 0,
    f_ipkminimal        numeric(3,2) NOT NULL DEFAULT 0 CHECK (f_ipkminimal BETWEEN 0 AND 4),
    f_syarataktif       smallint NOT NULL DEFAULT 0 CHECK (f_syarataktif IN (0, 1)),
    f_komputer          varchar(50),
    f_username          varchar(50),
    f_tanggalupdate     timestamp NOT NULL DEFAULT now()
);

-- An award: part of a scholarship given to one student; the ledger pays bills from it.
CREATE TABLE tbl_beasiswamhs (
    f_beasiswamhs_id serial PRIMARY KEY,
    f_beasiswa_id    integer NOT NULL REFERENCES tbl_beasiswa,
    f_mahasiswa_id   integer NOT NULL REFERENCES tbl_mahasiswa,
    f_saldoawal      d_rupiah NOT NULL,
    f_komputer       varchar(50),
    f_username       varchar(50),
    f_tanggalupdate  timestamp NOT NULL DEFAULT now(),
    UNIQUE (f_beasiswa_id, f_mahasiswa_id)
);
CREATE INDEX tbl_beasiswamhs_mahasiswa_idx ON tbl_beasiswamhs (f_mahasiswa_id);

-- The payment group of a student.
CREATE TABLE k_statushubunganruvo (
    f_kode smallint PRIMARY KEY,
    f_nama varchar(100) NOT NULL
);
INSERT INTO k_statushubunganruvo VALUES (0, 'TIDAK ADA HUBUNGAN'), (1, 'ANAK DOSEN / KARYAWAN'),
    (2, 'SAUDARA KANDUNG MAHASISWA AKTIF'), (3, 'ANAK ALUMNI');

-- Tuition payment plans: the code is the number of instalments.
CREATE TABLE k_pilihancarabayarcamaru (
    f_kode smallint PRIMARY KEY CHECK (f_kode IN (1, 3, 6, 10)),
    f_nama varchar(100) NOT NULL
);
INSERT INTO k_pilihancarabayarcamaru VALUES (1, 'LUNAS SEKALIGUS'), (3, 'CICILAN 3 KALI'),
    (6, 'CICILAN 6 KALI'), (10, 'CICILAN 10 KALI');

-- Reductions: a percentage of the period's tuition plus a fixed amount; 0 = none.
CREATE TABLE tbl_reduksi (
    f_reduksi_id           integer PRIMARY KEY CHECK (f_reduksi_id >= 0),
    f_kodereduksi          varchar(50) NOT NULL,
    f_nilaireduksi         smallint NOT NULL DEFAULT 0 CHECK (f_nilaireduksi BETWEEN 0 AND 100),
    f_nilaireduksitambahan d_rupiah NOT NULL DEFAULT 0
);
INSERT INTO tbl_reduksi VALUES (0, 'TANPA REDUKSI', 0, 0);

ALTER TABLE tbl_mahasiswa
    ADD COLUMN IF NOT EXISTS f_relasiruvo smallint NOT NULL DEFAULT 0 REFERENCES k_statushubunganruvo,
    ADD COLUMN IF NOT EXISTS f_pilihancarabayar smallint NOT NULL DEFAULT 1 REFERENCES k_pilihancarabayarcamaru,
    ADD COLUMN IF NOT EXISTS f_reduksi_id integer NOT NULL DEFAULT 0 REFERENCES tbl_reduksi,
    -- the cohort whose tariffs apply; 0 = the student's own cohort
    ADD COLUMN IF NOT EXISTS f_angkatantarif smallint NOT NULL DEFAULT 0
        CHECK (f_angkatantarif = 0 OR f_angkatantarif BETWEEN 1900 AND 2999);

-- One line a bill; paid once f_statuslunas = 1 (same amount, same type). A line belongs to a
-- student or to an applicant, never both.
CREATE TABLE tbl_keuangan (
    f_keuangan_id      serial PRIMARY KEY,
    f_jeniskeuangan_id integer NOT NULL REFERENCES tbl_jeniskeuangan,
    f_mahasiswa_id     integer REFERENCES tbl_mahasiswa,
    f_camaru_id        integer,
    f_kodereferensi    varchar(30) NOT NULL DEFAULT '',
    f_tanggaltransaksi timestamp NOT NULL DEFAULT now(),
    f_tanggalinput     date NOT NULL DEFAULT current_date,
    f_tahunanggaran    varchar(9) NOT NULL DEFAULT '',
    -- fn_thakadsah written out: checks are prepared again for every insert statement, and a
    -- SQL function in one is parsed again each time (postings insert one line per statement).
    f_thakad           varchar(9) NOT NULL
                       CHECK (CASE WHEN f_thakad ~ '^[0-9]{4}/[0-9]{4}$'
                                   THEN substr(f_thakad, 6, 4)::integer = substr(f_thakad, 1, 4)::integer + 1
                                   ELSE false END),
    f_semester         smallint NOT NULL CHECK (f_semester BETWEEN 1 AND 3),
    f_perkuliahan      smallint NOT NULL CHECK (f_perkuliahan BETWEEN 1 AND 3),
    f_nilaisaldo       d_rupiah NOT NULL,
    f_statuslunas      smallint NOT NULL DEFAULT 0 CHECK (f_statuslunas IN (0, 1)),
    f_nomorkuitansi    varchar(50) NOT NULL DEFAULT '',
    f_rekeningbank_id  integer NOT NULL DEFAULT 0 REFERENCES tbl_rekeningbank,
    f_keterangan       varchar(200) NOT NULL DEFAULT '',
    f_harga            d_rupiah NOT NULL DEFAULT 0,
    f_tahap            smallint NOT NULL DEFAULT 0 CHECK (f_tahap BETWEEN 0 AND 99),
    f_totalsks         smallint NOT NULL DEFAULT 0,
    f_beasiswamhs_id   integer REFERENCES tbl_beasiswamhs,
    f_userinput        varchar(50) NOT NULL DEFAULT '',
    f_komputer         varchar(50) NOT NULL DEFAULT '',
    f_userlunas        varchar(50) NOT NULL DEFAULT '',
    f_tanggallunas     date,
    f_tagihanaktif     smallint NOT NULL DEFAULT 0 CHECK (f_tagihanaktif IN (0, 1)),
    f_userpengembalian varchar(50) NOT NULL DEFAULT '',
    f_tanggalkembali   date,
    f_tglbatasbayar    date,
    CHECK ((f_mahasiswa_id IS NULL) <> (f_camaru_id IS NULL))
);
-- A bill is posted once: per student, type, period and instalment; per applicant, type,
-- reference and instalment.
CREATE UNIQUE INDEX tbl_keuangan_mahasiswa_key
    ON tbl_keuangan (f_mahasiswa_id, f_jeniskeuangan_id, f_thakad, f_semester, f_perkuliahan, f_tahap)
    WHERE f_mahasiswa_id IS NOT NULL;
CREATE UNIQUE INDEX tbl_keuangan_camaru_key
    ON tbl_keuangan (f_camaru_id, f_jeniskeuangan_id, f_kodereferensi, f_tahap)
    WHERE f_camaru_id IS NOT NULL;
CREATE INDEX tbl_keuangan_periode_idx
    ON tbl_keuangan (f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan) INCLUDE (f_nilaisaldo, f_statuslunas);
CREATE INDEX tbl_keuangan_beasiswamhs_idx ON tbl_keuangan (f_beasiswamhs_id) WHERE f_beasiswamhs_id IS NOT NULL;

-- The older debit/credit ledger: rows imported from before the one ledger; v_keuanganmhs
-- shows them beside the lines of tbl_keuangan.
CREATE TABLE tbl_keuanganmhs (
    f_keuanganmhs_id   serial PRIMARY KEY,
    f_mahasiswa_id     integer NOT NULL REFERENCES tbl_mahasiswa,
    f_thakad           varchar(9) NOT NULL CHECK (fn_thakadsah(f_thakad)),
    f_semester         smallint NOT NULL CHECK (f_semester BETWEEN 1 AND 3),
    f_perkuliahan      smallint NOT NULL CHECK (f_perkuliahan BETWEEN 1 AND 3),
    f_debetkredit      char(1) NOT NULL CHECK (f_debetkredit IN ('D', 'K')),
    f_jeniskeuangan_id integer NOT NULL REFERENCES tbl_jeniskeuangan,
    f_krs_id           integer,
    f_tanggalinput     date NOT NULL DEFAULT current_date,
    f_nilaisaldo       d_rupiah NOT NULL,
    f_nomorkuitansi    varchar(50) NOT NULL DEFAULT '',
    f_keterangan       varchar(200) NOT NULL DEFAULT ''
);
CREATE INDEX tbl_keuanganmhs_mahasiswa_idx ON tbl_keuanganmhs (f_mahasiswa_id);

-- ---- host-to-host bank gateway: bills offered to the bank and the payments it reports

-- The bills as our server keeps them. Everyone, the bank included, reads them through the view
-- "tagihan" below, whose offered flag also says whether a received payment still waits on the
-- bill and whether another student now holds its number: no write of ours has to take a bill off
-- the bank's list, so none can be skipped.
-- f_mahasiswa_id: the student a bill of ours is for, from its making on and for good (NULL for a
-- bill made outside, an applicant's). A number that passes to another student never takes his
-- bill with it. No reference to tbl_mahasiswa, as in tbl_h2h_nomorlain: a bill the bank was
-- given outlives an undone re-registration.
CREATE TABLE tbl_h2h_tagihan (
    id_record_tagihan        bigserial PRIMARY KEY,
    nomor_pembayaran         varchar(30) NOT NULL,
    f_mahasiswa_id           integer,
    nama                     varchar(100) NOT NULL DEFAULT '',
    kode_fakultas            varchar(10) NOT NULL DEFAULT '',
    nama_fakultas            varchar(100) NOT NULL DEFAULT '',
    kode_prodi               varchar(10) NOT NULL DEFAULT '',
    nama_prodi               varchar(150) NOT NULL DEFAULT '',
    kode_periode             varchar(20) NOT NULL DEFAULT '',
    nama_periode             varchar(100) NOT NULL DEFAULT '',
    is_tagihan_aktif         smallint NOT NULL DEFAULT 1 CHECK (is_tagihan_aktif IN (0, 1)),
    waktu_berlaku            timestamp,
    waktu_berakhir           timestamp,
    strata                   varchar(20) NOT NULL DEFAULT '',
    angkatan                 varchar(10) NOT NULL DEFAULT '',
    urutan_antrian           integer NOT NULL DEFAULT 0,
    total_nilai_tagihan      d_rupiah NOT NULL DEFAULT 0,
    nomor_induk              varchar(30) NOT NULL DEFAULT '',
    pembayaran_atau_voucher  varchar(20) NOT NULL DEFAULT 'PEMBAYARAN',
    voucher_nama             varchar(100) NOT NULL DEFAULT '',
    voucher_nama_fakultas    varchar(100) NOT NULL DEFAULT '',
    voucher_nama_prodi       varchar(150) NOT NULL DEFAULT '',
    voucher_nama_periode     varchar(100) NOT NULL DEFAULT ''
);
CREATE INDEX tagihan_nomor_idx ON tbl_h2h_tagihan (nomor_pembayaran);

CREATE TABLE detil_tagihan (
    id_record_detil_tagihan   bigserial PRIMARY KEY,
    id_record_tagihan         bigint NOT NULL REFERENCES tbl_h2h_tagihan ON DELETE CASCADE,
    kode_jenis_biaya          varchar(10) NOT NULL DEFAULT '',
    label_jenis_biaya         varchar(100) NOT NULL DEFAULT '',
    label_jenis_biaya_panjang varchar(300) NOT NULL DEFAULT '',
    nilai_tagihan             d_rupiah NOT NULL DEFAULT 0,
    f_keuangan_id             integer REFERENCES tbl_keuangan
);
CREATE INDEX detil_tagihan_tagihan_idx ON detil_tagihan (id_record_tagihan);
CREATE INDEX detil_tagihan_keuangan_idx ON detil_tagihan (f_keuangan_id);

CREATE TABLE pembayaran (
    id_record_pembayaran     bigserial PRIMARY KEY,
    id_record_tagihan        bigint REFERENCES tbl_h2h_tagihan ON DELETE SET NULL,
    waktu_transaksi          timestamp NOT NULL DEFAULT now(),
    nomor_pembayaran         varchar(30) NOT NULL,
    kode_unik_transaksi_bank varchar(50) NOT NULL DEFAULT '',
    waktu_transaksi_bank     varchar(30) NOT NULL DEFAULT '',
    kode_bank                varchar(10) NOT NULL DEFAULT '',
    kanal_bayar_bank         varchar(30) NOT NULL DEFAULT '',
    kode_terminal_bank       varchar(30) NOT NULL DEFAULT '',
    total_nilai_pembayaran   d_rupiah NOT NULL DEFAULT 0,
    status_pembayaran        smallint NOT NULL DEFAULT 0,
    id_record_rekonsiliasi   bigint,
    id_record_settlement     bigint,
    billref                  varchar(50) NOT NULL DEFAULT '',
    metode_pembayaran        varchar(30) NOT NULL DEFAULT '',
    catatan                  varchar(300) NOT NULL DEFAULT '',
    key_val_1                varchar(100) NOT NULL DEFAULT '',
    key_val_2                varchar(100) NOT NULL DEFAULT '',
    key_val_3                varchar(100) NOT NULL DEFAULT '',
    key_val_4                varchar(100) NOT NULL DEFAULT '',
    key_val_5                varchar(100) NOT NULL DEFAULT ''
);
CREATE INDEX pembayaran_nomor_idx ON pembayaran (nomor_pembayaran);
CREATE INDEX pembayaran_tagihan_idx ON pembayaran (id_record_tagihan);

CREATE TABLE detil_pembayaran (
    id_record_detil_pembayaran bigserial PRIMARY KEY,
    id_record_pembayaran       bigint NOT NULL REFERENCES pembayaran ON DELETE CASCADE,
    deskripsi                  varchar(300) NOT NULL DEFAULT '',
    nominal                    d_rupiah NOT NULL DEFAULT 0
);
CREATE INDEX detil_pembayaran_pembayaran_idx ON detil_pembayaran (id_record_pembayaran);

-- Our own account of what the bank did with each gateway payment, one row per event the
-- payment trigger saw: the payment made as paid, a pending one confirmed, a paid one's amount
-- corrected, a paid one reversed. Each row keeps what the system expected, whether that event
-- marked the bill's lines paid, why not (empty when nothing needs the office's attention) and
-- the part of the money the event moved that no line took (negative for a reversal), so for
-- every payment: received by the bank = lines it booked + the sum of that part. A payment whose
-- booking met a passing failure (a lock it waited for too long, a deadlock) is marked so; it is
-- judged again ('ULANG') when the office touches it or resyncs its student. A bill named after
-- the payment ('TAGIHAN') is an event too. The gateway's own tables stay as the bank wrote them.
CREATE TABLE tbl_h2h_pembayarancek (
    f_pembayarancek_id   bigserial PRIMARY KEY,
    id_record_pembayaran bigint NOT NULL,
    id_record_tagihan    bigint,
    nomor_pembayaran     varchar(30) NOT NULL DEFAULT '',
    f_peristiwa          varchar(12) NOT NULL DEFAULT 'BAYAR'
                         CHECK (f_peristiwa IN ('BAYAR', 'KONFIRMASI', 'KOREKSI', 'BATAL', 'TAGIHAN', 'ULANG')),
    f_nilaibayar         numeric NOT NULL,
    f_nilaiharapan       numeric NOT NULL,
    f_dibukukan          smallint NOT NULL CHECK (f_dibukukan IN (0, 1)),
    f_nilaitakdibukukan  numeric NOT NULL DEFAULT 0,
    f_keterangan         text NOT NULL DEFAULT '',
    f_sementara          smallint NOT NULL DEFAULT 0 CHECK (f_sementara IN (0, 1)),  -- not booked for a passing cause
    f_tanggalbayar       date,
    f_tanggalcatat       timestamp NOT NULL DEFAULT now()
);
CREATE INDEX tbl_h2h_pembayarancek_pembayaran_idx ON tbl_h2h_pembayarancek (id_record_pembayaran, f_pembayarancek_id);
CREATE INDEX tbl_h2h_pembayarancek_tagihan_idx ON tbl_h2h_pembayarancek (id_record_tagihan) WHERE f_dibukukan = 1;
-- A payment is booked by one event at most: a second booking, whatever interleaving brought it,
-- meets this key and is tried again or noted, never stored.
CREATE UNIQUE INDEX tbl_h2h_pembayarancek_dibukukan_key ON tbl_h2h_pembayarancek (id_record_pembayaran)
    WHERE f_dibukukan = 1;

-- The payments still to be judged again: 'BUKU' not booked for a passing cause (its bill is not
-- offered meanwhile), 'REGISTRASI' booked but its student's registration failed. The scheduled
-- judgement takes them in turn (least recently tried first), the ledger's touch and a resync
-- take the student's own; each try notes when and why it still waits. The times of a wait are
-- instants: the bank, the office and the scheduler write and compare them from sessions of any
-- time zone.
CREATE TABLE tbl_h2h_tunggu (
    id_record_pembayaran bigint PRIMARY KEY REFERENCES pembayaran,
    f_sebab              varchar(12) NOT NULL CHECK (f_sebab IN ('BUKU', 'REGISTRASI')),
    f_sejak              timestamptz NOT NULL DEFAULT now(),
    f_dicoba             timestamptz,
    f_kali               integer NOT NULL DEFAULT 0,
    f_alasan             text NOT NULL DEFAULT ''
);
CREATE INDEX tbl_h2h_tunggu_dicoba_idx ON tbl_h2h_tunggu (f_dicoba NULLS FIRST, id_record_pembayaran);

-- Every event of the bank's (a payment made as paid, confirmed, corrected, reversed, its bill
-- named) is written here first, in the bank's own statement and before anything of ours that
-- may fail, and leaves only with its judgement. An event whose judgement could not be had in the
-- bank's statement (a lock, a limit, a serialization failure, any error of ours) stays, is judged
-- later in its turn, and keeps its payment's bill off the bank's list meanwhile. The bank's
-- transaction only inserts here, so nothing of ours can make its row wait or fail.
CREATE TABLE tbl_h2h_masuk (
    f_masuk_id           bigserial PRIMARY KEY,
    id_record_pembayaran bigint NOT NULL REFERENCES pembayaran ON DELETE CASCADE,
    f_peristiwa          varchar(12) NOT NULL CHECK (f_peristiwa IN ('BAYAR', 'KONFIRMASI', 'KOREKSI', 'BATAL', 'TAGIHAN')),
    f_lama               numeric NOT NULL,  -- what the bank had received on the payment before the event
    f_baru               numeric NOT NULL,  -- and after it
    f_sejak              timestamptz NOT NULL DEFAULT now(),  -- instants, as the waits above
    f_dicoba             timestamptz,
    f_kali               integer NOT NULL DEFAULT 0,
    f_alasan             text NOT NULL DEFAULT ''
);
CREATE INDEX tbl_h2h_masuk_pembayaran_idx ON tbl_h2h_masuk (id_record_pembayaran, f_masuk_id);
CREATE INDEX tbl_h2h_masuk_dicoba_idx ON tbl_h2h_masuk (f_dicoba NULLS FIRST, f_masuk_id);

-- The payments the bank made of a bill already withdrawn (its number held by another student
-- when the bank's statement that made it a payment of that bill began): noted in that statement,
-- as the bank could see the bill then, so a judgement of any later time never books them. A
-- payment made while the bill was offered books its lines, which are its student's alone,
-- whenever it is judged and whatever the bank writes on it later. One row a payment at most: each
-- event that makes it a payment of a bill decides again (fn_pembayaran_ditarik_trigger).
CREATE TABLE tbl_h2h_ditarik (
    id_record_pembayaran bigint PRIMARY KEY REFERENCES pembayaran ON DELETE CASCADE,
    id_record_tagihan    bigint NOT NULL
);

-- What a payment pays, decided with that note and from the same snapshot: the bill it named, the
-- total the bank saw, and the lines that bill held (each with its student and amount then). A
-- judgement of any later time books those lines, wherever the resync has moved them since, and
-- never lines that joined the bill after; while the payment waits to be judged, no bill holding
-- one of them is offered and the office cannot change them. Replaced by each event that decides
-- again (fn_pembayaran_ditarik_trigger), as the note is.
CREATE TABLE tbl_h2h_putusan (
    id_record_pembayaran bigint PRIMARY KEY REFERENCES pembayaran ON DELETE CASCADE,
    id_record_tagihan    bigint NOT NULL,
    f_total              numeric NOT NULL
);
-- Written and replaced by the decision's one writer alone, with its decision (no key of its own
-- to check: the bank's statement pays for every check it makes).
CREATE TABLE tbl_h2h_putusanrincian (
    id_record_pembayaran bigint NOT NULL,
    f_keuangan_id        bigint NOT NULL,
    f_mahasiswa_id       bigint,
    f_nilai              numeric NOT NULL,
    PRIMARY KEY (id_record_pembayaran, f_keuangan_id)
);
CREATE INDEX tbl_h2h_putusanrincian_keuangan_idx ON tbl_h2h_putusanrincian (f_keuangan_id);

-- The bills as the bank and the screens read them. A bill is offered when our server offers it,
-- no other student holds its number (when it is a student's), and no received payment naming it,
-- or decided to pay one of its lines (tbl_h2h_putusanrincian), waits to be judged (an event not
-- judged yet, or a booking that met a passing cause): derived from those rows at every read, so
-- it cannot disagree with them; a bill is withdrawn the moment its number passes to another
-- student. Columns and their order as the gateway's interface has them.
CREATE VIEW tagihan AS
SELECT t.id_record_tagihan, t.nomor_pembayaran, t.nama, t.kode_fakultas, t.nama_fakultas, t.kode_prodi,
       t.nama_prodi, t.kode_periode, t.nama_periode,
       CASE WHEN t.is_tagihan_aktif = 1
                 AND NOT EXISTS (SELECT 1 FROM tbl_mahasiswa s
                                 WHERE s.f_npm = t.nomor_pembayaran AND s.f_mahasiswa_id <> t.f_mahasiswa_id)
                 AND NOT EXISTS (SELECT 1 FROM pembayaran p
                                 WHERE p.id_record_tagihan = t.id_record_tagihan AND p.status_pembayaran = 1
                                   AND (EXISTS (SELECT 1 FROM tbl_h2h_masuk e
                                                WHERE e.id_record_pembayaran = p.id_record_pembayaran)
                                        OR EXISTS (SELECT 1 FROM tbl_h2h_tunggu w
                                                   WHERE w.id_record_pembayaran = p.id_record_pembayaran
                                                     AND w.f_sebab = 'BUKU')))
                 -- nor one holding a line such a payment of another bill decided to pay
                 AND NOT EXISTS (SELECT 1 FROM detil_tagihan d
                                 JOIN tbl_h2h_putusanrincian r ON r.f_keuangan_id = d.f_keuangan_id
                                 JOIN tbl_h2h_putusan u ON u.id_record_pembayaran = r.id_record_pembayaran
                                 JOIN pembayaran p ON p.id_record_pembayaran = u.id_record_pembayaran
                                                  AND p.id_record_tagihan = u.id_record_tagihan AND p.status_pembayaran = 1
                                 WHERE d.id_record_tagihan = t.id_record_tagihan
                                   AND (EXISTS (SELECT 1 FROM tbl_h2h_masuk e
                                                WHERE e.id_record_pembayaran = p.id_record_pembayaran)
                                        OR EXISTS (SELECT 1 FROM tbl_h2h_tunggu w
                                                   WHERE w.id_record_pembayaran = p.id_record_pembayaran
                                                     AND w.f_sebab = 'BUKU')))
            THEN 1 ELSE 0 END::smallint AS is_tagihan_aktif,
       t.waktu_berlaku, t.waktu_berakhir, t.strata, t.angkatan, t.urutan_antrian, t.total_nilai_tagihan,
       t.nomor_induk, t.pembayaran_atau_voucher, t.voucher_nama, t.voucher_nama_fakultas, t.voucher_nama_prodi,
       t.voucher_nama_periode
FROM tbl_h2h_tagihan t;

-- The bank payment that paid a line: its own identity, not its journal code (two payments may
-- share one). Set only by the booking (and carried by the split's parts); a line is paid by one
-- payment at most.
ALTER TABLE tbl_keuangan
    ADD COLUMN f_pembayaran_id bigint REFERENCES pembayaran,
    ADD CONSTRAINT tbl_keuangan_pembayaran_lunas CHECK (f_pembayaran_id IS NULL OR f_statuslunas = 1);
CREATE INDEX tbl_keuangan_pembayaran_idx ON tbl_keuangan (f_pembayaran_id) WHERE f_pembayaran_id IS NOT NULL;
