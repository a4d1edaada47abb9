#pragma once
// What the schedule tests share: the reference-data fixture (own database, data module,
// scripted dialogs, workstation and login), the schedule forms registered, and participants
// made as real KRS rows.

#include "core/fillers.h"
#include "core/formregistry.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "schedule/registerforms.h"
#include "schedule/unitJadwal.h"
#include "tests/refdata/refdatafixture.h"
#include "tests/support/shots.h"

#include <QComboBox>
#include <QDir>
#include <QPixmap>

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

    QString progdiId(const QString &code) const
    {
        return scalar(QStringLiteral("select f_progdi_id from tbl_progdi where f_kodeprogdi = '%1'").arg(code));
    }

    // The schedule window as the menu opens it, on a programme and curriculum year, listed
    // unless `browse` is false.
    TfrmJadwal *openJadwal(const QString &progdi, const QString &kurikulum, bool browse = true)
    {
        auto *w = static_cast<TfrmJadwal *>(FindFormClass(QStringLiteral("TfrmJadwal"))());
        forms << w;
        w->cmbJurusan->selectByKey(0, progdiId(progdi));
        plat::runGuarded([&] { w->cmbJurusanClick(); });
        SelectComboByText(w->cmbKurikulum, kurikulum);
        plat::runGuarded([&] { w->cmbKurikulumClick(); });
        if (browse)
            plat::runGuarded([&] { w->btnBrowseClick(); });
        return w;
    }

    // A window's period combos on the schedule's own year, semester and lecture kind, as the
    // operator picks them (choosing a class list leaves them where they were).
    void choosePeriodOf(const QString &jadwalId, QComboBox *thakad, plat::ColumnComboBox *semester,
                        QComboBox *perkuliahan) const
    {
        const QStringList p = scalar(QStringLiteral("select concat_ws('|', f_thakad, f_semester, f_perkuliahan) from "
                                                    "tbl_jadwal where f_jadwal_id = %1").arg(jadwalId)).split('|');
        SelectComboByText(thakad, p.value(0));
        SelectColumnComboByKey(semester, p.value(1));
        perkuliahan->setCurrentIndex(p.value(2).toInt() - 1);
    }
    // The same for the period of the class list's first class, when it has one.
    void choosePeriodOfList(const QString &list, QComboBox *thakad, plat::ColumnComboBox *semester,
                            QComboBox *perkuliahan) const
    {
        const QString first = scalar(QStringLiteral("select min(f_jadwal_id) from tbl_jadwal where f_daftarkelas_id = %1").arg(list));
        if (!first.isEmpty())
            choosePeriodOf(first, thakad, semester, perkuliahan);
    }

    // Shows the form and draws it; the picture is saved as `name` when RUV_SHOT_DIR names a
    // folder. False when it could not be drawn or saved.
    static bool saveShot(QWidget *w, const QString &name)
    {
        w->show();
        return QTest::qWaitForWindowExposed(w) && testsupport::saveShot(w->grab(), name);
    }

    // A copy of schedule `of` under another letter, as a joint member of `host`.
    QString addJointMember(const QString &host, const QString &of, const QString &letter = QStringLiteral("E")) const
    {
        return scalar(QStringLiteral("insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, "
                                     "f_semester, f_perkuliahan, f_kelas, f_jadwalgabungan_id) select f_matakuliah_id, "
                                     "f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan, '%1', %2 "
                                     "from tbl_jadwal where f_jadwal_id = %3 returning f_jadwal_id")
                          .arg(letter, host, of));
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
