/*
 * Adds a tracer-study question or edits an existing one, depending on the mode in the opening.
 * FormCreate fills the kinds and then either proposes a number for a new question or loads the
 * stored one under m_id. SaveQuestion chooses between insert and update by the same mode, then
 * notifies the opener and closes the dialog.
 */
#include "surveys/unitTracerStudy1.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/unitDM.h"
#include "platform/guard.h"
#include "platform/query.h"

TfrmTracerStudi1 *frmTracerStudi1 = nullptr;

namespace tracerstudy1 {
// f_id must stay the first column: SaveQuestion stores columnText(0) of the chosen entry as the
// question's kind.
const QString kKinds = QStringLiteral("SELECT f_id, f_nama FROM tbl_tracerstudy_jenispertanyaan order by f_id");
// The next number after the highest, so a deleted question's number is not proposed twice.
const QString kNextNumber = QStringLiteral("select coalesce(max(f_nomor), 0) + 1 from tbl_tracerstudy");
const QString kQuestion = QStringLiteral("select * from tbl_tracerstudy where f_tracerstudy_id = :tracerstudy_id");
// Leaves f_nomor out, so editing never changes a question's position, whatever edtNomor shows.
const QString kUpdate = QStringLiteral(
    "update tbl_tracerstudy set f_pertanyaan = :pertanyaan, f_statusaktif = :statusaktif, f_jenispertanyaan = "
    ":jenispertanyaan where f_tracerstudy_id = :tracerstudy_id");
const QString kInsert = QStringLiteral(
    "insert into tbl_tracerstudy (f_nomor, f_pertanyaan, f_jenispertanyaan, f_statusaktif) values (:nomor, "
    ":pertanyaan, :jenispertanyaan, :statusaktif)");
} // namespace tracerstudy1

TfrmTracerStudi1::TfrmTracerStudi1(EditorOpening opening, QWidget *parent)
    : QDialog(parent), m_opening(std::move(opening)), m_instance(frmTracerStudi1, this)
{
    setupUi(this);
    plat::connectGuarded(Button1, &QPushButton::clicked, this, &TfrmTracerStudi1::Button1Click);
    plat::connectGuarded(Button2, &QPushButton::clicked, this, &TfrmTracerStudi1::Button2Click);
}

void TfrmTracerStudi1::FormCreate()
{
    // Comes first because both modes need the kinds, and SelectColumnComboByKey below can only
    // find a key that is already in the list.
    FillColumnCombo2(cmbJenis, tracerstudy1::kKinds);
    if (m_opening.IsInsert()) {
        // An empty table yields 0 + 1, so the first question gets number 1; with 7 as the highest
        // number, 8 is proposed. m_id stays empty in this mode, as the insert does not use it.
        QString next;
        QueryScalar(tracerstudy1::kNextNumber, next);
        edtNomor->setText(next);
        cekAktif->setChecked(true);
        return;
    }
    m_id = m_opening.key;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, tracerstudy1::kQuestion, {{QStringLiteral("tracerstudy_id"), m_id}});
    if (q->isEmpty())
        return;
    edtNomor->setText(q->field(QStringLiteral("f_nomor")).asString());
    edtPertanyaan->setPlainText(q->field(QStringLiteral("f_pertanyaan")).asString());
    SelectColumnComboByKey(cmbJenis, q->field(QStringLiteral("f_jenispertanyaan")).asString());
    cekAktif->setChecked(q->field(QStringLiteral("f_statusaktif")).asBoolean());
}

void TfrmTracerStudi1::SaveQuestion()
{
    const QString text = edtPertanyaan->toPlainText();
    // Trimming serves only this check, so a text of blanks or line breaks is refused while an
    // accepted one is stored with its spacing unchanged. The return keeps the dialog open for
    // correction.
    if (text.trimmed().isEmpty()) {
        ShowMessageBox(QStringLiteral("Maaf, Pertanyaan masih Kosong"), 0);
        edtPertanyaan->setFocus();
        return;
    }
    const bool active = cekAktif->isChecked();
    if (!m_opening.IsInsert())
        ExecuteStatement(tracerstudy1::kUpdate, {{QStringLiteral("pertanyaan"), text},
                                                 {QStringLiteral("statusaktif"), active},
                                                 {QStringLiteral("jenispertanyaan"), cmbJenis->columnText(0)},
                                                 {QStringLiteral("tracerstudy_id"), m_id}});
    else
        ExecuteStatement(tracerstudy1::kInsert, {{QStringLiteral("nomor"), edtNomor->text()},
                                                 {QStringLiteral("pertanyaan"), text},
                                                 {QStringLiteral("jenispertanyaan"), cmbJenis->columnText(0)},
                                                 {QStringLiteral("statusaktif"), active}});
    // The opener's callback runs while the dialog is still open; for the question list this is
    // LoadQuestions, so the list is already refreshed when the dialog closes.
    m_opening.Saved();
    accept();
}
