/*
 * Shows each programme's payment start and end and gives one new window to the ticked programmes.
 * FormCreate proposes a window and calls LoadProgrammes, which resets the grid, fills it and
 * clears the ticks. btnSimpanClick checks the dates, asks for confirmation, calls the server once
 * per ticked row and loads the list again, so the grid then shows what the server holds.
 */
#include "finance/unitBatasPeriodeBayar.h"

#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/waitcursor.h"

#include <QApplication>
#include <QDateEdit>
#include <QDateTime>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

TfrmBatasPeriodeBayar *frmBatasPeriodeBayar = nullptr;

namespace bataspbayar {
// LoadProgrammes finds the last three columns by the bare function names, so an alias given here
// must be repeated there. Programme 0 is left out.
const QString kList = QStringLiteral(
    " select f_progdi_id, fn_namaprogdi_jenjang(f_progdi_id),fn_h2h_batasawalbayarprogdi(f_progdi_id),  "
    "fn_h2h_batasakhirbayarprogdi(f_progdi_id)  from tbl_progdi where f_progdi_id <> 0 order by f_urutanprogdi ");
const QString kApply = QStringLiteral("select fn_h2h_prosesbatasbayar(cint4(:progdi_id), :batasawal, :batasakhir)");
// One title per value of the Column enum, in the same order, from ColNo = 0 to ColPilih = 5. A new
// column needs its place in both.
const QStringList kTitles = {"No", "ID Progdi", "Jurusan", "Awal Bayar", "Akhir Bayar", "Pilih"};
} // namespace bataspbayar

// Day and month are padded and seconds are dropped: 5 March 2024 with 14:07:30 gives "05/03/2024
// 14:07".
QString WindowText(const QDateEdit *date, const QTimeEdit *time)
{
    return date->date().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + time->time().toString(QStringLiteral("HH:mm"));
}

TfrmBatasPeriodeBayar::TfrmBatasPeriodeBayar(QWidget *parent) : QWidget(parent), m_instance(frmBatasPeriodeBayar, this)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmBatasPeriodeBayar"));
    setWindowTitle(QStringLiteral("Batas Periode Bayar H2H"));
    QHBoxLayout *row = nullptr;
    QFrame *panel = MakeHeaderPanel(this, Image1, row);
    // MakeHeaderPanel sets Image1 and row, so the parent can be read only after that call.
    QWidget *front = Image1->parentWidget();
    auto *group = new QGroupBox(QStringLiteral("Batas Pembayaran Host2Host"), front);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *g = new QHBoxLayout(group);
    // The pickers are passed as references to pointers, so each call fills in two members of the
    // window. The lambda captures locals by reference and must not be kept beyond the constructor.
    auto picker = [&](QDateEdit *&date, QTimeEdit *&time, const char *dateName, const char *timeName,
                      const QString &caption) {
        date = new QDateEdit(group);
        date->setObjectName(QLatin1String(dateName));
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        date->setCalendarPopup(true);
        date->setDateRange(QDate(1900, 1, 1), QDate(2099, 12, 31));  // what the server accepts
        time = new QTimeEdit(group);
        time->setObjectName(QLatin1String(timeName));
        time->setDisplayFormat(QStringLiteral("HH:mm"));
        g->addWidget(new QLabel(caption, group));
        g->addWidget(date);
        g->addWidget(time);
    };
    picker(edtTglMulai, edtJam1, "edtTglMulai", "edtJam1", QStringLiteral("Mulai Bayar"));
    picker(edtTglTutup, edtJam2, "edtTglTutup", "edtJam2", QStringLiteral("Akhir Bayar"));
    btnSimpan = MakePanelButton(QStringLiteral("btnSimpan"), QStringLiteral("&Proses"), group);
    btnTutup = MakePanelButton(QStringLiteral("btnTutup"), QStringLiteral("&Tutup"), group);
    g->addWidget(btnSimpan);
    g->addWidget(btnTutup);
    row->addWidget(group);
    lblKeterangan = MakePanelHint(QStringLiteral("Beri Tanda Centang pada baris yang ingin dirubah batas Periodenya"), front);
    row->addWidget(lblKeterangan, 1);

    Grid = new plat::StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setRowSelect(true);
    Grid->setBanding(false);
    Grid->setDefaultRowHeight(25);
    Grid->setCellVerticalAlignment(Qt::AlignBottom);
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &h) {
        h = row > 0 && col == ColJurusan ? Qt::AlignLeft : Qt::AlignHCenter;
    });
    // Only the tick boxes below the header can be edited; the other cells show server data.
    Grid->setCanEditHook([](int col, int row) { return row > 0 && col == ColPilih; });
    StackPanelOverList(this, panel, Grid);

    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmBatasPeriodeBayar::btnSimpanClick);
    plat::connectGuarded(btnTutup, &QPushButton::clicked, this, &TfrmBatasPeriodeBayar::btnTutupClick);
}

TfrmBatasPeriodeBayar::~TfrmBatasPeriodeBayar() = default;

void TfrmBatasPeriodeBayar::FormCreate()
{
    const QDateTime now = QDateTime::currentDateTime();
    edtTglMulai->setDate(now.date());
    edtJam1->setTime(now.time());
    // The proposal ends ten days later at the same clock time: opened on 25 January at 09:30, it
    // ends on 4 February at 09:30. Both values come from this computer's clock.
    edtTglTutup->setDate(now.date().addDays(10));
    edtJam2->setTime(now.time());
    LoadProgrammes();
}

void TfrmBatasPeriodeBayar::ResetGrid()
{
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->setFixedCols(1);
    Grid->initList(bataspbayar::kTitles);
    Grid->setRowHeight(0, 30);
    Grid->autoSizeColumns(10);
    // The id column has no width but must stay in the grid, because btnSimpanClick reads the
    // programme's key from it. It is set after the autosizing, which could give the column a width
    // again; LoadProgrammes repeats this for the same reason.
    Grid->setColWidth(ColId, 0);
}

void TfrmBatasPeriodeBayar::LoadProgrammes()
{
    ResetGrid();
    plat::WaitCursor busy;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, bataspbayar::kList);
    plat::GridUpdate update(Grid);
    Grid->loadRows(*q, {{ColId, "f_progdi_id"},
                        {ColJurusan, "fn_namaprogdi_jenjang"},
                        {ColAwal, "fn_h2h_batasawalbayarprogdi"},
                        {ColAkhir, "fn_h2h_batasakhirbayarprogdi"}});
    Grid->setCheckBoxColumn(ColPilih);
    Grid->setColumnEditable(ColPilih);
    // Ticks never survive a reload, so each change starts from a fresh selection.
    Grid->setAllChecked(ColPilih, false);
    Grid->autoSizeColumns(20);
    Grid->setColWidth(ColId, 0);
    Grid->numberRows();
}

void TfrmBatasPeriodeBayar::btnSimpanClick()
{
    // Only the dates count: a window within one day is refused.
    if (edtTglTutup->date() <= edtTglMulai->date()) {
        ShowMessageBox(QStringLiteral("Tanggal Awal Bayar Harus Lebih Kecil"), 0);
        edtTglMulai->setFocus();
        return;
    }
    if (plat::dialogs().confirm(QStringLiteral("Confirmation"),
                                QStringLiteral("Anda Yakin Ingin Merubah Data Batas Pembayaran Utk Prodi terpilih ?"))) {
        // Both texts are made once before the loop, so all ticked programmes get the same window.
        const QString start = WindowText(edtTglMulai, edtJam1);
        const QString end = WindowText(edtTglTutup, edtJam2);
        TDM::Hold oneConnection;
        // Row 0 is the header: 12 programmes give a rowCount of 13 and the loop runs from 1 to 12.
        // An empty list is asked for separately and gives 0, which skips the loop.
        const int rows = Grid->isEmptyList() ? 0 : Grid->rowCount() - 1;
        for (int r = 1; r <= rows; ++r) {
            Grid->setCurrentCell(ColJurusan, r);
            if (Grid->isChecked(ColPilih, r))
                ExecuteStatement(bataspbayar::kApply, {{QStringLiteral("progdi_id"), Grid->cell(ColId, r)},
                                                       {QStringLiteral("batasawal"), start},
                                                       {QStringLiteral("batasakhir"), end}});
            // Lets the window repaint between server calls, so the moving selection shows how far
            // the loop has come.
            QApplication::processEvents();
        }
    }
    // A declined confirmation ends here too, so the list is read again and the ticks are cleared
    // either way.
    Grid->setCurrentCell(ColJurusan, 1);
    LoadProgrammes();
}
