// Student statements, histories and the cohort's balances over the finance report fixture:
// the search as typed, the lookup filling the number only, the period's lines in order, the
// history's groups, the cohort list per period and over all time, the detail ledger and the
// print title, with the prints against their references.

#include "core/fieldslots.h"
#include "core/fillers.h"
#include "core/session.h"
#include "finance/registerforms.h"
#include "finance/studentstatements.h"
#include "finance/unitDetilKeuanganMhs.h"
#include "lookup/lookupregistry.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "platform/stringgrid.h"
#include "tests/finance/finreporttest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// The blank at the end belongs to the value that goes into the two prints compared with it.
const QString kDay = QStringLiteral("01 Januari 2030 ");  // in place of the server's date
}

// Covers three windows: the statement of one period, the history of one student and the balances
// of a cohort. The first two are driven by typing a student number and browsing; the third goes
// through cohort(), which sets the filters and loads the grid. Dialogs are answered by handlers in
// fx.dialogs, which must be in place before the key or click that opens them.
class TestFinReportStatements : public FinReportTest {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterFinanceForms(); }
    void init();
    void cleanup() { tearDownReports(); }

    void statementPrintsThePeriodsLinesInOrder();
    void search_data();
    void search();
    void lookupFillsTheNumberOnly();
    void historyGroupsBySemesterAndYear();
    void cohortList_data();
    void cohortList();
    void enterOpensTheDetailLedgerReadOnly();
    void printTitleFollowsTheBoxAtPrintTime();

private:
    TfrmLaporanKeuanganSemester *cohort(bool perSemester);
    // The fixture's rows of the grid: NIM -> bill|paid|balance.
    QMap<QString, QString> fixtureRows(const plat::StringGrid *grid) const;
};

void TestFinReportStatements::init()
{
    // The ledger has to exist before the updates below, which match its rows by student number.
    // The first gives two lines the same moment, so that the order of types decides; the second
    // places the Genap line in February 2028, after both of them.
    setUpLedger();
    // One moment for F01's two lines of the first semester: the type orders them.
    q(QStringLiteral("update tbl_keuangan set f_tanggaltransaksi = timestamp '2027-08-20 09:00' where f_mahasiswa_id = "
                     "(select f_mahasiswa_id from tbl_mahasiswa where f_npm = '27F01') and f_semester = 1"));
    q(QStringLiteral("update tbl_keuangan set f_tanggaltransaksi = timestamp '2028-02-01 09:00' where f_mahasiswa_id = "
                     "(select f_mahasiswa_id from tbl_mahasiswa where f_npm = '27F01') and f_semester = 2"));
}

void TestFinReportStatements::statementPrintsThePeriodsLinesInOrder()
{
    auto *f = fx.open<TfrmReportKeuanganMhs>();
    f->edtNIM->setText(QStringLiteral("27F01"));
    SelectComboByText(f->cmbThakad, finreport::kYear);
    f->cmbSemester->setCurrentIndex(0);
    f->cmbPerkuliahan->setCurrentIndex(0);
    f->btnBrowse->click();
    QCOMPARE(gCdsFile, QStringLiteral("rptKeuanganMHS.cds"));
    // The period's two lines, UKV first at the same moment; the second semester's line out.
    QCOMPARE(column(f, "f_jeniskeuangan_id"), (QStringList{"2", "1"}));
    QCOMPARE(f->frReport1->variable(QStringLiteral("periode")).toString(), QStringLiteral("2027/2028 Ganjil Reguler"));
    QCOMPARE(f->frReport1->variable(QStringLiteral("jurusan")).toString(), QStringLiteral("S1 Teknik Informatika"));
    QCOMPARE(f->frReport1->variable(QStringLiteral("nama")).toString(), QStringLiteral("ANI LUNAS"));
    // The name box carries the student's database id as its hint, beside the name it shows.
    QCOMPARE(FieldHint(f->edtNama), q(QStringLiteral("select f_mahasiswa_id from tbl_mahasiswa where f_npm = '27F01'")));
    QVERIFY(f->frPreview1->pageCount() >= 1);
    f->frReport1->setVariable(QStringLiteral("tanggal"), kDay);
    QVERIFY(printMatches(f->frReport1, QStringLiteral("rptKeuanganMHS.csv")));
}

// The text is not trimmed for the search, yet blanks alone count as empty. So " 27F01 " gives one
// message although 27F01 exists, while three blanks give none.
void TestFinReportStatements::search_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("messages");
    QTest::newRow("empty: nothing") << "" << 0;
    QTest::newRow("blanks only: nothing") << "   " << 0;
    QTest::newRow("blanks around: searched as typed, not found") << " 27F01 " << 1;
    QTest::newRow("unknown") << "99X99" << 1;
}

void TestFinReportStatements::search()
{
    QFETCH(QString, typed);
    QFETCH(int, messages);
    auto *f = fx.open<TfrmReportKeuanganMhsHistori>();
    f->edtNIM->setText(typed);
    f->btnBrowse->click();
    QCOMPARE(fx.dialogs->messages().size(), messages);
    if (messages > 0)
        QVERIFY(fx.dialogs->messages().first().startsWith(QStringLiteral("Tidak Ada Mahasiswa Dengan NIM : ") + typed)
                || fx.dialogs->messages().first().startsWith(QStringLiteral("TIDAK ADA MAHASISWA DENGAN NIM")));
    // These two checks hold for the quiet rows and the rows with a message alike: a search without
    // a result leaves no page and no name behind.
    QCOMPARE(f->frPreview1->pageCount(), 0);
    QVERIFY(f->edtNama->text().isEmpty());
}

void TestFinReportStatements::lookupFillsTheNumberOnly()
{
    auto *statement = fx.open<TfrmReportKeuanganMhs>();
    auto *history = fx.open<TfrmReportKeuanganMhsHistori>();
    // Both windows are open at once, so a pick sent to the wrong one would show. The numbers 6 and
    // 7 tell the receivers apart, and from the picked row the test expects just the student number
    // to arrive; the name stays empty and nothing is loaded.
    DeliverLookupPick(Lookup::Student, 6, {QStringLiteral("1"), QStringLiteral("27F02"), QStringLiteral("BUDI UKV")});
    DeliverLookupPick(Lookup::Student, 7, {QStringLiteral("1"), QStringLiteral("27F03"), QStringLiteral("CICI NOL")});
    QCOMPARE(statement->edtNIM->text(), QStringLiteral("27F02"));
    QCOMPARE(history->edtNIM->text(), QStringLiteral("27F03"));
    QVERIFY(statement->edtNama->text().isEmpty());
    QCOMPARE(statement->frPreview1->pageCount(), 0);
    QCOMPARE(history->frPreview1->pageCount(), 0);
}

void TestFinReportStatements::historyGroupsBySemesterAndYear()
{
    auto *f = fx.open<TfrmReportKeuanganMhsHistori>();
    f->edtNIM->setText(QStringLiteral("27F01"));
    f->btnBrowseClick();
    QCOMPARE(gCdsFile, QStringLiteral("rptKeuanganMHSHistori.cds"));
    QCOMPARE(column(f, "f_group"),
             (QStringList{"Ganjil-2027/2028", "Ganjil-2027/2028", "Genap-2027/2028"}));
    QCOMPARE(column(f, "f_jeniskeuangan_id"), (QStringList{"1", "2", "1"}));
    // The history spans several periods, so it has no period title; a missing variable and an
    // empty one are both accepted.
    QVERIFY(!f->frReport1->variable(QStringLiteral("periode")).isValid()
            || f->frReport1->variable(QStringLiteral("periode")).toString().isEmpty());
    f->frReport1->setVariable(QStringLiteral("tanggal"), kDay);
    QVERIFY(printMatches(f->frReport1, QStringLiteral("rptKeuanganMHSHistori.csv")));
}

TfrmLaporanKeuanganSemester *TestFinReportStatements::cohort(bool perSemester)
{
    auto *f = fx.open<TfrmLaporanKeuanganSemester>();
    f->cmbJurusan->selectByKey(1, QStringLiteral("TI"));
    SelectComboByText(f->cmbAngkatan, QStringLiteral("2027"));
    SelectComboByText(f->cmbThakad, finreport::kYear);
    f->cmbSemester->setCurrentIndex(0);
    f->cmbPerkuliahan->setCurrentIndex(0);
    // The box starts ticked, so a click turns the per-period view off and the list then runs over
    // all time. The period is chosen in both cases, which lets the title test switch back to it
    // later.
    if (!perSemester)
        f->cekSemester->click();
    f->btnBrowseClick();
    return f;
}

// Row 0 holds the titles, so reading starts at 1. Only numbers beginning with 27F are kept, which
// leaves other students in the grid out of the comparison. A student who is absent gives an empty
// string from value(), and that fails against the expected amounts.
QMap<QString, QString> TestFinReportStatements::fixtureRows(const plat::StringGrid *grid) const
{
    QMap<QString, QString> rows;
    for (int r = 1; r < grid->rowCount(); ++r)
        if (grid->cell(2, r).startsWith(QLatin1String("27F")))
            rows.insert(grid->cell(2, r), grid->cell(5, r) + QLatin1Char('|') + grid->cell(6, r) + QLatin1Char('|')
                                              + grid->cell(7, r));
    return rows;
}

// The amounts are bill, paid and balance. 27F02 was billed 3,600,000 and paid 3,000,000, which
// leaves 600,000. Over all time 27F01 rises by the second semester's 2,500,000, from 3,600,000 to
// 6,100,000. 27F03 has a bill of 0 and is listed all the same.
void TestFinReportStatements::cohortList_data()
{
    QTest::addColumn<bool>("perSemester");
    QTest::addColumn<QString>("f01");
    QTest::addColumn<QString>("f02");
    QTest::addColumn<QString>("f03");
    QTest::newRow("one period") << true << "3,600,000|3,600,000|0" << "3,600,000|3,000,000|600,000" << "0|0|0";
    // F01's second semester counts too; every line is inactive in the fixture.
    QTest::newRow("all time: every type and period")
        << false << "6,100,000|6,100,000|0" << "3,600,000|3,000,000|600,000" << "0|0|0";
}

void TestFinReportStatements::cohortList()
{
    QFETCH(bool, perSemester);
    QFETCH(QString, f01);
    QFETCH(QString, f02);
    QFETCH(QString, f03);
    auto *f = cohort(perSemester);
    QCOMPARE(f->cmbThakad->isEnabled(), perSemester);
    const QMap<QString, QString> rows = fixtureRows(f->Grid);
    QCOMPARE(rows.value(QStringLiteral("27F01")), f01);
    QCOMPARE(rows.value(QStringLiteral("27F02")), f02);
    QCOMPARE(rows.value(QStringLiteral("27F03")), f03);
    QVERIFY(!rows.contains(QStringLiteral("27F04")));  // another programme
    QVERIFY(f->btnCetak->isEnabled());
    QVERIFY(f->Grid->isColumnHidden(1));
    QCOMPARE(f->Grid->cell(0, 1), QStringLiteral("1"));
    QCOMPARE(f->Grid->cell(8, 1).isEmpty(), false);
    // Titles centred; a student's number and name to the left, the amounts to the right.
    // Every column: number, id, NIM, name, class, the three amounts, group, status.
    const QList<Qt::Alignment> dataRow{Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignLeft,    Qt::AlignLeft,
                                       Qt::AlignHCenter, Qt::AlignRight,   Qt::AlignRight,   Qt::AlignRight,
                                       Qt::AlignHCenter, Qt::AlignHCenter};
    // The number of columns is compared first, so that at() in the loop stays inside the expected
    // list. The mask removes the vertical part of the alignment, which is not under test.
    QCOMPARE(f->Grid->colCount(), int(dataRow.size()));
    for (int col = 0; col < f->Grid->colCount(); ++col) {
        QCOMPARE(f->Grid->cellAlignment(col, 0) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(f->Grid->cellAlignment(col, 1) & Qt::AlignHorizontal_Mask, dataRow.at(col));
    }
    QVERIFY(QFileInfo::exists(gCdsDir + QStringLiteral("rptKeuanganMHSBayarSemester.cds")));
    // A second load with fewer students shows only them.
    SelectComboByText(f->cmbAngkatan, QStringLiteral("1990"));
    f->btnBrowseClick();
    QVERIFY(f->Grid->isEmptyList());
}

void TestFinReportStatements::enterOpensTheDetailLedgerReadOnly()
{
    auto *f = cohort(true);
    int row = 1;
    // The row number is tested before the cell is read, so the search ends cleanly at the last
    // row. The check after the loop tells a student found from a search that ran out.
    while (row < f->Grid->rowCount() && f->Grid->cell(2, row) != QLatin1String("27F02"))
        ++row;
    QVERIFY(row < f->Grid->rowCount());
    QString shownId;
    bool groupLocked = false;
    // The handler stands in for the user while the ledger dialog is open. It copies what the test
    // needs into local variables, because the checks come after the dialog has returned.
    fx.dialogs->modalHandlers[QStringLiteral("frmDetilKeuanganMhs")] = [&](QWidget *w) {
        auto *d = static_cast<TfrmDetilKeuanganMhs *>(w);
        shownId = d->StudentId();
        groupLocked = !d->cmbReduksi->isEnabled() && !d->cmbRelasi->isEnabled() && !d->cmbCaraBayar->isEnabled();
        return 0;
    };
    f->Grid->setCurrentCell(3, row);
    f->GridKeyDown(Qt::Key_Return);
    QCOMPARE(shownId, q(QStringLiteral("select f_mahasiswa_id from tbl_mahasiswa where f_npm = '27F02'")));
    QVERIFY(groupLocked);
    // The header row or an empty list opens nothing.
    shownId.clear();
    f->Grid->setCurrentCell(3, 0);
    f->GridDblClick();
    QVERIFY(shownId.isEmpty());
    // After the reset, row 1 can still be the current cell but holds no student, so Enter must not
    // open the ledger.
    f->ResetGrid();
    f->Grid->setCurrentCell(3, 1);
    f->GridKeyDown(Qt::Key_Return);
    QVERIFY(shownId.isEmpty());
}

void TestFinReportStatements::printTitleFollowsTheBoxAtPrintTime()
{
    auto *f = cohort(true);
    QString title;
    // The title is read while the preview is open, when the print has just set it. No browse lies
    // between the clicks, so a changed title can come only from the state of the box at print time
    // and not from the loaded list.
    fx.dialogs->modalHandlers[QStringLiteral("ReportPreviewWindow")] = [&](QWidget *) {
        title = f->frReport1->variable(QStringLiteral("thakad")).toString();
        return 0;
    };
    f->cekSemester->click();  // loaded per period, printed over all time
    f->btnCetakClick();
    QCOMPARE(title, QStringLiteral("Seluruh Semester"));
    f->cekSemester->click();
    f->btnCetakClick();
    QCOMPARE(title, QStringLiteral("2027/2028 Ganjil Reguler"));
    QVERIFY(f->frReport1->variable(QStringLiteral("tanggal")).toString().startsWith(QStringLiteral("Tgl Cetak ")));
    // The fixture's rows of the print against the reference.
    f->cmbJurusan->selectByKey(1, QStringLiteral("MN"));
    f->btnBrowseClick();
    f->btnCetakClick();
    // The date is fixed after btnCetakClick(), because printing writes its own "Tgl Cetak" text
    // into this variable; set earlier, the fixed value would be overwritten before the comparison.
    f->frReport1->setVariable(QStringLiteral("tanggal"), finreport::kPrintedAt);
    QVERIFY(printMatches(f->frReport1, QStringLiteral("rptKeuanganMHSBayarSemester.csv")));
}

QTEST_MAIN(TestFinReportStatements)
#include "test_finreport_statements.moc"
