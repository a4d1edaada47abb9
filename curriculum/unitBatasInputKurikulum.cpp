/*
 * Shows and saves a start and an end date for each programme, beside a list of the dates stored
 * for all of them. Choosing a programme reads its row into the pickers, and saving sends both
 * dates to a server function. Both paths end in LoadWindowList, so the grid is read again from the
 * table rather than patched. Reads share DM->ZQueryRs, so one has to be finished before the next
 * begins.
 */
#include "curriculum/unitBatasInputKurikulum.h"

#include "core/datewindow.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/refbrowse.h"  // DateColumn
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/guard.h"

TfrmBatasInputKurikulum *frmBatasInputKurikulum = nullptr;

namespace {
const QString kCurriculumEntryWindow = QStringLiteral(" select * from tbl_batasinputkurikulum where  f_progdi_id = :progdi_id ");
// The save is a function call inside a select; whether it adds a row or changes one is decided on
// the server.
const QString kCurriculumEntrySave = QStringLiteral(
    " select fn_prosesbatasinputkurikulum( :batasawal, :batasakhir,:progdi_id,  :username , :komputer)");
// The function call has no alias, so its result column goes by the function's name, and
// LoadWindowList reads it under that name.
const QString kCurriculumEntryList = QStringLiteral(
    "SELECT fn_namaprogdi_jenjang(f_progdi_id),*  from tbl_batasinputkurikulum       order by "
    "fn_namaprogdi_jenjang(f_progdi_id)");
// Qt's notation, in which MM is the month and mm would be minutes: 5 March 2024 is sent as
// 05/03/2024.
const QString kDay = QStringLiteral("dd/MM/yyyy");
} // namespace

TfrmBatasInputKurikulum::TfrmBatasInputKurikulum(QWidget *parent)
    : QDialog(parent), m_instance(frmBatasInputKurikulum, this)
{
    // Creates the widgets, so it has to precede every use of Grid, the combo and the buttons.
    setupUi(this);
    setObjectName(QStringLiteral("frmBatasInputKurikulum"));
    Grid->setRowSelect(true);
    Grid->setCellVerticalAlignment(Qt::AlignTop);
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &TfrmBatasInputKurikulum::cmbJurusanClick);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmBatasInputKurikulum::btnSimpanClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmBatasInputKurikulum::btnKeluarClick);
}

void TfrmBatasInputKurikulum::FormCreate()
{
    // Until a programme is chosen the pickers show the server's date.
    const QDate today = ServerNow().date();
    edtBatasAwal->setDate(today);
    edtBatasAkhir->setDate(today);
    FillProgdiComboAll(cmbJurusan);
    // Shows the last column, whatever their number: with three columns that is index 2. The count
    // is asked for after the fill, which brings the columns.
    cmbJurusan->setDisplayColumn(cmbJurusan->columnCount() - 1);
    InitGrid();
    LoadWindowList();
}

void TfrmBatasInputKurikulum::InitGrid()
{
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->setFixedCols(1);
    Grid->initList({QStringLiteral("No"), QStringLiteral("Program Studi"), QStringLiteral("Tanggal Buka"),
                    QStringLiteral("Tanggal Tutup")});
    for (int c = 0; c < Grid->colCount(); ++c)
        Grid->setColumnAlignment(c, c == 1 ? Qt::AlignLeft : Qt::AlignHCenter);
    Grid->autoSizeColumns(5);
}

void TfrmBatasInputKurikulum::LoadProgdiWindow()
{
    {
        // This block ends before LoadWindowList is called, because that opens its own statement on
        // the same query.
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, kCurriculumEntryWindow, {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()}});
        ShowDateWindow(*q, edtBatasAwal, edtBatasAkhir, edtUsername, QStringLiteral("Batas Input Kurikulum Masih Belum Ada"));
    }
    LoadWindowList();
}

// Equal dates pass the check, so a window of a single day can be saved. With no programme chosen
// nothing is sent either.
void TfrmBatasInputKurikulum::SaveWindow()
{
    // A last day before the first is ignored without a word.
    if (edtBatasAkhir->date() >= edtBatasAwal->date() && cmbJurusan->itemIndex() >= 0)
        CallServerFunction(kCurriculumEntrySave, {{QStringLiteral("batasawal"), edtBatasAwal->date().toString(kDay)},
                                   {QStringLiteral("batasakhir"), edtBatasAkhir->date().toString(kDay)},
                                   {QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                                   {QStringLiteral("username"), gUserName},
                                   {QStringLiteral("komputer"), gComputerName}});
    // Runs whether or not anything was sent, so the list shows what is stored, not what the
    // pickers hold.
    LoadWindowList();
}

void TfrmBatasInputKurikulum::LoadWindowList()
{
    InitGrid();
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, kCurriculumEntryList);
        plat::GridUpdate update(Grid);
        // Column 0 has no field here; it is left to numberRows below.
        Grid->loadRows(*q, {{1, "fn_namaprogdi_jenjang"},
                            {2, DateColumn(QStringLiteral("f_batasawal"), QStringLiteral("DD/MM/YYYY"))},
                            {3, DateColumn(QStringLiteral("f_batasakhir"), QStringLiteral("DD/MM/YYYY"))}});
    }
    plat::GridUpdate update(Grid);
    Grid->autoSizeColumns(5);
    Grid->autoSizeRows(5);
    Grid->numberRows();
}
