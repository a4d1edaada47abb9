-- Scholarships: a fund is one donor's for one regular period, its code unique within the
-- period; awards keep their fund and a paid bill keeps its award (the keys of tbl_beasiswamhs
-- and tbl_keuangan.f_beasiswamhs_id restrict deletes; triggers say why).
ALTER TABLE tbl_beasiswa DROP CONSTRAINT IF EXISTS tbl_beasiswa_f_semester_check;
ALTER TABLE tbl_beasiswa ADD CONSTRAINT tbl_beasiswa_f_semester_check CHECK (f_semester IN (1, 2));
ALTER TABLE tbl_beasiswa ADD CONSTRAINT tbl_beasiswa_kode_periode_key UNIQUE (f_kodebeasiswa, f_thakad, f_semester);
