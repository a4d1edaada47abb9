-- KRS entry and the KRS card: the print mark carried on the student record, and the grade
-- counts the card prints (kept by the transcript summary; made here only while it has not).

-- Code 1 (KRS printed) of the student's active period, 0/1; kept by the status flags' trigger.
ALTER TABLE tbl_mahasiswa ADD COLUMN IF NOT EXISTS f_statuscetakkrs smallint NOT NULL DEFAULT 0
    CHECK (f_statuscetakkrs IN (0, 1));

ALTER TABLE tbl_mahasiswa ADD COLUMN IF NOT EXISTS "f_countA" integer NOT NULL DEFAULT 0;
ALTER TABLE tbl_mahasiswa ADD COLUMN IF NOT EXISTS "f_countB" integer NOT NULL DEFAULT 0;
ALTER TABLE tbl_mahasiswa ADD COLUMN IF NOT EXISTS "f_countC" integer NOT NULL DEFAULT 0;
ALTER TABLE tbl_mahasiswa ADD COLUMN IF NOT EXISTS "f_countD" integer NOT NULL DEFAULT 0;
ALTER TABLE tbl_mahasiswa ADD COLUMN IF NOT EXISTS "f_countE" integer NOT NULL DEFAULT 0;
