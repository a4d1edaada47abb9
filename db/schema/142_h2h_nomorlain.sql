-- The payment numbers, other than his own NPM, of the gateway bills that hold a student's ledger
-- lines: an applicant's bill whose lines became his at re-registration, a bill made under a
-- number he had before it changed. fn_kuncimahasiswa takes these payers' keys with his own from
-- one index lookup, instead of walking every line and bill of every period he has.
-- Kept by the triggers of db/functions/142_h2h_nomorlain.sql, in the transaction of the change
-- that makes a pair true. A pair is never taken back (a line that leaves such a bill leaves one
-- key too many, never one too few), and every number a student leaves stays as his pair, so a
-- bill written under his old number while it changed is still covered. A bulk load with the
-- triggers off (scratchdb/university.sql) writes its pairs itself.
-- No reference to tbl_mahasiswa: undoing a re-registration refuses a student that any other
-- table refers to; his pairs go with his row by trigger instead.
CREATE TABLE tbl_h2h_nomorlain (
    f_mahasiswa_id   integer NOT NULL,
    nomor_pembayaran varchar(30) NOT NULL,
    PRIMARY KEY (f_mahasiswa_id, nomor_pembayaran)
);
-- Re-registration gives no new student a number that a student's pair still carries.
CREATE INDEX tbl_h2h_nomorlain_nomor_idx ON tbl_h2h_nomorlain (nomor_pembayaran);
