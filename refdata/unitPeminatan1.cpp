/*
 * Edits one specialisation and keeps its curriculum year fixed. For a new record FormCreate writes
 * the year passed by the browse into edtKurikulum; for an existing one the box is tied to the
 * row's f_kurikulum. BindValues then reads the year back from the box, so at saving the box is the
 * single source for both the insert and the update.
 */
#include "refdata/unitPeminatan1.h"

#include "platform/query.h"

#include <QComboBox>

TfrmPeminatan1 *frmPeminatan1 = nullptr;

namespace {
const QString kSpecialisationLoad = QStringLiteral("select * from tbl_peminatan where f_peminatan_id = :id");
const QString kSpecialisationInsert = QStringLiteral(
    "INSERT INTO tbl_peminatan(f_kodeminat, f_progdi_id, f_namaminat,f_namaminat_eng,  f_kurikulum, f_komputer, "
    "f_username, f_tanggalupdate) VALUES                  (:kodeminat, :progdi_id, :namaminat,:namaminat_eng, "
    ":kurikulum,  :komputer, :username , now())");
const QString kSpecialisationUpdate = QStringLiteral(
    "UPDATE tbl_peminatan SET f_kodeminat =:kodeminat , f_progdi_id = :progdi_id, f_namaminat =:namaminat,"
    "f_namaminat_eng =:namaminat_eng, f_kurikulum = :kurikulum,  f_komputer =:komputer, f_username =:username, "
    "f_tanggalupdate =now() WHERE f_peminatan_id =:peminatan_id");
} // namespace

TfrmPeminatan1::TfrmPeminatan1(EditorOpening opening, const QString &year)
    : TRefEdit(std::move(opening)), m_year(year), m_instance(frmPeminatan1, this)
{
    setupUi(this);
    ConnectButtons();
    // The row's key has two names: id in the load statement and peminatan_id in the update. The
    // programme is the parent value, progdi_id, which both the insert and the update write.
    Configure({.loadSql = kSpecialisationLoad,
               .insertSql = kSpecialisationInsert,
               .updateSql = kSpecialisationUpdate,
               .keyParam = QStringLiteral("id"),
               .updateKeyParam = QStringLiteral("peminatan_id"),
               .parentParam = QStringLiteral("progdi_id")});
    Require(edtKode, QStringLiteral("Kode Minat Required"));
    Require(edtNama, QStringLiteral("Nama Peminatan Required"));
    Field(edtKode, QStringLiteral("f_kodeminat"), QStringLiteral("kodeminat"));
    Field(edtNama, QStringLiteral("f_namaminat"), QStringLiteral("namaminat"));
    Field(edtMinor, QStringLiteral("f_namaminat_eng"), QStringLiteral("namaminat_eng"));
    // No parameter name here: BindValues binds the year itself, because an empty one must go as a
    // null value and not as text.
    Field(edtKurikulum, QStringLiteral("f_kurikulum"), QString());
}

void TfrmPeminatan1::FormCreate()
{
    if (IsInsert())
        edtKurikulum->setText(m_year);
    TRefEdit::FormCreate();
}

void TfrmPeminatan1::BindValues(plat::Query &q)
{
    TRefEdit::BindValues(q);
    // Empty only when the row being edited has gone: the update then writes nothing, and an
    // empty text would not even pass as a year.
    const QString year = edtKurikulum->text();
    q.bind(QStringLiteral("kurikulum"), year.isEmpty() ? QVariant() : QVariant(year));
}
