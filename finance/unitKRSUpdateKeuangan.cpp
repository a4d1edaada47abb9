/*
 * Lists the students of a programme who have KRS in a period, runs a server function for each of
 * them and exports the figures. The combos define the selection, and prepareSelection binds it for
 * the list, the billing file and the workbook alike. Recomputing and preparing the billing file go
 * through forEachStudent, which takes its ids from the grid, so the list has to be loaded first.
 * The two exports query the selection again instead of copying the grid. The steps share
 * DM->ZQueryRs, so each finishes with it before the next begins.
 */
#include "finance/unitKRSUpdateKeuangan.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "finance/fileopener.h"
#include "finance/krsbillingfile.h"
#include "finance/snapshotworkbook.h"
#include "finance/ledgergrid.h"
#include "finance/screenheader.h"
#include "platform/dataset.h"
#include "platform/gridexport.h"
#include "platform/guard.h"
#include "platform/krsbillingfile.h"
#include "platform/query.h"
#include "platform/waitcursor.h"

#include <QApplication>
#include <QDateTime>

TfrmKRSUpdateKeuangan *frmKRSUpdateKeuangan = nullptr;

namespace krs_update {
const QString kAllCohorts = QStringLiteral("Semua Angkatan");
// Spliced into kFigures as text, so its placeholders become part of the final statement and
// bindPeriod can set them.
const QString kPeriodArgs = QStringLiteral(":thakad, cint2(:semester), cint2(:perkuliahan)");
// Students of the programme with KRS in the period; the cohort, when chosen, is bound. The
// period's figures and the credit limit come from the inlined row functions, not a call per
// student and column.
const QString kFigures = QStringLiteral(
    " from tbl_mahasiswa m cross join lateral fn_periodemhs(m.f_mahasiswa_id, %1) p cross join lateral "
    "fn_maxsks_baris(m.f_mahasiswa_id, m.f_progdi_id) x where m.f_progdi_id = :progdi_id %2 and p.f_isikrs > 0 "
    "order by m.f_npm");
// The flag decides whether the statement contains :angkatan. It must come from the same byCohort
// test that prepareSelection uses, or a parameter would be bound that does not exist, or left
// unbound. The aliases are the names LoadStudents reads.
QString listSql(bool byCohort)
{
    return QStringLiteral(
               "select m.f_mahasiswa_id, m.f_npm, m.f_nama, p.f_saldo as fn_saldosemester, p.f_tagihan as "
               "fn_tagihansemester, p.f_pembayaran as fn_pembayaransemester, p.f_tagihanukv as fn_tagihanskssemester, "
               "p.f_sks as fn_skssemester, x.f_maxsks as fn_maxsks, fn_statusmahasiswa_teks(6, p.f_status6) as "
               "StatusAkademik")
           + kFigures.arg(kPeriodArgs, byCohort ? QStringLiteral(" and m.f_angkatan = cint2(:angkatan) ") : QString());
}
// The nine columns stand in the order of kFileHeading, since BitBtn2Click copies them by position.
// The fifth, fn_jumlahsemestermhs, goes under SEMESTER and the last, f_jenispembayaran, under
// KETERANGAN.
QString exportSql(bool byCohort)
{
    return QStringLiteral(
               "select f_nim, f_nama, f_thakad, f_tahap, fn_jumlahsemestermhs(f_mahasiswa_id), f_kodejenispembayaran, "
               "f_sks, f_saldo, f_jenispembayaran from v_keuangankrs where (f_progdi_id, f_thakad, f_semester, "
               "f_perkuliahan) = (cint(:progdi_id), :thakad, cint2(:semester), cint2(:perkuliahan)) %1 order by "
               "f_thakad, f_semester, f_perkuliahan, f_nim")
        .arg(byCohort ? QStringLiteral(" and f_angkatan = cint2(:angkatan) ") : QString());
}
// Draws on the same students and figures as listSql through kFigures. The aliases matter here
// because the sheet uses field names as its headings.
QString workbookSql(bool byCohort)
{
    return QStringLiteral(
               "select m.f_npm as nim, m.f_nama as nama, p.f_sks as sks_ambil, x.f_maxsks as batas_sks, p.f_tagihan as "
               "total_tagihan_semester, p.f_pembayaran as total_bayar_semester, p.f_saldo as saldo_akhir_semester, "
               "p.f_tagihanukv as tagihan_sks, fn_statusmahasiswa_teks(6, p.f_status6) as status_akademik")
           + kFigures.arg(kPeriodArgs, byCohort ? QStringLiteral(" and m.f_angkatan = cint2(:angkatan) ") : QString());
}
const QString kWorkbookCds = QStringLiteral("rptExportDataKeuanganKRS.cds");
const QString kRecompute = QStringLiteral(
    "select fn_verifikasiinputkrsmhs(cint8(:mahasiswa_id), :thakad, cint2(:semester), cint2(:perkuliahan))");
// Takes the same parameter names as kRecompute, which lets forEachStudent run either statement.
const QString kPrepare = QStringLiteral(
    "select fn_export_krs_keuangan_mhs(cint(:mahasiswa_id), :thakad, cint2(:semester), cint2(:perkuliahan))");
const QStringList kTitles = {"No", "ID MHS", "N I M", "N A M A", "Status Akademik", "SKS Program", "Batas SKS",
                             "Total Tagihan Semester", "Total Bayar Semester", "Saldo Akhir Semester", "Tagihan UKV"};
const QStringList kFileHeading = {"NIM", "NAMA", "THAKAD", "TAHAP", "SEMESTER", "KODEMA", "SKS", "SALDO", "KETERANGAN"};
} // namespace krs_update

TfrmKRSUpdateKeuangan::TfrmKRSUpdateKeuangan(QWidget *parent) : QWidget(parent), m_instance(frmKRSUpdateKeuangan, this)
{
    setupUi(this);
    // Qt deletes the widget once it is closed, so it must be created with new and not used after
    // closing.
    setAttribute(Qt::WA_DeleteOnClose);
    Image1 = AddScreenHeader(this, mainLayout, Grid);
    Grid->setRowSelect(true);
    Grid->setDefaultRowHeight(25);
    Grid->setCellVerticalAlignment(Qt::AlignTop);
    Grid->setBanding(true, QColor(0xE9, 0xE9, 0xE9));
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &h) { h = row > 0 && col == ColNama ? Qt::AlignLeft : Qt::AlignHCenter; });
    GridExport->setFixedCols(0);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &TfrmKRSUpdateKeuangan::btnBrowseClick);
    plat::connectGuarded(BitBtn1, &QPushButton::clicked, this, &TfrmKRSUpdateKeuangan::BitBtn1Click);
    plat::connectGuarded(BitBtn2, &QPushButton::clicked, this, &TfrmKRSUpdateKeuangan::BitBtn2Click);
    plat::connectGuarded(BitBtn3, &QPushButton::clicked, this, &TfrmKRSUpdateKeuangan::BitBtn3Click);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmKRSUpdateKeuangan::btnKeluarClick);
    // A run works on the students of the list for the period chosen now: any other choice
    // empties the list.
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &TfrmKRSUpdateKeuangan::cmbJurusanClick);
    // The casts give the list elements one common type, which the compiler needs to deduce the
    // type of the braced list.
    for (QComboBox *box : {static_cast<QComboBox *>(cmbAngkatan), cmbThakad, static_cast<QComboBox *>(cmbSemester), cmbPerkuliahan})
        plat::connectGuarded(box, &QComboBox::currentIndexChanged, this, [this] { ResetGrid(); });
}

TfrmKRSUpdateKeuangan::~TfrmKRSUpdateKeuangan() = default;

void TfrmKRSUpdateKeuangan::FormCreate()
{
    FillProgdiComboAll(cmbJurusan);
    cmbJurusan->setDisplayColumn(cmbJurusan->columnCount() - 1);
    // Added before the years so that it gets index 0; byCohort takes a higher index to mean a
    // single cohort.
    cmbAngkatan->addItem(krs_update::kAllCohorts);
    FillYearCombo(cmbAngkatan);
    // Starts on the last entry of the cohort list, not on the entry for all cohorts.
    cmbAngkatan->setCurrentIndex(cmbAngkatan->count() - 1);
    FillAcademicYearCombo(cmbThakad);
    FillSemesterCombo(cmbSemester, QStringLiteral("A"));
    FillLectureKinds(cmbPerkuliahan);
    Image1->setPixmap(Shell().headerPicture());
    ResetGrid();
}

void TfrmKRSUpdateKeuangan::ResetGrid()
{
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->setFixedCols(1);
    Grid->initList(krs_update::kTitles);
    Grid->setRowHeight(0, 30);
    Grid->autoSizeColumns(15);
    // Zero width hides the id while its text stays readable for ListedStudents.
    Grid->setColWidth(ColId, 0);
}

namespace krs_update {
// Semester and lecture kind are sent as position plus one: the first entry gives 1, the second 2.
// The order in which the combos are filled therefore carries meaning. With nothing selected the
// index is -1 and 0 is sent.
void bindPeriod(plat::Query &q, const TfrmKRSUpdateKeuangan &f)
{
    q.param(QStringLiteral("thakad")).setValue(f.cmbThakad->currentText());
    q.param(QStringLiteral("semester")).setValue(f.cmbSemester->currentIndex() + 1);
    q.param(QStringLiteral("perkuliahan")).setValue(f.cmbPerkuliahan->currentIndex() + 1);
}
bool byCohort(const TfrmKRSUpdateKeuangan &f) { return f.cmbAngkatan->currentIndex() > 0; }
// A statement over the chosen programme, cohort and period.
void prepareSelection(plat::Query &q, const QString &sql, const TfrmKRSUpdateKeuangan &f)
{
    q.close();
    q.setSql(sql);
    q.param(QStringLiteral("progdi_id")).setValue(f.cmbJurusan->chosenKey());
    // The placeholder exists only in statements built for one cohort, so it is bound under the
    // same condition.
    if (byCohort(f))
        q.param(QStringLiteral("angkatan")).setValue(f.cmbAngkatan->currentText());
    bindPeriod(q, f);
}
} // namespace krs_update

void TfrmKRSUpdateKeuangan::btnBrowseClick()
{
    btnBrowse->setEnabled(false);
    // The destructor enables the button again on each way out, also when loading throws.
    struct Enable {
        QPushButton *b;
        ~Enable() { b->setEnabled(true); }
    } enable{btnBrowse};
    // Empties the list first, so a failed query does not leave the students of an earlier
    // selection on screen.
    ResetGrid();
    LoadStudents();
}

void TfrmKRSUpdateKeuangan::LoadStudents()
{
    using namespace krs_update;
    plat::WaitCursor busy;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    // The statement is built and bound from the combos as they stand at this moment.
    prepareSelection(*q, listSql(byCohort(*this)), *this);
    q->open();
    plat::GridUpdate update(Grid);
    Grid->loadRows(*q, {{ColId, "f_mahasiswa_id"},
                        {ColNim, [](const plat::RowSource &s, int r) -> QString {
                             // The number is stored with a space in front, so code reading this
                             // cell has to trim it.
                             return QLatin1Char(' ') + s.text(r, s.fieldIndex(QStringLiteral("f_npm")));
                         }},
                        {ColNama, "f_nama"},
                        {ColStatus, "StatusAkademik"},
                        {ColSks, "fn_skssemester"},
                        {ColBatas, "fn_maxsks"},
                        MoneyField(ColTagihan, "fn_tagihansemester"),
                        MoneyField(ColBayar, "fn_pembayaransemester"),
                        MoneyField(ColSaldo, "fn_saldosemester"),
                        MoneyField(ColUkv, "fn_tagihanskssemester")});
    Grid->autoSizeColumns(10);
    // Set again after autoSizeColumns, which would otherwise determine the width of the id column
    // too.
    Grid->setColWidth(ColId, 0);
    Grid->numberRows();
}

// Collects ids in grid order, leaving out rows without one. An empty grid gives an empty list, on
// which forEachStudent stops.
QStringList TfrmKRSUpdateKeuangan::ListedStudents() const
{
    QStringList ids;
    if (Grid->isEmptyList())
        return ids;
    for (int r = 1; r < Grid->rowCount(); ++r)
        if (!Grid->cell(ColId, r).isEmpty())
            ids << Grid->cell(ColId, r);
    return ids;
}

// Locks the choices and the action buttons during a run. bindPeriod reads the combos anew for each
// student, and processEvents lets clicks through, so an open combo could switch the period
// halfway.
void TfrmKRSUpdateKeuangan::setRunning(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{cmbJurusan, cmbAngkatan, cmbThakad, cmbSemester, cmbPerkuliahan,
                                                      btnBrowse, BitBtn1, BitBtn2, BitBtn3})
        w->setEnabled(!on);
}

// Runs one statement per listed student, one after the other. The statement must have
// :mahasiswa_id and the three period placeholders, because these are bound on each pass.
void TfrmKRSUpdateKeuangan::forEachStudent(const QString &call)
{
    // The ids are copied before the loop, so the run does not depend on the grid staying
    // unchanged.
    const QStringList ids = ListedStudents();
    if (ids.isEmpty())
        return;  // nobody listed: nothing to call
    setRunning(true);
    // Unlocks the controls when the function is left, including by an exception from one of the
    // calls.
    struct Unlock {
        TfrmKRSUpdateKeuangan *f;
        ~Unlock() { f->setRunning(false); }
    } unlock{this};
    plat::WaitCursor busy;
    TDM::Hold oneConnection;
    for (int i = 0; i < ids.size(); ++i) {
        // The first id belongs to row 1, below the titles, hence i + 1. This holds as long as each
        // listed row has an id.
        Grid->setCurrentCell(ColNim, i + 1);  // the row follows the run
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        q->setSql(call);
        q->param(QStringLiteral("mahasiswa_id")).setValue(ids[i]);
        krs_update::bindPeriod(*q, *this);
        // Opening the select is what makes the server call the function; its result is not read,
        // so the query is closed at once.
        q->open();
        q->close();
        // Lets the window repaint and show the moved row between two calls, as the loop itself
        // blocks the event loop.
        QApplication::processEvents();
    }
    Grid->setCurrentCell(ColNim, 1);
}

void TfrmKRSUpdateKeuangan::BitBtn1Click() { forEachStudent(krs_update::kRecompute); }

// Prepares the listed students on the server, then reads the billing rows of the whole selection
// and writes them to a file. With an empty list the preparation does nothing, but the rows already
// present are still exported.
void TfrmKRSUpdateKeuangan::BitBtn2Click()
{
    using namespace krs_update;
    forEachStudent(kPrepare);
    // The heading is row 0 of the file, so the data rows are appended after it.
    QList<QStringList> rows{kFileHeading};
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        prepareSelection(*q, exportSql(byCohort(*this)), *this);
        q->open();
        for (int r = 0; r < q->rowCount(); ++r) {
            QStringList line;
            for (int c = 0; c < q->fieldCount(); ++c)
                line << q->text(r, c);
            rows << line;
        }
    }
    // One row means that only the heading is there; the method ends before a file is written.
    if (rows.size() == 1) {
        ShowMessageBox(QStringLiteral("Tidak Ada Data Tagihan KRS Untuk Di Export"), 0);
        return;
    }
    {
        plat::GridUpdate update(GridExport);
        GridExport->setFixedRows(1);
        // The grid takes its size from the heading and the collected rows: 9 columns, and with 20
        // billing rows 21 grid rows.
        GridExport->setColCount(kFileHeading.size());
        GridExport->setRowCount(rows.size());
        for (int r = 0; r < rows.size(); ++r)
            GridExport->setRowTexts(r, rows[r]);
        GridExport->autoSizeColumns(10);
    }
    // The semester is passed as position plus one, the same number that bindPeriod sends to the
    // server.
    const QString name = KrsBillingFileName(cmbJurusan->columnText(1), cmbThakad->currentText(),
                                            cmbSemester->currentIndex() + 1, m_clock());
    m_lastFile = gCdsDir + name;
    plat::writeKrsBillingFile(m_lastFile, rows);
    ShowMessageWithPath(kFileSaved, m_lastFile, 1);
}

// Saves the selection's figures as a snapshot, reads that file back and turns it into a workbook.
// It does not use the grid, so it also works without a loaded list.
void TfrmKRSUpdateKeuangan::BitBtn3Click()
{
    using namespace krs_update;
    plat::WaitCursor busy;
    plat::Query *q = DM->ZQueryRs;
    {
        ClosingQuery closing{q};
        // SaveSnapshot needs the statement and its parameters in place, so this comes first.
        prepareSelection(*q, workbookSql(byCohort(*this)), *this);
        gCdsFile = kWorkbookCds;
        DM->SaveSnapshot(gCdsFile);
    }
    plat::ClientDataset rows;
    // Reads the file just saved, using the same gCdsFile name.
    rows.loadFromFile(gCdsDir + gCdsFile);
    // One column per field headed by its name, one row per student, then the sums of the
    // numeric columns.
    const QList<QStringList> sheet = SnapshotSheetWithSums(rows);
    // The name holds day, month and year but no time or programme, so workbooks made on the same
    // day get the same name.
    const QString name = QStringLiteral("LapKRS") + QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
    m_lastWorkbook = gCdsDir + name + QStringLiteral(".xlsx");
    plat::writeXlsx(m_lastWorkbook, sheet, name);
    OpenOrTellWhere(m_lastWorkbook);
}
