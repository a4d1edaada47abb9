/*
 * Lists the tracer-study questions in a grid and starts each action on them: adding, editing,
 * choices, moving, deleting and printing. The actions on an existing question take its id from the
 * grid's current row through SelectedId and do nothing when that is empty, as on the blank row
 * after the last question. The two dialogs get LoadQuestions as their callback, so a save
 * refreshes the list behind them. Moving also reloads, whereas deleting only takes the row out of
 * the grid. Printing runs its own query for the active questions and reads the result back from
 * the snapshot file.
 */
#include "surveys/unitTracerStudy.h"

#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/report.h"
#include "platform/rowsource.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"
#include "surveys/tracershared.h"
#include "surveys/unitTracerStudy1.h"
#include "surveys/unitTracerStudy2.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

TfrmTracerStudy *frmTracerStudy = nullptr;

namespace tracerstudy {
// The inner join drops a question whose kind has no row in tbl_tracerstudy_jenispertanyaan. The
// order by f_nomor is what makes a move visible in the list.
const QString kQuestions = QStringLiteral(
    "select f_tracerstudy_id, f_nomor, f_pertanyaan, f_jenispertanyaan, f_statusaktif, f_nama, "
    "fn_tracerstudy_answer(f_tracerstudy_id) from tbl_tracerstudy join tbl_tracerstudy_jenispertanyaan on "
    "tbl_tracerstudy.f_jenispertanyaan = tbl_tracerstudy_jenispertanyaan.f_id order by f_nomor");
// Same columns as kQuestions. Since the join is an inner one, the extra condition in its on clause
// filters like a where; "is true" also leaves out questions whose flag is null.
const QString kActiveQuestions = QStringLiteral(
    "select f_tracerstudy_id, f_nomor, f_pertanyaan, f_jenispertanyaan, f_statusaktif, f_nama, "
    "fn_tracerstudy_answer(f_tracerstudy_id) from tbl_tracerstudy join tbl_tracerstudy_jenispertanyaan on "
    "tbl_tracerstudy.f_jenispertanyaan = tbl_tracerstudy_jenispertanyaan.f_id and f_statusaktif is true "
    "order by f_nomor");
const QString kDelete = QStringLiteral("delete from tbl_tracerstudy  where f_tracerstudy_id = :id");
const QString kMove = QStringLiteral("select fn_tracerstudy_geser(:id, :arah)");
// Both the list and the print use this name, so Button2Click has to take a fresh snapshot before
// it reads the file.
const QString kSnapshot = QStringLiteral("rptTracerQuestion.cds");
} // namespace tracerstudy

TfrmTracerStudy::TfrmTracerStudy(QWidget *parent) : QWidget(parent), m_instance(frmTracerStudy, this)
{
    // close() deletes the window, so it must be created with new and not be used after
    // btnKeluarClick.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmTracerStudy"));
    setWindowTitle(QStringLiteral("Tracer Study"));

    // MakeHeaderPanel sets both Image1 and row, so it has to come before the buttons, which need
    // the picture's parent and the layout.
    QHBoxLayout *row = nullptr;
    QFrame *panel = MakeHeaderPanel(this, Image1, row);
    QWidget *front = Image1->parentWidget();
    BitBtn2 = MakePanelButton(QStringLiteral("BitBtn2"), QStringLiteral("&Tambah Questioner Baru"), front);
    Button1 = MakePanelButton(QStringLiteral("Button1"), QStringLiteral("Refresh"), front);
    Button2 = MakePanelButton(QStringLiteral("Button2"), QStringLiteral("&Cetak"), front);
    btnKeluar = MakePanelButton(QStringLiteral("btnKeluar"), QStringLiteral("&Keluar"), front);
    row->addWidget(BitBtn2);
    row->addWidget(Button1);
    row->addWidget(Button2);
    row->addStretch(1);
    row->addWidget(btnKeluar);

    Label1 = new QLabel(QStringLiteral("Klik Ganda Untuk Merubah Isi Questioner / Tekan DEL untuk Menghapus Record"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Grid = new plat::StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    // Column 0 shows the questions' own numbers, not a running count.
    Grid->setAutoNumber(false);
    // Row 0 holds the headings and is centred throughout; below it only the question and answer
    // texts are left-aligned, so a question in row 3 is left-aligned and its number centred.
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &horizontal) {
        horizontal = (row > 0 && (col == ColPertanyaan || col == ColJawaban)) ? Qt::AlignLeft : Qt::AlignHCenter;
    });
    PopupMenu1 = new QMenu(this);
    QAction *choices = PopupMenu1->addAction(QStringLiteral("Input / Edit Pilihan jawaban"));
    PopupMenu1->addSeparator();
    QAction *up = PopupMenu1->addAction(QStringLiteral("Move Up"));
    QAction *down = PopupMenu1->addAction(QStringLiteral("Move Down"));
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in viewport coordinates, hence the mapping through the viewport. The
    // menu's actions receive no position; they work on the grid's current row.
    connect(Grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(Grid->viewport()->mapToGlobal(pos)); });
    RsReport = new plat::ClientDataset(this);
    frReport1 = new plat::Report(this);

    StackTracerList(this, panel, Label1, Grid);

    plat::connectGuarded(BitBtn2, &QPushButton::clicked, this, &TfrmTracerStudy::BitBtn2Click);
    plat::connectGuarded(Button1, &QPushButton::clicked, this, &TfrmTracerStudy::Button1Click);
    plat::connectGuarded(Button2, &QPushButton::clicked, this, &TfrmTracerStudy::Button2Click);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmTracerStudy::btnKeluarClick);
    plat::connectGuarded(choices, &QAction::triggered, this, &TfrmTracerStudy::InputEditPilihanjawaban1Click);
    plat::connectGuarded(up, &QAction::triggered, this, &TfrmTracerStudy::MoveUp1Click);
    plat::connectGuarded(down, &QAction::triggered, this, &TfrmTracerStudy::MoveDown1Click);
    ConnectGridKeys(Grid, this);
}

void TfrmTracerStudy::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    ResetGrid();
    LoadQuestions();
}

void TfrmTracerStudy::ResetGrid()
{
    // The headings stand in the order of the column enum, so a new column needs its heading at the
    // same place. ColId and ColFlag are named again in LoadQuestions when the columns are fitted;
    // keep both lists equal.
    ResetTracerGrid(Grid,
                    {QStringLiteral("No"), QStringLiteral("ID"), QStringLiteral("PERTANYAAN"), QStringLiteral("KELOMPOK"),
                     QStringLiteral("JAWABAN"), QStringLiteral("AKTIF"), QStringLiteral("FLAG")},
                    {ColId, ColFlag});
}

void TfrmTracerStudy::LoadQuestions()
{
    ResetGrid();
    plat::WaitCursor wait;
    // The cells are matched by result column name, so renaming a column or the server function in
    // kQuestions means changing the mapping here too.
    LoadThroughSnapshot(tracerstudy::kQuestions, {}, tracerstudy::kSnapshot, [this](const plat::RowSource &src) {
        plat::GridUpdate batch(Grid);
        Grid->loadRows(src, {{ColNo, "f_nomor"},
                             {ColId, "f_tracerstudy_id"},
                             {ColPertanyaan, "f_pertanyaan"},
                             {ColKelompok, "f_nama"},
                             {ColJawaban, "fn_tracerstudy_answer"},
                             {ColAktif,
                              [](const plat::RowSource &s, int r) {
                                  return BooleanText(s, r, QStringLiteral("f_statusaktif"));
                              }},
                             {ColFlag, "f_jenispertanyaan"}});
    });
    // Has to follow the load, since it works on the last loaded row. The blank row has no id,
    // which is how the handlers recognise it.
    KeepEmptyRowAfterLast(Grid);
    FitTracerGrid(Grid, {ColId, ColFlag});
}

QString TfrmTracerStudy::SelectedId() const { return CurrentKey(Grid, ColId); }

QString TfrmTracerStudy::SelectedQuestion() const
{
    const int row = Grid->currentRow();
    // A current row of -1 means none and 0 is the heading; without this check the heading text
    // would be passed on as a question.
    return row < 1 ? QString() : Grid->cell(ColPertanyaan, row);
}

void TfrmTracerStudy::BitBtn2Click() { openQuestion(FormMode::Add); }

void TfrmTracerStudy::GridKeyDown(int key)
{
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter. The delete branch
    // needs no id check, as deleteQuestion makes its own.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!SelectedId().isEmpty())
            openQuestion(FormMode::Edit);
    } else if (key == Qt::Key_Delete) {
        deleteQuestion();
    }
}

void TfrmTracerStudy::GridDblClick()
{
    if (!SelectedId().isEmpty())
        openQuestion(FormMode::Edit);
}

void TfrmTracerStudy::openQuestion(FormMode mode)
{
    // Declared outside the block so that the dialog outlives the wait cursor, which covers only
    // its creation and is gone before the modal dialog waits for input.
    std::unique_ptr<TfrmTracerStudi1> dialog;
    {
        plat::WaitCursor wait;
        // The current id is passed when adding as well; the editor's FormCreate returns before
        // using the key when it inserts.
        dialog.reset(static_cast<TfrmTracerStudi1 *>(
            CreateRefForm<TfrmTracerStudi1>(EditorOpening{SelectedId(), QString(), [this] { LoadQuestions(); }, mode})));
    }
    ShowTracerModal(dialog.get());
}

void TfrmTracerStudy::deleteQuestion()
{
    const QString id = SelectedId();
    if (id.isEmpty())
        return;
    if (!plat::dialogs().confirm(QApplication::applicationName(), QStringLiteral("Apakah Pertanyaan Akan DiHapus ?")))
        return;
    // The id was read before the confirmation, and the row is taken out only after the statement,
    // without reloading the list.
    ExecuteStatement(tracerstudy::kDelete, {{QStringLiteral("id"), id}});
    Grid->removeRows(Grid->currentRow());
    Grid->setFocus();
    // Running numbers until the next load shows the questions' own again; the empty row after
    // the last question stays empty.
    Grid->numberRows();
    // With a heading, three questions and the blank row, deleting one leaves four rows, so last is
    // 3 and its running number is cleared. The fixedRows check keeps the heading untouched when no
    // other row is left.
    const int last = Grid->rowCount() - 1;
    if (last >= Grid->fixedRows() && Grid->cell(ColId, last).isEmpty())
        Grid->setCell(ColNo, last, QString());
}

void TfrmTracerStudy::InputEditPilihanjawaban1Click()
{
    if (SelectedId().isEmpty())
        return;
    std::unique_ptr<QWidget> dialog(CreateRefForm<TfrmTracertStudiJawaban>(
        EditorOpening{SelectedId(), QString(), [this] { LoadQuestions(); }}, SelectedQuestion()));
    ShowTracerModal(dialog.get());
}

void TfrmTracerStudy::moveQuestion(int direction)
{
    // Kept in a variable because the reload below rebuilds the rows and the question is then found
    // again by this id.
    const QString id = SelectedId();
    if (id.isEmpty())
        return;
    const QString refusal =
        CallServerFunction(tracerstudy::kMove, {{QStringLiteral("id"), id}, {QStringLiteral("arah"), direction}});
    // The server function answers with an empty text when the move was made; any other text is
    // shown to the user and the list stays as it is.
    if (!refusal.isEmpty()) {
        ShowMessageBox(refusal, 0);
        return;
    }
    LoadQuestions();
    // Selects the moved question at its new place: one moved up from row 3 is found in row 2, so
    // another Move Up continues with the same question.
    for (int r = 1; r < Grid->rowCount(); ++r)
        if (Grid->cell(ColId, r) == id) {
            Grid->setCurrentCell(ColPertanyaan, r);
            break;
        }
}

void TfrmTracerStudy::Button2Click()
{
    {
        plat::WaitCursor wait;
        // The call is made for the snapshot alone. The empty callback ignores the rows, so the
        // grid goes on showing inactive questions too.
        LoadThroughSnapshot(tracerstudy::kActiveQuestions, {}, tracerstudy::kSnapshot, [](const plat::RowSource &) {});
    }
    gReportFile = QStringLiteral("rptTracertStudy.frf");
    // Must follow the snapshot above, as this reads the file back as the report's data.
    RsReport->loadFromFile(gCdsDir + gCdsFile);
    frReport1->loadFromFile(gReportDir + gReportFile);
    frReport1->setDataset(RsReport);
    frReport1->clearVariables();
    frReport1->prepare();
    frReport1->showPreviewWindow();
}
