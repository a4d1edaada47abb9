// The finance screens driven through their handlers against the demo database: the ledger with
// its colours, the line dialog (new bill, edit, payment from an award), deletes the server
// refuses, the detail ledger, the tariff cohort and the master-data pairs.

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/forminstance.h"
#include "core/session.h"
#include "core/shell.h"
#include "finance/ledgergrid.h"
#include "finance/registerforms.h"
#include "finance/unitBeasiswaDonor.h"
#include "finance/unitBeasiswaDonor1.h"
#include "finance/unitDetilKeuanganMhs.h"
#include "finance/unitGantiAngkatanTarif.h"
#include "finance/unitJenisKeuangan.h"
#include "finance/unitJenisKeuangan1.h"
#include "finance/unitKeuanganMhs.h"
#include "finance/unitKeuanganMhs1.h"
#include "finance/unitKeuanganMhs2.h"
#include "finance/unitRekening.h"
#include "finance/unitRekening1.h"
#include "lookup/lookupregistry.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/stringgrid.h"
#include "tests/refdata/refdatafixture.h"
#include "tests/support/keyboard.h"
#include "tests/support/shots.h"

#include <QBrush>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Named, not file-local: the test class, which holds one, is not file-local either.
namespace financeforms_shell {
// Stands in for the application shell, so the forms can ask for their pictures with no main window
// running. The header is loaded from the source tree through RUV_TEST_SOURCE_DIR, which the build
// must define; the photo is painted in memory and needs no file.
class PictureShell : public ShellServices {
public:
    QPixmap headerPicture() const override { return QPixmap(QStringLiteral(RUV_TEST_SOURCE_DIR "/../../app/bitmap/header.jpg")); }
    QPixmap defaultPhoto() const override
    {
        QPixmap p(30, 40);
        p.fill(Qt::darkCyan);
        return p;
    }
};

// Gives the text colour the grid's model reports for one cell. Arguments follow the grid's
// column-then-row order, while the model's index() wants the row first, hence the swap. A cell
// with no foreground of its own yields an invalid QColor, which compares equal to QColor(); the
// ledger test uses that for paid lines.
QColor fontOf(const plat::StringGrid *grid, int col, int row)
{
    const QVariant v = grid->model()->index(row, col).data(Qt::ForegroundRole);
    return v.isValid() ? v.value<QBrush>().color() : QColor();
}
} // namespace financeforms_shell

namespace test_finance_forms_ns {
using namespace financeforms_shell;

// Each slot runs between init() and cleanup(), calls the forms' handlers directly and compares
// what they show or store with a query of its own through q(). Handlers for modal dialogs have to
// be registered before the call that opens the dialog, because that call does not return until the
// dialog is finished.
class TestFinanceForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once, ahead of the first init(), so the registration serves all the tests
    // and is not repeated for each.
    void initTestCase() { RegisterFinanceForms(); }
    void init();
    void cleanup();

    void ledgerShowsEveryLineOpenRedLockedPurple();
    void unknownNimLeavesNoStudent();
    void gatewayBillsNewestFirst();
    void openingALedgerRegistersThatStudentOnly();
    void lookupPickOnlyFillsTheNim();
    void newBillStoresWhatTheDialogShows_data();
    void newBillStoresWhatTheDialogShows();
    void editKeepsTypeAmountPaidStateAndDueDate();
    void paymentFromAnAwardUpToItsRemainder();
    void deleteRefusedForPaidOrLockedLines_data();
    void deleteRefusedForPaidOrLockedLines();
    void paymentGroupIsStored();
    void detailLedgerShowsBudgetYearAndReadOnlyGroupForTheReport();
    void tariffCohortNeedsFourCharacters_data();
    void tariffCohortNeedsFourCharacters();
    void savesThatChangeNoRowSaySo();
    void oneDefaultAccount();
    void typesTheProgramsUseCannotBeDeleted();
    void donorIsAddedAndEdited();
    void masterBrowsesShowOddRowsYellow();
    void ledgerPicture();
    void ledgerShowsAWaitingBankPayment();
    void ledgerShowsAWaitInTheWorkstationsTime();
    void ledgerByKeysAlone();

private:
    // Runs a statement and gives its single value as text, so numbers are compared as strings or
    // converted by the caller. It is also used for "insert ... returning", so a call may change
    // the database despite the const.
    QString q(const QString &sql) const { return fx.scalar(sql); }
    // Builds the update a cashier's payment amounts to, without going through the line dialog, so
    // that a refusal can come only from the server. The line's id is appended to the end of the
    // statement and must be a plain number; an empty id would leave the statement incomplete.
    static QString bankledgerCashier(const QString &line)
    {
        return QStringLiteral("update tbl_keuangan set f_statuslunas = 1, f_nomorkuitansi = 'KAS-1', f_userlunas = "
                              "'KASIR', f_tanggallunas = date '2026-12-01' where f_keuangan_id = ") + line;
    }
    // Opens the ledger and loads a student the way the NIM box does on Enter. The key handler is
    // called directly, so neither a visible window nor the focus is needed. For an unknown NIM the
    // form is still returned, with its StudentId() empty.
    TfrmKeuanganMhs *ledgerOf(const QString &nim)
    {
        auto *f = fx.open<TfrmKeuanganMhs>();
        f->edtNIM->setText(nim);
        f->edtNIMKeyPress(Qt::Key_Return);
        return f;
    }
    // The demo student whose open lines are offered to the bank.
    QString lockedStudent() const
    {
        // There is no "order by", so which student comes back is up to the server. The tests using
        // it must hold for anyone with a locked line, and so read their expected values back from
        // the database by his NIM.
        return q(QStringLiteral("select f_npm from v_keuangan where f_islock = '1' limit 1"));
    }
    // A demo student with an open line not offered to the bank and paid lines.
    QString openStudent() const
    {
        // Every line of the student has a due date: the line dialog shows it.
        return q(QStringLiteral("select f_npm from v_keuangan v where f_islock = '0' and f_statuslunas = 0 and not exists "
                                "(select 1 from v_keuangan l where l.f_mahasiswa_id = v.f_mahasiswa_id and f_islock = '1') "
                                "and not exists (select 1 from tbl_keuangan k where k.f_mahasiswa_id = v.f_mahasiswa_id "
                                "and k.f_tglbatasbayar is null) order by f_npm limit 1"));
    }
    // Finds a ledger line by its f_keuangan_id, which the ColRef column holds as text. The search
    // starts at 1 because row 0 is the header. The result is -1 when the line is not shown, and
    // the delete test relies on that to prove a line has gone.
    int rowOfLine(const plat::StringGrid *grid, const QString &id) const
    {
        for (int r = 1; r < grid->rowCount(); ++r)
            if (grid->cell(ledger::ColRef, r) == id)
                return r;
        return -1;
    }

    RefdataFixture fx;
    // A fresh directory for each test, holding the photo folder gFotoDir points to. Destroying the
    // object removes the directory from disk.
    std::unique_ptr<QTemporaryDir> m_root;
    // Handed to SetShell() by address, so it has to outlive its use there; cleanup() withdraws it
    // before the test object can go away.
    PictureShell m_shell;
};

// Gives each test the same session: user, workstation, year, semester and lecture kind. The tests
// depend on these values, for instance "supervisor" and "WS-KEUANGAN" are expected back in
// f_userinput and f_komputer of a stored bill. Changing one here means changing the expected
// strings as well.
void TestFinanceForms::init()
{
    fx.setUp();
    gUserName = QStringLiteral("supervisor");
    gComputerName = QStringLiteral("WS-KEUANGAN");
    gActiveAcademicYear = QStringLiteral("2026/2027");
    gActiveSemester = 1;
    gActiveLectureKind = 1;
    m_root = std::make_unique<QTemporaryDir>();
    QDir(m_root->path()).mkpath(QStringLiteral("foto"));
    // filePath() returns the folder without a closing slash, so it is added here.
    gFotoDir = m_root->filePath(QStringLiteral("foto")) + QLatin1Char('/');
    SetShell(&m_shell);
}

// Undoes init() with the directory last: it is removed only after tearDown(), so gFotoDir names an
// existing folder for as long as the fixture is up.
void TestFinanceForms::cleanup()
{
    SetShell(nullptr);
    fx.tearDown();
    m_root.reset();
}

// Loads a student with locked lines and checks each ledger row against v_keuangan: the paid mark,
// the lock mark, the text colour and the row band. The totals and the gateway grids are compared
// with separate queries, so the demo data may change as long as such a student remains.
void TestFinanceForms::ledgerShowsEveryLineOpenRedLockedPurple()
{
    const QString nim = lockedStudent();
    QVERIFY(!nim.isEmpty());
    auto *f = ledgerOf(nim);
    const QString id = q(QStringLiteral("select f_mahasiswa_id from tbl_mahasiswa where f_npm = '%1'").arg(nim));
    QCOMPARE(f->StudentId(), id);
    QCOMPARE(f->edtNama->text(), q(QStringLiteral("select f_nama from tbl_mahasiswa where f_npm = '%1'").arg(nim)));
    QCOMPARE(f->Grid->rowCount() - 1, q(QStringLiteral("select count(*) from tbl_keuangan where f_mahasiswa_id = ") + id).toInt());
    QCOMPARE(f->Grid->cell(ledger::ColDate, 0), QStringLiteral("Tgl Aktif Tagihan"));
    QCOMPARE(f->edtSisaTagihan->text(), FormatThousands(q(QStringLiteral("select fn_saldoakhir(%1)").arg(id))));
    QVERIFY(f->btnPembayaran->isEnabled() && f->btnSync->isEnabled() && f->cmbRelasi->isEnabled());
    int locked = 0, paid = 0;
    for (int r = 1; r < f->Grid->rowCount(); ++r) {
        const QString line = f->Grid->cell(ledger::ColRef, r);
        // Two flags joined into one string, paid first and locked second: "00" is an open line,
        // "10" a paid one and "01" an unpaid one offered to the bank. The tests below look at the
        // first or last character only.
        const QString state = q(QStringLiteral("select f_statuslunas || f_islock from v_keuangan where f_keuangan_id = ") + line);
        QCOMPARE(f->Grid->cell(ledger::ColLunas, r), state.startsWith(QLatin1Char('1')) ? QStringLiteral("LUNAS") : QString());
        QCOMPARE(f->Grid->cell(ledger::ColLock, r), state.right(1));
        // The lock is tested before the paid flag, and the order matters: a line with "01" is also
        // unpaid and would otherwise be expected in the open colour. A line with "10" matches
        // neither case and should have no colour of its own.
        const QColor expected = state.endsWith(QLatin1Char('1')) ? LedgerLockedColour()
                                : state.startsWith(QLatin1Char('0')) ? LedgerOpenColour()
                                                                     : QColor();
        QCOMPARE(fontOf(f->Grid, ledger::ColDesc, r), expected);
        // Bands follow the row number in the grid, not the line's state: row 1 is coloured, row 2
        // white, and so on.
        QCOMPARE(f->Grid->cellStyle(ledger::ColDesc, r).background, r % 2 == 1 ? FinanceBandColour() : QColor(Qt::white));
        locked += state.endsWith(QLatin1Char('1'));
        paid += state.startsWith(QLatin1Char('1'));
    }
    // Without this the loop could pass on a student who has lines of one kind only, leaving some
    // of the colour rules unchecked.
    QVERIFY(locked > 0 && paid > 0);
    // the gateway's bill for him
    QCOMPARE(f->GridHost->rowCount() - 1, q(QStringLiteral("select count(*) from tagihan where nomor_pembayaran = '%1'").arg(nim)).toInt());
    // The handler is called directly, so the row is made current first, as it would be after a
    // real double click. The bill's details must then appear in the second grid.
    f->GridHost->setCurrentCell(1, 1);
    f->GridHostDblClick(1, 1);
    QVERIFY(!f->GridHostDetail->isEmptyList());
    // The gateway payments' cells take typing (kept on screen only); the bills' do not.
    QVERIFY(f->gridBayar->rowCount() > 1);
    QVERIFY(f->gridBayar->canEdit(1, 1) && f->gridBayar->canEdit(f->gridBayar->colCount() - 1, 1));
    QVERIFY(!f->gridBayar->canEdit(0, 1));
    QVERIFY(!f->GridHost->canEdit(1, 1));
}

// A NIM nobody has must give exactly one message and leave the form with no student, no lines and
// the actions disabled, so that nothing can be saved or paid without a student.
void TestFinanceForms::unknownNimLeavesNoStudent()
{
    auto *f = ledgerOf(QStringLiteral("TIDAKADA"));
    QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("TIDAK ADA MAHASISWA DENGAN NIM : TIDAKADA\r\nSILAHKAN COBA LAGI...  ")});
    QVERIFY(f->StudentId().isEmpty());
    QVERIFY(f->Grid->isEmptyList());
    QVERIFY(!f->btnPembayaran->isEnabled() && !f->btnUpdate->isEnabled() && !f->btnSync->isEnabled());
}

void TestFinanceForms::gatewayBillsNewestFirst()
{
    const QString nim = lockedStudent();
    // The demo is expected to hold one bill for this student. A second is inserted and gets the
    // higher id, and the grid, whose column 1 shows id_record_tagihan, must list that one in row 1
    // and the demo's in row 2.
    const QString older = q(QStringLiteral("select max(id_record_tagihan) from tagihan where nomor_pembayaran = '%1'").arg(nim));
    QVERIFY(!older.isEmpty());
    const QString newer = q(QStringLiteral("insert into tagihan (nomor_pembayaran, nama_periode) values ('%1', 'BERIKUTNYA') "
                                           "returning id_record_tagihan").arg(nim));
    auto *f = ledgerOf(nim);
    QCOMPARE(f->GridHost->rowCount() - 1, 2);
    QCOMPARE(f->GridHost->cell(1, 1), newer);
    QCOMPARE(f->GridHost->cell(1, 2), older);
}

// Opening a ledger also writes: it registers the student for his active period. Two identical
// students are created and only the first one's ledger is opened, so a registration that reached
// beyond the chosen student would show on the second.
void TestFinanceForms::openingALedgerRegistersThatStudentOnly()
{
    // Two students without a line: each may be registered for his active period.
    QStringList ids, codes;
    for (const char *nim : {"UJI0001", "UJI0002"}) {
        ids << q(QStringLiteral("insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan) "
                                "values ('%1', 'MAHASISWA UJI', 1, 1, 2024) returning f_mahasiswa_id").arg(QLatin1String(nim)));
        // The query is kept as text and not run here, so the same question can be asked before and
        // after the ledger is opened. One arg() call fills both places of %1 with the student's
        // id.
        codes << QStringLiteral("select fn_statusmahasiswa_kode(%1, 7, p.f_thakad, p.f_semester, p.f_perkuliahan) "
                                "from fn_periodeaktifmhs(%1) p").arg(ids.last());
        // The starting state has to be checked: if a student already had code 1, the comparison
        // after opening the ledger would prove nothing.
        QCOMPARE(q(codes.last()), QStringLiteral("6"));
    }
    ledgerOf(QStringLiteral("UJI0001"));
    QCOMPARE(q(codes[0]), QStringLiteral("1"));
    QCOMPARE(q(codes[1]), QStringLiteral("6"));
}

// A pick from the student lookup puts the second value of the picked row in the NIM box and stops
// there. Loading still takes Enter, so StudentId() stays empty in the ledger and the name stays
// blank in the tariff form, although the picked row carries a name.
void TestFinanceForms::lookupPickOnlyFillsTheNim()
{
    const QString nim = openStudent();
    auto *f = fx.open<TfrmKeuanganMhs>();
    DeliverLookupPick(Lookup::Student, 2, {QStringLiteral("1"), nim, QStringLiteral("NAMA")});
    QCOMPARE(f->edtNIM->text(), nim);
    QVERIFY(f->StudentId().isEmpty());
    auto *t = fx.open<TfrmGantiAngkatanTarif>();
    DeliverLookupPick(Lookup::Student, 3, {QStringLiteral("1"), nim, QStringLiteral("NAMA")});
    QCOMPARE(t->edtNIM->text(), nim);
    QVERIFY(t->edtNama->text().isEmpty());
}

// The rows take both ends of the instalment list, 0 and 16, and both states of the active box. The
// list has 17 entries, so the index chosen in the test is also the instalment number stored.
void TestFinanceForms::newBillStoresWhatTheDialogShows_data()
{
    QTest::addColumn<bool>("aktif");
    QTest::addColumn<int>("tahap");
    QTest::newRow("inactive, instalment 0") << false << 0;
    QTest::newRow("active, instalment 16") << true << 16;
}

// Enters a bill through the dialog after two saves that must be refused, then reads the stored row
// back. The refused saves leave the dialog open with its contents, which is why the handler can go
// on filling in the same one.
void TestFinanceForms::newBillStoresWhatTheDialogShows()
{
    QFETCH(bool, aktif);
    QFETCH(int, tahap);
    auto *f = ledgerOf(openStudent());
    const int before = f->Grid->rowCount();
    // The handler runs inside btnPembayaranClick() below. A failing check in it returns from the
    // handler only, not from the test function.
    fx.onDialog<TfrmKeuanganMhs1>(QStringLiteral("frmKeuanganMhs1"), [&](TfrmKeuanganMhs1 *d) {
        QVERIFY(!d->cekLunas->isVisibleTo(d) && !d->btnBeasiswa->isVisibleTo(d) && !d->cmbLokasiBayar->isVisibleTo(d));
        QCOMPARE(d->cmbTahap->count(), 17);
        QCOMPARE(d->cmbTahap->currentText(), QStringLiteral("1"));
        QVERIFY(!d->cekAktif->isChecked());
        // Clears whatever type the dialog had selected, so the first save meets a missing type and
        // not a missing amount.
        d->cmbJenis->setCurrentIndex(-1);
        d->btnSimpanClick();  // no type chosen
        SelectColumnComboByKey(d->cmbJenis, QStringLiteral("4"));
        d->btnSimpanClick();  // no amount yet
        // The separators are typed on purpose: "1,250,000" has to reach the database as 1250000.
        d->edtJumlah->setText(QStringLiteral("1,250,000"));
        d->cmbTahap->setCurrentIndex(tahap);
        d->cekAktif->setChecked(aktif);
        d->edtKeterangan->setText(QStringLiteral("CUTI SEMESTER"));
        d->edtTglAktif->setDate(QDate(2026, 10, 31));
        d->cmbThakad->setCurrentText(QStringLiteral("2026/2027"));
        SelectColumnComboByKey(d->cmbSemester, QStringLiteral("2"));
        d->btnSimpanClick();
    });
    f->btnPembayaranClick();
    QCOMPARE(fx.dialogs->messages(), (QStringList{QStringLiteral("JENIS TRANSAKSI REQUIRED"),
                                                  QStringLiteral("JUMLAH NOMINAL TRANSAKSI REQUIRED")}));
    // In SQL, joining anything with null gives null, so one column left unset makes the whole
    // string come back wrong, not just its own part. The colons keep neighbouring values apart, so
    // that a digit cannot pass from one field to the next unnoticed.
    QCOMPARE(q(QStringLiteral("select f_nilaisaldo || ':' || f_tagihanaktif || ':' || f_tahap || ':' || f_statuslunas || ':' || "
                              "f_thakad || '-' || f_semester || ':' || f_tahunanggaran || ':' || f_userinput || ':' || "
                              "f_komputer || ':' || f_tglbatasbayar || ':' || f_keterangan from tbl_keuangan where "
                              "f_mahasiswa_id = %1 and f_jeniskeuangan_id = 4").arg(f->StudentId())),
             QStringLiteral("1250000:%1:%2:0:2026/2027-2:2026/2027:supervisor:WS-KEUANGAN:2026-10-31:CUTI SEMESTER")
                 .arg(aktif ? 1 : 0)
                 .arg(tahap));
    QCOMPARE(f->Grid->rowCount(), before + 1);  // reloaded
}

// Edits a paid line and changes its note only. The same fields are read before and after the save,
// so a dialog that rewrote the type, amount, paid state, due date or receipt number from its own
// defaults would be noticed.
void TestFinanceForms::editKeepsTypeAmountPaidStateAndDueDate()
{
    auto *f = ledgerOf(openStudent());
    const QString line = q(QStringLiteral("select f_keuangan_id from tbl_keuangan where f_mahasiswa_id = %1 and f_statuslunas = 1 "
                                          "order by f_keuangan_id limit 1").arg(f->StudentId()));
    const QString fields = QStringLiteral("select f_jeniskeuangan_id || ':' || f_nilaisaldo || ':' || f_statuslunas || ':' || "
                                          "f_tglbatasbayar || ':' || f_nomorkuitansi || ':' || f_keterangan from tbl_keuangan "
                                          "where f_keuangan_id = ") + line;
    const QString before = q(fields);
    // Enter opens the current line, so the chosen line has to be made current first. Only the row
    // matters for finding it; the column is just a cell inside the list.
    f->Grid->setCurrentCell(2, rowOfLine(f->Grid, line));
    fx.onDialog<TfrmKeuanganMhs1>(QStringLiteral("frmKeuanganMhs1"), [&](TfrmKeuanganMhs1 *d) {
        QCOMPARE(d->edtID->text(), line);
        QVERIFY(!d->cmbJenis->isEnabled() && !d->edtJumlah->isEnabled());
        QVERIFY(d->cekLunas->isChecked());
        QVERIFY(!d->cekLunas->isEnabled());  // a payment is not undone here
        // The label speaks of the payment date on a paid line, while edtTglAktif keeps showing the
        // due date from f_tglbatasbayar.
        QCOMPARE(d->lblTanggal->text(), QStringLiteral("Tgl Lunas "));
        QCOMPARE(d->edtTglAktif->date().toString(Qt::ISODate),
                 q(QStringLiteral("select f_tglbatasbayar from tbl_keuangan where f_keuangan_id = ") + line));
        d->edtKeterangan->setText(QStringLiteral("DICEK"));
        d->btnSimpanClick();
    });
    f->GridKeyDown(Qt::Key_Return);
    // The expected string keeps everything up to and including the last colon and replaces what
    // follows: "4:500:1:2026-10-31:K1:OLD" becomes "4:500:1:2026-10-31:K1:DICEK". The note must
    // therefore stay the last field of the query.
    QCOMPARE(q(fields), before.left(before.lastIndexOf(QLatin1Char(':')) + 1) + QStringLiteral("DICEK"));
}

// The cashier by keys alone: the NIM typed at once and Enter load the student, Tab reaches the
// ledger, Down chooses a line and Enter opens that line.
void TestFinanceForms::ledgerByKeysAlone()
{
    const QString nim = openStudent();
    QVERIFY(!nim.isEmpty());
    auto *f = fx.open<TfrmKeuanganMhs>();
    f->show();
    f->activateWindow();
    // Keys go to the widget that has the focus, and a window that is not active has none. Typing
    // before this wait ends could lose the first characters.
    QVERIFY(QTest::qWaitForWindowActive(f));
    QTRY_COMPARE(QApplication::focusWidget(), f->edtNIM);
    // The newline stands for Enter, so the student is loaded by the same call that types his NIM.
    keyboard::type(nim + QLatin1Char('\n'));
    QCOMPARE(f->edtNama->text(), q(QStringLiteral("select f_nama from tbl_mahasiswa where f_npm = '%1'").arg(nim)));
    QVERIFY(f->Grid->rowCount() > 2);
    int tabs = 0;
    // The limit of 20 turns a broken tab order into a failed comparison below; without it the loop
    // would go round the form for ever.
    while (QApplication::focusWidget() != f->Grid && tabs < 20) {
        keyboard::press(Qt::Key_Tab);
        ++tabs;
    }
    QCOMPARE(QApplication::focusWidget(), f->Grid);
    qInfo("the ledger is %d Tab presses from the NIM box", tabs);
    // The row is compared relative to where the ledger stood, so the test does not depend on which
    // line the form selects after loading.
    const int from = f->Grid->currentRow();
    keyboard::press(Qt::Key_Down);
    const int row = f->Grid->currentRow();
    QCOMPARE(row, from + 1);
    QString shown;
    // The handler only notes the amount and saves nothing. Should Enter not open the dialog,
    // "shown" stays empty and the comparison with the grid's amount fails, so no separate check is
    // needed.
    fx.onDialog<TfrmKeuanganMhs1>(QStringLiteral("frmKeuanganMhs1"),
                                  [&](TfrmKeuanganMhs1 *d) { shown = StripSeparators(d->edtJumlah->text()); });
    keyboard::press(Qt::Key_Return);
    QCOMPARE(shown, StripSeparators(f->Grid->cell(ledger::ColAmount, row)));
    // Tab leaves the ledger after one press.
    QTRY_COMPARE(QApplication::focusWidget(), f->Grid);
    keyboard::press(Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != f->Grid);
}

// Pays one line from an award in two nested dialogs: the line dialog opens the award picker, which
// is tried once with too much and once with the exact remainder. The end state is checked on both
// sides, in the paid line and in what the award has left.
void TestFinanceForms::paymentFromAnAwardUpToItsRemainder()
{
    // The demo award of the second awardee has not paid anything; his open lines are locked.
    const QString award = q(QStringLiteral("select max(f_beasiswamhs_id) from tbl_beasiswamhs join tbl_beasiswa "
                                           "using (f_beasiswa_id) where f_kodebeasiswa = 'BPN-01'"));
    const QString nim = q(QStringLiteral("select f_npm from v_beasiswamhs where f_beasiswamhs_id = ") + award);
    const QString remainder = q(QStringLiteral("select fn_sisabeasiswamhs(%1)").arg(award));
    auto *f = ledgerOf(nim);
    // His own lines are locked, so an open one is added for the test. Its amount equals the
    // award's remainder, so that paying it uses the award up exactly.
    const QString line = q(QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, "
                                          "f_perkuliahan, f_nilaisaldo) values (4, %1, '2026/2027', 2, 1, %2) returning f_keuangan_id")
                               .arg(f->StudentId(), remainder));
    // The line was inserted after the ledger had been loaded. Without loading again rowOfLine()
    // would give -1 and no line would be selected.
    f->LoadLedger();
    f->Grid->setCurrentCell(2, rowOfLine(f->Grid, line));
    int pickerRuns = 0;
    // Set directly in modalHandlers because the dialog's own result has to be handed back: the
    // line dialog must be able to tell the refused pick from the accepted one.
    fx.dialogs->modalHandlers[QStringLiteral("frmKeuanganMhs2")] = [&](QWidget *w) -> int {
        auto *p = static_cast<TfrmKeuanganMhs2 *>(w);
        // The checks sit in an inner function because QCOMPARE leaves with a plain "return" when
        // it fails, which does not compile in a handler that returns an int.
        [&] {
            SelectColumnComboByKey(p->cmbBeasiswa, award);
            p->cmbBeasiswaClick();
            QCOMPARE(p->edtSaldo->text(), FormatThousands(remainder));
            // The counter makes the first run ask for one rupiah too many and later runs for the
            // exact sum: with a remainder of 5000000 the picker gets 5000001 and then 5000000.
            p->edtJumlah->setText(QString::number(remainder.toLongLong() + (pickerRuns++ == 0 ? 1 : 0)));
            p->btnSimpanClick();
        }();
        return p->result();
    };
    fx.onDialog<TfrmKeuanganMhs1>(QStringLiteral("frmKeuanganMhs1"), [&](TfrmKeuanganMhs1 *d) {
        d->btnBeasiswaClick();  // one rupiah more: refused, nothing handed back
        QCOMPARE(d->AwardId(), 0);
        d->btnBeasiswaClick();  // exactly the remainder
        QCOMPARE(QString::number(d->AwardId()), award);
        QCOMPARE(d->edtJumlah->text(), remainder);  // as typed, without separators
        d->cekLunas->setChecked(true);
        d->edtNoKuitansi->setText(QStringLiteral("KW-BEASISWA-1"));
        d->edtTanggal->setDate(QDate(2027, 2, 15));
        d->btnSimpanClick();
    });
    f->GridDblClick(2, f->Grid->currentRow());
    QCOMPARE(fx.dialogs->messages(),
             QStringList{QStringLiteral("NILAI SALDO YANG AKAN DIPAKAI TIDAK BOLEH LEBIH BESAR DARI BEASISWA YG DITERIMA !!!")});
    // The note was never typed here: it comes from the award. The account was not chosen either
    // and must be the one marked f_default, read from the table so that the demo may change it.
    // The user comes from the session set in init().
    QCOMPARE(q(QStringLiteral("select f_statuslunas || ':' || f_beasiswamhs_id || ':' || f_keterangan || ':' || f_nomorkuitansi "
                              "|| ':' || f_tanggallunas || ':' || f_tahunanggaran || ':' || fn_rekeningbank(f_rekeningbank_id) "
                              "|| ':' || f_userlunas from tbl_keuangan where f_keuangan_id = ") + line),
             QStringLiteral("1:%1:BEASISWA PRESTASI NUSANTARA:KW-BEASISWA-1:2027-02-15:2026/2027:%2:supervisor")
                 .arg(award, q(QStringLiteral("select f_namabank from tbl_rekeningbank where f_default = 1"))));
    // The remainder is worked out by the server from the stored payment, so 0 shows that the line
    // was really charged to this award.
    QCOMPARE(q(QStringLiteral("select fn_sisabeasiswamhs(%1)").arg(award)), QStringLiteral("0"));
}

void TestFinanceForms::deleteRefusedForPaidOrLockedLines_data()
{
    QTest::addColumn<QString>("which");  // statuslunas || islock of the line to delete
    QTest::addColumn<QString>("error");  // empty: deleted
    QTest::newRow("paid") << "10" << "SUDAH LUNAS, TIDAK DAPAT DIHAPUS";
    QTest::newRow("offered to the bank") << "01" << "TAGIHAN SUDAH DIKIRIM KE BANK (H2H)";
    QTest::newRow("open") << "00" << "";
}

// Presses Delete twice on a line of each state, first declining and then confirming. An open line
// must vanish from the table and the grid; a paid or locked one must stay in both, and the
// server's reason must be shown.
void TestFinanceForms::deleteRefusedForPaidOrLockedLines()
{
    QFETCH(QString, which);
    QFETCH(QString, error);
    const QString line = q(QStringLiteral("select f_keuangan_id from v_keuangan where f_statuslunas || f_islock = '%1' "
                                          "order by f_keuangan_id limit 1").arg(which));
    auto *f = ledgerOf(q(QStringLiteral("select f_npm from v_keuangan where f_keuangan_id = ") + line));
    const int rows = f->Grid->rowCount();
    f->Grid->setCurrentCell(2, rowOfLine(f->Grid, line));
    // Only the first question gets a queued answer. The second finds the queue empty and is taken
    // as confirmed, which is what lets the delete go ahead.
    fx.dialogs->confirmAnswers.enqueue(false);  // Cancel first
    f->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(f->Grid->rowCount(), rows);
    // The server's refusal is raised as an exception. The guard turns it into a recorded error
    // dialog, so the test can read the message instead of being ended by it.
    plat::runGuarded([&] { f->GridKeyDown(Qt::Key_Delete); });
    // Two questions for two key presses: the declined delete was really asked about, and the
    // second was not carried out without asking.
    QCOMPARE(fx.recorded(QStringLiteral("confirm")).size(), 2);
    QCOMPARE(fx.recorded(QStringLiteral("confirm")).last(), QStringLiteral("Anda Yakin Ingin Menghapus Record Ini? \r\n"));
    const QString left = q(QStringLiteral("select count(*) from tbl_keuangan where f_keuangan_id = ") + line);
    if (error.isEmpty()) {
        QVERIFY(fx.dialogs->errors().isEmpty());
        QCOMPARE(left, QStringLiteral("0"));
        QCOMPARE(f->Grid->rowCount(), rows - 1);
        QCOMPARE(rowOfLine(f->Grid, line), -1);
    } else {
        QCOMPARE(fx.dialogs->errors().size(), 1);
        QVERIFY2(fx.dialogs->errors().first().contains(error), qPrintable(fx.dialogs->errors().first()));
        QCOMPARE(left, QStringLiteral("1"));
        QVERIFY(rowOfLine(f->Grid, line) > 0);
    }
}

// The three keys differ from one another, so a value saved to the wrong one of the three columns
// would show up in the stored "2:6:1".
void TestFinanceForms::paymentGroupIsStored()
{
    auto *f = ledgerOf(openStudent());
    SelectColumnComboByKey(f->cmbRelasi, QStringLiteral("2"));
    SelectColumnComboByKey(f->cmbCaraBayar, QStringLiteral("6"));
    SelectColumnComboByKey(f->cmbReduksi, QStringLiteral("1"));
    f->btnUpdateClick();
    QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("DATA MAHASISWA BERHASIL DI UPDATE")});
    QCOMPARE(q(QStringLiteral("select f_relasiruvo || ':' || f_pilihancarabayar || ':' || f_reduksi_id from tbl_mahasiswa "
                              "where f_mahasiswa_id = ") + f->StudentId()),
             QStringLiteral("2:6:1"));
}

void TestFinanceForms::detailLedgerShowsBudgetYearAndReadOnlyGroupForTheReport()
{
    const QString id = q(QStringLiteral("select f_mahasiswa_id from tbl_mahasiswa where f_npm = '%1'").arg(openStudent()));
    // The two callers' codes behave alike except for one thing: with 3 the relation box is
    // read-only. Saving stays possible with both, so the dialog must also be able to write back a
    // value the user could not change.
    for (quint8 code : {quint8(1), quint8(3)}) {
        // The handler refers to the loop's own "code" and is valid only within this turn, so it is
        // set again in each turn and replaced after the loop before the dialog is opened once
        // more.
        fx.dialogs->modalHandlers[QStringLiteral("frmDetilKeuanganMhs")] = [&](QWidget *w) -> int {
            auto *d = static_cast<TfrmDetilKeuanganMhs *>(w);
            [&] {
            QCOMPARE(d->StudentId(), id);
            QCOMPARE(d->Grid->cell(ledger::ColDate, 0), QStringLiteral("Tahun Anggaran"));
            QCOMPARE(d->Grid->rowCount() - 1, q(QStringLiteral("select count(*) from tbl_keuangan where f_mahasiswa_id = ") + id).toInt());
            // The row is looked up by the id of the student's first line, so the budget year is
            // compared with that very line and not with whatever happens to be on top.
            const int first = rowOfLine(d->Grid, q(QStringLiteral("select min(f_keuangan_id) from tbl_keuangan where f_mahasiswa_id = ") + id));
            QCOMPARE(d->Grid->cell(ledger::ColDate, first),
                     q(QStringLiteral("select f_tahunanggaran from tbl_keuangan where f_keuangan_id = ") +
                       d->Grid->cell(ledger::ColRef, first)));
            QCOMPARE(d->cmbRelasi->isEnabled(), code != 3);
            QVERIFY(d->btnUpdate->isEnabled());
            d->btnUpdateClick();  // writes back what it shows
            }();
            return 1;
        };
        ShowDetailLedger(code, id);
    }
    // One message for each code. It also proves that the handler ran both times, since a dialog
    // that never opened would have skipped the checks inside it in silence.
    QCOMPARE(fx.dialogs->messages().size(), 2);
    QCOMPARE(fx.dialogs->messages().first(), QStringLiteral("DATA PROFILE KEUANGAN MAHASISWA BERHASIL DI UPDATE"));
    // An unknown student: the message and an empty grid.
    fx.dialogs->clear();
    fx.dialogs->modalHandlers[QStringLiteral("frmDetilKeuanganMhs")] = [](QWidget *w) {
        auto *d = static_cast<TfrmDetilKeuanganMhs *>(w);
        return d->Grid->isEmptyList() && !d->btnUpdate->isEnabled() ? 1 : 0;
    };
    ShowDetailLedger(1, QStringLiteral("999999"));
    QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("TIDAK ADA MAHASISWA , SILAHKAN COBA LAGI...  ")});
}

// "2019" is stored and confirmed with one message. "201" and an empty box are passed over without
// a message, and the column keeps the 0 it had before.
void TestFinanceForms::tariffCohortNeedsFourCharacters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("messages");
    QTest::newRow("2019") << "2019" << "2019" << 1;
    QTest::newRow("201") << "201" << "0" << 0;
    QTest::newRow("empty") << "" << "0" << 0;
}

void TestFinanceForms::savesThatChangeNoRowSaySo()
{
    const QString nim = openStudent();
    const QString id = q(QStringLiteral("select f_mahasiswa_id from tbl_mahasiswa where f_npm = '%1'").arg(nim));
    auto *t = fx.open<TfrmGantiAngkatanTarif>();
    t->edtNIM->setText(nim);
    t->edtNIMKeyPress(Qt::Key_Return);
    t->edtTarifAngkatan->setText(QStringLiteral("2019"));
    // The detail dialog saves as soon as it opens, so the one ShowDetailLedger() call below covers
    // its whole path.
    fx.dialogs->modalHandlers[QStringLiteral("frmDetilKeuanganMhs")] = [](QWidget *w) {
        static_cast<TfrmDetilKeuanganMhs *>(w)->btnUpdateClick();
        return 1;
    };
    // The student's row no longer takes the write (removed or changed meanwhile).
    fx.db->exec(QStringLiteral("create function tg_lewati() returns trigger language plpgsql as 'begin return null; end'; "
                               "create trigger lewati before update on tbl_mahasiswa for each row execute function tg_lewati()"));
    // A "before" row trigger that returns null makes PostgreSQL skip the row without an error: the
    // update succeeds but touches no rows. Both forms must notice that from the row count and say
    // so. The student was loaded before the trigger existed, so only the writing is affected.
    t->btnSimpanClick();
    ShowDetailLedger(1, id);
    QCOMPARE(fx.dialogs->messages(), (QStringList{QStringLiteral("TIDAK ADA MAHASISWA DENGAN NIM TERSEBUT"),
                                                  QStringLiteral("TIDAK ADA MAHASISWA , SILAHKAN COBA LAGI...  ")}));
}

// Takes one student through the tariff form: loading by NIM, comparing what is shown with his own
// row, saving the typed cohort, and then typing another NIM.
void TestFinanceForms::tariffCohortNeedsFourCharacters()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(int, messages);
    const QString nim = openStudent();
    auto *t = fx.open<TfrmGantiAngkatanTarif>();
    QVERIFY(!t->btnSimpan->isEnabled());
    t->edtNIM->setText(nim.toLower());  // shown upper case
    QCOMPARE(t->edtNIM->text(), nim);
    t->edtNIMKeyPress(Qt::Key_Return);
    QVERIFY(t->btnSimpan->isEnabled());
    QCOMPARE(t->edtTarifAngkatan->text(), QStringLiteral("0"));
    // That student's own row, no other.
    QCOMPARE((QStringList{t->edtNama->text(), t->edtAngkatan->text(), t->edtKurikulum->text(), t->edtJurusan->text()})
                 .join(QLatin1Char('|')),
             q(QStringLiteral("select concat_ws('|', f_nama, f_angkatan, f_kurikulum, fn_namaprogdi(f_progdi_id)) from "
                              "tbl_mahasiswa where f_npm = '%1'").arg(nim)));
    t->edtTarifAngkatan->setText(typed);
    t->btnSimpanClick();
    QCOMPARE(fx.dialogs->messages().size(), messages);
    QCOMPARE(q(QStringLiteral("select f_angkatantarif from tbl_mahasiswa where f_npm = '%1'").arg(nim)), stored);
    // Changing the NIM is enough, without Enter: the loaded student is dropped and saving
    // disabled. Otherwise a save could reach a student whose number is no longer on the screen.
    t->edtNIM->setText(QStringLiteral("TIDAKADA"));
    QVERIFY(!t->btnSimpan->isEnabled() && t->edtNama->text().isEmpty());
}

// Follows the default mark as it moves from account to account: a new account takes it, an
// existing one takes it back, and each time exactly one account holds it. A duplicate number and a
// delete are then tried on the same list.
void TestFinanceForms::oneDefaultAccount()
{
    // A free number for the new account, and an account of the demo that is not the default.
    const int fresh = q(QStringLiteral("select max(f_rekeningbank_id) + 1 from tbl_rekeningbank")).toInt();
    const QString other = q(QStringLiteral("select min(f_rekeningbank_id) from tbl_rekeningbank where f_rekeningbank_id <> 0 "
                                           "and f_default = 0"));
    const QString otherName = q(QStringLiteral("select f_namabank from tbl_rekeningbank where f_rekeningbank_id = ") + other);
    QVERIFY(!other.isEmpty() && !otherName.isEmpty());
    auto *b = fx.open<TfrmRekening>();
    QCOMPARE(rowOfKey(b->Grid, QStringLiteral("0")), -1);  // never listed
    fx.onDialog<TfrmRekening1>(QStringLiteral("frmRekening1"), [fresh](TfrmRekening1 *d) {
        d->edtUrutan->setValue(fresh);
        d->edtNamaBank->setText(QStringLiteral("BANK SYARIAH"));
        d->cekDefault->setChecked(true);
        d->btnSimpanClick();
    });
    b->btnTambahClick();
    // Lists all the default accounts, not just one: if 3 and 7 were both marked the result would
    // hold both numbers and fail against the single one expected.
    const QString defaults = QStringLiteral("select string_agg(f_rekeningbank_id::text, ',') from tbl_rekeningbank where f_default = 1");
    QCOMPARE(q(defaults), QString::number(fresh));
    QVERIFY(selectKey(b->Grid, other));
    fx.onDialog<TfrmRekening1>(QStringLiteral("frmRekening1"), [other](TfrmRekening1 *d) {
        // The number is the account's key, so it can be chosen for a new account but not changed
        // when editing.
        QVERIFY(!d->edtUrutan->isEnabled());
        QCOMPARE(QString::number(d->edtUrutan->value()), other);
        QVERIFY(!d->cekDefault->isChecked());
        d->cekDefault->setChecked(true);
        d->btnSimpanClick();
    });
    b->GridKeyDown(Qt::Key_Return);
    QCOMPARE(q(defaults), other);
    QVERIFY(b->Grid->isColumnHidden(4));
    // A key that exists is refused by the database.
    fx.onDialog<TfrmRekening1>(QStringLiteral("frmRekening1"), [other](TfrmRekening1 *d) {
        // A new account is given a number already taken. The guard sits inside the handler because
        // the exception is raised by the save while the dialog is still open.
        d->edtUrutan->setValue(other.toInt());
        d->edtNamaBank->setText(QStringLiteral("KEMBAR"));
        plat::runGuarded([d] { d->btnSimpanClick(); });
    });
    b->btnTambahClick();
    QCOMPARE(fx.dialogs->errors().size(), 1);
    // A refused insert must not have turned into an update of the account that owns the number, so
    // its name has to be the old one.
    QCOMPARE(q(QStringLiteral("select f_namabank from tbl_rekeningbank where f_rekeningbank_id = ") + other), otherName);
    // Deleting an account takes that one away, no other.
    const QString accounts = q(QStringLiteral("select count(*) from tbl_rekeningbank"));
    QVERIFY(selectKey(b->Grid, QString::number(fresh)));
    b->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(rowOfKey(b->Grid, QString::number(fresh)), -1);
    QVERIFY(rowOfKey(b->Grid, other) > 0);
    // Checking that the one row has gone would not show a delete that took others with it; the
    // count does.
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_rekeningbank")).toInt(), accounts.toInt() - 1);
}

// Type 1 is refused by the server and stays, while the type with code 05 can be deleted. The
// refusal therefore depends on the type and is not a general ban on deleting.
void TestFinanceForms::typesTheProgramsUseCannotBeDeleted()
{
    auto *b = fx.open<TfrmJenisKeuangan>();
    QVERIFY(selectKey(b->Grid, QStringLiteral("1")));
    plat::runGuarded([b] { b->GridKeyDown(Qt::Key_Delete); });
    QCOMPARE(fx.dialogs->errors().size(), 1);
    QVERIFY(fx.dialogs->errors().first().contains(QLatin1String("DIPAKAI OLEH SISTEM")));
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_jeniskeuangan where f_jeniskeuangan_id = 1")), QStringLiteral("1"));
    const QString unused = q(QStringLiteral("select f_jeniskeuangan_id from tbl_jeniskeuangan where f_kodejeniskeuangan = '05'"));
    QVERIFY(selectKey(b->Grid, unused));
    b->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(rowOfKey(b->Grid, unused), -1);
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_jeniskeuangan where f_jeniskeuangan_id = ") + unused), QStringLiteral("0"));
    // Editing a type records who and when.
    QVERIFY(selectKey(b->Grid, QStringLiteral("4")));
    fx.onDialog<TfrmJenisKeuangan1>(QStringLiteral("frmJenisKeuangan1"), [](TfrmJenisKeuangan1 *d) {
        QCOMPARE(d->edtKode->text(), QStringLiteral("04"));
        d->edtNama->setText(QStringLiteral("Biaya Cuti"));
        d->btnSimpanClick();
    });
    b->GridKeyDown(Qt::Key_Return);
    // The time is compared with the server's now() inside the query, so a difference between the
    // clocks of the workstation and the server does not matter. PostgreSQL joins a boolean to text
    // as "true", not "t".
    QCOMPARE(q(QStringLiteral("select f_jeniskeuangan || ':' || f_username || ':' || f_komputer || ':' || "
                              "(f_tanggalupdate > now() - interval '1 minute') from tbl_jeniskeuangan where f_jeniskeuangan_id = 4")),
             QStringLiteral("Biaya Cuti:supervisor:WS-KEUANGAN:true"));
}

// Adds a donor after one save refused for the missing name, then edits only the telephone number.
// The address is read back after the edit, line break included, so fields the user left alone are
// shown to survive it.
void TestFinanceForms::donorIsAddedAndEdited()
{
    auto *b = fx.open<TfrmBeasiswaDonor>();
    const int before = dataRows(b->Grid);
    fx.onDialog<TfrmBeasiswaDonor1>(QStringLiteral("frmBeasiswaDonor1"), [](TfrmBeasiswaDonor1 *d) {
        d->btnSimpanClick();  // no name
        d->edtNama->setText(QStringLiteral("ALUMNI PEDULI"));
        d->edtAlamat->setPlainText(QStringLiteral("Jl. Kampus 1\nBandung"));
        d->edtEmail->setText(QStringLiteral("alumni@example.org"));
        d->btnSimpanClick();
    });
    b->btnTambahClick();
    QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("NAMA DONOR REQUIRED")});
    QCOMPARE(dataRows(b->Grid), before + 1);
    const QString id = q(QStringLiteral("select f_donorbeasiswa_id from tbl_donorbeasiswa where f_namadonor = 'ALUMNI PEDULI'"));
    QVERIFY(selectKey(b->Grid, id));
    fx.onDialog<TfrmBeasiswaDonor1>(QStringLiteral("frmBeasiswaDonor1"), [](TfrmBeasiswaDonor1 *d) {
        QCOMPARE(d->edtEmail->text(), QStringLiteral("alumni@example.org"));
        d->edtTelepon->setText(QStringLiteral("022-1234"));
        d->btnSimpanClick();
    });
    b->GridKeyDown(Qt::Key_Return);
    QCOMPARE(q(QStringLiteral("select f_alamatdonor || '|' || f_telepon || '|' || f_username from tbl_donorbeasiswa where "
                              "f_donorbeasiswa_id = ") + id),
             QStringLiteral("Jl. Kampus 1\nBandung|022-1234|supervisor"));
}

// Checks only that a picture of the ledger can be taken and stored; the image is meant to be
// looked at, its contents are not compared. The window has to be exposed before grab(), so that
// its final size and layout are in place.
void TestFinanceForms::ledgerPicture()
{
    const QString nim = lockedStudent();
    auto *f = ledgerOf(nim);
    f->resize(1400, 640);
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    f->Grid->setCurrentCell(2, 1);
    const QPixmap shot = f->grab();
    QVERIFY(!shot.isNull());
    QVERIFY(testsupport::saveShot(shot, QStringLiteral("finance_ledger.png")));
}

// A received bank payment that waits keeps its bill's lines as the bank paid them: the ledger says
// which payment, how much, since when and why, and the server's refusal of a change names it.
void TestFinanceForms::ledgerShowsAWaitingBankPayment()
{
    const QString nim = lockedStudent();
    const QString bill = q(QStringLiteral("select max(id_record_tagihan) from tagihan where nomor_pembayaran = '%1' and "
                                          "is_tagihan_aktif = 1").arg(nim));
    QVERIFY(!bill.isEmpty());
    // Received while the server could not judge it (its judgement left out here): it waits.
    const QString payment = q(QStringLiteral(
        "set session_replication_role = replica; "
        "insert into pembayaran (id_record_tagihan, nomor_pembayaran, kode_unik_transaksi_bank, waktu_transaksi, "
        "waktu_transaksi_bank, total_nilai_pembayaran, status_pembayaran) select id_record_tagihan, nomor_pembayaran, "
        "'JW1', '2026-12-02 09:15', '20261202091500', total_nilai_tagihan, 1 from tagihan where id_record_tagihan = %1 "
        "returning id_record_pembayaran").arg(bill));
    // The values written here come back in the text checked below: the 2 as "dicoba 2 kali", the
    // start time as "02/12/2026 09:15" and the reason as "lock timeout".
    fx.db->exec(QStringLiteral("insert into tbl_h2h_masuk (id_record_pembayaran, f_peristiwa, f_lama, f_baru, f_sejak, "
                               "f_dicoba, f_kali, f_alasan) select id_record_pembayaran, 'BAYAR', 0, "
                               "total_nilai_pembayaran, '2026-12-02 09:15', '2026-12-02 09:16', 2, "
                               "'canceling statement due to lock timeout' from pembayaran where id_record_pembayaran = ") +
               payment);
    QCOMPARE(q(QStringLiteral("select is_tagihan_aktif from tagihan where id_record_tagihan = ") + bill), QStringLiteral("0"));
    auto *f = ledgerOf(nim);
    QVERIFY(f->lblMenunggu->isVisibleTo(f));
    const QString shown = f->lblMenunggu->text();
    const QString amount = FormatThousands(q(QStringLiteral("select total_nilai_pembayaran from pembayaran where "
                                                            "id_record_pembayaran = ") + payment));
    // The parts are looked for one by one, so the sentence around them may be reworded. On a
    // failure the whole text is printed, which shows what the ledger said instead.
    for (const QString &part : {QStringLiteral("Pembayaran bank ID ") + payment, QStringLiteral("Rp ") + amount,
                                QStringLiteral("02/12/2026 09:15"), QStringLiteral("belum diproses"),
                                QStringLiteral("dicoba 2 kali"), QStringLiteral("lock timeout")})
        QVERIFY2(shown.contains(part), qPrintable(shown));
    // The server refuses the cashier on such a line, naming the payment.
    const QString line = q(QStringLiteral("select min(d.f_keuangan_id) from detil_tagihan d where d.id_record_tagihan = ") + bill);
    // The database layer reports a refusal by throwing, so an update that comes back normally
    // means the payment went through and the test fails. The message must also name this payment's
    // id, not just refuse.
    try {
        fx.db->exec(bankledgerCashier(line));
        QFAIL("the cashier paid a line a bank payment waits on");
    } catch (const std::exception &e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("MENUNGGU PEMBAYARAN BANK (H2H) ID ") + payment),
                 e.what());
    }
    f->resize(1366, 640);
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QVERIFY(testsupport::saveShot(f->grab(), QStringLiteral("finance_ledger_waiting.png")));
    // Once nothing waits the ledger says nothing.
    fx.db->exec(QStringLiteral("delete from tbl_h2h_masuk where id_record_pembayaran = ") + payment);
    // The notice is worked out when the ledger is loaded, so the student has to be loaded again
    // before it can disappear.
    f->btnBrowseClick();
    QVERIFY(!f->lblMenunggu->isVisibleTo(f));
}

// The times of a wait are instants: since when a payment waits, written from a session of
// another time zone (a bank's), is shown in the workstation's own time, as its other times are.
void TestFinanceForms::ledgerShowsAWaitInTheWorkstationsTime()
{
    const QString nim = lockedStudent();
    const QString payment = q(QStringLiteral(
        "set session_replication_role = replica; "
        "insert into pembayaran (id_record_tagihan, nomor_pembayaran, kode_unik_transaksi_bank, waktu_transaksi, "
        "waktu_transaksi_bank, total_nilai_pembayaran, status_pembayaran) select id_record_tagihan, nomor_pembayaran, "
        "'JW2', '2026-12-02 09:15', '20261202091500', total_nilai_tagihan, 1 from tagihan where id_record_tagihan = "
        "(select max(id_record_tagihan) from tagihan where nomor_pembayaran = '%1' and is_tagihan_aktif = 1) "
        "returning id_record_pembayaran").arg(nim));
    // The role was set for the whole session by the statement above, not for the one insert, so it
    // is put back before the waiting row is written.
    fx.db->exec(QStringLiteral("reset session_replication_role"));
    QVERIFY(!payment.isEmpty());
    // Five hours off the workstation's zone.
    const int local = QDateTime::currentDateTime().offsetFromUtc() / 3600;
    // Zones end at +14, so five hours are added where that fits and taken away otherwise: a
    // workstation at +7 gets +12, one at +10 gets +5.
    const int zone = local + 5 <= 14 ? local + 5 : local - 5;
    // The zone is written with its sign and two digits, so 12 gives "+12" and 5 gives "+05", and
    // PostgreSQL reads the time as an instant in that zone.
    fx.db->exec(QStringLiteral("insert into tbl_h2h_masuk (id_record_pembayaran, f_peristiwa, f_lama, f_baru, f_sejak) "
                               "select id_record_pembayaran, 'BAYAR', 0, total_nilai_pembayaran, '2026-12-02 09:15:00%1' "
                               "from pembayaran where id_record_pembayaran = %2")
                    .arg(QString::asprintf("%+03d", zone), payment));
    // Works out the same instant separately from the form: 09:15 is taken as UTC, moved back by
    // the zone's offset and then turned into local time. With zone +12 and a workstation at +7
    // that is 21:15 UTC on 1 December, shown as 02/12/2026 04:15.
    const QString since = QDateTime(QDate(2026, 12, 2), QTime(9, 15), Qt::UTC)
                              .addSecs(-zone * 3600)
                              .toLocalTime()
                              .toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    auto *f = ledgerOf(nim);
    QVERIFY2(f->lblMenunggu->text().contains(QStringLiteral("sejak ") + since), qPrintable(f->lblMenunggu->text()));
}

// The accounts, the finance types and the donors: odd rows yellow, even rows white, in every
// column but the row number.
void TestFinanceForms::masterBrowsesShowOddRowsYellow()
{
    // The three forms share TRefBrowse, so one loop can check them all through the common Grid.
    const QList<TRefBrowse *> browses{fx.open<TfrmRekening>(), fx.open<TfrmJenisKeuangan>(), fx.open<TfrmBeasiswaDonor>()};
    for (TRefBrowse *b : browses) {
        // Both colours need a row to be seen on, so a list with fewer than two rows fails here by
        // name and is not passed over.
        QVERIFY2(dataRows(b->Grid) >= 2, qPrintable(b->objectName()));
        for (int row = 1; row <= 2; ++row)
            for (int col = 1; col < b->Grid->colCount(); ++col)
                QVERIFY2(b->Grid->cellStyle(col, row).background == (row % 2 ? QColor(255, 255, 0) : QColor(Qt::white)),
                         qPrintable(QStringLiteral("%1 column %2 row %3").arg(b->objectName()).arg(col).arg(row)));
        // The row-number column is left out of the loop above and must not take the yellow even on
        // an odd row.
        QVERIFY(b->Grid->cellStyle(0, 1).background != QColor(255, 255, 0));
    }
}

QTEST_MAIN(TestFinanceForms)

} // namespace test_finance_forms_ns

#include "test_finance_forms.moc"
