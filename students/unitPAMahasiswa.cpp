/*
 * Lists the students of a programme, class list and intake year, and writes one lecturer as
 * advisor to the ticked rows or sets their advisor back to 0. The base window does the loading and
 * the ticks; this class gives it the query through ListSql(), the values through BindListParams()
 * and the extra columns. The lecturer comes from a typed NIP or from the staff lookup. Both routes
 * end in txtNamaDosen, whose hint holds the staff id that btnUbahClick() writes. Choosing another
 * filter value resets the grid.
 */
#include "students/unitPAMahasiswa.h"

#include "core/fillers.h"
#include "core/keyfilters.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "lookup/fieldslots.h"
#include "lookup/lookupregistry.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/stringgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

TfrmPAMahasiswa *frmPAMahasiswa = nullptr;

namespace {
constexpr quint8 kAdvisorStaffCode = 12;
// Used twice: as the field's maximum length and as the length at which typing starts the check by
// itself.
constexpr int kNipLength = 9;
// The function results have no alias, so PostgreSQL names these columns after the functions, and
// ownFields in the constructor looks them up by those names. An alias added here must be added
// there too.
const QString kAdvisorList = QStringLiteral(
    "select f_mahasiswa_id, f_npm, f_nama, fn_namaprogdi_jenjang(f_progdi_id),fn_namapegawai(f_dosenpembimbing_id_1),  "
    "fn_daftarkelas(f_daftarkelas_id), f_angkatan from tbl_mahasiswa where f_progdi_id = :progdi_id  and "
    "f_daftarkelas_id = :daftarkelas_id  and  f_angkatan = :angkatan  order by f_npm");
// Lecturers are the staff whose group carries the code 'A'.
const QString kLecturer = QStringLiteral(
    "select p.f_pegawai_id, p.f_nama as f_namapegawai from tbl_pegawai p join tbl_kelompokpegawai k on "
    "k.f_kelompokpegawai_id = p.f_kelompokpegawai_id where p.f_nip = :nip and k.f_kode = 'A'");
const QString kAssign =
    QStringLiteral("update tbl_mahasiswa set f_dosenpembimbing_id_1 = :dosen_pa where f_mahasiswa_id = :mahasiswa_id");
// 0 is the column's "no advisor" (it takes no NULL).
const QString kClear =
    QStringLiteral("update tbl_mahasiswa set f_dosenpembimbing_id_1 = 0  where f_mahasiswa_id = :mahasiswa_id");
} // namespace

// The entries of ownFields belong, in order, to the columns from ColOwn on: ColProgdi,
// ColAngkatan, ColDosen, ColKelas. The titles follow the same order, so a new column has to be put
// at the same place in the enum, the titles and ownFields. The select may order its columns
// differently, as it does with f_angkatan, because fields are found by name.
TfrmPAMahasiswa::TfrmPAMahasiswa(QWidget *parent)
    : TStudentBulkEdit({.objectName = QStringLiteral("frmPAMahasiswa"),
                        .caption = QStringLiteral("Input / Edit Pembimbing Mahasiswa"),
                        .titles = {QStringLiteral("NO"), QStringLiteral("ID"), QStringLiteral("CHECK"),
                                   QStringLiteral("NPM"), QStringLiteral("N A M A "), QStringLiteral("PROGRAM STUDI"),
                                   QStringLiteral("ANGKATAN"), QStringLiteral("DOSEN PEMBIMBING"),
                                   QStringLiteral("KELAS PERKULIAHAN")},
                        .ownFields = {QStringLiteral("fn_namaprogdi_jenjang"), QStringLiteral("f_angkatan"),
                                      QStringLiteral("fn_namapegawai"), QStringLiteral("fn_daftarkelas")},
                        .leftAligned = {ColNIM, ColNama, ColProgdi, ColDosen, ColKelas},
                        .titleHeight = 30,
                        .rowHeight = 25},
                       parent),
      m_instance(frmPAMahasiswa, this)
{
    Grid->setBanding(true, QColor(255, 251, 240));
    cekAll->setText(QStringLiteral("Check"));
    cmbDaftarKelas = new plat::ColumnComboBox;
    cmbDaftarKelas->setObjectName(QStringLiteral("cmbDaftarKelas"));
    cmbDaftarKelas->setMinimumWidth(160);
    edtNIP = new QLineEdit;
    edtNIP->setObjectName(QStringLiteral("edtNIP"));
    edtNIP->setMaxLength(kNipLength);
    edtNIP->setMaximumWidth(110);
    edtNIP->setToolTip(QStringLiteral("Tekan Enter Untuk Verifikasi NIP Dosen"));
    // The query compares the NIP with a plain equals sign, where case counts, so a letter typed
    // small would miss a NIP stored in capitals.
    UpperCaseInput(edtNIP);
    SpeedButton1 = new QToolButton;
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral(".."));
    txtNamaDosen = new QLabel;
    txtNamaDosen->setObjectName(QStringLiteral("txtNamaDosen"));
    txtNamaDosen->setMinimumWidth(220);
    txtNamaDosen->setStyleSheet(QStringLiteral("QLabel { background: white; color: black; border: 1px solid gray; }"));
    btnUbah = new QPushButton(QStringLiteral("&Ubah Dosen PA"));
    btnUbah->setObjectName(QStringLiteral("btnUbah"));
    btnReset = new QPushButton(QStringLiteral("&Reset Dosen PA"));
    btnReset->setObjectName(QStringLiteral("btnReset"));

    AddFilter(QStringLiteral("PROGRAM STUDI"), cmbJurusan);
    AddFilter(QStringLiteral("Program Perkuliahan"), cmbDaftarKelas);
    AddFilter(QStringLiteral("ANGKATAN"), cmbAngkatan);
    AddFilter(QStringLiteral("DOSEN PEMBIMBING "), edtNIP);
    AddAction(SpeedButton1);
    AddAction(txtNamaDosen);
    AddAction(btnUbah);
    AddAction(btnReset);

    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &TfrmPAMahasiswa::cmbJurusanClick);
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &TfrmPAMahasiswa::cmbProgdiClick);
    plat::connectGuarded(cmbAngkatan, &QComboBox::activated, this, &TfrmPAMahasiswa::cmbAngkatanClick);
    // textChanged also fires for pasted text, so a full NIP is checked however it got into the
    // field. returnPressed covers both Enter keys and is passed on as Key_Return.
    plat::connectGuarded(edtNIP, &QLineEdit::textChanged, this, [this](const QString &) { edtNIPChange(); });
    plat::connectGuarded(edtNIP, &QLineEdit::returnPressed, this, [this] { edtNIPKeyPress(Qt::Key_Return); });
    plat::connectGuarded(SpeedButton1, &QToolButton::clicked, this, &TfrmPAMahasiswa::SpeedButton1Click);
    plat::connectGuarded(btnUbah, &QPushButton::clicked, this, &TfrmPAMahasiswa::btnUbahClick);
    plat::connectGuarded(btnReset, &QPushButton::clicked, this, &TfrmPAMahasiswa::btnResetClick);
    // A pick in the staff lookup puts the name in the label and the id in its hint, the same two
    // places VerifyLecturer() fills. LecturerId() therefore need not know which route was taken.
    m_lookups.field(Lookup::Staff, kAdvisorStaffCode, txtNamaDosen, PickText::Name, PickId::Hint);
}

void TfrmPAMahasiswa::FormCreate()
{
    Image1->setPixmap(Shell().headerPicture());
    ResetGrid();
    FillClassComboForUser(cmbDaftarKelas);
    // Column 1 is what the user reads; the query gets the row's key from chosenKey().
    cmbDaftarKelas->setDisplayColumn(1);
    FillProgdiComboAll(cmbJurusan);
    cmbJurusan->setDisplayColumn(2);  // the name
    FillYearCombo(cmbAngkatan);
}

QString TfrmPAMahasiswa::ListSql() const { return kAdvisorList; }

// Fills the three placeholders of kAdvisorList, so the names here must match those in its text.
// Programme and class list go in as keys, the intake year as the text shown.
void TfrmPAMahasiswa::BindListParams(plat::Query &q) const
{
    q.param(QStringLiteral("progdi_id")).setValue(ProgrammeKey());
    q.param(QStringLiteral("daftarkelas_id")).setValue(cmbDaftarKelas->chosenKey());
    q.param(QStringLiteral("angkatan")).setValue(cmbAngkatan->currentText());
}

QString TfrmPAMahasiswa::LecturerId() const { return FieldHint(txtNamaDosen); }

// At eight characters nothing happens, at nine the lecturer is looked up without Enter.
// Surrounding spaces do not count, and a shorter NIP is checked only when Enter is pressed.
void TfrmPAMahasiswa::edtNIPChange()
{
    if (edtNIP->text().trimmed().size() == kNipLength)
        VerifyLecturer();
}

void TfrmPAMahasiswa::edtNIPKeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        VerifyLecturer();
}

// Name and id are cleared before anything else, so an empty field, an unknown NIP or a staff
// member outside group 'A' leaves no lecturer chosen, and btnUbahClick() then does nothing. Only a
// match sets both again.
void TfrmPAMahasiswa::VerifyLecturer()
{
    txtNamaDosen->clear();
    SetFieldHint(txtNamaDosen, QString());
    if (edtNIP->text().trimmed().isEmpty())
        return;
    // This query object is shared with other windows, so a result still open on it is closed
    // before it is used again.
    plat::Query *q = DM->ZQueryRs;
    q->close();
    QCoreApplication::processEvents();
    {
        // The inner block limits the life of the guard: the shared query is released before the
        // events below are processed, since a handler run by them may want to use it.
        ClosingQuery closing{q};
        OpenQuery(q, kLecturer, {{QStringLiteral("nip"), edtNIP->text()}});
        if (q->isEmpty()) {
            ShowMessageBox(QStringLiteral("Dosen Tidak Diketemukan / Bukan Dosen "), 0);
        } else {
            // The leading space is mere padding inside the bordered label. What gets stored is the
            // id in the hint, not this text.
            txtNamaDosen->setText(QLatin1Char(' ') + q->field(QStringLiteral("f_namapegawai")).asString());
            SetFieldHint(txtNamaDosen, q->field(QStringLiteral("f_pegawai_id")).asString());
        }
    }
    QCoreApplication::processEvents();
}

void TfrmPAMahasiswa::SpeedButton1Click() { OpenLookup(Lookup::Staff, kAdvisorStaffCode); }

// Runs one update for each ticked student, all with the lecturer id read before the loop. Without
// a chosen lecturer it returns silently and the ticks stay. The reload at the end fetches the list
// again, so the advisor column shows what the database now holds.
void TfrmPAMahasiswa::btnUbahClick()
{
    const QString lecturer = LecturerId();
    if (lecturer.isEmpty())
        return;
    VisitTicked([&lecturer](const QString &id) {
        ExecuteStatement(kAssign, {{QStringLiteral("dosen_pa"), lecturer}, {QStringLiteral("mahasiswa_id"), id}});
    });
    QCoreApplication::processEvents();
    LoadStudents();
}

// Clearing advisors cannot be undone from here: it asks first.
void TfrmPAMahasiswa::btnResetClick()
{
    // The action gets one student id per call and needs no lecturer, so the NIP field plays no
    // part here.
    ConfirmAndRun(QStringLiteral("Anda Yakin Dosen PA Mahasiswa Yang Dipilih Akan Dihapus ?"),
                  [](const QString &id) { ExecuteStatement(kClear, {{QStringLiteral("mahasiswa_id"), id}}); });
}
