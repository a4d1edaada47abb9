/*
 * Edits one questionnaire criterion in a modal dialog, either as a new row of tbl_edom or as a
 * change to an existing one. The constructor only stores what it is given and wires the buttons;
 * FormCreate must follow to fill the fields. Both paths meet in SaveCriterion, which checks the
 * input, picks insert or update by the opening's mode, and then reports the save and closes.
 */
#include "surveys/unitEDOMKriteria1.h"

#include "core/helpers.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/query.h"

TfrmEDOMKriteria1 *frmEDOMKriteria1 = nullptr;

namespace edomkriteria1 {
const QString kRead = QStringLiteral("select * from tbl_edom where f_edom_id = :id");
// Programme and group keys arrive as strings and are cast in the statement. Both are written only
// here; kUpdate leaves them out.
const QString kInsert = QStringLiteral(
    "insert into tbl_edom (f_progdi_id, f_kelompokedom_id, f_nomorsoal, f_kriteria, f_statusaktif) values "
    "(cint4(:progdi_id), cint2(:kelompokedom_id), cint2(:nomorsoal), :kriteria, :statusaktif)");
const QString kUpdate = QStringLiteral(
    "update tbl_edom set f_nomorsoal = cint2(:nomorsoal), f_kriteria = :kriteria, f_statusaktif = :statusaktif where "
    "f_edom_id = :id");
} // namespace edomkriteria1

TfrmEDOMKriteria1::TfrmEDOMKriteria1(EditorOpening opening, const QString &programmeKey, const QString &groupKey,
                                     int nextNumber, QWidget *parent)
    : QDialog(parent), m_opening(std::move(opening)), m_programmeKey(programmeKey), m_groupKey(groupKey),
      m_nextNumber(nextNumber), m_instance(frmEDOMKriteria1, this)
{
    setupUi(this);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmEDOMKriteria1::btnSimpanClick);
    plat::connectGuarded(btnTutup, &QPushButton::clicked, this, &TfrmEDOMKriteria1::btnTutupClick);
}

void TfrmEDOMKriteria1::FormCreate()
{
    // An edit reads its row from the database, while a new criterion starts with just the proposed
    // number, which the user may still change.
    if (!m_opening.IsInsert())
        LoadCriterion();
    else
        edtNomor->setValue(m_nextNumber);
}

void TfrmEDOMKriteria1::LoadCriterion()
{
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, edomkriteria1::kRead, {{QStringLiteral("id"), m_opening.key}});
    // The row can be gone by the time the dialog opens, for instance deleted elsewhere. The user
    // is told and the fields keep their initial contents.
    if (q->isEmpty()) {
        ShowMessageBox(QStringLiteral("Nomor ID Record Tidak Ada Dalam Database \r\nSegera Hubungi TEMARO "), 0);
        return;
    }
    edtNomor->setValue(int(q->field(QStringLiteral("f_nomorsoal")).asInteger()));
    edtKriteria->setText(q->field(QStringLiteral("f_kriteria")).asString());
    // Anything but "Y", a null included, selects the second entry, which SaveCriterion writes back
    // as "T".
    cmbStatusAktif->setCurrentIndex(q->field(QStringLiteral("f_statusaktif")).asString() == QLatin1String("Y") ? 0 : 1);
}

void TfrmEDOMKriteria1::SaveCriterion()
{
    // Tests the text and not the value, because a number box that has been emptied still returns
    // its last number from value().
    if (edtNomor->text().trimmed().isEmpty()) {
        ShowMessageBox(QStringLiteral("Nomor Urut Kosong"), 0);
        edtNomor->setFocus();
        return;
    }
    if (edtKriteria->text().trimmed().isEmpty()) {
        ShowMessageBox(QStringLiteral("Kriteria Kosong"), 0);
        edtKriteria->setFocus();
        return;
    }
    const QString status = cmbStatusAktif->currentIndex() == 0 ? QStringLiteral("Y") : QStringLiteral("T");
    if (m_opening.IsInsert()) {
        ExecuteStatement(edomkriteria1::kInsert, {{QStringLiteral("progdi_id"), m_programmeKey},
                                                  {QStringLiteral("kelompokedom_id"), m_groupKey},
                                                  {QStringLiteral("nomorsoal"), edtNomor->value()},
                                                  {QStringLiteral("kriteria"), edtKriteria->text()},
                                                  {QStringLiteral("statusaktif"), status}});
    } else {
        ExecuteStatement(edomkriteria1::kUpdate, {{QStringLiteral("nomorsoal"), edtNomor->value()},
                                                  {QStringLiteral("kriteria"), edtKriteria->text()},
                                                  {QStringLiteral("statusaktif"), status},
                                                  {QStringLiteral("id"), m_opening.key}});
    }
    // Reached only when the statement has returned normally; an exception from it skips both calls
    // and leaves the dialog open with the input intact.
    m_opening.Saved();
    accept();
}
