/*
 * Edits and prints the course grades recognised for a student who came from another university. A
 * student number and study programme load one student, whose id is kept as the hint of the name
 * box; loading, saving and printing all read it from there. Loading then fills the grid with the
 * courses of his curriculum, and each letter chosen in the grid goes straight to a server function
 * that accepts or refuses it. Printing queries the list again, limited to courses that hold a
 * grade, writes it to a snapshot file and feeds the report from that file. The course list and the
 * print share one query object, so each use has to finish before the next begins.
 */
#include "transcripts/unitTranskripPindahan.h"

#include "core/fieldslots.h"
#include "core/fillers.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/activationfocus.h"
#include "platform/dataset.h"
#include "platform/guard.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "platform/rowsource.h"
#include "platform/waitcursor.h"

#include <QEvent>

TfrmTranskripPindahan *frmTranskripPindahan = nullptr;

namespace {
// Matches only students with an origin university (f_asalpts_id > 0), which is why the message for
// a failed search also asks to check that field. The two function results are read back under the
// bare function names.
const QString kStudent = QStringLiteral(
    " select f_mahasiswa_id, f_nama, f_kurikulum, f_progdi_id, f_angkatan ,fn_ketuaprogramstudi(f_progdi_id),  "
    "f_semestermasuk ,  fn_namapt(f_asalpts_id)  from tbl_mahasiswa where f_npm = :nim and f_progdi_id = "
    "cint(:progdi_id) and f_asalpts_id > 0 ");
const QString kTransferLetters = QStringLiteral("select * from  tbl_nilaimutu where f_aktif = 1 order by f_kode");
const QString kTransferPrepare = QStringLiteral("select fn_preparetranskrippindahanmahasiswa (cint8(:mahasiswa_id)) ");
// %1: the print's condition that the course holds an equivalent grade.
const QString kTransferCourses = QStringLiteral(
    " select a.f_matakuliah_id, a.f_kodemk, a.f_namamk, a.f_sks, a.f_semester  "
    ",fn_nilaipindahan(b.f_mahasiswa_id,a.f_matakuliah_id)  from tbl_matakuliah a join "
    "tbl_trankrip_pindahan_temporary b on a.f_matakuliah_id = b.f_matakuliah_id  where %1 f_sks > 0 and "
    "(f_progdi_id, f_kurikulum) = (select f_progdi_id, f_kurikulum from tbl_mahasiswa where f_mahasiswa_id= "
    "cint8(:mahasiswa_id))  and b.f_mahasiswa_id= cint8(:mahasiswa_id)  order by f_semester, f_namamk ");
// Fills the %1 of kTransferCourses. It stands before "f_sks > 0", so it has to end in "and"; an
// empty string in its place lists graded and ungraded courses alike.
const QString kGraded = QStringLiteral(" fn_nilaipindahan(b.f_mahasiswa_id,a.f_matakuliah_id)  <> '' and ");
// Returns a text: empty means the grade was accepted, anything else is the refusal shown to the
// user.
const QString kSave = QStringLiteral(
    "select fn_prosesnilaipindahan(cint(:mahasiswa_id), cint(:matakuliah_id), :nilai, :username, :komputer, "
    ":thakad, cint2(:semester), cint2(:perkuliahan))");
const QString kStoredLetter = QStringLiteral("select fn_nilaipindahan(cint8(:mahasiswa_id), cint8(:matakuliah_id))");
const QString kCredits = QStringLiteral("select fn_skspindahan(cint8(:mahasiswa_id))");
const QString kTransferSnapshotFile = QStringLiteral("transkrippindahan.cds");
const QString kReportFile = QStringLiteral("rptTranskripPindahan.frf");

const QColor kCream(255, 251, 240);
const QColor kSaved(255, 255, 0);
} // namespace

// Builds the window and wires its hooks and signals; the lists and the grid headings are filled
// later by FormCreate. Closing the window deletes it because of WA_DeleteOnClose, so a pointer to
// it must not be used after that.
TfrmTranskripPindahan::TfrmTranskripPindahan(QWidget *parent)
    : QWidget(parent), m_instance(frmTranskripPindahan, this)
{
    setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    cdsParent = new plat::ClientDataset(this);
    frReport1 = new plat::Report(this);
    edtNIM->installEventFilter(this);
    plat::focusOnActivation(this, edtNIM);

    Grid->setSortOnTitleClick(true);
    Grid->setBanding(false);
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &h) {
        h = (row > 0 && col == ColNamaMk) ? Qt::AlignLeft : Qt::AlignHCenter;
    });
    // Cream odd rows, white even ones; a row saved since the load turns yellow.
    Grid->setStyleHook([this](int col, int row, plat::CellStyle &style) {
        if (row < 1)
            return;
        // The saved flag is tested before the column, so yellow also covers the number column,
        // while the cream and white stripes leave that column alone.
        if (Grid->cell(ColFlag, row) == QLatin1String("1"))
            style.background = kSaved;
        else if (col > 0)
            style.background = (row % 2 == 1) ? kCream : QColor(Qt::white);
    });
    Grid->setCanEditHook([this](int col, int row) { return GridCanEditCell(col, row); });
    Grid->setValidateHook([this](int col, int row, QString &value) { return GridCellValidate(col, row, value); });

    using Self = TfrmTranskripPindahan;
    // Upper-case input: what is typed shows and is sent in capitals.
    plat::connectGuarded(edtNIM, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            // setText moves the cursor to the end, so the position is put back to let the user go
            // on typing in the middle. setText does not emit textEdited, so this handler does not
            // call itself, but textChanged fires again and edtNIMChange runs once more.
            const int pos = edtNIM->cursorPosition();
            edtNIM->setText(upper);
            edtNIM->setCursorPosition(pos);
        }
    });
    plat::connectGuarded(edtNIM, &QLineEdit::textChanged, this, &Self::edtNIMChange);
    plat::connectGuarded(edtNIM, &QLineEdit::returnPressed, this, [this] { edtNIMKeyPress(Qt::Key_Return); });
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &Self::btnBrowseClick);
    plat::connectGuarded(btnCetak, &QPushButton::clicked, this, &Self::btnCetakClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &Self::btnKeluarClick);
}

TfrmTranskripPindahan::~TfrmTranskripPindahan() = default;

void TfrmTranskripPindahan::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    ResetGrid();
    FillProgdiFacultyComboForUser(cmbProgdi);
    cmbProgdi->setDisplayColumn(2);
    // The active letters, then the empty entry that removes a grade.
    QStringList letters;
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, kTransferLetters);
        for (int r = 0; r < q->rowCount(); ++r)
            letters << q->fieldAt(r, QStringLiteral("f_kode")).asString();
    }
    // Choosing this entry sends an empty :nilai to the same save function as a letter.
    letters << QString();
    Grid->setColumnEditor(ColNilai, plat::CellEditor::DropDown, letters);
    btnCetak->setEnabled(false);
}

bool TfrmTranskripPindahan::eventFilter(QObject *watched, QEvent *e)
{
    // The NIM box is yellow while it has the focus.
    if (watched == edtNIM && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        edtNIM->setStyleSheet(e->type() == QEvent::FocusIn ? QStringLiteral("background-color: yellow;") : QString());
    return QWidget::eventFilter(watched, e);
}

// The id lives in the hint of the name box, so clearing that hint in edtNIMChange is what unloads
// the student. Printing and saving then stop at their empty-id checks.
QString TfrmTranskripPindahan::StudentId() const { return FieldHint(edtNama); }

void TfrmTranskripPindahan::edtNIMKeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        LoadStudent();
}

// Runs on every change of the number, typed or set by code, so that grades of the previous student
// cannot be edited under a new number.
void TfrmTranskripPindahan::edtNIMChange()
{
    // Cohort, entry semester and credits keep their text until the next load.
    edtNama->clear();
    SetFieldHint(edtNama, QString());
    edtPTAsal->clear();
    edtKurikulum->clear();
    SetFieldHint(edtKurikulum, QString());
    ResetGrid();
}

void TfrmTranskripPindahan::ResetGrid()
{
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->initList({QStringLiteral("NO"), QStringLiteral("ID"), QStringLiteral("KODEMK"), QStringLiteral("MATAKULIAH"),
                    QStringLiteral("SEMESTER"), QStringLiteral("SKS"), QStringLiteral("NILAI"), QStringLiteral("FLAG")});
    Grid->setFixedCols(1);
    Grid->setRowHeight(0, 30);
    Grid->setDefaultRowHeight(25);
    Grid->setColumnEditable(ColNilai);
    Grid->autoSizeColumns(10);
    // autoSizeColumns gives every column a width, so the id and flag columns are hidden after it.
    // Their cells stay readable for the edit, style and save code.
    Grid->setColWidth(ColId, 0);
    Grid->setColWidth(ColFlag, 0);
}

// Looks up the student by number and chosen programme, fills the header boxes, then loads the
// courses and the credits. The grid is filled only when a student was found.
void TfrmTranskripPindahan::LoadStudent()
{
    const QString nim = edtNIM->text().trimmed();
    // Writing the trimmed number back fires textChanged, which clears the student shown. It
    // therefore has to happen before the boxes are filled below.
    if (nim != edtNIM->text())
        edtNIM->setText(nim);
    bool found = false;
    {
        // The inner block ends this use of DM->ZQueryRs before LoadEquivalences sets other SQL on
        // the same query.
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, kStudent, {{QStringLiteral("nim"), nim}, {QStringLiteral("progdi_id"), cmbProgdi->chosenKey()}});
        if (!q->isEmpty()) {
            found = true;
            edtNama->setText(q->field(QStringLiteral("f_nama")).asString());
            SetFieldHint(edtNama, q->field(QStringLiteral("f_mahasiswa_id")).asString());
            edtKurikulum->setText(q->field(QStringLiteral("f_kurikulum")).asString());
            // The hint carries the result of fn_ketuaprogramstudi, which the print later passes to
            // the report as "pejabat".
            SetFieldHint(edtKurikulum, q->field(QStringLiteral("fn_ketuaprogramstudi")).asString());
            edtPTAsal->setText(q->field(QStringLiteral("fn_namapt")).asString());
            const qint64 angkatan = q->field(QStringLiteral("f_angkatan")).asInteger();
            // Turns the cohort year into an academic year: 2019 becomes "2019/2020". This text is
            // also sent as :thakad with each saved grade.
            edtAngkatan->setText(QStringLiteral("%1/%2").arg(angkatan).arg(angkatan + 1));
            edtSemesterMasuk->setText(q->field(QStringLiteral("f_semestermasuk")).asString());
        }
    }
    if (!found) {
        ShowMessageBox(QStringLiteral("TIDAK DIKETEMUKAN MAHASISWA DENGAN NIM ") + nim
                           + QStringLiteral(" PADA PROGRAM STUDI TERPILIH, PASTIKAN PT ASAL SUDAH DI ISI"),
                       0);
        return;
    }
    LoadEquivalences();
    ShowTransferCredits();
}

// Sets the SQL and the student id but does not open the query. LoadEquivalences opens it through
// DM->ZRs, and SaveSnapshot leaves the rest to DM->SaveSnapshot.
void TfrmTranskripPindahan::openCourseList(bool gradedOnly)
{
    const QString id = StudentId();
    // Runs before the course query because that query joins tbl_trankrip_pindahan_temporary for
    // the same student.
    ExecuteStatement(kTransferPrepare, {{QStringLiteral("mahasiswa_id"), id}});
    plat::Query *q = DM->ZQueryRs;
    // Both the query and the dataset are closed first, so no rows of an earlier list are still
    // open when the SQL is replaced.
    q->close();
    DM->ZRs->close();
    q->setSql(kTransferCourses.arg(gradedOnly ? kGraded : QString()));
    q->param(QStringLiteral("mahasiswa_id")).setValue(id);
}

// Reloads the whole grid for the current student. Printing is switched off at the start and on
// again only at the last line, so an empty id or an exception on the way leaves the button
// disabled.
void TfrmTranskripPindahan::LoadEquivalences()
{
    btnCetak->setEnabled(false);
    gCdsFile = kTransferSnapshotFile;
    if (StudentId().isEmpty())
        return;
    plat::WaitCursor wait;
    ResetGrid();
    openCourseList(false);
    plat::ClientDataset *rs = DM->ZRs;
    ClosingQuery closing{DM->ZQueryRs};
    rs->open();
    {
        plat::GridUpdate update(Grid);
        // Each loaded row starts with flag "0", so the yellow of earlier saves disappears on a
        // reload. The number column has no source field and is filled by numberRows.
        Grid->loadRows(*rs, {{ColId, "f_matakuliah_id"},
                             {ColKodeMk, "f_kodemk"},
                             {ColNamaMk, "f_namamk"},
                             {ColSemester, "f_semester"},
                             {ColSks, "f_sks"},
                             {ColNilai, "fn_nilaipindahan"},
                             {ColFlag, [](const plat::RowSource &, int) { return QStringLiteral("0"); }}});
        Grid->numberRows();
        Grid->autoSizeColumns(10);
        Grid->setColWidth(ColId, 0);
        Grid->setColWidth(ColFlag, 0);
    }
    // The file is written while the dataset is still open, from the same rows that the grid has
    // just read.
    rs->saveToFile(gCdsDir + gCdsFile);
    rs->close();
    btnCetak->setEnabled(true);
}

// Without a loaded student no query runs and the box is emptied.
void TfrmTranskripPindahan::ShowTransferCredits()
{
    const QString id = StudentId();
    QString credits;
    if (!id.isEmpty())
        QueryScalar(kCredits, credits, {{QStringLiteral("mahasiswa_id"), id}});
    edtSKSPindahan->setText(credits);
}

// Only the grade column of a row that holds a course id can be edited, which keeps out the heading
// and rows without a course.
bool TfrmTranskripPindahan::GridCanEditCell(int col, int row) const
{
    return col == ColNilai && row >= 1 && !Grid->cell(ColId, row).isEmpty();
}

bool TfrmTranskripPindahan::GridCellValidate(int col, int row, QString &value)
{
    const QString course = Grid->cell(ColId, row);
    if (col != ColNilai || course.isEmpty() || StudentId().isEmpty())
        return false;
    // Its destructor refreshes the credits however the function ends: accepted, refused or by
    // exception. It is declared after the guard above, so a rejected cell costs no query. The
    // catch-all is needed because an exception that leaves a destructor ends the program.
    struct CreditsAfter {
        TfrmTranskripPindahan *f;
        ~CreditsAfter()
        {
            try {
                f->ShowTransferCredits();
            } catch (...) {
                // The save's own error is the one to show.
            }
        }
    } creditsAfter{this};
    // The academic year and semester sent are those of the student's entry, taken from the header
    // boxes, not the current ones.
    const QString refusal = CallServerFunction(kSave, {{QStringLiteral("mahasiswa_id"), StudentId()},
                                                       {QStringLiteral("matakuliah_id"), course},
                                                       {QStringLiteral("nilai"), value},
                                                       {QStringLiteral("username"), gUserName},
                                                       {QStringLiteral("komputer"), gComputerName},
                                                       {QStringLiteral("thakad"), edtAngkatan->text()},
                                                       {QStringLiteral("semester"), edtSemesterMasuk->text()},
                                                       {QStringLiteral("perkuliahan"), 1}});
    if (!refusal.isEmpty()) {
        // Refused: the cell shows what is stored, the row stays unsaved.
        ShowMessageBox(refusal, 0);
        QString stored;
        QueryScalar(kStoredLetter, stored, {{QStringLiteral("mahasiswa_id"), StudentId()},
                                            {QStringLiteral("matakuliah_id"), course}});
        Grid->setCell(col, row, stored);
        return false;
    }
    // The style hook reads this flag and paints the row yellow until the grid is next loaded or
    // reset.
    Grid->setCell(ColFlag, row, QStringLiteral("1"));
    return true;
}

// Writes the graded courses under the file name that LoadEquivalences used for the full list, so
// the print finds only recognised courses there.
void TfrmTranskripPindahan::SaveSnapshot()
{
    btnCetak->setEnabled(false);
    gCdsFile = kTransferSnapshotFile;
    openCourseList(true);
    DM->SaveSnapshot(gCdsFile);
}

void TfrmTranskripPindahan::btnCetakClick()
{
    if (StudentId().isEmpty())
        return;
    // Must come before the load below: it sets gCdsFile and writes the file that cdsParent then
    // reads, so letters saved since the last load are printed too.
    SaveSnapshot();
    gReportFile = kReportFile;
    cdsParent->close();
    cdsParent->loadFromFile(gCdsDir + gCdsFile);
    frReport1->clearVariables();
    frReport1->loadFromFile(gReportDir + gReportFile);
    frReport1->setDataset(cdsParent);
    // The header values come from the boxes on screen, not from a new query; only the course rows
    // come from the snapshot.
    auto set = [this](const char *name, const QString &value) { frReport1->setVariable(QLatin1String(name), value); };
    set("tanggal", fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY "), ServerNow()));
    set("kurikulum", edtKurikulum->text());
    set("npm", edtNIM->text());
    set("progdi", cmbProgdi->columnText(2));
    set("fakultas", cmbProgdi->columnText(3));
    set("pejabat", FieldHint(edtKurikulum));
    set("nama", edtNama->text());
    set("asalpt", edtPTAsal->text());
    plat::ReportPreviewOptions options;
    options.buttons = plat::PreviewZoom | plat::PreviewSave | plat::PreviewPrint | plat::PreviewFind | plat::PreviewHelp
                      | plat::PreviewExit;
    frReport1->showPreviewWindow(options, false);
}
