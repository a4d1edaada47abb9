-- Joint schedules and per-schedule tariffs: what the joint-schedule dialog reads of identical
-- courses, and the special course tariff a schedule may carry per student cohort.

-- The joint dialog shows the credits of each identical course too (column added at the end).
CREATE OR REPLACE VIEW v_matakuliahidentik AS
SELECT i.f_matakuliahidentik_id, i.f_matakuliah_id, i.f_matakuliah_id_identik,
       m.f_kodemk, m.f_namamk, m.f_progdi_id, m.f_kurikulum, m.f_sks
FROM tbl_matakuliahidentik i
JOIN tbl_matakuliah m ON m.f_matakuliah_id = i.f_matakuliah_id_identik;

-- A schedule's special tariff for one cohort (intake year), in whole rupiah. No row means the
-- course's own tariff applies; the tariff goes with its schedule.
CREATE TABLE tbl_tarifjadwal (
    f_tarifjadwal_id bigserial PRIMARY KEY,
    f_jadwal_id      bigint NOT NULL REFERENCES tbl_jadwal ON DELETE CASCADE,
    f_angkatan       integer NOT NULL CHECK (f_angkatan BETWEEN 1900 AND 2999),
    f_tarif          d_rupiah NOT NULL CHECK (f_tarif > 0),
    f_username       varchar(50),
    f_komputer       varchar(50),
    f_tanggalupdate  timestamp DEFAULT now(),
    UNIQUE (f_jadwal_id, f_angkatan)
);
