// Automatic final-exam grading: the server function over a class's rows and the window that
// lists the classes still waiting for their marks and grades the ticked ones.

#include "core/fillers.h"
#include "core/session.h"
#include "grades/registerforms.h"
#include "grades/unitNilaiUASOtomatis.h"
#include "platform/columncombo.h"
#include "platform/stringgrid.h"
#include "tests/grades/gradesfixture.h"

#include <QtTest>

namespace test_gradelists_auto_ns {
using namespace gradetest;

// Checks automatic final-exam grading at two levels: the server function called directly in SQL,
// and the window that lists classes and processes the ticked ones. Both work on the class kJadwal,
// whose weights init sets before every test. The function's effect is read back from the marks,
// the class's f_status_uas_otomatis flag and the transcript. That flag also ties the two levels
// together, because it keeps a graded class in the window's list.
class TestGradeListsAuto : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterGradesForms(); }
    void init();
    void cleanup() { fx.tearDown(); }

    void serverFillsOnlyMissingMarksOnce();
    void listing_data();
    void listing();
    void processesTickedClassesOnlyAfterOk();

private:
    // The period is chosen before btnBrowseClick, which fills the grid for it. Database changes a
    // test wants to see listed must therefore be made before this call.
    TfrmNilaiUASOtomatis *openWindow()
    {
        auto *w = fx.open<TfrmNilaiUASOtomatis>();
        SelectComboByText(w->cmbThakad, kThakad);
        SelectColumnComboByKey(w->cmbSemester, QStringLiteral("1"));
        w->cmbPerkuliahan->setCurrentIndex(0);
        w->btnBrowseClick();
        return w;
    }
    // The ids come in student number order, so k[0], k[1] and so on name the same students
    // throughout a test.
    QStringList krs(const QString &jadwal)
    {
        return fx.scalar(QStringLiteral("select string_agg(f_krs_id::text, ',' order by f_npm) from v_krsmhs where "
                                        "f_jadwal_id = %1").arg(jadwal)).split(',');
    }
    RefdataFixture fx;
};

void TestGradeListsAuto::init()
{
    fx.setUp();
    findClasses(fx);
    gUserName = QStringLiteral("supervisor");
    // Only the first two parts carry weight, half each, so the expected totals can be worked out
    // by hand.
    setKbkWeights(fx, kJadwal, {50, 50, 0, 0, 0, 0});
}

// Covers a first run, a repeat without effect, and a run after one row was put back to the old
// scheme. The class needs at least four registrations, as k[3] is used.
void TestGradeListsAuto::serverFillsOnlyMissingMarksOnce()
{
    const QStringList k = krs(kJadwal);
    // A KBK row with a written test only, one with both papers, one with nothing.
    fx.db->exec(QStringLiteral("select fn_prosesinputnilai_kbk(%1, 80, null, null, null, null, null, 'x', 'y')").arg(k[0]));
    fx.db->exec(QStringLiteral("select fn_prosesinputnilai_kbk(%1, 60, 90, null, null, null, null, 'x', 'y')").arg(k[1]));
    // User and update time are in the snapshot as well, so rewriting the row with equal marks
    // would also be noticed.
    const QString before1 = krsRow(fx, k[1], {"f_ujimakalah", "f_totalnilai", "f_username", "f_tanggalupdate"});
    // The function returns the number of rows it filled: the whole class except k[1], which
    // already had both marks.
    QCOMPARE(fx.scalar(QStringLiteral("select fn_prosesnilaiuasotomatis(%1)").arg(kJadwal)),
             QString::number(k.size() - 1));
    // The written mark of 80 is copied to the missing paper, and 80 x 50% + 80 x 50% = 80.
    QCOMPARE(krsRow(fx, k[0], {"f_ujitulis", "f_ujimakalah", "f_totalnilai", "f_nilaihuruf"}),
             QStringLiteral("80.00|80.00|80.00|A-"));
    QCOMPARE(krsRow(fx, k[1], {"f_ujimakalah", "f_totalnilai", "f_username", "f_tanggalupdate"}), before1);
    // With no written mark to copy, the missing one becomes 0, and the row ends with a total of 0
    // and an E.
    QCOMPARE(krsRow(fx, k[2], {"f_ujimakalah", "f_totalnilai", "f_nilaihuruf"}), QStringLiteral("0.00|0.00|E"));
    QCOMPARE(fx.scalar(QStringLiteral("select f_status_uas_otomatis from v_jadwal where f_jadwal_id = ") + kJadwal),
             QStringLiteral("1"));
    // The transcript follows the derived letter.
    QCOMPARE(fx.scalar(QStringLiteral("select t.f_nilaihuruf from tbl_transkrip t join tbl_krs k using (f_mahasiswa_id, "
                                      "f_matakuliah_id) where k.f_krs_id = ") + k[0]),
             QStringLiteral("A-"));
    // A second run finds nothing missing.
    const QString all = fx.scalar(QStringLiteral("select string_agg(concat_ws('/', f_ujimakalah, f_totalnilai, "
                                                 "f_tanggalupdate), ',' order by f_krs_id) from tbl_krs where f_jadwal_id = ") + kJadwal);
    QCOMPARE(fx.scalar(QStringLiteral("select fn_prosesnilaiuasotomatis(%1)").arg(kJadwal)), QStringLiteral("0"));
    QCOMPARE(fx.scalar(QStringLiteral("select string_agg(concat_ws('/', f_ujimakalah, f_totalnilai, f_tanggalupdate), "
                                      "',' order by f_krs_id) from tbl_krs where f_jadwal_id = ") + kJadwal),
             all);
    // An old-scheme row takes its UTS mark.
    fx.db->exec(QStringLiteral("update tbl_krs set f_ujitulis = null, f_ujimakalah = null, f_nilaiuts = 64, "
                               "f_nilaiuas = null where f_krs_id = ") + k[3]);
    // Exactly one row is filled, because the first run completed the others. With both KBK marks
    // null, k[3] is treated as old-scheme and its UTS mark of 64 becomes the UAS mark.
    QCOMPARE(fx.scalar(QStringLiteral("select fn_prosesnilaiuasotomatis(%1)").arg(kJadwal)), QStringLiteral("1"));
    QCOMPARE(krsRow(fx, k[3], {"f_nilaiuas"}), QStringLiteral("64.00"));
}

void TestGradeListsAuto::listing_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("listed");
    QTest::newRow("participants, no final mark") << "none" << true;
    QTest::newRow("a final mark in") << "mark" << false;
    // Same marks as the row above; only the flag differs, and it alone brings the class back into
    // the list.
    QTest::newRow("a final mark in, graded automatically") << "flag" << true;
    QTest::newRow("no participants") << "empty" << false;
}

void TestGradeListsAuto::listing()
{
    QFETCH(QString, state);
    QFETCH(bool, listed);
    const QStringList k = krs(kJadwal);
    // The "mark" and "flag" states both need a final mark; "none" keeps its participants unmarked
    // and "empty" loses them below.
    if (state != QLatin1String("none") && state != QLatin1String("empty"))
        fx.db->exec(QStringLiteral("select fn_prosesinputnilai_kbk(%1, 80, 70, 0, 0, 0, 0, 'x', 'y')").arg(k[0]));
    if (state == QLatin1String("flag"))
        fx.db->exec(QStringLiteral("update tbl_jadwal set f_status_uas_otomatis = 1 where f_jadwal_id = ") + kJadwal);
    if (state == QLatin1String("empty"))
        fx.db->exec(QStringLiteral("delete from tbl_krs where f_jadwal_id = ") + kJadwal);
    auto *w = openWindow();
    // Row 0 is the header, so a listed class is found at row 1 or later.
    QCOMPARE(rowOfKey(w->Grid, kJadwal) > 0, listed);
    QVERIFY(w->btnProses->isEnabled());
}

void TestGradeListsAuto::processesTickedClassesOnlyAfterOk()
{
    auto *w = openWindow();
    const int row = rowOfKey(w->Grid, kJadwal);
    QVERIFY(row > 0);
    // More than one class must be listed, or the later count could not show that unticked classes
    // are left out.
    QVERIFY(dataRows(w->Grid) > 1);
    // "PIlih Semua" ticks every row and unticks them again.
    w->cekAll->setChecked(true);
    w->cekAllClick();
    QCOMPARE(w->Grid->isChecked(TfrmNilaiUASOtomatis::ColPilih, dataRows(w->Grid)), true);
    w->cekAll->setChecked(false);
    w->cekAllClick();
    for (int r = 1; r <= dataRows(w->Grid); ++r)
        QVERIFY(!w->Grid->isChecked(TfrmNilaiUASOtomatis::ColPilih, r));
    w->Grid->setChecked(TfrmNilaiUASOtomatis::ColPilih, row, true);
    const QString flagged = QStringLiteral("select count(*) from tbl_jadwal where f_status_uas_otomatis = 1");
    // Compared as a difference, so classes that already carry the flag do not matter.
    const int before = fx.count(flagged);
    fx.dialogs->confirmAnswers.enqueue(false);
    w->btnProsesClick();
    QCOMPARE(fx.recorded(QStringLiteral("confirm")), QStringList{TfrmNilaiUASOtomatis::kAskProcess});
    QCOMPARE(fx.count(flagged), before);
    // The one queued refusal is used up, so this second click counts as confirmed. The tick must
    // have survived the refusal, as it is not set again.
    w->btnProsesClick();
    QCOMPARE(fx.dialogs->errors(), QStringList());
    QCOMPARE(fx.count(flagged), before + 1);
    QCOMPARE(fx.scalar(QStringLiteral("select f_status_uas_otomatis from tbl_jadwal where f_jadwal_id = ") + kJadwal),
             QStringLiteral("1"));
    // The processed class is still listed thanks to its flag, and the cursor stays on its row.
    QCOMPARE(w->Grid->currentRow(), row);
}

QTEST_MAIN(TestGradeListsAuto)

} // namespace test_gradelists_auto_ns

#include "test_gradelists_auto.moc"
