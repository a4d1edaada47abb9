/*
 * Common workings of the curriculum conversion windows: a grid of students to tick, grids of their
 * courses, the server call that converts a student, and the printed equivalence sheet.
 * BindConversion hands over the controls and must run first, since nearly every other method goes
 * through them. Queries share the one DM->ZQueryRs, so results are copied out before the next
 * statement. For printing, SaveSnapshot writes a student's sheet rows to the file named in
 * gCdsFile, and printSheet loads that file and fills the report variables; PrintSheets does this
 * for the ticked rows.
 */
#include "transcripts/conversionwindow.h"

#include "core/formats.h"
#include "core/forminstance.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/guard.h"
#include "platform/report.h"
#include "platform/reportbatch.h"
#include "platform/reportpreview.h"
#include "platform/rowsource.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace {
// Run for a student before kSourceRows, which lists only rows with f_statusvalid = 1.
const QString kConversionValidate = QStringLiteral("select fn_validasitranskripmhs(cint8(:id))");
// strpos gives 0 when the text is not found, so a course is listed if its specialisation code
// contains the student's code or a '0'. A course with code '0' is thus listed for every student.
const QString kSourceRows = QStringLiteral(
    "  select *  from v_transkripmatakuliah where  f_mahasiswa_id = :mahasiswa_id and  (   strpos "
    "(fn_kodeminatmk(f_matakuliah_id) , :kodeminatmhs) <> 0      OR   strpos (fn_kodeminatmk(f_matakuliah_id) , "
    "'0') <> 0  )  and f_statusvalid = 1 order by  f_namamk");
// Returns a message for each transcript row it reports on; ConvertStudent collects them by row id.
const QString kConvert = QStringLiteral(
    "select f_transkrip_id, f_pesan from fn_konversikurikulummhs(cint8(:mahasiswa_id), cint(:kurikulum), "
    "cint(:sumber), :username, :komputer)");
// Runs before kSheetSnapshot, which then reads the sheet lines of the same student and new
// curriculum in id order.
const QString kSheetLines = QStringLiteral("select fn_report_konversi_kurikulum(:mahasiswa_id,  cint2(:kurikulum_baru))");
const QString kSheetSnapshot = QStringLiteral(
    "select * from tbl_reportpenyetaraankurikulum where f_mahasiswa_id = cint8(:mahasiswa_id) and f_kurikulum_baru = "
    "cint2(:kurikulum_baru) order by id");
const QString kSheetFile = QStringLiteral("rptCetakKurikulum.frf");
const QString kConversionSnapshotFile = QStringLiteral("rptKurikulum.cds");
// The number is the same grey packed into one value: 233 * 65536 + 233 * 256 + 233.
const QColor kConversionBand(233, 233, 233);  // 15329769
} // namespace

// Gives a GPA two decimals, "3.5" becoming "3.50". Text that is not a number, a decimal comma
// included, gives an empty result and not 0.00.
QString GpaAsNumber(const QString &gpa)
{
    bool ok = false;
    const double value = gpa.trimmed().toDouble(&ok);
    return ok ? QString::number(value, 'f', 2) : QString();
}

TConversionWindow::TConversionWindow(QWidget *parent) : QWidget(parent)
{
    // Closing the window deletes it, together with the report and dataset made here as its
    // children.
    setAttribute(Qt::WA_DeleteOnClose);
    frReport1 = new plat::Report(this);
    RsReport = new plat::ClientDataset(this);
}

TConversionWindow::~TConversionWindow() = default;

// Keeps a copy of the control pointers. Both grids are used at once without a null check, so they
// must exist by then.
void TConversionWindow::BindConversion(const Controls &c)
{
    m_c = c;
    for (plat::StringGrid *g : {c.grid, c.gridSumber}) {
        g->setBanding(true, kConversionBand);
        // Rows stay in the order loaded; printing and the snapshot address a student by row
        // number.
        g->setSortOnTitleClick(false);
    }
    m_c.grid->setCanEditHook([this](int col, int row) { return GridCanEditCell(col, row); });
    // clicked comes from the user only, so setting the box from code does not tick or untick the
    // rows.
    plat::connectGuarded(c.cekAll, &QCheckBox::clicked, this, [this] { cekAllClick(); });
}

void TConversionWindow::cekAllClick()
{
    // In an empty list there is no student row to tick.
    if (!m_c.grid->isEmptyList())
        m_c.grid->setAllChecked(ColPilih, m_c.cekAll->isChecked());
}

// Only the tick column can be edited, and only in rows that hold a student: not the title row 0,
// nor a row without an id.
bool TConversionWindow::GridCanEditCell(int col, int row) const
{
    return col == ColPilih && row >= 1 && !StudentIdAt(row).isEmpty();
}

QString TConversionWindow::StudentIdAt(int row) const
{
    return row >= 1 ? m_c.grid->cell(ColIdMhs, row) : QString();
}

bool TConversionWindow::IsTicked(int row) const { return m_c.grid->isChecked(ColPilih, row); }

QString TConversionWindow::TargetYear() const { return m_c.kurikulumBaru->currentText().trimmed(); }

// rowCount includes the title row, so 11 grid rows are 10 students. An empty list is asked for
// separately, as its row count does not stand for students.
int TConversionWindow::StudentRows() const
{
    return m_c.grid->isEmptyList() ? 0 : m_c.grid->rowCount() - 1;
}

// Counts the ticked students, and with a condition given only those that meet it. With rows 1, 3
// and 4 ticked and row 4 turned down, the answer is 2.
int TConversionWindow::RunSteps(const std::function<bool(int row)> &also) const
{
    int steps = 0;
    // Stops at the first row without an id, while PrintSheets skips such rows.
    for (int row = 1; row <= StudentRows() && !StudentIdAt(row).isEmpty(); ++row)
        steps += IsTicked(row) && (!also || also(row)) ? 1 : 0;
    // && binds tighter than ?:, so the whole condition decides between 1 and 0, and the extra
    // condition is asked for ticked rows only.
    return steps;
}

QString TConversionWindow::ProgrammeName() const { return m_c.jurusan->columnText(2); }

void TConversionWindow::ResetStudentGrid(const QStringList &titles, const QList<int> &leftCols)
{
    plat::StringGrid *g = m_c.grid;
    plat::GridUpdate update(g);
    g->setFixedRows(1);
    g->initList(titles);
    g->setFixedCols(1);
    g->setRowHeight(0, 30);
    g->setDefaultRowHeight(25);
    g->setColumnEditable(ColPilih);
    g->setCheckBoxColumn(ColPilih);
    // leftCols is captured by value because the grid goes on calling the hook after this method
    // has returned.
    g->setAlignmentHook([leftCols](int col, int row, Qt::Alignment &h) {
        h = (row > 0 && (col == ColNama || leftCols.contains(col))) ? Qt::AlignLeft : Qt::AlignHCenter;
    });
    g->autoSizeColumns(10);
    // The id stays in the grid for StudentIdAt but out of sight. This comes after autoSizeColumns
    // so that the sizing cannot widen the column again.
    g->setColWidth(ColIdMhs, 0);
}

// Fills the student grid from the given statement and tells whether it found anyone. The ticks
// start cleared on each load.
bool TConversionWindow::LoadStudentGrid(const QString &sql, SqlParams params, const std::vector<plat::GridField> &fields)
{
    plat::WaitCursor wait;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, sql, std::move(params));
    // Statements that select no f_foto have a negative field index and skip the photo pass.
    if (q->fieldIndex(QStringLiteral("f_foto")) >= 0)
        for (q->first(); !q->eof(); q->next())
            CacheStudentPhoto(q->field(QStringLiteral("f_npm")).asString(), q->field(QStringLiteral("f_foto")).asBytes());
    plat::StringGrid *g = m_c.grid;
    plat::GridUpdate update(g);
    g->loadRows(*q, fields);
    g->setCheckBoxColumn(ColPilih);
    g->setAllChecked(ColPilih, false);
    g->autoSizeRows(4);
    g->autoSizeColumns(10);
    g->setColWidth(ColIdMhs, 0);
    g->numberRows();
    // Asked last, while the query is still open.
    return !q->isEmpty();
}

void TConversionWindow::ResetCourseGrid(plat::StringGrid *g)
{
    plat::GridUpdate update(g);
    g->setFixedRows(1);
    g->initList({QStringLiteral("NO"), QStringLiteral("ID TK"), QStringLiteral("ID MK"), QStringLiteral("KODEMK"),
                 QStringLiteral("MATAKULIAH"), QStringLiteral("SKS"), QStringLiteral("NILAI"),
                 QStringLiteral("KURIKULUM")});
    g->setFixedCols(1);
    g->setRowHeight(0, 30);
    g->setDefaultRowHeight(25);
    g->setBanding(true, kConversionBand);
    // Titles are centred like the numbers; only code, name and curriculum are left-aligned below
    // them.
    g->setAlignmentHook([](int col, int row, Qt::Alignment &h) {
        h = (row > 0 && (col == CColKodeMk || col == CColNamaMk || col == CColKurikulum)) ? Qt::AlignLeft
                                                                                            : Qt::AlignHCenter;
    });
    g->autoSizeColumns(10);
    g->setColWidth(CColIdTk, 0);
    g->setColWidth(CColIdMk, 0);
}

void TConversionWindow::LoadCourseGrid(plat::StringGrid *g, const QString &sql, SqlParams params)
{
    // Clears the rows of the previous student before the new query runs.
    ResetCourseGrid(g);
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, sql, std::move(params));
    plat::GridUpdate update(g);
    // The course code gets a blank in front, so TIF4101 is shown as " TIF4101". Code that reads
    // this cell back has to trim it.
    g->loadRows(*q, {{TConversionWindow::CColIdTk, "f_transkrip_id"},
                     {TConversionWindow::CColIdMk, "f_matakuliah_id"},
                     {TConversionWindow::CColKodeMk,
                      [](const plat::RowSource &s, int r) {
                          return QLatin1Char(' ') + s.text(r, s.fieldIndex(QStringLiteral("f_kodemk")));
                      }},
                     {TConversionWindow::CColNamaMk, "f_namamk"},
                     {TConversionWindow::CColSks, "f_sks"},
                     {TConversionWindow::CColNilai, "f_nilaihuruf"},
                     {TConversionWindow::CColKurikulum, "f_kurikulum"}});
    q->close();
    g->autoSizeColumns(10);
    g->setColWidth(TConversionWindow::CColIdTk, 0);
    g->setColWidth(TConversionWindow::CColIdMk, 0);
    g->numberRows();
}

void TConversionWindow::LoadSourceGrid(const QString &studentId, const QString &kodeminat)
{
    // Comes before the check, so that with no student chosen the grid ends up empty and not with
    // the last student's courses.
    ResetSourceGrid();
    if (studentId.isEmpty())
        return;
    plat::WaitCursor wait;
    // Must precede the load, as the list is filtered on the validity status.
    ExecuteStatement(kConversionValidate, {{QStringLiteral("id"), studentId}});
    LoadCourseGrid(m_c.gridSumber, kSourceRows,
                   {{QStringLiteral("mahasiswa_id"), studentId}, {QStringLiteral("kodeminatmhs"), kodeminat}});
}

// Converts one student on the server and returns its messages by transcript row id. Should an id
// come twice, the later message replaces the earlier; no rows give an empty hash.
QHash<QString, QString> TConversionWindow::ConvertStudent(const QString &studentId, const QString &year,
                                                          ConversionSource source)
{
    QHash<QString, QString> answers;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    // Holds until the method returns, so it spans both the call and the reading of its rows.
    const plat::Connection::BatchCalls longCall(DM->ZDBConn);  // a student's whole transcript
    OpenQuery(q, kConvert,
              {{QStringLiteral("mahasiswa_id"), studentId},
               {QStringLiteral("kurikulum"), year},
               {QStringLiteral("sumber"), QString::number(int(source))},
               {QStringLiteral("username"), gUserName},
               {QStringLiteral("komputer"), gComputerName}});
    for (q->first(); !q->eof(); q->next())
        answers.insert(q->field(QStringLiteral("f_transkrip_id")).asString(),
                       q->field(QStringLiteral("f_pesan")).asString());
    return answers;
}

// The list may contain null entries for controls a window lacks; they are passed over.
void TConversionWindow::SetBusy(bool busy)
{
    for (QWidget *w : m_c.busy)
        if (w)
            w->setEnabled(!busy);
}

// processEvents lets the grid repaint during a long run, but it also delivers clicks and keys.
// SetBusy(true) beforehand keeps the listed controls from starting something in between.
void TConversionWindow::ShowWorkingRow(int row)
{
    QApplication::processEvents();
    m_c.grid->setCurrentCell(ColNim, row);
    QApplication::processEvents();
}

// Prepares the data of one sheet: the server builds the lines first, then the statement that reads
// them is set up for the snapshot.
void TConversionWindow::SaveSnapshot(int row, const QString &year)
{
    m_reportRow = row;
    // printSheet builds its path from the same global, so both work on the same file.
    gCdsFile = kConversionSnapshotFile;
    const QString id = StudentIdAt(row);
    ExecuteStatement(kSheetLines, {{QStringLiteral("mahasiswa_id"), id}, {QStringLiteral("kurikulum_baru"), year}});
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    q->close();
    DM->ZRs->close();
    // The statement and its parameters are only set here, not opened, before DM->SaveSnapshot is
    // called.
    q->setSql(kSheetSnapshot);
    q->param(QStringLiteral("mahasiswa_id")).setValue(id);
    q->param(QStringLiteral("kurikulum_baru")).setValue(year);
    DM->SaveSnapshot(gCdsFile);
}

void TConversionWindow::PrintReport(int row, bool preview) { printSheet(row, preview); }

// Fills the report for one student. It does not write the snapshot, which must already be in
// gCdsDir for this row. Without preview nothing is shown; the caller takes the filled report from
// frReport1.
void TConversionWindow::printSheet(int row, bool preview)
{
    gReportFile = kSheetFile;
    // Supplies the statement, its second parameter, and which GPA needs formatting. Just one of
    // the two goes through GpaAsNumber: the old one if oldGpaAsNumber is set, otherwise the new
    // one.
    const SheetFigures figures = SheetFiguresFor(row);
    QString sksLama, sksBaru, ipkLama, ipkBaru, dekan, fakultas;
    bool found = false;
    {
        // The inner block copies the first row's values into strings and then lets go of the
        // shared query, ahead of the report work.
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, figures.sql,
                  {{QStringLiteral("mahasiswa_id"), StudentIdAt(row)}, {figures.paramName, figures.paramValue}});
        if (!q->isEmpty()) {
            found = true;
            sksLama = q->field(QStringLiteral("sks_lama")).asString();
            sksBaru = q->field(QStringLiteral("sks_baru")).asString();
            ipkLama = q->field(QStringLiteral("ipk_lama")).asString();
            ipkBaru = q->field(QStringLiteral("ipk_baru")).asString();
            dekan = q->field(QStringLiteral("dekan")).asString();
            fakultas = q->field(QStringLiteral("f_namafakultas")).asString();
        }
    }
    RsReport->close();
    RsReport->loadFromFile(gCdsDir + gCdsFile);
    // The same report object serves sheet after sheet, so the last student's variables are cleared
    // first. When no figures were found, the figures, faculty and signatory are set to empty text.
    frReport1->clearVariables();
    frReport1->loadFromFile(gReportDir + gReportFile);
    frReport1->setDataset(RsReport);
    auto set = [this](const char *name, const QString &value) { frReport1->setVariable(QLatin1String(name), value); };
    set("address", gReportAddress);
    set("tanggal", fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY "), ServerNow()));
    set("nama", m_c.grid->cell(ColNama, row));
    set("nim", m_c.grid->cell(ColNim, row));
    set("jurusan", ProgrammeName());
    set("peminatan", m_c.grid->cell(6, row));
    set("sks_lama", found ? sksLama : QString());
    set("sks_baru", found ? sksBaru : QString());
    set("ipk_lama", found ? (figures.oldGpaAsNumber ? GpaAsNumber(ipkLama) : ipkLama) : QString());
    set("ipk_baru", found ? (figures.oldGpaAsNumber ? ipkBaru : GpaAsNumber(ipkBaru)) : QString());
    set("pejabat", found ? dekan : QString());
    set("fakultas", found ? fakultas : QString());
    set("jabatan", found ? QStringLiteral("Dekan") : QString());
    if (preview) {
        plat::ReportPreviewOptions options;
        frReport1->showPreviewWindow(options);
    }
}

// Goes through the ticked students. With preview each sheet is shown at once; otherwise they are
// gathered and handed to one batch.
void TConversionWindow::PrintSheets(bool preview, const std::function<void(int row)> &before)
{
    QList<plat::BatchDocument> sheets;
    for (int row = 1; row <= StudentRows(); ++row) {
        if (StudentIdAt(row).isEmpty() || !IsTicked(row))
            continue;
        // Captures by value, since in a batch it runs after the loop has moved on. before(row)
        // comes right ahead of the print, because all sheets share one report and one snapshot
        // name.
        auto make = [this, row, before, preview] {
            before(row);
            PrintReport(row, preview);
            return preview ? nullptr : frReport1->prepare();
        };
        if (preview)
            make();
        else
            sheets.append({QStringLiteral("Konversi ") + m_c.grid->cell(ColNim, row).trimmed(), make});
    }
    // After a preview the list is empty, because every sheet was already shown in the loop.
    plat::printBatch(sheets);
}
