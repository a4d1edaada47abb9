// The applicant-bill and re-registration windows driven on the real database: posting and
// resetting bills, marking them paid and unpaid, the two re-registration dialogs and the full
// re-registration window with its bill lists and hand-entered bills.

#include "admissions/registerforms.h"
#include "admissions/unitCamaruDaftarUlang.h"
#include "admissions/unitCamaruDaftarUlangBatal.h"
#include "admissions/unitCamaruKeuangan.h"
#include "admissions/unitEditTagihanCamaru.h"
#include "admissions/unitEditTagihanCamaru1.h"
#include "admissions/unitPendaftaranUlang2.h"
#include "admissions/unitPendaftaranUlangCamaru.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/session.h"
#include "platform/columncombo.h"
#include "tests/refdata/refdatafixture.h"
#include "tests/support/shots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {
// Expected both when an applicant has an open bill and when there is no bill at all, so tests tell
// the two apart by the number of listed rows.
const QString kNoPayment = QStringLiteral("CALON MAHASISWA BELUM MELAKUKAN PEMBAYARAN HER REGISTRASI");
// Ends in a space because the tests append the NIM to it directly.
const QString kAlreadyStudent = QStringLiteral("CALON MAHASISWA SUDAH MENJADI MAHASISWA DENGAN NIM ");
} // namespace

// Each test writes its applicants and bills by SQL, opens a window through the fixture and mostly
// calls the window's handlers directly instead of sending clicks. It then compares two things: the
// dialog texts the fixture recorded, and what the tables or the reloaded grid hold. The private
// helpers build the starting state without the window under test, so a fault in posting does not
// hide behind a settlement test.
class TestApplicantBillsForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test. init() and cleanup() run around each test and also around
    // each data row, which matters because the data-driven tests insert the same form number on
    // each row.
    void initTestCase() { RegisterAdmissionsForms(); }
    void init();
    void cleanup() { f.tearDown(); }

    // Posting
    void postingChecksTheAmountAsANumber_data();
    void postingChecksTheAmountAsANumber();
    void postingTakesTickedApplicantsWithoutNim();
    void resetShowsWhatTheServerDid();
    // Settlement
    void settlementListsBillsWithItsNotices_data();
    void settlementListsBillsWithItsNotices();
    void settlementTitlesShowWholeBeforeAnyBill();
    void markPaidWritesPaymentBudgetYearAndWorkstation();
    void markPaidNeedsAReceiptNumber();
    void markUnpaidStoresEmptyTexts();
    void aRegisteredApplicantsLineStaysPaid();
    // Re-registration dialogs
    void reRegistrationDialogGivesTheNim();
    void cancellationDialogUndoesIt();
    // Full re-registration window
    void fullWindowFindsByTestNumberAndDeletesOnlyUnpaid();
    void fullWindowManualBillIsListedAndSummed();
    void fullWindowFailedSearchLeavesNoBills();
    void fullWindowRefusesListsOfAStudent();
    void picture();

private:
    // An accepted applicant of the 2026 intake, TI, class list 1; its id.
    QString applicant(const QString &number, bool accepted = true)
    {
        // Returns the new id from the insert itself. Both places marked %1 get the number, so
        // 88001 is named "CAMARU 88001". Programme 1 and class list 1 are the keys openPosting()
        // selects; changing them here alone would leave the posting grid without these applicants.
        return f.scalar(QStringLiteral("insert into tbl_camaru (f_nomorformulir, f_nama, f_progdi_id, f_semestermasuk, "
                                       "f_angkatan, f_statusterima, f_daftarkelas_id, f_kurikulum) values ('%1', "
                                       "'CAMARU %1', 1, 1, 2026, %2, 1, 2024) returning f_camaru_id")
                            .arg(number)
                            .arg(accepted ? 1 : 0));
    }
    void post(const QString &id, const QString &amount)
    {
        // Calls the server function directly and passes the amount as quoted text.
        f.db->exec(QStringLiteral("select fn_inputtagihancamaru(%1, '%2')").arg(id, amount));
    }
    void payAll(const QString &id)
    {
        // Settles all bills of the applicant at once. The bank account is the smallest id other
        // than 0, because 0 is what a bill holds after it has been marked unpaid. The receipt
        // "K-1" is read back by aRegisteredApplicantsLineStaysPaid().
        f.db->exec(QStringLiteral("update tbl_keuangan set f_statuslunas = 1, f_tanggallunas = current_date, "
                                  "f_nomorkuitansi = 'K-1', f_rekeningbank_id = (select min(f_rekeningbank_id) from "
                                  "tbl_rekeningbank where f_rekeningbank_id <> 0) where f_camaru_id = ")
                   + id);
    }
    // The NIM re-registration stored for the applicant: TI's intake-2026 number ("260011" + four digits).
    QString storedNim(const QString &id)
    {
        // A missing NIM is read as an empty text, which then fails the pattern below and is
        // reported as such.
        const QString nim = f.scalar(QStringLiteral("select coalesce(f_npm, '') from tbl_camaru where f_camaru_id = ") + id);
        // QVERIFY2 contains a plain return, which does not compile in a function that returns a
        // QString, hence the lambda. On a mismatch the failure is recorded but just the lambda is
        // left, so the caller still gets the value and runs on.
        [&] { QVERIFY2(QRegularExpression(QStringLiteral("^260011[0-9]{4}$")).match(nim).hasMatch(), qPrintable(nim)); }();
        return nim;
    }
    QString line(const QString &id, const QString &columns)
    {
        // Reads the applicant's oldest bill, the one with the lowest id. The columns are any SQL
        // expression, so several values can be joined into one text to compare; in PostgreSQL a
        // null in a chain of || makes the whole result null, so such a comparison also proves that
        // no part is null. Without a bill the result compares equal to an empty text.
        return f.scalar(QStringLiteral("select %1 from tbl_keuangan where f_camaru_id = %2 order by f_keuangan_id limit 1")
                            .arg(columns, id));
    }
    TfrmCamaruKeuangan *openPosting()
    {
        // Programme and class list must be chosen before browsing, since they select the
        // applicants that are loaded. The grid is filled when btnBrowseClick() returns, so callers
        // can look up rows at once.
        auto *form = f.open<TfrmCamaruKeuangan>();
        SelectColumnComboByKey(form->cmbJurusan, QStringLiteral("1"));
        SelectColumnComboByKey(form->cmbDaftarKelas, QStringLiteral("1"));
        form->btnBrowseClick();
        return form;
    }
    TfrmEditTagihanCamaru *openSettlement(const QString &number)
    {
        // The search may already raise a notice, which stays in the recorded messages. Tests that
        // check later messages either clear the record first or count this one in.
        auto *form = f.open<TfrmEditTagihanCamaru>();
        form->edtCariFormulir->setText(number);
        form->btnCariClick();
        return form;
    }
    TfrmPendaftaranUlang *openFull(const QString &number)
    {
        // The field takes a form number or a test number;
        // fullWindowFindsByTestNumberAndDeletesOnlyUnpaid() uses the second.
        auto *form = f.open<TfrmPendaftaranUlang>();
        form->edtNoFormulir->setText(number);
        form->btnOKClick();
        return form;
    }

    // Holds the database connection, opens the windows and records their dialogs. All tests and
    // helpers share it, so nothing may use it outside init() and cleanup().
    RefdataFixture f;
};

void TestApplicantBillsForms::init()
{
    f.setUp();
    // The signed-in user is global state. The name is read back later from f_userlunas on a paid
    // bill and f_userinput on a hand-entered one.
    gUserName = QStringLiteral("supervisor");
    gUserId = QStringLiteral("0");
}

void TestApplicantBillsForms::postingChecksTheAmountAsANumber_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("posted");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("zero") << "0" << false;
    // Catches a check that merely compares the text with "0": "00" is a different text but the
    // same number.
    QTest::newRow("double zero") << "00" << false;
    // The opposite case: a leading zero does not make the amount zero, and the bill must be stored
    // as 750000.
    QTest::newRow("leading zero") << "0750000" << true;
}

void TestApplicantBillsForms::postingChecksTheAmountAsANumber()
{
    QFETCH(QString, amount);
    QFETCH(bool, posted);
    const QString id = applicant(QStringLiteral("88001"));
    auto *form = openPosting();
    const int row = rowOfKey(form->Grid, id);
    // A row found for the applicant lies above 0; stop here rather than tick a wrong row.
    QVERIFY(row > 0);
    form->Grid->setChecked(TfrmCamaruKeuangan::TickCol, row, true);
    form->edtJumlah->setText(amount);
    form->btnSimpanClick();
    // An accepted amount is posted without any message, so the expected list is empty in that
    // case.
    QCOMPARE(f.dialogs->messages(), posted ? QStringList() : QStringList{QStringLiteral("JUMLAH TAGIHAN BELUM DI MASUKKAN")});
    // A refused amount must leave no bill at all, which line() gives back as an empty text.
    QCOMPARE(line(id, QStringLiteral("f_nilaisaldo")), posted ? QStringLiteral("750000") : QString());
}

void TestApplicantBillsForms::postingTakesTickedApplicantsWithoutNim()
{
    const QString a = applicant(QStringLiteral("88011"));
    const QString b = applicant(QStringLiteral("88012"));
    const QString untouched = applicant(QStringLiteral("88013"));
    const QString student = applicant(QStringLiteral("88014"));
    // Writes the NIM alone, without running re-registration, because having a NIM is what the
    // posting window has to go by here.
    f.db->exec(QStringLiteral("update tbl_camaru set f_npm = '2600110099' where f_camaru_id = ") + student);
    // b starts with a bill of 1,000,000, so posting 5,250,000 must replace an amount and not just
    // add one.
    post(b, QStringLiteral("1000000"));
    auto *form = openPosting();
    const int studentRow = rowOfKey(form->Grid, student);
    QVERIFY(!form->GridCanEditCell(TfrmCamaruKeuangan::TickCol, studentRow));
    QVERIFY(form->GridCanEditCell(TfrmCamaruKeuangan::TickCol, rowOfKey(form->Grid, a)));
    QCOMPARE(form->Grid->cell(TfrmCamaruKeuangan::UktCol, rowOfKey(form->Grid, b)), QStringLiteral("1,000,000"));

    // "Pilih Semua" leaves the student; a tick set on his row anyway is skipped.
    form->cekAll->setChecked(true);
    // setChecked() does not emit clicked() in Qt, so the handler has to be called by hand.
    form->cekAllClick();
    QVERIFY(!form->Grid->isChecked(TfrmCamaruKeuangan::TickCol, studentRow));
    // Setting the tick on the grid directly goes round GridCanEditCell(), so this tests the second
    // barrier, the one in saving.
    form->Grid->setChecked(TfrmCamaruKeuangan::TickCol, studentRow, true);
    // Leaves a and b as the applicants to be billed, with the student ticked against the rules.
    form->Grid->setChecked(TfrmCamaruKeuangan::TickCol, rowOfKey(form->Grid, untouched), false);
    form->edtJumlah->setText(QStringLiteral("5250000"));
    form->btnSimpanClick();

    QCOMPARE(line(a, QStringLiteral("f_nilaisaldo")), QStringLiteral("5250000"));
    // Joins the amounts of all of b's bills. A second bill beside the old one would read as two
    // amounts, such as "1000000,5250000", and fail.
    QCOMPARE(f.scalar(QStringLiteral("select string_agg(f_nilaisaldo::text, ',') from tbl_keuangan where f_camaru_id = ") + b),
             QStringLiteral("5250000"));
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_keuangan where f_camaru_id in (%1, %2)").arg(untouched, student)),
             0);
    // Reloaded: the new amounts shown, the ticks gone.
    QCOMPARE(form->Grid->cell(TfrmCamaruKeuangan::UktCol, rowOfKey(form->Grid, a)), QStringLiteral("5,250,000"));
    QVERIFY(!form->Grid->isChecked(TfrmCamaruKeuangan::TickCol, rowOfKey(form->Grid, a)));
    QCOMPARE(f.dialogs->errors(), QStringList());
}

void TestApplicantBillsForms::resetShowsWhatTheServerDid()
{
    const QString open = applicant(QStringLiteral("88021"));
    const QString paid = applicant(QStringLiteral("88022"));
    post(open, QStringLiteral("1000000"));
    post(paid, QStringLiteral("1000000"));
    payAll(paid);
    auto *form = openPosting();
    // Queues a single refusal. The first reset uses it up; the second finds the queue empty and is
    // carried out.
    f.dialogs->confirmAnswers.enqueue(false);
    form->Grid->setChecked(TfrmCamaruKeuangan::TickCol, rowOfKey(form->Grid, open), true);
    form->Grid->setChecked(TfrmCamaruKeuangan::TickCol, rowOfKey(form->Grid, paid), true);
    form->BitBtn1Click();  // cancelled
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_keuangan where f_camaru_id = ") + open), 1);

    // The ticks are set again so that the second reset does not depend on whether the cancelled
    // one kept them.
    form->Grid->setChecked(TfrmCamaruKeuangan::TickCol, rowOfKey(form->Grid, open), true);
    form->Grid->setChecked(TfrmCamaruKeuangan::TickCol, rowOfKey(form->Grid, paid), true);
    form->BitBtn1Click();
    // One message for each ticked applicant, compared in order. A paid bill in the selection is
    // reported and kept, and does not stop the open one from being deleted.
    QCOMPARE(f.dialogs->messages(), (QStringList{QStringLiteral("TAGIHAN CAMARU 88021 TELAH DIHAPUS"),
                                                 QStringLiteral("TAGIHAN CAMARU 88022 SUDAH LUNAS, TIDAK DAPAT DIHAPUS")}));
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_keuangan where f_camaru_id = ") + open), 0);
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_keuangan where f_camaru_id = ") + paid), 1);
}

void TestApplicantBillsForms::settlementListsBillsWithItsNotices_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("rows");
    // Same notice as for "no bill" below; the row count of 1 against 0 is what separates them.
    QTest::newRow("open bill") << "open" << QStringList{kNoPayment} << 1;
    QTest::newRow("paid bill") << "paid" << QStringList() << 1;
    QTest::newRow("no bill") << "none" << QStringList{kNoPayment} << 0;
    // The student's paid bill is still in the table, yet no row may be listed.
    QTest::newRow("student") << "student" << QStringList{kAlreadyStudent + QStringLiteral("2600110098")} << 0;
    QTest::newRow("not accepted") << "rejected" << QStringList{QStringLiteral("CALON MAHASISWA BELUM DITERIMA")} << 0;
    QTest::newRow("unknown number") << "unknown"
                                    << QStringList{QStringLiteral("DATA CALON MAHASISWA TIDAK DITEMUKAN DENGAN NO FORMULIR "
                                                                  "= 88099 PADA TAHUN PENERIMAAN 2026")}
                                    << 0;
}

void TestApplicantBillsForms::settlementListsBillsWithItsNotices()
{
    QFETCH(QString, state);
    QFETCH(QStringList, messages);
    QFETCH(int, rows);
    const QString id = applicant(QStringLiteral("88031"), state != QLatin1String("rejected"));
    // The states build on each other: "open" posts a bill, "paid" also settles it, and "student"
    // also gets a NIM. The other three leave the applicant without a bill.
    if (state == QLatin1String("open") || state == QLatin1String("paid") || state == QLatin1String("student"))
        post(id, QStringLiteral("2500000"));
    if (state == QLatin1String("paid") || state == QLatin1String("student"))
        payAll(id);
    if (state == QLatin1String("student"))
        f.db->exec(QStringLiteral("update tbl_camaru set f_npm = '2600110098' where f_camaru_id = ") + id);
    // In the "unknown" state applicant 88031 exists but 88099 is searched for, so the search must
    // not fall back on another applicant.
    auto *form = openSettlement(state == QLatin1String("unknown") ? QStringLiteral("88099") : QStringLiteral("88031"));
    QCOMPARE(f.dialogs->messages(), messages);
    QCOMPARE(dataRows(form->Grid), rows);
    if (rows) {
        QCOMPARE(form->Grid->cell(TfrmEditTagihanCamaru::RefCol, 1), QStringLiteral("88031"));
        QCOMPARE(form->Grid->cell(TfrmEditTagihanCamaru::AmountCol, 1), QStringLiteral("2,500,000"));
        // The heading shows plain digits where the grid groups them by thousands. The paid sum
        // stays empty, not 0, while nothing has been paid.
        QCOMPARE(form->Header->lblTagihan->text(), QStringLiteral("2500000"));
        QCOMPARE(form->Header->lblBayaran->text(), state == QLatin1String("paid") ? QStringLiteral("2500000") : QString());
    }
}

void TestApplicantBillsForms::settlementTitlesShowWholeBeforeAnyBill()
{
    auto *form = f.open<TfrmEditTagihanCamaru>();
    // Widths are measured with the grid's font in bold, which needs more room than the normal
    // weight. No search is made first, so the widths cannot come from loaded bills.
    QFont bold = form->Grid->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    for (int c = 0; c < form->Grid->colCount(); ++c) {
        const QString title = form->Grid->cell(c, 0);
        if (c == TfrmEditTagihanCamaru::IdCol)
            continue;
        // Passes the title as the failure text, so a failing run names the column that is too
        // narrow.
        QVERIFY2(form->Grid->colWidth(c) >= metrics.horizontalAdvance(title), qPrintable(title));
    }
}

void TestApplicantBillsForms::markPaidWritesPaymentBudgetYearAndWorkstation()
{
    const QString id = applicant(QStringLiteral("88041"));
    post(id, QStringLiteral("2500000"));
    auto *form = openSettlement(QStringLiteral("88041"));
    // Column first, then row: this is the first bill below the titles.
    form->Grid->setCurrentCell(2, 1);
    // The handler is registered before the double click because the dialog opens, is filled in and
    // finishes inside GridDblClick().
    f.onDialog<TfrmEditTagihanCamaru1>(QStringLiteral("frmEditTagihanCamaru1"), [](TfrmEditTagihanCamaru1 *d) {
        QCOMPARE(d->cmbLokasiBayar->count(), 3);
        QCOMPARE(d->cmbLokasiBayar->columnText(0), QStringLiteral("6"));
        // isHidden() tells whether the button itself was hidden, whatever the state of its parent
        // window; isVisible() would also be false under a window that is not shown.
        QVERIFY(d->btnBatalLunas->isHidden());
        QCOMPARE(d->edtJumlah->text(), QStringLiteral("2,500,000"));
        // The blanks around the number are deliberate: the comparison below expects them to be
        // stored unchanged.
        d->edtNoKuitansi->setText(QStringLiteral(" KW-77 "));
        d->edtTanggal->setDate(QDate(2026, 8, 3));
        SelectColumnComboByKey(d->cmbLokasiBayar, QStringLiteral("2"));
        d->cekLunas->setChecked(true);
        d->btnSimpanClick();
    });
    form->GridDblClick();
    // Paying also switches f_tagihanaktif to 0 and fills the budget year, here 2026/2027 for a
    // payment on 3 August 2026. Account 2 is the key chosen in the dialog.
    QCOMPARE(line(id, QStringLiteral("f_userlunas || '|' || f_tanggallunas || '|' || f_statuslunas || '|' || "
                                     "f_nomorkuitansi || '|' || f_rekeningbank_id || '|' || f_tagihanaktif || '|' || "
                                     "f_tahunanggaran || '|' || f_komputer")),
             QStringLiteral("supervisor|2026-08-03|1| KW-77 |2|0|2026/2027|WS-TEST-07"));
    // The window searched again: the paid sum shows, the notice does not come back.
    QCOMPARE(form->Header->lblBayaran->text(), QStringLiteral("2500000"));
    // The one message is from the first search, before the payment.
    QCOMPARE(f.dialogs->messages(), QStringList{kNoPayment});
}

void TestApplicantBillsForms::markPaidNeedsAReceiptNumber()
{
    const QString id = applicant(QStringLiteral("88051"));
    post(id, QStringLiteral("2500000"));
    auto *form = openSettlement(QStringLiteral("88051"));
    // Drops the no-payment notice of the search, so the list below holds the dialog's refusals
    // alone.
    f.dialogs->clear();
    form->Grid->setCurrentCell(2, 1);
    f.onDialog<TfrmEditTagihanCamaru1>(QStringLiteral("frmEditTagihanCamaru1"), [](TfrmEditTagihanCamaru1 *d) {
        // Blanks alone count as no receipt number, although blanks around a real number are kept.
        d->edtNoKuitansi->setText(QStringLiteral("   "));
        d->cekLunas->setChecked(true);
        d->btnSimpanClick();
        // A refused save leaves the dialog open, so the second rule can be tried in the same
        // dialog: a receipt number is given but the paid box is not ticked.
        d->edtNoKuitansi->setText(QStringLiteral("KW-1"));
        d->cekLunas->setChecked(false);
        d->btnSimpanClick();
    });
    // Return on the row opens the same dialog as the double click.
    form->GridKeyDown(Qt::Key_Return);
    QCOMPARE(f.dialogs->messages(), (QStringList{QStringLiteral("NOMOR BUKTI WAJIB DI ENTRI"),
                                                 QStringLiteral("BERI TANDA CENTANG PADA STATUS LUNAS")}));
    QCOMPARE(line(id, QStringLiteral("f_statuslunas")), QStringLiteral("0"));
}

void TestApplicantBillsForms::markUnpaidStoresEmptyTexts()
{
    const QString id = applicant(QStringLiteral("88061"));
    post(id, QStringLiteral("2500000"));
    payAll(id);
    auto *form = openSettlement(QStringLiteral("88061"));
    form->Grid->setCurrentCell(2, 1);
    f.onDialog<TfrmEditTagihanCamaru1>(QStringLiteral("frmEditTagihanCamaru1"), [](TfrmEditTagihanCamaru1 *d) {
        QVERIFY(!d->btnBatalLunas->isHidden());
        QVERIFY(d->cekLunas->isChecked());
        d->btnBatalLunasClick();
    });
    form->GridDblClick();
    // In PostgreSQL an empty text is not null, so these tests require the texts to be emptied, not
    // nulled, while the date does become null. The bill is also active again, the reverse of what
    // paying does. A boolean selected alone arrives as "t".
    QCOMPARE(line(id, QStringLiteral("f_userlunas is not null and f_userlunas = '' and f_nomorkuitansi = '' and "
                                     "f_tanggallunas is null and f_rekeningbank_id = 0 and f_statuslunas = 0 and "
                                     "f_tagihanaktif = 1 and f_tahunanggaran = ''")),
             QStringLiteral("t"));
    // The window searches again after the dialog, and with nothing paid the notice is back.
    QCOMPARE(f.dialogs->messages().last(), kNoPayment);
}

// Re-registered while the dialog is open: the line is the new student's first bill now, and the
// un-pay is refused in words instead of opening it again under the student.
void TestApplicantBillsForms::aRegisteredApplicantsLineStaysPaid()
{
    const QString id = applicant(QStringLiteral("88062"));
    post(id, QStringLiteral("2500000"));
    payAll(id);
    auto *form = openSettlement(QStringLiteral("88062"));
    form->Grid->setCurrentCell(2, 1);
    f.onDialog<TfrmEditTagihanCamaru1>(QStringLiteral("frmEditTagihanCamaru1"), [this, id](TfrmEditTagihanCamaru1 *d) {
        // Re-registers the applicant in the database behind the open dialog, which still holds the
        // state it was opened with. The refusal therefore cannot rest on what the dialog loaded.
        f.db->exec(QStringLiteral("select fn_daftarulangcamaru(%1, 'uji', 'PC')").arg(id));
        d->btnBatalLunasClick();
    });
    form->GridDblClick();
    QCOMPARE(f.dialogs->messages().last(),
             QStringLiteral("CALON MAHASISWA SUDAH DAFTAR ULANG, TAGIHAN INI SUDAH MENJADI TAGIHAN MAHASISWA: "
                            "PELUNASANNYA TIDAK DAPAT DIBATALKAN DI SINI"));
    // Status and receipt are as payAll() left them, and the bill now belongs to a student. Joined
    // with ||, a boolean is written "true", unlike the "t" it gives when selected alone.
    QCOMPARE(line(id, QStringLiteral("f_statuslunas || ':' || f_nomorkuitansi || ':' || (f_mahasiswa_id is not null)")),
             QStringLiteral("1:K-1:true"));
}

void TestApplicantBillsForms::reRegistrationDialogGivesTheNim()
{
    const QString id = applicant(QStringLiteral("88071"));
    const QString open = applicant(QStringLiteral("88072"));
    post(id, QStringLiteral("2500000"));
    payAll(id);
    post(open, QStringLiteral("2500000"));
    auto *d = f.open<TfrmCamaruDaftarUlang>();
    // Nothing can be processed until a search has found an applicant.
    QVERIFY(!d->btnProses->isEnabled());
    d->edtCariFormulir->setText(QStringLiteral("88071"));
    d->btnCariClick();
    QVERIFY(d->btnProses->isEnabled());
    QCOMPARE(d->Header->lblTagihan->text(), QStringLiteral("2500000"));
    QCOMPARE(d->Header->lblBayaran->text(), QStringLiteral("2500000"));
    d->btnProsesClick();
    QCOMPARE(f.recorded(QStringLiteral("confirm")).size(), 1);
    QVERIFY(f.recorded(QStringLiteral("confirm")).first().startsWith(QStringLiteral("PERHATIAN !!! \r\nPROSES DAFTAR ULANG")));
    // The NIM the server gave (the demo may already have used numbers of this intake).
    const QString nim = storedNim(id);
    QCOMPARE(f.dialogs->messages(), QStringList{kAlreadyStudent + nim});
    QCOMPARE(d->Header->lblNIM->text(), nim);
    // Off again after success, so the same applicant cannot be processed twice in a row.
    QVERIFY(!d->btnProses->isEnabled());

    // The server's refusal (an open bill) reaches the error dialog; nothing is written.
    f.dialogs->clear();
    d->edtCariFormulir->setText(QStringLiteral("88072"));
    d->btnCariClick();
    // The dialog lets an applicant with an open bill through; the refusal is left to the server.
    QVERIFY(d->btnProses->isEnabled());
    // A real click instead of a call to the handler, so the server's error arises while Qt
    // delivers the event and must be turned into an error dialog there.
    QTest::mouseClick(d->btnProses, Qt::LeftButton);
    QCOMPARE(f.dialogs->errors().size(), 1);
    QVERIFY(f.dialogs->errors().first().contains(QStringLiteral("MASIH MEMILIKI TAGIHAN YANG BELUM LUNAS")));
    QCOMPARE(f.scalar(QStringLiteral("select coalesce(f_npm, '') from tbl_camaru where f_camaru_id = ") + open), QString());
    QVERIFY(!d->btnProses->isEnabled());
}

void TestApplicantBillsForms::cancellationDialogUndoesIt()
{
    const QString id = applicant(QStringLiteral("88081"));
    auto *d = f.open<TfrmCamaruDaftarUlangBatal>();
    d->edtCariFormulir->setText(QStringLiteral("88081"));
    d->btnCariClick();
    QCOMPARE(f.dialogs->messages(), QStringList{QStringLiteral("CALON MAHASISWA BELUM MENJADI MAHASISWA ")});
    QVERIFY(!d->btnProses->isEnabled());

    // This applicant has no bills at all, which does not stop re-registration; it is an unpaid
    // bill that does.
    f.db->exec(QStringLiteral("select fn_daftarulangcamaru(%1, 'x', 'y')").arg(id));
    f.dialogs->clear();
    // The number is still in the field, so the same search is repeated, now with a student to
    // find.
    d->btnCariClick();
    QVERIFY(d->btnProses->isEnabled());
    const QString nim = storedNim(id);
    QCOMPARE(d->Header->lblNIM->text(), nim);
    d->btnProsesClick();
    // After cancelling, the dialog searches again and meets the applicant without a NIM, hence the
    // same notice as at the start.
    QCOMPARE(f.dialogs->messages(), QStringList{QStringLiteral("CALON MAHASISWA BELUM MENJADI MAHASISWA ")});
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_mahasiswa where f_npm = '") + nim + QLatin1Char('\'')), 0);
    QCOMPARE(d->Header->lblNIM->text(), QString());
}

void TestApplicantBillsForms::fullWindowFindsByTestNumberAndDeletesOnlyUnpaid()
{
    const QString id = applicant(QStringLiteral("88091"));
    post(id, QStringLiteral("2500000"));
    // A second bill, inserted as already paid, so that the list has one row that may be deleted
    // and one that may not.
    f.db->exec(QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_camaru_id, f_nilaisaldo, f_statuslunas, "
                              "f_tanggallunas, f_nomorkuitansi, f_rekeningbank_id) values (4, %1, 300000, 1, "
                              "'2026-07-01', 'KW-9', 1)")
                   .arg(id));
    // The test number differs from the form number 88091, so a hit on U88091 can only come from
    // the test number. The bills' reference is changed to match it.
    f.db->exec(QStringLiteral("update tbl_camaru set f_nomorujian = 'U88091' where f_camaru_id = ") + id);
    f.db->exec(QStringLiteral("update tbl_keuangan set f_kodereferensi = 'U88091' where f_camaru_id = ") + id);
    auto *w = openFull(QStringLiteral("U88091"));
    QCOMPARE(w->PageControl1->currentWidget(), w->TabBiodata);
    QCOMPARE(w->HeldId(), id);
    QVERIFY(w->btnProses->isEnabled());
    QCOMPARE(dataRows(w->GridBayar), 2);
    QCOMPARE(w->GridBayar->cell(TfrmPendaftaranUlang::BAmountCol, 1), QStringLiteral("2500000"));
    QCOMPARE(w->GridBayar->cell(TfrmPendaftaranUlang::BActiveCol, 1), QStringLiteral("AKTIF"));
    QCOMPARE(w->GridBayar->cell(TfrmPendaftaranUlang::BPaidDateCol, 1), QString());
    // Compares the first nine characters, the length of "2026/2027", and leaves the rest of the
    // cell unchecked.
    QCOMPARE(w->GridBayar->cell(TfrmPendaftaranUlang::BPeriodCol, 2).left(9), QStringLiteral("2026/2027"));
    QCOMPARE(w->GridBayar->cell(TfrmPendaftaranUlang::BPaidDateCol, 2), QStringLiteral("01/07/2026"));

    // Del on the paid row leaves it; on the open row removes it (also pressed in the gateway list).
    w->GridBayar->setCurrentCell(2, 2);
    w->GridBayarKeyDown(Qt::Key_Delete);
    QCOMPARE(dataRows(w->GridBayar), 2);
    w->GridBayar->setCurrentCell(2, 1);
    w->GridHost->setFocus();
    w->GridBayarKeyDown(Qt::Key_Delete);
    // Both key presses ask for confirmation; the paid row is asked about too and still kept.
    QCOMPARE(f.recorded(QStringLiteral("confirm")).size(), 2);
    QCOMPARE(dataRows(w->GridBayar), 1);
    QCOMPARE(f.scalar(QStringLiteral("select string_agg(f_statuslunas::text, ',') from tbl_keuangan where f_camaru_id = ") + id),
             QStringLiteral("1"));
}

void TestApplicantBillsForms::fullWindowManualBillIsListedAndSummed()
{
    const QString id = applicant(QStringLiteral("88101"));
    post(id, QStringLiteral("2500000"));
    auto *w = openFull(QStringLiteral("88101"));
    f.onDialog<TfrmPendaftaranUlang2>(QStringLiteral("frmPendaftaranUlang2"), [](TfrmPendaftaranUlang2 *d) {
        // Checks the dialog's starting values before changing them: amount 0 and active ticked.
        QCOMPARE(d->edtTagihan->text(), QStringLiteral("0"));
        QVERIFY(d->isTagihanAktif->isChecked());
        SelectColumnComboByKey(d->cmbTagihan, QStringLiteral("4"));
        d->edtTagihan->setText(QStringLiteral("175000"));
        d->isTagihanAktif->setChecked(false);
        d->Button1Click();
    });
    w->btnEntriManualTagihanClick();
    QCOMPARE(f.dialogs->errors(), QStringList());
    QCOMPARE(dataRows(w->GridBayar), 2);
    QCOMPARE(w->GridBayar->cell(TfrmPendaftaranUlang::BAmountCol, 2), QStringLiteral("175000"));
    QCOMPARE(w->GridBayar->cell(TfrmPendaftaranUlang::BActiveCol, 2), QString());
    // 2,500,000 posted plus 175,000 entered by hand gives 2,675,000, so an inactive bill counts in
    // the total as well.
    QCOMPARE(w->Header->lblTagihan->text(), QStringLiteral("2675000"));
    // The hand-entered bill takes the applicant's form number as its reference and records the
    // user and the workstation.
    QCOMPARE(f.scalar(QStringLiteral("select f_kodereferensi || ' ' || f_tahap || ' ' || f_userinput || ' ' || f_komputer "
                                     "from tbl_keuangan where f_camaru_id = %1 and f_jeniskeuangan_id = 4")
                          .arg(id)),
             QStringLiteral("88101 1 supervisor WS-TEST-07"));
}

void TestApplicantBillsForms::fullWindowFailedSearchLeavesNoBills()
{
    const QString id = applicant(QStringLiteral("88111"));
    post(id, QStringLiteral("2500000"));
    applicant(QStringLiteral("88112"), false);
    auto *w = openFull(QStringLiteral("88111"));
    QCOMPARE(dataRows(w->GridBayar), 1);
    // 88119 was never inserted and 88112 is not accepted. The order matters: 88112 must come last,
    // because the manual-bill check after the loop relies on it being the applicant last searched.
    for (const QString &number : {QStringLiteral("88119"), QStringLiteral("88112")}) {
        // Each round first loads an applicant with one bill, so the empty list below is the work
        // of the failed search and not left over from the round before.
        w->edtNoFormulir->setText(QStringLiteral("88111"));
        w->btnOKClick();
        QCOMPARE(dataRows(w->GridBayar), 1);
        // Typed without the field's change (as after a refresh): the search alone clears the lists.
        w->edtNoFormulir->blockSignals(true);
        w->edtNoFormulir->setText(number);
        w->edtNoFormulir->blockSignals(false);
        w->btnOKClick();
        QCOMPARE(dataRows(w->GridBayar), 0);
        QVERIFY(!w->btnProses->isEnabled());
    }
    // The not-accepted applicant last found refuses a manual bill.
    f.dialogs->clear();
    w->btnEntriManualTagihanClick();
    QCOMPARE(f.dialogs->messages(), QStringList{QStringLiteral("CAMARU BELUM DITERIMA DI PROGRAM STUDI APAPUN")});
    // RESET puts the tabs away; OK brings them back.
    w->btnResetDataClick();
    QVERIFY(!w->PageControl1->isEnabled());
    QCOMPARE(w->edtNoFormulir->text(), QString());
    w->edtNoFormulir->setText(QStringLiteral("88111"));
    w->btnOKClick();
    QVERIFY(w->PageControl1->isEnabled());
    QCOMPARE(dataRows(w->GridBayar), 1);
}

void TestApplicantBillsForms::fullWindowRefusesListsOfAStudent()
{
    const QString id = applicant(QStringLiteral("88121"));
    post(id, QStringLiteral("2500000"));
    payAll(id);
    auto *w = openFull(QStringLiteral("88121"));
    QVERIFY(w->btnProses->isEnabled());
    w->btnProsesClick();
    // storedNim() reads the NIM after processing, because the server assigns it and its last four
    // digits cannot be known beforehand.
    QCOMPARE(f.dialogs->messages(), QStringList{kAlreadyStudent + storedNim(id)});
    // The list is emptied although the paid bill remains in the table, as the count at the end
    // shows.
    QCOMPARE(dataRows(w->GridBayar), 0);
    f.dialogs->clear();
    // Three ways to change the bills, the Del key, the A key and the manual-entry button, must
    // each give the same refusal.
    w->GridBayarKeyDown(Qt::Key_Delete);
    w->GridBayarKeyDown(Qt::Key_A);
    w->btnEntriManualTagihanClick();
    // Message boxes show their text in capitals.
    const QString refusal = QStringLiteral("CAMARU SUDAH MENJADI MAHASISWA, BATALKAN TERLEBIH DAHULU");
    QCOMPARE(f.dialogs->messages(), (QStringList{refusal, refusal, refusal}));
    // Still the one bill: nothing was deleted and nothing added.
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_keuangan where f_camaru_id = ") + id), 1);
}

void TestApplicantBillsForms::picture()
{
    QTemporaryDir tmp;   // the picture's folder unless RUV_SHOT_DIR names one
    auto *w = openFull(QStringLiteral("202600078"));  // a demo applicant with an open bill, a hand-entered one and a gateway bill
    // Checks the demo data before taking the pictures, so a change there fails here instead of
    // giving a picture with empty lists.
    QCOMPARE(dataRows(w->GridBayar), 2);
    QCOMPARE(dataRows(w->GridHost), 1);
    // The tab and the size are set before the grab, since the picture shows the window as it
    // stands at that moment.
    w->PageControl1->setCurrentWidget(w->TabKewajiban);
    w->resize(1200, 640);
    w->show();
    QVERIFY(testsupport::saveShot(w->grab(), QStringLiteral("admission-reregistration-bills.png"), tmp.path()));
    w->PageControl1->setCurrentWidget(w->TabBiodata);
    QVERIFY(testsupport::saveShot(w->grab(), QStringLiteral("admission-reregistration-applicant.png"), tmp.path()));
}

// Supplies main() with the application object the widgets need. The class with Q_OBJECT is defined
// in a source file, not a header, so its moc output has to be included below.
QTEST_MAIN(TestApplicantBillsForms)
#include "test_applicantbills_forms.moc"
