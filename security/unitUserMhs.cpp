/*
 * Lists the student accounts of one group, programme and intake year, optionally narrowed by a
 * search text. The base class supplies the group combo, the search box and the grid; this class
 * adds two combos beside them, the SQL and the dialog to open. FormCreate has to fill the combos
 * before LoadAccounts can read its filters from them.
 */
#include "security/unitUserMhs.h"

#include "core/fillers.h"
#include "core/forminstance.h"
#include "security/unitUserMhs1.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

TfrmUserMhs *frmUserMhs = nullptr;

namespace {
// Only the group with id 3 is offered.
const QString kStudentUserGroups = QStringLiteral(
    "select f_otoritas_id ,  upper(f_otoritas) from tbl_otoritas where f_otoritas_id = 3 order by f_otoritas");
// The id comes first because LoadAccounts takes column 0 of the combo as the programme key.
const QString kProgrammes =
    QStringLiteral("select f_progdi_id,f_kodeprogdi,  f_namaprogdi from tbl_progdi  order by f_urutanprogdi");
const QString kStudentUserList = QStringLiteral(
    "select f_password_id, f_username, f_nama, f_namaprogdi  from v_passwordmhs where f_otoritas_id = :id and "
    "f_progdi_id = :progdi_id and f_angkatan = :angkatan order by f_nama");
// Returns the same four columns as the plain list, so FillGrid can load either. The brackets
// around the OR keep the group, programme and year filters in force for both kinds of match.
const QString kStudentUserSearch = QStringLiteral(
    "select f_password_id, f_username, f_nama, f_namaprogdi from v_passwordmhs  where f_otoritas_id = :id and "
    "f_progdi_id = :progdi_id  and f_angkatan = :angkatan and  (f_username LIKE :username OR upper(f_nama) LIKE "
    ":nama)  order by f_nama");
} // namespace

TfrmUserMhs::TfrmUserMhs(QWidget *parent)
    : TAccountList(QStringLiteral("Cari Berdasarkan Nama  / NIM Mahasiswa"), parent)
{
    setObjectName(QStringLiteral("frmUserMhs"));
    setWindowTitle(QStringLiteral("Edit User Mahasiswa"));
    frmUserMhs = this;
    QWidget *front = Image1->parentWidget();
    cmbJurusan = new plat::ColumnComboBox(front);
    cmbJurusan->setObjectName(QStringLiteral("cmbJurusan"));
    cmbJurusan->setMinimumWidth(200);
    cmbAngkatan = new QComboBox(front);
    cmbAngkatan->setObjectName(QStringLiteral("cmbAngkatan"));
    // Puts the new widgets directly after the group combo. If that is at index 1, the labels go to
    // 2 and 4 and the combos to 3 and 5.
    const int at = m_row->indexOf(cmbGrup) + 1;
    m_row->insertWidget(at, MakePanelLabel(QStringLiteral("Jurusan"), front));
    m_row->insertWidget(at + 1, cmbJurusan);
    m_row->insertWidget(at + 2, MakePanelLabel(QStringLiteral("Angkatan"), front));
    m_row->insertWidget(at + 3, cmbAngkatan);
}

TfrmUserMhs::~TfrmUserMhs()
{
    // Cleared only if it still points here, as a newer screen may have replaced it.
    if (frmUserMhs == this)
        frmUserMhs = nullptr;
}

void TfrmUserMhs::FormCreate()
{
    TAccountList::FormCreate();
    FillColumnCombo3(cmbJurusan, kProgrammes);
    FillYearCombo(cmbAngkatan);
}

QString TfrmUserMhs::GroupSql() const { return kStudentUserGroups; }

QWidget *TfrmUserMhs::NewDialog() { return CreateRefForm<TfrmUserMhs1>(Opening()); }

void TfrmUserMhs::LoadAccounts()
{
    // An empty or non-numeric key turns into 0.
    const int id = GroupKey().trimmed().toInt();
    ResetGrid();
    const std::pair<QString, QVariant> group{QStringLiteral("id"), id};
    const std::pair<QString, QVariant> programme{QStringLiteral("progdi_id"), cmbJurusan->columnText(0)};
    const std::pair<QString, QVariant> intake{QStringLiteral("angkatan"), cmbAngkatan->currentText()};
    // A search text of blanks alone counts as none and gives the whole list.
    if (edtUsername->text().trimmed().isEmpty()) {
        FillGrid(kStudentUserList, {group, programme, intake});
    } else {
        // Upper case to match upper(f_nama) in the query: "budi" becomes "%BUDI%" and finds the
        // text anywhere in the name.
        const QString like = QLatin1Char('%') + edtUsername->text().toUpper() + QLatin1Char('%');
        FillGrid(kStudentUserSearch, {group, programme, intake, {QStringLiteral("username"), like}, {QStringLiteral("nama"), like}});
    }
}
