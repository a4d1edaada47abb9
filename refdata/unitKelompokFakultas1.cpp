#include "refdata/unitKelompokFakultas1.h"

#include "refdata/unitKelompokFakultas.h"

TfrmKelompokFakultas1 *frmKelompokFakultas1 = nullptr;

namespace {
const QString kFacultyGroupInsert = QStringLiteral(
    "INSERT INTO tbl_kelompokstudi(f_kodekelompok, f_urutankelompok, f_komputer, f_username, f_tanggalupdate) "
    "VALUES                       (:kodekelompok, :urutankelompok, :komputer, :username, now())");
const QString kFacultyGroupUpdate = QStringLiteral(
    "UPDATE tbl_kelompokstudi set f_kodekelompok =:kodekelompok, f_urutankelompok =:urutankelompok, f_komputer "
    "=:komputer, f_username =:username, f_tanggalupdate = now() WHERE f_kelompok_id =:kelompok_id");
constexpr int kCodeCol = 2;
constexpr int kPositionCol = 3;
} // namespace

TfrmKelompokFakultas1::TfrmKelompokFakultas1(TfrmKelompokFakultas *browse)
    : TRefEdit(browse), m_instance(frmKelompokFakultas1, this)
{
    setupUi(this);
    ConnectButtons();
    Configure({.insertSql = kFacultyGroupInsert, .updateSql = kFacultyGroupUpdate, .keyParam = QStringLiteral("kelompok_id")});
    Require(edtKode, QStringLiteral("Kode Kelompok Fakultas Harus Dimasukkan"));
    Field(edtKode, QString(), QStringLiteral("kodekelompok"));
    Field(edtUrutan, QString(), QStringLiteral("urutankelompok"));
}

void TfrmKelompokFakultas1::LoadRecord()
{
    const plat::StringGrid *grid = Browse()->Grid;
    const int row = grid->currentRow();
    edtKode->setText(grid->cell(kCodeCol, row));
    edtUrutan->setValue(grid->cell(kPositionCol, row).trimmed().toInt());  // an empty cell counts as 0
}
