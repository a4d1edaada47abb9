/*
 * Sets up the list of finance transaction types by handing TRefBrowse its SQL, columns and titles.
 * The base class does the listing and deleting from that description, and NewDialog supplies the
 * editor for a single row.
 */
#include "finance/unitJenisKeuangan.h"

#include "finance/unitJenisKeuangan1.h"

TfrmJenisKeuangan *frmJenisKeuangan = nullptr;

namespace {
const QString kList = QStringLiteral("select * from tbl_jeniskeuangan   order by f_kodejeniskeuangan");
// The placeholder :id must match deleteParam in the Configure call.
const QString kDelete = QStringLiteral("delete from tbl_jeniskeuangan  where f_jeniskeuangan_id= :id");
} // namespace

TfrmJenisKeuangan::TfrmJenisKeuangan(QWidget *parent) : TRefBrowse(parent), m_instance(frmJenisKeuangan, this)
{
    setObjectName(QStringLiteral("frmJenisKeuangan"));
    setWindowTitle(QStringLiteral("Setup Jenis Keuangan Mahasiswa"));
    // Column names refer to fields of kList, which selects the whole table, so a field renamed in
    // the table has to be renamed here too. The key is hidden only after loading.
    Configure({.keyTitle = QStringLiteral("id"),
               .keyField = QStringLiteral("f_jeniskeuangan_id"),
               .keyColumn = KeyColumn::HiddenAfterLoad,
               .columns = {{QStringLiteral("Kode Transaksi"), "f_kodejeniskeuangan"},
                           {QStringLiteral("Jenis Transaksi"), "f_jeniskeuangan"},
                           {QStringLiteral("Komputer"), "f_komputer"},
                           {QStringLiteral("Username"), "f_username"},
                           {QStringLiteral("Tanggal"), AuditDateColumn(QStringLiteral("f_tanggalupdate"))}},
               .audit = false,
               .leftAligned = {1, 2, 3},
               .listSql = kList,
               .deleteSql = kDelete,
               .deleteParam = QStringLiteral("id"),
               .oddRows = QColor(255, 255, 0)});
    AddButton(QStringLiteral("btnBrowse"), QStringLiteral("&Browse"), &TfrmJenisKeuangan::btnBrowseClick);
}

// Creates a new editor on each call and passes it what Opening() returns.
TRefEdit *TfrmJenisKeuangan::NewDialog() { return new TfrmJenisKeuangan1(Opening()); }
