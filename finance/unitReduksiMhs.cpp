/*
 * Shows one student's payment periods and applies a reduction to a chosen one. Return in the
 * number box starts LoadStudent, which fills the name, balance, photo and grade boxes and ends in
 * LoadPeriods, which fills the grid. The student's id is kept in the hint of edtNama; saving, the
 * period list and the KRS dialog do nothing while it is empty. The reading queries share
 * DM->ZQueryRs, so one is closed before the next is opened. FormCreate fills the choices and has
 * to run after the constructor.
 */
#include "finance/unitReduksiMhs.h"

#include "core/recordphoto.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "finance/inputfields.h"
#include "finance/ledgergrid.h"
#include "finance/screenheader.h"
#include "finance/unitKRSMhs.h"
#include "finance/unitKeuanganMhs.h"
#include "lookup/fieldslots.h"
#include "lookup/lookupregistry.h"
#include "platform/guard.h"
#include "platform/rowsource.h"
#include "platform/stringgrid.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

TfrmReduksiMhs *frmReduksiMhs = nullptr;

namespace {
// The function columns carry no alias, so the server names them after the function and LoadStudent
// reads them as fn_statusaktifmhs and fn_saldoakhir. Adding an alias here means changing the name
// there too.
const QString kStudent = QStringLiteral(
    "  select f_nama, f_mahasiswa_id, f_daftarkelas_id, f_foto,f_npm,   fn_statusaktifmhs(f_statusaktif), "
    "fn_saldoakhir(f_mahasiswa_id)  from tbl_mahasiswa where f_npm = :npm");
// A select run for the function's effect; LoadStudent sends it as a statement and reads no result.
const QString kRefreshTranscript =
    QStringLiteral("  select fn_updatetranskripmhs(f_mahasiswa_id)  from tbl_mahasiswa where f_npm = :npm");
// A student without graded courses has no D share (0), not a division by zero.
const QString kGrades = QStringLiteral(
    "  select f_ipk, f_bebanstudi, \"f_countD\" as D, \"f_countMK\" as matakuliah, \"f_countE\" as E, "
    "fn_skstempuhmhs(f_mahasiswa_id), case when \"f_countMK\" = 0 then 0 else "
    "(cfloat(\"f_countD\")/cfloat(\"f_countMK\")) * 100 end as persend  from tbl_mahasiswa where f_npm = :npm");
// The periods of both ledgers (a new student has no imported rows).
const QString kPeriods = QStringLiteral(
    "  select distinct f_thakad, f_semester, f_perkuliahan, fn_semester(f_semester) as semester, "
    "fn_perkuliahan(f_perkuliahan ) as perkuliahan,   fn_tagihansemester( f_mahasiswa_id,1, f_thakad, f_semester, "
    "f_perkuliahan) as tagihanukt,   fn_pembayaransemester( f_mahasiswa_id,1, f_thakad, f_semester, f_perkuliahan) "
    "as bayarukt,    fn_tagihansemester( f_mahasiswa_id,2, f_thakad, f_semester, f_perkuliahan) as tagihanukv,   "
    "fn_pembayaransemester( f_mahasiswa_id,2, f_thakad, f_semester, f_perkuliahan) as bayarukv,   "
    "fn_tagihansemester( f_mahasiswa_id,4, f_thakad, f_semester, f_perkuliahan) as tagihancuti,   "
    "fn_pembayaransemester( f_mahasiswa_id,4, f_thakad, f_semester, f_perkuliahan) as bayarcuti,   "
    "fn_skssemester(f_mahasiswa_id,f_thakad, f_semester, f_perkuliahan),   "
    "fn_statusreduksi(f_mahasiswa_id,f_thakad, f_semester)   from v_keuanganmhs where f_mahasiswa_id = "
    ":mahasiswa_id and f_perkuliahan = 1   order by f_thakad, f_semester, f_perkuliahan ");
// The function takes the student's id from the row that matches the number, so a number without a
// row calls nothing.
const QString kReduce = QStringLiteral(
    "  select fn_prosesreduksimhs(f_mahasiswa_id, :thakad, cint2(:semester), cint2(:perkuliahan), "
    "cint2(:jenisreduksi))   from tbl_mahasiswa where f_npm = :npm");
// Column 0, the id, is what btnSimpanClick sends as the reduction type; the code beside it is for
// the reader.
const QString kReductions =
    QStringLiteral("select f_reduksi_id, f_kodereduksi from tbl_reduksi order by f_reduksi_id");

// A share as "#.##": at most two decimals, none shown when whole.
QString shareText(double value)
{
    // The fixed two decimals guarantee a point in the text, so the loop below stops there at the
    // latest and cannot eat zeros of the whole part. 33.3333 gives "33.33", 12.5 goes from "12.50"
    // to "12.5", and 40 goes from "40.00" through "40." to "40".
    QString t = QString::number(std::round(value * 100.0) / 100.0, 'f', 2);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    // Only a whole value has lost both decimals and still ends in the point.
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}
} // namespace

TfrmReduksiMhs::TfrmReduksiMhs(QWidget *parent) : QWidget(parent), m_instance(frmReduksiMhs, this)
{
    setupUi(this);
    // Closing the form deletes it, so it must be created with new and not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    // The combo boxes exist only after setupUi, so the period group is put together here and not
    // in the initialiser list.
    m_period = {cmbThakad, cmbSemester, cmbPerkuliahan};
    Image1 = AddScreenHeader(this, mainLayout, Grid);
    SetLightGreenBackground(cmbPerkuliahan);
    Grid->setRowSelect(true);
    YellowBandGrid(Grid);
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &h) {
        // Row 0 is the heading row; it fails both tests and is centred in every column.
        h = row > 0 && col == ColTagihanUKT                               ? Qt::AlignLeft
            : row > 0 && (col == ColBayarUKT || col == ColTagihanUKV) ? Qt::AlignRight
                                                                        : Qt::AlignHCenter;
    });
    // textChanged also fires when code sets the text, not just on typing, so a number put in by a
    // lookup clears the old student as well.
    plat::connectGuarded(edtNIM, &QLineEdit::textChanged, this, &TfrmReduksiMhs::edtNIMChange);
    plat::connectGuarded(edtNIM, &QLineEdit::returnPressed, this, [this] { edtNIMKeyPress(Qt::Key_Return); });
    plat::connectGuarded(btnBrowseMhs, &QToolButton::clicked, this, &TfrmReduksiMhs::btnBrowseMhsClick);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmReduksiMhs::btnSimpanClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmReduksiMhs::btnKeluarClick);
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, &TfrmReduksiMhs::GridDblClick);
    // The student lookup and the 4 are the same pair that btnBrowseMhsClick opens; keep the two
    // places alike.
    m_lookups.field(Lookup::Student, 4, edtNIM, PickText::Number, PickId::None);
}

TfrmReduksiMhs::~TfrmReduksiMhs() = default;

void TfrmReduksiMhs::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    // This comes before the clear below, so that whatever it puts into cmbPerkuliahan is replaced
    // by the single regular entry. kPeriods likewise lists only rows with f_perkuliahan = 1.
    m_period.fill();
    // regular periods only
    cmbPerkuliahan->clear();
    cmbPerkuliahan->addItem(QStringLiteral("Reguler"));
    cmbPerkuliahan->setCurrentIndex(0);
    FillColumnCombo2W(cmbReduksi, kReductions, 0, 200);
    ClearStudent();
    // No student is loaded yet, so this only sets up the empty grid.
    LoadPeriods();
}

QString TfrmReduksiMhs::StudentId() const { return FieldHint(edtNama); }

AcademicPeriod TfrmReduksiMhs::CurrentPeriod() const
{
    // The period is built from the two hidden code columns, because the visible semester and
    // perkuliahan columns hold display names. The heading row, an empty list and a row without a
    // year give an empty period, which openKRS checks for.
    const int row = Grid->currentRow();
    if (row < 1 || Grid->isEmptyList() || Grid->cell(ColThakad, row).isEmpty())
        return {};
    return {Grid->cell(ColThakad, row), Grid->cell(ColSemesterBit, row), Grid->cell(ColPerkuliahanBit, row).toInt()};
}

void TfrmReduksiMhs::SetupGrid()
{
    plat::GridUpdate batch(Grid);
    // The titles stand in the order of the Column enum, 14 of each; a new column needs its place
    // in both and in the mapping of LoadPeriods.
    Grid->initList({QStringLiteral("No"), QStringLiteral("Tahun Ajaran"), QStringLiteral("Semester"),
                    QStringLiteral("Perkuliahan"), QStringLiteral("Tagihan UKT"), QStringLiteral("Bayar UKT"),
                    QStringLiteral("Tagihan UKV"), QStringLiteral("Bayar UKV"), QStringLiteral("SKS Program"),
                    QStringLiteral("Tagihan Cuti"), QStringLiteral("Bayar Cuti"), QStringLiteral("Reduksi"),
                    QStringLiteral("semester_bit"), QStringLiteral("perkuliahan_bit")});
    Grid->setFixedCols(1);
    Grid->setRowHeight(0, 30);
    Grid->setDefaultRowHeight(25);
    Grid->autoSizeColumns(20);
    // Hiding follows the sizing, here and in LoadPeriods, so the code columns end up hidden
    // whatever width the sizing gave them.
    Grid->hideColumn(ColSemesterBit);
    Grid->hideColumn(ColPerkuliahanBit);
}

void TfrmReduksiMhs::ClearStudent()
{
    fotoMhs->setPixmap(Shell().defaultPhoto());
    edtNama->clear();
    // Emptying the hint is what unloads the student, since StudentId reads it.
    SetFieldHint(edtNama, QString());
    for (QLineEdit *e : {edtSaldoAkhir, edtSKSTempuh, edtBebanStudi, edtNilaiD, edtPersenD, edtNilaiE, edtIPK,
                         edtAngkatanTarif, edtStatusAktif})
        e->clear();
    edtPersenD->setToolTip(QString());
    m_period.setEnabled(false);
    btnSimpan->setEnabled(false);
    SetupGrid();
}

void TfrmReduksiMhs::edtNIMChange()
{
    // btnSimpanClick checks the loaded id but sends the number from this box. Clearing the student
    // when the number changes keeps the two about the same person.
    if (KeepUpperCase(edtNIM))
        ClearStudent();
}

void TfrmReduksiMhs::edtNIMKeyPress(int key)
{
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !edtNIM->text().trimmed().isEmpty())
        LoadStudent();
}

void TfrmReduksiMhs::btnBrowseMhsClick() { OpenLookup(Lookup::Student, 4); }

void TfrmReduksiMhs::LoadStudent()
{
    // Clearing first means that an unknown number leaves an empty form and not the previous
    // student's figures.
    ClearStudent();
    const QString nim = edtNIM->text().trimmed();
    plat::Query *q = DM->ZQueryRs;
    {
        // The block limits the life of the closing guard, so the shared query is free again before
        // the next statement.
        ClosingQuery closing{q};
        OpenQuery(q, kStudent, {{QStringLiteral("npm"), nim}});
        if (!q->isEmpty()) {
            auto f = [q](const char *name) { return q->field(QString::fromLatin1(name)).asString(); };
            edtNama->setText(f("f_nama"));
            SetFieldHint(edtNama, f("f_mahasiswa_id"));
            edtSaldoAkhir->setText(FormatThousands(f("fn_saldoakhir")));
            edtStatusAktif->setText(f("fn_statusaktifmhs"));
            // The photo is stored under the student number first, because the next call finds it
            // by that number.
            CacheStudentPhoto(f("f_npm"), q->field(QStringLiteral("f_foto")).asBytes());
            ShowCachedStudentPhoto(fotoMhs, f("f_npm"));
        }
    }
    // Runs before kGrades is read, so the grade figures come from after the transcript update.
    ExecuteStatement(kRefreshTranscript, {{QStringLiteral("npm"), nim}});
    {
        ClosingQuery closing{q};
        OpenQuery(q, kGrades, {{QStringLiteral("npm"), nim}});
        if (!q->isEmpty()) {
            auto f = [q](const char *name) { return q->field(QString::fromLatin1(name)).asString(); };
            edtSKSTempuh->setText(f("fn_skstempuhmhs"));
            // The aliases D and E are unquoted in kGrades, so PostgreSQL folds them to lower case
            // and the fields are named d and e.
            edtNilaiD->setText(f("d"));
            edtNilaiE->setText(f("e"));
            edtBebanStudi->setText(f("f_bebanstudi"));
            edtPersenD->setText(shareText(f("persend").toDouble()));
            edtPersenD->setToolTip(QStringLiteral("Dari ") + f("matakuliah") + QStringLiteral(" Matakuliah"));
            // The average is cut to four characters, not rounded: 3.4567 shows as 3.45.
            edtIPK->setText(TextLeft(f("f_ipk"), 4));
        }
    }
    // cmbPerkuliahan is left disabled, as it has a single entry. This part also runs when no
    // student was found; btnSimpanClick then returns at the empty id.
    cmbThakad->setEnabled(true);
    cmbSemester->setEnabled(true);
    btnSimpan->setEnabled(true);
    LoadPeriods();
}

void TfrmReduksiMhs::LoadPeriods()
{
    // The grid is rebuilt before the id is checked, so old rows go even when there is no student
    // to load.
    SetupGrid();
    if (StudentId().isEmpty())
        return;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kPeriods, {{QStringLiteral("mahasiswa_id"), StudentId()}});
    plat::GridUpdate batch(Grid);
    // f_semester and f_perkuliahan are loaded as raw codes beside their names, for CurrentPeriod
    // to hand on.
    Grid->loadRows(*q, {{ColThakad, "f_thakad"},
                        {ColSemester, "semester"},
                        {ColPerkuliahan, "perkuliahan"},
                        MoneyField(ColTagihanUKT, "tagihanukt"),
                        MoneyField(ColBayarUKT, "bayarukt"),
                        MoneyField(ColTagihanUKV, "tagihanukv"),
                        MoneyField(ColBayarUKV, "bayarukv"),
                        {ColSKS, "fn_skssemester"},
                        MoneyField(ColTagihanCuti, "tagihancuti"),
                        MoneyField(ColBayarCuti, "bayarcuti"),
                        {ColReduksi, "fn_statusreduksi"},
                        {ColSemesterBit, "f_semester"},
                        {ColPerkuliahanBit, "f_perkuliahan"}});
    q->close();
    Grid->autoSizeColumns(20);
    Grid->hideColumn(ColSemesterBit);
    Grid->hideColumn(ColPerkuliahanBit);
    Grid->numberRows();
}

void TfrmReduksiMhs::btnSimpanClick()
{
    if (StudentId().isEmpty())
        return;
    // the reduction goes to the period of the choices, whatever row is selected
    const AcademicPeriod period = m_period.period();
    // The semester is sent as the key of the chosen entry, not as the text held in period, and the
    // reduction as its id from column 0.
    CallServerFunction(kReduce, {{QStringLiteral("thakad"), period.thakad},
                                 {QStringLiteral("semester"), m_period.semester->chosenKey()},
                                 {QStringLiteral("perkuliahan"), period.perkuliahan},
                                 {QStringLiteral("jenisreduksi"), cmbReduksi->columnText(0)},
                                 {QStringLiteral("npm"), edtNIM->text().trimmed()}});
    // Reads the periods again so that the grid shows the bills and the reduction status as the
    // server now has them.
    LoadPeriods();
}

void TfrmReduksiMhs::openKRS()
{
    const AcademicPeriod period = CurrentPeriod();
    if (StudentId().isEmpty() || period.isEmpty())
        return;
    // The pointer deletes the dialog when this method ends, so the dialog must not delete itself
    // on closing and must be finished with when ShowCentredDialog returns.
    std::unique_ptr<TfrmKRSMhs> dialog(new TfrmKRSMhs(KrsInfoScope{StudentId(), period}));
    dialog->FormCreate();
    ShowCentredDialog(dialog.get(), nullptr);
}

void TfrmReduksiMhs::GridKeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        openKRS();
}

void TfrmReduksiMhs::GridDblClick(int col, int row)
{
    // A double click on the heading row opens nothing.
    if (row < 1 || row >= Grid->rowCount())
        return;
    // openKRS works from the current row, so the clicked cell is made current first.
    Grid->setCurrentCell(col, row);
    openKRS();
}
