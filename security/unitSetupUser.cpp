/*
 * Fills in the staff side of TAccountList: which groups can be chosen, which accounts are listed,
 * and which dialog edits them. The base class calls these overrides from its own handlers, and
 * LoadAccounts passes its query back to the base's FillGrid. The selected group limits both the
 * full list and the search.
 */
#include "security/unitSetupUser.h"

#include "core/forminstance.h"
#include "security/unitUser1.h"

#include <QLineEdit>

TfrmSetupUser *frmSetupUser = nullptr;

namespace {
// Groups 1 and 3 are left out, so their accounts cannot be reached from this window.
const QString kUserGroups = QStringLiteral(
    "select f_otoritas_id ,  upper(f_otoritas) from tbl_otoritas where f_otoritas_id not in(1,3) order by f_otoritas");
const QString kUserList = QStringLiteral(
    "select f_password_id, f_username, f_nama, f_namaprogdi from v_passwordpegawai where f_otoritas_id = :id order by f_nama");
const QString kUserSearch = QStringLiteral(
    "select f_password_id, f_username, f_nama, f_namaprogdi from v_passwordpegawai where f_otoritas_id = :id and  "
    "(f_username LIKE :username OR upper(f_nama) LIKE :nama)  order by f_nama");
} // namespace

TfrmSetupUser::TfrmSetupUser(QWidget *parent)
    : TAccountList(QStringLiteral("Cari Berdasarkan Nama  / NIP Pegawai  :"), parent)
{
    setObjectName(QStringLiteral("frmSetupUser"));
    setWindowTitle(QStringLiteral("Edit User Staff & Dosen"));
    frmSetupUser = this;
}

TfrmSetupUser::~TfrmSetupUser()
{
    if (frmSetupUser == this)
        frmSetupUser = nullptr;
}

QString TfrmSetupUser::GroupSql() const { return kUserGroups; }

QWidget *TfrmSetupUser::NewDialog() { return CreateRefForm<TfrmUser1>(Opening()); }

// An empty or blank search text lists the whole group; otherwise the text is looked for inside
// username and name. The grid is reset first because FillGrid only loads rows.
void TfrmSetupUser::LoadAccounts()
{
    // A key that is not a number, such as the empty one before a group is chosen, becomes 0.
    const int id = GroupKey().trimmed().toInt();
    ResetGrid();
    if (edtUsername->text().trimmed().isEmpty()) {
        FillGrid(kUserList, {{QStringLiteral("id"), id}});
    } else {
        // Upper case to fit upper(f_nama) in the query: typing budi searches for %BUDI%.
        const QString like = QLatin1Char('%') + edtUsername->text().toUpper() + QLatin1Char('%');
        FillGrid(kUserSearch, {{QStringLiteral("id"), id}, {QStringLiteral("username"), like}, {QStringLiteral("nama"), like}});
    }
}
