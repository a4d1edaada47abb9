/*
 * Lists the students beyond a programme's limit and drops out the ticked ones, one server call per
 * student. The selectors say what to list; LoadCandidates queries by GPA or by study length, fills
 * the grid and keeps the queried period in m_loaded. BitBtn1Click takes its period from m_loaded
 * and the student keys from a hidden grid column. resetGrid empties the grid and m_loaded
 * together, so a cleared list leaves nothing to run. FormCreate has to run after the constructor,
 * which only builds and connects the controls.
 */
#include "students/unitMahasiswaDO.h"

#include "core/fillers.h"
#include "core/periodchoices.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "core/recordphoto.h"
#include "platform/columncombo.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"
#include "students/unitMahasiswaStatusAkademikBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmMahasiswaDO *frmMahasiswaDO = nullptr;

namespace {
// The test is strict, so a student exactly at the limit is not listed, and a null f_ipk is not
// listed either. param1 is cut, not rounded, while the test uses the whole value: with a limit of
// 2.00, an f_ipk of 1.996 is listed and shown as 1.99. The period affects only the leave count and
// the status here, not who is listed.
const QString kByGpa = QStringLiteral(
    " select f_mahasiswa_id, f_npm, f_nama, substr(f_ipk,1,4) as param1, fn_jumlahcutimhs(:thakad, :semester, "
    "f_mahasiswa_id) as cuti,  fn_statusmahasiswa(f_mahasiswa_id, 7, :thakad, cint2(:semester), cint2(:perkuliahan) "
    ") as status,  fn_ipdo(f_progdi_id) as param2, f_foto from tbl_mahasiswa  WHERE f_statusaktif < 3 and "
    "f_progdi_id = :progdi_id and f_ipk < fn_ipdo(f_progdi_id)  and f_daftarkelas_id = :daftarkelas_id  order by "
    "f_npm ");
// Gives the same column names as kByGpa so that one loadRows mapping serves both: param1 is the
// student's own figure, param2 the programme's limit. The test is strict: with a limit of 14, a
// length of 14 is left out and 15 is listed. The length is worked out for the chosen period, so
// another period can list other students.
const QString kByStudyLength = QStringLiteral(
    " select f_mahasiswa_id, f_npm, f_nama, fn_jumlahcutimhs(:thakad, :semester, f_mahasiswa_id) as cuti,  "
    "fn_statusmahasiswa(f_mahasiswa_id, 7, :thakad, cint2(:semester), cint2(:perkuliahan) ) as status,  "
    "fn_masastudimhs(:thakad, :semester, f_mahasiswa_id) as  param1,  fn_masastudi(f_progdi_id) as  param2, f_foto "
    "from tbl_mahasiswa  WHERE f_statusaktif < 3 and  f_progdi_id = :progdi_id and  fn_masastudimhs(:thakad, "
    ":semester, f_mahasiswa_id) > fn_masastudi(f_progdi_id)  and f_daftarkelas_id = :daftarkelas_id  order by f_npm ");
// The new status, 5, is fixed in the text; the student, the period and the user are bound for each
// call. BitBtn1Click reads the answer, where an empty text counts as done.
const QString kDropOut =
    QStringLiteral("select fn_statusaktifmhs(:mahasiswa_id, :thakad, :semester, 5, :username, :komputer)");

QComboBox *listBox(const QString &name, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    return box;
}
} // namespace

// Builds the controls and connects them, without filling a list. The header panel has to come
// first, because it supplies the picture label and the row layout that the code after it uses.
TfrmMahasiswaDO::TfrmMahasiswaDO(QWidget *parent) : QWidget(parent), m_instance(frmMahasiswaDO, this)
{
    // close() therefore also deletes the form, so nothing may use it after "&Keluar" has been
    // handled.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmMahasiswaDO"));
    setWindowTitle(QStringLiteral("Drop Out Otomatis"));

    QHBoxLayout *row = nullptr;
    QFrame *panel = MakeHeaderPanel(this, Image1, row);
    panel->setFixedHeight(110);
    QWidget *front = Image1->parentWidget();
    cmbJurusan = new plat::ColumnComboBox(front);
    cmbJurusan->setObjectName(QStringLiteral("cmbJurusan"));
    cmbJurusan->setMinimumWidth(200);
    cmbDaftarKelas = new plat::ColumnComboBox(front);
    cmbDaftarKelas->setObjectName(QStringLiteral("cmbDaftarKelas"));
    cmbDaftarKelas->setMinimumWidth(160);
    cmbKategori = listBox(QStringLiteral("cmbKategori"), front);
    cmbThakad = listBox(QStringLiteral("cmbThakad"), front);
    cmbSemester = new plat::ColumnComboBox(front);
    cmbSemester->setObjectName(QStringLiteral("cmbSemester"));
    cmbPerkuliahan = listBox(QStringLiteral("cmbPerkuliahan"), front);
    btnBrowse = new QPushButton(QStringLiteral("&Browse"), front);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    BitBtn1 = new QPushButton(QStringLiteral("&Proses DO"), front);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    cekAll = new QCheckBox(QStringLiteral("Pilih Semua"), front);
    cekAll->setObjectName(QStringLiteral("cekAll"));
    // The caption stands over the header picture, hence the white text. Only the text colour of
    // the copied palette changes; the rest stays as it was.
    QPalette white = cekAll->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    cekAll->setPalette(white);
    btnKeluar = new QPushButton(QStringLiteral("&Keluar"), front);
    btnKeluar->setObjectName(QStringLiteral("btnKeluar"));

    // Two rows over the picture: what to list, then the period and the actions.
    auto *first = new QHBoxLayout;
    first->addWidget(MakePanelLabel(QStringLiteral("Jurusan"), front));
    first->addWidget(cmbJurusan);
    first->addWidget(MakePanelLabel(QStringLiteral("Program Perkuliahan"), front));
    first->addWidget(cmbDaftarKelas);
    first->addWidget(MakePanelLabel(QStringLiteral("Berdasarkan"), front));
    first->addWidget(cmbKategori);
    first->addStretch(1);
    // A nested layout's parent is the layout it was added to, so this reaches the panel's vertical
    // layout without a member for it. Inserting at the index of row pushes row down: if row was at
    // 0, first takes 0 and row moves to 1. The cast gives null if the header panel ever uses
    // another kind of layout there.
    auto *outer = qobject_cast<QVBoxLayout *>(row->parent());
    outer->insertLayout(outer->indexOf(row), first);
    row->addWidget(MakePanelLabel(QStringLiteral("Periode"), front));
    row->addWidget(cmbThakad);
    row->addWidget(cmbSemester);
    row->addWidget(cmbPerkuliahan);
    row->addWidget(btnBrowse);
    row->addWidget(BitBtn1);
    row->addWidget(cekAll);
    row->addStretch(1);
    row->addWidget(btnKeluar);

    fotoMhs = new QLabel(this);
    fotoMhs->setObjectName(QStringLiteral("fotoMhs"));
    fotoMhs->setFixedSize(90, 120);
    fotoMhs->setScaledContents(true);

    Grid = new plat::StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setSortOnTitleClick(true);
    Grid->setColumnEditable(ColPilih);  // the tick box only
    Grid->setCanEditHook([](int col, int /*row*/) { return col == ColPilih; });
    // Row 0 holds the titles, which are centred in all columns; below it only the NIM and the name
    // are left-aligned.
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &horizontal) {
        horizontal = (row > 0 && (col == ColNIM || col == ColNama)) ? Qt::AlignLeft : Qt::AlignHCenter;
    });

    auto *body = new QHBoxLayout;
    body->addWidget(Grid, 1);
    body->addWidget(fotoMhs, 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    layout->addLayout(body, 1);

    // activated comes only from the user's choice, not from setCurrentIndex, so FormCreate has to
    // call the handlers it needs itself. The programme and period lists have no handler: changing
    // them leaves the rows and m_loaded alone until the next "&Browse".
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &TfrmMahasiswaDO::cmbDaftarKelasClick);
    plat::connectGuarded(cmbKategori, &QComboBox::activated, this, &TfrmMahasiswaDO::cmbKategoriClick);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &TfrmMahasiswaDO::btnBrowseClick);
    plat::connectGuarded(BitBtn1, &QPushButton::clicked, this, &TfrmMahasiswaDO::BitBtn1Click);
    plat::connectGuarded(cekAll, &QCheckBox::clicked, this, &TfrmMahasiswaDO::cekAllClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmMahasiswaDO::btnKeluarClick);
    plat::connectGuarded(Grid, &plat::StringGrid::currentCellChanged, this, &TfrmMahasiswaDO::GridSelectCell);
}

// The order matters: cmbDaftarKelasClick reads the current class list and selects in the year and
// lecture kind lists, so these three are filled before it is called. The semester list is filled
// inside that call. The category is set to its first entry, which matches the GPA titles set last.
void TfrmMahasiswaDO::FormCreate()
{
    FillClassComboForUser(cmbDaftarKelas);
    FillProgdiComboAll(cmbJurusan);
    FillAcademicYearCombo(cmbThakad);
    FillLectureKinds(cmbPerkuliahan);
    ShowChosenNames(cmbJurusan, cmbDaftarKelas);
    cmbDaftarKelasClick();
    Image1->setPixmap(Shell().headerPicture());
    fotoMhs->setPixmap(Shell().defaultPhoto());
    cmbKategori->clear();
    cmbKategori->addItems({QStringLiteral(" I P K  DO"), QStringLiteral(" Batas Masa Studi")});
    cmbKategori->setCurrentIndex(0);
    ResetGridByGpa();
}

// The third column of the class list holds the semester system, which decides the semesters
// offered and the active period preselected. The semesters are filled before one is selected. The
// grid and m_loaded are not touched, so a list already shown keeps its own period.
void TfrmMahasiswaDO::cmbDaftarKelasClick()
{
    const QString system = cmbDaftarKelas->columnText(2);
    FillSemesterCombo(cmbSemester, system);
    SelectActiveSemester(cmbSemester, system);
    SelectActiveLectureKind(cmbPerkuliahan, system);
    SelectActiveYear(cmbThakad, system);
}

// A change of category empties the list, because the last two columns hold other figures for each.
// An index other than 1, no selection included, counts as GPA, the same rule LoadCandidates uses
// to pick the query.
void TfrmMahasiswaDO::cmbKategoriClick()
{
    if (cmbKategori->currentIndex() == 1)
        ResetGridByStudyLength();
    else
        ResetGridByGpa();
}

void TfrmMahasiswaDO::resetGrid(const QStringList &titles)
{
    // With no period kept, BitBtn1Click returns at once until a load has finished.
    m_loaded = {};
    plat::GridUpdate batch(Grid);
    Grid->initList(titles);
    Grid->setFixedCols(1);
    Grid->autoSizeColumns(10);
    // The key stays in the grid, only out of sight: BitBtn1Click reads it from there for the
    // ticked rows.
    Grid->hideColumn(ColId);
}

void TfrmMahasiswaDO::ResetGridByGpa()
{
    resetGrid({QStringLiteral("NO"), QStringLiteral("Pilih"), QStringLiteral("ID MAHASISWA "), QStringLiteral("NIM"),
               QStringLiteral("NAMA"), QStringLiteral("JUMLAH CUTI"), QStringLiteral("STATUS"), QStringLiteral("IPK MHS"),
               QStringLiteral("IPK DO")});
}

void TfrmMahasiswaDO::ResetGridByStudyLength()
{
    resetGrid({QStringLiteral("NO"), QStringLiteral("Check"), QStringLiteral("ID MAHASISWA "), QStringLiteral("NIM"),
               QStringLiteral("NAMA"), QStringLiteral("JUMLAH CUTI"), QStringLiteral("STATUS"),
               QStringLiteral("LAMA STUDI"), QStringLiteral("BATAS MASA STUDI")});
}

void TfrmMahasiswaDO::btnBrowseClick()
{
    btnBrowse->setEnabled(false);
    // The destructor enables the button again even when LoadCandidates throws; a plain call after
    // it would be skipped then.
    struct Enable {
        QPushButton *b;
        ~Enable() { b->setEnabled(true); }
    } enable{btnBrowse};
    LoadCandidates();
}

// Clears the old list first, then queries, fills the grid and records the period as the last step.
// A failure on the way leaves m_loaded empty, so rows of a half-finished load cannot be processed.
void TfrmMahasiswaDO::LoadCandidates()
{
    cmbKategoriClick();
    // Read once, so the period bound to the query and the one kept in m_loaded are the same.
    const ShownPeriod period = ShownPeriod::FromSelectors(cmbThakad, cmbSemester, cmbPerkuliahan);
    plat::WaitCursor wait;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    SqlParamList params = period.period.Params();
    params.emplace_back(QStringLiteral("progdi_id"), cmbJurusan->chosenKey());
    params.emplace_back(QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey());
    OpenQuery(q, cmbKategori->currentIndex() == 1 ? kByStudyLength : kByGpa, params);
    const int nim = q->fieldIndex(QStringLiteral("f_npm"));
    const int foto = q->fieldIndex(QStringLiteral("f_foto"));
    // The photos are put aside by NIM while the query is still open, since the grid has no column
    // for them; GridSelectCell fetches them by the NIM of the current row.
    for (int r = 0; r < q->rowCount(); ++r)
        CacheStudentPhoto(q->text(r, nim), q->bytes(r, foto));
    plat::GridUpdate batch(Grid);
    Grid->loadRows(*q, {{ColId, "f_mahasiswa_id"},
                        {ColNIM, "f_npm"},
                        {ColNama, "f_nama"},
                        {ColCuti, "cuti"},
                        {ColStatus, "status"},
                        {ColParam1, "param1"},
                        {ColParam2, "param2"}});
    q->close();
    if (!Grid->isEmptyList())
        Grid->setCheckBoxColumn(ColPilih);
    Grid->autoSizeColumns(20);
    Grid->hideColumn(ColId);
    Grid->numberRows();
    // Set only now that the rows are in place; from here on BitBtn1Click can run.
    m_loaded = period;
}

void TfrmMahasiswaDO::cekAllClick()
{
    if (!Grid->isEmptyList())
        Grid->setAllChecked(ColPilih, cekAll->isChecked());
}

// Row 0 is the title row and -1 means no current cell, so both are passed over. A row without a
// NIM leaves the present picture standing.
void TfrmMahasiswaDO::GridSelectCell(int /*col*/, int row)
{
    if (row < 1)
        return;
    const QString nim = Grid->cell(ColNIM, row).trimmed();
    if (!nim.isEmpty())
        ShowCachedStudentPhoto(fotoMhs, nim);
}

// The run asks first, runs for the period the list shows (the one it was loaded for, whatever
// the period lists show now) and counts the students the server set.
void TfrmMahasiswaDO::BitBtn1Click()
{
    // The keys are collected before the question, so its count and the run use the same list. Rows
    // start at 1, below the titles.
    QStringList ticked;
    if (!Grid->isEmptyList())
        for (int r = 1; r < Grid->rowCount(); ++r)
            if (Grid->isChecked(ColPilih, r))
                ticked << Grid->cell(ColId, r);
    const AcademicPeriod &loaded = m_loaded.period;
    if (ticked.isEmpty() || loaded.isEmpty())
        return;
    // With semester 1 named Ganjil, the third placeholder becomes "1 Ganjil"; trimmed() drops the
    // trailing blank when the name is empty.
    const QString question = QStringLiteral("Anda Yakin Akan Memproses DO %1 Mahasiswa Pada Periode %2 Semester %3 ?")
                                 .arg(ticked.size())
                                 .arg(loaded.thakad, (loaded.semester + QLatin1Char(' ') + m_loaded.semesterName).trimmed());
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"), question))
        return;
    int done = 0;
    {
        plat::WaitCursor wait;
        QCoreApplication::processEvents();
        for (const QString &id : ticked) {
            const QString answer = CallServerFunction(kDropOut, {{QStringLiteral("mahasiswa_id"), id},
                                                                  {QStringLiteral("thakad"), loaded.thakad},
                                                                  {QStringLiteral("semester"), loaded.semester},
                                                                  {QStringLiteral("username"), gUserName},
                                                                  {QStringLiteral("komputer"), gComputerName}});
            // A student with a text answer is not counted: of five ticked with two such answers,
            // the closing message says 3.
            if (answer.isEmpty())
                ++done;
        }
    }
    ShowMessageBox(QStringLiteral("Proses DO telah dilakukan pada : ") + QString::number(done) + QStringLiteral(" Mahasiswa"), 1);
}
