/*
 * Lists one programme's courses for one curriculum year with counts of their uses, and removes the
 * ticked ones when Delete is pressed and confirmed. The programme box, the year box and Browse all
 * lead to LoadCourseUsage, which rebuilds the grid from the header's current choice. Removal makes
 * one server call per ticked row, and the list is then read again. FormCreate has to follow
 * construction, since the constructor wires the controls but does not fill the programme box.
 */
#include "curriculum/unitMatakuliahHapus.h"

#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/waitcursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

TfrmMatakuliahHapus *frmMatakuliahHapus = nullptr;

namespace course_deletion {
// The counts are subqueries rather than joins, so a course without uses still gets its row, with 0
// in each count.
const QString kList = QStringLiteral(
    " SELECT *,  (select count(*) from tbl_krs where f_matakuliah_id = tbl_matakuliah.f_matakuliah_id) as krs,   "
    "(select count(*) from tbl_jadwal where f_matakuliah_id = tbl_matakuliah.f_matakuliah_id) as jadwal,   (select "
    "count(*) from tbl_transkrip where f_matakuliah_id = tbl_matakuliah.f_matakuliah_id) as transkrip   FROM "
    "tbl_matakuliah WHERE  f_kurikulum = :kurikulum  and f_progdi_id = :progdi_id  ORDER BY  f_semester ,f_kodemk");
// The server function runs for the row the id matches; an id that has left the table matches none,
// so nothing is called.
const QString kRemove =
    QStringLiteral("select fn_matakuliah_hapus(f_matakuliah_id) from tbl_matakuliah where f_matakuliah_id= :id");
const QString kConfirm = QStringLiteral("Apakah Anda Yakin Ingin Hapus Matakuliah Terpilih ?");
} // namespace course_deletion

TfrmMatakuliahHapus::TfrmMatakuliahHapus(QWidget *parent) : QWidget(parent), m_instance(frmMatakuliahHapus, this)
{
    setObjectName(QStringLiteral("frmMatakuliahHapus"));
    setWindowTitle(QStringLiteral("Matakuliah"));
    // Closing destroys the form, so it has to be created with new and not used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    QHBoxLayout *row = nullptr;
    // Image1 and row get their values here, so this call comes before the lines that use them.
    Panel1 = MakeHeaderPanel(this, Image1, row);
    QWidget *front = Image1->parentWidget();
    header = std::make_unique<TCurriculumHeader>(front, row);
    cmbJurusan = header->cmbJurusan;
    cmbKurikulum = header->cmbKurikulum;
    btnBrowse = MakePanelButton(QStringLiteral("btnBrowse"), QStringLiteral("&Browse"), front);
    row->addWidget(btnBrowse);
    cekAll = MakePanelCheckBox(QStringLiteral("cekAll"), QStringLiteral("Pilih Semua"), front);
    row->addWidget(cekAll);
    lblKeterangan = MakePanelHint(
        QStringLiteral("Beri Tanda Centang Pada Matakuliah yang ingin dihapus dan Tekan Tombol DELETE pada Keyboard"),
        front);
    row->addWidget(lblKeterangan, 1);
    btnKeluar = MakePanelButton(QStringLiteral("btnKeluar"), QStringLiteral("&Keluar"), front);
    row->addWidget(btnKeluar);

    Grid = new plat::StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setSortOnTitleClick(true);
    StackPanelOverList(this, Panel1, Grid);

    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &TfrmMatakuliahHapus::cmbJurusanClick);
    plat::connectGuarded(cmbKurikulum, &QComboBox::activated, this, &TfrmMatakuliahHapus::cmbKurikulumClick);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &TfrmMatakuliahHapus::btnBrowseClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmMatakuliahHapus::btnKeluarClick);
    plat::connectGuarded(cekAll, &QCheckBox::clicked, this, &TfrmMatakuliahHapus::cekAllClick);
    // The modifiers are dropped, so GridKeyDown cannot tell Shift+Delete from Delete.
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
    plat::connectGuarded(Grid, &plat::StringGrid::titleClicked, this, [this](int) { GridClickSort(); });
    InitGrid();
}

TfrmMatakuliahHapus::~TfrmMatakuliahHapus() = default;

void TfrmMatakuliahHapus::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    header->FillProgrammes();
    // Called by hand, because QComboBox::activated reports a user's choice and not one made by
    // code.
    cmbJurusanClick();
    InitGrid();  // the screen opens empty
}

void TfrmMatakuliahHapus::cmbJurusanClick()
{
    // The years depend on the programme, so they are filled before the load reads Year().
    header->FillYears();
    LoadCourseUsage();
}

void TfrmMatakuliahHapus::btnBrowseClick()
{
    // setChecked does not emit clicked, so cekAllClick does not run from here.
    cekAll->setChecked(false);
    RunWithButtonDisabled(btnBrowse, [this] { LoadCourseUsage(); });
}

// Works both ways: unticking the box also clears the ticks set row by row.
void TfrmMatakuliahHapus::cekAllClick() { Grid->setAllChecked(ColHapus, cekAll->isChecked()); }

void TfrmMatakuliahHapus::InitGrid()
{
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->setFixedCols(1);
    // The titles follow the Column enum by position ("Hapus" is index 2, as ColHapus is), so a new
    // column goes into both.
    Grid->initList({QStringLiteral("No"), QStringLiteral("ID MATAKULIAH"), QStringLiteral("Hapus"),
                    QStringLiteral("Kode MK"), QStringLiteral("Matakuliah "), QStringLiteral("Semester"),
                    QStringLiteral("Sks"), QStringLiteral("Jadwal"), QStringLiteral("KRS"), QStringLiteral("Transkrip")});
    Grid->setRowHeight(0, 30);
    Grid->setDefaultRowHeight(25);
    for (int c = 0; c < Grid->colCount(); ++c)
        Grid->setColumnAlignment(c, c == ColNama ? Qt::AlignLeft : Qt::AlignHCenter);
    Grid->setCheckBoxColumn(ColHapus);
    Grid->setColumnEditable(ColHapus);
    Grid->autoSizeColumns(10);
    Grid->hideColumn(ColId);
}

void TfrmMatakuliahHapus::LoadCourseUsage()
{
    // Comes before the check below, so that a missing programme or year does not leave the
    // previous choice's courses on screen.
    InitGrid();
    if (!header->HasProgramme() || header->Year().isEmpty())
        return;
    plat::WaitCursor busy;
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, course_deletion::kList,
                  {{QStringLiteral("progdi_id"), header->ProgrammeId()}, {QStringLiteral("kurikulum"), header->Year()}});
        plat::GridUpdate update(Grid);
        // ColNo and ColHapus take no field: the numbers come from numberRows and the ticks from
        // the user.
        Grid->loadRows(*q, {{ColId, "f_matakuliah_id"},
                            {ColKode, "f_kodemk"},
                            {ColNama, "f_namamk"},
                            {ColSemester, "f_semester"},
                            {ColSks, "f_sks"},
                            {ColJadwal, "jadwal"},
                            {ColKrs, "krs"},
                            {ColTranskrip, "transkrip"}});
    }
    plat::GridUpdate update(Grid);
    Grid->autoSizeColumns(20);
    Grid->autoSizeRows(5);
    Grid->hideColumn(ColId);
    Grid->numberRows();
}

void TfrmMatakuliahHapus::GridKeyDown(int key)
{
    if (key != Qt::Key_Delete)
        return;
    if (plat::dialogs().confirm(QStringLiteral("Confirm"), course_deletion::kConfirm)) {
        // Each row carries its own id, so a sorted grid removes the right courses. A course in
        // use is refused by the server; the refusals are shown together once the loop is done.
        QStringList refusals;
        for (int row = Grid->fixedRows(); row < Grid->rowCount(); ++row) {
            const QString id = Grid->cell(ColId, row).trimmed();
            // A ticked row without an id is skipped as well, since the removal needs the key.
            if (id.isEmpty() || !Grid->isChecked(ColHapus, row))
                continue;
            const QString answer = CallServerFunction(course_deletion::kRemove, {{QStringLiteral("id"), id}});
            // An empty answer counts as done. With three rows ticked and the second refused, the
            // third is still sent and one text is shown.
            if (!answer.trimmed().isEmpty())
                refusals << answer;
        }
        if (!refusals.isEmpty())
            ShowMessageBox(refusals.join(QLatin1Char('\n')), 0);
    }
    // Runs after a "no" to the question too, not just after a removal.
    LoadCourseUsage();
}
