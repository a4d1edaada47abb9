/*
 * Edits one finance transaction type. The constructor gives TRefEdit the statements, the required
 * inputs and the link between each input, its table field and its SQL parameter; loading and
 * saving are left to the base class.
 */
#include "finance/unitJenisKeuangan1.h"

TfrmJenisKeuangan1 *frmJenisKeuangan1 = nullptr;

namespace {
const QString kLoad = QStringLiteral("SELECT * FROM tbl_jeniskeuangan WHERE f_jeniskeuangan_id = :jeniskeuangan_id");
// The komputer and username parameters have no input here and are not bound in this class.
const QString kInsert = QStringLiteral(
    "INSERT INTO tbl_jeniskeuangan(  f_kodejeniskeuangan, f_jeniskeuangan,  f_komputer, f_username) VALUES          "
    "             (:kodejeniskeuangan, :jeniskeuangan, :komputer, :username)");
const QString kUpdate = QStringLiteral(
    "UPDATE tbl_jeniskeuangan SET  f_kodejeniskeuangan =:kodejeniskeuangan,f_jeniskeuangan =:jeniskeuangan, "
    "f_komputer =:komputer, f_username =:username WHERE f_jeniskeuangan_id =:jeniskeuangan_id");
} // namespace

TfrmJenisKeuangan1::TfrmJenisKeuangan1(EditorOpening opening) : TRefEdit(std::move(opening)), m_instance(frmJenisKeuangan1, this)
{
    setupUi(this);
    ConnectButtons();
    // keyParam names the placeholder that kLoad and kUpdate share; kInsert has none.
    Configure({.loadSql = kLoad,
               .insertSql = kInsert,
               .updateSql = kUpdate,
               .keyParam = QStringLiteral("jeniskeuangan_id"),
               .missingRow = MissingRecordWarning(QString())});
    // Needs setupUi to have run, since it creates the inputs.
    Require(edtKode, QStringLiteral("Kode Jenis Transaksi Required"));
    Require(edtNama, QStringLiteral("Nama Transaksi Required"));
    Field(edtKode, QStringLiteral("f_kodejeniskeuangan"), QStringLiteral("kodejeniskeuangan"));
    Field(edtNama, QStringLiteral("f_jeniskeuangan"), QStringLiteral("jeniskeuangan"));
}
