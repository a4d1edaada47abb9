/*
 * Shows the courses of one programme and curriculum year in a grid, brings a single row up to date
 * after an edit, and prints two lists of the same courses. A programme, year or browse action ends
 * in LoadCourseList, which resets the grid, queries through DM->ZQueryRs and maps fields to
 * columns with courseFields; RefreshCourseRow uses the same mapping for one row. The hidden id
 * column ties a grid row to its course, so it must stay filled for opening and refreshing to work.
 * FormCreate has to follow construction, because the constructor leaves the lists unfilled.
 * Printing goes from query to snapshot file to report.
 */
#include "curriculum/coursebrowse.h"

#include "core/formats.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/refbrowse.h"  // AuditDateColumn
#include "core/refform.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "curriculum/unitMatakuliah1.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/report.h"
#include "platform/waitcursor.h"

#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// Ends in WHERE so that the list and the single-row query can each add their condition and still
// return the same columns for courseFields. It must stay above them: constants in one source file
// are initialised in order of definition.
const QString kListColumns = QStringLiteral(
    " SELECT *,   fn_matakuliahidentik(f_matakuliah_id) as mkidentik,  fn_matakuliahsyarat(f_matakuliah_id) as "
    "mksyarat,  fn_default(f_statusaktif) as status,   fn_kodeminatmk(f_matakuliah_id)  FROM v_matakuliah WHERE ");
const QString kCourseBrowseList = kListColumns + QStringLiteral(
    " f_kurikulum = :kurikulum  and f_progdi_id = :progdi_id  ORDER BY  f_semester ,f_kodemk");
const QString kRow = kListColumns + QStringLiteral(" f_matakuliah_id = :id ");
// Reads the table, not the view of the screen list, and takes fn_namadosen in place of the status
// column.
const QString kPrintCourses = QStringLiteral(
    " SELECT *,   fn_matakuliahidentik(f_matakuliah_id) as mkidentik,  fn_matakuliahsyarat(f_matakuliah_id) as "
    "mksyarat,  fn_namadosen(f_dosenpengampu),   fn_kodeminatmk(f_matakuliah_id)  FROM tbl_matakuliah WHERE  "
    "f_kurikulum = :kurikulum  and f_progdi_id = :progdi_id  ORDER BY  f_semester ,f_kodemk");
// A course whose tariff is zero or NULL is left out, since neither satisfies the comparison.
const QString kPrintTariffs = QStringLiteral(
    "SELECT  f_kodemk , f_namamk, f_tarifmatakuliah  FROM tbl_matakuliah where  f_progdi_id   = :progdi_id  and   "
    "f_kurikulum = :kurikulum and f_tarifmatakuliah > 0  order by f_namamk, f_kurikulum");
const QString kCourseBrowseConfirmDelete = QStringLiteral("Apakah Data Akan DiHapus ?");

// Looks the field up by name, so the order of columns in the SELECT does not matter.
QString fieldText(const plat::RowSource &src, int row, const QString &field)
{
    return src.text(row, src.fieldIndex(field));
}

// The grid's columns 1 to 17 from a course row.
std::vector<plat::GridField> courseFields(bool trimester)
{
    // Builds a formatter that holds its own QString of the field name, so it stays valid after
    // courseFields has returned.
    auto trimmed = [](const char *field) {
        return [f = QString::fromLatin1(field)](const plat::RowSource &src, int row) {
            return fieldText(src, row, f).trimmed();
        };
    };
    // An entry carries either a field name, whose text is shown as it is, or a formatter. Column 0
    // has no entry because numberRows is run after each load.
    return {{TCourseBrowse::ColId, "f_matakuliah_id"},
            {TCourseBrowse::ColKode, "f_kodemk"},
            {TCourseBrowse::ColNama, "f_namamk"},
            {TCourseBrowse::ColSemester, "f_semester"},
            {TCourseBrowse::ColEnglish, trimester ? "f_trimester" : "f_namamk_english"},
            {TCourseBrowse::ColSks, "f_sks"},
            {TCourseBrowse::ColMinat, "fn_kodeminatmk"},
            {TCourseBrowse::ColMinSks, "f_syaratskslulus"},
            {TCourseBrowse::ColNilai, "f_nilailulus"},
            {TCourseBrowse::ColKategori,
             [](const plat::RowSource &src, int row) {
                 // Joins two fields: "A" and "B" give "A - B", and two empty fields still give " -
                 // ".
                 return fieldText(src, row, QStringLiteral("f_kelompokmatakuliah")) + QStringLiteral(" - ") +
                        fieldText(src, row, QStringLiteral("f_kodejenismk"));
             }},
            {TCourseBrowse::ColKurikulum, "f_kurikulum"},
            {TCourseBrowse::ColIdentik, trimmed("mkidentik")},
            {TCourseBrowse::ColSyarat, trimmed("mksyarat")},
            {TCourseBrowse::ColAktif, "status"},
            {TCourseBrowse::ColUser, "f_username"},
            {TCourseBrowse::ColKomputer, "f_komputer"},
            {TCourseBrowse::ColTanggal, AuditDateColumn(QStringLiteral("f_tanggalupdate"))}};
}

} // namespace

// Must not call FormCreate or ReadInputWindow: both are virtual, and a derived override is not
// reached while the base is being constructed.
TCourseBrowse::TCourseBrowse(bool trimesterColumn, const QString &hint, QWidget *parent)
    : QWidget(parent), m_trimester(trimesterColumn)
{
    // Closing the window deletes it, so it must be created with new, and no pointer to it may be
    // used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    Panel1 = MakeHeaderPanel(this, Image1, m_row);
    QWidget *front = Image1->parentWidget();
    header = std::make_unique<TCurriculumHeader>(front, m_row);
    cmbJurusan = header->cmbJurusan;
    cmbKurikulum = header->cmbKurikulum;
    btnBrowse = MakePanelButton(QStringLiteral("btnBrowse"), QStringLiteral("&Browse"), front);
    m_row->addWidget(btnBrowse);
    lblKeterangan = MakePanelHint(hint, front);
    // The stretch gives the hint the spare width, which keeps the buttons after it at the end of
    // the row.
    m_row->addWidget(lblKeterangan, 1);
    btnPreview = MakePanelButton(QStringLiteral("btnPreview"), QStringLiteral("&Cetak"), front);
    btnPreview->setEnabled(false);  // until a list with rows was read
    m_row->addWidget(btnPreview);
    btnKeluar = MakePanelButton(QStringLiteral("btnKeluar"), QStringLiteral("&Keluar"), front);
    m_row->addWidget(btnKeluar);

    Grid = new plat::StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setSortOnTitleClick(true);
    Grid->setCellVerticalAlignment(Qt::AlignTop);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *courses = PopupMenu1->addAction(QStringLiteral("Cetak Master Matakuliah"));
    courses->setObjectName(QStringLiteral("DaftarKurikulum1"));
    QAction *tariffs = PopupMenu1->addAction(QStringLiteral("Cetak Tarif Matakuliah"));
    tariffs->setObjectName(QStringLiteral("CetakTarifMatakuliah1"));

    RsReport = new plat::ClientDataset(this);
    frReport1 = new plat::Report(this);

    StackPanelOverList(this, Panel1, Grid);

    // QComboBox::activated fires on a user's choice but not when code fills or changes the list,
    // so filling the header triggers no load by itself.
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &TCourseBrowse::cmbJurusanClick);
    plat::connectGuarded(cmbKurikulum, &QComboBox::activated, this, &TCourseBrowse::cmbKurikulumClick);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &TCourseBrowse::btnBrowseClick);
    plat::connectGuarded(btnPreview, &QPushButton::clicked, this, &TCourseBrowse::btnPreviewClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TCourseBrowse::btnKeluarClick);
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, &TCourseBrowse::GridDblClick);
    plat::connectGuarded(Grid, &plat::StringGrid::titleClicked, this, [this](int) { GridClickSort(); });
    plat::connectGuarded(courses, &QAction::triggered, this, &TCourseBrowse::DaftarKurikulum1Click);
    plat::connectGuarded(tariffs, &QAction::triggered, this, &TCourseBrowse::CetakTarifMatakuliah1Click);
    InitGrid();
}

TCourseBrowse::~TCourseBrowse() = default;

// The position of btnPreview is looked up at each call, so widgets inserted one after another keep
// their order: A, then B, gives A, B, "&Cetak".
void TCourseBrowse::InsertPanelWidget(QWidget *widget)
{
    widget->setParent(lblKeterangan->parentWidget());
    m_row->insertWidget(m_row->indexOf(btnPreview), widget);
}

void TCourseBrowse::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    header->FillProgrammes();
    // Called directly because filling the list emits no activated signal; this makes the first
    // load.
    cmbJurusanClick();
}

// The order matters: LoadCourseList reads the year from the list that FillYears has just rebuilt,
// and ReadInputWindow gets its turn before the rows are read.
void TCourseBrowse::cmbJurusanClick()
{
    header->FillYears();
    ReadInputWindow();
    LoadCourseList();
}

// Unlike a programme choice, this leaves the year list alone, so the chosen year is kept.
void TCourseBrowse::btnBrowseClick()
{
    // Enabled again however the load ends.
    struct Reenable {
        QPushButton *button;
        ~Reenable() { button->setEnabled(true); }
    } reenable{btnBrowse};
    btnBrowse->setEnabled(false);
    ReadInputWindow();
    LoadCourseList();
}

void TCourseBrowse::InitGrid()
{
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->setFixedCols(1);
    // The titles follow the order of the Column enum, one for each value before ColCount; a new
    // column has to be added at the same place in both.
    Grid->initList({QStringLiteral("No"), QStringLiteral("ID MATAKULIAH"), QStringLiteral("Kode MK"),
                    QStringLiteral("Matakuliah "), QStringLiteral("Semester"),
                    m_trimester ? QStringLiteral("Trimester") : QStringLiteral("Subject Name"), QStringLiteral("SKS"),
                    QStringLiteral("Peminatan"), QStringLiteral("Min SKS Lulus"), QStringLiteral("Nilai Lulus"),
                    QStringLiteral("Kategori - Jenis "), QStringLiteral("Kurikulum"),
                    QStringLiteral("MK Gabungan Fakultas / MPK"), QStringLiteral("Matakuliah Syarat"),
                    QStringLiteral("Aktif"), QStringLiteral("User"), QStringLiteral("Komputer"),
                    QStringLiteral("Tanggal")});
    for (int c = 0; c < ColCount; ++c) {
        // ColEnglish holds a course name in one mode and a trimester in the other, so its
        // alignment depends on m_trimester.
        const bool left = c == ColNama || c == ColIdentik || c == ColSyarat || (c == ColEnglish && !m_trimester);
        Grid->setColumnAlignment(c, left ? Qt::AlignLeft : Qt::AlignHCenter);
    }
    Grid->autoSizeColumns(10);
    // Has to come after autoSizeColumns, which could give the id column a visible width again. The
    // cells stay readable in code.
    Grid->setColWidth(ColId, 0);
}

// Without a programme or a year the grid is left with its titles only, as the reset comes before
// the check.
void TCourseBrowse::LoadCourseList()
{
    InitGrid();
    if (!header->HasProgramme() || Curriculum().isEmpty())
        return;
    plat::WaitCursor busy;
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        // The query object is shared with the other methods here, so a result left open on it is
        // closed before the SQL is replaced.
        q->close();
        q->setSql(kCourseBrowseList);
        q->bind(QStringLiteral("progdi_id"), ProgrammeId());
        q->bind(QStringLiteral("kurikulum"), Curriculum());
        q->open();
        plat::GridUpdate update(Grid);
        Grid->loadRows(*q, courseFields(m_trimester));
        if (!q->isEmpty())
            btnPreview->setEnabled(true);
    }
    // Sizing needs the loaded text, hiding the id needs the sizing done, and the numbers go in
    // last.
    plat::GridUpdate update(Grid);
    Grid->autoSizeColumns(20);
    Grid->autoSizeRows(5);
    Grid->setColWidth(ColId, 0);
    Grid->numberRows();
}

// Finds the course by the id in the grid, not by its position in the query. If the course no
// longer exists, the old row stays as it was.
void TCourseBrowse::RefreshCourseRow(int row)
{
    // With one fixed row and a row count of 5, rows 1 to 4 pass.
    if (row < Grid->fixedRows() || row >= Grid->rowCount())
        return;
    const QString id = Grid->cell(ColId, row).trimmed();
    if (id.isEmpty())
        return;
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        q->setSql(kRow);
        q->bind(QStringLiteral("id"), id);
        q->open();
        if (q->isEmpty())
            return;
        plat::GridUpdate update(Grid);
        // The result holds a single course, so fields are read from its row 0 and written to the
        // given grid row. The row is not moved, even if its semester or code has changed.
        for (const plat::GridField &f : courseFields(m_trimester))
            Grid->setCell(f.col, row, f.format ? f.format(*q, 0) : fieldText(*q, 0, f.field));
    }
    plat::GridUpdate update(Grid);
    Grid->autoSizeColumns(20);
    Grid->autoSizeRow(row, 5);
    Grid->setColWidth(ColId, 0);
    Grid->numberRows();
}

// Returns an empty string on the title row or a row without an id; the key and double-click
// handlers take that as nothing to open.
QString TCourseBrowse::CurrentCourseId() const
{
    const int row = Grid->currentRow();
    if (row < Grid->fixedRows())
        return {};
    return Grid->cell(ColId, row).trimmed();
}

void TCourseBrowse::GridKeyDown(int key)
{
    // Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !CurrentCourseId().isEmpty()) {
        OpenForColumn(Grid->currentCol());
    }
}

// The clicked row only serves to turn away title clicks; the course is taken from the grid's
// current row and the column from the click.
void TCourseBrowse::GridDblClick(int col, int row)
{
    if (row < Grid->fixedRows() || CurrentCourseId().isEmpty())
        return;
    OpenForColumn(col);
}

// The course id is fixed when the scope is built, while refreshRow asks for the current row when
// it runs. Both callbacks capture this, so the scope must not be used after the browse is gone.
CourseDialogScope TCourseBrowse::CourseScope()
{
    CourseDialogScope scope;
    scope.programmeId = ProgrammeId();
    scope.programmeName = ProgrammeName();
    scope.courseId = CurrentCourseId();
    scope.reloadList = [this] { LoadCourseList(); };
    scope.refreshRow = [this] { RefreshCourseRow(CurrentRow()); };
    return scope;
}

// Takes ownership: the dialog is deleted on return, shown or not, so the caller must pass one made
// with new and not touch it afterwards.
void TCourseBrowse::OpenCourseDialog(TfrmMatakuliah1 *dialog)
{
    std::unique_ptr<TfrmMatakuliah1> owned(dialog);
    if (!owned->FormCreate())
        return;  // the course has gone
    owned->adjustSize();
    plat::dialogs().showModal(owned.get());
}

// popup() returns at once; the choice arrives later through the triggered signals of the two
// actions.
void TCourseBrowse::btnPreviewClick() { PopupMenu1->popup(QCursor::pos()); }

void TCourseBrowse::DaftarKurikulum1Click()
{
    print(QStringLiteral("rptMatakuliah.cds"), kPrintCourses, QStringLiteral("rptMatakuliah.frf"), false);
}

void TCourseBrowse::CetakTarifMatakuliah1Click()
{
    print(QStringLiteral("rptTarifMatakuliahNonPaket.cds"), kPrintTariffs,
          QStringLiteral("rptTarifMatakuliahNonPaket.frf"), true);
}

// Writes the query's result to a snapshot file, loads that file into RsReport and previews the
// report over it. The tariffs flag decides whether a note is asked for and which variable the
// report receives.
void TCourseBrowse::print(const QString &cdsFile, const QString &sql, const QString &reportFile, bool tariffs)
{
    gCdsFile = cdsFile;
    {
        plat::WaitCursor busy;
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        q->setSql(sql);
        q->bind(QStringLiteral("progdi_id"), ProgrammeId());
        q->bind(QStringLiteral("kurikulum"), Curriculum());
        // Receives only the file name, so the SQL and both bindings must already be set on the
        // query. The load below builds its path from the same gCdsFile.
        DM->SaveSnapshot(gCdsFile);
    }
    gReportFile = reportFile;
    RsReport->loadFromFile(gCdsDir + gCdsFile);
    frReport1->loadFromFile(gReportDir + gReportFile);
    frReport1->setDataset(RsReport);
    // frReport1 is kept between prints, so without this the note of a tariff list would still be
    // set when the course list is printed next.
    frReport1->clearVariables();
    QString note;
    // Asked after the wait cursor's block has ended. If the dialog returns no value, the note is
    // empty and printing goes on.
    if (tariffs)
        note = plat::dialogs()
                   .inputText(QStringLiteral("Masukkan Keterangan Tambahan Jika ADA "), QStringLiteral(" KETERANGAN "),
                              QString(), false)
                   .value_or(QString());
    frReport1->setVariable(QStringLiteral("address"), gReportAddress);
    frReport1->setVariable(QStringLiteral("tanggal"), fmt::FormatDateTime(QStringLiteral("DD MMM YYYY "), ServerNow()));
    frReport1->setVariable(QStringLiteral("jurusan"), ProgrammeName());
    frReport1->setVariable(QStringLiteral("kurikulum"), Curriculum());
    if (tariffs)
        frReport1->setVariable(QStringLiteral("keterangan"), note);
    else
        frReport1->setVariable(QStringLiteral("username"), gUserFullName);
    // Comes after the dataset and variables are set, so that the prepared pages can contain them.
    frReport1->prepare();
    frReport1->showPreviewWindow();
}
