/*
 * Adds or edits one letter of a programme's scale. FormCreate takes the programme and the row id
 * from the opening and, when editing, loads the row. btnSimpanClick checks the fields, lets
 * SaveRow write them, then tells the opener and closes. The mode is asked of the opening in both
 * FormCreate and SaveRow, so loading and writing follow the same choice.
 */
#include "grades/unitBobotNilaiProgdi1.h"

#include "core/forminstance.h"
#include "core/helpers.h"
#include "core/unitDM.h"
#include "platform/guard.h"
#include "platform/query.h"

const QString TfrmBobotNilaiProgdi1::kUnknownLetter =
    QStringLiteral("Nilai Huruf Harus Salah Satu Dari A, A-, B+, B, B-, C+, C, D, E");

namespace {
const QString kScaleRow = QStringLiteral("select * from tbl_bobotnilai_progdi where f_bobotnilai_id = :id");
const QString kScaleUpdate = QStringLiteral(
    "update tbl_bobotnilai_progdi set f_progdi_id = :progdi_id, f_nilaihuruf = :nilaihuruf, f_batasbawah = "
    ":batasbawah, f_batasatas = :batasatas, f_nilaimutu = :nilaimutu where f_bobotnilai_id = :id");
const QString kScaleInsert = QStringLiteral(
    "insert into tbl_bobotnilai_progdi (f_progdi_id, f_nilaihuruf, f_batasbawah, f_batasatas, f_nilaimutu) values "
    "(:progdi_id, :nilaihuruf, :batasbawah, :batasatas, :nilaimutu)");
// The letters btnSimpanClick accepts, compared as whole strings: "B+" passes, "AB" does not.
const QStringList kScaleLetters = {"A", "A-", "B+", "B", "B-", "C+", "C", "D", "E"};
} // namespace

TfrmBobotNilaiProgdi1::TfrmBobotNilaiProgdi1(EditorOpening opening, QWidget *parent)
    : QDialog(parent), m_opening(std::move(opening))
{
    setupUi(this);
    setObjectName(QStringLiteral("frmBobotNilaiProgdi1"));
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmBobotNilaiProgdi1::btnSimpanClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmBobotNilaiProgdi1::btnKeluarClick);
    // The letter is typed in capitals.
    connect(edtNilaihuruf, &QLineEdit::textEdited, edtNilaihuruf, [this](const QString &text) {
        // setText puts the cursor at the end, so its place is kept and restored; otherwise a
        // letter typed in the middle would throw the cursor to the end. setText does not emit
        // textEdited, so this does not call itself.
        const int pos = edtNilaihuruf->cursorPosition();
        edtNilaihuruf->setText(text.toUpper());
        edtNilaihuruf->setCursorPosition(pos);
    });
}

void TfrmBobotNilaiProgdi1::FormCreate()
{
    m_progdi = m_opening.filterKey;
    m_id = m_opening.key;
    if (m_opening.IsInsert())
        return;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kScaleRow, {{QStringLiteral("id"), m_id}});
    // When the row is gone the four fields stay as the form starts them, and the dialog still
    // opens.
    if (q->isEmpty())
        return;
    edtNilaihuruf->setText(q->field(QStringLiteral("f_nilaihuruf")).asString());
    edtNilaimutu->setText(q->field(QStringLiteral("f_nilaimutu")).asString());
    edtBatasBawah->setText(q->field(QStringLiteral("f_batasbawah")).asString());
    edtBatasAtas->setText(q->field(QStringLiteral("f_batasatas")).asString());
}

void TfrmBobotNilaiProgdi1::btnSimpanClick()
{
    // One empty field is enough to end the save without a message; the dialog stays open and
    // nothing is written.
    for (QLineEdit *edit : {edtNilaihuruf, edtNilaimutu, edtBatasBawah, edtBatasAtas})
        if (edit->text().isEmpty())
            return;
    // The hint names "A+" too, but the grade model knows nine letters only.
    if (!kScaleLetters.contains(edtNilaihuruf->text().trimmed().toUpper())) {
        ShowMessageBox(kUnknownLetter, 0);
        edtNilaihuruf->setFocus();
        return;
    }
    // The row is written before the opener is told, because its callback reads the list again and
    // has to find the new values.
    SaveRow();
    m_opening.Saved();
    accept();
}

void TfrmBobotNilaiProgdi1::SaveRow()
{
    plat::Query *q = DM->ZQuerySQL;
    ClosingQuery closing{q};
    // Both statements use the same five names for the values, so one set of bindings serves them.
    q->setSql(m_opening.IsInsert() ? kScaleInsert : kScaleUpdate);
    q->bind(QStringLiteral("progdi_id"), m_progdi);
    q->bind(QStringLiteral("nilaihuruf"), edtNilaihuruf->text());
    q->bind(QStringLiteral("batasbawah"), edtBatasBawah->text());
    q->bind(QStringLiteral("batasatas"), edtBatasAtas->text());
    q->bind(QStringLiteral("nilaimutu"), edtNilaimutu->text());
    // Only the update has an :id placeholder; an inserted row gets its id from the database.
    if (!m_opening.IsInsert())
        q->bind(QStringLiteral("id"), m_id);
    q->execute();
}
