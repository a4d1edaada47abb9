// The split dialog, the reductions screen with the KRS information and the receipts, driven
// through their handlers against the demo database, with a recording printer.

#include "core/fillers.h"
#include "core/formats.h"
#include "core/forminstance.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/shell.h"
#include "finance/ledgergrid.h"
#include "finance/registerforms.h"
#include "finance/unitCetakKeuanganMhs.h"
#include "finance/unitCetakKeuanganMhs1.h"
#include "finance/unitKRSMhs.h"
#include "finance/unitKeuanganMhs.h"
#include "finance/unitReduksiMhs.h"
#include "finance/unitSplitBayar.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/reportpages.h"
#include "platform/stringgrid.h"
#include "tests/finance/paymentsfixture.h"
#include "tests/refdata/refdatafixture.h"
#include "tests/support/exportreaders.h"
#include "tests/support/photoshell.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/shots.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

namespace test_payments_forms_ns {
using namespace payments;

namespace {
// The QVERIFY macros return only from this helper, so a picture that fails is recorded as a
// failure while the calling test carries on with its next line.
void savePicture(QWidget *w, const QString &name)
{
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QPixmap shot = w->grab();
    QVERIFY(!shot.isNull());
    QVERIFY(testsupport::saveShot(shot, name));
}

// The search starts at row 1 because row 0 holds the headings. A missing text gives -1, so callers
// test the result with "> 0", which rules out both the header and a miss.
int rowWith(const plat::StringGrid *grid, int col, const QString &text)
{
    for (int r = 1; r < grid->rowCount(); ++r)
        if (grid->cell(col, r) == text)
            return r;
    return -1;
}

// The page text with the values that differ between runs put back as their names.
QString normalised(QString text, const QList<std::pair<QString, QString>> &values)
{
    // Pairs are applied in list order on the already changed text, so an early value that is part
    // of a later one would break the later match. Empty values are skipped because
    // QString::replace with an empty search text would insert the name between all the characters.
    for (const auto &[value, name] : values)
        if (!value.isEmpty())
            text.replace(value, name);
    return text;
}

// Compares a print with the stored text in the data directory, byte for byte after UTF-8 decoding.
// Text that changes from run to run has to go through normalised() first.
void comparePaymentPrint(const QString &actual, const QString &file)
{
    QFile f(QStringLiteral(RUV_TEST_SOURCE_DIR "/data/") + file);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(file));
    const QString expected = QString::fromUtf8(f.readAll());
    // On a mismatch the whole actual print is written to the temporary directory under the same
    // file name, so that it can be compared with the stored one. This must come before the
    // QCOMPARE below, which leaves the function when it fails.
    if (actual != expected) {
        QFile out(QDir::temp().filePath(file));
        if (out.open(QIODevice::WriteOnly))
            out.write(actual.toUtf8());
    }
    QCOMPARE(actual, expected);
}
} // namespace

// Qt Test runs init() and cleanup() around each test function and each data row, so no test sees
// the rows, print jobs or dialog records of another. Tests open a form through ledger(),
// receipts() or the fixture, call its handlers directly, and then check the grids, the database,
// the recorded dialogs and the printed pages.
class TestPaymentsForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterFinanceForms(); }
    void init();
    void cleanup();

    void splitDialogNeedsTheWholePayment();
    void instalmentChoiceStaysOnNine();
    void reductionsListRegularPeriodsAndApplyToTheChosenOne();
    void krsInformationOpensOnTheRowOrTheActivePeriod();
    void regularReceiptWritesHowItWasPaid_data();
    void regularReceiptWritesHowItWasPaid();
    void regularReceiptReadsTypedAndPastedAmountsAlike();
    void receiptWithoutAPrinterIsSavedAsPdf();
    void shortSemesterReceiptPrintsTheTickedPayments();
    void receiptWindowIsLeftByItsButtonWithoutAStudent();
    void receiptWindowShowsTheRemainingBalanceOnRed();

private:
    QString q(const QString &sql) const { return fx.scalar(sql); }
    // Calls the key handler itself instead of sending a key event, so the window need not be shown
    // or have the focus. Lines a test adds before this call are in the grid; lines added later
    // need LoadLedger().
    TfrmKeuanganMhs *ledger()
    {
        auto *f = fx.open<TfrmKeuanganMhs>();
        f->edtNIM->setText(s.nim);
        f->edtNIMKeyPress(Qt::Key_Return);
        return f;
    }
    // The programme is chosen before the NIM is entered, then Return is passed to the handler to
    // load the student.
    TfrmCetakKeuanganMhs *receipts()
    {
        auto *f = fx.open<TfrmCetakKeuanganMhs>();
        SelectColumnComboByKey(f->cmbJurusan, s.progdi);
        f->edtNIM->setText(s.nim);
        f->edtNIMKeyPress(Qt::Key_Return);
        return f;
    }

    RefdataFixture fx;
    Payer s;
    // Holds the photo and cds directories the globals point into; resetting it deletes them with
    // everything the test wrote.
    std::unique_ptr<QTemporaryDir> m_root;
    // Owned here, while SetShell() is given only the raw pointer, so the pointer has to be
    // withdrawn before this is reset.
    std::unique_ptr<testsupport::PhotoShell> m_shell;
    // Created anew for each test, so its job list starts empty and the tests can check absolute
    // counts.
    std::unique_ptr<testsupport::RecordingPrinter> m_printer;
};

void TestPaymentsForms::init()
{
    // Has to come first: the student and the reduction types below are read from and written to
    // the database it opens.
    fx.setUp();
    gUserName = QStringLiteral("supervisor");
    // The active period is 2026/2027, semester 1, kind 1. Tests that use kYear work in a different
    // period on purpose, to tell the chosen period from the active one.
    gActiveAcademicYear = QStringLiteral("2026/2027");
    gActiveSemester = 1;
    gActiveLectureKind = 1;
    m_root = std::make_unique<QTemporaryDir>();
    QDir(m_root->path()).mkpath(QStringLiteral("foto"));
    QDir(m_root->path()).mkpath(QStringLiteral("cds"));
    // The closing slash is needed because file names are simply appended, as in gCdsDir +
    // "rptKeuanganUKV.cds".
    gFotoDir = m_root->filePath(QStringLiteral("foto")) + QLatin1Char('/');
    gCdsDir = m_root->filePath(QStringLiteral("cds")) + QLatin1Char('/');
    gReportDir = QStringLiteral(RUV_TEST_SOURCE_DIR "/../../report/");
    m_shell = std::make_unique<testsupport::PhotoShell>(QStringLiteral(RUV_TEST_SOURCE_DIR "/../../app/bitmap/header.jpg"));
    SetShell(m_shell.get());
    m_printer = std::make_unique<testsupport::RecordingPrinter>();
    s = PickStudent(*fx.db);
    AddReductionTypes(*fx.db);
}

void TestPaymentsForms::cleanup()
{
    // The shell is detached before the fixture is torn down but destroyed only afterwards, so the
    // global never points to a deleted object. The directory goes last, when nothing here uses its
    // files any more.
    m_printer.reset();
    SetShell(nullptr);
    fx.tearDown();
    m_shell.reset();
    m_root.reset();
}

void TestPaymentsForms::splitDialogNeedsTheWholePayment()
{
    // The numbers after the student are the kind of fee, then after the year the semester, the
    // lecture kind and the instalment, followed by the amount and whether the line is paid. The
    // result is the f_keuangan_id, which the ledger shows in ColRef.
    const QString line = AddLine(*fx.db, s, 1, kYear, 1, 1, 1, 1500000, true);
    // a failed run of an earlier day left a part staged
    fx.db->exec(QStringLiteral("insert into temp_tbl_keuangan_split (f_keuangan_id, f_tahap, f_nilaisaldo, f_thakad, "
                               "f_semester, f_perkuliahan) values (%1, 1, 700000, '%2', 1, 1)").arg(line, kYear));
    auto *f = ledger();
    const int row = rowWith(f->Grid, ledger::ColRef, line);
    QVERIFY(row > 0);
    f->Grid->setCurrentCell(2, row);
    // The checks in the handler run only if the dialog opens. Without this flag the test would not
    // notice a dialog that never came up.
    bool shown = false;
    // The handler is registered before the menu action, because it has to be in place when the
    // dialog opens inside SplitPembayaranMahasiswa1Click().
    fx.onDialog<TfrmSplitBayar>(QStringLiteral("frmSplitBayar"), [&](TfrmSplitBayar *d) {
        shown = true;
        QCOMPARE(d->edtTotal->text(), QStringLiteral("1,500,000"));
        QCOMPARE(d->edtNoBukti->text(), QStringLiteral("KW-TEST-01"));
        QCOMPARE(d->edtTanggalLunas->text(), QStringLiteral("03/09/2027"));
        // The full 1,500,000 is still to be split, so the stale part of 700,000 is not counted;
        // otherwise 800,000 would stand here.
        QCOMPARE(d->edtSelisih->text(), QStringLiteral("1,500,000"));
        QCOMPARE(d->cmbThakad->currentText(), kYear);
        QCOMPARE(d->cmbTahap->currentText(), QStringLiteral("1"));

        // Too large a part is accepted but drives the difference negative: 1,500,000 - 2,000,000 =
        // -500,000. Processing is then refused with a message.
        d->edtJumlah->setText(QStringLiteral("2000000"));
        d->btnTambahClick();
        QCOMPARE(d->edtSelisih->text(), QStringLiteral("-500,000"));
        QCOMPARE(d->Difference(), qint64(-500000));
        d->btnProsesClick();
        // One row proves two things: the refused part stays staged, and the row left from the
        // earlier day is gone, as there would otherwise be two.
        QCOMPARE(q(QStringLiteral("select count(*) from temp_tbl_keuangan_split")), QStringLiteral("1"));

        // Deleting the part gives its amount back to the difference, from -500,000 to 1,500,000.
        d->Grid->setCurrentCell(1, 1);
        d->GridKeyDown(Qt::Key_Delete);
        QCOMPARE(d->PartCount(), 0);
        QCOMPARE(d->edtSelisih->text(), QStringLiteral("1,500,000"));
        // An amount of 0 adds no part and gives the second of the two messages checked after the
        // dialog.
        d->edtJumlah->setText(QStringLiteral("0"));
        d->btnTambahClick();
        QCOMPARE(d->PartCount(), 0);

        // The instalment choice moves on when a part is added, so it is set again here; after the
        // 1,000,000 part it reads 2, and 1,500,000 - 1,000,000 = 500,000 is left.
        d->cmbTahap->setCurrentIndex(1);
        d->edtJumlah->setText(QStringLiteral("1000000"));
        d->btnTambahClick();
        QCOMPARE(d->edtSelisih->text(), QStringLiteral("500,000"));
        QCOMPARE(d->cmbTahap->currentText(), QStringLiteral("2"));
        d->cmbSemester->setItemIndex(1);  // the second part in the even semester
        d->edtJumlah->setText(QStringLiteral("500000"));
        d->btnTambahClick();
        QCOMPARE(d->edtSelisih->text(), QStringLiteral("0"));
        // The cells are the running number, year, semester, lecture kind, instalment and amount.
        // The amount is kept here without thousands separators, unlike the difference box.
        QCOMPARE(d->Grid->rowTexts(2), (QStringList{"2", kYear, "2", "1", "2", "500000"}));
        QVERIFY(d->Grid->cell(TfrmSplitBayar::ColThakad, 3).isEmpty());  // the empty row the next part fills
        d->resize(760, 620);
        savePicture(d, QStringLiteral("finance_split_difference0.png"));
        // With the difference at 0 this press goes through, so it adds no third message to the
        // list checked below.
        d->btnProsesClick();
    });
    f->SplitPembayaranMahasiswa1Click();
    QVERIFY(shown);
    // The order matters: the refused processing comes first, the zero amount second.
    QCOMPARE(fx.dialogs->messages(), (QStringList{QStringLiteral("SISA SPLIT HARUS 0 UTK DAPAT DI PROSES"),
                                                  QStringLiteral("JUMLAH SPLIT MASIH KOSONG")}));
    // The original line is not replaced: it keeps its id and shrinks to the first part, 1,000,000
    // in semester 1, instalment 1.
    QCOMPARE(q(QStringLiteral("select f_nilaisaldo::text || '|' || f_semester || '|' || f_tahap from tbl_keuangan "
                              "where f_keuangan_id = ") + line),
             QStringLiteral("1000000|1|1"));
    // The second part becomes a line of its own that takes over the paid state and the receipt
    // number of the original. The two lines together still make 1,500,000.
    const QString share = q(QStringLiteral("select f_keuangan_id from tbl_keuangan where f_mahasiswa_id = %1 and "
                                           "f_thakad = '%2' and f_semester = 2 and f_tahap = 2 and f_statuslunas = 1 "
                                           "and f_nilaisaldo = 500000 and f_nomorkuitansi = 'KW-TEST-01'")
                                .arg(s.id, kYear));
    QVERIFY(!share.isEmpty());
    // Processing empties the staging table, so the next split starts without old parts.
    QCOMPARE(q(QStringLiteral("select count(*) from temp_tbl_keuangan_split")), QStringLiteral("0"));
    QVERIFY(rowWith(f->Grid, ledger::ColRef, share) > 0);  // the ledger shows the new line
}

void TestPaymentsForms::instalmentChoiceStaysOnNine()
{
    const QString line = AddLine(*fx.db, s, 1, kYear, 1, 1, 8, 1500000, true);
    auto *f = ledger();
    f->Grid->setCurrentCell(2, rowWith(f->Grid, ledger::ColRef, line));
    // beside the parts: the tariffs of the student's programme, cohort and class list
    const QString tariffs = q(QStringLiteral(
        "select string_agg(t.f_tarifkeuangan_id::text, ',' order by t.f_cicilanke) from tbl_tarifkeuangan t join "
        "tbl_mahasiswa m on (t.f_progdi_id, t.f_angkatan, t.f_daftarkelas_id) = (m.f_progdi_id, m.f_angkatan, "
        "m.f_daftarkelas_id) where m.f_mahasiswa_id = ") + s.id);
    QVERIFY(!tariffs.isEmpty());
    fx.onDialog<TfrmSplitBayar>(QStringLiteral("frmSplitBayar"), [&](TfrmSplitBayar *d) {
        QCOMPARE(columnTexts(d->GridTarif, 1).join(QLatin1Char(',')), tariffs);
        QCOMPARE(d->cmbTahap->currentText(), QStringLiteral("8"));
        QStringList chosen;
        // The line starts at instalment 8. The first part takes 8 and moves the choice to 9; the
        // second takes 9, and from there the choice stays, so the third takes 9 too. Part i is in
        // row i + 1, below the headings.
        for (int i = 0; i < 3; ++i) {
            d->edtJumlah->setText(QStringLiteral("100"));
            d->btnTambahClick();
            chosen << d->Grid->cell(TfrmSplitBayar::ColTahap, i + 1);
        }
        QCOMPARE(chosen, (QStringList{"8", "9", "9"}));
        QCOMPARE(d->cmbTahap->currentText(), QStringLiteral("9"));
    });
    f->SplitPembayaranMahasiswa1Click();
    // an open line cannot be split
    const QString open = AddLine(*fx.db, s, 1, kYear, 2, 1, 1, 100, false);
    // The open line was added after the ledger had been loaded, so it must be read again before
    // its row can be found.
    f->LoadLedger();
    f->Grid->setCurrentCell(2, rowWith(f->Grid, ledger::ColRef, open));
    // Drops the record of the first dialog, so that the count of 0 below speaks only for the
    // second click.
    fx.dialogs->clear();
    f->SplitPembayaranMahasiswa1Click();
    QCOMPARE(fx.recorded(QStringLiteral("modal")).size(), 0);
}

void TestPaymentsForms::reductionsListRegularPeriodsAndApplyToTheChosenOne()
{
    // Two open instalments of the same period must fold into one row: kYear is listed once with
    // 2,000,000 + 2,000,000 = 4,000,000.
    AddLine(*fx.db, s, 1, kYear, 1, 1, 1, 2000000, false);
    AddLine(*fx.db, s, 1, kYear, 1, 1, 2, 2000000, false);
    AddLine(*fx.db, s, 2, kYear, 2, 2, 1, 300000, true);  // a short semester: never listed
    auto *f = fx.open<TfrmReduksiMhs>();
    // Saving is locked until a student is loaded, and it is locked again at the end when the NIM
    // no longer matches.
    QVERIFY(!f->btnSimpan->isEnabled());
    f->edtNIM->setText(s.nim);
    f->edtNIMKeyPress(Qt::Key_Return);
    QCOMPARE(f->StudentId(), s.id);
    QVERIFY(f->btnSimpan->isEnabled() && !f->cmbPerkuliahan->isEnabled());
    QCOMPARE(f->edtPersenD->text(), QStringLiteral("0"));  // no graded course yet
    const QStringList kinds = columnTexts(f->Grid, TfrmReduksiMhs::ColPerkuliahan);
    QVERIFY(!kinds.isEmpty());
    // Equal counts mean that each listed row is a regular one; the check above keeps an empty list
    // from passing.
    QCOMPARE(kinds.count(QStringLiteral("Reguler")), kinds.size());
    const QStringList periods = columnTexts(f->Grid, TfrmReduksiMhs::ColThakad);
    QCOMPARE(periods.count(kYear), 1);
    const int row = rowWith(f->Grid, TfrmReduksiMhs::ColThakad, kYear);
    QCOMPARE(f->Grid->cell(TfrmReduksiMhs::ColTagihanUKT, row), QStringLiteral("4,000,000"));

    // the reduction goes to the period of the choices, whichever row is selected
    f->Grid->setCurrentCell(1, 1);
    // The period is set through the choices while row 1 stays selected, so a save that followed
    // the grid selection could change the wrong period.
    f->Choices().select({kYear, QStringLiteral("1"), 1});
    SelectColumnComboByKey(f->cmbReduksi, QStringLiteral("11"));
    f->btnSimpanClick();
    // The row is looked up again because saving may refresh the list. The bill falls by 1,100,000,
    // from 4,000,000 to 2,900,000.
    const int reduced = rowWith(f->Grid, TfrmReduksiMhs::ColThakad, kYear);
    QCOMPARE(f->Grid->cell(TfrmReduksiMhs::ColTagihanUKT, reduced), QStringLiteral("2,900,000"));
    QCOMPARE(f->Grid->cell(TfrmReduksiMhs::ColReduksi, reduced), QStringLiteral("R25"));
    QVERIFY(fx.dialogs->messages().isEmpty());
    f->Grid->setCurrentCell(1, reduced);
    f->resize(1300, 620);
    savePicture(f, QStringLiteral("finance_reductions.png"));

    // another NIM clears the screen
    f->edtNIM->setText(QStringLiteral("TIDAKADA"));
    QVERIFY(f->StudentId().isEmpty() && !f->btnSimpan->isEnabled() && f->Grid->isEmptyList());
}

void TestPaymentsForms::krsInformationOpensOnTheRowOrTheActivePeriod()
{
    // two classes of the active period; the fixture then spoils the period's UKV line
    fx.db->exec(QStringLiteral(
        "insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, f_perkuliahan, f_tarifukv) "
        "select %1, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, f_perkuliahan, 2500000 from tbl_jadwal "
        "where f_thakad = '2026/2027' and f_semester = 1 and f_perkuliahan = 1 order by f_jadwal_id limit 2").arg(s.id));
    const QString ukv = QStringLiteral("select f_nilaisaldo from tbl_keuangan where f_mahasiswa_id = %1 and "
                                       "f_jeniskeuangan_id = 2 and f_thakad = '2026/2027' and f_semester = 1 and "
                                       "f_perkuliahan = 1 and f_statuslunas = 0").arg(s.id);
    // The amount is read before it is overwritten with 1, so the test can check that the dialog's
    // button restores it without working out the sum itself.
    const QString right = q(ukv);
    QVERIFY(!right.isEmpty());
    fx.db->exec(QStringLiteral("update tbl_keuangan set f_nilaisaldo = 1 where f_mahasiswa_id = %1 and "
                               "f_jeniskeuangan_id = 2 and f_thakad = '2026/2027' and f_semester = 1 and "
                               "f_perkuliahan = 1 and f_statuslunas = 0").arg(s.id));
    // Gives the reductions screen a row for kYear to open from; no classes are added for that
    // period.
    AddLine(*fx.db, s, 1, kYear, 1, 1, 1, 2000000, false);

    auto *f = ledger();
    bool fromLedger = false;
    fx.onDialog<TfrmKRSMhs>(QStringLiteral("frmKRSMhs"), [&](TfrmKRSMhs *d) {
        fromLedger = true;
        // The ledger holds a kYear bill, yet the dialog opens on the active period. Semester index
        // 0 stands for semester 1.
        QCOMPARE(d->cmbThakad->currentText(), QStringLiteral("2026/2027"));
        QCOMPARE(d->cmbSemester->itemIndex(), 0);
        QCOMPARE(dataRows(d->Grid), 2);
        QCOMPARE(columnTexts(d->Grid, TfrmKRSMhs::ColUKV), (QStringList{"2,500,000", "2,500,000"}));
        QVERIFY(d->Grid->cell(TfrmKRSMhs::ColKodeMK, 1).startsWith(QLatin1Char(' ')));
        QVERIFY(!d->Grid->cell(TfrmKRSMhs::ColKelas, 1).isEmpty());
        d->Button1Click();
        // Button1Click() has to replace the spoilt 1 with the amount read before the update.
        QCOMPARE(q(ukv), right);
        // another period and "&Browse" list that period
        d->Period().select({kYear, QStringLiteral("1"), 1});
        d->btnBrowseClick();
        QVERIFY(d->Grid->isEmptyList());
    });
    f->btnDetailKRSClick();
    QVERIFY(fromLedger);

    auto *r = fx.open<TfrmReduksiMhs>();
    r->edtNIM->setText(s.nim);
    r->edtNIMKeyPress(Qt::Key_Return);
    QString opened;
    fx.onDialog<TfrmKRSMhs>(QStringLiteral("frmKRSMhs"), [&](TfrmKRSMhs *d) {
        // Year, semester index and number of classes are joined into one text, so a single
        // comparison covers all three and also fails if the dialog never opened.
        opened = d->cmbThakad->currentText() + QLatin1Char('|') + QString::number(d->cmbSemester->itemIndex()) +
                 QLatin1Char('|') + QString::number(dataRows(d->Grid));
    });
    r->GridDblClick(1, rowWith(r->Grid, TfrmReduksiMhs::ColThakad, kYear));
    // From the reductions screen the dialog follows the row instead: kYear, index 0 for semester
    // 1, and no classes.
    QCOMPARE(opened, kYear + QStringLiteral("|0|0"));
    r->GridKeyDown(Qt::Key_Return);  // Enter on the current row does the same
    // Three dialogs in all: one from the ledger, one from the double click and one from Enter.
    QCOMPARE(fx.recorded(QStringLiteral("modal")).size(), 3);
}

void TestPaymentsForms::regularReceiptWritesHowItWasPaid_data()
{
    QTest::addColumn<int>("cicilan");   // position in "Cicilan Ke"
    QTest::addColumn<int>("lunas");     // 0 "lunas", 1 "cicilan"
    QTest::addColumn<QString>("expected");
    // The first number is a position counted from 0, so 1 stands for the second instalment and
    // prints "Ke-2".
    QTest::newRow("lunas with 2") << 1 << 0 << "Cicilan Ke-2 (LUNAS)";
    QTest::newRow("cicilan with 3") << 2 << 1 << "Cicilan Ke-3";
}

void TestPaymentsForms::regularReceiptWritesHowItWasPaid()
{
    QFETCH(int, cicilan);
    QFETCH(int, lunas);
    QFETCH(QString, expected);
    auto *f = receipts();
    QVERIFY(!f->StudentId().isEmpty());
    // isHidden() reads the widget's own flag, so the check does not depend on the window being on
    // the screen, as isVisible() would.
    QVERIFY(f->grpTagihan->isEnabled() && !f->grpTagihan->isHidden());
    SelectColumnComboByKey(f->cmbTransaksi, QStringLiteral("1"));
    f->edtJumlah->setText(QStringLiteral("1500000"));
    // A fixed date keeps the print the same on any day, as the stored text needs.
    f->dtTanggal->setDate(QDate(2026, 12, 5));
    f->rbCicilan->setCurrentIndex(cicilan);
    f->rbLunas->setCurrentIndex(lunas);
    f->btnCetakClick();
    QCOMPARE(fx.recorded(QStringLiteral("print")).size(), 1);  // the print dialog first
    QCOMPARE(m_printer->jobs.size(), 1);
    const QString page = m_printer->jobs.first().pageTexts.join(QLatin1Char('\f'));
    // Matching the end of the line keeps the two cases apart: "Cicilan Ke-3 (LUNAS)" would not
    // pass for "Cicilan Ke-3".
    bool found = false;
    for (const QString &line : page.split(QLatin1Char('\n')))
        found = found || line.trimmed().endsWith(QStringLiteral(": ") + expected);
    QVERIFY2(found, qPrintable(page));
    // The stored text holds the paid-in-full wording, so only that data row is compared with it.
    if (lunas == 0) {
        comparePaymentPrint(normalised(page, {{f->edtNama->text(), QStringLiteral("<NAMA>")},
                                               {f->edtJurusan->text(), QStringLiteral("<JURUSAN>")},
                                               {s.nim, QStringLiteral("<NPM>")},
                                               {FormatThousands(f->edtBPP->text()), QStringLiteral("<BPP>")}}),
                             QStringLiteral("rptKeuanganReg.txt"));
    }
}

// "Sisa Saldo Akhir" stands out on its red background, as drawn on the screen.
void TestPaymentsForms::receiptWindowShowsTheRemainingBalanceOnRed()
{
    auto *f = receipts();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QVERIFY(!f->edtSisaSaldo->text().isEmpty());
    const QImage drawn = f->edtSisaSaldo->grab().toImage();
    // The sample is taken a quarter of the way across and half way down, away from the frame. The
    // limits leave room for a shade that is not pure red.
    const QColor inside = drawn.pixelColor(drawn.width() / 4, drawn.height() / 2);
    QVERIFY2(inside.red() > 200 && inside.green() < 60 && inside.blue() < 60, qPrintable(inside.name()));
}

void TestPaymentsForms::regularReceiptReadsTypedAndPastedAmountsAlike()
{
    auto *f = receipts();
    const QString words = AmountToWords(QStringLiteral("1500000"));
    // The words end in a blank, which is why the printed page is searched for the trimmed text
    // below.
    QVERIFY(words.startsWith(QStringLiteral("satu juta lima ratus ribu")) && words.endsWith(QStringLiteral("rupiah ")));
    QStringList printed;
    for (bool pasted : {false, true}) {
        f->edtJumlah->clear();
        if (pasted) {
            QGuiApplication::clipboard()->setText(QStringLiteral("1,500,000"));
            f->edtJumlah->paste();
        } else {
            QTest::keyClicks(f->edtJumlah, QStringLiteral("1,5x00000"));  // only the digits are typed
        }
        // Both ways must leave bare digits: the typed "1,5x00000" loses the comma and the x, the
        // pasted "1,500,000" its two commas.
        QCOMPARE(f->edtJumlah->text(), QStringLiteral("1500000"));
        f->btnCetakClick();
        // Each click adds a job to the same printer, so the newest one belongs to this round.
        printed << m_printer->jobs.last().pageTexts.first();
    }
    QCOMPARE(printed[0], printed[1]);
    QVERIFY(printed[0].contains(words.trimmed()));
}

// A workstation without a printer still makes the receipt: it asks, then saves it as a PDF
// through the save dialog opened on PDF, the same pages the printer would have had.
void TestPaymentsForms::receiptWithoutAPrinterIsSavedAsPdf()
{
    auto *f = receipts();
    SelectColumnComboByKey(f->cmbTransaksi, QStringLiteral("1"));
    f->edtJumlah->setText(QStringLiteral("1500000"));
    f->dtTanggal->setDate(QDate(2026, 12, 5));
    f->btnCetakClick();
    QCOMPARE(m_printer->jobs.size(), 1);
    // The first line of the normal print is kept as the reference for the PDF made from the same
    // entries.
    const QString firstLine = testsupport::textLines(m_printer->jobs.first().pageTexts.first()).value(0);
    QVERIFY2(firstLine.startsWith(QStringLiteral("KUITANSI")), qPrintable(firstLine));

    // Stands in as the printer from here to the end of the test; its own job list must stay empty.
    testsupport::NoPrinter none;
    fx.dialogs->clear();
    const QString name = m_root->filePath(QStringLiteral("kuitansi"));
    // The answer must be queued before the click, which opens the save dialog. The name has no
    // extension, and the file is read back below with ".pdf" added.
    fx.dialogs->fileAnswers.enqueue(name);
    f->btnCetakClick();
    QCOMPARE(fx.recorded(QStringLiteral("error")), QStringList());
    QCOMPARE(fx.recorded(QStringLiteral("question")), QStringList{plat::NoPrinterQuestion()});
    QCOMPARE(fx.recorded(QStringLiteral("print")), QStringList());
    QCOMPARE(fx.dialogs->entries.last().kind, QStringLiteral("save"));
    QCOMPARE(fx.dialogs->entries.last().filter, QStringLiteral("PDF (*.pdf)"));
    const QStringList lines = testsupport::readPdfLines(name + QStringLiteral(".pdf"));
    QCOMPARE(lines.value(0), firstLine);
    QVERIFY(none.jobs.isEmpty());
}

// The receipt group waits for a student; "Keluar" does not: a click closes the window at once.
void TestPaymentsForms::receiptWindowIsLeftByItsButtonWithoutAStudent()
{
    // A QPointer turns null if closing deletes the form, so the last check can accept either a
    // deleted or a hidden window without touching freed memory.
    QPointer<TfrmCetakKeuanganMhs> f = fx.open<TfrmCetakKeuanganMhs>();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QVERIFY(!f->grpTagihan->isEnabled());
    QVERIFY(!f->btnCetak->isEnabled());
    QVERIFY(f->BitBtn2->isEnabled());
    QTest::mouseClick(f->BitBtn2, Qt::LeftButton);
    // Retries while events are processed, because the close or the deletion may finish only after
    // the click returns.
    QTRY_VERIFY(!f || !f->isVisible());
}

void TestPaymentsForms::shortSemesterReceiptPrintsTheTickedPayments()
{
    // Three paid lines of fee kind 2 in the short semester of the active period, 150,000 each.
    for (int tahap = 1; tahap <= 3; ++tahap)
        AddLine(*fx.db, s, 2, QStringLiteral("2026/2027"), 1, 2, tahap, 150000, true);
    auto *f = receipts();
    f->cmbPerkuliahan->setCurrentIndex(1);  // "Pendek"
    // The handler is called by hand because setting the index from code does not count as a user's
    // click.
    f->cmbPerkuliahanClick();
    QVERIFY(f->grpTagihan->isHidden());
    QVERIFY(f->btnCetak->isVisibleTo(f) && f->btnCetak->isEnabled());  // the credit-fee dialog's way in
    QCOMPARE(dataRows(f->Grid), 6);  // each payment a bill and a payment row
    QCOMPARE(columnTexts(f->Grid, TfrmCetakKeuanganMhs::ColKredit).count(QStringLiteral("150,000")), 3);
    QCOMPARE(columnTexts(f->Grid, TfrmCetakKeuanganMhs::ColUraian).count(QStringLiteral("Pembayaran Uang Kuliah Variabel")), 3);

    fx.onDialog<TfrmCetakKeuanganMhs1>(QStringLiteral("frmCetakKeuanganMhs1"), [&](TfrmCetakKeuanganMhs1 *d) {
        QCOMPARE(dataRows(d->Grid), 3);
        QVERIFY(!d->GridCanEditCell(TfrmCetakKeuanganMhs1::ColSaldo, 1) && d->GridCanEditCell(0, 1));
        d->PrintCreditFeeReceipt();  // nothing ticked: nothing printed
        QCOMPARE(m_printer->jobs.size(), 0);
        // setChecked() does not emit clicked(), so the handler that ticks the rows has to be
        // called as well.
        d->cekAll->setChecked(true);
        d->cekAllClick();
        d->btnCetakClick();
        // 3 x 150,000 = 450,000, the same sum the printed page must spell out in words.
        QCOMPARE(d->TickedTotal(), qint64(450000));
    });
    // For the short semester this button opens the second dialog instead of printing. The single
    // job counted next comes from the btnCetakClick() inside that dialog.
    f->btnCetakClick();
    QCOMPARE(m_printer->jobs.size(), 1);
    const QString page = m_printer->jobs.first().pageTexts.join(QLatin1Char('\f'));
    QVERIFY2(page.contains(AmountToWords(QStringLiteral("450000")).trimmed()), qPrintable(page));
    plat::ClientDataset snapshot;
    // Printing also leaves its data in the cds directory; three records match the three ticked
    // payments.
    snapshot.loadFromFile(gCdsDir + QStringLiteral("rptKeuanganUKV.cds"));
    QCOMPARE(snapshot.recordCount(), 3);
    // This receipt carries the current date, so that is replaced too, along with the student's
    // details, before the comparison.
    comparePaymentPrint(normalised(page, {{f->edtNama->text(), QStringLiteral("<NAMA>")},
                                           {f->edtJurusan->text(), QStringLiteral("<JURUSAN>")},
                                           {s.nim, QStringLiteral("<NPM>")},
                                           {fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY"), ServerNow()),
                                            QStringLiteral("<TANGGAL>")}}),
                         QStringLiteral("rptKeuanganUKV_1.txt"));
}

QTEST_MAIN(TestPaymentsForms)

} // namespace test_payments_forms_ns

#include "test_payments_forms.moc"
