/*
 * Registers many students into one class in a single run, or removes the registrations that clash
 * with it. Programme, class list, period and curriculum feed the class combo, and the id in its
 * chosen row drives the student query and each registration. A change to any of these resets the
 * grid, which btnBrowseClick then fills from the combos as they stand. Saving and deleting walk
 * the ticked rows and take the student id from a hidden column. FormCreate has to follow the
 * constructor, which wires the signals but leaves the combos unfilled.
 */
#include "krs/unitKRSPaket.h"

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

TfrmKRSPaket *frmKRSPaket = nullptr;

namespace {
// The row comparison needs all six values to match, so a class with a null in one of these columns
// is not offered. The class id has to stay the first column, because the rest of the window reads
// it with columnText(0).
const QString kPaketClasses = QStringLiteral(
    "select f_jadwal_id, cnullstr(f_kelas), f_namamk, f_sks, f_kurikulum from v_jadwal  where (f_progdi_id, "
    "f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan, f_kurikulum) = ( cint8(:progdi_id) , cint8(:daftarkelas_id), "
    ":thakad, cint2(:semester) , cint2(:perkuliahan) , cint8(:kurikulum) )order by f_namamk, f_kelas ");
// Ends in "where", so it is only usable with one of the two tails below. The function columns
// carry no alias, and LoadStudents looks them up by function name; adding an alias here means
// changing the mapping there too.
const QString kPaketColumns = QStringLiteral(
    " select f_mahasiswa_id, f_npm, f_nama, fn_agama(f_agama), fn_peminatanmhs(f_mahasiswa_id),  "
    "fn_caninsertkrs(f_mahasiswa_id),   fn_cekpaketbentrokmhs(f_mahasiswa_id, cint8(:jadwal_id)),  "
    "fn_cekpaketbentrokmhs_id(f_mahasiswa_id, cint8(:jadwal_id)),  fn_maxsks(f_mahasiswa_id,f_progdi_id), "
    "fn_skssemester(f_mahasiswa_id, :thakad, cint2(:semester), cint2(:perkuliahan))  from tbl_mahasiswa where ");
const QString kPaketByCohort = QStringLiteral(
    "f_angkatan = cint2(:angkatan) and f_semestermasuk = cint2(:semestermasuk) and f_kurikulum = cint8(:kurikulum) and "
    "f_progdi_id = cint8(:idprogdi) and f_daftarkelas_id = cint8(:daftarkelas_id)   order by f_npm");
// Both ends belong to the range: 1001 to 1005 includes both, equal bounds select that one NIM, and
// a first bound above the second finds nobody.
const QString kPaketByNim = QStringLiteral(
    "f_npm >= :npm1  and  f_npm <= :npm2 and f_kurikulum = cint8(:kurikulum) and f_progdi_id = cint8(:idprogdi) and "
    "f_daftarkelas_id = cint8(:daftarkelas_id)   order by f_npm");
const QString kPaketInput = QStringLiteral(
    " select fn_inputkrsmhs(cint8(:idmahasiswa), cint8(:idjadwal), :thakad, cint2(:semester), cint2(:perkuliahan), "
    ":komputer,:username)");
const QString kPaketDelete = QStringLiteral(" select fn_deletekrs(cint8(:idmahasiswa), cint8(:idjadwal))");
const QString kPaketMissingNim = QStringLiteral("Lengkapi Nomor Induk Mahasiswa Terlebih Dahulu");

// Titles and cells meet only by position, so the order must follow the Col enum: ColBentrok is 10
// and its title is the eleventh. A column added to one has to be added at the same place in the
// other.
const QStringList &paketTitles()
{
    static const QStringList titles{
        QStringLiteral("No"),        QStringLiteral("ID Mahasiswa"),       QStringLiteral("ID JADWAL KRS"),
        QStringLiteral("Check"),     QStringLiteral("NIM"),                QStringLiteral("Nama"),
        QStringLiteral("Agama"),     QStringLiteral("Konsentrasi"),        QStringLiteral("Max SKS"),
        QStringLiteral("SKS Ambil"), QStringLiteral("Matakuliah Bentrok"), QStringLiteral("Kode Kesalahan"),
        QStringLiteral("Status Boleh Isi KRS")};
    return titles;
}
} // namespace

TfrmKRSPaket::TfrmKRSPaket(QWidget *parent) : QWidget(parent), m_instance(frmKRSPaket, this)
{
    setupUi(this);
    // Closing the window also deletes it, so nothing may use the object after btnKeluarClick has
    // closed it.
    setAttribute(Qt::WA_DeleteOnClose);
    cmbJurusan->setDisplayColumn(2);
    cmbDaftarKelas->setDisplayColumn(1);
    cmbSemester->setDisplayColumn(1);
    AllowOnly(edtNPM1, kDigits);
    AllowOnly(edtNPM2, kDigits);
    SetUpKrsTickGrid(Grid, ColCheck, {ColNIM, ColNama, ColAgama, ColKonsentrasi, ColBentrok});

    using Self = TfrmKRSPaket;
    // activated reports a choice made by the user and stays silent on setCurrentIndex. Code that
    // fills or moves a combo therefore has to call the handler itself, as FormCreate and
    // LoadClasses do.
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &Self::cmbJurusanClick);
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &Self::cmbDaftarKelasClick);
    // These four share a handler because each is a condition of the class query. The cast gives
    // the braced list one element type, without which the loop would not compile.
    for (QComboBox *box : {cmbKurikulum, cmbThakad, static_cast<QComboBox *>(cmbSemester), cmbPerkuliahan})
        plat::connectGuarded(box, &QComboBox::activated, this, &Self::cmbThakadClick);
    plat::connectGuarded(btnRefresh, &QToolButton::clicked, this, &Self::btnRefreshClick);
    plat::connectGuarded(cmbMatakuliah, &QComboBox::activated, this, &Self::cmbMatakuliahClick);
    plat::connectGuarded(cmbPilihan, &QComboBox::activated, this, &Self::cmbPilihanClick);
    plat::connectGuarded(edtNPM1, &QLineEdit::textChanged, this, &Self::edtNPM1Change);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &Self::btnBrowseClick);
    // clicked is not emitted by setChecked, so the places that clear this box in code do not run
    // CekAllClick.
    plat::connectGuarded(CekAll, &QCheckBox::clicked, this, &Self::CekAllClick);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &Self::btnSimpanClick);
    plat::connectGuarded(btnReset, &QPushButton::clicked, this, &Self::btnResetClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &Self::btnKeluarClick);
}

void TfrmKRSPaket::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    FillProgdiComboForUser(cmbJurusan);
    FillAcademicYearCombo(cmbThakad);
    FillLectureKinds(cmbPerkuliahan);
    FillClassComboForUser(cmbDaftarKelas);
    FillYearCombo(cmbAngkatan);
    // Selects the last year listed; with no years the index becomes -1, which is no selection.
    cmbAngkatan->setCurrentIndex(cmbAngkatan->count() - 1);
    cmbPilihan->clear();
    cmbPilihan->addItems({QStringLiteral("Angkatan "), QStringLiteral("NIM")});
    cmbPilihan->setCurrentIndex(0);
    cmbSemesterMasuk->clear();
    cmbSemesterMasuk->addItems({QStringLiteral("Ganjil"), QStringLiteral("Genap")});
    cmbSemesterMasuk->setCurrentIndex(0);
    btnReset->setEnabled(true);
    // The order matters: the first call fills the curriculum from the chosen programme, and the
    // second fills the semesters and then reads the classes, which needs both. The last call shows
    // the inputs that belong to the preset selection mode.
    cmbJurusanClick();
    cmbDaftarKelasClick();
    cmbPilihanClick();
}

// The classes stay those of the earlier programme until the class list, the period, the
// curriculum or "Refresh" asks for them again.
void TfrmKRSPaket::cmbJurusanClick()
{
    InitGrid();
    FillKrsCurriculumCombo(cmbKurikulum, cmbJurusan->chosenKey());
}

void TfrmKRSPaket::cmbDaftarKelasClick()
{
    // The semesters depend on column 2 of the chosen class list, and they have to be refilled
    // before LoadClasses binds the semester key.
    FillSemesterCombo(cmbSemester, cmbDaftarKelas->columnText(2));
    InitGrid();
    LoadClasses();
}

void TfrmKRSPaket::cmbThakadClick()
{
    LoadClasses();
    InitGrid();
}

void TfrmKRSPaket::cmbMatakuliahClick()
{
    // Cleared first because LoadClassInfo writes nothing when it finds no class, and the figures
    // of the previous one would stay on screen. The student list goes too, since its clash columns
    // were worked out for the previous class.
    edtPertemuan->clear();
    edtPeserta->clear();
    edtKapasitas->clear();
    InitGrid();
    LoadClassInfo();
}

void TfrmKRSPaket::cmbPilihanClick()
{
    // Everything is hidden first, then the inputs of the chosen mode are shown: index 0 is the
    // cohort, 1 the NIM range. With no selection both stay hidden.
    for (QWidget *w : std::initializer_list<QWidget *>{lblNPM1, edtNPM1, lblNPM2, edtNPM2, GroupAngkatan})
        w->setVisible(false);
    if (cmbPilihan->currentIndex() == 0) {
        GroupAngkatan->setVisible(true);
    } else if (cmbPilihan->currentIndex() == 1) {
        for (QWidget *w : std::initializer_list<QWidget *>{lblNPM1, edtNPM1, lblNPM2, edtNPM2})
            w->setVisible(true);
    }
}

// Typing 1001 in the first box gives the range 1001 to 1001, enough for one student. Any later
// edit of the first box overwrites the second, so the upper bound has to be entered last.
void TfrmKRSPaket::edtNPM1Change() { edtNPM2->setText(edtNPM1->text()); }

void TfrmKRSPaket::InitGrid() { ResetKrsTickGrid(Grid, paketTitles(), ColCheck, {ColIdMhs, ColIdJadwalKrs}); }

void TfrmKRSPaket::LoadClasses()
{
    // The lecture kind is sent as its combo position plus one, so the first entry goes as 1. Its
    // entries must therefore keep the order of the server's codes.
    FillKrsClassCombo(cmbMatakuliah, kPaketClasses,
                      {{QStringLiteral("progdi_id"), cmbJurusan->chosenKey()},
                       {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()},
                       {QStringLiteral("thakad"), cmbThakad->currentText()},
                       {QStringLiteral("semester"), cmbSemester->chosenKey()},
                       {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1},
                       {QStringLiteral("kurikulum"), cmbKurikulum->currentText()}});
    // Filling the combo in code does not count as a user's choice, so the figures and the grid are
    // brought into line with the new selection here.
    cmbMatakuliahClick();
}

void TfrmKRSPaket::LoadClassInfo()
{
    KrsClassInfo info;
    if (!ReadKrsClassInfo(cmbMatakuliah->columnText(0), info))
        return;
    edtPertemuan->setPlainText(info.pertemuan);
    edtPeserta->setText(info.peserta);
    edtKapasitas->setText(info.kapasitas);
}

void TfrmKRSPaket::btnBrowseClick()
{
    // Without a class there is no id for the clash functions to compare against, so nothing is
    // loaded.
    if (cmbMatakuliah->columnText(0).isEmpty())
        return;
    if (cmbPilihan->currentIndex() == 1) {
        // Stops at the first blank bound and puts the cursor there. A cohort search skips this, as
        // it does not use the boxes.
        for (QLineEdit *box : {edtNPM1, edtNPM2}) {
            if (box->text().trimmed().isEmpty()) {
                ShowMessageBox(kPaketMissingNim, 0);
                box->setFocus();
                return;
            }
        }
    }
    LoadStudents();
}

void TfrmKRSPaket::LoadStudents()
{
    // Deleting stays off until a list with at least one row has been loaded; an empty result
    // leaves the button disabled.
    btnReset->setEnabled(false);
    CekAll->setChecked(false);
    InitGrid();
    const bool byCohort = cmbPilihan->currentIndex() == 0;
    plat::WaitCursor wait;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    q->close();
    // The tail decides which parameters exist, so the branch below binds only those of the chosen
    // one. The binds after it belong to both statements.
    q->setSql(kPaketColumns + (byCohort ? kPaketByCohort : kPaketByNim));
    if (byCohort) {
        q->bind(QStringLiteral("angkatan"), cmbAngkatan->currentText());
        // Ganjil at index 0 is sent as 1 and Genap at index 1 as 2.
        q->bind(QStringLiteral("semestermasuk"), cmbSemesterMasuk->currentIndex() + 1);
    } else {
        q->bind(QStringLiteral("npm1"), edtNPM1->text());
        q->bind(QStringLiteral("npm2"), edtNPM2->text());
    }
    q->bind(QStringLiteral("jadwal_id"), cmbMatakuliah->columnText(0));
    q->bind(QStringLiteral("idprogdi"), cmbJurusan->chosenKey());
    q->bind(QStringLiteral("thakad"), cmbThakad->currentText());
    q->bind(QStringLiteral("semester"), cmbSemester->chosenKey());
    q->bind(QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1);
    q->bind(QStringLiteral("kurikulum"), cmbKurikulum->currentText());
    q->bind(QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey());
    q->open();
    plat::GridUpdate update(Grid);
    // ColIdJadwalKrs gets no value: saving takes the class from the combo and deleting takes it
    // from ColKodeKesalahan. The NIM is shown with a leading blank, so its cell is not the bare
    // number and must not be used as a key.
    Grid->loadRows(*q, {{ColIdMhs, "f_mahasiswa_id"},
                        {ColNIM, plat::GridField::Format([](const plat::RowSource &src, int row) {
                             return QLatin1Char(' ') + src.text(row, src.fieldIndex(QStringLiteral("f_npm")));
                         })},
                        {ColNama, "f_nama"},
                        {ColAgama, "fn_agama"},
                        {ColKonsentrasi, "fn_peminatanmhs"},
                        {ColMaxSks, "fn_maxsks"},
                        {ColSksAmbil, "fn_skssemester"},
                        {ColBentrok, "fn_cekpaketbentrokmhs"},
                        {ColKodeKesalahan, "fn_cekpaketbentrokmhs_id"},
                        {ColStatusKrs, "fn_caninsertkrs"}});
    if (!Grid->isEmptyList())
        btnReset->setEnabled(true);
    Grid->autoSizeColumns(10);
    Grid->autoSizeRows(5);
    // Has to come after the automatic sizing, which would give these columns a width again. They
    // are hidden but still hold the ids that the save and delete loops read.
    for (int col : {ColIdMhs, ColIdJadwalKrs, ColKodeKesalahan})
        Grid->setColWidth(col, 0);
    Grid->numberRows();
}

void TfrmKRSPaket::CekAllClick() { Grid->setAllChecked(ColCheck, CekAll->isChecked()); }

// The server decides for each student; its answers are not shown and the list keeps its old
// values until the next "&Browse".
void TfrmKRSPaket::btnSimpanClick()
{
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"),
                                 QStringLiteral("Anda Yakin Ingin Proses Input KRS Paket Semua Record Yang Dipilih  ? "
                                                "\r\n SERVER HANYA MEMPROSES MAHASISWA YANG TELAH REGISTRASI (AKTIF) ")))
        return;
    // Read once before the loop, so every ticked student is sent with the same class.
    const QString jadwal = cmbMatakuliah->columnText(0);
    ForEachTickedRow(Grid, ColCheck, [&](int row) {
        const plat::Connection::BatchCalls longCall(DM->ZDBConn);
        ExecuteStatement(kPaketInput, {{QStringLiteral("idmahasiswa"), StrToIntOrZero2(Grid->cell(ColIdMhs, row))},
                                       {QStringLiteral("idjadwal"), StrToIntOrZero2(jadwal)},
                                       {QStringLiteral("thakad"), cmbThakad->currentText()},
                                       {QStringLiteral("semester"), cmbSemester->chosenKey()},
                                       {QStringLiteral("perkuliahan"), cmbPerkuliahan->currentIndex() + 1},
                                       {QStringLiteral("komputer"), gComputerName},
                                       {QStringLiteral("username"), gUserName}});
    });
    // With the ticks gone, pressing the button again does not send the same students a second
    // time.
    CekAll->setChecked(false);
    Grid->setAllChecked(ColCheck, false);
}

// Each ticked student loses the row the list named as clashing (an empty cell sends 0, which
// deletes nothing), not the chosen class.
void TfrmKRSPaket::btnResetClick()
{
    if (!plat::dialogs().confirm(QStringLiteral("Confirm"),
                                 QStringLiteral("Anda Yakin Ingin Hapus KRS Matakuliah Semua Record Yang Dipilih  ?")))
        return;
    ForEachTickedRow(Grid, ColCheck, [&](int row) {
        // If the hidden cell holds 412 while class 430 is chosen, 412 is the one sent for
        // deletion.
        ExecuteStatement(kPaketDelete,
                         {{QStringLiteral("idmahasiswa"), StrToIntOrZero2(Grid->cell(ColIdMhs, row))},
                          {QStringLiteral("idjadwal"), StrToIntOrZero2(Grid->cell(ColKodeKesalahan, row))}});
    });
    CekAll->setChecked(false);
    Grid->setAllChecked(ColCheck, false);
    // The deletions change the credits and the clashes, so the list is read again; the reload
    // resets the grid and the button state as well.
    LoadStudents();
}
