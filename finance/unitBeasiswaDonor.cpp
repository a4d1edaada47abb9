/*
 * Describes the donor list to TRefBrowse rather than running it: the constructor hands over the
 * statements, the key and the columns, and NewDialog supplies the editor for one record.
 */
#include "finance/unitBeasiswaDonor.h"

#include "finance/unitBeasiswaDonor1.h"

TfrmBeasiswaDonor *frmBeasiswaDonor = nullptr;

namespace {
const QString kList = QStringLiteral("select * from tbl_donorbeasiswa order by f_namadonor");
// The placeholder :id is the name given as deleteParam below; rename both together.
const QString kDelete = QStringLiteral("delete from tbl_donorbeasiswa  where f_donorbeasiswa_id= :id");
} // namespace

TfrmBeasiswaDonor::TfrmBeasiswaDonor(QWidget *parent) : TRefBrowse(parent), m_instance(frmBeasiswaDonor, this)
{
    setObjectName(QStringLiteral("frmBeasiswaDonor"));
    setWindowTitle(QStringLiteral("Edit Donor Beasiswa"));
    // Designated initialisers must keep the order in which the configuration type declares its
    // members, so a new entry cannot go just anywhere. The key column has zero width, which keeps
    // the id out of the operator's sight.
    Configure({.keyTitle = QStringLiteral("ID DONOR"),
               .keyField = QStringLiteral("f_donorbeasiswa_id"),
               .keyColumn = KeyColumn::ZeroWidth,
               .columns = {{QStringLiteral("Nama Institusi Donor"), "f_namadonor"},
                           {QStringLiteral("Alamat"), "f_alamatdonor"},
                           {QStringLiteral("Contact Person"), "f_contactperson"},
                           {QStringLiteral("Telepon"), "f_telepon"},
                           {QStringLiteral("Email"), "f_email"},
                           {QStringLiteral("User"), "f_username"},
                           {QStringLiteral("Komputer"), "f_komputer"},
                           {QStringLiteral("Tanggal"), AuditDateColumn(QStringLiteral("f_tanggalupdate"))}},
               .audit = false,
               .leftAligned = {1, 2, 3, 4},
               .listSql = kList,
               .deleteSql = kDelete,
               .deleteParam = QStringLiteral("id"),
               .oddRows = QColor(255, 255, 0)});
}

// Makes a new editor on each call, started from this list's Opening().
TRefEdit *TfrmBeasiswaDonor::NewDialog() { return new TfrmBeasiswaDonor1(Opening()); }
