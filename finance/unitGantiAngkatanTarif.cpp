/*
 * Finds a student by NIM and stores the cohort whose tariffs apply to him. The NIM field drives
 * the flow: Return looks the student up, or opens the lookup window when the field is empty.
 * FindStudent fills the fields and enables saving, while ClearStudent empties them and disables it
 * again. SaveTariffCohort writes by the NIM in the field, so the shown student and that NIM have
 * to belong together.
 */
#include "finance/unitGantiAngkatanTarif.h"

#include "core/helpers.h"
#include "core/unitDM.h"
#include "finance/inputfields.h"
#include "lookup/lookupregistry.h"
#include "platform/guard.h"

TfrmGantiAngkatanTarif *frmGantiAngkatanTarif = nullptr;

namespace {
const QString kNoStudentWithNim = QStringLiteral("Tidak Ada Mahasiswa dengan NIM Tersebut");
const QString kFind = QStringLiteral(
    " select f_mahasiswa_id, f_nama,  f_angkatan,  fn_namaprogdi(f_progdi_id), f_kurikulum ,   f_angkatantarif  from "
    "tbl_mahasiswa where f_npm = :npm ");
const QString kSave = QStringLiteral("update tbl_mahasiswa set  f_angkatantarif = :angkatantarif where f_npm = :npm");
// Counted in characters, not as a value: "202" is too short to be saved and "2021" passes.
constexpr int kShortestCohort = 4;
} // namespace

TfrmGantiAngkatanTarif::TfrmGantiAngkatanTarif(QWidget *parent) : QDialog(parent), m_instance(frmGantiAngkatanTarif, this)
{
    setupUi(this);
    AttachAmountFilter(edtTarifAngkatan);
    plat::connectGuarded(edtNIM, &QLineEdit::textChanged, this, &TfrmGantiAngkatanTarif::edtNIMChange);
    // returnPressed carries no key code, so the handler is given Key_Return, one of the two it
    // accepts.
    plat::connectGuarded(edtNIM, &QLineEdit::returnPressed, this, [this] { edtNIMKeyPress(Qt::Key_Return); });
    plat::connectGuarded(btnSearch, &QToolButton::clicked, this, &TfrmGantiAngkatanTarif::btnSearchClick);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmGantiAngkatanTarif::btnSimpanClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmGantiAngkatanTarif::btnKeluarClick);
    // Registers the NIM field under the same lookup and number 3 that btnSearchClick opens; the
    // two must stay equal for a pick to reach this field.
    m_lookups.field(Lookup::Student, 3, edtNIM, PickText::Number, PickId::None);
}

TfrmGantiAngkatanTarif::~TfrmGantiAngkatanTarif() = default;

void TfrmGantiAngkatanTarif::edtNIMChange()
{
    // Drops the loaded student when the NIM changes, so that saving is not left enabled for a
    // number that was never looked up.
    if (KeepUpperCase(edtNIM))
        ClearStudent();
}

void TfrmGantiAngkatanTarif::edtNIMKeyPress(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    if (edtNIM->text().trimmed().isEmpty())
        btnSearchClick();
    else
        FindStudent();
}

void TfrmGantiAngkatanTarif::btnSearchClick() { OpenLookup(Lookup::Student, 3); }

void TfrmGantiAngkatanTarif::FindStudent()
{
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kFind, {{QStringLiteral("npm"), edtNIM->text()}});
    if (q->isEmpty()) {
        // The shared query is closed before the message box, which waits for the user.
        q->close();
        ShowMessageBox(kNoStudentWithNim, 0);
        edtNIM->setFocus();
        return;
    }
    auto f = [q](const char *name) { return q->field(QString::fromLatin1(name)).asString(); };
    edtNama->setText(f("f_nama"));
    edtAngkatan->setText(f("f_angkatan"));
    edtKurikulum->setText(f("f_kurikulum"));
    edtJurusan->setText(f("fn_namaprogdi"));
    edtTarifAngkatan->setText(f("f_angkatantarif"));
    // Saving becomes possible only here, after a row was found.
    btnSimpan->setEnabled(true);
}

void TfrmGantiAngkatanTarif::SaveTariffCohort()
{
    // Returns without a message and leaves the database untouched.
    if (edtTarifAngkatan->text().size() < kShortestCohort)
        return;
    if (ExecuteStatement(kSave, {{QStringLiteral("angkatantarif"), edtTarifAngkatan->text()},
                                 {QStringLiteral("npm"), edtNIM->text()}}) == 0) {
        ShowMessageBox(kNoStudentWithNim, 0);  // removed or renumbered meanwhile
        return;
    }
    ShowMessageBox(QStringLiteral("DATA MAHASISWA TELAH DIUPDATE"), 1);
}

void TfrmGantiAngkatanTarif::ClearStudent()
{
    // Leaves edtNIM alone, because this also runs while the user is typing in it.
    for (QLineEdit *e : {edtNama, edtJurusan, edtAngkatan, edtKurikulum, edtTarifAngkatan})
        e->clear();
    btnSimpan->setEnabled(false);
}
