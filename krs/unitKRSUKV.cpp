/*
 * Lists the students registered in one class with their UKT and UKV charges, and posts or removes
 * the UKV charge for the ticked ones. Choosing a programme or class list reads the classes again,
 * and choosing a class brings its figures and suggested amount. Posting and removing share
 * RunTicked, which makes one server call per ticked row and then reloads the list. The student and
 * KRS ids travel in hidden grid columns, while the period is taken from the combos whenever a
 * statement runs.
 */
#include "krs/unitKRSUKV.h"

#include "core/busybutton.h"
#include "core/fillers.h"
#include "core/forminstance.h"
#include "core/helpers.h"
#include "core/keyfilters.h"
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

TfrmKRSUKV *frmKRSUKV = nullptr;

namespace {
// The curriculum is selected but not a condition, so classes of every curriculum in the period are
// offered. The id must stay first, as it is read with columnText(0).
const QString kUkvClasses = QStringLiteral(
    "select f_jadwal_id, cnullstr(f_kelas), f_namamk, f_sks, f_kurikulum from v_jadwal  where (f_progdi_id, "
    "f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan) = ( cint8(:progdi_id) , cint8(:daftarkelas_id), :thakad, "
    "cint2(:semester), cint2(:perkuliahan) )order by f_namamk, f_kelas ");
// The same function is called twice, with 1 for ukt and 2 for ukv, so the aliases are what tells
// the two results apart when the grid is loaded. The %1 marks the place of the optional cohort
// condition.
const QString kUkvStudents = QStringLiteral(
    " select f_mahasiswa_id, f_npm, f_nama, f_angkatan, f_krs_id,  fn_tagihansemester(f_mahasiswa_id, 1, "
    ":thakad,cint2(:semester), cint2(:perkuliahan)) as ukt,  fn_tagihansemester(f_mahasiswa_id, 2, "
    ":thakad,cint2(:semester), cint2(:perkuliahan)) as ukv  from v_krsmhs where f_jadwal_id = cint8(:jadwal_id)  %1order "
    "by f_angkatan, f_npm");
// The trailing blank is needed because the marker stands directly against "order" in the statement
// above.
const QString kUkvCohort = QStringLiteral("and f_angkatan = cint2(:angkatan) ");
const QString kUkvPost = QStringLiteral(
    " select fn_prosesinputkrsukv(cint8(:idmahasiswa), cint8(:idkrs), :thakad, cint2(:semester), cint2(:perkuliahan), "
    ":saldo,  :komputer,:username)");
const QString kUkvRemove = QStringLiteral(
    " select fn_proseshapuskrsukv(cint8(:idmahasiswa), cint8(:idkrs), :thakad, cint2(:semester), cint2(:perkuliahan))");
const QString kUkvAllCohorts = QStringLiteral("Seluruh Angkatan");

// Values are written by column index, so this order has to agree with the Col constants used in
// LoadStudents.
const QStringList &ukvTitles()
{
    static const QStringList titles{QStringLiteral("No"),       QStringLiteral("ID Mahasiswa"),
                                    QStringLiteral("ID KRS"),   QStringLiteral("Check"),
                                    QStringLiteral("NIM"),      QStringLiteral("Nama"),
                                    QStringLiteral("Angkatan"), QStringLiteral("Tagihan UKT"),
                                    QStringLiteral("Tagihan UKV")};
    return titles;
}
} // namespace

TfrmKRSUKV::TfrmKRSUKV(QWidget *parent) : QWidget(parent), m_instance(frmKRSUKV, this)
{
    setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    AllowOnly(edtTarifUKV, kDigits);
    cmbJurusan->setDisplayColumn(2);
    cmbDaftarKelas->setDisplayColumn(1);
    cmbSemester->setDisplayColumn(1);
    SetUpKrsTickGrid(Grid, ColCheck, {ColNIM, ColNama});

    using Self = TfrmKRSUKV;
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &Self::cmbJurusanClick);
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &Self::cmbDaftarKelasClick);
    plat::connectGuarded(cmbAngkatan, &QComboBox::activated, this, &Self::cmbAngkatanClick);
    plat::connectGuarded(cmbMatakuliah, &QComboBox::activated, this, &Self::cmbMatakuliahClick);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &Self::btnBrowseClick);
    plat::connectGuarded(cekAll, &QCheckBox::clicked, this, &Self::cekAllClick);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &Self::btnSimpanClick);
    plat::connectGuarded(btnReset, &QPushButton::clicked, this, &Self::btnResetClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &Self::btnKeluarClick);
}

void TfrmKRSUKV::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillYearCombo(cmbAngkatan);
    // Inserted after the years are filled, so that it takes index 0, the position LoadStudents
    // reads as no cohort filter.
    cmbAngkatan->insertItem(0, kUkvAllCohorts);
    cmbAngkatan->setCurrentIndex(0);
    FillProgdiComboForUser(cmbJurusan);
    FillAcademicYearCombo(cmbThakad);
    FillLectureKinds(cmbPerkuliahan);
    FillClassComboForUser(cmbDaftarKelas);
    // Comes last because the class query it starts binds the programme, year and lecture kind
    // filled above.
    cmbDaftarKelasClick();
}

void TfrmKRSUKV::cmbDaftarKelasClick()
{
    // The semester key is bound by LoadClasses, so the combo has to be refilled for the new class
    // list first.
    FillSemesterCombo(cmbSemester, cmbDaftarKelas->columnText(2));
    InitGrid();
    LoadClasses();
}

void TfrmKRSUKV::cmbJurusanClick()
{
    InitGrid();
    LoadClasses();
}

void TfrmKRSUKV::cmbMatakuliahClick()
{
    // Must precede LoadClassInfo: InitGrid also clears the meetings and participants, and in the
    // other order it would wipe what was just read.
    InitGrid();
    LoadClassInfo();
}

void TfrmKRSUKV::InitGrid()
{
    // The amount box is not touched here, so a figure the user has typed survives the reset that
    // each browse begins with.
    ResetKrsTickGrid(Grid, ukvTitles(), ColCheck, {ColIdMhs, ColIdKrs});
    edtPertemuan->clear();
    edtPeserta->clear();
}

// Selecting the first class this way leaves its information and the amount as they were.
void TfrmKRSUKV::LoadClasses()
{
    FillKrsClassCombo(cmbMatakuliah, kUkvClasses,
                      {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                       {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()},
                       {QStringLiteral("thakad"), cmbThakad->currentText()},
                       {QStringLiteral("semester"), cmbSemester->chosenKey()},
                       {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1}});
}

void TfrmKRSUKV::LoadClassInfo()
{
    KrsClassInfo info;
    // When no information is read, the two cleared fields stay blank and the amount keeps its
    // earlier value.
    if (!ReadKrsClassInfo(cmbMatakuliah->columnText(0), info))
        return;
    edtPertemuan->setPlainText(info.pertemuan);
    edtPeserta->setText(info.peserta);
    // Only a suggestion: the user can change it, and RunTicked sends whatever the box holds at
    // that time.
    edtTarifUKV->setText(info.tarif);
}

void TfrmKRSUKV::btnBrowseClick()
{
    // A second click cannot start another load while this one runs.
    RunWithButtonDisabled(btnBrowse, [this] { LoadStudents(); });
}

void TfrmKRSUKV::LoadStudents()
{
    InitGrid();
    // Covers both the entry for all cohorts at 0 and an empty selection at -1. From index 1 on,
    // the text of the chosen year is used as the filter.
    const bool allCohorts = cmbAngkatan->currentIndex() <= 0;
    plat::WaitCursor wait;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    q->close();
    // Only the fixed condition is inserted as text; the year itself is bound. For all cohorts the
    // marker is replaced by nothing, so :angkatan does not exist and must not be bound below.
    q->setSql(kUkvStudents.arg(allCohorts ? QString() : kUkvCohort));
    q->bind(QStringLiteral("thakad"), cmbThakad->currentText());
    q->bind(QStringLiteral("semester"), cmbSemester->chosenKey());
    q->bind(QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1);
    q->bind(QStringLiteral("jadwal_id"), cmbMatakuliah->columnText(0));
    if (!allCohorts)
        q->bind(QStringLiteral("angkatan"), cmbAngkatan->currentText());
    q->open();
    // Makes a formatter that shows a field's amount with thousands grouping. The name is captured
    // by copy because the formatter runs inside loadRows, after this lambda has returned.
    const auto money = [](const char *field) {
        const QString name = QString::fromLatin1(field);
        return plat::GridField::Format(
            [name](const plat::RowSource &src, int row) { return FormatThousands(src.text(row, src.fieldIndex(name))); });
    };
    plat::GridUpdate update(Grid);
    Grid->loadRows(*q, {{ColIdMhs, "f_mahasiswa_id"},
                        {ColIdKrs, "f_krs_id"},
                        {ColNIM, plat::GridField::Format([](const plat::RowSource &src, int row) {
                             return QLatin1Char(' ') + src.text(row, src.fieldIndex(QStringLiteral("f_npm")));
                         })},
                        {ColNama, "f_nama"},
                        {ColAngkatan, "f_angkatan"},
                        {ColUKT, money("ukt")},
                        {ColUKV, money("ukv")}});
    Grid->autoSizeColumns(20);
    Grid->autoSizeRows(10);
    // Hidden after the sizing, which would widen them again; RunTicked still reads both ids from
    // the cells.
    Grid->setColWidth(ColIdMhs, 0);
    Grid->setColWidth(ColIdKrs, 0);
    Grid->numberRows();
}

void TfrmKRSUKV::cekAllClick() { Grid->setAllChecked(ColCheck, cekAll->isChecked()); }

void TfrmKRSUKV::btnSimpanClick()
{
    RunTicked(QStringLiteral("Anda Yakin Ingin Proses Input UKV  Semua Record Yang Dipilih  ?"), kUkvPost, true);
}

void TfrmKRSUKV::btnResetClick()
{
    RunTicked(QStringLiteral("Anda Yakin Ingin Proses Hapus UKV  Semua Record Yang Dipilih  ?"), kUkvRemove, false);
}

// Asks first, then runs the given statement once for each ticked row. Both statements must use the
// same names for the student, KRS and period parameters, since these are bound without regard to
// which one is running.
void TfrmKRSUKV::RunTicked(const QString &question, const QString &sql, bool withAmount)
{
    if (plat::dialogs().confirm(QStringLiteral("Confirm"), question)) {
        ForEachTickedRow(Grid, ColCheck, [&](int row) {
            // A row without a student id is passed over; the return ends this row only, not the
            // run.
            if (Grid->cell(ColIdMhs, row).isEmpty())
                return;
            // The same query object serves LoadStudents, so each row closes it, sets the text and
            // binds every value afresh.
            plat::Query *q = DM->ZQueryRs;
            ClosingQuery closing{q};
            q->close();
            q->setSql(sql);
            q->bind(QStringLiteral("idmahasiswa"), StrToIntOrZero2(Grid->cell(ColIdMhs, row)));
            q->bind(QStringLiteral("idkrs"), StrToIntOrZero2(Grid->cell(ColIdKrs, row)));
            q->bind(QStringLiteral("thakad"), cmbThakad->currentText());
            q->bind(QStringLiteral("semester"), cmbSemester->chosenKey());
            q->bind(QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1);
            // Only the posting statement has these three parameters; the removal one names neither
            // an amount nor a computer and user.
            if (withAmount) {
                // An empty amount goes as it is: the server posts the row's default charge.
                q->bind(QStringLiteral("saldo"), edtTarifUKV->text());
                q->bind(QStringLiteral("komputer"), gComputerName);
                q->bind(QStringLiteral("username"), gUserName);
            }
            q->execute();
        });
        cekAll->setChecked(false);
        Grid->setAllChecked(ColCheck, false);
    }
    // Runs after a declined question as well, so the list is then read again and its ticks are
    // gone. After a run it shows the charges as the server now has them.
    LoadStudents();
}
