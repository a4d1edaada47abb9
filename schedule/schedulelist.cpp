/*
 * Runs the schedule list window: its selectors decide which schedules the grid shows, and the grid
 * then serves refresh, deletion and the editors. The widgets come from outside through Bind, which
 * has to run before FormCreate because the other methods work on the stored m_c. A changed class
 * or programme empties the grid, and LoadGrid, reached through Browse, fills it again. The
 * statements here run on the one shared query DM->ZQueryRs, apart from the deletion, which goes
 * through a server function.
 */
#include "schedule/schedulelist.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/refbrowse.h"  // DateColumn
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/rowsource.h"
#include "platform/waitcursor.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kCurricula = QStringLiteral(
    "select distinct f_kurikulum from tbl_matakuliah where f_progdi_id = :progdi_id order by f_kurikulum desc");
// The status is '1' on the first and last day too, since between includes both ends. The server's
// date decides, not the workstation's.
const QString kChangeWindow = QStringLiteral(
    " select * , case when current_date between  f_batasawal and f_batasakhir then '1'  else '0'  end as status  "
    "from tbl_batasinputjadwal where  f_thakad = :thakad and f_semester = cint2(:semester) and  f_perkuliahan = "
    "cint2(:perkuliahan) and f_progdi_id = :progdi_id ");
const QString kParticipants = QStringLiteral(
    "SELECT fn_updatepesertamatakuliah(:thakad, cint2(:semester), cint2(:perkuliahan),cint4(:progdi_id))");
// The function columns carry no alias: gridFields and kOrderByDay refer to them by function name,
// such as fn_kodeminatmk or chari. Renaming a function here means changing those places too.
const QString kSelect = QStringLiteral(
    "SELECT * ,   fn_pesertajadwal(f_jadwal_id),  fn_pesertajadwalreal(f_jadwal_id),  fn_jadwalpertemuan(f_jadwal_id),  "
    "fn_jadwalpertemuan_jam(f_jadwal_id),  chari(fn_jadwalpertemuan_hari(f_jadwal_id)),  "
    "fn_dosenjadwalnama(f_jadwal_id),  fn_jadwalgabungan(f_jadwal_id),  fn_kodeminatmk(f_matakuliah_id)  ");
const QString kOneRowTail = QStringLiteral("FROM v_jadwal where  f_jadwal_id   = :id   ");
// The read-only twin asks for no department count.
const QString kSelectNoDepartment = QStringLiteral(
    "SELECT * ,   fn_pesertajadwal(f_jadwal_id),  fn_jadwalpertemuan(f_jadwal_id),  fn_jadwalpertemuan_jam(f_jadwal_id),  "
    "chari(fn_jadwalpertemuan_hari(f_jadwal_id)),  fn_dosenjadwalnama(f_jadwal_id),  fn_jadwalgabungan(f_jadwal_id),  "
    "fn_kodeminatmk(f_matakuliah_id)  ");
const QString kListTail = QStringLiteral(
    "FROM v_jadwal where  f_progdi_id   = :progdi_id  and  f_daftarkelas_id   = :daftarkelas_id  and  f_thakad      "
    "= :thakad and  f_semester    = :semester and  f_perkuliahan = :perkuliahan and  f_kurikulum   = :kurikulum  ");
const QString kOrderByDay = QStringLiteral(" order by chari, fn_jadwalpertemuan_jam, f_namamk, f_kelas ");
const QString kOrderByCourse = QStringLiteral(" order by f_namamk, f_kelas ");

// A title's position is its grid column, so this order has to follow ScheduleCol. "Peserta
// Jurusan" stays last because InitGrid cuts it off for windows without the department count.
const QStringList kTitles{QStringLiteral("No"), QStringLiteral("ID JADWAL"), QStringLiteral("Kode MK"),
                          QStringLiteral("Kelas"), QStringLiteral("Matakuliah"), QStringLiteral("SKS"),
                          QStringLiteral("Semester"), QStringLiteral("Peminatan"), QStringLiteral("Kapasitas"),
                          QStringLiteral("Peserta"), QStringLiteral("Detail Pertemuan"),
                          QStringLiteral("Detail Pengajar"), QStringLiteral("Jadwal Gabungan Fakultas / MPK"),
                          QStringLiteral("Status Aktif"), QStringLiteral("Tarif Matakuliah"),
                          QStringLiteral("Username"), QStringLiteral("Komputer"), QStringLiteral("Tanggal"),
                          QStringLiteral("ID MK"), QStringLiteral("ID PROGDI"), QStringLiteral("ID JADWAL GABUNGAN"),
                          QStringLiteral("Peserta Jurusan")};
const QString kBrowseGabunganTitle = QStringLiteral("Jadwal Gabungan/ MPK");
// Hidden by width 0 only: the cells are filled like the others, and RowHasId, cellStyle and
// Selection read ids from them.
const int kHidden[] = {ScheduleCol::JadwalId, ScheduleCol::StatusAktif, ScheduleCol::MatakuliahId,
                       ScheduleCol::ProgdiId, ScheduleCol::GabunganId};

QString fieldText(const plat::RowSource &src, int row, const QString &field)
{
    return src.text(row, src.fieldIndex(field));
}

plat::GridField::Format trimmed(const QString &field)
{
    // The field name is captured by value, as the lambda is called long after this function has
    // returned.
    return [field](const plat::RowSource &src, int row) { return fieldText(src, row, field).trimmed(); };
}

} // namespace

// With one fixed row, grid row 1 gets "1" and row 2 gets "2". The blank row of an empty list stays
// without a number.
void NumberDataRows(plat::StringGrid *grid)
{
    if (grid->isEmptyList())
        return;
    for (int r = grid->fixedRows(); r < grid->rowCount(); ++r)
        grid->setCell(0, r, QString::number(r - grid->fixedRows() + 1));
}

TScheduleList::TScheduleList(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_DeleteOnClose); }

TScheduleList::~TScheduleList() = default;

void TScheduleList::Bind(const Controls &c)
{
    m_c = c;
    plat::StringGrid *g = c.grid;
    g->setBanding(false);  // the style hook paints the rows
    g->setSortOnTitleClick(true);
    g->setCellVerticalAlignment(Qt::AlignTop);
    g->setStyleHook([this](int col, int row, plat::CellStyle &style) { cellStyle(col, row, style); });
    // The columns with long text are left-aligned in the data rows; the other columns and the
    // whole title row are centred.
    g->setAlignmentHook([](int col, int row, Qt::Alignment &h) {
        const bool left = row > 0
                          && (col == ScheduleCol::NamaMk || col == ScheduleCol::Pertemuan
                              || col == ScheduleCol::Pengajar || col == ScheduleCol::Gabungan);
        h = left ? Qt::AlignLeft : Qt::AlignHCenter;
    });
    using Self = TScheduleList;
    // The activated signal comes only from a choice made by the user, not from filling a box or
    // setting its index in code. So filling the boxes causes no chain of reloads, and FormCreate
    // has to call the handlers itself.
    plat::connectGuarded(c.daftarKelas, &QComboBox::activated, this, &Self::cmbDaftarKelasClick);
    plat::connectGuarded(c.jurusan, &QComboBox::activated, this, &Self::cmbJurusanClick);
    for (QComboBox *box : {c.thakad, static_cast<QComboBox *>(c.semester), c.perkuliahan})
        plat::connectGuarded(box, &QComboBox::activated, this, &Self::cmbPeriodeClick);
    plat::connectGuarded(c.kurikulum, &QComboBox::activated, this, &Self::cmbKurikulumClick);
    plat::connectGuarded(c.sort, &QComboBox::activated, this, &Self::cmbSortClick);
    plat::connectGuarded(c.browse, &QPushButton::clicked, this, &Self::btnBrowseClick);
    plat::connectGuarded(c.keluar, &QPushButton::clicked, this, &Self::btnKeluarClick);
    plat::connectGuarded(c.find, &QAbstractButton::clicked, this, &Self::SpeedButton1Click);
}

// The options arrive by value with the flags and optional controls the window wants; the widgets
// made by SetupScheduleList are then written over their fields. SetupScheduleList therefore has to
// run first.
void TScheduleList::Bind(const ScheduleListWidgets &w, Controls options)
{
    options.image = w.Image1;
    options.jurusan = w.cmbJurusan;
    options.daftarKelas = w.cmbDaftarKelas;
    options.thakad = w.cmbThakad;
    options.semester = w.cmbSemester;
    options.perkuliahan = w.cmbPerkuliahan;
    options.kurikulum = w.cmbKurikulum;
    options.sort = w.cmbSort;
    options.browse = w.btnBrowse;
    options.keluar = w.btnKeluar;
    options.find = w.SpeedButton1;
    options.grid = w.Grid;
    Bind(options);
}

// The later tests win: row 2 is white, turns cyan when it has a joint schedule id, and red when
// its lecturer cell reads "0", joint or not. Red also covers column 0, which the other colours
// leave out.
void TScheduleList::cellStyle(int col, int row, plat::CellStyle &style) const
{
    const plat::StringGrid *g = m_c.grid;
    if (row > 0 && col != 0) {
        style.background = row % 2 ? QColor(0xE9, 0xE9, 0xE9) : QColor(Qt::white);
        if (!g->cell(ScheduleCol::GabunganId, row).isEmpty())
            style.background = QColor(Qt::cyan);  // aqua: a joint member
    }
    // No lecturer yet: the whole row in red.
    if (row > 0 && g->cell(ScheduleCol::Pengajar, row) == QLatin1String("0"))
        style.background = QColor(Qt::red);
}

void TScheduleList::FormCreate()
{
    m_changeWindow = 0;
    m_c.image->setPixmap(Shell().headerPicture());
    FillProgdiComboForUser(m_c.jurusan);
    FillClassComboForUser(m_c.daftarKelas);
    // The boxes show the chosen item's name; the lists show every column.
    m_c.jurusan->setDisplayColumn(2);
    m_c.daftarKelas->setDisplayColumn(1);
    m_c.semester->setDisplayColumn(1);
    FillAcademicYearCombo(m_c.thakad);
    FillLectureKinds(m_c.perkuliahan);
    // Items the box already has are kept. Their positions matter, since OrderClause takes index 1
    // as the order by course.
    if (m_c.sort->count() == 0) {
        m_c.sort->addItems({QStringLiteral("Hari - Jam - Matakuliah"), QStringLiteral("Matakuliah - Kelas")});
        m_c.sort->setCurrentIndex(0);
    }
    // The class goes first: it fills the semester box, whose key cmbJurusanClick then binds when
    // it looks up the change window.
    cmbDaftarKelasClick();
    cmbJurusanClick();
}

// A new class refills the semesters for its kind and, where selectsListPeriod is set, moves
// semester, lecture kind and year to the active ones. The grid is emptied because its rows belong
// to the previous choice.
void TScheduleList::cmbDaftarKelasClick()
{
    const QString kind = m_c.daftarKelas->columnText(2);
    FillSemesterCombo(m_c.semester, kind);
    if (!m_c.selectsListPeriod) {
        InitGrid();  // the login's active semester stays chosen
        return;
    }
    // Has to come after FillSemesterCombo, since it selects among the items that call put in.
    SelectActiveSemester(m_c.semester, kind);
    SelectActiveLectureKind(m_c.perkuliahan, kind);
    SelectActiveYear(m_c.thakad, kind);
    InitGrid();
}

bool TScheduleList::hasProgramme() const { return m_c.jurusan->itemIndex() >= 0; }

// The curricula depend on the programme. Without one the box is cleared, which makes HasListChoice
// false and keeps LoadGrid from querying.
void TScheduleList::cmbJurusanClick()
{
    // The programme is bound, not pasted into the statement.
    if (hasProgramme())
        FillComboFromSql(m_c.kurikulum, kCurricula, {{QStringLiteral("progdi_id"), m_c.jurusan->chosenKey()}});
    else
        m_c.kurikulum->clear();
    InitGrid();
    CheckChangeWindow();
}

// Looks up the input period for the chosen programme and term, and enables the add button only
// inside it. The flag starts at 0, so no programme, no date edits or no row found all count as
// closed.
void TScheduleList::CheckChangeWindow()
{
    m_changeWindow = 0;
    // Only tanggal1 is tested, so a window that passes it has to pass tanggal2 as well.
    if (hasProgramme() && m_c.tanggal1) {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        q->setSql(kChangeWindow);
        q->bind(QStringLiteral("thakad"), m_c.thakad->currentText());
        q->bind(QStringLiteral("semester"), m_c.semester->chosenKey());
        // The database counts lecture kinds from 1 and the box from 0: the first item, index 0, is
        // bound as 1.
        q->bind(QStringLiteral("perkuliahan"), m_c.perkuliahan->currentIndex() + 1);
        q->bind(QStringLiteral("progdi_id"), m_c.jurusan->chosenKey());
        q->open();
        if (!q->isEmpty()) {
            // The dates are shown even when today lies outside them; only the status decides
            // whether the flag is set.
            m_c.tanggal1->setDate(q->field(QStringLiteral("f_batasawal")).asDate());
            m_c.tanggal2->setDate(q->field(QStringLiteral("f_batasakhir")).asDate());
            if (q->field(QStringLiteral("status")).asString() == QLatin1String("1"))
                m_changeWindow = 1;
        }
    }
    if (m_c.tambah)
        m_c.tambah->setEnabled(m_changeWindow == 1);
}

// Takes the grid back to its titles and an empty list. The column count, the titles and the fields
// of gridFields all depend on departmentCount and have to change together.
void TScheduleList::InitGrid()
{
    plat::StringGrid *g = m_c.grid;
    plat::GridUpdate update(g);
    g->setFixedRows(1);
    QStringList titles = kTitles.mid(0, columnCount());
    if (!m_c.departmentCount)
        titles[ScheduleCol::Gabungan] = kBrowseGabunganTitle;
    g->initList(titles);
    // Columns 0 to 4, from the number to the course name, stay in place while the rest scrolls
    // sideways.
    g->setFixedCols(5);
    g->autoSizeColumns(10);
    // After the autosizing, which would otherwise give the hidden columns a width again.
    for (int col : kHidden)
        g->setColWidth(col, 0);
}

// The four parameters that kParticipants and kListTail have in common. BindListChoice adds the two
// that only the list needs.
void TScheduleList::bindListParams(plat::Query &q) const
{
    q.bind(QStringLiteral("thakad"), m_c.thakad->currentText());
    q.bind(QStringLiteral("semester"), m_c.semester->chosenKey());
    q.bind(QStringLiteral("perkuliahan"), m_c.perkuliahan->currentIndex() + 1);
    q.bind(QStringLiteral("progdi_id"), m_c.jurusan->chosenKey());
}

// The server function is run for its effect and its result is not read. Without a programme there
// is nothing to bind, so the call is skipped.
void TScheduleList::UpdateParticipantCounts()
{
    if (!hasProgramme())
        return;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    q->close();
    q->setSql(kParticipants);
    bindListParams(*q);
    q->execute();
}

// Pairs each grid column with a query field, or with a formatter where the text has to be trimmed,
// grouped or turned into a date. LoadGrid and RefreshRow both use it, so a refreshed row looks
// just like a loaded one.
std::vector<plat::GridField> TScheduleList::gridFields() const
{
    using namespace ScheduleCol;
    std::vector<plat::GridField> fields{{JadwalId, "f_jadwal_id"},
            {KodeMk, [](const plat::RowSource &s, int r) { return QLatin1Char(' ') + fieldText(s, r, QStringLiteral("f_kodemk")); }},
            {Kelas, "f_kelas"},
            {NamaMk, "f_namamk"},
            {Sks, "f_sks"},
            {Semester, "f_mksemester"},
            {Peminatan, "fn_kodeminatmk"},
            {Kapasitas, "f_kapasitas"},
            {Peserta, "fn_pesertajadwal"},
            {Pertemuan, trimmed(QStringLiteral("fn_jadwalpertemuan"))},
            {Pengajar, trimmed(QStringLiteral("fn_dosenjadwalnama"))},
            {Gabungan, trimmed(QStringLiteral("fn_jadwalgabungan"))},
            {StatusAktif, "f_statusaktif"},
            {Tarif, [](const plat::RowSource &s, int r) { return FormatThousands(fieldText(s, r, QStringLiteral("f_tarif"))); }},
            {Username, "f_username"},
            {Komputer, "f_komputer"},
            {Tanggal, DateColumn(QStringLiteral("f_tanggalupdate"), QStringLiteral("DD MM YYYY HH:mm"))},
            {MatakuliahId, "f_matakuliah_id"},
            {ProgdiId, "f_progdi_id"},
            {GabunganId, "f_jadwalgabungan_id"},
            {PesertaJurusan, "fn_pesertajadwalreal"}};
    // Drops PesertaJurusan, whose field kSelectNoDepartment does not select. It therefore has to
    // remain the last entry of the list.
    if (!m_c.departmentCount)
        fields.pop_back();
    return fields;
}

// Leaving one off the count removes the right column only while PesertaJurusan is the last in
// ScheduleCol.
int TScheduleList::columnCount() const { return m_c.departmentCount ? ScheduleCol::Count : ScheduleCol::Count - 1; }

// Any index other than 1, including -1 for no selection, gives the order by day and hour.
QString TScheduleList::OrderClause() const { return m_c.sort->currentIndex() == 1 ? kOrderByCourse : kOrderByDay; }

bool TScheduleList::HasListChoice() const { return hasProgramme() && m_c.kurikulum->currentIndex() >= 0; }

void TScheduleList::BindListChoice(plat::Query &q) const
{
    bindListParams(q);
    q.bind(QStringLiteral("daftarkelas_id"), m_c.daftarKelas->chosenKey());
    q.bind(QStringLiteral("kurikulum"), m_c.kurikulum->currentText());
}

// Run after each load or refresh: sizing the columns widens the hidden ones too, so they go back
// to 0 afterwards.
void TScheduleList::finishLayout()
{
    plat::StringGrid *g = m_c.grid;
    plat::GridUpdate update(g);
    g->autoSizeColumns(20);
    for (int col : kHidden)
        g->setColWidth(col, 0);
    g->numberRows();
}

// The grid is emptied before the choices are checked, so an incomplete choice leaves an empty list
// rather than the rows of an earlier one.
void TScheduleList::LoadGrid()
{
    const QString order = OrderClause();
    InitGrid();
    if (!HasListChoice())
        return;  // nothing chosen to list
    plat::WaitCursor busy;
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        // The parts are joined as plain text, so each needs its blanks at the seams. The select
        // has to follow the same flag as gridFields, or a field would be asked for that the query
        // does not return.
        q->setSql((m_c.departmentCount ? kSelect : kSelectNoDepartment) + kListTail + order);
        BindListChoice(*q);
        q->open();
        plat::GridUpdate update(m_c.grid);
        m_c.grid->loadRows(*q, gridFields());
    }
    m_c.grid->autoSizeRows(10);
    finishLayout();
}

// Reads one schedule again, for instance after an edit, and writes it into its row without
// reloading or moving the others. Title rows, rows past the end and the blank row of an empty list
// are ignored.
void TScheduleList::RefreshRow(int row)
{
    plat::StringGrid *g = m_c.grid;
    if (row < g->fixedRows() || row >= g->rowCount() || !RowHasId(row))
        return;
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        q->setSql((m_c.departmentCount ? kSelect : kSelectNoDepartment) + kOneRowTail);
        q->bind(QStringLiteral("id"), g->cell(ScheduleCol::JadwalId, row).trimmed());
        q->open();
        if (q->isEmpty())
            return;  // gone: the row keeps what it showed
        plat::GridUpdate update(g);
        // The result holds the one schedule asked for, hence source row 0, while the cells go to
        // the given grid row.
        for (const plat::GridField &f : gridFields())
            g->setCell(f.col, row, f.format ? f.format(*q, 0) : q->text(0, q->fieldIndex(f.field)));
    }
    g->autoSizeRow(row, 10);
    // The new text may be wider than the old, so the columns are sized again.
    finishLayout();
}

void TScheduleList::btnBrowseClick()
{
    m_c.browse->setEnabled(false);
    // The destructor enables the button again on each way out, also when the count or the load
    // throws.
    struct Enable {
        QPushButton *b;
        ~Enable() { b->setEnabled(true); }
    } enable{m_c.browse};
    // Before the load, so that the list already shows the updated counts.
    if (m_c.countsOnBrowse)
        UpdateParticipantCounts();
    LoadGrid();
}

// Deletes the current row's schedule after three hurdles: no registered participants according to
// the grid, the operator's consent, and the server's agreement. The grid row goes only after the
// last.
void TScheduleList::DeleteCurrentSchedule()
{
    plat::StringGrid *g = m_c.grid;
    const int row = g->currentRow();
    if (!RowHasId(row))
        return;
    // The count is the one read at the last load. Only the exact text "0" passes; an empty cell
    // stops the deletion too.
    if (g->cell(ScheduleCol::PesertaJurusan, row) != QLatin1String("0")) {
        ShowMessageBox(QStringLiteral("JADWAL TELAH DIAMBIL, DATA TIDAK DAPAT DIHAPUS"), 0);
        return;
    }
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"), QStringLiteral("Apakah Data Akan DiHapus ?")))
        return;
    // The server may still refuse (members hang on it, registrations came meanwhile): then the
    // row stays and the operator reads why.
    const QString refusal = CallServerFunction(QStringLiteral("select fn_hapusjadwal(cint8(:id))"),
                                               {{QStringLiteral("id"), g->cell(ScheduleCol::JadwalId, row).trimmed()}});
    // An empty answer means the schedule was deleted; any other text is the reason to show.
    if (!refusal.isEmpty()) {
        ShowMessageBox(refusal, 0);
        return;
    }
    g->removeRows(row);
    g->setFocus();
    // With row 3 of 5 gone, the former rows 4 and 5 become 3 and 4.
    g->numberRows();
}

void TScheduleList::SpeedButton1Click() { m_c.grid->showFindDialog(); }

// An empty list still has one blank data row. Testing the id keeps refresh and deletion from
// taking it for a schedule.
bool TScheduleList::RowHasId(int row) const
{
    return row >= m_c.grid->fixedRows() && !m_c.grid->cell(ScheduleCol::JadwalId, row).trimmed().isEmpty();
}

// Copies the selectors and the current row into a value that does not change when the grid does.
// The row's fields stay empty when the current row is a title row, and jadwalId is also empty on
// the blank row of an empty list, so callers have to check it before using the row.
ScheduleSelection TScheduleList::Selection() const
{
    ScheduleSelection s;
    s.progdiId = m_c.jurusan->chosenKey();
    s.daftarkelasId = m_c.daftarKelas->chosenKey();
    s.period = AcademicPeriod::FromSelectors(m_c.thakad, m_c.semester, m_c.perkuliahan);
    s.period.semester = m_c.semester->chosenKey();  // the editors store the period
    s.kurikulum = m_c.kurikulum->currentText();
    const plat::StringGrid *g = m_c.grid;
    s.row = g->currentRow();
    if (s.row >= g->fixedRows()) {
        s.jadwalId = g->cell(ScheduleCol::JadwalId, s.row).trimmed();
        s.kodeMk = g->cell(ScheduleCol::KodeMk, s.row);
        s.kelas = g->cell(ScheduleCol::Kelas, s.row);
        s.matakuliahId = g->cell(ScheduleCol::MatakuliahId, s.row);
        s.gabunganId = g->cell(ScheduleCol::GabunganId, s.row);
    }
    return s;
}

// Creates the widgets in code and gives them object names. The window becomes their parent and
// deletes them with itself.
void ScheduleListWidgets::SetupScheduleList(QWidget *window, const QString &hint,
                                            const QList<QPushButton *> &extraButtons)
{
    auto *layout = new QVBoxLayout(window);
    Image1 = new QLabel(window);
    Image1->setObjectName(QStringLiteral("Image1"));
    layout->addWidget(Image1);

    auto *panel = new QFrame(window);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *choices = new QGridLayout(panel);
    // Each pair of caption and box takes two grid columns: col 0 uses 0 and 1, col 1 uses 2 and 3.
    auto add = [&](int row, int col, const QString &caption, auto *box, const char *name) {
        box->setObjectName(QLatin1String(name));
        box->setMinimumWidth(160);
        choices->addWidget(new QLabel(caption, panel), row, col * 2);
        choices->addWidget(box, row, col * 2 + 1);
        return box;
    };
    cmbJurusan = add(0, 0, QStringLiteral("Jurusan"), new plat::ColumnComboBox(panel), "cmbJurusan");
    cmbDaftarKelas = add(1, 0, QStringLiteral("Daftar Kelas"), new plat::ColumnComboBox(panel), "cmbDaftarKelas");
    cmbKurikulum = add(2, 0, QStringLiteral("Kurikulum"), new QComboBox(panel), "cmbKurikulum");
    cmbSort = add(3, 0, QStringLiteral("Urutan"), new QComboBox(panel), "cmbSort");
    cmbThakad = add(0, 1, QStringLiteral("Tahun Akademik"), new QComboBox(panel), "cmbThakad");
    cmbSemester = add(1, 1, QStringLiteral("Semester"), new plat::ColumnComboBox(panel), "cmbSemester");
    cmbPerkuliahan = add(2, 1, QStringLiteral("Perkuliahan"), new QComboBox(panel), "cmbPerkuliahan");
    // Column 4 lies to the right of both pairs and takes the spare width, so the boxes stay
    // together on the left.
    choices->setColumnStretch(4, 1);
    layout->addWidget(panel);

    auto *buttons = new QHBoxLayout;
    lblKeterangan = new QLabel(hint, window);
    lblKeterangan->setObjectName(QStringLiteral("lblKeterangan"));
    buttons->addWidget(lblKeterangan, 1);
    auto *find = new QToolButton(window);
    find->setObjectName(QStringLiteral("SpeedButton1"));
    find->setText(QStringLiteral("Cari"));
    find->setToolTip(QStringLiteral("Cari Jadwal Tertentu"));
    SpeedButton1 = find;
    buttons->addWidget(find);
    btnBrowse = new QPushButton(QStringLiteral("&Browse"), window);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    buttons->addWidget(btnBrowse);
    for (QPushButton *b : extraButtons) {
        // The window takes over the caller's buttons and deletes them with itself. They stand
        // between Browse and Keluar in the order of the list.
        b->setParent(window);
        buttons->addWidget(b);
    }
    btnKeluar = new QPushButton(QStringLiteral("&Keluar"), window);
    btnKeluar->setObjectName(QStringLiteral("btnKeluar"));
    buttons->addWidget(btnKeluar);
    layout->addLayout(buttons);

    Grid = new plat::StringGrid(window);
    Grid->setObjectName(QStringLiteral("Grid"));
    layout->addWidget(Grid, 1);
}
