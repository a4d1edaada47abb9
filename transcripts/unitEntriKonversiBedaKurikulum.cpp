/*
 * Converts one student's grades from other curricula into his own and shows the server's answer
 * beside each source row. Once a student is present, LoadLists validates his transcript and fills
 * two grids: Grid with the rows of other curricula, GridResult with those of his own.
 * btnProsesClick makes a single conversion call and then matches the answers to Grid by the
 * transcript id in a hidden column. Both the grids and the conversion take the curriculum from the
 * student's information rows, so those must be filled first.
 */
#include "transcripts/unitEntriKonversiBedaKurikulum.h"

#include "core/helpers.h"
#include "core/unitDM.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/rowsource.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"
#include "transcripts/conversionwindow.h"

#include <QApplication>

TfrmEntriKonversiBedaKurikulum *frmEntriKonversiBedaKurikulum = nullptr;

namespace {
const QString kCurriculumConversionStudentColumns = QStringLiteral(
    " f_nirm, f_angkatan,f_kurikulum, f_progdi_id, fn_ipkmhs(f_mahasiswa_id), fn_namadosen(f_dosenpembimbing_id_1),  "
    "fn_statusaktifmhs(f_statusaktif) , fn_saldoakhir(f_mahasiswa_id),   fn_peminatan(f_peminatan_id),  "
    "fn_jalurmasuk(f_jalurmasuk) , f_jalurmasuk ");
const QString kCurriculumConversionValidate = QStringLiteral("select fn_validasitranskripmhs(cint8(:id))");
// This query and kOwnRows differ only in the curriculum comparison and take the same two
// parameters, which lets loadRowGrid run either of them.
const QString kOtherRows = QStringLiteral(
    " select *  from v_transkripmatakuliah where  f_mahasiswa_id = :mahasiswa_id and f_kurikulum <> :kurikulum   order "
    "by f_namamk ");
const QString kOwnRows = QStringLiteral(
    " select *  from v_transkripmatakuliah where  f_mahasiswa_id = :mahasiswa_id and f_kurikulum = :kurikulum   order "
    "by f_namamk ");
const QString kConfirm = QStringLiteral(
    "PROSES INI UNTUK KONVERSI NILAI DARI KURIKULUM LAMA KE KURIKULUM BARU  \r\n\r\n  JANGAN MENEKAN APAPUN SELAMA "
    "PROSES SEDANG BERLANGSUNG , JIKA ANDA INGIN MELANJUTKAN KLIK OK ");
// The three channels are equal: 233 * 65536 + 233 * 256 + 233 = 15329769, the same number in
// whichever order red and blue are packed.
const QColor kCurriculumConversionBand(233, 233, 233);  // 15329769

// The titles follow the order of the Col enum, so a column added to one must be added to the
// other. The answer title comes last, at index 10, which is ColPesan; the grid built without it
// has no such column to write to.
void resetRowGrid(plat::StringGrid *g, bool withAnswer)
{
    QStringList titles{QStringLiteral("NO"),         QStringLiteral("ID TK"),    QStringLiteral("ID MK"),
                       QStringLiteral("KODEMK"),     QStringLiteral("MATAKULIAH"), QStringLiteral("SKS"),
                       QStringLiteral("NILAI"),      QStringLiteral("THN AJARAN"), QStringLiteral("SEMESTER"),
                       QStringLiteral("PERKULIAHAN")};
    if (withAnswer)
        titles << QStringLiteral("P E S A N");
    plat::GridUpdate update(g);
    g->setFixedRows(1);
    g->initList(titles);
    g->setFixedCols(1);
    g->setRowHeight(0, 30);
    g->setDefaultRowHeight(25);
    g->autoSizeColumns(10);
    // The two id columns are hidden after the automatic sizing, which would otherwise decide their
    // width.
    g->setColWidth(TfrmEntriKonversiBedaKurikulum::ColIdTk, 0);
    g->setColWidth(TfrmEntriKonversiBedaKurikulum::ColIdMk, 0);
}

// Rebuilds the grid and fills it from either row query; the year is the one the query compares
// with, by equality or inequality. The grid is reset before the query runs, so an empty result
// leaves just the titles and no rows of the previous student.
void loadRowGrid(plat::StringGrid *g, bool withAnswer, const QString &sql, const QString &id, const QString &year)
{
    using T = TfrmEntriKonversiBedaKurikulum;
    resetRowGrid(g, withAnswer);
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, sql, {{QStringLiteral("mahasiswa_id"), id}, {QStringLiteral("kurikulum"), year}});
    plat::GridUpdate update(g);
    g->loadRows(*q, {{T::ColIdTk, "f_transkrip_id"},
                     {T::ColIdMk, "f_matakuliah_id"},
                     {T::ColKodeMk,
                      [](const plat::RowSource &s, int r) {
                          // The code is shown with a leading blank, so a cell read back from this
                          // column has to be trimmed before it is compared with a course code.
                          return QLatin1Char(' ') + s.text(r, s.fieldIndex(QStringLiteral("f_kodemk")));
                      }},
                     {T::ColNamaMk, "f_namamk"},
                     {T::ColSks, "f_sks"},
                     {T::ColNilai, "f_nilaihuruf"},
                     {T::ColThakad, "f_thakad"},
                     {T::ColSemester, "semester"},
                     {T::ColPerkuliahan, "f_perkuliahan"}});
    q->close();
    g->autoSizeColumns(10);
    g->autoSizeRows(4);
    // Sizing to the loaded content covers the id columns again, so they are hidden a second time.
    g->setColWidth(T::ColIdTk, 0);
    g->setColWidth(T::ColIdMk, 0);
    g->numberRows();
}
} // namespace

TfrmEntriKonversiBedaKurikulum::TfrmEntriKonversiBedaKurikulum(QWidget *parent)
    : TTranscriptStudentWindow(parent), m_instance(frmEntriKonversiBedaKurikulum, this)
{
    setupUi(this);
    Controls c;
    c.image = Image1;
    c.jurusan = cmbJurusan;
    c.daftarKelas = cmbDaftarKelas;
    c.nim = edtNIM;
    c.search = btnSearchMHS;
    c.browse = btnBrowse;
    c.nama = edtNama;
    c.foto = fotoMhs;
    c.box = BoxKeterangan;
    c.keluar = btnKeluar;
    c.help = SpeedButton1;
    Bind(c, 20, kCurriculumConversionStudentColumns, StudentInfoRows(QStringLiteral("fn_ipkmhs")),
         {QStringLiteral(" - Menu ini digunakan Untuk melakukan konversi nilai mahasiswa yang berpindah kurikulum baru")});

    // Both grids get the same look. Title sorting is off, so a click on a title cannot reorder the
    // rows while btnProsesClick walks them and lets events through.
    for (plat::StringGrid *g : {Grid, GridResult}) {
        g->setSortOnTitleClick(false);
        g->setBanding(true, kCurriculumConversionBand);
        g->setAlignmentHook([](int col, int row, Qt::Alignment &h) {
            h = (row > 0 && (col == ColKodeMk || col == ColNamaMk || col == ColThakad)) ? Qt::AlignLeft
                                                                                        : Qt::AlignHCenter;
        });
    }
    plat::connectGuarded(btnProses, &QPushButton::clicked, this, &TfrmEntriKonversiBedaKurikulum::btnProsesClick);
}

TfrmEntriKonversiBedaKurikulum::~TfrmEntriKonversiBedaKurikulum() = default;

void TfrmEntriKonversiBedaKurikulum::ResetGrids()
{
    resetRowGrid(Grid, true);
    resetRowGrid(GridResult, false);
}

void TfrmEntriKonversiBedaKurikulum::LoadLists()
{
    // Validation comes before the two loads so that the grids show the transcript as validation
    // leaves it. LoadGrid must precede LoadResultGrid, because it clears both grids.
    ExecuteStatement(kCurriculumConversionValidate, {{QStringLiteral("id"), StudentId()}});
    LoadGrid();
    LoadResultGrid();
}

void TfrmEntriKonversiBedaKurikulum::LoadGrid()
{
    // Clears GridResult as well as Grid, so with no student both end up empty, not just the one
    // loaded here.
    ResetGrids();
    const QString id = StudentId();
    if (id.isEmpty())
        return;
    loadRowGrid(Grid, true, kOtherRows, id, InfoValue(Kurikulum));
}

void TfrmEntriKonversiBedaKurikulum::LoadResultGrid()
{
    const QString id = StudentId();
    // Returning without a reset is enough here, since LoadGrid has already emptied this grid when
    // called from LoadLists.
    if (id.isEmpty())
        return;
    loadRowGrid(GridResult, false, kOwnRows, id, InfoValue(Kurikulum));
}

void TfrmEntriKonversiBedaKurikulum::btnProsesClick()
{
    const QString id = StudentId();
    if (id.isEmpty() || !plat::dialogs().confirm(QStringLiteral("Confirm"), kConfirm))
        return;
    // One call converts every listed row; its answers fill the rows by transcript id.
    const QHash<QString, QString> answers =
        TConversionWindow::ConvertStudent(id, InfoValue(Kurikulum), ConversionSource::Every);
    // An answer stored under the empty id belongs to the call as a whole and not to a row. It is
    // shown by itself, and the rows and the closing message are skipped.
    if (answers.contains(QString())) {
        ShowMessageBox(answers.value(QString()), 0);
        return;
    }
    {
        plat::WaitCursor wait;
        // The title row is not counted: a grid of 6 rows has data in rows 1 to 5. An empty list
        // gives 0, so the loop does not run.
        const int rows = Grid->isEmptyList() ? 0 : Grid->rowCount() - 1;
        for (int row = 1; row <= rows; ++row) {
            // Moving the current cell along shows the progress; the conversion call has already
            // returned by now.
            Grid->setCurrentCell(ColKodeMk, row);
            QApplication::processEvents();
            const QString rowId = Grid->cell(ColIdTk, row);
            if (rowId.isEmpty())
                continue;
            // A row the server did not mention gets an empty text, which also wipes the message of
            // an earlier run.
            Grid->setCell(ColPesan, row, answers.value(rowId));
            Grid->autoSizeColumn(ColPesan, 10);
        }
    }
    ShowMessageBox(QStringLiteral("Proses Konversi Nilai Antar Kurikulum Telah Selesai"), 1);
}
