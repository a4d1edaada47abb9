/*
 * Edits one room record. The constructor describes the statements, the required code and the link
 * between widgets, columns and parameters, and the TRefEdit base does the loading and saving from
 * that description. The overrides add what the description leaves out: the faculty list, the
 * active flag and the trimming of the code.
 */
#include "schedule/unitRuang1.h"

#include "platform/query.h"
#include "schedule/ruanglist.h"

#include <QRegularExpressionValidator>

TfrmRuang1 *frmRuang1 = nullptr;

namespace {
const QString kLoad = QStringLiteral("select *  from tbl_ruang where f_ruang_id = :ruang_id");
// Has no room id, so the database must supply the key. The time of change is taken from the
// server's clock.
const QString kInsert = QStringLiteral(
    "INSERT INTO tbl_ruang(f_koderuang, f_fakultas_id, f_kapasitas, f_kapasitasuts, f_kapasitasuas, f_aktif,  "
    "f_komputer, f_username, f_tanggalupdate) VALUES                  (:koderuang, :fakultas_id, :kapasitas, "
    ":kapasitasuts, :kapasitasuas, :aktif,  :komputer, :username, now())");
const QString kUpdate = QStringLiteral(
    "UPDATE tbl_ruang set f_koderuang = :koderuang, f_fakultas_id = :fakultas_id, f_kapasitas = :kapasitas, "
    "f_kapasitasuts = :kapasitasuts, f_kapasitasuas = :kapasitasuas, f_aktif = :aktif,  f_komputer =:komputer, "
    "f_username =:username, f_tanggalupdate = now() WHERE f_ruang_id =:ruang_id");
} // namespace

TfrmRuang1::TfrmRuang1(EditorOpening opening) : TRefEdit(std::move(opening)), m_instance(frmRuang1, this)
{
    setupUi(this);
    ConnectButtons();
    // Capacities take digits only (Backspace and Enter still work).
    for (QLineEdit *edit : {edtKapasitas, edtUTS, edtUAS})
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    Configure({.loadSql = kLoad,
               .insertSql = kInsert,
               .updateSql = kUpdate,
               .keyParam = QStringLiteral("ruang_id"),
               .missingRow = MissingRecordWarning(QString())});
    Require(edtKode, QStringLiteral("Kode Ruang Required"));
    // The 0 names the key column of the faculty list. Each field pairs the column that is read
    // with the parameter that is written.
    Field(cmbFakultas, 0, QStringLiteral("f_fakultas_id"), QStringLiteral("fakultas_id"));
    Field(edtKode, QStringLiteral("f_koderuang"), QStringLiteral("koderuang"));
    Field(edtKapasitas, QStringLiteral("f_kapasitas"), QStringLiteral("kapasitas"));
    Field(edtUTS, QStringLiteral("f_kapasitasuts"), QStringLiteral("kapasitasuts"));
    Field(edtUAS, QStringLiteral("f_kapasitasuas"), QStringLiteral("kapasitasuas"));
}

void TfrmRuang1::FormCreate()
{
    // Filled before the base runs, so the faculty list has its entries when a record is shown.
    FillFacultyChoice(cmbFakultas);
    TRefEdit::FormCreate();
}

void TfrmRuang1::ShowRecord(const plat::Query &q)
{
    TRefEdit::ShowRecord(q);
    // The flag is a check box without a Field entry, so it is read here and written in BindValues.
    // Only the value 1 ticks it.
    cekAktif->setChecked(q.field(QStringLiteral("f_aktif")).asInteger() == 1);
}

void TfrmRuang1::BindValues(plat::Query &q)
{
    TRefEdit::BindValues(q);
    q.bind(QStringLiteral("aktif"), cekAktif->isChecked() ? 1 : 0);
}

void TfrmRuang1::SaveRecord()
{
    // Trimmed before the base saves, so a code made of blanks reaches it as empty and stored codes
    // carry no outer blanks.
    edtKode->setText(edtKode->text().trimmed());
    TRefEdit::SaveRecord();
}
