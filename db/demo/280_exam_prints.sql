-- Exam lists and cards: the thesis, seminar and internship courses are not face to face, and
-- the exam card is signed under the post "Pembantu Dekan I". (The seated UTS class of the exam
-- demo already has owing students with photos; the lists' paid and dispensation cases are made
-- by the tests, since other screens' tests rely on these students' status.)

UPDATE tbl_matakuliah SET f_tatapmuka = 0
WHERE f_namamk IN ('Kerja Praktek', 'Seminar Tugas Akhir', 'Tugas Akhir', 'Seminar Manajemen', 'Skripsi');

INSERT INTO tbl_penandatangan_jabatan (f_penandatanganjabatan_id, f_jabatan)
VALUES (1, 'Pembantu Dekan I'), (2, 'Dekan')
ON CONFLICT DO NOTHING;
INSERT INTO tbl_penandatangan_dokumen (f_dokumen, f_penandatanganjabatan_id)
VALUES ('KPU', 1)
ON CONFLICT DO NOTHING;
