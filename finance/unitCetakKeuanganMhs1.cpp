/*
 * Lets the user tick credit payments of one student in one period and prints a receipt for the
 * ticked ones. FormCreate builds the grid and LoadPayments fills it from the scope given to the
 * constructor. PrintCreditFeeReceipt then reads ids and balances back from the grid cells, so the
 * grid is the link between the two queries. The rows printed are fetched again by id and saved to
 * a snapshot file that the report reads. Loading and printing share the query DM->ZQueryRs, so one
 * must be done with it before the other starts.
 */
#include "finance/unitCetakKeuanganMhs1.h"

#include "core/formats.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "finance/ledgergrid.h"
#include "platform/guard.h"
#include "platform/reportparams.h"
#include "platform/rowsource.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"

#include <QComboBox>

TfrmCetakKeuanganMhs1 *frmCetakKeuanganMhs1 = nullptr;

namespace {
// The two function calls have no alias, so PostgreSQL names their result columns after the
// functions. LoadPayments reads them as fn_jenisbayar and fn_keterangankrskeuangan; an alias added
// here must be followed there.
const QString kPayments = QStringLiteral(
    " select * , fn_jenisbayar(f_debetkredit), fn_keterangankrskeuangan(f_krs_id)  from v_keuanganmhs where  "
    "f_mahasiswa_id = :mahasiswa_id and  f_thakad = :thakad and f_semester = :semester  and f_perkuliahan = "
    ":perkuliahan  and f_debetkredit = 'K'  and f_jeniskeuangan_id = 2  order by f_tanggalinput ");
// The ticked rows go as one bound array.
const QString kReceipt = QStringLiteral(
    " select f_thakad, fn_semester(cint4(f_semester), :jenis) as f_semester, fn_perkuliahan(cint4(f_perkuliahan)) as "
    "f_perkuliahan,  fn_keterangankrskeuangan(f_krs_id) as f_keterangankrskeuangan, f_nilaisaldo   from "
    "v_keuanganmhs where f_keuanganmhs_id = any (cast(:ids as bigint[]))  order by f_tanggalinput ");
} // namespace

TfrmCetakKeuanganMhs1::TfrmCetakKeuanganMhs1(CreditFeeReceiptScope scope, QWidget *parent)
    : QDialog(parent), m_scope(std::move(scope)), m_instance(frmCetakKeuanganMhs1, this)
{
    setupUi(this);
    setWindowFlag(Qt::Dialog);
    Grid->setBanding(false);
    Grid->setFixedCols(0);
    // Row 0 holds the titles and stays centred in each column. From row 1 on, the description and
    // remark go left and the balance right: ColSaldo is centred in row 0 and right-aligned in row
    // 1.
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &h) {
        h = row > 0 && (col == ColUraian || col == ColKeterangan) ? Qt::AlignLeft
            : row > 0 && col == ColSaldo                          ? Qt::AlignRight
                                                                  : Qt::AlignHCenter;
    });
    Grid->setCanEditHook([this](int col, int row) { return GridCanEditCell(col, row); });
    plat::connectGuarded(cekAll, &QCheckBox::clicked, this, &TfrmCetakKeuanganMhs1::cekAllClick);
    plat::connectGuarded(btnCetak, &QPushButton::clicked, this, &TfrmCetakKeuanganMhs1::btnCetakClick);
    plat::connectGuarded(BitBtn2, &QPushButton::clicked, this, &TfrmCetakKeuanganMhs1::BitBtn2Click);
}

TfrmCetakKeuanganMhs1::~TfrmCetakKeuanganMhs1() = default;

void TfrmCetakKeuanganMhs1::FormCreate()
{
    SetupGrid();
    LoadPayments();
}

// Limits editing to the tick column below the title row, so ids and balances that the print reads
// back cannot be typed over.
bool TfrmCetakKeuanganMhs1::GridCanEditCell(int col, int row) const { return row >= 1 && col == ColCetak; }

void TfrmCetakKeuanganMhs1::SetupGrid()
{
    plat::GridUpdate batch(Grid);
    // The titles stand in the order of the Column enum, from ColCetak at 0 to ColKeterangan at 5.
    // A new column has to be added in both places.
    Grid->initList({QStringLiteral("Cetak"), QStringLiteral("ID KEUANGAN"), QStringLiteral("Tanggal"),
                    QStringLiteral("Uraian"), QStringLiteral("Saldo"), QStringLiteral("Keterangan")});
    Grid->setFixedCols(0);
    Grid->setColumnEditable(ColCetak);  // the tick toggles by click or Space
    Grid->setAutoNumber(false);
    Grid->setRowHeight(0, 30);
    Grid->setDefaultRowHeight(25);
    Grid->autoSizeColumns(20);
    // Hidden after the sizing, here and in LoadPayments. The column has to stay in the grid
    // because PrintCreditFeeReceipt takes the payment ids from it.
    Grid->hideColumn(ColId);
}

void TfrmCetakKeuanganMhs1::LoadPayments()
{
    SetupGrid();
    // Without a student the grid keeps its titles and no query is run.
    if (m_scope.studentId.isEmpty())
        return;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kPayments,
              {{QStringLiteral("mahasiswa_id"), m_scope.studentId},
               {QStringLiteral("thakad"), m_scope.period.thakad},
               {QStringLiteral("semester"), m_scope.period.semester},
               {QStringLiteral("perkuliahan"), m_scope.period.perkuliahan}});
    using plat::RowSource;
    auto text = [](const RowSource &s, int r, const char *name) { return s.text(r, s.fieldIndex(QString::fromLatin1(name))); };
    plat::GridUpdate batch(Grid);
    Grid->loadRows(*q, {{ColId, "f_keuanganmhs_id"},
                        DateField(ColTanggal, "f_tanggalinput"),
                        {ColUraian, [text](const RowSource &s, int r) {
                             // Joins payment kind and fee type without a separator and puts a
                             // remark, if there is one, on a second line. The autoSizeRows call
                             // below gives such two-line cells their height.
                             QString u = text(s, r, "fn_jenisbayar") + text(s, r, "f_jeniskeuangan");
                             const QString remark = text(s, r, "f_keterangan");
                             if (!remark.isEmpty())
                                 u += QLatin1Char('\n') + remark;
                             return u;
                         }},
                        MoneyField(ColSaldo, "f_nilaisaldo"),
                        {ColKeterangan, "fn_keterangankrskeuangan"}});
    q->close();
    // The tick boxes are set up only when rows were loaded; an empty list gets none.
    if (!Grid->isEmptyList())
        Grid->setCheckBoxColumn(ColCetak, true);
    Grid->autoSizeColumns(20);
    Grid->autoSizeRows(10);
    Grid->hideColumn(ColId);
}

void TfrmCetakKeuanganMhs1::cekAllClick()
{
    if (!Grid->isEmptyList())
        Grid->setAllChecked(ColCetak, cekAll->isChecked());
}

// The dialog closes after the print call even when that call returned early with nothing printed.
void TfrmCetakKeuanganMhs1::btnCetakClick()
{
    PrintCreditFeeReceipt();
    close();
}

void TfrmCetakKeuanganMhs1::PrintCreditFeeReceipt()
{
    gCdsFile = QStringLiteral("rptKeuanganUKV.cds");
    plat::ParamReport receipt;
    receipt.setFileName(gReportDir + QStringLiteral("rptKeuanganUKV_1.rep"));
    QStringList ids;
    m_total = 0;
    // Starts at 1 to skip the title row. The isEmptyList test in the condition keeps the loop from
    // reading the blank row of an empty grid.
    for (int r = 1; r < Grid->rowCount() && !Grid->isEmptyList(); ++r) {
        if (!Grid->isChecked(ColCetak, r))
            continue;
        ids << Grid->cell(ColId, r);
        // The cell holds money as display text, so separators are stripped before the conversion;
        // text that is still no number counts as 0. Ticked rows of 1500000 and 250000 leave
        // m_total at 1750000.
        m_total += StripSeparators(Grid->cell(ColSaldo, r)).toLongLong();
    }
    // A total of 0 means nothing was ticked or the ticked balances cancel out. Either way no query
    // runs and no report opens.
    if (m_total == 0)
        return;
    plat::Query *q = DM->ZQueryRs;
    {
        // The inner block ends the life of this guard before the report is filled and executed.
        ClosingQuery closing{q};
        q->close();
        DM->ZRs->close();
        q->setSql(kReceipt);
        q->param(QStringLiteral("jenis")).setValue(m_scope.semesterSystem);
        q->param(QStringLiteral("ids")).setValue(PgArrayText(ids));
        // Must follow both parameter settings, since the snapshot is taken from the statement just
        // prepared. The report opens the same file name below through gCdsFile.
        DM->SaveSnapshot(gCdsFile);
    }
    receipt.setDataFile(gCdsDir + gCdsFile);
    receipt.setParam(QStringLiteral("NAMA"), m_scope.nama);
    receipt.setParam(QStringLiteral("NPM"), m_scope.nim);
    receipt.setParam(QStringLiteral("JURUSAN"), m_scope.jurusan);
    // The receipt carries the server's date, so a wrong clock on the workstation does not reach
    // it.
    receipt.setParam(QStringLiteral("TANGGAL"), fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY"), ServerNow()));
    receipt.setParam(QStringLiteral("TERBILANG"), AmountToWords(QString::number(m_total)));
    plat::WaitCursor wait;
    receipt.execute(false, true);
}
