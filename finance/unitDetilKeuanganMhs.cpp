/*
 * Shows one student's ledger and payment group in a modal dialog and saves changes to that group.
 * ShowDetailLedger drives it: it creates the dialog, sets the student id, calls FormCreate, and
 * only then adjusts the controls. The id "0" stands for no student, and both loading the profile
 * and saving stop on it. The payment group controls start disabled and are opened by LoadStudent
 * once a row was found.
 */
#include "finance/unitDetilKeuanganMhs.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "finance/ledgergrid.h"
#include "finance/unitKeuanganMhs.h"
#include "lookup/fieldslots.h"
#include "platform/dialogs.h"
#include "platform/guard.h"

#include <memory>

TfrmDetilKeuanganMhs *frmDetilKeuanganMhs = nullptr;

namespace {
const QString kDetailStudentGone = QStringLiteral("Tidak Ada Mahasiswa , Silahkan Coba Lagi...  ");
// Function columns without an alias are named after the function in PostgreSQL; LoadStudent relies
// on this for fn_daftarkelas and fn_namaprogdi_jenjang.
const QString kStudent = QStringLiteral(
    " select f_mahasiswa_id, f_nama, fn_namaprogdi_jenjang(f_progdi_id),  f_waktukuliah, f_lokasikampus_id, "
    "f_angkatan, f_progdi_id,  f_daftarkelas_id, fn_daftarkelas(f_daftarkelas_id) , fn_daftarkelasmhs(f_mahasiswa_id),  "
    "fn_statusaktifmhs(f_statusaktif) ,  f_npm , f_relasiruvo, f_pilihancarabayar, f_reduksi_id  from tbl_mahasiswa "
    "where f_mahasiswa_id = :f_mahasiswa_id ");
} // namespace

TfrmDetilKeuanganMhs::TfrmDetilKeuanganMhs(QWidget *parent) : QDialog(parent), m_instance(frmDetilKeuanganMhs, this)
{
    setupUi(this);
    setWindowFlag(Qt::Dialog);
    Grid->setRowSelect(true);
    StyleFinanceGrid(Grid, true);
    for (auto *c : {cmbRelasi, cmbCaraBayar, cmbReduksi})
        c->setEnabled(false);
    btnUpdate->setEnabled(false);
    plat::connectGuarded(btnUpdate, &QPushButton::clicked, this, &TfrmDetilKeuanganMhs::btnUpdateClick);
}

TfrmDetilKeuanganMhs::~TfrmDetilKeuanganMhs() = default;

// The combos must have their choices before LoadStudent runs, because it selects the student's
// entries by key.
void TfrmDetilKeuanganMhs::FormCreate()
{
    FillPaymentGroupChoices(cmbRelasi, cmbCaraBayar, cmbReduksi);
    SetupGrid();
    LoadLedger();
    LoadStudent();
}

// Uses the same DateColumn value as LoadLedger; titles and loaded rows would not agree if only one
// of them changed.
void TfrmDetilKeuanganMhs::SetupGrid() { ResetLedgerGrid(Grid, ledger::DateColumn::BudgetYear); }

void TfrmDetilKeuanganMhs::LoadLedger() { LoadLedgerGrid(Grid, m_studentId, ledger::DateColumn::BudgetYear); }

void TfrmDetilKeuanganMhs::LoadStudent()
{
    if (m_studentId == QLatin1String("0"))
        return;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kStudent, {{QStringLiteral("f_mahasiswa_id"), m_studentId}});
    // The combos and the update button keep the disabled state from the constructor when the id
    // matches no row.
    if (q->isEmpty()) {
        q->close();
        ShowMessageBox(kDetailStudentGone, 0);
        return;
    }
    auto f = [q](const char *name) { return q->field(QString::fromLatin1(name)).asString(); };
    edtNama->setText(f("f_nama"));
    SetFieldHint(edtNama, f("f_mahasiswa_id"));
    edtProgram->setText(f("fn_daftarkelas"));
    edtJurusan->setText(f("fn_namaprogdi_jenjang"));
    SelectColumnComboByKey(cmbRelasi, f("f_relasiruvo"));
    SelectColumnComboByKey(cmbCaraBayar, f("f_pilihancarabayar"));
    SelectColumnComboByKey(cmbReduksi, f("f_reduksi_id"));
    for (auto *c : {cmbRelasi, cmbCaraBayar, cmbReduksi})
        c->setEnabled(true);
    btnUpdate->setEnabled(true);
}

void TfrmDetilKeuanganMhs::btnUpdateClick()
{
    if (m_studentId == QLatin1String("0"))
        return;
    // A false result is reported with the same message as a student who was not found on loading.
    if (!SavePaymentGroup(m_studentId, cmbRelasi, cmbCaraBayar, cmbReduksi)) {
        ShowMessageBox(kDetailStudentGone, 0);
        return;
    }
    ShowMessageBox(QStringLiteral("Data Profile Keuangan Mahasiswa Berhasil di Update"), 1);
}

void ShowDetailLedger(quint8 callerCode, const QString &studentId)
{
    auto dialog = std::make_unique<TfrmDetilKeuanganMhs>();
    // Codes 1 to 3 pass the id on; another code, such as 7, turns it into "0" and the dialog opens
    // without a student.
    dialog->SetStudentId(callerCode >= 1 && callerCode <= 3 ? studentId : QStringLiteral("0"));
    dialog->FormCreate();
    // Has to come after FormCreate, since LoadStudent enables these combos when it finds the
    // student.
    if (callerCode == 3)
        for (auto *c : {dialog->cmbRelasi, dialog->cmbCaraBayar, dialog->cmbReduksi})
            c->setEnabled(false);
    dialog->adjustSize();
    // Subtracting the dialog's own centre gives its top left corner. With the main window centred
    // at (960, 540) and a dialog of 800 by 600, whose centre is (399, 299), it moves to (561,
    // 241). The size must be settled first, hence adjustSize above.
    if (QWidget *main = Shell().mainWindow())
        dialog->move(main->geometry().center() - dialog->rect().center());
    plat::dialogs().showModal(dialog.get());
}
