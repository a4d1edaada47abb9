/*
 * Shows, edits and stores the first and last day on which exam cards may be printed for a period,
 * exam kind and programme. A choice in one of the combos runs LoadWindow, which puts the stored
 * dates into the two date fields and then has LoadList refill the grid. The update button goes the
 * other way: SaveWindow stores the two dates, and LoadList shows the result. Both loading methods
 * use the shared query DM->ZQueryRs, so one must have closed it before the other opens it.
 */
#include "exams/unitBatasCetakKPU.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/unitDM.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/waitcursor.h"

TfrmBatasCetakKPU *frmBatasCetakKPU = nullptr;

namespace {
const QString kCardWindow = QStringLiteral(
    " select * from tbl_periodecetakkpu where  f_thakad = :thakad and f_semester = cint2(:semester) and  f_perkuliahan "
    "= cint2(:perkuliahan) and f_jenisujian = cint2(:jenisujian) and  f_progdi_id = :progdi_id  ");
// The two function columns have no alias and come back under the function names, which is how
// LoadList reads them. Only exam kind and programme filter the rows, so the list spans all the
// academic years stored for them.
const QString kCardWindowList = QStringLiteral(
    "SELECT *, fn_semester(f_semester), fn_perkuliahan(f_perkuliahan) from tbl_periodecetakkpu where (f_jenisujian, "
    "f_progdi_id) =        (:jenisujian, :progdi_id) order by f_thakad, f_semester, f_perkuliahan");
const QString kCardWindowSave = QStringLiteral(
    " select fn_prosesbatascetakkpu(:thakad, cint2(:semester), cint2(:perkuliahan), :batasawal, "
    ":batasakhir,cint2(:jenisujian), :progdi_id)");
// The day format in which SaveWindow sends both dates as text, for example 05/03/2024 for 5 March
// 2024.
const QString kCardWindowDay = QStringLiteral("dd/MM/yyyy");

QString cardWindowDate(const plat::RowSource &src, int row, const char *field)
{
    return src.text(row, src.fieldIndex(QString::fromLatin1(field)));
}
} // namespace

TfrmBatasCetakKPU::TfrmBatasCetakKPU(QWidget *parent) : QDialog(parent), m_instance(frmBatasCetakKPU, this)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmBatasCetakKPU"));
    Grid->setCellVerticalAlignment(Qt::AlignTop);
    Grid->setBanding(true);
    // The casts bring the different combo classes to one pointer type, which the braced list
    // needs. The activated signal comes only from a user's choice, so filling the combos in
    // FormCreate does not start a load for each of them.
    for (QComboBox *box : {cmbThakad, static_cast<QComboBox *>(cmbSemester), cmbPerkuliahan,
                           static_cast<QComboBox *>(cmbJurusan), cmbJenisUjian})
        plat::connectGuarded(box, &QComboBox::activated, this, &TfrmBatasCetakKPU::cmbClick);
    plat::connectGuarded(btnUpdate, &QPushButton::clicked, this, &TfrmBatasCetakKPU::btnUpdateClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmBatasCetakKPU::btnKeluarClick);
}

// Fills the combos before the first LoadWindow, since that query takes its parameters from all
// five of them. The explicit call at the end is needed because setting an index in code does not
// emit activated.
void TfrmBatasCetakKPU::FormCreate()
{
    FillAcademicYearCombo(cmbThakad);
    FillSemesterCombo(cmbSemester, QStringLiteral("A"));
    cmbSemester->setDisplayColumn(1);
    FillLectureKinds(cmbPerkuliahan);
    FillProgdiComboAll(cmbJurusan);
    cmbJurusan->setDisplayColumn(cmbJurusan->columnCount() - 1);
    FillExamKinds(cmbJenisUjian);
    cmbJenisUjian->setCurrentIndex(0);
    Grid->setFixedRows(1);
    Grid->initList({QStringLiteral("No")});
    LoadWindow();
}

// Looks up the window of the chosen period and puts its dates into the fields, then refreshes the
// list. The inner block ends before LoadList so that the shared query is closed by the time
// LoadList opens it again.
void TfrmBatasCetakKPU::LoadWindow()
{
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, kCardWindow, {{QStringLiteral("thakad"), cmbThakad->currentText()},
                                   {QStringLiteral("semester"), cmbSemester->chosenKey()},
                                   {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1},
                                   {QStringLiteral("jenisujian"), cmbJenisUjian->currentIndex() + 1},
                                   {QStringLiteral("progdi_id"), cmbJurusan->chosenKey()}});
        if (q->isEmpty()) {
            ShowMessageBox(QStringLiteral("Batas Cetak KPU Untuk Periode Terpilih Tidak Ada"), 0);
            // Without a stored window the fields propose a week counted from the server's date,
            // both ends included: 1 March gives 1 to 7 March. This is only a proposal, and nothing
            // is stored until the update button is pressed.
            const QDate today = ServerNow().date();
            edtBatasAwal->setDate(today);
            edtBatasAkhir->setDate(today.addDays(6));
        } else {
            edtBatasAwal->setDate(q->field(QStringLiteral("f_tanggalmulaicetak")).asDate());
            edtBatasAkhir->setDate(q->field(QStringLiteral("f_tanggaltutupcetak")).asDate());
        }
    }
    LoadList();
}

// Rebuilds the titles first, so that with no programme chosen the grid is left with its headings
// and no query is run. Column 0 is not loaded from the query; numberRows fills it at the end.
void TfrmBatasCetakKPU::LoadList()
{
    plat::WaitCursor busy;
    plat::GridUpdate update(Grid);
    Grid->setFixedRows(1);
    Grid->initList({QStringLiteral("No"), QStringLiteral("Tahun Akademik"), QStringLiteral("Semester"),
                    QStringLiteral("Perkuliahan"), QStringLiteral("Mulai Cetak"), QStringLiteral("Tutup Cetak")});
    Grid->setFixedCols(5);
    if (cmbJurusan->itemIndex() >= 0) {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, kCardWindowList, {{QStringLiteral("jenisujian"), cmbJenisUjian->currentIndex() + 1},
                                       {QStringLiteral("progdi_id"), cmbJurusan->chosenKey()}});
        Grid->loadRows(*q, {{1, "f_thakad"},
                            {2, "fn_semester"},
                            {3, "fn_perkuliahan"},
                            {4, [](const plat::RowSource &s, int r) { return cardWindowDate(s, r, "f_tanggalmulaicetak"); }},
                            {5, [](const plat::RowSource &s, int r) { return cardWindowDate(s, r, "f_tanggaltutupcetak"); }}});
    }
    Grid->autoSizeColumns(5);
    Grid->autoSizeRows(5);
    Grid->numberRows();
}

// Stores the dates through a server function, with the same period keys that LoadWindow searches
// by. Equal dates pass the check and give a window of one day. A missing programme ends the method
// as quietly as an inverted window does.
void TfrmBatasCetakKPU::SaveWindow()
{
    // An inverted window is not saved, and nothing is said.
    if (edtBatasAkhir->date() < edtBatasAwal->date() || cmbJurusan->itemIndex() < 0)
        return;
    // The semester goes as its code, as every other period of the database.
    ExecuteStatement(kCardWindowSave, {{QStringLiteral("thakad"), cmbThakad->currentText()},
                                       {QStringLiteral("semester"), cmbSemester->chosenKey()},
                                       {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1},
                                       {QStringLiteral("batasawal"), edtBatasAwal->date().toString(kCardWindowDay)},
                                       {QStringLiteral("batasakhir"), edtBatasAkhir->date().toString(kCardWindowDay)},
                                       {QStringLiteral("jenisujian"), cmbJenisUjian->currentIndex() + 1},
                                       {QStringLiteral("progdi_id"), cmbJurusan->chosenKey()}});
}

// Calls LoadList and not LoadWindow, so the typed dates stay in the fields. The list is reloaded
// even when SaveWindow stored nothing.
void TfrmBatasCetakKPU::btnUpdateClick()
{
    SaveWindow();
    LoadList();
}
