/*
 * Runs three student finance windows. Two print one student's report: the base class finds the
 * student by number, keeps the key and study programme as hints on its edit boxes, then calls the
 * derived class's PrintStatement, which prepares the data, sets the variables and shows the
 * report. The third lists a cohort's bills and payments: browsing saves the query result to a
 * snapshot file and fills the grid from that file, and printing loads the file again. Printing
 * therefore has to follow a browse. The searches share DM->ZQueryRs, and the file names pass
 * through globals.
 */
#include "finance/studentstatements.h"

#include "core/busybutton.h"
#include "core/fieldslots.h"
#include "core/fillers.h"
#include "core/formats.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/keyfilters.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "finance/ledgergrid.h"
#include "finance/unitDetilKeuanganMhs.h"
#include "lookup/lookupregistry.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/report.h"
#include "platform/stringgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmReportKeuanganMhs *frmReportKeuanganMhs = nullptr;
TfrmReportKeuanganMhsHistori *frmReportKeuanganMhsHistori = nullptr;
TfrmLaporanKeuanganSemester *frmLaporanKeuanganSemester = nullptr;

namespace studentstatements {
const QString kSystemA = QStringLiteral("A");

// Takes column 1 of the semester box, the column FillPeriod puts on display, so the title reads as
// the boxes do on screen.
QString PeriodTitle(const QComboBox *thakad, const plat::ColumnComboBox *semester, const QComboBox *perkuliahan)
{
    return thakad->currentText() + QLatin1Char(' ') + semester->columnText(1) + QLatin1Char(' ') + perkuliahan->currentText();
}

// Academic year, semesters of system "A" and lecture kind, on the active period.
void FillPeriod(QComboBox *thakad, plat::ColumnComboBox *semester, QComboBox *perkuliahan)
{
    // The three lists are filled before the active period is selected, since a selection needs its
    // entry to be present.
    FillAcademicYearCombo(thakad);
    FillSemesterCombo(semester, kSystemA);
    semester->setDisplayColumn(1);
    FillLectureKinds(perkuliahan);
    SelectActiveYear(thakad, kSystemA);
    SelectActiveSemester(semester, kSystemA);
    SelectActiveLectureKind(perkuliahan, kSystemA);
}
} // namespace studentstatements

// ---- one student's reports

TStudentStatementWindow::TStudentStatementWindow(QWidget *parent, quint8 lookupCode)
    : TReportWindow(parent), m_lookupCode(lookupCode)
{
    // Besides the typed number, this box carries the study programme in its hint once a student is
    // found; SetStudentVariables reads it from there.
    edtNIM = new QLineEdit(this);
    edtNIM->setObjectName(QStringLiteral("edtNIM"));
    edtNIM->setMaxLength(10);
    edtNIM->setMinimumWidth(110);
    UpperCaseInput(edtNIM);
    AddChoice(QStringLiteral("Ketikkan NIM Mahasiswa dan tekan Enter..."), edtNIM);
    btnBrowseMhs = new QToolButton(this);
    btnBrowseMhs->setObjectName(QStringLiteral("btnBrowseMhs"));
    btnBrowseMhs->setText(QStringLiteral(".."));
    AddChoice({}, btnBrowseMhs);
    // Shows the name and carries the student's key in its hint. It is read-only so that name and
    // key change together, in LoadStudent.
    edtNama = new QLineEdit(this);
    edtNama->setObjectName(QStringLiteral("edtNama"));
    edtNama->setReadOnly(true);
    QPalette shaded = edtNama->palette();  // read-only: the window's colour
    shaded.setColor(QPalette::Base, shaded.color(QPalette::Window));
    edtNama->setPalette(shaded);
    edtNama->setMinimumWidth(220);
    AddChoice(QStringLiteral("N a m a"), edtNama);
    plat::connectGuarded(btnBrowseMhs, &QToolButton::clicked, this, &TStudentStatementWindow::btnBrowseMhsClick);
    // Enter in the number presses the default button.
    plat::connectGuarded(edtNIM, &QLineEdit::returnPressed, this, [this] { btnBrowse->click(); });
    // The lookup's pick only fills the NIM.
    m_lookups.field(Lookup::Student, m_lookupCode, edtNIM, PickText::Number, PickId::None);
}

void TStudentStatementWindow::btnBrowseMhsClick()
{
    // The code is the one the constructor gave to m_lookups.field, so the pick comes back to this
    // window's number box. The two derived windows pass different codes, 6 and 7.
    OpenLookup(Lookup::Student, m_lookupCode);
}

// Answers the key of the last student LoadStudent found, not one worked out from the number now in
// the box. PrintStatement can rely on it because LoadStudent calls it only after setting the hint.
QString TStudentStatementWindow::StudentId() const
{
    return FieldHint(edtNama);
}

// Looks the typed number up, stores what it finds in the two edit boxes and goes on to the derived
// class's report. An empty number does nothing, and an unknown one ends with a message and no
// report.
void TStudentStatementWindow::LoadStudent()
{
    if (edtNIM->text().trimmed().isEmpty())
        return;
    plat::Query *q = DM->ZQueryRs;
    // Kept outside the block so that the answer outlives the query: the message box and
    // PrintStatement both come after the block that holds the shared query open.
    bool found = false;
    {
        ClosingQuery closing{q};
        // The number as typed: blanks around it find nobody.
        OpenQuery(q, QStringLiteral(" select f_mahasiswa_id, f_nama, fn_namaprogdi_jenjang(f_progdi_id)  from tbl_mahasiswa "
                                    "where f_npm = :npm"),
                  {{QStringLiteral("npm"), edtNIM->text()}});
        // Has to be tested before the fields are read, because without a match there is no row to
        // read them from.
        found = !q->eof();
        if (found) {
            // Positions follow the select list: 0 is the key, 1 the name, 2 the study programme.
            // Changing the order of the columns there means changing these numbers.
            edtNama->setText(q->field(1).asString());
            SetFieldHint(edtNama, q->field(0).asString());
            SetFieldHint(edtNIM, q->field(2).asString());
        }
    }
    if (!found) {
        ShowMessageBox(QStringLiteral("Tidak Ada Mahasiswa Dengan NIM : ") + edtNIM->text()
                           + QStringLiteral("\r\nSilahkan Coba Lagi...  "),
                       0);
        // Puts the cursor back in the number so another can be tried, and returns before
        // PrintStatement.
        edtNIM->setFocus();
        return;
    }
    PrintStatement();
}

// Both reports call this between PrepareReport and ShowReport. It needs the hints and name set by
// LoadStudent.
void TStudentStatementWindow::SetStudentVariables()
{
    frReport1->setVariable(QStringLiteral("address"), gReportAddress);
    // The programme comes from the number box's hint, not from its text, which goes out as nim
    // below.
    frReport1->setVariable(QStringLiteral("jurusan"), FieldHint(edtNIM));
    frReport1->setVariable(QStringLiteral("nama"), edtNama->text());
    frReport1->setVariable(QStringLiteral("nim"), edtNIM->text());
    frReport1->setVariable(QStringLiteral("tanggal"), fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY "), ServerNow()));
}

TfrmReportKeuanganMhs::TfrmReportKeuanganMhs(QWidget *parent)
    : TStudentStatementWindow(parent, 6), m_instance(frmReportKeuanganMhs, this)
{
    setObjectName(QStringLiteral("frmReportKeuanganMhs"));
    setWindowTitle(QStringLiteral("Laporan Keuangan Mahasiswa"));
    cmbThakad = MakePanelList(QStringLiteral("cmbThakad"), this);
    // One caption serves all three period boxes; the next two are added with an empty one.
    AddChoice(QStringLiteral("Periode"), cmbThakad);
    cmbSemester = MakePanelColumnList(QStringLiteral("cmbSemester"), 90, this);
    AddChoice({}, cmbSemester);
    cmbPerkuliahan = MakePanelList(QStringLiteral("cmbPerkuliahan"), this);
    AddChoice({}, cmbPerkuliahan);
}

void TfrmReportKeuanganMhs::FillChoices()
{
    studentstatements::FillPeriod(cmbThakad, cmbSemester, cmbPerkuliahan);
}

void TfrmReportKeuanganMhs::PrintStatement()
{
    // Semester and lecture kind are sent as list position plus one: the second entry, index 1,
    // sends 2. The order of both lists therefore has to match the codes stored in v_keuangan. With
    // nothing selected the index is -1 and 0 is sent.
    PrepareReport(QStringLiteral("rptKeuanganMHS.frf"), QStringLiteral("rptKeuanganMHS.cds"),
                  QStringLiteral("select * from v_keuangan where f_mahasiswa_id = cint8(:mahasiswa_id) and f_thakad = :thakad "
                                 "and f_semester = cint2(:semester) and f_perkuliahan = cint2(:perkuliahan) "
                                 "order by f_tanggaltransaksi asc, f_jeniskeuangan_id desc"),
                  {{QStringLiteral("mahasiswa_id"), StudentId()},
                   {QStringLiteral("thakad"), cmbThakad->currentText()},
                   {QStringLiteral("semester"), cmbSemester->currentIndex() + 1},
                   {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1}});
    SetStudentVariables();
    // Only this report has a period to name; the history covers all periods and sets no such
    // variable.
    frReport1->setVariable(QStringLiteral("periode"),
                           studentstatements::PeriodTitle(cmbThakad, cmbSemester, cmbPerkuliahan));
    ShowReport();
}

TfrmReportKeuanganMhsHistori::TfrmReportKeuanganMhsHistori(QWidget *parent)
    : TStudentStatementWindow(parent, 7), m_instance(frmReportKeuanganMhsHistori, this)
{
    setObjectName(QStringLiteral("frmReportKeuanganMhsHistori"));
    setWindowTitle(QStringLiteral("Laporan Keuangan Mahasiswa Histori"));
}

// Prints the student's lines of all periods, with a group text made of semester name and academic
// year.
void TfrmReportKeuanganMhsHistori::PrintStatement()
{
    // The order starts with f_thakad and f_semester, the two parts of f_group, so rows with the
    // same group text stand together. Sorting by date first could split a period into several
    // groups.
    PrepareReport(QStringLiteral("rptKeuanganMHSHistori.frf"), QStringLiteral("rptKeuanganMHSHistori.cds"),
                  QStringLiteral("select *, fn_semester(f_semester, :jenis) || '-' || f_thakad as f_group from v_keuangan "
                                 "where f_mahasiswa_id = cint8(:mahasiswa_id) "
                                 "order by f_thakad, f_semester, f_tanggallunas asc, f_jeniskeuangan_id"),
                  {{QStringLiteral("mahasiswa_id"), StudentId()}, {QStringLiteral("jenis"), studentstatements::kSystemA}});
    SetStudentVariables();
    ShowReport();
}

// ---- the cohort's list

namespace studentstatements {
// Grid positions, in step with kTitles and with the texts LoadStudents puts in a row; a new column
// has to go into all three at the same place. ColTagihan to ColSisa (5 to 7) must stay adjacent
// because the alignment hook tests them as a range.
enum Column { ColNo, ColId, ColNim, ColNama, ColKelas, ColTagihan, ColBayar, ColSisa, ColKelompok, ColStatus, ColCount };
const QStringList kTitles{QStringLiteral("NO"),      QStringLiteral("ID"),     QStringLiteral("N I M"),
                          QStringLiteral("N A M A"), QStringLiteral("KELAS"),  QStringLiteral("TAGIHAN"),
                          QStringLiteral("BAYAR"),   QStringLiteral("SISA"),   QStringLiteral("KELOMPOK BAYAR"),
                          QStringLiteral("STATUS AKADEMIK")};
// Ends in a comma: both cohort statements go on with tagihan and bayaran, and must name the
// student table m.
const QString kColumns = QStringLiteral(
    "select m.f_mahasiswa_id, m.f_npm, m.f_nama, m.f_angkatan, fn_daftarkelas(m.f_daftarkelas_id) as fn_daftarkelas, "
    "fn_statusaktifmhs(m.f_statusaktif) as fn_statusaktifmhs, fn_carabayarcamaru(m.f_pilihancarabayar) as "
    "fn_carabayarcamaru, ");
// Its two parameters occur in both statements, so LoadStudents sets them whatever the tick says.
const QString kCohort = QStringLiteral(" where m.f_angkatan = cint(:angkatan) and m.f_progdi_id = cint(:progdi_id) order by m.f_npm");

} // namespace studentstatements

// Builds the statement for the unticked period box, with the same column names as the per-period
// one so that the grid and the report read either. Lines of 500 and 300 with the 300 paid give
// tagihan 800 and bayaran 300. The left join keeps students who have no lines, with null sums.
QString CohortLedgerAllTimeSql()
{
    using namespace studentstatements;
    // Every line of every type and period, active or not, summed per student of the cohort: the
    // cohort's lines only, by the ledger's index on the student.
    return kColumns
           + QStringLiteral("s.tagihan, s.bayaran from tbl_mahasiswa m left join lateral (select sum(f_nilaisaldo) as "
                            "tagihan, sum(f_nilaisaldo) filter (where f_statuslunas = 1) as bayaran from tbl_keuangan k "
                            "where k.f_mahasiswa_id = m.f_mahasiswa_id) s on true")
           + kCohort;
}

// Builds the controls and connects them but loads no data; FormCreate fills the choices and the
// empty grid.
TfrmLaporanKeuanganSemester::TfrmLaporanKeuanganSemester(QWidget *parent)
    : QWidget(parent), m_instance(frmLaporanKeuanganSemester, this)
{
    setObjectName(QStringLiteral("frmLaporanKeuanganSemester"));
    setWindowTitle(QStringLiteral("Laporan Keuangan Mahasiswa Per Semester"));
    // Closing the window also deletes it, so pointers to it must not be used after the close
    // button's handler.
    setAttribute(Qt::WA_DeleteOnClose);
    QHBoxLayout *row = nullptr;
    // Sets Image1 and row as well as returning the panel, so nothing may be added to row before
    // this call.
    Panel1 = MakeHeaderPanel(this, Image1, row);
    // The controls are created on the widget that holds the picture, the one whose row they are
    // laid out in.
    QWidget *front = Image1->parentWidget();
    const auto add = [row, front](const QString &caption, QWidget *w) {
        if (!caption.isEmpty())
            row->addWidget(MakePanelLabel(caption, front));
        row->addWidget(w);
    };
    cmbJurusan = MakePanelColumnList(QStringLiteral("cmbJurusan"), 220, front);
    add(QStringLiteral("Jurusan"), cmbJurusan);
    cmbAngkatan = MakePanelList(QStringLiteral("cmbAngkatan"), front);
    add(QStringLiteral("Angkatan"), cmbAngkatan);
    cekSemester = MakePanelCheckBox(QStringLiteral("cekSemester"), QStringLiteral("Per Semester"), front);
    // setChecked does not emit clicked, so cekSemesterClick does not run for this. The period
    // boxes start enabled, which already agrees with the tick.
    cekSemester->setChecked(true);
    add({}, cekSemester);
    cmbThakad = MakePanelList(QStringLiteral("cmbThakad"), front);
    add(QStringLiteral("Tahun Akademik"), cmbThakad);
    cmbSemester = MakePanelColumnList(QStringLiteral("cmbSemester"), 90, front);
    add({}, cmbSemester);
    cmbPerkuliahan = MakePanelList(QStringLiteral("cmbPerkuliahan"), front);
    add({}, cmbPerkuliahan);
    // Stretch 1 gives the hint the spare width and pushes the buttons added after it to the right.
    row->addWidget(MakePanelHint(QStringLiteral("Klik ganda pada baris untuk melihat detil keuangan mahasiswa"), front), 1);
    btnBrowse = MakePanelButton(QStringLiteral("btnBrowse"), QStringLiteral("&Browse"), front);
    btnBrowse->setDefault(true);
    btnBrowse->setAutoDefault(true);
    btnCetak = MakePanelButton(QStringLiteral("btnCetak"), QStringLiteral("&Cetak"), front);
    // Stays off until LoadStudents has saved a snapshot, because btnCetakClick loads that file
    // without running a query.
    btnCetak->setEnabled(false);
    BitBtn2 = MakePanelButton(QStringLiteral("BitBtn2"), QStringLiteral("&Keluar"), front);
    row->addWidget(btnBrowse);
    row->addWidget(btnCetak);
    row->addWidget(BitBtn2);

    Grid = new plat::StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setRowSelect(true);
    Grid->setFixedRows(1);
    Grid->setDefaultRowHeight(25);
    Grid->setCellVerticalAlignment(Qt::AlignBottom);
    StackPanelOverList(this, Panel1, Grid);
    StyleFinanceGrid(Grid, false);
    // Row 0 fails both tests and is centred, so titles are centred even above the left and right
    // aligned columns.
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &horizontal) {
        using namespace studentstatements;
        if (row > 0 && (col == ColNim || col == ColNama))
            horizontal = Qt::AlignLeft;
        else if (row > 0 && col >= ColTagihan && col <= ColSisa)
            horizontal = Qt::AlignRight;
        else
            horizontal = Qt::AlignHCenter;
    });
    frReport1 = new plat::Report(this);
    RsReport = new plat::ClientDataset(this);

    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &TfrmLaporanKeuanganSemester::btnBrowseClick);
    plat::connectGuarded(btnCetak, &QPushButton::clicked, this, &TfrmLaporanKeuanganSemester::btnCetakClick);
    plat::connectGuarded(BitBtn2, &QPushButton::clicked, this, [this] { close(); });
    plat::connectGuarded(cekSemester, &QCheckBox::clicked, this, &TfrmLaporanKeuanganSemester::cekSemesterClick);
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
    // The cell's position is dropped: the handler works on the grid's current row, as the Enter
    // key does.
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, [this](int, int) { GridDblClick(); });
}

TfrmLaporanKeuanganSemester::~TfrmLaporanKeuanganSemester() = default;

void TfrmLaporanKeuanganSemester::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillProgdiComboForUser(cmbJurusan);
    cmbJurusan->setDisplayColumn(2);
    FillYearCombo(cmbAngkatan);
    studentstatements::FillPeriod(cmbThakad, cmbSemester, cmbPerkuliahan);
    // Shows the titles before the first browse.
    ResetGrid();
}

// LoadStudents appends its rows, so this has to run before each load or the new list would follow
// the old one.
void TfrmLaporanKeuanganSemester::ResetGrid()
{
    using namespace studentstatements;
    plat::GridUpdate batch(Grid);
    Grid->initList(kTitles);
    Grid->setRowHeight(0, 30);
    Grid->autoSizeColumns(10);
    // The id is hidden but stays in the grid, where GridKeyDown reads it. Hiding comes after the
    // sizing here and again in LoadStudents.
    Grid->hideColumn(ColId);
}

void TfrmLaporanKeuanganSemester::cekSemesterClick()
{
    // The casts give the list one element type; the boxes are of different classes and the type
    // could not be deduced otherwise.
    for (QWidget *w : {static_cast<QWidget *>(cmbThakad), static_cast<QWidget *>(cmbSemester),
                       static_cast<QWidget *>(cmbPerkuliahan)})
        w->setEnabled(cekSemester->isChecked());
}

void TfrmLaporanKeuanganSemester::btnBrowseClick()
{
    ResetGrid();
    LoadStudents();
}

// Chooses the statement by the tick, saves its result as a snapshot file, then fills the grid from
// that file rather than from the query. The list on screen and a later print thus come from the
// same rows.
void TfrmLaporanKeuanganSemester::LoadStudents()
{
    using namespace studentstatements;
    // These two are globals that the program's windows share, so btnCetakClick sets them again
    // instead of counting on these values.
    gReportFile = QStringLiteral("rptKeuanganMHSBayarSemester.frf");
    gCdsFile = QStringLiteral("rptKeuanganMHSBayarSemester.cds");
    QString sql;
    SqlParamList params{{QStringLiteral("angkatan"), cmbAngkatan->currentText()},
                        {QStringLiteral("progdi_id"), cmbJurusan->chosenKey()}};
    if (cekSemester->isChecked()) {
        sql = kColumns
              + QStringLiteral("fn_tagihanmhs_2017(m.f_mahasiswa_id, 0, :thakad, cint2(:semester), cint2(:perkuliahan)) as "
                               "tagihan, fn_pembayaranmhs_2017(m.f_mahasiswa_id, 0, :thakad, cint2(:semester), "
                               "cint2(:perkuliahan)) as bayaran from tbl_mahasiswa m")
              + kCohort;
        // Added only in this branch, because the all-time statement has no such parameters to set.
        params.emplace_back(QStringLiteral("thakad"), cmbThakad->currentText());
        // Takes the key of the chosen semester, while the lecture kind below is sent as its list
        // position plus one: index 0 sends 1.
        params.emplace_back(QStringLiteral("semester"), cmbSemester->chosenKey());
        params.emplace_back(QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1);
    } else {
        sql = CohortLedgerAllTimeSql();
    }
    plat::Query *q = DM->ZQueryRs;
    {
        ClosingQuery closing{q};
        q->close();
        q->setSql(sql);
        for (const auto &[name, value] : params)
            q->param(name).setValue(value);
        // Receives only the file name, not q, so the statement and its parameters must already be
        // on DM->ZQueryRs.
        DM->SaveSnapshot(gCdsFile);
    }
    plat::ClientDataset rows;
    rows.loadFromFile(gCdsDir + gCdsFile);
    const auto money = [](qint64 v) { return FormatThousands(QString::number(v)); };
    {
        plat::GridUpdate batch(Grid);
        for (rows.first(); !rows.eof(); rows.next()) {
            // whole rupiah read as integers: through a double the last digits of a large sum go
            const qint64 bill = rows.field(QStringLiteral("tagihan")).asInteger();
            // Kept as a number for the balance below: a bill of 1500000 with 500000 paid shows
            // 1,000,000 in SISA. A payment above the bill gives a negative balance.
            const qint64 paid = rows.field(QStringLiteral("bayaran")).asInteger();
            const int r = Grid->addRow();
            // Texts follow the order of the Column enum. The first is left empty for numberRows,
            // which runs after the loop.
            Grid->setRowTexts(r, {QString(), rows.field(QStringLiteral("f_mahasiswa_id")).asString(),
                                  rows.field(QStringLiteral("f_npm")).asString(),
                                  rows.field(QStringLiteral("f_nama")).asString(),
                                  rows.field(QStringLiteral("fn_daftarkelas")).asString(), money(bill), money(paid),
                                  money(bill - paid), rows.field(QStringLiteral("fn_carabayarcamaru")).asString(),
                                  rows.field(QStringLiteral("fn_statusaktifmhs")).asString()});
        }
        Grid->autoSizeColumns(20);
        Grid->hideColumn(ColId);
        Grid->numberRows();
    }
    // Also reached when the cohort has no students, since the snapshot file has been written by
    // then.
    btnCetak->setEnabled(true);
}

// Opens the detail ledger of the student in the current row. Both the main Enter key (Return) and
// the keypad's (Enter) count; other keys do nothing.
void TfrmLaporanKeuanganSemester::GridKeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    const int row = Grid->currentRow();
    // Row 0 holds the titles, and a negative row means there is no current one.
    if (row < 1)
        return;
    const QString id = Grid->cell(studentstatements::ColId, row);
    // A row without an id has no student whose ledger could be opened.
    if (id.isEmpty())
        return;
    ShowDetailLedger(3, id);
}

void TfrmLaporanKeuanganSemester::GridDblClick()
{
    // Passes the key GridKeyDown accepts, so double click and Enter share its row and id checks.
    GridKeyDown(Qt::Key_Return);
}

QString TfrmLaporanKeuanganSemester::PeriodText() const
{
    // Without the tick the period boxes are disabled and their texts do not apply, so a fixed text
    // stands in for them.
    return cekSemester->isChecked() ? studentstatements::PeriodTitle(cmbThakad, cmbSemester, cmbPerkuliahan)
                                    : QStringLiteral("Seluruh Semester");
}

// Prints from the snapshot the last browse saved, without querying the students again.
void TfrmLaporanKeuanganSemester::btnCetakClick()
{
    gReportFile = QStringLiteral("rptKeuanganMHSBayarSemester.frf");
    gCdsFile = QStringLiteral("rptKeuanganMHSBayarSemester.cds");
    // The dataset lives as long as the window and may still hold the rows of an earlier print, so
    // it is closed before loading.
    RsReport->close();
    RsReport->loadFromFile(gCdsDir + gCdsFile);
    // Clearing comes before the setVariable calls below; done after them it would remove the
    // address, period and print date.
    frReport1->clearVariables();
    frReport1->loadFromFile(gReportDir + gReportFile);
    frReport1->setDataset(RsReport);
    frReport1->setVariable(QStringLiteral("address"), gReportAddress);
    frReport1->setVariable(QStringLiteral("thakad"), PeriodText());
    frReport1->setVariable(QStringLiteral("tanggal"), QStringLiteral("Tgl Cetak ")
                                                          + fmt::FormatDateTime(QStringLiteral("DD MMM YYYY HH:mm"), ServerNow()));
    frReport1->showPreviewWindow();
}
