/*
 * Copies one student's KRS of a period to classmates who are ticked in a list. Enter in edtNIM
 * loads the source's classes into Grid; btnBrowse loads the classmates of a NIM range into
 * GridMahasiswa and turns btnSalin on if there are any. btnSalinClick asks first, then sends one
 * fn_copykrsmhs call for each ticked row without grades, and reads the target list again. edtNIM
 * names the source for both lists and for the copy, so a change of it empties both grids and turns
 * btnSalin off.
 */
#include "krs/unitKRSCopy.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/keyfilters.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "krs/krsclassgrid.h"
#include "krs/krsstudent.h"
#include "lookup/lookupregistry.h"
#include "platform/columncombo.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"

TfrmKRSCopy *frmKRSCopy = nullptr;

namespace krscopy {
// The student is found by NIM within the chosen programme and class list. A NIM outside them makes
// the inner select null, which equals no row, so the list is just empty.
const QString kSourceKrs = QStringLiteral(
    " select *, fn_kelas(f_jadwal_id),  fn_jadwalpertemuan(f_jadwal_id),  fn_dosenjadwal(f_jadwal_id)  from "
    "v_krsmatakuliah where  f_mahasiswa_id = (select f_mahasiswa_id from tbl_mahasiswa where f_npm = :nim  and "
    "f_progdi_id = cint8(:progdi_id) and f_daftarkelas_id = cint8(:daftarkelas_id)  ) and  f_thakad = :thakad and "
    "f_semester = cint2(:semester)  and f_perkuliahan = :perkuliahan  order by f_kodemk ");
// A classmate has the source's f_angkatan, a 1 for status code 7 in the period and a NIM between
// :npm1 and :npm2; the source himself is left out. If the source NIM is unknown, the cohort is
// null and no row matches; a range whose first NIM lies above its second gives none either.
const QString kTargets = QStringLiteral(
    " select f_mahasiswa_id, f_npm, f_nama, fn_agama(f_agama),   fn_skssemester(f_mahasiswa_id, :thakad, :semester, "
    ":perkuliahan),  fn_jumlahisinilai_krs_mhs(f_mahasiswa_id, :thakad, cint2(:semester), cint2(:perkuliahan))  from "
    "tbl_mahasiswa where f_npm <> :npm and f_npm >= :npm1  and  f_npm <= :npm2 and f_progdi_id = :progdi_id and "
    "f_daftarkelas_id = :daftarkelas_id  and fn_statusmahasiswa_kode(f_mahasiswa_id, 7,:thakad, cint2(:semester), "
    "cint2(:perkuliahan)) = 1 and  f_angkatan = (select f_angkatan from tbl_mahasiswa where f_npm = :npm)   order by "
    "f_npm");
// Source and target both go as NIMs, not as IDs, so the hidden ID column of the target grid plays
// no part in the copy.
const QString kCopy = QStringLiteral(
    "select fn_copykrsmhs(:sourcenim, :destinationnim, :thakad, cint2(:semester), cint2(:perkuliahan), :username, "
    ":komputer)");

// One title for each Src value, in the enum's order: "SKS" is the sixth and heads SrcSks, 5.
// LoadSourceKRS fills the columns by these values.
const QStringList &sourceTitles()
{
    static const QStringList titles{QStringLiteral("No"),       QStringLiteral("ID KRS"),    QStringLiteral("Kode MK"),
                                    QStringLiteral("Kelas"),    QStringLiteral("Matakuliah"), QStringLiteral("SKS"),
                                    QStringLiteral("Pertemuan"), QStringLiteral("Pengajar"),  QStringLiteral("Komputer"),
                                    QStringLiteral("Username"), QStringLiteral("Tanggal")};
    return titles;
}

// In the order of the target enum; the last title, "PILIH", is column 7, ColPilih, which holds the
// ticks.
const QStringList &targetTitles()
{
    static const QStringList titles{QStringLiteral("No"),          QStringLiteral("ID Mahasiswa"),
                                    QStringLiteral("N I M"),       QStringLiteral("N A M A"),
                                    QStringLiteral("A G A M A"),   QStringLiteral("KRS DIPROGRAM"),
                                    QStringLiteral("ENTRI NILAI"), QStringLiteral("PILIH")};
    return titles;
}
} // namespace krscopy

TfrmKRSCopy::TfrmKRSCopy(QWidget *parent) : QWidget(parent), m_instance(frmKRSCopy, this)
{
    setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    cmbJurusan->setDisplayColumn(2);
    cmbDaftarKelas->setDisplayColumn(1);
    cmbSemester->setDisplayColumn(1);
    AllowOnly(edtNIM, kDigits);
    AllowOnly(edtNPM1, kDigits);
    AllowOnly(edtNPM2, kDigits);
    SelectAllOnEntry(edtNPM2);  // filled from the first NIM: typing replaces it
    // The -1 stands for no tick column, here and in InitSourceGrid: the source is copied whole.
    // The target grid has its ticks in ColPilih.
    SetUpKrsTickGrid(Grid, -1, {SrcKodeMk, SrcNamaMk, SrcPertemuan, SrcPengajar});
    SetUpKrsTickGrid(GridMahasiswa, ColPilih, {ColNIM, ColNama, ColAgama});

    using Self = TfrmKRSCopy;
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &Self::cmbJurusanClick);
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &Self::cmbDaftarKelasClick);
    for (QComboBox *box : {cmbThakad, static_cast<QComboBox *>(cmbSemester), cmbPerkuliahan})
        plat::connectGuarded(box, &QComboBox::activated, this, &Self::cmbThakadClick);
    // textChanged is also emitted when a program sets the text, so a number put in by the lookup
    // clears the lists just as a typed one does.
    plat::connectGuarded(edtNIM, &QLineEdit::textChanged, this, &Self::edtNIMChange);
    // QLineEdit emits returnPressed for Return and for Enter, so passing the one key code serves
    // both.
    plat::connectGuarded(edtNIM, &QLineEdit::returnPressed, this, [this] { edtNIMKeyPress(Qt::Key_Return); });
    plat::connectGuarded(btnSearchMHS, &QToolButton::clicked, this, &Self::btnSearchMHSClick);
    // Each change of the first NIM is copied into the second: typing 1201 gives the range 1201 to
    // 1201. The upper end is therefore entered last, as a later change of the first overwrites it.
    plat::connectGuarded(edtNPM1, &QLineEdit::textChanged, this, &Self::edtNPM1Change);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &Self::btnBrowseClick);
    plat::connectGuarded(CekAll, &QCheckBox::clicked, this, &Self::CekAllClick);
    plat::connectGuarded(btnSalin, &QPushButton::clicked, this, &Self::btnSalinClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &Self::btnKeluarClick);
    // btnSearchMHSClick opens the lookup with the same 12; the two must stay equal.
    m_lookups.field(Lookup::Student, 12, edtNIM, PickText::Number, PickId::None);
}

void TfrmKRSCopy::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillProgdiComboForUser(cmbJurusan);
    FillAcademicYearCombo(cmbThakad);
    FillLectureKinds(cmbPerkuliahan);
    FillClassComboForUser(cmbDaftarKelas);
    cmbJurusanClick();
    // Comes after the class combo is filled, because column 2 of the chosen class list decides
    // which semesters are offered.
    cmbDaftarKelasClick();
    InitTargetGrid();
    btnSalin->setEnabled(false);
}

void TfrmKRSCopy::cmbDaftarKelasClick()
{
    FillSemesterCombo(cmbSemester, cmbDaftarKelas->columnText(2));
    InitSourceGrid();
}

// Another source: both lists go, and copying waits for a target list of this source.
void TfrmKRSCopy::edtNIMChange()
{
    InitSourceGrid();
    InitTargetGrid();
    btnSalin->setEnabled(false);
}

void TfrmKRSCopy::edtNIMKeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        LoadSourceKRS();
}

void TfrmKRSCopy::btnSearchMHSClick() { OpenLookup(Lookup::Student, 12); }

void TfrmKRSCopy::InitSourceGrid()
{
    ResetKrsTickGrid(Grid, krscopy::sourceTitles(), -1, {SrcIdKrs});
}

void TfrmKRSCopy::InitTargetGrid()
{
    ResetKrsTickGrid(GridMahasiswa, krscopy::targetTitles(), ColPilih, {ColIdMhs});
}

void TfrmKRSCopy::LoadSourceKRS()
{
    // Emptied before the query, so a NIM without a KRS, or a query that fails, does not leave the
    // former student's classes on view.
    InitSourceGrid();
    plat::WaitCursor wait;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    // The kind of lecture goes as the combo's index plus 1: the first entry, index 0, is sent as 1
    // and the second as 2. LoadTargets and the copy count the same way, and all three must, or
    // they would work on different periods.
    OpenQuery(q, krscopy::kSourceKrs,
              {{QStringLiteral("nim"), edtNIM->text()},
               {QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
               {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()},
               {QStringLiteral("thakad"), cmbThakad->currentText()},
               {QStringLiteral("semester"), cmbSemester->chosenKey()},
               {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1}});
    plat::GridUpdate update(Grid);
    Grid->loadRows(*q, {{SrcIdKrs, "f_krs_id"},
                        {SrcKodeMk, KrsFieldBlankPrefixed(QStringLiteral("f_kodemk"))},
                        {SrcKelas, "fn_kelas"},
                        {SrcNamaMk, "f_namamk"},
                        {SrcSks, "f_sks"},
                        {SrcPertemuan, "fn_jadwalpertemuan"},
                        {SrcPengajar, KrsFieldTrimmed(QStringLiteral("fn_dosenjadwal"))},
                        {SrcKomputer, "f_komputer"},
                        {SrcUsername, "f_username"},
                        {SrcTanggal, KrsFieldDateTime(QStringLiteral("f_tanggalupdate"))}});
    Grid->autoSizeColumns(10);
    // Set after the sizing, so that the sizing cannot give the ID column a width again.
    Grid->setColWidth(SrcIdKrs, 0);
    Grid->numberRows();
    Grid->autoSizeRows(5);
}

void TfrmKRSCopy::LoadTargets()
{
    // Starts from an empty grid, so ticks made in the former list do not carry over to other
    // students.
    InitTargetGrid();
    plat::WaitCursor wait;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, krscopy::kTargets,
              {{QStringLiteral("npm"), edtNIM->text()},
               {QStringLiteral("npm1"), edtNPM1->text()},
               {QStringLiteral("npm2"), edtNPM2->text()},
               {QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
               {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()},
               {QStringLiteral("thakad"), cmbThakad->currentText()},
               {QStringLiteral("semester"), cmbSemester->chosenKey()},
               {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1}});
    plat::GridUpdate update(GridMahasiswa);
    GridMahasiswa->loadRows(*q, {{ColIdMhs, "f_mahasiswa_id"},
                                 {ColNIM, "f_npm"},
                                 {ColNama, "f_nama"},
                                 {ColAgama, "fn_agama"},
                                 {ColKrsDiprogram, "fn_skssemester"},
                                 {ColEntriNilai, "fn_jumlahisinilai_krs_mhs"}});
    // This is the one place that turns btnSalin on: there has to be at least one target.
    if (!GridMahasiswa->isEmptyList())
        btnSalin->setEnabled(true);
    GridMahasiswa->autoSizeColumns(10);
    GridMahasiswa->autoSizeRows(10);
    GridMahasiswa->setColWidth(ColIdMhs, 0);
    GridMahasiswa->numberRows();
}

// Sets or clears the tick of all rows, those with grades too; btnSalinClick sorts these out.
void TfrmKRSCopy::CekAllClick() { GridMahasiswa->setAllChecked(ColPilih, CekAll->isChecked()); }

// Targets with a graded row are passed over here; the server refuses them too. The answers
// are not shown: the reloaded list shows each target's credits.
void TfrmKRSCopy::btnSalinClick()
{
    if (plat::dialogs().confirm(QStringLiteral("Confirm"),
                                QStringLiteral("Seluruh SKS Yang Telah Diprogram Akan DiHapus Terlebih Dahulu Sebelum KRS "
                                               "diCopykan \r\nTekan YES jika Anda Ingin Melanjutkan ?"))) {
        // Each ticked row is a server call of its own, made while the loop goes through the grid;
        // the grid is not reloaded before the loop has ended.
        ForEachTickedRow(GridMahasiswa, ColPilih, [&](int row) {
            // The return ends this row only and the loop goes on with the next: with 3 in ENTRI
            // NILAI the student is passed over, with 0 he gets the copy.
            if (StrToIntOrZero2(GridMahasiswa->cell(ColEntriNilai, row)) != 0)
                return;
            plat::WaitCursor wait;
            // The target's NIM comes from the row, without blanks around it; the source and the
            // period come from the controls, as they did for the list.
            ExecuteStatement(krscopy::kCopy, {{QStringLiteral("sourcenim"), edtNIM->text()},
                                              {QStringLiteral("destinationnim"), GridMahasiswa->cell(ColNIM, row).trimmed()},
                                              {QStringLiteral("thakad"), cmbThakad->currentText()},
                                              {QStringLiteral("semester"), cmbSemester->chosenKey()},
                                              {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1},
                                              {QStringLiteral("username"), gUserName},
                                              {QStringLiteral("komputer"), gComputerName}});
        });
    }
    // Stands outside the question, so the list is read again after a No as well.
    LoadTargets();
}
