#include "surveys/unitEDOMDetail.h"

#include "core/formats.h"
#include "core/helpers.h"
#include "core/reportwindow.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/dberror.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/report.h"
#include "platform/waitcursor.h"
#include "surveys/tracershared.h"

#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

// BuildLayout writes these three and FormatAngka1Click turns them into the first column of each
// group, so a print needs a layout built before it.
int CriteriaCountA = 0;
int CriteriaCountB = 0;
int CriteriaCountC = 0;

namespace edomdetail {
// A group without criteria gives no row here, which is why BuildLayout starts its counts at zero.
// The rows are grouped by id alone, so min() is what picks one caption for each group.
const QString kCounts = QStringLiteral(
    "select f_kelompokedom_id, count(*) as jumlah, min(f_keterangan) as f_keterangan from v_edom where f_progdi_id = "
    "cint4(:progdi_id) group by f_kelompokedom_id order by f_kelompokedom_id");
// The order matters: BuildLayout gives columns out in this sequence and lays the captions over
// them by adding up the counts of kCounts. Sorted otherwise, captions would stand above another
// group's criteria.
const QString kCriteria = QStringLiteral(
    "select f_keterangan, kelompok, f_kelompokedom_id, f_nomorsoal from v_edom where f_progdi_id = cint4(:progdi_id) "
    "order by f_kelompokedom_id, f_nomorsoal");
const QString kStudents = QStringLiteral(
    "select * from v_edom_evaluasi_mhs where f_jadwal_id = cint8(:jadwal_id) and f_dosen_id = cint4(:dosen_id) and "
    "f_isi = 1 order by f_npm");
// Group and question number are selected along with the score because LoadScores finds the column
// by that pair and not by the position of the row.
const QString kScores = QStringLiteral(
    "select f_kelompokedom_id, f_nomorsoal, f_nilai from v_edom_evaluasi where f_mahasiswa_id = cint4(:mahasiswa_id) "
    "and f_dosen_id = cint4(:dosen_id) and f_jadwal_id = cint8(:jadwal_id) order by f_kelompokedom_id, f_nomorsoal");
// The deletion happens inside a database function, so it is called through a select.
const QString kDelete = QStringLiteral(
    "select fn_hapusedommahasiswa(cint8(:jadwal_id), cint4(:dosen_id), cint4(:mahasiswa_id))");
const QString kViceDean = QStringLiteral("select fn_wadekprogdi(cint4(:progdi_id)) as wadek");
// Format I rows belong to the workstation and user printing them, so two prints of one
// programme at once keep their rows apart.
const QString kClearFormatI = QStringLiteral(
    "delete from rpt_edomevaluasi where f_progdi_id = cint4(:progdi_id) and f_komputer = :komputer and f_username = "
    ":username");
// Filters by the same three keys as kClearFormatI and the insert, so the report sees just the rows
// written for this programme, workstation and user.
const QString kFormatIRows = QStringLiteral(
    "select * from rpt_edomevaluasi where f_progdi_id = cint4(:progdi_id) and f_komputer = :komputer and f_username = "
    ":username order by f_nim");
const QString kProgrammeCriteria = QStringLiteral(
    "select * from v_edom where f_progdi_id = cint4(:progdi_id) order by f_kelompokedom_id, f_nomorsoal");
// The value of each criterion is worked out by the database for the given class and lecturer, so
// this format takes nothing from the grid.
const QString kFormatII = QStringLiteral(
    " select f_progdi_id, f_keterangan, f_nomorsoal, f_kriteria, f_edom_id  , fn_edom_rata_nilai_dosen(f_edom_id, "
    "cint8(:jadwal_id), cint4(:dosen_id)) from v_edom where f_progdi_id = cint4(:progdi_id)  order by f_progdi_id, "
    "f_kelompokedom_id,  kelompok, f_nomorsoal");
constexpr int kMaxA = 14, kMaxB = 10, kMaxC = 6;

} // namespace edomdetail

// Builds the widgets and connections but loads no data; the grid stays without headings until
// FormCreate runs. Qt::Window makes it a window of its own even though the parent still owns it.
TfrmEDOMDetail::TfrmEDOMDetail(EdomClassChoice choice, QWidget *parent)
    : QWidget(parent, Qt::Window), m_choice(std::move(choice))
{
    // Closing only hides the window, so the object and its grid remain usable until the owner
    // deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("frmEDOMDetail"));
    setWindowTitle(QStringLiteral("Detail EDOM Per Kelas"));
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    Image1 = new QLabel(this);
    Image1->setFixedHeight(50);
    Image1->setScaledContents(true);
    main->addWidget(Image1);
    auto *fields = new QHBoxLayout;
    edtMatakuliah = new QLineEdit(this);
    edtKelas = new QLineEdit(this);
    edtDosen = new QLineEdit(this);
    for (auto [caption, edit] : {std::pair{"Matakuliah", edtMatakuliah}, std::pair{"Kelas", edtKelas},
                                 std::pair{"Dosen", edtDosen}}) {
        edit->setReadOnly(true);
        fields->addWidget(new QLabel(QString::fromLatin1(caption), this));
        fields->addWidget(edit, 1);
    }
    btnCetak = new QPushButton(QStringLiteral("Cetak"), this);
    btnKeluar = new QPushButton(QStringLiteral("&Keluar"), this);
    fields->addWidget(btnCetak);
    fields->addWidget(btnKeluar);
    main->addLayout(fields);
    Grid = new plat::StringGrid(this);
    main->addWidget(Grid);
    frReport1 = new plat::Report(this);
    RsReport = new plat::ClientDataset(this);
    RsReport1 = new plat::ClientDataset(this);
    PopupMenu1 = new QMenu(this);
    FormatAngka1 = PopupMenu1->addAction(QStringLiteral("Format I"));
    Format1 = PopupMenu1->addAction(QStringLiteral("Format II"));

    Grid->setRowSelect(true);
    Grid->setBanding(true);
    Grid->setCellVerticalAlignment(Qt::AlignVCenter);
    // The hook reads AverageCol when it is called, not when it is installed, so the comment column
    // stays left-aligned after a layout with another number of criteria. Both heading rows are
    // centred throughout.
    Grid->setAlignmentHook([this](int col, int row, Qt::Alignment &h) {
        const bool left = row >= FirstDataRow && (col == 1 || col == 3 || col == AverageCol + 1);
        h = left ? Qt::AlignLeft : Qt::AlignHCenter;
    });
    using Self = TfrmEDOMDetail;
    plat::connectGuarded(btnCetak, &QPushButton::clicked, this, &Self::btnCetakClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &Self::btnKeluarClick);
    plat::connectGuarded(FormatAngka1, &QAction::triggered, this, &Self::FormatAngka1Click);
    plat::connectGuarded(Format1, &QAction::triggered, this, &Self::Format1Click);
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
}

TfrmEDOMDetail::~TfrmEDOMDetail() = default;

// Must be called once after construction. It sets PreviewMode back to 1, so a caller that wants to
// print without preview has to set 0 after this call.
void TfrmEDOMDetail::FormCreate()
{
    PreviewMode = 1;
    Image1->setPixmap(Shell().headerPicture());
    BuildLayout();
    LoadStudents();
    LoadScores();
    edtMatakuliah->setText(m_choice.course);
    edtKelas->setText(m_choice.classGroup + QStringLiteral(" / ")
                      + m_choice.curriculum);
    edtDosen->setText(m_choice.lecturer);
}

int TfrmEDOMDetail::DataRowCount() const
{
    int n = 0;
    for (int row = FirstDataRow; row < Grid->rowCount(); ++row)
        n += Grid->cell(1, row).isEmpty() ? 0 : 1;
    return n;
}

// Rebuilds headings and column map from the programme's questionnaire in two queries: first the
// size and caption of each group, then the criteria themselves. It leaves a single blank data row
// for LoadStudents to expand.
void TfrmEDOMDetail::BuildLayout()
{
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    QString captions[3];
    int counts[3] = {0, 0, 0};
    OpenQuery(q, edomdetail::kCounts, {{QStringLiteral("progdi_id"), m_choice.programmeKey}});
    for (int r = 0; r < q->recordCount(); ++r) {
        const int group = q->fieldAt(r, QStringLiteral("f_kelompokedom_id")).asString().toInt();
        // The arrays have three slots indexed by group - 1, so another number would write outside
        // them. An empty or non-numeric id becomes 0 in toInt and is skipped here too.
        if (group < 1 || group > 3)
            continue;
        counts[group - 1] = q->fieldAt(r, QStringLiteral("jumlah")).asString().toInt();
        captions[group - 1] = q->fieldAt(r, QStringLiteral("f_keterangan")).asString();
    }
    CriteriaCountA = counts[0];
    CriteriaCountB = counts[1];
    CriteriaCountC = counts[2];
    OpenQuery(q, edomdetail::kCriteria, {{QStringLiteral("progdi_id"), m_choice.programmeKey}});
    const int n = q->recordCount();
    // Columns 0 to 3 hold number, id, NIM and name, and the criteria follow from column 4. With 10
    // criteria they fill 4 to 13, the average is column 14, the comment column 15, and the grid
    // has 10 + 6 = 16 columns.
    AverageCol = 4 + n;

    plat::GridUpdate update(Grid);
    Grid->setFixedRows(2);   // the groups' captions above the criteria's codes
    Grid->setColCount(n + 6);
    Grid->setRowCount(3);
    // The layout is also rebuilt over a filled grid, so old headings and the first data row are
    // blanked. The empty id cell that results is what the other methods take as "no student here".
    for (int c = 0; c < n + 6; ++c)
        for (int r = 0; r < 3; ++r)
            Grid->setCell(c, r, QString());
    Grid->setFixedCols(4);
    for (int r = 0; r < 3; ++r)
        Grid->setRowHeight(r, 30);
    Grid->setDefaultRowHeight(25);
    // Emptied first, or a criterion that has left the questionnaire would still point to a column
    // now used by something else.
    m_criterionCol.clear();
    for (int r = 0; r < n; ++r) {
        const int group = q->fieldAt(r, QStringLiteral("f_kelompokedom_id")).asString().toInt();
        const int number = q->fieldAt(r, QStringLiteral("f_nomorsoal")).asString().toInt();
        // The heading code joins kelompok and question number: a kelompok of B with number 3 shows
        // as B3.
        Grid->setCell(4 + r, 1, q->fieldAt(r, QStringLiteral("kelompok")).asString() + QString::number(number));
        m_criterionCol.insert({group, number}, 4 + r);
    }
    // A group's caption heads its columns, which run by the group's count.
    int start = 4;
    // With counts of 5, 0 and 3, the first caption covers columns 4 to 8, the second group is
    // passed over with start still at 9, and the third covers 9 to 11.
    for (int g = 0; g < 3; ++g) {
        if (counts[g] > 0) {
            Grid->setCell(start, 0, captions[g]);
            Grid->setTitleSpan(start, 0, counts[g]);
        }
        start += counts[g];
    }
    // These columns have no criterion code in the second heading row, so their title spans both
    // rows.
    for (int col : {0, 2, 3, AverageCol})
        Grid->setTitleSpan(col, 0, 1, 2);
    Grid->setCell(0, 0, QStringLiteral("NO"));
    Grid->setCell(1, 0, QStringLiteral("ID"));
    Grid->setCell(2, 0, QStringLiteral("N I M"));
    Grid->setCell(3, 0, QStringLiteral("N A M A"));
    Grid->setCell(AverageCol, 0, QStringLiteral("RATA"));
    Grid->setCell(AverageCol + 1, 0, QStringLiteral("KOMENTAR"));
    Grid->autoSizeColumns(20);
    Grid->setColWidth(0, 50);
    Grid->setColWidth(1, 50);
    Grid->setColWidth(2, 100);
    Grid->setColWidth(3, 100);
    Grid->setColWidth(AverageCol, 100);
}

// Writes one row per student with the stored average and comment, leaving the criterion cells for
// LoadScores. It needs the AverageCol of the current layout.
void TfrmEDOMDetail::LoadStudents()
{
    plat::WaitCursor busy;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, edomdetail::kStudents,
              {{QStringLiteral("jadwal_id"), m_choice.scheduleId},
               {QStringLiteral("dosen_id"), m_choice.lecturerId}});
    plat::GridUpdate update(Grid);
    const int n = q->recordCount();
    // Keeps at least one data row: no students give 3 rows with the last one blank, and 25
    // students give 27.
    Grid->setRowCount(FirstDataRow + std::max(n, 1));
    for (int r = 0; r < n; ++r) {
        const int row = FirstDataRow + r;
        Grid->setCell(0, row, QString::number(r + 1));
        Grid->setCell(1, row, q->fieldAt(r, QStringLiteral("f_mahasiswa_id")).asString());
        Grid->setCell(2, row, q->fieldAt(r, QStringLiteral("f_npm")).asString());
        Grid->setCell(3, row, q->fieldAt(r, QStringLiteral("f_nama")).asString());
        Grid->setCell(AverageCol, row, q->fieldAt(r, QStringLiteral("f_rata")).asString());
        Grid->setCell(AverageCol + 1, row, q->fieldAt(r, QStringLiteral("f_komentar")).asString());
    }
    Grid->autoSizeColumns(20);
    Grid->autoSizeRows(10);
    // The heading heights are set after autoSizeRows so that the automatic sizing does not decide
    // them.
    Grid->setRowHeight(0, 30);
    Grid->setRowHeight(1, 30);
    Grid->hideColumn(1);
    Grid->setCurrentCell(2, FirstDataRow);  // not on the criteria heading row
    DM->SaveSnapshot(QStringLiteral("rptRekapEdomDetail.cds"));  // runs the query again and closes it
}

// Runs one query per student, taking the id from column 1, so LoadStudents must have filled the
// rows. The blank row of an empty class is skipped.
void TfrmEDOMDetail::LoadScores()
{
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    for (int row = FirstDataRow; row < Grid->rowCount(); ++row) {
        const QString student = Grid->cell(1, row);
        if (student.isEmpty())
            continue;
        OpenQuery(q, edomdetail::kScores,
                  {{QStringLiteral("mahasiswa_id"), student},
                   {QStringLiteral("dosen_id"), m_choice.lecturerId},
                   {QStringLiteral("jadwal_id"), m_choice.scheduleId}});
        // Each score goes under its own criterion: a skipped criterion leaves its cell empty.
        for (int r = 0; r < q->recordCount(); ++r) {
            const int group = q->fieldAt(r, QStringLiteral("f_kelompokedom_id")).asString().toInt();
            const int number = q->fieldAt(r, QStringLiteral("f_nomorsoal")).asString().toInt();
            // Looks the column up by group and number: if group 1 has 5 criteria and group 2 is
            // numbered from 1, the pair 2 and 3 gives column 4 + 5 + 2 = 11. A score whose
            // criterion is not in the layout gets -1 and is ignored.
            const int col = m_criterionCol.value({group, number}, -1);
            if (col >= 0)
                Grid->setCell(col, row, q->fieldAt(r, QStringLiteral("f_nilai")).asString());
        }
        // Comes after the loop because taking the snapshot closes the query the loop reads from.
        DM->SaveSnapshot(QStringLiteral("rptRekapEdomDetail.cds"));
    }
}

// Delete removes the current student's answers for this class and lecturer after a confirmation.
// The checks before the question keep it from being asked on a heading row or on the blank row.
void TfrmEDOMDetail::GridKeyDown(int key)
{
    if (key != Qt::Key_Delete)
        return;
    const QString student = Grid->cell(1, Grid->currentRow());
    if (Grid->currentRow() >= FirstDataRow && !student.isEmpty()
        && plat::dialogs().confirm(QStringLiteral("Confirm"), QStringLiteral("Apakah Data EDOM Mahasiswa ini Akan DiHapus ?")))
        ExecuteStatement(edomdetail::kDelete,
                         {{QStringLiteral("jadwal_id"), m_choice.scheduleId},
                          {QStringLiteral("dosen_id"), m_choice.lecturerId},
                          {QStringLiteral("mahasiswa_id"), student}});
    // Reloads in the same order as FormCreate, whether or not something was deleted. BuildLayout
    // cuts the grid back to one blank row first; LoadScores writes only the scores it finds, so
    // otherwise old scores could remain beside students who moved up.
    BuildLayout();
    LoadStudents();
    LoadScores();
}

// popup() returns at once, so nothing is printed here; the chosen menu action starts the print.
void TfrmEDOMDetail::btnCetakClick() { PopupMenu1->popup(QCursor::pos()); }

namespace edomdetail {
// The result stays empty unless QueryScalar fills it, and it is then printed as an empty text.
QString ViceDean(const QString &programme)
{
    QString wadek;
    QueryScalar(kViceDean, wadek, {{QStringLiteral("progdi_id"), programme}});
    return wadek;
}
} // namespace edomdetail

// Sets the variables both formats share. Call it once the template is loaded and old variables are
// cleared, since a later clear would drop them.
void TfrmEDOMDetail::SetCommonVariables(const QString &wadek)
{
    frReport1->setVariable(QStringLiteral("semester"), m_choice.semester.toUpper());
    frReport1->setVariable(QStringLiteral("thakad"), m_choice.year.toUpper());
    frReport1->setVariable(QStringLiteral("tanggal"), fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY "), ServerNow()));
    frReport1->setVariable(QStringLiteral("progdi"), m_choice.programmeName.toUpper());
    frReport1->setVariable(QStringLiteral("dosen"), m_choice.lecturer.toUpper());
    frReport1->setVariable(QStringLiteral("matakuliah"), m_choice.course.toUpper());
    frReport1->setVariable(QStringLiteral("wadek"), wadek.toUpper());
}

// TakePages counts only when PreviewMode is 0: it then receives the prepared pages and nothing
// goes to the printer. With any other mode the preview opens, even if a callback is set.
void TfrmEDOMDetail::ShowOrPrint()
{
    if (PreviewMode == 0 && TakePages)
        TakePages(frReport1->prepare());
    else if (PreviewMode == 0)
        frReport1->print(false);
    else
        frReport1->showPreviewWindow();
}

// Copies the grid into rpt_edomevaluasi, one row per student, then saves those rows and the
// criteria as snapshots and prints from the files. What is printed is therefore what the grid last
// loaded.
void TfrmEDOMDetail::FormatAngka1Click()
{
    const QString wadek = edomdetail::ViceDean(m_choice.programmeKey);
    const QString progdi = m_choice.programmeKey;
    // Removes the rows of an earlier print with the same keys; without this, the inserts below
    // would list students twice.
    ExecuteStatement(edomdetail::kClearFormatI, {{QStringLiteral("progdi_id"), progdi},
                                                 {QStringLiteral("komputer"), gComputerName},
                                                 {QStringLiteral("username"), gUserName}});
    // Counts of 12, 8 and 5 put the groups at columns 4, 16 and 24, matching the order in which
    // BuildLayout laid them out.
    const int startA = 4, startB = 4 + CriteriaCountA, startC = 4 + CriteriaCountA + CriteriaCountB;
    const int rows = DataRowCount();
    setWindowTitle(QString::number(rows));
    QString sql = QStringLiteral("INSERT INTO rpt_edomevaluasi (f_progdi_id, f_komputer, f_username, f_mahasiswa_id, f_nim, "
                                 "f_nama");
    QString values = QStringLiteral("VALUES (cint4(:progdi_id), :komputer, :username, cint4(:mahasiswa_id), :nim, :nama");
    // Extends the column list and the placeholder list in the same pass, so the two stay in the
    // same order: f_a1 pairs with :a1, up to f_c6 with :c6.
    const auto addBlock = [&](QChar letter, int max) {
        for (int k = 1; k <= max; ++k) {
            sql += QStringLiteral(", f_%1%2").arg(letter).arg(k);
            values += QStringLiteral(", :%1%2").arg(letter).arg(k);
        }
    };
    addBlock(u'a', edomdetail::kMaxA);
    addBlock(u'b', edomdetail::kMaxB);
    addBlock(u'c', edomdetail::kMaxC);
    sql += QStringLiteral(", f_rata) ") + values + QStringLiteral(", :rata)");
    plat::Query *q = DM->ZQuerySQL;
    q->close();
    // The statement is set once and executed for each student. Every placeholder is bound again in
    // each pass, so no value carries over from the row before.
    q->setSql(sql);
    for (int row = FirstDataRow; row < Grid->rowCount(); ++row) {
        if (Grid->cell(1, row).isEmpty())
            continue;
        q->bind(QStringLiteral("progdi_id"), progdi)
            .bind(QStringLiteral("komputer"), gComputerName)
            .bind(QStringLiteral("username"), gUserName)
            .bind(QStringLiteral("mahasiswa_id"), Grid->cell(1, row))
            .bind(QStringLiteral("nim"), Grid->cell(2, row))
            .bind(QStringLiteral("nama"), Grid->cell(3, row))
            .bind(QStringLiteral("rata"), Grid->cell(AverageCol, row));
        // For a group b of 8 criteria starting at column 16, b1 reads column 16 and b8 column 23,
        // while b9 and b10 have no column and take the fallback.
        const auto bindBlock = [&](QChar letter, int max, int start, int count) {
            for (int k = 1; k <= max; ++k) {
                // Criteria past the count, and a skipped criterion, print as "0".
                const QString text = k <= count ? Grid->cell(start + k - 1, row) : QString();
                q->bind(QStringLiteral("%1%2").arg(letter).arg(k), text.isEmpty() ? QStringLiteral("0") : text);
            }
        };
        bindBlock(u'a', edomdetail::kMaxA, startA, CriteriaCountA);
        bindBlock(u'b', edomdetail::kMaxB, startB, CriteriaCountB);
        bindBlock(u'c', edomdetail::kMaxC, startC, CriteriaCountC);
        q->execute();
    }
    q->close();
    {
        plat::Query *rs = DM->ZQueryRs;
        ClosingQuery closing{rs};
        OpenQuery(rs, edomdetail::kFormatIRows, {{QStringLiteral("progdi_id"), progdi},
                                                 {QStringLiteral("komputer"), gComputerName},
                                                 {QStringLiteral("username"), gUserName}});
        // Each snapshot is taken before the next OpenQuery, because both results pass through the
        // same query object.
        DM->SaveSnapshot(QStringLiteral("rpt_edomevaluasi.cds"));
        OpenQuery(rs, edomdetail::kProgrammeCriteria, {{QStringLiteral("progdi_id"), progdi}});
        DM->SaveSnapshot(QStringLiteral("rpt_edom.cds"));
    }
    gReportFile = QStringLiteral("rptEvaluasiEDOM.frf");
    gCdsFile = QStringLiteral("rpt_edom.cds");
    RsReport->close();
    RsReport->loadFromFile(gCdsDir + QStringLiteral("rpt_edomevaluasi.cds"));
    RsReport1->close();
    RsReport1->loadFromFile(gCdsDir + QStringLiteral("rpt_edom.cds"));
    // Clearing comes before every setVariable below, so values from a previous print with this
    // report object do not linger.
    frReport1->clearVariables();
    frReport1->loadFromFile(gReportDir + gReportFile);
    frReport1->setDataset(RsReport);
    // Our report road prints one dataset: the criteria list goes to the template as text.
    QStringList legend;
    // Builds one line per criterion, such as "A3. " followed by its text, using the same code as
    // the grid's heading so readers can match the two.
    for (int r = 0; r < RsReport1->recordCount(); ++r)
        legend << RsReport1->text(r, RsReport1->fieldIndex(QStringLiteral("kelompok")))
                      + RsReport1->text(r, RsReport1->fieldIndex(QStringLiteral("f_nomorsoal"))) + QStringLiteral(". ")
                      + RsReport1->text(r, RsReport1->fieldIndex(QStringLiteral("f_kriteria")));
    frReport1->setVariable(QStringLiteral("kriteria"), legend.join(u'\n'));
    frReport1->setVariable(QStringLiteral("nrecord"), rows);
    SetCommonVariables(wadek);
    ShowOrPrint();
}

void TfrmEDOMDetail::Format1Click()
{
    const QString wadek = edomdetail::ViceDean(m_choice.programmeKey);
    PrepareSnapshotReport(frReport1, RsReport, QStringLiteral("rptEDOMRekap.frf"), QStringLiteral("rpt_edomevaluasi_detil.cds"),
                          edomdetail::kFormatII,
                          {{QStringLiteral("progdi_id"), m_choice.programmeKey},
                           {QStringLiteral("jadwal_id"), m_choice.scheduleId},
                           {QStringLiteral("dosen_id"), m_choice.lecturerId}});
    frReport1->setVariable(QStringLiteral("universitas"), gUniversityName);
    frReport1->setVariable(QStringLiteral("kurikulum"), m_choice.curriculum);
    SetCommonVariables(wadek);
    ShowOrPrint();
}
