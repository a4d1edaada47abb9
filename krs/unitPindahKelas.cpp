/*
 * Moves ticked students from one class of a course to another class of the same course. The upper
 * choices select the source classes, and picking one of them fills the target combo and the
 * student grid. CheckClashes then asks the server about each listed student, and MoveStudents
 * sends the ticked ones in a single call. CheckClashes is the one place that enables the move
 * button; resetting the grid disables it. The queries share DM->ZQueryRs, so each must be closed
 * before the next one opens.
 */
#include "krs/unitPindahKelas.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "krs/krsclassgrid.h"
#include "platform/columncombo.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"

TfrmPindahKelas *frmPindahKelas = nullptr;

namespace pindahkelas {
// An empty choice (no class list, no curriculum) matches no class instead of failing.
const QString kClasses = QStringLiteral(
    " select f_jadwal_id, f_matakuliah_id,   f_kodemk ,f_namamk , f_sks , cnullstr(f_kelas)   , f_kapasitas , "
    "fn_pesertajadwal(f_jadwal_id)     from v_jadwal   where f_progdi_id = cint8(:progdi_id) and   f_daftarkelas_id = "
    "cint8(:daftarkelas_id) and   f_thakad = :thakad and   f_semester = cint2(:semester) and   f_perkuliahan = "
    "cint2(:perkuliahan) and   f_kurikulum = cint8(:kurikulum) ");
// Added to kClasses for the target list: the same course, but not the class the students are in
// now. The order clause is a separate constant because this condition has to stand before it.
const QString kTargetFilter =
    QStringLiteral(" and f_jadwal_id <> cint8(:jadwal_id) and  f_matakuliah_id = cint8(:matakuliah_id) ");
const QString kClassOrder = QStringLiteral(" order by f_namamk, f_kelas");
const QString kStudents = QStringLiteral(
    " SELECT f_krs_id, f_npm, f_nama   FROM v_krsmhs   WHERE  f_jadwal_id   = :jadwal_id and  f_thakad      = :thakad "
    "and  f_semester    = cint2(:semester) and  f_perkuliahan = :perkuliahan  ORDER BY f_npm");
const QString kClash = QStringLiteral("select fn_cekkelasbentrok(cint8(:krs_id),cint8(:jadwaltujuan_id))");
// Every ticked row in one call: all move or none does.
const QString kMove = QStringLiteral(
    "select fn_pindahkelasmhs(:krs_ids, cint8(:jadwal_id), cint8(:matakuliah_id), :username, :komputer)");

// The titles must stand in the order of the form's column constants, which address the same
// columns.
const QStringList &gridTitles()
{
    static const QStringList titles{QStringLiteral("No"),    QStringLiteral("ID KRS"), QStringLiteral("Check"),
                                    QStringLiteral("N I M"), QStringLiteral("Nama"),   QStringLiteral("Matakuliah Bentrok")};
    return titles;
}

// The classes of the statement with their course, credits, letter, seats and participants.
void fillClassCombo(plat::ColumnComboBox *box, const QString &sql, SqlParams params)
{
    plat::WaitCursor wait;
    box->clearColumns();
    // The two id columns get width 0: the code reads them through columnText, but the user does
    // not see them.
    box->addColumn(0);
    box->addColumn(0);
    box->addColumn(ComboKeyColumn(50, Qt::AlignLeft));
    box->addColumn(ComboTextColumn(200));
    box->addColumn(ComboTextColumn(75, Qt::AlignRight));
    for (int i = 0; i < 3; ++i)
        box->addColumn(ComboTextColumn(75, Qt::AlignHCenter));
    box->setDropDownWidth(600);
    box->setDisplayColumn(TfrmPindahKelas::ClsNamaMk);
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, sql, params);
    // Fields are read by position, so the select list of kClasses, the columns added above and the
    // Cls constants must keep one order. A class of 3 credits, 40 seats and 35 participants is
    // listed as "3 sks", "40 kursi" and "35 Mhs"; these item texts are therefore not plain
    // numbers.
    for (int r = 0; r < q->rowCount(); ++r)
        box->addItem({q->text(r, 0), q->text(r, 1), q->text(r, 2), q->text(r, 3), q->text(r, 4) + QStringLiteral(" sks"),
                      q->text(r, 5), q->text(r, 6) + QStringLiteral(" kursi"), q->text(r, 7) + QStringLiteral(" Mhs")});
    // The first class is preselected. An empty result selects nothing, which the other methods
    // notice by an empty ClsJadwalId text.
    box->setItemIndex(box->count() > 0 ? 0 : -1);
}
} // namespace pindahkelas

TfrmPindahKelas::TfrmPindahKelas(QWidget *parent) : QWidget(parent), m_instance(frmPindahKelas, this)
{
    setupUi(this);
    // Closing the form deletes it, so none of its choices survive to the next opening.
    setAttribute(Qt::WA_DeleteOnClose);
    cmbJurusan->setDisplayColumn(2);
    cmbDaftarKelas->setDisplayColumn(1);
    cmbSemester->setDisplayColumn(1);
    SetUpKrsTickGrid(Grid, ColCheck, {ColNIM, ColNama, ColBentrok});

    using Self = TfrmPindahKelas;
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &Self::cmbJurusanClick);
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &Self::cmbDaftarKelasClick);
    // The cast gives the braced list one element type, which the range loop needs: cmbSemester is
    // a column combo, the others are plain ones.
    for (QComboBox *box : {cmbKurikulum, cmbThakad, static_cast<QComboBox *>(cmbSemester), cmbPerkuliahan})
        plat::connectGuarded(box, &QComboBox::activated, this, &Self::cmbKurikulumClick);
    plat::connectGuarded(cmbAsalKelas, &QComboBox::activated, this, &Self::cmbAsalKelasClick);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &Self::btnBrowseClick);
    plat::connectGuarded(btnPindahKelas, &QPushButton::clicked, this, &Self::btnPindahKelasClick);
    plat::connectGuarded(CekAll, &QCheckBox::clicked, this, &Self::CekAllClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &Self::btnKeluarClick);
}

void TfrmPindahKelas::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillAcademicYearCombo(cmbThakad);
    FillLectureKinds(cmbPerkuliahan);
    FillProgdiComboForUser(cmbJurusan);
    // Needs the programme combo filled first, since its chosen key selects the curricula.
    FillKrsCurriculumCombo(cmbKurikulum, cmbJurusan->chosenKey());
    FillClassComboForUser(cmbDaftarKelas);
    // Fills the semesters of the chosen class list and loads the first source classes. It comes
    // last because LoadSourceClasses reads all the combos filled above.
    cmbDaftarKelasClick();
}

void TfrmPindahKelas::cmbJurusanClick()
{
    // The curricula belong to the programme, so they are refilled before LoadSourceClasses uses
    // the curriculum text as a filter.
    FillKrsCurriculumCombo(cmbKurikulum, cmbJurusan->chosenKey());
    LoadSourceClasses();
    InitGrid();
}

void TfrmPindahKelas::cmbDaftarKelasClick()
{
    // Column 2 of the class list determines the semesters on offer; they must be in place before
    // LoadSourceClasses reads the chosen one.
    FillSemesterCombo(cmbSemester, cmbDaftarKelas->columnText(2));
    InitGrid();
    LoadSourceClasses();
}

void TfrmPindahKelas::cmbKurikulumClick()
{
    // The listed students belong to the former choice, so the grid is emptied; it fills again once
    // a source class is picked.
    InitGrid();
    LoadSourceClasses();
}

void TfrmPindahKelas::cmbAsalKelasClick()
{
    LoadTargetClasses();
    LoadStudents();
}

void TfrmPindahKelas::btnBrowseClick()
{
    btnBrowse->setEnabled(false);
    // The destructor enables the button again on every way out of the method, an exception in
    // CheckClashes included.
    struct Enable {
        QPushButton *b;
        ~Enable() { b->setEnabled(true); }
    } enable{btnBrowse};
    CheckClashes();
}

void TfrmPindahKelas::CekAllClick() { Grid->setAllChecked(ColCheck, CekAll->isChecked()); }

void TfrmPindahKelas::InitGrid()
{
    btnPindahKelas->setEnabled(false);
    ResetKrsTickGrid(Grid, pindahkelas::gridTitles(), ColCheck, {ColIdKrs});
}

void TfrmPindahKelas::LoadSourceClasses()
{
    // The combo index counts from 0 but the server's values from 1, so the first entry of
    // cmbPerkuliahan is sent as 1.
    pindahkelas::fillClassCombo(cmbAsalKelas, pindahkelas::kClasses + pindahkelas::kClassOrder,
                                {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                                 {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()},
                                 {QStringLiteral("thakad"), cmbThakad->currentText()},
                                 {QStringLiteral("semester"), cmbSemester->chosenKey()},
                                 {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1},
                                 {QStringLiteral("kurikulum"), cmbKurikulum->currentText()}});
}

void TfrmPindahKelas::LoadTargetClasses()
{
    // Without a source class there is no course to match, so no query is run.
    if (cmbAsalKelas->columnText(ClsJadwalId).isEmpty())
        return;
    pindahkelas::fillClassCombo(cmbTujuanKelas,
                                pindahkelas::kClasses + pindahkelas::kTargetFilter + pindahkelas::kClassOrder,
                                {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                                 {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()},
                                 {QStringLiteral("thakad"), cmbThakad->currentText()},
                                 {QStringLiteral("semester"), cmbSemester->chosenKey()},
                                 {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1},
                                 {QStringLiteral("kurikulum"), cmbKurikulum->currentText()},
                                 {QStringLiteral("jadwal_id"), cmbAsalKelas->columnText(ClsJadwalId)},
                                 {QStringLiteral("matakuliah_id"), cmbAsalKelas->columnText(ClsMatakuliahId)}});
}

void TfrmPindahKelas::LoadStudents()
{
    if (cmbAsalKelas->columnText(ClsJadwalId).isEmpty())
        return;
    // This also disables the move button, so newly listed students have to be checked for clashes
    // before they can be moved.
    InitGrid();
    plat::WaitCursor wait;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, pindahkelas::kStudents,
              {{QStringLiteral("jadwal_id"), cmbAsalKelas->columnText(ClsJadwalId)},
               {QStringLiteral("thakad"), cmbThakad->currentText()},
               {QStringLiteral("semester"), cmbSemester->chosenKey()},
               {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1}});
    plat::GridUpdate update(Grid);
    // The NIM cell holds a leading space before f_npm, so code that reads it back has to trim the
    // text.
    Grid->loadRows(*q, {{ColIdKrs, "f_krs_id"},
                        {ColNIM, plat::GridField::Format([](const plat::RowSource &src, int row) {
                             return QLatin1Char(' ') + src.text(row, src.fieldIndex(QStringLiteral("f_npm")));
                         })},
                        {ColNama, "f_nama"}});
    Grid->autoSizeColumns(10);
    // Sizing the columns can widen the id column, so it is hidden again afterwards; its cells stay
    // readable for the check and the move.
    Grid->setColWidth(ColIdKrs, 0);
    Grid->numberRows();
}

void TfrmPindahKelas::CheckClashes()
{
    const QString target = cmbTujuanKelas->columnText(ClsJadwalId);
    if (cmbAsalKelas->columnText(ClsJadwalId).isEmpty() || target.isEmpty())
        return;
    plat::WaitCursor wait;
    // All listed students are checked, ticked or not, with one server call each. A row without an
    // id marks the empty list and ends the method.
    for (int row = 1; row < Grid->rowCount(); ++row) {
        const QString id = Grid->cell(ColIdKrs, row);
        if (id.isEmpty())
            return;
        Grid->setCell(ColBentrok, row,
                      CallServerFunction(pindahkelas::kClash, {{QStringLiteral("krs_id"), id},
                                                               {QStringLiteral("jadwaltujuan_id"), target}})
                          .trimmed());
        // Set once a row has its answer, whatever that answer is: a reported clash informs the
        // user but does not block the move here. An empty list never reaches this line.
        btnPindahKelas->setEnabled(true);
    }
    Grid->autoSizeColumns(10);
    Grid->autoSizeRows(10);
    Grid->setColWidth(ColIdKrs, 0);
}

// The server moves the ticked rows together or not at all; a refusal names the student.
void TfrmPindahKelas::MoveStudents()
{
    const QString source = cmbAsalKelas->columnText(ClsJadwalId);
    const QString target = cmbTujuanKelas->columnText(ClsJadwalId);
    if (source.isEmpty() || target.isEmpty())
        return;
    // LoadSourceClasses below refills the combo and selects its first class, so the position is
    // kept to go back to. With the class at index 3 chosen, the refill sets 0 and setItemIndex
    // then restores 3.
    const int position = cmbAsalKelas->itemIndex();
    if (plat::dialogs().confirm(QStringLiteral("Confirm"),
                                QStringLiteral("Anda Yakin Ingin Merubah Kelas Mahasiswa   ?"))) {
        QStringList ids;
        // The ids are gathered first so that one call can carry them all. Ticked rows without an
        // id are left out, and if no id remains the server is not called.
        ForEachTickedRow(Grid, ColCheck, [&](int row) {
            if (!Grid->cell(ColIdKrs, row).isEmpty())
                ids << Grid->cell(ColIdKrs, row);
        });
        if (!ids.isEmpty()) {
            // The course id is taken from the source class, which works because the target list
            // holds classes of that same course only. A non-empty answer is shown to the user as
            // it stands.
            const QString answer = CallServerFunction(
                pindahkelas::kMove, {{QStringLiteral("krs_ids"), PgArrayText(ids)},
                                     {QStringLiteral("jadwal_id"), target},
                                     {QStringLiteral("matakuliah_id"), cmbAsalKelas->columnText(ClsMatakuliahId)},
                                     {QStringLiteral("username"), gUserName},
                                     {QStringLiteral("komputer"), gComputerName}});
            if (!answer.isEmpty())
                ShowMessageBox(answer, 0);
        }
    }
    // Runs after a declined question too. The order matters: LoadStudents needs the combo still on
    // the source class, which LoadSourceClasses resets, and LoadTargetClasses needs the position
    // restored, since it filters by the source class and its course.
    LoadStudents();
    LoadSourceClasses();
    cmbAsalKelas->setItemIndex(position);
    LoadTargetClasses();
    btnPindahKelas->setEnabled(false);
}
