// The read-only KBK grade browse: weights always in the headers, nothing editable.

#include "core/fillers.h"
#include "core/session.h"
#include "grades/registerforms.h"
#include "grades/unitEntriNilaiKBK.h"
#include "grades/unitEntriNilaiKBKBrowse.h"
#include "platform/columncombo.h"
#include "platform/stringgrid.h"
#include "tests/grades/gradesfixture.h"

#include <QtTest>

namespace test_gradelists_browse_ns {
using namespace gradetest;

// Opens the browse window on one class and checks that it shows marks and weights without changing
// either. The weights are read from the column headers, while the database and the recorded
// dialogs show that loading and closing had no side effects. Column numbers come from the entry
// window TfrmEntriNilaiKBK, so both grids must keep the same layout.
class TestGradeListsBrowse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterGradesForms(); }
    void init()
    {
        fx.setUp();
        findClasses(fx);
        gUserName = QStringLiteral("supervisor");
    }
    void cleanup() { fx.tearDown(); }

    void weightsInTheHeaders_data();
    void weightsInTheHeaders();
    void nothingChanges();

private:
    TfrmEntriNilaiKBKBrowse *openClass()
    {
        auto *f = fx.open<TfrmEntriNilaiKBKBrowse>();
        SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
        SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("1"));
        f->cmbDaftarKelasClick();
        SelectComboByText(f->cmbThakad, kThakad);
        SelectColumnComboByKey(f->cmbSemester, QStringLiteral("1"));
        f->cmbPerkuliahan->setCurrentIndex(0);
        // Dialogs are cleared before the class list and the class are loaded, so a later check for
        // no messages covers these two steps and not the set-up.
        fx.dialogs->clear();
        f->cmbJurusanClick();
        SelectColumnComboByKey(f->cmbMatakuliah, kJadwal);
        f->cmbMatakuliahClick();
        return f;
    }
    RefdataFixture fx;
};

void TestGradeListsBrowse::weightsInTheHeaders_data()
{
    QTest::addColumn<QList<int>>("weights");  // empty: no weights row
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // 20 + 20 + 20 + 10 + 10 + 10 = 90. A total other than 100 must still be shown as it is,
    // without a warning.
    QTest::newRow("total 90") << QList<int>{20, 20, 20, 10, 10, 10} << "UTS\n20%" << "ABSEN\n10%";
    QTest::newRow("total 100") << QList<int>{30, 30, 10, 10, 10, 10} << "UTS\n30%" << "ABSEN\n10%";
    QTest::newRow("no weights row") << QList<int>{} << "UTS\n0%" << "ABSEN\n0%";
}

void TestGradeListsBrowse::weightsInTheHeaders()
{
    QFETCH(QList<int>, weights);
    QFETCH(QString, first);
    QFETCH(QString, last);
    // Removed for every case, so that the empty list really means a class without a weights row.
    fx.db->exec(QStringLiteral("delete from tbl_bobotnilai where f_jadwal_id = ") + kJadwal);
    if (!weights.isEmpty())
        setKbkWeights(fx, kJadwal, weights);
    auto *f = openClass();
    QCOMPARE(f->Grid->cell(TfrmEntriNilaiKBK::ColUjiTulis, 0), first);
    QCOMPARE(f->Grid->cell(TfrmEntriNilaiKBK::ColLain, 0), last);
    QVERIFY(fx.dialogs->messages().isEmpty());
    // No ensure step: the class still has no weights row.
    QCOMPARE(fx.count(QStringLiteral("select count(*) from tbl_bobotnilai where f_jadwal_id = ") + kJadwal),
             weights.isEmpty() ? 0 : 1);
    QVERIFY(dataRows(f->Grid) > 0);
    QVERIFY(!f->Grid->isColumnHidden(TfrmEntriNilaiKBK::ColKomputer));
}

void TestGradeListsBrowse::nothingChanges()
{
    setKbkWeights(fx, kJadwal, {30, 30, 10, 10, 10, 10});
    auto *f = openClass();
    // Walks the mark columns as one unbroken range, so a column added between these two is checked
    // as well.
    for (int col = TfrmEntriNilaiKBK::ColUjiTulis; col <= TfrmEntriNilaiKBK::ColLain; ++col)
        QVERIFY(!f->Grid->canEdit(col, 1));
    // The signal and the keys go straight to the grid, trying the two ways in which an edit could
    // start.
    Q_EMIT f->Grid->cellDoubleClicked(TfrmEntriNilaiKBK::ColUjiTulis, 1);
    QTest::keyClicks(f->Grid, QStringLiteral("77"));
    QVERIFY(!f->GradesChanged());
    QVERIFY(f->btnSimpan->isHidden() && f->btnHitungUlang->isHidden() && f->GroupBobot->isHidden());
    f->close();
    // Closing asks nothing because no grade counts as changed.
    QVERIFY(fx.recorded(QStringLiteral("confirm")).isEmpty());
    // The entry window's global pointer must stay null, so a browse window is not mistaken for an
    // open entry window.
    QCOMPARE(frmEntriNilaiKBK, nullptr);
}

QTEST_MAIN(TestGradeListsBrowse)

} // namespace test_gradelists_browse_ns

#include "test_gradelists_browse.moc"
