/*
 * Lists one student's courses in a chosen period with their charges, and can have the server check
 * that period's entries. FormCreate fills the period choices, applies the opener's period and
 * loads the grid. LoadKRS reads the period from the combos each time, so Browse and the check
 * button work on what is selected now, not on the period first handed over.
 */
#include "finance/unitKRSMhs.h"

#include "core/helpers.h"
#include "core/periodchoices.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "finance/ledgergrid.h"
#include "platform/guard.h"
#include "platform/rowsource.h"
#include "platform/stringgrid.h"

TfrmKRSMhs *frmKRSMhs = nullptr;

namespace {
// The unaliased fn_kelas call yields a column of that name, which LoadKRS maps to ColKelas.
const QString kKRS = QStringLiteral(
    " select *, fn_kelas(f_jadwal_id)  from v_krsmatakuliah where  f_mahasiswa_id = :mahasiswa_id and  f_thakad = "
    ":thakad and f_semester = :semester  and f_perkuliahan = :perkuliahan  order by f_namamk ");
const QString kValidate = QStringLiteral(
    "SELECT fn_verifikasiinputkrsmhs( cint8(:mahasiswa_id), :thakad, cint2(:semester), cint2(:perkuliahan) )");
} // namespace

TfrmKRSMhs::TfrmKRSMhs(KrsInfoScope scope, QWidget *parent)
    : QDialog(parent), m_scope(std::move(scope)), m_instance(frmKRSMhs, this)
{
    setupUi(this);
    // Possible only after setupUi, which creates the three combos collected here.
    m_period = {cmbThakad, cmbSemester, cmbPerkuliahan};
    setWindowFlag(Qt::Dialog);
    Grid->setRowSelect(true);
    YellowBandGrid(Grid);
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &h) {
        h = row > 0 && (col == ColKodeMK || col == ColNamaMK) ? Qt::AlignLeft : Qt::AlignHCenter;
    });
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &TfrmKRSMhs::btnBrowseClick);
    plat::connectGuarded(Button1, &QPushButton::clicked, this, &TfrmKRSMhs::Button1Click);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmKRSMhs::btnKeluarClick);
}

TfrmKRSMhs::~TfrmKRSMhs() = default;

void TfrmKRSMhs::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    m_period.fill();
    // Selecting needs the filled choices, so fill comes first. An empty period leaves the
    // selection as fill set it.
    if (!m_scope.period.isEmpty())
        m_period.select(m_scope.period);
    SetupGrid();
    LoadKRS();
}

void TfrmKRSMhs::SetupGrid()
{
    plat::GridUpdate batch(Grid);
    // Titles follow the Column enum, from ColNo at 0 to ColTarif at 7.
    Grid->initList({QStringLiteral("NO"), QStringLiteral("ID KRS"), QStringLiteral("KODEMK"), QStringLiteral("KLS"),
                    QStringLiteral("NAMAMK"), QStringLiteral("SKS"), QStringLiteral("UKV"), QStringLiteral("TARIF RESMI")});
    Grid->setFixedCols(1);
    Grid->setRowHeight(0, 30);
    Grid->setDefaultRowHeight(25);
    Grid->autoSizeColumns(10);
    Grid->hideColumn(ColId);
}

void TfrmKRSMhs::LoadKRS()
{
    SetupGrid();
    const QString id = StudentId();
    // Without a student the grid is left with its titles only, as SetupGrid has already cleared
    // it.
    if (id.isEmpty())
        return;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    // The period supplies its own parameters and the student is added; together the names must
    // cover the four placeholders of kKRS.
    SqlParamList params = m_period.period().Params();
    params.emplace_back(QStringLiteral("mahasiswa_id"), id);
    OpenQuery(q, kKRS, params);
    plat::GridUpdate batch(Grid);
    Grid->loadRows(*q, {{ColId, "f_krs_id"},
                        {ColKodeMK, [](const plat::RowSource &s, int r) {
                             // The cell gets a leading space, so "TI101" is stored as " TI101".
                             // Code that reads the cell back has to trim it.
                             return QLatin1Char(' ') + s.text(r, s.fieldIndex(QStringLiteral("f_kodemk")));
                         }},
                        {ColKelas, "fn_kelas"},
                        {ColNamaMK, "f_namamk"},
                        {ColSKS, "f_sks"},
                        MoneyField(ColUKV, "f_tarifukv"),
                        MoneyField(ColTarif, "f_tarifmatakuliah")});
    q->close();
    Grid->autoSizeColumns(10);
    // Comes after the sizing, as in SetupGrid, so that the id column ends up hidden.
    Grid->hideColumn(ColId);
    Grid->numberRows();
}

void TfrmKRSMhs::Button1Click()
{
    const QString id = StudentId();
    if (id.isEmpty())
        return;
    const AcademicPeriod period = m_period.period();
    CallServerFunction(kValidate, {{QStringLiteral("mahasiswa_id"), id},
                                   {QStringLiteral("thakad"), period.thakad},
                                   {QStringLiteral("semester"), m_period.semester->chosenKey()},
                                   {QStringLiteral("perkuliahan"), period.perkuliahan}});
    // Reloads because the server function may have changed the charges shown.
    LoadKRS();
}
