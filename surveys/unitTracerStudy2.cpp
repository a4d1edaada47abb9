/*
 * Maintains the answer choices of one question. FormCreate takes the question's key from the
 * opening and fills the grid. Adding, editing or removing a choice runs one statement and then
 * reads the whole list again through LoadAnswers, so the grid shows what the database holds, not a
 * locally patched copy. Edit and delete take their key from the ColId cell of the current row.
 * FormCreate has to run before a choice is added, because without m_questionId the insert is
 * skipped.
 */
#include "surveys/unitTracerStudy2.h"

#include "core/helpers.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/rowsource.h"
#include "platform/stringgrid.h"
#include "surveys/tracershared.h"

#include <QApplication>

TfrmTracertStudiJawaban *frmTracertStudiJawaban = nullptr;

namespace tracerstudy2 {
const QString kAnswers = QStringLiteral(
    "select f_tracerstudyanswer_id, f_jawaban, f_nomorurut from tbl_tracerstudy_answer where f_tracerstudy_id = "
    ":tracerstudy_id order by f_nomorurut");
// The next number after the highest, so a removed choice's number is not given twice.
const QString kInsert = QStringLiteral(
    "insert into tbl_tracerstudy_answer (f_tracerstudy_id, f_jawaban, f_nomorurut) select :tracerstudy_id, "
    ":jawaban, coalesce(max(f_nomorurut), 0) + 1 from tbl_tracerstudy_answer where f_tracerstudy_id = "
    ":tracerstudy_id");
// Only the text is written; f_nomorurut stays, so an edited choice keeps its place in the list.
const QString kUpdate = QStringLiteral(
    "update tbl_tracerstudy_answer set f_jawaban = :jawaban where f_tracerstudyanswer_id = :tracerstudyanswer_id");
const QString kDelete = QStringLiteral(
    "delete from tbl_tracerstudy_answer where f_tracerstudyanswer_id = :tracerstudyanswer_id");
const QString kPrompt = QStringLiteral("Jawaban : ");
const QString kEmpty = QStringLiteral("Jawaban Harus dimasukkan");
} // namespace tracerstudy2

TfrmTracertStudiJawaban::TfrmTracertStudiJawaban(EditorOpening opening, const QString &question, QWidget *parent)
    : QDialog(parent), m_opening(std::move(opening)), m_question(question), m_instance(frmTracertStudiJawaban, this)
{
    // Grid and the buttons exist only after setupUi, so the settings and connections below must
    // follow it.
    setupUi(this);
    Grid->setRowSelect(true);
    Grid->setAutoNumber(false);
    // Row 0 is the heading and stays centred in each column; from row 1 on only the answer text is
    // left aligned.
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &horizontal) {
        horizontal = (row > 0 && col == ColJawaban) ? Qt::AlignLeft : Qt::AlignHCenter;
    });
    plat::connectGuarded(Button1, &QPushButton::clicked, this, &TfrmTracertStudiJawaban::Button1Click);
    plat::connectGuarded(Button3, &QPushButton::clicked, this, &TfrmTracertStudiJawaban::Button3Click);
    ConnectGridKeys(Grid, this);
}

void TfrmTracertStudiJawaban::FormCreate()
{
    m_questionId = m_opening.key;
    edtPertanyaan->setPlainText(m_question);
    ResetGrid();
    LoadAnswers();
}

void TfrmTracertStudiJawaban::ResetGrid()
{
    ResetTracerGrid(Grid, {QStringLiteral("No"), QStringLiteral("ID"), QStringLiteral("JAWABAN")}, {ColId});
}

void TfrmTracertStudiJawaban::LoadAnswers()
{
    // Starts each reload from an empty grid, so a choice just deleted does not linger below a
    // shorter list.
    ResetGrid();
    LoadThroughSnapshot(tracerstudy2::kAnswers, {{QStringLiteral("tracerstudy_id"), m_questionId}},
                        QStringLiteral("rptTracerAnswer.cds"), [this](const plat::RowSource &src) {
                            plat::GridUpdate batch(Grid);
                            // Columns are paired with fields by name, so the order of fields in
                            // kAnswers does not matter here.
                            Grid->loadRows(src, {{ColNo, "f_nomorurut"},
                                                 {ColId, "f_tracerstudyanswer_id"},
                                                 {ColJawaban, "f_jawaban"}});
                        });
    KeepEmptyRowAfterLast(Grid);
    FitTracerGrid(Grid, {ColId});
}

QString TfrmTracertStudiJawaban::selectedId() const { return CurrentKey(Grid, ColId); }

void TfrmTracertStudiJawaban::Button1Click()
{
    // A cancelled box becomes an empty string and so gets the same message as blank input.
    // Trimming stores "  Ya " as "Ya".
    const QString answer = plat::dialogs()
                               .inputText(QStringLiteral("Isi Jawaban"), tracerstudy2::kPrompt, QString(), false)
                               .value_or(QString())
                               .trimmed();
    if (answer.isEmpty()) {
        ShowMessageBox(tracerstudy2::kEmpty, 0);
        return;
    }
    if (m_questionId.isEmpty())
        return;
    // The statement works out the number itself: after choices 1, 2 and 4 the new one gets 5, and
    // for a question without choices max is null, so coalesce makes it 1.
    ExecuteStatement(tracerstudy2::kInsert,
                     {{QStringLiteral("tracerstudy_id"), m_questionId}, {QStringLiteral("jawaban"), answer}});
    LoadAnswers();
}

void TfrmTracertStudiJawaban::GridKeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        editAnswer();
    else if (key == Qt::Key_Delete)
        deleteAnswer();
}

void TfrmTracertStudiJawaban::GridDblClick() { editAnswer(); }

void TfrmTracertStudiJawaban::editAnswer()
{
    const QString id = selectedId();
    if (id.isEmpty())
        return;
    // The box opens with the text shown in the grid, not with a fresh read from the database.
    const QString current = Grid->cell(ColJawaban, Grid->currentRow());
    const QString answer = plat::dialogs()
                               .inputText(QStringLiteral("Edit Jawaban"), tracerstudy2::kPrompt, current, false)
                               .value_or(QString())
                               .trimmed();
    if (answer.isEmpty()) {
        ShowMessageBox(tracerstudy2::kEmpty, 0);
        return;
    }
    ExecuteStatement(tracerstudy2::kUpdate,
                     {{QStringLiteral("jawaban"), answer}, {QStringLiteral("tracerstudyanswer_id"), id}});
    LoadAnswers();
}

void TfrmTracertStudiJawaban::deleteAnswer()
{
    // The id is taken before the question is asked, so the delete applies to the row that was
    // current at the key press.
    const QString id = selectedId();
    if (id.isEmpty())
        return;
    if (!plat::dialogs().confirm(QApplication::applicationName(), QStringLiteral("Apakah Jawaban Akan DiHapus ?")))
        return;
    ExecuteStatement(tracerstudy2::kDelete, {{QStringLiteral("tracerstudyanswer_id"), id}});
    LoadAnswers();
}

void TfrmTracertStudiJawaban::Button3Click() { reject(); }

// QDialog routes Esc and the window's close button through reject, and Button3Click calls it too,
// so the one override covers them.
void TfrmTracertStudiJawaban::reject()
{
    // However the dialog closes, the questionnaire shows the choices as they now are.
    m_opening.Saved();
    QDialog::reject();
}
