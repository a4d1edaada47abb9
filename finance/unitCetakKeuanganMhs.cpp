/*
 * Holds either no student or one loaded student, and enables the period choices and printing only
 * for the latter. Typing a number or choosing a programme clears the student; Enter runs
 * LoadStudent, which finds the record, selects the active period, reads the balances and fills the
 * ledger through cmbPerkuliahanClick. The student id and the semester-system code are stored as
 * hints of edtNama and edtDaftarKelas, where the ledger and the credit-fee dialog get them. The
 * lecture kind decides both which ledger rows are shown and how btnCetakClick prints. The queries
 * take turns on the shared DM->ZQueryRs.
 */
#include "finance/unitCetakKeuanganMhs.h"

#include "core/recordphoto.h"
#include "core/periodchoices.h"
#include "core/fillers.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "finance/inputfields.h"
#include "finance/unitCetakKeuanganMhs1.h"
#include "finance/ledgergrid.h"
#include "finance/screenheader.h"
#include "finance/unitKeuanganMhs.h"
#include "lookup/fieldslots.h"
#include "lookup/lookupregistry.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/reportparams.h"
#include "platform/rowsource.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>

#include <memory>
#include <QHBoxLayout>

TfrmCetakKeuanganMhs *frmCetakKeuanganMhs = nullptr;

namespace {
const QString kProgdi = QStringLiteral("select f_progdi_id, f_kodeprogdi , f_namaprogdi from tbl_progdi  order by f_urutanprogdi");
// Column 0 is the id that filters the ledger; column 1 is the label printed on the receipt.
const QString kTransaksi = QStringLiteral(
    "select f_jeniskeuangan_id,  'Pembayaran ' || f_jeniskeuangan from tbl_jeniskeuangan  order by f_kodejeniskeuangan");
// Number and programme must both match, so a correct number under the wrong programme finds
// nobody.
const QString kStudent = QStringLiteral(
    " select f_mahasiswa_id, f_nama, (fn_namaprogdi(f_progdi_id) || ' - ' || fn_jenjangprogdi (f_progdi_id)) as "
    "fn_namaprogdi,  fn_daftarkelas(f_daftarkelas_id) , fn_daftarkelasmhs(f_mahasiswa_id),  f_foto, f_npm   from "
    "tbl_mahasiswa where f_npm = :npm and f_progdi_id = :progdi_id");
// LoadStudent reads these three results by position: final balance, semester bill, semester
// balance. Changing their order would put the figures in the wrong fields without any error.
const QString kBalances = QStringLiteral(
    " select    fn_saldoakhir(f_mahasiswa_id),  fn_tagihansemester(f_mahasiswa_id, 1, :thakad, cint2(:semester), "
    "cint2(:perkuliahan)),  fn_saldosemester(f_mahasiswa_id, :thakad, cint2(:semester), cint2(:perkuliahan)) from tbl_mahasiswa "
    "where f_npm = :npm and f_progdi_id = :progdi_id");
const QString kLedger = QStringLiteral(
    " select * , fn_jenisbayar(f_debetkredit) as f_jenisbayar  from v_keuanganmhs where  f_mahasiswa_id = "
    ":mahasiswa_id and  f_thakad = :thakad and f_semester = :semester  and f_perkuliahan = :perkuliahan  and "
    "f_jeniskeuangan_id = :jeniskeuangan  order by f_tanggalinput ");
// The payment type the ledger is filtered by when the lecture kind is not the regular one; the
// choice in cmbTransaksi is then ignored.
constexpr int kUkv = 2;
} // namespace

TfrmCetakKeuanganMhs::TfrmCetakKeuanganMhs(QWidget *parent) : QWidget(parent), m_instance(frmCetakKeuanganMhs, this)
{
    setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Copies the pointers to the three combos, so it must come after setupUi has created them.
    m_period = {cmbThakad, cmbSemester, cmbPerkuliahan};
    Image1 = AddScreenHeader(this, mainLayout, Grid);
    AttachDigitsOnly(edtJumlah);
    edtNIM->setPlaceholderText(QStringLiteral("Ketikkan NIM Mahasiswa dan tekan Enter..."));
    edtSisaSaldo->setStyleSheet(QStringLiteral("background: red"));
    Grid->setRowSelect(true);
    Grid->setBanding(false);
    // Row 0 holds the titles, which stay centred in all columns; only data rows get left-aligned
    // descriptions and right-aligned amounts.
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &h) {
        h = row > 0 && col == ColUraian                           ? Qt::AlignLeft
            : row > 0 && (col == ColDebet || col == ColKredit) ? Qt::AlignRight
                                                                 : Qt::AlignHCenter;
    });
    // An edited number drops the loaded student, because the receipt takes the number from this
    // field and the name from the loaded record, and the two must belong together.
    plat::connectGuarded(edtNIM, &QLineEdit::textChanged, this, [this] {
        if (KeepUpperCase(edtNIM))
            edtNIMChange();
    });
    plat::connectGuarded(edtNIM, &QLineEdit::returnPressed, this, [this] { edtNIMKeyPress(Qt::Key_Return); });
    plat::connectGuarded(btnBrowseMhs, &QToolButton::clicked, this, &TfrmCetakKeuanganMhs::btnBrowseMhsClick);
    // The activated signal comes only from a choice by the user, not from setCurrentIndex. Code
    // that changes these combos therefore has to call the handler itself, as ClearStudent and
    // LoadStudent do with cmbPerkuliahanClick.
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, [this] { cmbJurusanClick(); });
    plat::connectGuarded(cmbThakad, &QComboBox::activated, this, [this] { cmbThakadClick(); });
    plat::connectGuarded(cmbSemester, &QComboBox::activated, this, [this] { cmbThakadClick(); });
    plat::connectGuarded(cmbPerkuliahan, &QComboBox::activated, this, [this] { cmbPerkuliahanClick(); });
    plat::connectGuarded(btnCetak, &QPushButton::clicked, this, &TfrmCetakKeuanganMhs::btnCetakClick);
    plat::connectGuarded(BitBtn2, &QPushButton::clicked, this, &TfrmCetakKeuanganMhs::BitBtn2Click);
    // The pair Student and 28 is the one btnBrowseMhsClick opens the lookup with, so the two
    // places must stay the same. Only the number is taken over, not an id.
    m_lookups.field(Lookup::Student, 28, edtNIM, PickText::Number, PickId::None);
}

TfrmCetakKeuanganMhs::~TfrmCetakKeuanganMhs() = default;

void TfrmCetakKeuanganMhs::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    SetupGrid();
    fotoMhs->setPixmap(Shell().defaultPhoto());
    dtTanggal->setDate(ServerNow().date());
    m_period.fill();
    for (const char *n : {"1", "2", "3"})
        rbCicilan->addItem(QString::fromLatin1(n));
    // The order matters: PrintRegularReceipt takes index 0 to mean paid in full.
    rbLunas->addItems({QStringLiteral("lunas"), QStringLiteral("cicilan")});
    FillColumnCombo3(cmbJurusan, kProgdi);
    FillColumnCombo2(cmbTransaksi, kTransaksi);
    // Last, because it resets the combos to their first entries and so needs them filled.
    ClearStudent();
}

QString TfrmCetakKeuanganMhs::StudentId() const { return FieldHint(edtNama); }
QString TfrmCetakKeuanganMhs::SemesterSystem() const { return FieldHint(edtDaftarKelas); }

void TfrmCetakKeuanganMhs::SetupGrid()
{
    plat::GridUpdate batch(Grid);
    Grid->initList({QStringLiteral("No"), QStringLiteral("ID KEUANGAN"), QStringLiteral("Tanggal"),
                    QStringLiteral("No Kuitansi"), QStringLiteral("Uraian"), QStringLiteral("Debet"),
                    QStringLiteral("Kredit")});
    Grid->setFixedCols(1);
    Grid->setRowHeight(0, 30);
    Grid->setDefaultRowHeight(25);
    Grid->autoSizeColumns(20);
    // Hidden after the sizing, here and in LoadLedger, so that sizing cannot give the id column a
    // width again.
    Grid->hideColumn(ColId);
}

// Returns the form to its state without a student. The hints are emptied before
// cmbPerkuliahanClick runs, so LoadLedger finds no id and stops before its query. The number field
// is left as it is, since this runs while the operator is typing in it.
void TfrmCetakKeuanganMhs::ClearStudent()
{
    fotoMhs->setPixmap(Shell().defaultPhoto());
    SetFieldHint(edtNama, QString());
    SetFieldHint(edtDaftarKelas, QString());
    for (QLineEdit *e : {edtNama, edtSisaSaldo, edtSaldoSemester, edtDaftarKelas, edtBPP, edtJurusan, edtJumlah})
        e->clear();
    SetupGrid();
    FillSemesterCombo(cmbSemester, QStringLiteral("A"));
    m_period.setEnabled(false);
    // Index 0 is the regular kind, so the handler called next shows the payment group again; it is
    // then disabled until a student is loaded.
    cmbPerkuliahan->setCurrentIndex(0);
    cmbPerkuliahanClick();
    grpTagihan->setEnabled(false);
    btnCetak->setEnabled(false);  // beside the group, which the short term hides; "Keluar" stays
    dtTanggal->setDate(QDate::currentDate());
    if (cmbTransaksi->count() > 0)
        cmbTransaksi->setCurrentIndex(0);
    rbCicilan->setCurrentIndex(0);
    rbLunas->setCurrentIndex(0);
}

void TfrmCetakKeuanganMhs::edtNIMKeyPress(int key)
{
    SetupGrid();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    // A number of spaces only counts as empty and opens the lookup instead of searching.
    if (edtNIM->text().trimmed().isEmpty())
        btnBrowseMhsClick();
    else
        LoadStudent();
}

void TfrmCetakKeuanganMhs::btnBrowseMhsClick() { OpenLookup(Lookup::Student, 28); }

// Works in two queries: the student first, then the balances, which need the period chosen from
// that student's semester system.
void TfrmCetakKeuanganMhs::LoadStudent()
{
    const QString nim = edtNIM->text().trimmed();
    const QString progdi = cmbJurusan->chosenKey();
    plat::Query *q = DM->ZQueryRs;
    {
        // The block ends the first query's use of the shared object before the balances query
        // takes it over. All that is needed later is copied into the widgets inside it.
        ClosingQuery closing{q};
        OpenQuery(q, kStudent, {{QStringLiteral("npm"), nim}, {QStringLiteral("progdi_id"), progdi}});
        // Nothing has been written to the fields yet, and the return skips the steps that enable
        // the period and printing.
        if (q->isEmpty()) {
            q->close();
            ShowMessageBox(QStringLiteral("Tidak Ada Mahasiswa Dengan NIM : ") + nim +
                               QStringLiteral(" Pada Jurusan Terpilih \r\nSilahkan Coba Lagi...  "),
                           0);
            edtNIM->setFocus();
            return;
        }
        auto f = [q](const char *name) { return q->field(QString::fromLatin1(name)).asString(); };
        edtNama->setText(f("f_nama"));
        SetFieldHint(edtNama, f("f_mahasiswa_id"));
        edtDaftarKelas->setText(f("fn_daftarkelas"));
        SetFieldHint(edtDaftarKelas, f("fn_daftarkelasmhs"));
        edtJurusan->setText(f("fn_namaprogdi"));
        CacheStudentPhoto(f("f_npm"), q->field(QStringLiteral("f_foto")).asBytes());
        ShowCachedStudentPhoto(fotoMhs, f("f_npm"));
    }
    // Available only now that the hint has been set above. The semester list is filled before an
    // entry is selected in it, and all three selections come before m_period is read for the
    // balances.
    const QString system = SemesterSystem();
    FillSemesterCombo(cmbSemester, system);
    SelectActiveYear(cmbThakad, system);
    SelectActiveSemester(cmbSemester, system);
    SelectActiveLectureKind(cmbPerkuliahan, system);
    {
        ClosingQuery closing{q};
        SqlParamList params = m_period.period().Params();
        params.emplace_back(QStringLiteral("npm"), nim);
        params.emplace_back(QStringLiteral("progdi_id"), progdi);
        OpenQuery(q, kBalances, params);
        if (!q->isEmpty()) {
            edtSisaSaldo->setText(FormatThousands(q->field(0).asString()));
            // Kept as the plain figure, unlike its two neighbours, because PrintRegularReceipt
            // adds the thousands separators when printing.
            edtBPP->setText(q->field(1).asString());
            edtSaldoSemester->setText(FormatThousands(q->field(2).asString()));
        }
    }
    m_period.setEnabled(true);
    grpTagihan->setEnabled(true);
    btnCetak->setEnabled(true);
    cmbPerkuliahanClick();
}

void TfrmCetakKeuanganMhs::cmbPerkuliahanClick()
{
    // The group for typing a payment applies to the regular kind only; for the others the payments
    // are picked in the dialog.
    grpTagihan->setVisible(IsRegular());
    SetupGrid();
    LoadLedger();
}

void TfrmCetakKeuanganMhs::LoadLedger()
{
    SetupGrid();
    // Without a student the list keeps just its titles and no query is sent.
    if (StudentId().isEmpty())
        return;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    SqlParamList params = m_period.period().Params();
    params.emplace_back(QStringLiteral("mahasiswa_id"), StudentId());
    // The regular kind filters by the id of the chosen transaction, the others by the fixed type,
    // "2".
    params.emplace_back(QStringLiteral("jeniskeuangan"), IsRegular() ? cmbTransaksi->columnText(0) : QString::number(kUkv));
    OpenQuery(q, kLedger, params);
    using plat::RowSource;
    auto text = [](const RowSource &s, int r, const char *name) { return s.text(r, s.fieldIndex(QString::fromLatin1(name))); };
    // Builds the value function for one of the two amount columns, since a ledger entry has a
    // single amount and a flag. With flag D and 500000, amountIf(true) compares true with true and
    // shows the amount, while amountIf(false) yields an empty cell. A flag other than D goes to
    // the credit column.
    auto amountIf = [text](bool debit) {
        return [text, debit](const RowSource &s, int r) {
            const bool isDebit = text(s, r, "f_debetkredit") == QLatin1String("D");
            return isDebit == debit ? FormatThousands(text(s, r, "f_nilaisaldo")) : QString();
        };
    };
    plat::GridUpdate batch(Grid);
    Grid->loadRows(*q, {{ColId, "f_keuanganmhs_id"},
                        DateField(ColTanggal, "f_tanggalinput"),
                        {ColKuitansi, "f_nomorkuitansi"},
                        {ColUraian, [text](const RowSource &s, int r) {
                             return text(s, r, "f_jenisbayar") + text(s, r, "f_jeniskeuangan");
                         }},
                        {ColDebet, amountIf(true)},
                        {ColKredit, amountIf(false)}});
    q->close();
    Grid->autoSizeColumns(20);
    Grid->autoSizeRows(5);
    Grid->hideColumn(ColId);
    Grid->numberRows();
}

void TfrmCetakKeuanganMhs::btnCetakClick()
{
    if (IsRegular()) {
        PrintRegularReceipt();
        return;
    }
    // The unique_ptr owns the dialog and deletes it once showModal has returned.
    auto dialog = std::make_unique<TfrmCetakKeuanganMhs1>(CreditFeeScope());
    dialog->FormCreate();
    dialog->adjustSize();
    // Needs the final size, so it follows adjustSize. With the screen centre at (960, 520) and a
    // dialog of 800 by 600, whose own centre is (399, 299), the top left corner goes to (561,
    // 221).
    if (QScreen *screen = QGuiApplication::primaryScreen())
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
    plat::dialogs().showModal(dialog.get());
}

// Hands over ids from the hints and the visible texts from the fields, so the dialog does not need
// to reach into this form.
CreditFeeReceiptScope TfrmCetakKeuanganMhs::CreditFeeScope() const
{
    CreditFeeReceiptScope scope;
    scope.studentId = StudentId();
    scope.semesterSystem = SemesterSystem();
    scope.nama = edtNama->text();
    scope.nim = edtNIM->text();
    scope.jurusan = edtJurusan->text();
    scope.period = m_period.period();
    return scope;
}

void TfrmCetakKeuanganMhs::PrintRegularReceipt()
{
    // Parameters are set by name, so these names have to agree with those used in
    // rptKeuanganReg.rep.
    plat::ParamReport receipt;
    receipt.setFileName(gReportDir + QStringLiteral("rptKeuanganReg.rep"));
    const QDateTime date(dtTanggal->date(), QTime(0, 0));
    // Read once, so the amount in words and the amount in figures come from the same text.
    const QString amount = edtJumlah->text();
    receipt.setParam(QStringLiteral("NAMA"), edtNama->text());
    receipt.setParam(QStringLiteral("NPM"), edtNIM->text());
    receipt.setParam(QStringLiteral("JURUSAN"), edtJurusan->text());
    // The date is split: day and month go here, and the year goes separately into TAHUN.
    receipt.setParam(QStringLiteral("TANGGAL"), fmt::FormatDateTime(QStringLiteral("DD MMMM "), date));
    receipt.setParam(QStringLiteral("TERBILANG"), AmountToWords(amount));
    receipt.setParam(QStringLiteral("JENISBAYAR"), cmbTransaksi->columnText(1) + QStringLiteral("  (Semester ") +
                                                       cmbSemester->columnText(1) + QLatin1Char(' ') + m_period.period().thakad +
                                                       QLatin1Char(' ') + cmbPerkuliahan->currentText() + QLatin1Char(')'));
    // Instalment 3 marked paid in full prints "Cicilan Ke-3 (LUNAS)"; with the second entry chosen
    // it prints just "Cicilan Ke-3".
    receipt.setParam(QStringLiteral("CARABAYAR"), QStringLiteral("Cicilan Ke-") + rbCicilan->currentText() +
                                                      (rbLunas->currentIndex() == 0 ? QStringLiteral(" (LUNAS)") : QString()));
    receipt.setParam(QStringLiteral("TOTAL"), FormatThousands(amount));
    receipt.setParam(QStringLiteral("BPP"), FormatThousands(edtBPP->text()));
    receipt.setParam(QStringLiteral("TAHUN"), fmt::FormatDateTime(QStringLiteral("YY"), date));
    plat::WaitCursor wait;
    receipt.execute(false, true);
}
