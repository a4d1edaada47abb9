/*
 * Shows the courses of one programme and curriculum year with twelve learning-method ticks each,
 * and stores the ticks on "&Simpan". The table kMethods supplies the column titles, the fields
 * read and the parameters saved, so its order is the order of the tick columns. The programme box,
 * the year box and Browse reload the grid, while Enter or a double-click opens a further dialog
 * for the current course. The constructor loads nothing, so FormCreate has to be called after it.
 */
#include "curriculum/unitMatakuliahKBK.h"

#include "core/fillers.h"
#include "core/headerpanel.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "curriculum/kbkscreen.h"
#include "curriculum/unitMatakuliahKBK1.h"
#include "platform/guard.h"
#include "platform/waitcursor.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

TfrmMatakuliahKBK *frmMatakuliahKBK = nullptr;

namespace {
const QString kCourseCompetenceList = QStringLiteral(
    "SELECT f_matakuliah_id, f_kodemk,  f_namamk,   f_kbk_ceramah,  f_kbk_praktikum, f_kbk_grupdiskusi, "
    "f_kbk_roleplay, f_kbk_casestudy,  f_kbk_discovery, f_kbk_selfdirected, f_kbk_cooperative, f_kbk_colaborative,  "
    "f_kbk_contextual, f_kbk_projectbased, f_kbk_problembased, f_kbk_ujitulis_value,  f_kbk_ujitulis_bobot, "
    "f_kbk_makalah_value, f_kbk_makalah_bobot,   f_kbk_model_value, f_kbk_model_bobot, f_kbk_presentasi_value,  "
    "f_kbk_presentasi_bobot, f_kbk_simulasi_value, f_kbk_simulasi_bobot,  f_kbk_lainnya_value, f_kbk_lainnya_bobot  "
    "FROM tbl_matakuliah WHERE  f_kurikulum = :kurikulum  and f_progdi_id = :progdi_id  ORDER BY  f_semester "
    ",f_kodemk");
// Each parameter is its column name without the leading "f_", a rule btnSimpanClick relies on to
// derive the names. The spelling, "colaborative" included, has to agree here, in the list query
// and in kMethods.
const QString kCourseCompetenceSave = QStringLiteral(
    "UPDATE tbl_matakuliah SET f_kbk_ceramah=:kbk_ceramah, f_kbk_praktikum=:kbk_praktikum, "
    "f_kbk_grupdiskusi=:kbk_grupdiskusi, f_kbk_roleplay=:kbk_roleplay, f_kbk_casestudy=:kbk_casestudy, "
    "f_kbk_discovery=:kbk_discovery, f_kbk_selfdirected=:kbk_selfdirected, f_kbk_cooperative=:kbk_cooperative, "
    "f_kbk_colaborative=:kbk_colaborative, f_kbk_contextual=:kbk_contextual, f_kbk_projectbased=:kbk_projectbased , "
    "f_kbk_problembased=:kbk_problembased  WHERE f_matakuliah_id = :id");

// The learning methods in grid order: title and column.
struct Method {
    const char *title;
    const char *column;
};
// A further method needs more than a new entry: the array size, the loops that run to 12, both
// statements and ColCount have to change with it.
constexpr Method kMethods[12] = {
    {"Ceramah/Kuliah", "f_kbk_ceramah"},
    {"Praktikum/Studio ", "f_kbk_praktikum"},
    {"Small Group Discussion", "f_kbk_grupdiskusi"},
    {"Role Play and Simulation", "f_kbk_roleplay"},
    {"Case Study/Presentation", "f_kbk_casestudy"},
    {"Discovery Learning", "f_kbk_discovery"},
    {"Self Directed Learning", "f_kbk_selfdirected"},
    {"Cooperative Learning", "f_kbk_cooperative"},
    {"Collaborative Learning", "f_kbk_colaborative"},
    {"Contextual Instruction", "f_kbk_contextual"},
    {"Project Based Learning", "f_kbk_projectbased"},
    {"Problem Based Learning", "f_kbk_problembased"},
};
} // namespace

TfrmMatakuliahKBK::TfrmMatakuliahKBK(QWidget *parent) : QWidget(parent), m_instance(frmMatakuliahKBK, this)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmMatakuliahKBK"));
    setWindowTitle(QStringLiteral("Metode Pembelajaran dan Assesment"));
    QHBoxLayout *row = nullptr;
    Panel1 = MakeHeaderPanel(this, Image1, row);
    QWidget *front = Image1->parentWidget();
    // Names the function that fills the programme box instead of leaving the choice to the
    // header's default.
    header = std::make_unique<TCurriculumHeader>(front, row, &FillProgdiFacultyComboForUser);
    cmbJurusan = header->cmbJurusan;
    cmbKurikulum = header->cmbKurikulum;
    btnBrowse = MakePanelButton(QStringLiteral("btnBrowse"), QStringLiteral("&Browse"), front);
    row->addWidget(btnBrowse);
    btnSimpan = MakePanelButton(QStringLiteral("btnSimpan"), QStringLiteral("&Simpan"), front);
    row->addWidget(btnSimpan);
    lblKeterangan = MakePanelHint(QStringLiteral("Tekan Enter / Double Klik Untuk Mengubah Data Metode Assesment"), front);
    row->addWidget(lblKeterangan, 1);
    btnKeluar = MakePanelButton(QStringLiteral("btnKeluar"), QStringLiteral("&Keluar"), front);
    row->addWidget(btnKeluar);

    Grid = new plat::StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setSortOnTitleClick(true);
    StackPanelOverList(this, Panel1, Grid);

    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &TfrmMatakuliahKBK::cmbJurusanClick);
    plat::connectGuarded(cmbKurikulum, &QComboBox::activated, this, &TfrmMatakuliahKBK::cmbKurikulumClick);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &TfrmMatakuliahKBK::btnBrowseClick);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmMatakuliahKBK::btnSimpanClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmMatakuliahKBK::btnKeluarClick);
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, &TfrmMatakuliahKBK::GridDblClick);
    plat::connectGuarded(Grid, &plat::StringGrid::titleClicked, this, [this](int) { GridClickSort(); });
}

TfrmMatakuliahKBK::~TfrmMatakuliahKBK() = default;

void TfrmMatakuliahKBK::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    header->FillProgrammes();
    // Loads the opening choice at once; filling the boxes from code does not emit activated.
    cmbJurusanClick();
}

void TfrmMatakuliahKBK::cmbJurusanClick()
{
    header->FillYears();
    LoadGrid();
}

void TfrmMatakuliahKBK::btnBrowseClick()
{
    // The destructor enables the button again however the method ends, also when the load throws;
    // otherwise Browse would stay disabled.
    struct Reenable {
        QPushButton *button;
        ~Reenable() { button->setEnabled(true); }
    } reenable{btnBrowse};
    btnBrowse->setEnabled(false);
    LoadGrid();
}

void TfrmMatakuliahKBK::InitGrid()
{
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    // Set back to 3 on each call, because LoadGrid raises it to 4 once it has rows.
    Grid->setFixedCols(3);
    QStringList titles{QStringLiteral("No"), QStringLiteral("id"), QStringLiteral("Kode MK"),
                       QStringLiteral("Matakuliah ")};
    // Four titles come first, at indexes 0 to 3, so the first method lands at index 4 and the
    // twelfth at 15. ColFirstMethod and ColCount have to agree with that.
    for (const Method &m : kMethods)
        titles << QString::fromLatin1(m.title);
    Grid->initList(titles);
    for (int c = 0; c < ColCount; ++c) {
        const bool tick = c >= ColFirstMethod;
        Grid->setColumnAlignment(c, c == ColNama ? Qt::AlignLeft : Qt::AlignHCenter);
        // The flag is passed for the text columns too, so these are explicitly set to no check box
        // and no editing.
        Grid->setCheckBoxColumn(c, tick);
        Grid->setColumnEditable(c, tick);
    }
    Grid->autoSizeColumns(10);
    Grid->hideColumn(ColId);
}

void TfrmMatakuliahKBK::LoadGrid()
{
    // Comes before the check, so that without a programme or year the old courses do not stay on
    // screen to be ticked and saved.
    InitGrid();
    if (!header->HasProgramme() || header->Year().isEmpty())
        return;
    plat::WaitCursor busy;
    // Declared outside the block because the layout below needs the answer after the query's use
    // has ended.
    bool any = false;
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        q->setSql(kCourseCompetenceList);
        q->bind(QStringLiteral("progdi_id"), header->ProgrammeId());
        q->bind(QStringLiteral("kurikulum"), header->Year());
        q->open();
        std::vector<plat::GridField> fields{{ColId, "f_matakuliah_id"}, {ColKode, "f_kodemk"}, {ColNama, "f_namamk"}};
        // Entry i goes to column ColFirstMethod + i: i = 0 reads f_kbk_ceramah and i = 11 reads
        // f_kbk_problembased.
        for (int i = 0; i < 12; ++i)
            fields.push_back(TickField(ColFirstMethod + i, QString::fromLatin1(kMethods[i].column)));
        plat::GridUpdate update(Grid);
        Grid->loadRows(*q, fields);
        any = !q->isEmpty();
    }
    plat::GridUpdate update(Grid);
    if (any)
        Grid->setFixedCols(4);  // the course's name stays in view while the ticks scroll
    Grid->autoSizeColumns(20);
    Grid->autoSizeRows(5);
    Grid->hideColumn(ColId);
    Grid->numberRows();
}

void TfrmMatakuliahKBK::btnSimpanClick()
{
    // Pairs each tick column with its parameter in kCourseCompetenceSave; i = 4, for example,
    // gives ColFirstMethod + 4 and "kbk_casestudy". The offsets must be those LoadGrid used, or
    // ticks would be stored under another method.
    QList<TickParam> ticks;
    for (int i = 0; i < 12; ++i)
        ticks.append({ColFirstMethod + i, QString::fromLatin1(kMethods[i].column).mid(2)});  // "kbk_ceramah" ...
    SaveTickRows(Grid, ColFirstMethod, btnSimpan, kCourseCompetenceSave, ticks);
}

QString TfrmMatakuliahKBK::CurrentKey() const
{
    const int row = Grid->currentRow();
    // Covers the heading and a grid without a current row. Callers take the empty result as "no
    // course", and a row with a blank id gives the same.
    if (row < Grid->fixedRows())
        return {};
    return Grid->cell(ColId, row).trimmed();
}

void TfrmMatakuliahKBK::GridKeyDown(int key)
{
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are
    // accepted.
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || CurrentKey().isEmpty())
        return;
    // The dialog lives on the stack and ends with this method; FormCreate comes before it is
    // shown.
    TfrmMatakuliahKBK1 dialog(CurrentKey());
    dialog.FormCreate();
    ShowCentredModal(&dialog);
}

void TfrmMatakuliahKBK::GridDblClick(int /*col*/, int row)
{
    // The clicked row serves only to rule out the heading. The course opened comes from
    // CurrentKey, so the clicked row has to be the grid's current one by now.
    if (row >= Grid->fixedRows())
        GridKeyDown(Qt::Key_Return);
}
