-- The transcript summary kept on the student record (written by fn_updatetranskripmhs).
-- f_ipk is text ('d.dd', NULL without grades) so that students without grades never compare
-- below a drop-out threshold.
ALTER TABLE tbl_mahasiswa ADD COLUMN IF NOT EXISTS f_ipk varchar(4);
ALTER TABLE tbl_mahasiswa ADD COLUMN IF NOT EXISTS f_skstempuh integer NOT NULL DEFAULT 0;
