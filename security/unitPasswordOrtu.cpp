/*
 * Lists students by programme, class list, intake and status, and prints a password slip for each
 * ticked one. FormCreate fills the four combos, LoadStudents turns their choices into a query and
 * loads the grid, and from then on the grid is the working store: the edit dialog takes the id
 * from it, and PrepareRow takes every student value of a slip from it. A password changed in the
 * dialog is written back into its grid cell, so the next slip carries it without a new query.
 * Columns the user need not see stay in the grid at width 0.
 */
#include "security/unitPasswordOrtu.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/report.h"
#include "platform/reportbatch.h"
#include "platform/waitcursor.h"
#include "core/forminstance.h"
#include "security/unitPasswordOrtu1.h"
#include "security/unitSetupUserShared.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

TfrmPasswordOrtu *frmPasswordOrtu = nullptr;

namespace {
// The programme name has no alias, so LoadStudents reads it under the function's own name,
// fn_namaprogdi. The password comes decrypted as pwd, ready for the slip.
const QString kStudents = QStringLiteral(
    "select f_mahasiswa_id, f_npm, f_nama, fn_statusaktifmhs(f_statusaktif) as status, fn_namaprogdi(f_progdi_id),  "
    "decr(f_passwordortu) as pwd  from tbl_mahasiswa where f_daftarkelas_id = :daftarkelas_id and f_progdi_id "
    "=:progdi_id and f_angkatan =:angkatan and f_statusaktif =:statusaktif order by f_npm");
}

TfrmPasswordOrtu::TfrmPasswordOrtu(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPasswordOrtu"));
    setWindowTitle(QStringLiteral("Password OrangTua"));
    // Closing the window deletes it, so a pointer to it must not be kept past close; the
    // destructor clears the global one.
    setAttribute(Qt::WA_DeleteOnClose);
    frmPasswordOrtu = this;

    QHBoxLayout *row = nullptr;
    Panel1 = MakeHeaderPanel(this, Image1, row);
    // MakeHeaderPanel hands back the image and the row layout; the image's parent is the widget
    // that the header controls must share.
    QWidget *front = Image1->parentWidget();
    cmbJurusan = new plat::ColumnComboBox(front);
    cmbJurusan->setObjectName(QStringLiteral("cmbJurusan"));
    cmbDaftarKelas = new plat::ColumnComboBox(front);
    cmbDaftarKelas->setObjectName(QStringLiteral("cmbDaftarKelas"));
    cmbAngkatan = new QComboBox(front);
    cmbAngkatan->setObjectName(QStringLiteral("cmbAngkatan"));
    cmbStatus = new QComboBox(front);
    cmbStatus->setObjectName(QStringLiteral("cmbStatus"));
    btnTambah = MakeButton(QStringLiteral("btnTambah"), QStringLiteral("&Browse"), front);
    btnCetak = MakeButton(QStringLiteral("btnCetak"), QStringLiteral("&Cetak"), front);
    btnKeluar = MakeButton(QStringLiteral("btnKeluar"), QStringLiteral("&Keluar"), front);
    cekAll = new QCheckBox(QStringLiteral("Cetak Semua"), front);
    cekAll->setObjectName(QStringLiteral("cekAll"));
    row->addWidget(MakePanelLabel(QStringLiteral("Jurusan"), front));
    row->addWidget(cmbJurusan, 2);
    row->addWidget(MakePanelLabel(QStringLiteral("Program Perkuliahan"), front));
    row->addWidget(cmbDaftarKelas, 1);
    row->addWidget(MakePanelLabel(QStringLiteral("Angkatan"), front));
    row->addWidget(cmbAngkatan);
    row->addWidget(MakePanelLabel(QStringLiteral("Status"), front));
    row->addWidget(cmbStatus);
    row->addWidget(btnTambah);
    row->addWidget(btnCetak);
    row->addWidget(btnKeluar);
    row->addWidget(cekAll);

    auto *hint = new QLabel(QStringLiteral("Tekan Enter / Double Klik Untuk Mengubah Data"), this);
    Grid = new plat::StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setRowSelect(true);
    Grid->setCellVerticalAlignment(Qt::AlignBottom);
    for (int c : {int(ColNim), int(ColNama), int(ColStatus)})
        Grid->setColumnAlignment(c, Qt::AlignLeft);
    frReport1 = new plat::Report(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(hint);
    layout->addWidget(Grid, 1);

    plat::connectGuarded(btnTambah, &QPushButton::clicked, this, &TfrmPasswordOrtu::btnTambahClick);
    plat::connectGuarded(btnCetak, &QPushButton::clicked, this, &TfrmPasswordOrtu::btnCetakClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmPasswordOrtu::btnKeluarClick);
    plat::connectGuarded(cekAll, &QCheckBox::clicked, this, &TfrmPasswordOrtu::cekAllClick);
    // The signal also carries the modifiers, which GridKeyDown does not take, so the lambda drops
    // them.
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, &TfrmPasswordOrtu::GridDblClick);
}

TfrmPasswordOrtu::~TfrmPasswordOrtu()
{
    // A second window may have taken over the global pointer by now; the test keeps the older one
    // from clearing it.
    if (frmPasswordOrtu == this)
        frmPasswordOrtu = nullptr;
}

// Runs after construction and fills the combos before any browse, as LoadStudents reads its four
// parameters straight from them. The grid gets its titles but no students yet.
void TfrmPasswordOrtu::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillProgdiComboForUser(cmbJurusan);
    FillClassComboForUser(cmbDaftarKelas);
    FillYearCombo(cmbAngkatan);
    FillAcademicStatus(cmbStatus);
    ResetGrid();
}

// Gives the grid its titles in the order of the column enum, so a new column has to be put in both
// at the same place. ColPrint is made editable so that its boxes can be ticked.
void TfrmPasswordOrtu::ResetGrid()
{
    ResetListGrid(Grid, {QStringLiteral("No"), QStringLiteral("ID"), QStringLiteral("NIM"), QStringLiteral("Nama"),
                         QStringLiteral("Status"), QStringLiteral("Print"), QStringLiteral("Jurusan"),
                         QStringLiteral("Pwd")});
    Grid->setColumnEditable(ColPrint);
    // Width 0 hides these columns but keeps their cells readable for the dialog and the slips.
    for (int c : {int(ColId), int(ColJurusan), int(ColPwd)})
        Grid->setColWidth(c, 0);
}

// Starts with an empty grid, so rows and ticks of an earlier choice do not mix with the new ones.
void TfrmPasswordOrtu::LoadStudents()
{
    ResetGrid();
    plat::WaitCursor wait;
    plat::Query *q = DM->ZQueryRs;
    // Declared before the query is opened, so its destructor runs on every way out, also when
    // opening or loading throws.
    ClosingQuery closing{q};
    // The status is sent as the position in the combo, not as its text: the second entry goes as
    // 1. The order in which FillAcademicStatus adds the entries therefore has to match the
    // f_statusaktif codes.
    OpenQuery(q, kStudents,
              {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
               {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()},
               {QStringLiteral("angkatan"), cmbAngkatan->currentText()},
               {QStringLiteral("statusaktif"), cmbStatus->currentIndex()}});
    {
        // The inner block ends the grid update before the columns are sized and the rows numbered.
        plat::GridUpdate update(Grid);
        Grid->loadRows(*q, {{ColId, "f_mahasiswa_id"}, {ColNim, "f_npm"}, {ColNama, "f_nama"}, {ColStatus, "status"},
                            {ColJurusan, "fn_namaprogdi"}, {ColPwd, "pwd"}});
        Grid->setCheckBoxColumn(ColPrint);
    }
    Grid->autoSizeColumns(20);
    Grid->numberRows();
    // Repeated after autoSizeColumns, which sets widths from the contents and could bring the
    // hidden columns back into view.
    for (int c : {int(ColId), int(ColJurusan), int(ColPwd)})
        Grid->setColWidth(c, 0);
}

void TfrmPasswordOrtu::cekAllClick() { Grid->setAllChecked(ColPrint, cekAll->isChecked()); }

void TfrmPasswordOrtu::GridKeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        openDialog();
}

void TfrmPasswordOrtu::GridDblClick() { openDialog(); }

// Shared by Enter and double click. Row 0 is the title row and a row without an id holds no
// student, so neither opens the dialog.
void TfrmPasswordOrtu::openDialog()
{
    const int row = Grid->currentRow();
    if (row < 1 || Grid->cell(ColId, row).isEmpty())
        return;
    // The callback writes to the row that is current when the password is stored. This fits the
    // student being edited because the dialog is modal and the selection stays put meanwhile.
    std::unique_ptr<QWidget> dialog(CreateRefForm<TfrmPasswordOrtu1>(
        Grid->cell(ColId, row), [this](const QString &password) { Grid->setCell(ColPwd, Grid->currentRow(), password); }));
    plat::dialogs().showModal(dialog.get());
}

void TfrmPasswordOrtu::btnCetakClick()
{
    if (!plat::dialogs().confirm(QApplication::applicationName(),
                                 QStringLiteral("Anda Yakin Ingin Mencetak Semua Record Yang Dipilih  ?")))
        return;
    // Each entry pairs a title with a callable that lays out the slip when the batch asks for it,
    // so no pages are prepared in this loop.
    QList<plat::BatchDocument> slips;
    // The loop starts below the title row and skips rows without an id, ticked or not. Since r is
    // captured by value, the entry for row 3 still prepares row 3 after the loop has moved on.
    for (int r = 1; r < Grid->rowCount(); ++r)
        if (!Grid->cell(ColId, r).isEmpty() && Grid->isChecked(ColPrint, r))
            slips.append({QStringLiteral("Password Orang Tua ") + Grid->cell(ColNim, r).trimmed(), [this, r] { return PrepareRow(r); }});
    plat::printBatch(slips);
}

// Builds one slip from one grid row. All rows share frReport1, so the steps must stay in order:
// load the layout, set the variables, prepare the pages, then clear the variables.
std::shared_ptr<const plat::PreparedReport> TfrmPasswordOrtu::PrepareRow(int row)
{
    gReportFile = QStringLiteral("rptCetakPassword.frf");
    frReport1->loadFromFile(gReportDir + gReportFile);
    // The slip is fed by variables alone and has no rows to walk through.
    frReport1->setDataset(nullptr);
    frReport1->setVariable(QStringLiteral("username"), Grid->cell(ColNim, row));
    frReport1->setVariable(QStringLiteral("nama"), Grid->cell(ColNama, row));
    frReport1->setVariable(QStringLiteral("jurusan"), Grid->cell(ColJurusan, row));
    frReport1->setVariable(QStringLiteral("password"), Grid->cell(ColPwd, row));
    frReport1->setVariable(QStringLiteral("kelompok"), QStringLiteral("ORANGTUA"));
    // prepare has to come before clearVariables, as the pages take their values from the
    // variables. The shared pointer keeps the pages alive after the report moves on to the next
    // row.
    const std::shared_ptr<const plat::PreparedReport> pages = frReport1->prepare();
    // The password stays in the report only for the length of the print.
    frReport1->clearVariables();
    return pages;
}
