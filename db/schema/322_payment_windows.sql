-- Payment windows of the bank gateway: one per programme for students, and the applicants'
-- two (form fee, re-registration) in a table of exactly one row.

CREATE TABLE IF NOT EXISTS tbl_h2h_batasbayarprogdi (
    f_progdi_id     integer PRIMARY KEY REFERENCES tbl_progdi,
    f_batasawal     timestamp NOT NULL,
    f_batasakhir    timestamp NOT NULL,
    f_tanggalupdate timestamp NOT NULL DEFAULT now(),
    CHECK (f_batasawal < f_batasakhir)
);

CREATE TABLE IF NOT EXISTS tbl_keuanganmhs_batasbayar_camaru (
    f_batasbayar_camaru_id smallint PRIMARY KEY DEFAULT 1 CHECK (f_batasbayar_camaru_id = 1),
    f_awalbayar_formulir   timestamp,
    f_akhirbayar_formulir  timestamp,
    f_awalbayar_her        timestamp,
    f_akhirbayar_her       timestamp
);
-- The one row every save of the applicant windows changes.
INSERT INTO tbl_keuanganmhs_batasbayar_camaru (f_batasbayar_camaru_id) VALUES (1) ON CONFLICT DO NOTHING;
-- The row stays: a delete would make the saves change nothing.
CREATE OR REPLACE RULE tbl_keuanganmhs_batasbayar_camaru_keep AS
    ON DELETE TO tbl_keuanganmhs_batasbayar_camaru DO INSTEAD NOTHING;
