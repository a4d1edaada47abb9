// The tariff, honorarium-rate and payment-window screens against the database: the initial
// rows, amounts typed as digits, the old-tariff dialog on the listed row, the band dialog
// refusing a band the server refuses, the supporting rates, the windows of ticked programmes
// and the applicants' windows, and the reference output of both tariff prints.

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/session.h"
#include "finance/registerforms.h"
#include "finance/unitBatasPeriodeBayar.h"
#include "finance/unitSetupBatasBayaranCamaru.h"
#include "finance/unitTarifKeuangan.h"
#include "finance/unitTarifKeuangan1.h"
#include "finance/unitTarifKeuanganUKT.h"
#include "finance/unitTarifVakasi.h"
#include "finance/unitTarifVakasi1.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/guard.h"
#include "platform/report.h"
#include "platform/stringgrid.h"
#include "tests/refdata/refdatafixture.h"
#include "tests/support/photoshell.h"
#include "tests/support/shots.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtTest>

// Each test opens the real screen, sets its fields and calls its handlers directly. It then
// compares what the grid shows with what the table holds. Message boxes and confirmations go
// through f.dialogs, where a test queues answers beforehand and reads messages and errors
// afterwards.
class TestTariffForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first init().
    void initTestCase() { RegisterFinanceForms(); }
    void init();
    void cleanup();

    void uktDefaultValueTwiceGivesOneSet();
    void uktTypedAmountSavesItsDigits_data();
    void uktTypedAmountSavesItsDigits();
    void lamaDialogEditsTheListedRow();
    void lamaAmountFieldsTakeDigitsOnly();
    void lamaDeleteAsksFirst();
    void tariffPrints_data();
    void tariffPrints();

    void bandDialogAddsChangesAndKeepsARefusedBand();
    void supportingRatesSaveZeroForEmpty();

    void studentWindowsChangeTickedProgrammesOnly();
    void applicantWindowsTakeTheSameDay();
    void pictures();

private:
    QString q(const QString &sql) const { return f.scalar(sql); }
    TfrmSetupTarifKeuanganUKT *uktTariff(const QString &progdi, const QString &cohort);
    TfrmSetupTarifKeuangan *lamaTariff(const QString &progdi);
    TfrmTarifVakasi *rates();

    RefdataFixture f;
    // A new directory for each test, so that files written by one are not found by the next.
    std::unique_ptr<QTemporaryDir> m_cds;
    // init() hands its address to SetShell(), so it is a member that lives through all the tests
    // rather than a local.
    testsupport::PhotoShell m_shell{QStringLiteral(RUV_TEST_SOURCE_DIR "/../../app/bitmap/header.jpg")};
};

void TestTariffForms::init()
{
    f.setUp();
    gUserName = QStringLiteral("supervisor");  // every programme and class list offered
    SetShell(&m_shell);
    m_cds = std::make_unique<QTemporaryDir>();
    // QTemporaryDir::path() has no slash at the end, so one is added here.
    gCdsDir = m_cds->path() + QLatin1Char('/');
    gReportDir = QStringLiteral(RUV_TEST_SOURCE_DIR "/../../report/");
}

void TestTariffForms::cleanup()
{
    f.tearDown();
    // Resetting the pointer deletes the directory and its files. gCdsDir goes on naming the
    // deleted path until the next init() replaces it.
    m_cds.reset();
}

// Returns the screen with the chosen rows already loaded. The cohort has to be one the combo
// lists: findText() gives -1 for any other, and that clears the choice.
TfrmSetupTarifKeuanganUKT *TestTariffForms::uktTariff(const QString &progdi, const QString &cohort)
{
    auto *w = f.open<TfrmSetupTarifKeuanganUKT>();
    SelectColumnComboByKey(w->cmbJurusan, progdi);
    SelectColumnComboByKey(w->cmbDaftarKelas, QStringLiteral("1"));
    w->cmbThakad->setCurrentIndex(w->cmbThakad->findText(cohort));
    plat::runGuarded([&] { w->btnBrowseClick(); });
    return w;
}

// Pressing the default button a second time must neither add a second set nor raise an error about
// existing rows.
void TestTariffForms::uktDefaultValueTwiceGivesOneSet()
{
    auto *w = uktTariff(QStringLiteral("1"), QStringLiteral("2015"));
    // The cohorts run from 2015 to this year, the last chosen; the programmes are named without
    // their level, programme 0 left out.
    auto *fresh = f.open<TfrmSetupTarifKeuanganUKT>();
    QCOMPARE(fresh->cmbThakad->itemText(0), QStringLiteral("2015"));
    // A second, untouched window is looked at here, because uktTariff() has already changed the
    // choices of the first.
    QCOMPARE(fresh->cmbThakad->currentIndex(), fresh->cmbThakad->count() - 1);
    QCOMPARE(fresh->cmbThakad->currentText(), QString::number(QDate::currentDate().year()));
    QCOMPARE(fresh->cmbJurusan->columnText(0, 0), QStringLiteral("1"));
    QCOMPARE(fresh->cmbJurusan->columnText(2, 0), QStringLiteral("Teknik Informatika"));
    QCOMPARE(dataRows(w->Grid), 0);
    plat::runGuarded([&] { w->BitBtn1Click(); });
    plat::runGuarded([&] { w->BitBtn1Click(); });
    QVERIFY(f.dialogs->errors().isEmpty());
    // One row for each instalment number from 0 to 10, hence 11.
    QCOMPARE(dataRows(w->Grid), 11);
    QCOMPARE(columnTexts(w->Grid, TfrmSetupTarifKeuanganUKT::ColCicilan).join(','), QStringLiteral("0,1,2,3,4,5,6,7,8,9,10"));
    QCOMPARE(columnTexts(w->Grid, TfrmSetupTarifKeuanganUKT::ColTarif10).join(','), QStringLiteral("0,0,0,0,0,0,0,0,0,0,0"));
    // The table is counted as well as the grid, with all three key columns compared at once.
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_tarifkeuangan where (f_progdi_id, f_angkatan, f_daftarkelas_id) "
                                    "= (1, 2015, 1)")),
             11);
}

// "stored" is the table's value after the edit and "shown" the text the handler leaves in the
// cell. They differ for the emptied cell: the cell stays blank while the table keeps the 3000
// inserted by the test.
void TestTariffForms::uktTypedAmountSavesItsDigits_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("separators kept from the shown amount") << 4 << "1,500,000" << "1500000" << "1500000";
    QTest::newRow("plan 10") << 7 << "250000" << "250000" << "250000";
    QTest::newRow("emptied cell saves nothing") << 5 << "" << "3000" << "";
}

void TestTariffForms::uktTypedAmountSavesItsDigits()
{
    QFETCH(int, col);
    QFETCH(QString, typed);
    // Four different amounts, so an edit that lands in the wrong column can't pass for the right
    // one.
    f.db->exec(QStringLiteral("insert into tbl_tarifkeuangan (f_progdi_id, f_angkatan, f_daftarkelas_id, f_cicilanke, "
                              "f_tarif_1, f_tarif_3, f_tarif_6, f_tarif_10) values (1, 2015, 1, 1, 1000, 3000, 6000, 10000)"));
    auto *w = uktTariff(QStringLiteral("1"), QStringLiteral("2015"));
    QCOMPARE(dataRows(w->Grid), 1);
    // Loaded amounts are shown with separators, which is why a typed value may still contain them.
    QCOMPARE(w->Grid->cell(TfrmSetupTarifKeuanganUKT::ColTarif3, 1), QStringLiteral("3,000"));
    QVERIFY(w->Grid->canEdit(col, 1));
    QVERIFY(!w->Grid->canEdit(TfrmSetupTarifKeuanganUKT::ColCicilan, 1));
    // The class list changes without a reload: the edit goes to the row shown.
    SelectColumnComboByKey(w->cmbDaftarKelas, QStringLiteral("2"));
    // GridCellValidate() takes the text by reference and rewrites it, so it needs a variable:
    // "1,500,000" goes in and "1500000" comes out.
    QString value = typed;
    QVERIFY(w->GridCellValidate(col, 1, value));
    QVERIFY(f.dialogs->errors().isEmpty());
    QTEST(value, "shown");
    // Indexed by grid column. The four empty names stand for columns 0 to 3, which no data row
    // uses, so column 4 gives f_tarif_1 and column 7 f_tarif_10.
    static const char *const columns[] = {"", "", "", "", "f_tarif_1", "f_tarif_3", "f_tarif_6", "f_tarif_10"};
    // Still asks for class list 1, though the combo now shows 2: the row that was loaded is the
    // one that must have changed.
    QTEST(q(QStringLiteral("select %1::bigint from tbl_tarifkeuangan where (f_progdi_id, f_angkatan, f_daftarkelas_id) = "
                           "(1, 2015, 1)").arg(QLatin1String(columns[col]))),
          "stored");
}

// Returns the screen after BitBtn1Click. The tests that use it rely on rows being listed by then:
// the delete test needs at least two, the dialog tests one.
TfrmSetupTarifKeuangan *TestTariffForms::lamaTariff(const QString &progdi)
{
    auto *w = f.open<TfrmSetupTarifKeuangan>();
    SelectColumnComboByKey(w->cmbJurusan, progdi);
    SelectColumnComboByKey(w->cmbDaftarKelas, QStringLiteral("1"));
    plat::runGuarded([&] { w->BitBtn1Click(); });
    return w;
}

void TestTariffForms::lamaDialogEditsTheListedRow()
{
    auto *w = lamaTariff(QStringLiteral("1"));
    QVERIFY(dataRows(w->Grid) > 0);
    // Data rows start at 1 in the grid, and column 1 holds the row's key, which the queries below
    // use.
    const int row = 1;
    const QString cohort = w->Grid->cell(TfrmSetupTarifKeuangan::ColAngkatan, row);
    const QString key = w->Grid->cell(1, row);
    // Programme 2 has a row of that cohort too; the choices now name it.
    f.db->exec(QStringLiteral("insert into tbl_tarifkeuanganlama (f_progdi_id, f_angkatan, f_daftarkelas_id) values (2, %1, "
                              "1) on conflict do nothing").arg(cohort));
    // The insert does nothing when such a row already exists; either way exactly one has to be
    // there for the comparison to mean something.
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_tarifkeuanganlama where (f_progdi_id, f_angkatan, "
                                    "f_daftarkelas_id) = (2, %1, 1)").arg(cohort)),
             1);
    // The whole row is read as text, so a change to any of its columns shows.
    const QString otherRow = QStringLiteral("select t::text from tbl_tarifkeuanganlama t where (f_progdi_id, f_angkatan, "
                                            "f_daftarkelas_id) = (2, %1, 1)").arg(cohort);
    const QString otherBefore = q(otherRow);
    // The combo now names programme 2 while the grid still lists programme 1. A dialog that took
    // its key from the combo would save to the wrong row.
    SelectColumnComboByKey(w->cmbJurusan, QStringLiteral("2"));
    w->Grid->setCurrentCell(2, row);
    QString shownCohort;
    const QString shownUkt = q(QStringLiteral("select f_ukt::bigint from tbl_tarifkeuanganlama where f_tarifkeuanganlama_id = ") + key);
    // Registered before the key press, because the steps run while the dialog is open. A failed
    // QCOMPARE in here leaves only the lambda, not the test, so the cohort is carried out and
    // compared afterwards.
    f.onDialog<TfrmSetupTarifKeuangan1>(QStringLiteral("frmSetupTarifKeuangan1"), [&](TfrmSetupTarifKeuangan1 *d) {
        shownCohort = d->edtAngkatan->text();
        QCOMPARE(d->edtUKT->text(), shownUkt);
        d->edtUKT->setText(QStringLiteral("2500000"));
        d->edtCuti->clear();  // emptied: saved as 0
        d->edtSemesterPendek->setText(QStringLiteral("125000"));
        plat::runGuarded([&] { d->btnSimpanClick(); });
    });
    plat::runGuarded([&] { w->GridKeyDown(Qt::Key_Return); });
    QVERIFY2(f.dialogs->errors().isEmpty(), qPrintable(f.dialogs->errors().join('|')));
    QCOMPARE(shownCohort, cohort);
    // The leading 1 shows that the row kept its programme, and the 0 is the field that was
    // emptied.
    QCOMPARE(q(QStringLiteral("select f_progdi_id || ':' || f_ukt::bigint || ':' || f_cuti::bigint || ':' || "
                              "f_tarifsemesterpendek::bigint from tbl_tarifkeuanganlama where f_tarifkeuanganlama_id = ")
               + key),
             QStringLiteral("1:2500000:0:125000"));
    // Programme 2's row of the same cohort must be exactly as it was before the dialog.
    QCOMPARE(q(otherRow), otherBefore);
    // The list reloaded (for the choices now shown) after saving.
    QVERIFY(f.recorded(QStringLiteral("modal")).size() == 1);
}

void TestTariffForms::lamaAmountFieldsTakeDigitsOnly()
{
    auto *w = lamaTariff(QStringLiteral("1"));
    w->Grid->setCurrentCell(2, 1);
    f.onDialog<TfrmSetupTarifKeuangan1>(QStringLiteral("frmSetupTarifKeuangan1"), [&](TfrmSetupTarifKeuangan1 *d) {
        // keyClicks() adds to the text already there, so the field is emptied first.
        d->edtSKS->clear();
        // Letters, the comma and the point are dropped as they are typed, leaving 1, 5, 0, 0, 0.
        QTest::keyClicks(d->edtSKS, QStringLiteral("1a5,0.0x0"));
        QCOMPARE(d->edtSKS->text(), QStringLiteral("15000"));
        d->edtCuti->clear();
        // The exit handler works on the field it is given, not just on edtUKT: an empty one
        // becomes 0 when left.
        d->edtUKTExit(d->edtCuti);
        QCOMPARE(d->edtCuti->text(), QStringLiteral("0"));
    });
    plat::runGuarded([&] { w->GridKeyDown(Qt::Key_Return); });
}

void TestTariffForms::lamaDeleteAsksFirst()
{
    auto *w = lamaTariff(QStringLiteral("1"));
    const int rows = dataRows(w->Grid);
    // At least one row has to remain after the deletion for the row number checked at the end.
    QVERIFY(rows > 1);
    const QString key = w->Grid->cell(1, 1);
    w->Grid->setCurrentCell(2, 1);
    // Answers only the first question with no. The second key press finds no answer queued, and
    // the deletion then goes ahead.
    f.dialogs->confirmAnswers.enqueue(false);
    plat::runGuarded([&] { w->GridKeyDown(Qt::Key_Delete); });
    QCOMPARE(dataRows(w->Grid), rows);
    plat::runGuarded([&] { w->GridKeyDown(Qt::Key_Delete); });
    QCOMPARE(f.recorded(QStringLiteral("confirm")).last(), QStringLiteral("Apakah Data Akan DiHapus ?"));
    QCOMPARE(dataRows(w->Grid), rows - 1);
    // Column 0 is the running number, and it has to start at 1 again once the first row is gone.
    QCOMPARE(w->Grid->cell(0, 1), QStringLiteral("1"));
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_tarifkeuanganlama where f_tarifkeuanganlama_id = ") + key), 0);
}

void TestTariffForms::tariffPrints_data()
{
    QTest::addColumn<bool>("ukt");
    QTest::newRow("UKT") << true;
    QTest::newRow("non-UKT") << false;
}

// Prints one of the two tariffs from rows with known amounts, exports it as text and compares that
// with a stored reference. What can differ between runs is taken out of the text first.
void TestTariffForms::tariffPrints()
{
    QFETCH(bool, ukt);
    plat::Report *report = nullptr;
    plat::ClientDataset *rows = nullptr;
    if (ukt) {
        // Each comparison yields 1 or 0 and so switches an amount on for certain instalments.
        // Every plan comes to 6,000,000: once at instalment 0, 3 x 2,000,000, 6 x 1,000,000 or 10
        // x 600,000.
        f.db->exec(QStringLiteral("insert into tbl_tarifkeuangan (f_progdi_id, f_angkatan, f_daftarkelas_id, f_cicilanke, "
                                  "f_tarif_1, f_tarif_3, f_tarif_6, f_tarif_10) select 1, 2015, 1, n, 6000000 * (n = 0)::int, "
                                  "2000000 * (n between 1 and 3)::int, 1000000 * (n between 1 and 6)::int, 600000 * (n "
                                  "between 1 and 10)::int from generate_series(0, 10) n"));
        auto *w = uktTariff(QStringLiteral("1"), QStringLiteral("2015"));
        // The print shows the last load, whatever the choices show now.
        w->cmbThakad->setCurrentIndex(w->cmbThakad->findText(QStringLiteral("2016")));
        // The entry for 2016 is relabelled 2015, so the combo reads like the loaded cohort
        // although another entry is selected.
        w->cmbThakad->setItemText(w->cmbThakad->currentIndex(), QStringLiteral("2015"));
        plat::runGuarded([&] { w->btnCetakClick(); });
        report = w->frReport1;
        rows = w->RsReport;
        QCOMPARE(rows->recordCount(), 11);
    } else {
        // Adding the year makes each cohort's amount its own, 4002013 to 4002015, so swapped rows
        // would show in the print.
        f.db->exec(QStringLiteral("insert into tbl_tarifkeuanganlama (f_progdi_id, f_angkatan, f_daftarkelas_id, f_ukt, "
                                  "f_registrasi, f_uksm, f_cuti, f_sks, f_spp, f_un, f_tarifsemesterpendek) select 1, y, 1, "
                                  "4000000 + y, 250000, 75000, 500000, 150000, 1200000, 300000, 100000 from "
                                  "generate_series(2013, 2015) y"));
        // Opened here rather than through lamaTariff(), because this test loads the rows with the
        // browse button.
        auto *w = f.open<TfrmSetupTarifKeuangan>();
        SelectColumnComboByKey(w->cmbJurusan, QStringLiteral("1"));
        SelectColumnComboByKey(w->cmbDaftarKelas, QStringLiteral("1"));
        plat::runGuarded([&] { w->btnBrowseClick(); });
        plat::runGuarded([&] { w->btnCetakClick(); });
        report = w->frReport1;
        rows = w->RsReport;
        // The three cohorts inserted above are certain; the demo data may add more.
        QVERIFY(rows->recordCount() >= 3);
    }
    QVERIFY2(f.dialogs->errors().isEmpty(), qPrintable(f.dialogs->errors().join('|')));
    const QString path = m_cds->filePath(QStringLiteral("out.txt"));
    report->exportText(path);
    QFile out(path);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(out.readAll());
    // The printed date changes from day to day, so a fixed mark takes its place before the
    // comparison.
    text.replace(report->variable("tanggal").toString().trimmed(), QStringLiteral("<TANGGAL>"));
    if (!ukt) {
        // Only this test's cohorts: demo rows of other cohorts may come and go.
        QStringList kept;
        // A line that begins with a running number and a year 20xx is a data row and is kept only
        // for 2013 to 2015. A row starting "4 2016" is dropped, while headings and all other lines
        // stay.
        for (const QString &line : text.split(QLatin1Char('\n')))
            if (!line.contains(QRegularExpression(QStringLiteral("^\\s*\\d+\\s+20\\d\\d\\s"))) ||
                line.contains(QRegularExpression(QStringLiteral("^\\s*\\d+\\s+201[3-5]\\s"))))
                kept << line;
        text = kept.join(QLatin1Char('\n'));
    }
    // Gives rptTarifKeuanganUKT.txt for the UKT print and rptTarifKeuangan.txt for the other.
    const QString refPath = QStringLiteral(RUV_TEST_SOURCE_DIR "/data/rptTarifKeuangan%1.txt").arg(ukt ? "UKT" : "");
    // With the variable set, the reference is first written from this run, and the comparison
    // below then reads that same text back. It is meant for renewing the reference after a wanted
    // change in the layout.
    if (qEnvironmentVariableIsSet("RUV_WRITE_REFERENCE")) {
        QFile ref(refPath);
        QVERIFY(ref.open(QIODevice::WriteOnly));
        ref.write(text.toUtf8());
    }
    QFile ref(refPath);
    QVERIFY(ref.open(QIODevice::ReadOnly));
    QCOMPARE(text, QString::fromUtf8(ref.readAll()));
    // Each print shows its own set only.
    QCOMPARE(text.contains(QStringLiteral("Cicil SPP")), ukt);
    QCOMPARE(text.contains(QStringLiteral("Registrasi")), !ukt);
}

// ---- honorarium rates

TfrmTarifVakasi *TestTariffForms::rates()
{
    auto *w = f.open<TfrmTarifVakasi>();
    SelectColumnComboByKey(w->cmbJurusan, QStringLiteral("1"));
    SelectColumnComboByKey(w->cmbDaftarKelas, QStringLiteral("1"));
    // The second entry is stored as f_jenisujian 2, so the queries below ask for (2, 1, 1).
    w->cmbJenisUjian->setCurrentIndex(1);  // UAS
    plat::runGuarded([&] { w->btnBrowseClick(); });
    return w;
}

void TestTariffForms::bandDialogAddsChangesAndKeepsARefusedBand()
{
    // Starts without bands, so the list and the overlaps depend only on what this test adds.
    f.db->exec(QStringLiteral("delete from tbl_tarifvakasi where (f_jenisujian, f_progdi_id, f_daftarkelas_id) = (2, 1, 1)"));
    auto *w = rates();
    QCOMPARE(dataRows(w->Grid), 0);
    QCOMPARE(w->Grid->parentWidget(), w->grpHari);  // the bands sit in their titled group
    QCOMPARE(w->grpHari->title(), QStringLiteral("Tarif Vakasi Nilai Berdasarkan Hari"));
    // Writes all bands in one line by first day, such as "1-7:5000,8-14:4000", so one comparison
    // covers days, rates and the number of bands.
    const QString bands = QStringLiteral("select coalesce(string_agg(f_batasawal || '-' || f_batasakhir || ':' || "
                                         "f_tarifvakasi::bigint, ',' order by f_batasawal), '') from tbl_tarifvakasi where "
                                         "(f_jenisujian, f_progdi_id, f_daftarkelas_id) = (2, 1, 1)");
    // -1 is neither Accepted nor Rejected, so it can't be mistaken for a dialog's result.
    int result = -1;
    // Only prepares the next dialog; the click after it opens one. The days and the rate are
    // captured by value, because the steps run after band() has returned.
    auto band = [&](int first, int last, const QString &rate) {
        f.onDialog<TfrmTarifVakasi1>(QStringLiteral("frmTarifVakasi1"), [&, first, last, rate](TfrmTarifVakasi1 *d) {
            d->edtHariKe1->setValue(first);
            d->edtHariKe2->setValue(last);
            d->edtTarif->setText(rate);
            plat::runGuarded([&] { d->btnSimpanClick(); });
            // Read straight after the save handler: a dialog that had accepted the band would no
            // longer report Rejected.
            result = d->result();
        });
    };
    band(1, 7, QStringLiteral("5000"));
    plat::runGuarded([&] { w->btnTambahClick(); });
    band(8, 14, QStringLiteral("4000"));
    plat::runGuarded([&] { w->btnTambahClick(); });
    QCOMPARE(q(bands), QStringLiteral("1-7:5000,8-14:4000"));
    QCOMPARE(dataRows(w->Grid), 2);

    // Overlapping: the server refuses, the dialog stays open.
    band(5, 9, QStringLiteral("3000"));
    // Days 5 to 9 run into both bands: 5 to 7 into the first, 8 and 9 into the second.
    plat::runGuarded([&] { w->btnTambahClick(); });
    QCOMPARE(f.dialogs->errors().size(), 1);
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(q(bands), QStringLiteral("1-7:5000,8-14:4000"));
    // An empty rate is refused in the dialog.
    band(20, 30, QString());
    // Days 20 to 30 touch neither band, so only the missing rate can be the reason for this
    // refusal.
    plat::runGuarded([&] { w->btnTambahClick(); });
    QCOMPARE(f.dialogs->messages().last().toUpper(), QStringLiteral("TARIF VAKASI BELUM DIMASUKKAN"));
    QCOMPARE(q(bands), QStringLiteral("1-7:5000,8-14:4000"));

    // The listed band is changed by its key.
    w->Grid->setCurrentCell(2, 2);
    // The new days 8 to 21 cover the band's own old days 8 to 14. That is no overlap, since the
    // row is changed and not added beside the old one.
    band(8, 21, QStringLiteral("3500"));
    plat::runGuarded([&] { w->GridKeyDown(Qt::Key_Return); });
    QCOMPARE(q(bands), QStringLiteral("1-7:5000,8-21:3500"));
    QCOMPARE(w->Grid->cell(TfrmTarifVakasi::ColAkhir, 2), QStringLiteral("21"));
}

void TestTariffForms::supportingRatesSaveZeroForEmpty()
{
    // Both exam kinds of the key without rows (the demo has some).
    f.db->exec(QStringLiteral("delete from tbl_tarifvakasipenunjang where (f_progdi_id, f_daftarkelas_id) = (1, 1)"));
    auto *w = rates();
    // Without a stored row the fields are blank rather than 0, so a missing rate can be told from
    // a rate of zero.
    QVERIFY(w->edtNaskah->text().isEmpty() && w->edtHadir->text().isEmpty());
    w->edtMengawas->setText(QStringLiteral("75000"));
    plat::runGuarded([&] { w->btnSimpanClick(); });
    QVERIFY(f.dialogs->errors().isEmpty());
    // The fields left empty show the 0 that was saved for them.
    QCOMPARE(w->edtNaskah->text(), QStringLiteral("0"));
    const QString stored = QStringLiteral("select f_tarifnaskah::bigint || ':' || f_tarifpengawas::bigint || ':' || "
                                          "f_tarifkehadiran::bigint from tbl_tarifvakasipenunjang where (f_jenisujian, "
                                          "f_progdi_id, f_daftarkelas_id) = (2, 1, 1)");
    QCOMPARE(q(stored), QStringLiteral("0:75000:0"));
    // Saved again: one row, changed.
    w->edtHadir->setText(QStringLiteral("20000"));
    plat::runGuarded([&] { w->btnSimpanClick(); });
    QCOMPARE(q(stored), QStringLiteral("0:75000:20000"));
    // Another exam kind shows none.
    w->cmbJenisUjian->setCurrentIndex(0);
    // Setting the index from code is followed by calling the handler, which reloads the fields for
    // the new choice. They come back blank because the rates of both kinds were deleted at the
    // start.
    plat::runGuarded([&] { w->cmbJurusanClick(); });
    QVERIFY(w->edtMengawas->text().isEmpty());
}

// ---- payment windows

void TestTariffForms::studentWindowsChangeTickedProgrammesOnly()
{
    auto *w = f.open<TfrmBatasPeriodeBayar>();
    const int rows = dataRows(w->Grid);
    // Two programmes are needed: the first is ticked for the refused and the cancelled save, the
    // second for the one that goes through.
    QVERIFY(rows >= 2);
    const QString first = w->Grid->cell(1, 1), second = w->Grid->cell(1, 2);
    const QString windows = QStringLiteral("select coalesce(string_agg(f_progdi_id || '=' || fn_h2h_batasawalbayarprogdi("
                                           "f_progdi_id) || '~' || fn_h2h_batasakhirbayarprogdi(f_progdi_id), ',' order by "
                                           "f_progdi_id), '') from tbl_h2h_batasbayarprogdi");
    const QString before = q(windows);
    // Every programme but the second, read from the raw columns, to compare again after the save.
    const QString othersBefore = q(QStringLiteral("select coalesce(string_agg(f_progdi_id || '=' || f_batasawal || '~' || "
                                                  "f_batasakhir, ',' order by f_progdi_id), '') from tbl_h2h_batasbayarprogdi "
                                                  "where f_progdi_id <> ") + w->Grid->cell(1, 2));
    w->edtTglMulai->setDate(QDate(2031, 1, 5));
    w->edtJam1->setTime(QTime(8, 0));
    // The same day is refused, whatever the hours.
    w->edtTglTutup->setDate(QDate(2031, 1, 5));
    w->edtJam2->setTime(QTime(17, 0));
    w->Grid->setChecked(TfrmBatasPeriodeBayar::ColPilih, 1, true);
    plat::runGuarded([&] { w->btnSimpanClick(); });
    // Only the dates are compared: 08:00 to 17:00 on one day is refused too. The applicants'
    // screen accepts such a window.
    QCOMPARE(f.dialogs->messages().last().toUpper(), QStringLiteral("TANGGAL AWAL BAYAR HARUS LEBIH KECIL"));
    QCOMPARE(q(windows), before);
    // Cancelled: nothing changes, the ticks go.
    w->edtTglTutup->setDate(QDate(2031, 1, 20));
    // Queued only now, because the refused save above ends before any question is asked.
    f.dialogs->confirmAnswers.enqueue(false);
    plat::runGuarded([&] { w->btnSimpanClick(); });
    QCOMPARE(q(windows), before);
    // Cancelling clears the ticks as well, so the next save can't take programme 1 along by
    // accident.
    QVERIFY(!w->Grid->isChecked(TfrmBatasPeriodeBayar::ColPilih, 1));
    // Only the ticked programme.
    w->Grid->setChecked(TfrmBatasPeriodeBayar::ColPilih, 2, true);
    plat::runGuarded([&] { w->btnSimpanClick(); });
    QVERIFY(f.dialogs->errors().isEmpty());
    // Date and hour come from separate fields and are joined into one moment: 5 January at 08:00
    // to 20 January at 17:00.
    QCOMPARE(q(QStringLiteral("select fn_h2h_batasawalbayarprogdi(%1) || '~' || fn_h2h_batasakhirbayarprogdi(%1)").arg(second)),
             QStringLiteral("05/01/2031 08:00~20/01/2031 17:00"));
    const QString others = QStringLiteral("select coalesce(string_agg(f_progdi_id || '=' || f_batasawal || '~' || "
                                          "f_batasakhir, ',' order by f_progdi_id), '') from tbl_h2h_batasbayarprogdi where "
                                          "f_progdi_id <> ") + second;
    QCOMPARE(q(others), othersBefore);
    // The grid shows the new window without being opened again, with the rows in the same order
    // and the tick gone.
    QCOMPARE(w->Grid->cell(TfrmBatasPeriodeBayar::ColAwal, 2), QStringLiteral("05/01/2031 08:00"));
    QCOMPARE(w->Grid->cell(1, 1), first);
    QVERIFY(!w->Grid->isChecked(TfrmBatasPeriodeBayar::ColPilih, 2));
}

void TestTariffForms::applicantWindowsTakeTheSameDay()
{
    auto *d = f.open<TfrmBatasPeriodeBayarCamaru>();
    d->edtAwalHer->setDate(QDate(2031, 3, 1));
    d->edtAwalHerJam->setTime(QTime(7, 0));
    d->edtAkhirHer->setDate(QDate(2031, 3, 9));
    d->edtAkhirHerJam->setTime(QTime(23, 59));
    // This button saves only its own pair of dates; the form fee's pair has a button of its own.
    plat::runGuarded([&] { d->btnProsesHerClick(); });
    // One day for the form fee; the other group is read back from the table.
    d->edtTglMulai->setDate(QDate(2031, 2, 2));
    d->edtJam1->setTime(QTime(8, 0));
    d->edtTglTutup->setDate(QDate(2031, 2, 2));
    d->edtJam2->setTime(QTime(16, 30));
    d->edtAkhirHer->setDate(QDate(2031, 12, 31));  // unsaved: replaced by what is stored
    plat::runGuarded([&] { d->btnSimpanClick(); });
    QVERIFY(f.dialogs->errors().isEmpty());
    QCOMPARE(f.dialogs->messages().last().toUpper(), QStringLiteral("DATA SUDAH DI UPDATE"));
    // The leading 1 is the number of rows: both buttons write to the same row, and neither may add
    // another or overwrite the other's pair.
    QCOMPARE(q(QStringLiteral("select count(*) || '|' || string_agg(to_char(f_awalbayar_formulir, 'DD/MM/YYYY HH24:MI') || "
                              "'~' || to_char(f_akhirbayar_formulir, 'DD/MM/YYYY HH24:MI') || '|' || to_char(f_awalbayar_her, "
                              "'DD/MM/YYYY HH24:MI') || '~' || to_char(f_akhirbayar_her, 'DD/MM/YYYY HH24:MI'), ',') from "
                              "tbl_keuanganmhs_batasbayar_camaru")),
             QStringLiteral("1|02/02/2031 08:00~02/02/2031 16:30|01/03/2031 07:00~09/03/2031 23:59"));
    // The unsaved 31 December has given way to the stored 9 March.
    QCOMPARE(d->edtAkhirHer->date(), QDate(2031, 3, 9));
    // A new dialog shows what is stored.
    auto *again = f.open<TfrmBatasPeriodeBayarCamaru>();
    QCOMPARE(again->edtTglTutup->date(), QDate(2031, 2, 2));
    QCOMPARE(again->edtJam2->time(), QTime(16, 30));
    // Cancelled: nothing written, no message.
    const int messages = f.dialogs->messages().size();
    f.dialogs->confirmAnswers.enqueue(false);
    again->edtTglMulai->setDate(QDate(2030, 1, 1));
    plat::runGuarded([&] { again->btnSimpanClick(); });
    QCOMPARE(f.dialogs->messages().size(), messages);
    // The typed date in 2030 has not reached the table.
    QCOMPARE(q(QStringLiteral("select to_char(f_awalbayar_formulir, 'DD/MM/YYYY') from tbl_keuanganmhs_batasbayar_camaru")),
             QStringLiteral("02/02/2031"));
}

// ---- pictures

namespace {
// The window has to be on the screen before it is grabbed. If it doesn't appear in time the result
// is false, and the caller's QVERIFY fails. The fixed size keeps pictures from different runs
// comparable.
bool saveTariffShot(QWidget *w, const QString &name, QSize size)
{
    w->resize(size);
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        return false;
    return testsupport::saveShot(w->grab(), name);
}
} // namespace

// Saves one picture each of the UKT tariff, honorarium and student window screens. The contents
// are not compared with anything; the test fails only if a picture can't be made.
void TestTariffForms::pictures()
{
    auto *w = uktTariff(QStringLiteral("1"), QStringLiteral("2015"));
    // Fills the empty tariff with its default rows, so there is a first row to type the amount
    // into.
    plat::runGuarded([&] { w->BitBtn1Click(); });
    QString value = QStringLiteral("6,000,000");
    QVERIFY(w->GridCellValidate(TfrmSetupTarifKeuanganUKT::ColTarif1, 1, value));
    QVERIFY(saveTariffShot(w, QStringLiteral("tariff-ukt.png"), QSize(1280, 480)));
    auto *r = rates();
    QVERIFY(saveTariffShot(r, QStringLiteral("honorarium-rates.png"), QSize(1100, 420)));
    auto *b = f.open<TfrmBatasPeriodeBayar>();
    QVERIFY(saveTariffShot(b, QStringLiteral("payment-windows.png"), QSize(1100, 420)));
}

// As the class is declared in this .cpp file, its moc file is included at the end for the
// meta-object code.
QTEST_MAIN(TestTariffForms)
#include "test_tariff_forms.moc"
