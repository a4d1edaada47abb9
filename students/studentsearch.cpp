/*
 * Finds students by NIM or name and shows the photo of the current row. "&Browse" starts LoadGrid,
 * which empties the grid, refuses a search text that is too short and leaves the listing to
 * TRefBrowse. BindListParams turns the text into patterns, RowsLoaded caches the photos of the
 * listed rows, and moving through the grid then previews them from that cache by NIM.
 */
#include "students/studentsearch.h"

#include "core/helpers.h"
#include "core/keyfilters.h"
#include "core/recordphoto.h"
#include "platform/query.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>

namespace {
// Column 0 is the row number and column 1 the student id, so derived lists must put the NIM first
// among their own columns.
constexpr int kNimCol = 2;
}

TStudentSearch::TStudentSearch(QWidget *parent, int shortest) : TRefBrowse(parent), m_shortest(shortest)
{
    AddPanelWidget(HeaderCaption(QStringLiteral("Cari NIM / Nama")));
    edtFilterNama = new QLineEdit;
    edtFilterNama->setObjectName(QStringLiteral("edtFilterNama"));
    edtFilterNama->setMaxLength(20);
    edtFilterNama->setMinimumWidth(140);
    UpperCaseInput(edtFilterNama);
    AddPanelWidget(edtFilterNama);
    fotoMhs = AddPhotoPreview(&Bevel1);
    btnBrowse = AddButton(QStringLiteral("btnBrowse"), QStringLiteral("&Browse"), &TStudentSearch::btnBrowseClick);

    Grid->setBanding(true);
    Grid->setSortOnTitleClick(true);  // the grid renumbers column 0 after each sort
    Grid->setDefaultRowHeight(25);
    plat::connectGuarded(Grid, &plat::StringGrid::currentCellChanged, this, &TStudentSearch::GridSelectCell);
}

QLabel *TStudentSearch::HeaderCaption(const QString &text) const
{
    auto *label = new QLabel(text);
    label->setPalette(lblKeterangan->palette());
    return label;
}

void TStudentSearch::AddFilterWidget(QWidget *widget)
{
    // The choices take a row of their own: beside the search, the photo and the buttons they
    // pushed "&Keluar" off a 1366 pixels wide screen.
    if (!m_filterRow) {
        m_filterRow = AddPanelRow();
        m_filterRow->addStretch(1);
    }
    widget->setParent(PanelFront());
    // Inserts before the closing stretch, which keeps the filters to the left in the order added:
    // the first finds a count of 1 and goes to index 0, the second a count of 2 and goes to index
    // 1.
    m_filterRow->insertWidget(m_filterRow->count() - 1, widget);
}

void TStudentSearch::btnBrowseClick() { LoadWithButtonDisabled(btnBrowse); }

void TStudentSearch::LoadGrid()
{
    // Comes before the length test, so a refused search leaves an empty grid rather than the
    // previous result.
    ResetGrid();
    const QString search = edtFilterNama->text();
    // An empty text passes as "no search". With a minimum of 3, "AB" is refused, and so are three
    // spaces, which trim to length 0.
    if (!search.isEmpty() && search.trimmed().size() < m_shortest) {
        ShowMessageBox(QStringLiteral("Minimal %1 Karakter").arg(m_shortest), 0);
        edtFilterNama->setFocus();
        return;
    }
    TRefBrowse::LoadGrid();
}

void TStudentSearch::BindListParams(plat::Query &q)
{
    // A statement without :npm does not search, and :nama is taken to be missing along with it.
    if (!q.sql().contains(QLatin1String(":npm")))
        return;
    const QString search = edtFilterNama->text();
    // The NIM has to start with the text, while the name may contain it anywhere: "ANDI" gives
    // "ANDI%" and "%ANDI%". The upper case matches the upper(f_nama) in the statement.
    q.param(QStringLiteral("npm")).setValue(search + QLatin1Char('%'));
    q.param(QStringLiteral("nama")).setValue(QLatin1Char('%') + search.toUpper() + QLatin1Char('%'));
}

void TStudentSearch::RowsLoaded(const plat::Query &q)
{
    // Looked up once for all rows; the select list has to contain both fields.
    const int nim = q.fieldIndex(QStringLiteral("f_npm"));
    const int foto = q.fieldIndex(QStringLiteral("f_foto"));
    for (int r = 0; r < q.rowCount(); ++r)
        CacheStudentPhoto(q.text(r, nim), q.bytes(r, foto));
}

void TStudentSearch::GridSelectCell(int /*col*/, int row) { PreviewCachedPhoto(kNimCol, row, &StudentPhotoPath); }
