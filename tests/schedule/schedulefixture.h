#pragma once
// What the schedule tests share: the reference-data fixture (own database, data module,
// scripted dialogs, workstation and login), the schedule forms registered, and a KRS table of
// the smallest shape so participant counts can be made.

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

    // n registrations of one schedule (the KRS table appears on first use).
    void addParticipants(const QString &jadwalId, int n) const
    {
        db->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS tbl_krs (f_krs_id serial PRIMARY KEY, f_jadwal_id bigint NOT NULL)"));
        db->exec(QStringLiteral("INSERT INTO tbl_krs (f_jadwal_id) SELECT %1 FROM generate_series(1, %2)").arg(jadwalId).arg(n));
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
