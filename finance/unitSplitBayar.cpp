/*
 * Splits one payment line into several parts, each with its own period, instalment and amount.
 * FormCreate loads the payment and the tariffs; btnTambahClick then adds parts to the grid, and
 * GridKeyDown removes them. UpdateDifference tracks what is left of the total, and btnProsesClick
 * goes on only when that is zero. It writes the parts to a staging table, lets a server function
 * apply them, tells the opener through the scope's callback and closes. The grid keeps one empty
 * row at its end, and a row counts as a part when its year cell is filled.
 */
#include "finance/unitSplitBayar.h"

#include "core/helpers.h"
#include "core/unitDM.h"
#include "finance/inputfields.h"
#include "finance/ledgergrid.h"
#include "platform/guard.h"
#include "platform/rowsource.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"

#include <QApplication>

TfrmSplitBayar *frmSplitBayar = nullptr;

namespace {
const QString kPayment = QStringLiteral(
    " select * , cdate(f_tanggallunas) as tgllunas,  fn_semester(f_semester), fn_perkuliahan(f_perkuliahan) "
    ",fn_rekeningbank(f_rekeningbank_id)   from v_keuangan where  f_keuangan_id = :id   ");
// Staged rows are kept per payment line, so clearing one line leaves the parts of others alone.
const QString kClearStaging = QStringLiteral(" DELETE FROM temp_tbl_keuangan_split where f_keuangan_id = :keuangan_id ");
const QString kStage = QStringLiteral(
    " INSERT INTO temp_tbl_keuangan_split(  f_keuangan_id, f_tahap, f_nilaisaldo, f_thakad, f_semester, f_perkuliahan)"
    "   VALUES (:keuangan_id, :tahap, :nilaisaldo, :thakad, :semester, :perkuliahan)");
const QString kSplit = QStringLiteral(" select fn_prosespembayaransplit(:keuangan_id) ");
const QString kTariffs = QStringLiteral(
    " SELECT * FROM tbl_tarifkeuangan where f_progdi_id = :progdi_id   and f_angkatan = :angkatan     and "
    "f_daftarkelas_id = :daftarkelas_id order by f_cicilanke");
} // namespace

TfrmSplitBayar::TfrmSplitBayar(SplitPaymentScope scope, QWidget *parent)
    : QDialog(parent), m_scope(std::move(scope)), m_instance(frmSplitBayar, this)
{
    setupUi(this);
    m_period = {cmbThakad, cmbSemester, cmbPerkuliahan};
    setWindowFlag(Qt::Dialog);
    // With digits as the only input an amount cannot carry a minus sign or separators, so
    // btnTambahClick can convert the text as it stands.
    AttachDigitsOnly(edtJumlah);
    StyleFinanceGrid(Grid, false);
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &h) {
        h = row > 0 && col == ColJumlah ? Qt::AlignRight : Qt::AlignHCenter;
    });
    StyleFinanceGrid(GridTarif, false);
    GridTarif->setAlignmentHook([](int, int, Qt::Alignment &h) { h = Qt::AlignHCenter; });
    plat::connectGuarded(btnTambah, &QPushButton::clicked, this, &TfrmSplitBayar::btnTambahClick);
    plat::connectGuarded(btnProses, &QPushButton::clicked, this, &TfrmSplitBayar::btnProsesClick);
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
}

TfrmSplitBayar::~TfrmSplitBayar() = default;

void TfrmSplitBayar::FormCreate()
{
    // The choices are filled before LoadPayment, which selects the payment's own period and
    // instalment in them.
    m_period.fill();
    FillInstalments();
    SetupGrid();
    SetupTariffGrid();
    LoadPayment();
    // Follows LoadPayment because the difference is taken from the total shown there.
    UpdateDifference();
    LoadTariffs();
}

void TfrmSplitBayar::FillInstalments()
{
    cmbTahap->clear();
    // The entries run from 0 without a gap, so an entry's index equals its instalment number;
    // LoadPayment relies on this when it selects by number.
    for (int i = 0; i <= 9; ++i)
        cmbTahap->addItem(QString::number(i));
    cmbTahap->setCurrentIndex(1);
}

void TfrmSplitBayar::SetupGrid()
{
    plat::GridUpdate batch(Grid);
    Grid->initList({QStringLiteral("No"), QStringLiteral("Tahun Akademik"), QStringLiteral("Semester"),
                    QStringLiteral("Perkuliahan"), QStringLiteral("CicilanKe"), QStringLiteral("Jumlah")});
    Grid->setFixedCols(1);
    Grid->setRowHeight(0, 30);
    Grid->setDefaultRowHeight(30);
    // Numbers are written by btnTambahClick and numberParts instead, so that the empty last row
    // stays without one.
    Grid->setAutoNumber(false);
    // the last row is always the empty one the next part fills
    Grid->addRow();
    Grid->autoSizeColumns(20);
}

void TfrmSplitBayar::numberParts()
{
    // Needed after a removal: with parts 1, 2 and 3, deleting the second leaves 1 and 3, which
    // become 1 and 2.
    for (int r = 1; r < Grid->rowCount(); ++r)
        Grid->setCell(ColNo, r, Grid->cell(ColThakad, r).isEmpty() ? QString() : QString::number(r));
}

void TfrmSplitBayar::SetupTariffGrid()
{
    plat::GridUpdate batch(GridTarif);
    GridTarif->initList({QStringLiteral("No"), QStringLiteral("ID"), QStringLiteral("ANGKATAN"),
                         QStringLiteral("CICILAN KE"), QStringLiteral("CICIL SPP 1x"), QStringLiteral("CICIL SPP 3x"),
                         QStringLiteral("CICIL SPP 6x"), QStringLiteral("CICIL SPP 10x")});
    GridTarif->setFixedCols(1);
    GridTarif->setRowHeight(0, 30);
    GridTarif->setDefaultRowHeight(25);
    GridTarif->autoSizeColumns(20);
    GridTarif->hideColumn(1);
    GridTarif->hideColumn(2);
}

void TfrmSplitBayar::LoadPayment()
{
    if (m_scope.lineId.isEmpty())
        return;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kPayment, {{QStringLiteral("id"), m_scope.lineId}});
    if (q->isEmpty())
        return;
    auto f = [q](const char *name) { return q->field(QString::fromLatin1(name)).asString(); };
    QString desc = f("f_kodejeniskeuangan") + QLatin1Char(' ') + f("f_jeniskeuangan");
    // The remark goes on a second line, and a blank one adds no line.
    if (!f("f_keterangan").trimmed().isEmpty())
        desc += QLatin1Char('\n') + f("f_keterangan");
    edtTagihan->setPlainText(desc);
    edtTahap->setText(f("f_tahap"));
    edtTanggalLunas->setText(f("tgllunas"));
    edtNoBukti->setText(f("f_nomorkuitansi"));
    edtTotal->setText(FormatThousands(f("f_nilaisaldo")));
    const int tahap = f("f_tahap").toInt();
    // A stored instalment beyond the list, such as 12, keeps the choice made by FillInstalments;
    // text that is no number converts to 0 and selects the entry 0.
    if (tahap >= 0 && tahap < cmbTahap->count())
        cmbTahap->setCurrentIndex(tahap);
    m_period.select({f("f_thakad"), f("f_semester"), f("f_perkuliahan").toInt()});
}

int TfrmSplitBayar::PartCount() const
{
    int n = 0;
    for (int r = 1; r < Grid->rowCount(); ++r)
        if (!Grid->cell(ColThakad, r).isEmpty())
            ++n;
    return n;
}

void TfrmSplitBayar::UpdateDifference()
{
    // The grid holds plain digits while the total is shown with separators, which is why only the
    // total is stripped. A total of 1500000 with parts of 500000 and 700000 leaves 300000; parts
    // above the total give a negative difference.
    qint64 sum = 0;
    for (int r = 1; r < Grid->rowCount(); ++r)
        if (!Grid->cell(ColThakad, r).isEmpty())
            sum += Grid->cell(ColJumlah, r).trimmed().toLongLong();
    m_difference = StripSeparators(edtTotal->text()).toLongLong() - sum;
    edtSelisih->setText(FormatThousands(QString::number(m_difference)));
}

void TfrmSplitBayar::btnTambahClick()
{
    const QString amount = edtJumlah->text().trimmed();
    // toLongLong gives 0 for text it cannot convert, including a number too large for it, so such
    // input is refused together with an empty box and a plain zero.
    if (amount.isEmpty() || amount.toLongLong() == 0) {
        ShowMessageBox(QStringLiteral("Jumlah Split Masih Kosong"), 0);
        return;
    }
    // the last row is the empty one the part fills; a new empty one follows
    const int row = Grid->rowCount() - 1;
    const AcademicPeriod period = m_period.period();
    // The amount is written back from the number, so "000500" is stored as "500". The year cell
    // filled here is what makes the row count as a part.
    Grid->setRowTexts(row, {QString::number(row), period.thakad, period.semester,
                            QString::number(period.perkuliahan), cmbTahap->currentText(),
                            QString::number(amount.toLongLong())});
    Grid->addRow();
    Grid->autoSizeColumns(20);
    // on to the next instalment; the last stays chosen
    if (cmbTahap->currentIndex() + 1 < cmbTahap->count())
        cmbTahap->setCurrentIndex(cmbTahap->currentIndex() + 1);
    UpdateDifference();
}

void TfrmSplitBayar::GridKeyDown(int key)
{
    const int row = Grid->currentRow();
    // The heading and the empty last row cannot be deleted, so there is still a free row for the
    // next part.
    if (key != Qt::Key_Delete || row < 1 || Grid->cell(ColThakad, row).isEmpty())
        return;
    Grid->removeRows(row);
    numberParts();
    UpdateDifference();
}

void TfrmSplitBayar::btnProsesClick()
{
    // Worked out afresh so that the test below sees the current rows.
    UpdateDifference();
    if (edtSelisih->text() != QLatin1String("0")) {
        ShowMessageBox(QStringLiteral("Sisa Split Harus 0 Utk Dapat Di Proses"), 0);
        return;
    }
    // Lives to the end of the method and so spans the clearing, the staging and the server call.
    TDM::Hold oneConnection;
    // Parts left from an earlier attempt on this line would otherwise be split along with the new
    // ones.
    ExecuteStatement(kClearStaging, {{QStringLiteral("keuangan_id"), m_scope.lineId}});
    // The loop meets the empty last row too and skips it by its year cell.
    for (int r = 1; r < Grid->rowCount(); ++r) {
        if (Grid->cell(ColThakad, r).isEmpty())
            continue;
        ExecuteStatement(kStage, {{QStringLiteral("keuangan_id"), m_scope.lineId},
                                  {QStringLiteral("tahap"), Grid->cell(ColTahap, r)},
                                  {QStringLiteral("nilaisaldo"), Grid->cell(ColJumlah, r)},
                                  {QStringLiteral("thakad"), Grid->cell(ColThakad, r)},
                                  {QStringLiteral("semester"), Grid->cell(ColSemester, r)},
                                  {QStringLiteral("perkuliahan"), Grid->cell(ColPerkuliahan, r)}});
    }
    // the server checks the staged parts against the locked line and applies them whole
    CallServerFunction(kSplit, {{QStringLiteral("keuangan_id"), m_scope.lineId}});
    QApplication::processEvents();
    // The callback is optional; it runs after the server call and before the dialog closes.
    if (m_scope.split)
        m_scope.split();
    close();
}

void TfrmSplitBayar::LoadTariffs()
{
    // Without a study programme there is nothing to look up, and the tariff grid keeps just its
    // headings.
    if (m_scope.progdiId.isEmpty())
        return;
    plat::WaitCursor wait;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kTariffs,
              {{QStringLiteral("progdi_id"), m_scope.progdiId},
               {QStringLiteral("angkatan"), m_scope.angkatan},
               {QStringLiteral("daftarkelas_id"), m_scope.daftarkelasId}});
    plat::GridUpdate batch(GridTarif);
    // The column numbers follow the titles in SetupTariffGrid; 4 to 7 are the tariffs for 1, 3, 6
    // and 10 instalments.
    GridTarif->loadRows(*q, {{1, "f_tarifkeuangan_id"},
                             {2, "f_angkatan"},
                             {3, "f_cicilanke"},
                             MoneyField(4, "f_tarif_1"),
                             MoneyField(5, "f_tarif_3"),
                             MoneyField(6, "f_tarif_6"),
                             MoneyField(7, "f_tarif_10")});
    q->close();
    GridTarif->autoSizeColumns(20);
    // The id and the year of entry are hidden again after the sizing, as in SetupTariffGrid.
    GridTarif->hideColumn(1);
    GridTarif->hideColumn(2);
    GridTarif->numberRows();
}
