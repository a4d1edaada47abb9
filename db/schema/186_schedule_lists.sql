-- How often the classes a period offers have changed, so that a window that keeps a period's
-- class list asks one row whether its copy still holds. The row with the empty period counts the
-- changes every period shows (course names and credits, lecturers' names, room codes).
CREATE TABLE tbl_jadwalversi (
    f_thakad      varchar(9) NOT NULL,
    f_semester    smallint NOT NULL,
    f_perkuliahan smallint NOT NULL,
    f_versi       bigint NOT NULL DEFAULT 0,
    PRIMARY KEY (f_thakad, f_semester, f_perkuliahan)
);
