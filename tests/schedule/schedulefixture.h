#pragma once
// What the schedule tests share: the reference-data fixture (own database, data module,
// scripted dialogs, workstation and login), the schedule forms registered, and participants
// made as real KRS rows.

#include "schedule/registerforms.h"
#include "tests/refdata/refdatafixture.h"

class ScheduleFixture : public RefdataFixture {
public:
    void setUp()
    {
        RefdataFixture::setUp();
        gUserName = QStringLiteral("supervisor");  // every programme and class list
        gAuthorityGroupId = 5;
    }

    QString id(const QString &sql) const { return scalar(sql); }

    // n registrations of one schedule: n new students of its programme and class list, each
    // with a KRS row of it.
    void addParticipants(const QString &jadwalId, int n) const
    {
        db->exec(QStringLiteral(
                     "WITH j AS (SELECT * FROM tbl_jadwal WHERE f_jadwal_id = %1), "
                     "s AS (INSERT INTO tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan) "
                     "      SELECT 'P' || %1 || '-' || nextval('tbl_mahasiswa_f_mahasiswa_id_seq'), 'PESERTA', "
                     "             j.f_progdi_id, j.f_daftarkelas_id, 2024 FROM j, generate_series(1, %2) "
                     "      RETURNING f_mahasiswa_id) "
                     "INSERT INTO tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, "
                     "                     f_perkuliahan) "
                     "SELECT s.f_mahasiswa_id, j.f_matakuliah_id, j.f_jadwal_id, j.f_thakad, j.f_semester, "
                     "j.f_perkuliahan FROM s, j")
                     .arg(jadwalId)
                     .arg(n));
    }

    // The demo schedule of a programme's course, curriculum year and letter.
    QString schedule(const QString &progdi, const QString &kode, int kurikulum, const QString &kelas) const
    {
        return scalar(QStringLiteral("SELECT j.f_jadwal_id FROM tbl_jadwal j JOIN tbl_matakuliah m USING (f_matakuliah_id) "
                                     "JOIN tbl_progdi p ON p.f_progdi_id = j.f_progdi_id WHERE p.f_kodeprogdi = '%1' "
                                     "AND m.f_kodemk = '%2' AND m.f_kurikulum = %3 AND j.f_kelas = '%4'")
                          .arg(progdi, kode)
                          .arg(kurikulum)
                          .arg(kelas));
    }
};
