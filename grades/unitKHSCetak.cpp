/*
 * Lists the students matching the chosen filters and turns grid rows into result cards. For each
 * card BuildKHSSnapshot writes the course rows to a snapshot file and reads the credit figures,
 * then PrepareKHS loads that file into the report and records the card; the second relies on the
 * first having run for the same m_printRow. Batch printing and the double-click preview share
 * these two steps, the report object and the figures, so cards are made one at a time. The period
 * is read from the combo boxes again for each card, which is why changing a filter empties the
 * list.
 */
#include "grades/unitKHSCetak.h"

#include "core/busybutton.h"
#include "core/fillers.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/periodchoices.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/signatory.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/report.h"
#include "platform/reportbatch.h"
#include "platform/waitcursor.h"

#include <QApplication>

TfrmKHSCetak *frmKHSCetak = nullptr;

const QString TfrmKHSCetak::kAskPrint =
    QStringLiteral("Anda Yakin Ingin Mencetak Semua Record   ? \r\nProgram Hanya Mencetak Record Terpilih  ");
const QString TfrmKHSCetak::kOwes =
    QStringLiteral("Mahasiswa Masih Memiliki Tagihan Yang Belum LUNAS , Cetak KHS Tidak Dapat DiProses");

namespace khscetak {
// The period's figures and the credit limit come from the inlined row functions, not a call
// per student and column.
const QString kStudents = QStringLiteral(
    " SELECT m.f_mahasiswa_id, m.f_npm, m.f_nama, m.f_nirm, fn_peminatan(m.f_peminatan_id), "
    "fn_namadosen(m.f_dosenpembimbing_id_1), p.f_saldo as fn_saldosemester, p.f_sks as fn_skssemester, "
    "x.f_maxsks as fn_maxsks, fn_statusmahasiswa_teks(7, p.f_status7) as StatusAkademik, "
    "fn_statusmahasiswa_teks(4, p.f_status4) as CetakKHS from tbl_mahasiswa m cross join lateral "
    "fn_periodemhs(m.f_mahasiswa_id, :thakad, cint2(:semester), cint2(:perkuliahan)) p cross join lateral "
    "fn_maxsks_baris(m.f_mahasiswa_id, m.f_progdi_id) x where m.f_progdi_id = cint4(:progdi_id) ");
// Fits between kStudents, which already has its where clause, and kWithKrs, which ends in the
// order by; it cannot be appended after the latter.
const QString kCohort = QStringLiteral(" and m.f_angkatan = cint4(:angkatan) ");
const QString kWithKrs = QStringLiteral(" and p.f_isikrs = 1 and m.f_daftarkelas_id = cint4(:daftarkelas_id) order by m.f_npm ");
// Grade points are the value of the letter grade times the course's credits: a grade worth 3 in a
// 2-credit course gives 6. The programme id is needed because the letter's value is looked up per
// programme.
const QString kCourses = QStringLiteral(
    " select f_krs_id,f_kodemk, f_namamk, f_sks, f_kelas,  (fn_nilaimutu_baru(f_nilaihuruf, cint8(:progdi_id))*f_sks) "
    "as f_nilaimutu ,f_nilaihuruf,  fn_nilailama(f_krs_id)  from v_krsmatakuliahkelas where  f_mahasiswa_id = "
    "cint8(:mahasiswa_id)  and f_thakad =:thakad and f_semester = cint2(:semester) and f_perkuliahan = "
    "cint2(:perkuliahan)  order by f_kodemk ");
const QString kIps = QStringLiteral(
    " select fn_ipsemester(cint8(:mahasiswa_id), :thakad, cint2(:semester), cint2(:perkuliahan)) from tbl_mahasiswa "
    "where f_mahasiswa_id = cint8(:mahasiswa_id)");
const QString kHistory = QStringLiteral(
    " select f_ips, f_skssemester , f_skssemester_lulus from tbl_mahasiswahistori  where (f_mahasiswa_id , f_thakad, "
    "f_semester, f_perkuliahan ) = (cint8(:mahasiswa_id), :thakad, cint2(:semester), cint2(:perkuliahan))");
const QString kLimit = QStringLiteral(
    " select fn_ipkmhs(cint8(:mahasiswa_id)), fn_bebansks_nextsemester(cint8(:mahasiswa_id),:ips) ");
const QString kRecord = QStringLiteral(
    " select fn_prosesstatusmahasiswa(f_mahasiswa_id,4, :thakad, cint2(:semester), cint2(:perkuliahan), cint2(1)) from "
    "tbl_mahasiswa   where f_mahasiswa_id = cint8(:mahasiswa_id) ");
// Compared with the status text the server returns and also written into the grid after a preview,
// so it must match the server's wording exactly or printed rows lose their red background.
const QString kPrinted = QStringLiteral("Sudah DiCetak");

// Looks a field up by name for the computed columns of LoadStudents; a name the result does not
// have gives an empty string instead of an invalid column access.
QString cell(const plat::RowSource &src, int row, const char *field)
{
    const int col = src.fieldIndex(QString::fromLatin1(field));
    return col < 0 ? QString() : src.text(row, col);
}
} // namespace khscetak

QString KhsStudentsSql(bool oneCohort)
{
    return khscetak::kStudents + (oneCohort ? khscetak::kCohort : QString()) + khscetak::kWithKrs;
}

TfrmKHSCetak::TfrmKHSCetak(QWidget *parent) : QWidget(parent), m_instance(frmKHSCetak, this)
{
    // btnKeluarClick just calls close(); with this attribute Qt then deletes the form, so a
    // pointer to it must not be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setupUi(this);
    setObjectName(QStringLiteral("frmKHSCetak"));
    frReport1 = new plat::Report(this);
    RsReport = new plat::ClientDataset(this);
    // These two edits are never shown; they hold the signatory's name and post between
    // LoadSignatory, which fills them, and PrepareKHS, which puts them on the card.
    edtPejabat->hide();
    edtPejabatPangkat->hide();

    Grid->setFixedRows(1);
    Grid->setFixedCols(1);
    Grid->setSortOnTitleClick(true);
    Grid->setRowSelect(true);
    Grid->setCellVerticalAlignment(Qt::AlignTop);
    // Data cells from the student id to the specialisation, columns 2 to 7, are left-aligned; the
    // heading row and the other columns are centred.
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &h) {
        h = row > 0 && col >= KhsCol::MahasiswaId && col <= KhsCol::Peminatan ? Qt::AlignLeft : Qt::AlignHCenter;
    });
    // The heading row and the number column keep their normal look. The colour depends on the
    // cell's text, so changing the status cell is enough to turn a row red at the next repaint.
    Grid->setStyleHook([this](int col, int row, plat::CellStyle &style) {
        if (row < 1 || col == 0)
            return;
        if (Grid->cell(KhsCol::StatusCetak, row) == khscetak::kPrinted)
            style.background = QColor(Qt::red);
    });
    Grid->setColumnEditable(KhsCol::Print);
    Grid->setCanEditHook([](int col, int row) { return row > 0 && col == KhsCol::Print; });

    using Self = TfrmKHSCetak;
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &Self::cmbJurusanClick);
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &Self::cmbDaftarKelasClick);
    // The list in braces needs a single element type, hence the cast of the semester box. All four
    // boxes share one handler because a change in any of them only has to empty the list.
    for (QComboBox *box : {cmbThakad, static_cast<QComboBox *>(cmbSemester), cmbPerkuliahan, cmbAngkatan})
        plat::connectGuarded(box, &QComboBox::activated, this, &Self::cmbThakadClick);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &Self::btnBrowseClick);
    plat::connectGuarded(btnCetak, &QPushButton::clicked, this, &Self::btnCetakClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &Self::btnKeluarClick);
    plat::connectGuarded(cekAll, &QCheckBox::clicked, this, &Self::cekAllClick);
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, [this](int, int) { GridDblClick(); });
}

void TfrmKHSCetak::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillProgrammePeriodChoices(cmbJurusan, cmbDaftarKelas, cmbSemester, cmbThakad, cmbPerkuliahan);
    // Filling a box from code does not emit activated, so the handlers are called by hand. This
    // one must follow the filling of the class lists, as the semester choices depend on the chosen
    // list's column 2.
    cmbDaftarKelasClick();
    cmbAngkatan->clear();
    // "Semua Angkatan" has to stay at index 0, because LoadStudents takes any index above 0 as a
    // single cohort. The form still starts on the last entry of the box.
    cmbAngkatan->addItem(QStringLiteral("Semua Angkatan"));
    FillYearCombo(cmbAngkatan);
    cmbAngkatan->setCurrentIndex(cmbAngkatan->count() - 1);
    cmbJurusanClick();
}

void TfrmKHSCetak::cmbJurusanClick()
{
    // The signatory belongs to the programme, so it is read again with each change of programme;
    // the listed students belong to the previous one and are cleared.
    LoadSignatory();
    InitGrid();
}

void TfrmKHSCetak::cmbDaftarKelasClick()
{
    FillSemesterCombo(cmbSemester, cmbDaftarKelas->columnText(2));
    cmbSemester->setDisplayColumn(1);
    InitGrid();
}

void TfrmKHSCetak::LoadSignatory()
{
    const DocumentSignatory who = ReadDocumentSignatory(cmbJurusan->chosenKey());
    edtPejabatPangkat->setText(who.post);
    edtPejabat->setText(who.name);
}

void TfrmKHSCetak::InitGrid()
{
    // Printing stays off until LoadStudents finds rows. As the cards take their period from the
    // combo boxes, a list left standing after a filter change would be printed for the wrong
    // period.
    btnCetak->setEnabled(false);
    plat::GridUpdate update(Grid);
    // The thirteen headings follow the order of KhsCol, whose constants address the cells
    // everywhere else.
    Grid->initList({QStringLiteral("No"), QStringLiteral("Print"), QStringLiteral("ID MHS"), QStringLiteral("N I M"),
                    QStringLiteral("N A M A"), QStringLiteral("N I R M"), QStringLiteral("Dosen PA"),
                    QStringLiteral("Peminatan"), QStringLiteral("Saldo Semester"), QStringLiteral("Status Akademik"),
                    QStringLiteral("SKS Program"), QStringLiteral("SKS Maks"), QStringLiteral("Status Cetak")});
    Grid->setRowHeight(0, 30);
    Grid->setDefaultRowHeight(25);
    Grid->autoSizeColumns(15);
    Grid->hideColumn(KhsCol::MahasiswaId);
}

void TfrmKHSCetak::btnBrowseClick()
{
    RunWithButtonDisabled(btnBrowse, [this] { LoadStudents(); });
}

void TfrmKHSCetak::LoadStudents()
{
    using namespace KhsCol;
    // The same flag decides both whether the cohort condition is in the SQL and whether :angkatan
    // is bound, so text and parameters stay in step.
    const bool oneCohort = cmbAngkatan->currentIndex() > 0;
    InitGrid();
    {
        plat::WaitCursor busy;
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        // The lecture kind is sent as its position plus one, so the first entry, index 0, goes as
        // 1; the order of that box's entries therefore matters.
        SqlParamList params{{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                            {QStringLiteral("thakad"), cmbThakad->currentText()},
                            {QStringLiteral("semester"), cmbSemester->chosenKey()},
                            {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1},
                            {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()}};
        if (oneCohort)
            params.emplace_back(QStringLiteral("angkatan"), cmbAngkatan->currentText());
        OpenQuery(q, KhsStudentsSql(oneCohort), params);
        plat::GridUpdate update(Grid);
        // fn_namadosen and fn_peminatan have no alias in the query, so the column takes the
        // function's name. The aliases StatusAkademik and CetakKHS are unquoted and come back in
        // lower case, which is how they are written here.
        Grid->loadRows(*q, {{MahasiswaId, "f_mahasiswa_id"},
                            {Nim, [](const plat::RowSource &s, int r) { return QLatin1Char(' ') + khscetak::cell(s, r, "f_npm"); }},
                            {Nama, "f_nama"},
                            {Nirm, "f_nirm"},
                            {DosenPa, "fn_namadosen"},
                            {Peminatan, "fn_peminatan"},
                            {Saldo, [](const plat::RowSource &s, int r) {
                                 return FormatThousands(khscetak::cell(s, r, "fn_saldosemester"));
                             }},
                            {StatusAkademik, "statusakademik"},
                            {SksProgram, "fn_skssemester"},
                            {SksMaks, "fn_maxsks"},
                            {StatusCetak, "cetakkhs"}});
        // An empty list gets no tick boxes and leaves the print button disabled by InitGrid.
        if (!Grid->isEmptyList()) {
            Grid->setCheckBoxColumn(Print);
            btnCetak->setEnabled(true);
        }
    }
    plat::GridUpdate update(Grid);
    Grid->autoSizeColumns(10);
    Grid->hideColumn(MahasiswaId);
    Grid->numberRows();
}

// Works on the formatted cell, so the thousands separators are removed before the number is read.
// A balance of 0 passes, -1 does not; both the batch and the preview ask here.
bool TfrmKHSCetak::BalanceAllowsCard(const QString &saldoCell)
{
    return StrToIntOrZero(StripSeparators(saldoCell)) >= 0;
}

void TfrmKHSCetak::BuildKHSSnapshot()
{
    // m_printRow must already point at a student row; the callers set it just before this call.
    const QString mahasiswa = Grid->cell(KhsCol::MahasiswaId, m_printRow);
    const SqlParamList period{{QStringLiteral("mahasiswa_id"), mahasiswa},
                              {QStringLiteral("thakad"), cmbThakad->currentText()},
                              {QStringLiteral("semester"), cmbSemester->chosenKey()},
                              {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1}};
    // PrepareKHS opens the snapshot through this global name. The file name is the same for each
    // card, so a card must be loaded before the next one is built.
    gCdsFile = QStringLiteral("rptCetakKHS.cds");
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    q->close();
    DM->ZRs->close();
    q->setSql(khscetak::kCourses);
    for (const auto &[name, value] : period)
        q->bind(name, value);
    // Bound apart from the period list because only the course query has :progdi_id; the IPS and
    // history queries below reuse the list as it is.
    q->bind(QStringLiteral("progdi_id"), cmbJurusan->chosenKey());
    DM->SaveSnapshot(gCdsFile);

    // Cleared for each card, so a student without a history row gets zeros and not the figures of
    // the card before.
    CreditsPassed = 0;
    Ips = 0;
    CreditLimit = 0;
    // The value this query returns is not read; the Ips on the card comes from the history row
    // opened next.
    OpenQuery(q, khscetak::kIps, period);
    q->close();
    OpenQuery(q, khscetak::kHistory, period);
    if (!q->isEmpty()) {
        CreditsPassed = int(q->field(QStringLiteral("f_skssemester_lulus")).asInteger());
        Ips = q->field(QStringLiteral("f_ips")).asFloat();
    }
    q->close();
    // The IPS goes as text with a "." whatever the workstation's decimal sign.
    const QString ips = QString::number(Ips, 'g', 15).replace(QLatin1Char(','), QLatin1Char('.'));
    // Must follow the history query, since the credit limit for the next semester is worked out
    // from the Ips found there.
    OpenQuery(q, khscetak::kLimit, {{QStringLiteral("mahasiswa_id"), mahasiswa}, {QStringLiteral("ips"), ips}});
    if (!q->isEmpty())
        CreditLimit = int(q->field(QStringLiteral("fn_bebansks_nextsemester")).asInteger());
    q->close();
    QApplication::processEvents();
}

void TfrmKHSCetak::PrepareKHS()
{
    using namespace KhsCol;
    const int row = m_printRow;
    gReportFile = QStringLiteral("rptCetakKHS.frf");
    // The dataset is closed and reloaded for each card, because the file under the same name now
    // holds another student's courses.
    RsReport->close();
    RsReport->loadFromFile(gCdsDir + gCdsFile);
    // Variables of the previous card are dropped first; the ones below are then set anew from the
    // grid row, the combo boxes and the figures left by BuildKHSSnapshot.
    frReport1->clearVariables();
    frReport1->loadFromFile(gReportDir + gReportFile);
    frReport1->setDataset(RsReport);
    frReport1->setVariable(QStringLiteral("thakad"), (cmbSemester->columnText(1) + QStringLiteral(" - ")
                                                      + cmbPerkuliahan->currentText() + QStringLiteral(" - TAHUN ")
                                                      + cmbThakad->currentText()).toUpper());
    frReport1->setVariable(QStringLiteral("tanggal"), fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY "), ServerNow()));
    frReport1->setVariable(QStringLiteral("fakultas"), cmbJurusan->columnText(2));
    frReport1->setVariable(QStringLiteral("jurusan"), QString());
    frReport1->setVariable(QStringLiteral("nama"), Grid->cell(Nama, row));
    frReport1->setVariable(QStringLiteral("nim"), Grid->cell(Nim, row));
    frReport1->setVariable(QStringLiteral("nirm"), Grid->cell(Nirm, row));
    frReport1->setVariable(QStringLiteral("dosen"), Grid->cell(DosenPa, row));
    frReport1->setVariable(QStringLiteral("peminatan"), Grid->cell(Peminatan, row));
    frReport1->setVariable(QStringLiteral("skslulus"), CreditsPassed);
    // Rounded to two decimals before the helper formats it: 3.456 becomes "3.46".
    frReport1->setVariable(QStringLiteral("ips"), UpToTwoDecimalsText(QString::number(Ips, 'f', 2)));
    frReport1->setVariable(QStringLiteral("sksbatas"), CreditLimit);
    frReport1->setVariable(QStringLiteral("namapejabat"), edtPejabat->text());
    frReport1->setVariable(QStringLiteral("tandatangan"), edtPejabatPangkat->text());
    // The card counts as printed once it is prepared, previewed or not.
    ExecuteStatement(khscetak::kRecord, {{QStringLiteral("mahasiswa_id"), Grid->cell(MahasiswaId, row)},
                                         {QStringLiteral("thakad"), cmbThakad->currentText()},
                                         {QStringLiteral("semester"), cmbSemester->chosenKey()},
                                         {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1}});
}

void TfrmKHSCetak::btnCetakClick()
{
    using namespace KhsCol;
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"), kAskPrint))
        return;
    // Only collects the work: nothing is built or recorded until printBatch runs the functions.
    // Rows that are unticked, have no student id or have a negative balance are left out without a
    // message.
    QList<plat::BatchDocument> cards;
    for (int row = 1; row < Grid->rowCount(); ++row) {
        if (Grid->cell(MahasiswaId, row).isEmpty() || !Grid->isChecked(Print, row))
            continue;
        if (!BalanceAllowsCard(Grid->cell(Saldo, row)))
            continue;
        // The row is captured by value, so each function keeps its own number, while the cells are
        // read when it runs; the grid must keep its order until the batch ends. The grid's leading
        // blank before the NIM is trimmed from the title.
        cards.append({QStringLiteral("KHS ") + Grid->cell(Nim, row).trimmed(), [this, row] {
                          m_printRow = row;
                          BuildKHSSnapshot();
                          PrepareKHS();
                          return frReport1->prepare();
                      }});
    }
    TDM::Hold connection;
    // The flag matches PrepareKHS, which records the card before prepare() is called on the
    // report.
    plat::printBatch(cards, plat::RecordedBeforePrint::Yes);
}

void TfrmKHSCetak::GridDblClick()
{
    using namespace KhsCol;
    // The preview takes the current row whether or not it is ticked. The heading and rows without
    // a student id are ignored.
    const int row = Grid->currentRow();
    if (row < 1 || Grid->cell(MahasiswaId, row).isEmpty())
        return;
    if (!BalanceAllowsCard(Grid->cell(Saldo, row))) {
        ShowMessageBox(kOwes, 0);
        return;
    }
    m_printRow = row;
    BuildKHSSnapshot();
    PrepareKHS();
    frReport1->showPreviewWindow();
    // PrepareKHS has already recorded the card on the server, so the cell is updated without
    // reloading the list, and the repaint lets the style hook colour the row.
    Grid->setCell(StatusCetak, row, khscetak::kPrinted);
    Grid->viewport()->update();
}
