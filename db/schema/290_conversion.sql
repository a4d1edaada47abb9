-- The curriculum conversion sheet: per student and target curriculum, one line per course of
-- that curriculum with the letter he holds there and the course of another curriculum it was
-- converted from (empty when none). `id` keeps the print order.

CREATE TABLE IF NOT EXISTS tbl_reportpenyetaraankurikulum (
    id                 serial PRIMARY KEY,
    f_mahasiswa_id     integer NOT NULL REFERENCES tbl_mahasiswa ON DELETE CASCADE,
    f_kurikulum_baru   smallint NOT NULL,
    f_kodemk_baru      varchar(20) NOT NULL,
    f_namamk_baru      varchar(150) NOT NULL,
    f_sks_baru         smallint NOT NULL DEFAULT 0,
    f_nilaihuruf_baru  varchar(2) NOT NULL DEFAULT '',
    f_semester_baru    smallint,
    f_kodemk_lama      varchar(20) NOT NULL DEFAULT '',
    f_namamk_lama      varchar(150) NOT NULL DEFAULT '',
    f_nilaihuruf_lama  varchar(2) NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS tbl_reportpenyetaraankurikulum_mahasiswa_idx
    ON tbl_reportpenyetaraankurikulum (f_mahasiswa_id, f_kurikulum_baru, id);
