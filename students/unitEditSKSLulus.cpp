/*
 * Writes one study load to the ticked students of a programme and intake year. Choosing a
 * programme looks up its own value and puts it in the edit as a proposal, which the user may
 * overwrite. TStudentBulkEdit gets the list through ListSql and BindListParams; CheckRun then
 * refuses an empty load, and RunFor stores the edit's text for one student.
 */
#include "students/unitEditSKSLulus.h"

#include "core/fillers.h"
#include "core/keyfilters.h"
#include "core/shell.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/query.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

TfrmEditSKSLulus *frmEditSKSLulus = nullptr;

namespace {
// The list reads tbl_mahasiswa_shadow while kPassedCreditsUpdate writes tbl_mahasiswa. The two
// meet in f_mahasiswa_id, so the id shown in a row must be valid in both tables.
const QString kPassedCreditsList = QStringLiteral(
    " SELECT f_mahasiswa_id, f_npm,  f_nama,f_bebanstudi   from tbl_mahasiswa_shadow where  f_progdi_id   = :progdi_id  "
    "and f_angkatan = :angkatan    order by f_npm ");
// 0 is the column's "not set": nothing is proposed then.
const QString kProposed =
    QStringLiteral("select nullif(f_skslulus, 0) from tbl_progdi where f_progdi_id = :progdi_id");
const QString kPassedCreditsUpdate =
    QStringLiteral("update tbl_mahasiswa set f_bebanstudi = :bebanstudi WHERE f_mahasiswa_id = :mahasiswa_id");
} // namespace

// Titles and fields go by position: five titles come first, and the sixth, BEBANSTUDI, heads the
// single entry of ownFields. A further own field needs its title at the same place in the order.
TfrmEditSKSLulus::TfrmEditSKSLulus(QWidget *parent)
    : TStudentBulkEdit({.objectName = QStringLiteral("frmEditSKSLulus"),
                        .caption = QStringLiteral("Edit BebanStudi Mahasiswa"),
                        .titles = {QStringLiteral("No"), QStringLiteral("ID MHS"), QStringLiteral("PILIH"),
                                   QStringLiteral("NIM"), QStringLiteral("NAMA"), QStringLiteral("BEBANSTUDI")},
                        .ownFields = {QStringLiteral("f_bebanstudi")},
                        .leftAligned = {ColNama},
                        .runCaption = QStringLiteral("&Proses Update Beban Studi"),
                        .changed = QStringLiteral("BEBANSTUDI")},
                       parent),
      m_instance(frmEditSKSLulus, this)
{
    // This 0 lasts until FormCreate, where cmbJurusanClick replaces it with the programme's
    // proposal or with an empty text.
    edtBebanStudi = new QLineEdit(QStringLiteral("0"));
    edtBebanStudi->setObjectName(QStringLiteral("edtBebanStudi"));
    edtBebanStudi->setMaxLength(3);
    edtBebanStudi->setMaximumWidth(50);
    AllowOnly(edtBebanStudi, kDigits);
    AddFilter(QStringLiteral("Jurusan"), cmbJurusan);
    AddFilter(QStringLiteral("Angkatan"), cmbAngkatan);
    AddValue(QStringLiteral("Beban Studi"), edtBebanStudi);
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &TfrmEditSKSLulus::cmbJurusanClick);
    plat::connectGuarded(cmbAngkatan, &QComboBox::activated, this, [this] { cmbThakadClick(); });
}

void TfrmEditSKSLulus::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillProgdiFacultyComboForUser(cmbJurusan);
    cmbJurusan->setDisplayColumn(2);  // the name
    FillYearCombo(cmbAngkatan);
    cmbJurusanClick();
}

void TfrmEditSKSLulus::cmbJurusanClick()
{
    // With no programme chosen the query is skipped and the edit becomes empty, so a load proposed
    // for another programme doesn't linger. A programme storing 144 puts 144 in the edit; one
    // storing 0 yields NULL through nullif.
    QString proposed;
    if (cmbJurusan->currentIndex() >= 0)
        QueryScalar(kProposed, proposed, {{QStringLiteral("progdi_id"), ProgrammeKey()}});
    edtBebanStudi->setText(proposed);
    ResetGrid();
}

QString TfrmEditSKSLulus::ListSql() const { return kPassedCreditsList; }

void TfrmEditSKSLulus::BindListParams(plat::Query &q) const
{
    q.param(QStringLiteral("progdi_id")).setValue(ProgrammeKey());
    q.param(QStringLiteral("angkatan")).setValue(cmbAngkatan->currentText());
}

bool TfrmEditSKSLulus::CheckRun()
{
    // Spaces count as empty here. A typed 0 passes, and with three digits at most the highest load
    // is 999.
    if (edtBebanStudi->text().trimmed().isEmpty()) {
        ShowMessageBox(QStringLiteral("Beban Studi Tidak Boleh Kosong"), 0);
        edtBebanStudi->setFocus();
        return false;
    }
    return true;
}

void TfrmEditSKSLulus::RunFor(const QString &studentId)
{
    ExecuteStatement(kPassedCreditsUpdate, {{QStringLiteral("bebanstudi"), edtBebanStudi->text()},
                           {QStringLiteral("mahasiswa_id"), studentId}});
}
