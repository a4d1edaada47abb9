/*
 * Lists the students of one programme and class list who filled in their KRS for the chosen
 * period, and shows the card of the one double-clicked. FormCreate fills the selectors; a change
 * of any of them empties the grid until btnBrowseClick loads it through DM->ZQueryRs. The card
 * takes its student from the grid row but its period, faculty and signatory from the controls, so
 * emptying the grid is what keeps the two in step. The row's snapshot is written before its card
 * is prepared.
 */
#include "krs/unitKRSCetakAll.h"

#include "core/busybutton.h"
#include "core/fillers.h"
#include "core/forminstance.h"
#include "core/helpers.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "krs/krscard.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"

TfrmKRSCetakAll *frmKRSCetakAll = nullptr;

namespace {
// Must stand above kCetakAllStudents, which takes it into its %1 when the constants are built in
// file order; %2 and %3 stay open for KrsCetakAllStudentsSql.
const QString kCetakAllPeriod = QStringLiteral(":thakad, cint2(:semester), cint2(:perkuliahan)");
// The period's figures and the credit limit come from the inlined row functions, not a call
// per student and column.
const QString kCetakAllStudents = QStringLiteral(
    " SELECT m.f_mahasiswa_id, m.f_npm, m.f_nama, m.f_nirm, fn_peminatan(m.f_peminatan_id), "
    "fn_namadosen(m.f_dosenpembimbing_id_1), p.f_saldo as fn_saldosemester, p.f_sks as fn_skssemester, "
    "x.f_maxsks as fn_maxsks, fn_statusmahasiswa_teks(7, p.f_status7) as StatusAkademik, "
    "fn_statusmahasiswa_teks(2, p.f_status2) as SahKRS, fn_statusmahasiswa_teks(1, p.f_status1) as CetakKRS from "
    "tbl_mahasiswa m cross join lateral fn_periodemhs(m.f_mahasiswa_id, %1) p cross join lateral "
    "fn_maxsks_baris(m.f_mahasiswa_id, m.f_progdi_id) x where m.f_progdi_id = cint8(:progdi_id) %2%3 and "
    "p.f_isikrs = 1 and m.f_daftarkelas_id = cint8(:daftarkelas_id) order by m.f_npm ")
                                          .arg(kCetakAllPeriod);
// Both status conditions test p, the period row the statement already joins, and the same
// f_status2 that gives the SahKRS column, so filter and display cannot disagree.
const QString kCetakAllSah = QStringLiteral(" and p.f_status2 = 1 ");
const QString kCetakAllBelumSah = QStringLiteral(" and p.f_status2 = 0 ");
const QString kCetakAllCohort = QStringLiteral(" and m.f_angkatan = cint2(:angkatan) ");
const QString kCetakAllAllCohorts = QStringLiteral("Semua Angkatan");

// In the order of the Col enum, as a title's place is its column: "SKS Maks" is the twelfth and
// heads ColSksMaks, 11. A new column has to go into both at the same place.
const QStringList &cetakAllTitles()
{
    static const QStringList titles{
        QStringLiteral("No"),          QStringLiteral("Print"),          QStringLiteral("ID MHS"),
        QStringLiteral("N I M"),       QStringLiteral("N A M A"),        QStringLiteral("N I R M"),
        QStringLiteral("Dosen PA"),    QStringLiteral("Peminatan"),      QStringLiteral("Saldo Semester"),
        QStringLiteral("Status Akademik"), QStringLiteral("SKS Program"), QStringLiteral("SKS Maks"),
        QStringLiteral("Status Sah"),  QStringLiteral("Status Cetak")};
    return titles;
}
} // namespace

QString KrsCetakAllStudentsSql(int filter, bool oneCohort)
{
    // Filter 0 adds f_status2 = 1 and filter 1 adds f_status2 = 0; 2 adds nothing, and neither
    // does -1, a combo with no choice. :angkatan is in the text only with oneCohort, so the caller
    // binds it only then.
    const QString status = filter == 0 ? kCetakAllSah : filter == 1 ? kCetakAllBelumSah : QString();
    return kCetakAllStudents.arg(status, oneCohort ? kCetakAllCohort : QString());
}

TfrmKRSCetakAll::TfrmKRSCetakAll(QWidget *parent) : QWidget(parent), m_instance(frmKRSCetakAll, this)
{
    setupUi(this);
    // Closing deletes the window, and RsReport and frReport1 with it as its children.
    setAttribute(Qt::WA_DeleteOnClose);
    RsReport = new plat::ClientDataset(this);
    frReport1 = new plat::Report(this);
    frReport1->setObjectName(QStringLiteral("frReport1"));
    cmbJurusan->setDisplayColumn(2);
    cmbDaftarKelas->setDisplayColumn(1);
    cmbSemester->setDisplayColumn(1);

    Grid->setFixedRows(1);
    Grid->setBanding(true);
    Grid->setColumnEditable(ColPrint);
    Grid->setCanEditHook([](int col, int row) { return col == ColPrint && row >= 1; });
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &horizontal) {
        // In the data rows columns 2 to 7, the ID to Peminatan, go left; the balance (8) and what
        // follows are centred, as is the whole heading row.
        horizontal = (row > 0 && col >= ColIdMhs && col <= ColPeminatan) ? Qt::AlignLeft : Qt::AlignHCenter;
    });

    using Self = TfrmKRSCetakAll;
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &Self::cmbJurusanClick);
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &Self::cmbDaftarKelasClick);
    // The cast gives the list one element type, since cmbSemester is of a class derived from
    // QComboBox; without it the braces would not compile.
    for (QComboBox *box : {cmbThakad, static_cast<QComboBox *>(cmbSemester), cmbPerkuliahan, cmbAngkatan, cmbFilter})
        plat::connectGuarded(box, &QComboBox::activated, this, &Self::cmbThakadClick);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &Self::btnBrowseClick);
    plat::connectGuarded(cekAll, &QCheckBox::clicked, this, &Self::cekAllClick);
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, &Self::GridDblClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &Self::btnKeluarClick);
}

void TfrmKRSCetakAll::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillProgdiComboForUser(cmbJurusan);
    FillClassComboForUser(cmbDaftarKelas);
    // Needs the class combo filled, because the semesters offered depend on column 2 of the chosen
    // class list.
    cmbDaftarKelasClick();
    FillAcademicYearCombo(cmbThakad);
    FillLectureKinds(cmbPerkuliahan);
    cmbFilter->clear();
    // The order is the filter number that KrsCetakAllStudentsSql expects: 0 valid, 1 not yet
    // valid, 2 no filter.
    cmbFilter->addItems({QStringLiteral("SAH"), QStringLiteral("BELUM SAH"), QStringLiteral("TANPA FILTER")});
    cmbFilter->setCurrentIndex(2);
    cmbAngkatan->clear();
    FillYearCombo(cmbAngkatan);
    // Put in front after the years are filled, so that index 0 means all cohorts and LoadStudents
    // can test for an index above 0. The choice then falls on the last entry: with five years
    // there are six entries and index 5 is chosen; with no years it is index 0, all cohorts.
    cmbAngkatan->insertItem(0, kCetakAllAllCohorts);
    cmbAngkatan->setCurrentIndex(cmbAngkatan->count() - 1);
    cmbJurusanClick();
}

void TfrmKRSCetakAll::cmbJurusanClick()
{
    // The signatory follows the programme alone. ShowCard prints the text that edtPejabat holds
    // when the card is opened.
    edtPejabat->setText(KrsCardSignatory(cmbJurusan->chosenKey()));
    InitGrid();
}

void TfrmKRSCetakAll::cmbDaftarKelasClick()
{
    FillSemesterCombo(cmbSemester, cmbDaftarKelas->columnText(2));
    InitGrid();
}

void TfrmKRSCetakAll::InitGrid()
{
    plat::GridUpdate update(Grid);
    Grid->initList(cetakAllTitles());
    Grid->setFixedCols(1);
    Grid->setRowHeight(0, 30);
    Grid->setDefaultRowHeight(25);
    Grid->setCheckBoxColumn(ColPrint);
    Grid->autoSizeColumns(10);
    // Hidden but still filled: GridDblClick, the snapshot and the card read the student's ID from
    // this column.
    Grid->hideColumn(ColIdMhs);
}

void TfrmKRSCetakAll::btnBrowseClick()
{
    RunWithButtonDisabled(btnBrowse, [this] { LoadStudents(); });
}

void TfrmKRSCetakAll::LoadStudents()
{
    const int filter = cmbFilter->currentIndex();
    // Read once and used for both the statement and the binding below, so that :angkatan is bound
    // exactly when the text contains it.
    const bool oneCohort = cmbAngkatan->currentIndex() > 0;
    InitGrid();
    plat::WaitCursor wait;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    // The query belongs to the data module and not to this window, so it is closed before it gets
    // a new text.
    q->close();
    q->setSql(KrsCetakAllStudentsSql(filter, oneCohort));
    for (const auto &[name, value] : AcademicPeriod::FromSelectors(cmbThakad, cmbSemester, cmbPerkuliahan).Params())
        q->bind(name, value);
    q->bind(QStringLiteral("progdi_id"), cmbJurusan->chosenKey());
    q->bind(QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey());
    if (oneCohort)
        q->bind(QStringLiteral("angkatan"), cmbAngkatan->currentText());
    q->open();
    // Puts a blank before the number, so 12345 stands in the cell as " 12345". ShowCard passes the
    // cell on as it is, blank included.
    const auto blankPrefixed = [](const plat::RowSource &src, int row) {
        return QLatin1Char(' ') + src.text(row, src.fieldIndex(QStringLiteral("f_npm")));
    };
    const auto saldo = [](const plat::RowSource &src, int row) {
        return FormatThousands(src.text(row, src.fieldIndex(QStringLiteral("fn_saldosemester"))));
    };
    plat::GridUpdate update(Grid);
    Grid->loadRows(*q, {{ColIdMhs, "f_mahasiswa_id"},
                        {ColNIM, plat::GridField::Format(blankPrefixed)},
                        {ColNama, "f_nama"},
                        {ColNIRM, "f_nirm"},
                        {ColDosen, "fn_namadosen"},
                        {ColPeminatan, "fn_peminatan"},
                        {ColSaldo, plat::GridField::Format(saldo)},
                        {ColStatusAkademik, "StatusAkademik"},
                        {ColSksProgram, "fn_skssemester"},
                        {ColSksMaks, "fn_maxsks"},
                        {ColStatusSah, "SahKRS"},
                        {ColStatusCetak, "CetakKRS"}});
    // The columns are fitted again now that the rows are in, and the ID column is hidden once more
    // after that.
    Grid->autoSizeColumns(10);
    Grid->hideColumn(ColIdMhs);
    Grid->numberRows();
}

// The ticks are the operator's own marks; no action reads them.
void TfrmKRSCetakAll::cekAllClick() { Grid->setAllChecked(ColPrint, cekAll->isChecked()); }

void TfrmKRSCetakAll::GridDblClick(int /*col*/, int row)
{
    // Leaves out the heading row, an empty list and a row without an ID, so that no snapshot is
    // written without a student.
    if (row < 1 || Grid->isEmptyList() || Grid->cell(ColIdMhs, row).isEmpty())
        return;
    WriteCardSnapshot(row);
    ShowCard(row);
}

namespace {
// The snapshot and the card both take their period from here, so they name the same one. The
// snapshot needs only the period member, the card the whole ShownPeriod.
ShownPeriod cetakAllPeriod(const TfrmKRSCetakAll *f)
{
    return ShownPeriod::FromSelectors(f->cmbThakad, f->cmbSemester, f->cmbPerkuliahan);
}
} // namespace

void TfrmKRSCetakAll::WriteCardSnapshot(int row)
{
    WriteKrsCardSnapshot(Grid->cell(ColIdMhs, row), cetakAllPeriod(this).period);
}

// The card as the entry windows show it, but numbered 1, without marking the KRS printed, and
// with a preview that can only be zoomed and closed.
void TfrmKRSCetakAll::ShowCard(int row)
{
    KrsCardStudent student;
    // The student's data comes from the cells and not from a new query, so the card shows him as
    // the list was loaded.
    student.id = Grid->cell(ColIdMhs, row);
    student.nama = Grid->cell(ColNama, row);
    student.nim = Grid->cell(ColNIM, row);
    student.nirm = Grid->cell(ColNIRM, row);
    student.dosen = Grid->cell(ColDosen, row);
    student.peminatan = Grid->cell(ColPeminatan, row);
    student.fakultas = cmbJurusan->columnText(2);
    student.namapejabat = edtPejabat->text();
    student.nocetakan = QStringLiteral("1");
    // Gives the report its student, period and dataset, and so has to come before prepare().
    PrepareKrsCard(frReport1, RsReport, student, cetakAllPeriod(this));
    frReport1->prepare();
    frReport1->showPreviewWindow({.buttons = plat::PreviewZoom | plat::PreviewExit, .zoom = plat::ReportZoom::WholePage});
}
