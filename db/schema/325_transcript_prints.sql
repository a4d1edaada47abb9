-- Transcript prints: the serial number printed on a student's provisional transcript, typed
-- freely by the academic office.
ALTER TABLE tbl_mahasiswa
    ADD COLUMN IF NOT EXISTS f_noseritranskrip_sementara varchar(50) NOT NULL DEFAULT '';
