/*
 * Lists applicants beside the scores of the selected one, stores each score as it is typed and
 * writes the acceptance decisions in one run. Loading the list fills m_loadedFlags with the
 * acceptance of each applicant as the database had it, and btnSimpanClick compares the ticks with
 * these flags. Selecting a row loads its scores and notes the applicant in m_scoresOf, the target
 * of every score saved. Both members have to be renewed together with the grids they describe,
 * which is why LoadGrid clears them before anything else is loaded.
 */
#include "admissions/unitCamaruNilai.h"

#include "admissions/camaruscores.h"
#include "admissions/currentintake.h"
#include "admissions/intakeoffice.h"
#include "core/keyfilters.h"
#include "core/fillers.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/unitDM.h"
#include "platform/dberror.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/waitcursor.h"

#include <QLayout>
#include <QLineEdit>
#include <QSplitter>

#include <algorithm>

TfrmCamaruNilai *frmCamaruNilai = nullptr;

namespace {
const QString kAccSaveScore = QStringLiteral("select fn_prosesnilaiujiancamaru(:camaru_id, :materi_id, :nilai)");
// f_statusterima is selected twice, as a text for the reader and as the raw value, which the tick
// column and RowsLoaded compare with 1.
const QString kAccListFields = QStringLiteral(
    "SELECT f_camaru_id, f_nomorformulir, f_npm, f_nama, fn_namaprogdi(f_progdi_id) as jurusan, "
    "fn_jalurmasuk(f_jalurmasuk) as jalurmasuk, fn_statusterima(f_statusterima) as status, f_statusterima, "
    "f_nomorujian, f_username, f_komputer, f_tanggalupdate, f_hargabeli ");
// Used only to put a cell back after a refused save. The parameters are cast to the types of the
// function's arguments.
const QString kAccStoredScore =
    QStringLiteral("select fn_nilaiujiancamaru(cint8(:camaru_id), cast(:materi_id as integer))");
const QString kAccSaved = QStringLiteral("DATA CAMARU TELAH DISIMPAN ");
const QString kAccTooShort = QStringLiteral("Minimal 3 Karakter");
constexpr int kAccMinimumFilter = 3;
constexpr int kAccScoreWidth = 340;

// The first column gives Y for the raw value 1 and an empty text for any other, the same test by
// which RowsLoaded sets the flag.
QList<BrowseColumn> accColumns()
{
    return {
        {QStringLiteral("DiTerima"),
         [](const plat::RowSource &src, int row) {
             return src.text(row, src.fieldIndex(QStringLiteral("f_statusterima"))) == QLatin1String("1")
                        ? QStringLiteral("Y")
                        : QString();
         }},
        {QStringLiteral("No Formulir"), "f_nomorformulir"},
        {QStringLiteral("NIM"), "f_npm"},
        {QStringLiteral("Nama"), "f_nama"},
        {QStringLiteral("Program Studi"), "jurusan"},
        {QStringLiteral("Status Diterima"), "status"},
        {QStringLiteral("Jalur Masuk"), "jalurmasuk"},
        {QStringLiteral("Nomor Ujian"), "f_nomorujian"},
        {QStringLiteral("User"), "f_username"},
        {QStringLiteral("Komputer"), "f_komputer"},
        {QStringLiteral("Tanggal"), AuditDateColumn(QStringLiteral("f_tanggalupdate"))},
        FormPriceColumn(),
    };
}
} // namespace

TfrmCamaruNilai::TfrmCamaruNilai(QWidget *parent)
    : TCamaruList(parent, accColumns(), {NameCol, 6}, TickCol, FormNumberCol, NimCol, kAccListFields, false),
      m_instance(frmCamaruNilai, this)
{
    setObjectName(QStringLiteral("frmCamaruNilai"));
    setWindowTitle(QStringLiteral("Nilai Camaru"));
    MakeReadOnly();
    btnSimpan = AddButton(QStringLiteral("btnSimpan"), QStringLiteral("&Proses Penerimaan"), &TfrmCamaruNilai::btnSimpanClick);

    // The scores are always shown.
    AddScoreGrid();
    // QSplitter shares out its real width in proportion to these numbers, so the applicants get
    // about three quarters.
    Splitter1->setSizes({1000, kAccScoreWidth});
    Grid->setRowSelect(true);
    Grid->setCanEditHook([this](int col, int row) { return GridCanEditCell(col, row); });
    GridNilai->setColumnEditable(TCamaruScores::ScoreCol);
    // The column is opened as a whole above; this hook narrows it to the subject rows.
    GridNilai->setCanEditHook([this](int col, int row) { return GridNilaiCanEditCell(col, row); });
    plat::connectGuarded(GridNilai, &plat::StringGrid::cellEdited, this, &TfrmCamaruNilai::GridNilaiCellValidate);
    // The new position is dropped because GridClick asks the grid for its current row.
    plat::connectGuarded(Grid, &plat::StringGrid::currentCellChanged, this, [this](int, int) { GridClick(); });
    // From the applicants or their scores, Tab goes round the buttons and back, never on to the
    // cohort box, whose next arrow would empty the list.
    TabRoadReturnsToList(this, Grid);
    // Tab from the applicants goes on into their scores.
    QWidget::setTabOrder(Grid, GridNilai);
}

void TfrmCamaruNilai::FillClassLists() { FillClassComboForUser(cmbDaftarKelas); }

void TfrmCamaruNilai::FillProgrammes() { FillProgdiComboForUser(cmbJurusan); }

// No list is loaded yet, so there is no applicant to whom a typed score could belong.
void TfrmCamaruNilai::FormCreate()
{
    TCamaruList::FormCreate();
    GridNilai->ResetScoreGrid();
    m_scoresOf.clear();
}

// Without an intake it returns before clearing anything, and the list on screen stays. The flags
// have to be emptied before the base class loads, because RowsLoaded only adds to them.
void TfrmCamaruNilai::LoadGrid()
{
    if (IntakeMissing(cmbAngkatan))
        return;
    // Both lists are emptied first: a refused filter must not leave the old applicants and
    // their ticks on screen for the acceptance run.
    GridNilai->ResetScoreGrid();
    m_scoresOf.clear();
    m_loadedFlags.clear();
    // The minimum applies to the first filter choice only and counts trimmed text: "AB" with a
    // space after it is refused, "ABI" goes through.
    if (cmbFilter->currentIndex() == 0 && edtFilterNama->text().trimmed().size() < kAccMinimumFilter) {
        InitGrid();
        ShowMessageBox(kAccTooShort, 0);
        edtFilterNama->setFocus();
        return;
    }
    TCamaruList::LoadGrid();
    // The list starts on its first applicant without the current row changing: its scores show.
    GridClick();
}

// The flags are kept by applicant id, not by row number, so btnSimpanClick finds them whatever the
// order of the rows in the grid.
void TfrmCamaruNilai::RowsLoaded(const plat::Query &q)
{
    const int id = q.fieldIndex(QStringLiteral("f_camaru_id"));
    const int flag = q.fieldIndex(QStringLiteral("f_statusterima"));
    for (int r = 0; r < q.rowCount(); ++r)
        m_loadedFlags.insert(q.text(r, id), q.text(r, flag) == QLatin1String("1"));
}

bool TfrmCamaruNilai::GridCanEditCell(int col, int row) const
{
    // A re-registered applicant's acceptance stays as it is.
    return col == TickCol && !Grid->cell(1, row).isEmpty() && Grid->cell(NimCol, row).trimmed().isEmpty();
}

void TfrmCamaruNilai::GridClick()
{
    // Heading rows, and a grid without a current row, have no scores to load.
    if (Grid->currentRow() >= Grid->fixedRows())
        LoadScores();
}

void TfrmCamaruNilai::LoadScores()
{
    if (IntakeMissing(cmbAngkatan))
        return;
    // Without an applicant on the current row, the scores shown and m_scoresOf both stay as they
    // are and still belong together.
    const QString id = CurrentKey();
    if (id.isEmpty())
        return;
    GridNilai->LoadScores(id);
    m_scoresOf = id;
}

bool TfrmCamaruNilai::GridNilaiCanEditCell(int col, int row) const
{
    // Subject rows only: the average is computed, never typed.
    return col == TCamaruScores::ScoreCol && row < GridNilai->AverageRow() && !GridNilai->cell(1, row).isEmpty();
}

// The average is worked out first, from the cells as typed, and then the score is saved. An
// average of 78.333 is shown as 78.33.
void TfrmCamaruNilai::GridNilaiCellValidate(int col, int row)
{
    if (col != TCamaruScores::ScoreCol || row >= GridNilai->AverageRow())
        return;
    const int average = GridNilai->AverageRow();
    GridNilai->setCell(TCamaruScores::ScoreCol, average, QString::number(GridNilai->Average(), 'f', 2));
    SaveScore(row);
}

// Writes to m_scoresOf rather than to the applicant selected in the list, so a score goes to the
// one whose scores are on screen.
void TfrmCamaruNilai::SaveScore(int row)
{
    if (m_scoresOf.isEmpty())
        return;
    try {
        CallServerFunction(kAccSaveScore, {{QStringLiteral("camaru_id"), m_scoresOf},
                                        {QStringLiteral("materi_id"), GridNilai->cell(TCamaruScores::IdCol, row)},
                                        {QStringLiteral("nilai"), GridNilai->cell(TCamaruScores::ScoreCol, row)}});
    } catch (...) {
        // The cell shows what is stored, not the refused text.
        QString stored;
        // Fetches the stored score for the cell. The average has to be worked out again as well,
        // since GridNilaiCellValidate had already included the refused value.
        QueryScalar(kAccStoredScore, stored, {{QStringLiteral("camaru_id"), m_scoresOf},
                                           {QStringLiteral("materi_id"), GridNilai->cell(TCamaruScores::IdCol, row)}});
        GridNilai->setCell(TCamaruScores::ScoreCol, row, stored);
        GridNilai->setCell(TCamaruScores::ScoreCol, GridNilai->AverageRow(),
                           QString::number(GridNilai->Average(), 'f', 2));
        // Passed on after the repair, so that the operator still learns why the score was refused.
        throw;
    }
}

// Goes through the whole list but calls the server only for changed decisions: with 100 applicants
// and three changed ticks, three are stored.
void TfrmCamaruNilai::btnSimpanClick()
{
    for (int row = Grid->fixedRows(); row < Grid->rowCount(); ++row) {
        const QString id = Grid->cell(1, row);
        // Skips rows without an applicant, re-registered applicants, and ids without a loaded
        // flag, for which value() would return false as if the applicant had been loaded as not
        // accepted.
        if (id.isEmpty() || !Grid->cell(NimCol, row).trimmed().isEmpty() || !m_loadedFlags.contains(id))
            continue;
        const bool ticked = Grid->isChecked(TickCol, row);
        const bool loaded = m_loadedFlags.value(id);
        if (ticked == loaded)
            continue;
        // When StoreAcceptance returns false the flag keeps its loaded value, so the tick still
        // differs and the next run tries this applicant again.
        plat::Query *q = DM->ZQuerySQL;
        ClosingQuery closing{q};
        // Written only where the decision differs from the flag as loaded; what the row holds
        // now is the flag the next run compares with.
        if (StoreAcceptance(*q, id, ticked, loaded))
            m_loadedFlags.insert(id, ticked);
    }
    ShowMessageBox(kAccSaved, 1);
}
