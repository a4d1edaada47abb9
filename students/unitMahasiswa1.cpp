/*
 * Edits one student's record, or enters a new one, on four pages, and prints the stored record as
 * a sheet. FormCreate prepares the photo and the choice lists, clears the fields, and then either
 * presets a new record or calls LoadRecord. SaveRecord checks the required fields, binds the form
 * to an insert or update and closes the dialog on success. Reading, saving and printing share
 * DM->ZQueryRs, so each does its query inside a block with a ClosingQuery.
 */
#include "students/unitMahasiswa1.h"

#include "core/helpers.h"
#include "core/keyfilters.h"
#include "core/recordphoto.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "lookup/fieldslots.h"
#include "lookup/lookupregistry.h"
#include "platform/dataset.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "platform/waitcursor.h"
#include "students/studentrecord.h"

#include <QApplication>
#include <QEvent>

TfrmMahasiswa1 *frmMahasiswa1 = nullptr;

namespace {
// A code counts only together with its Lookup kind: 10 is the advisor under Staff and the parents'
// city under City, and code 2 serves School, University and Department alike. The registration in
// the constructor and the OpenLookup call must agree on both parts.
constexpr quint8 kAdvisorCode = 10;
constexpr quint8 kSupervisorCode = 11;
constexpr quint8 kBirthCityCode = 8;
constexpr quint8 kHomeCityCode = 9;
constexpr quint8 kParentsCityCode = 10;
constexpr quint8 kHistoryCode = 2;  // school, university and department of origin

// The columns the biodata sheet prints, and only those: the snapshot file must not carry the
// rest of the record (the parents' password among it).
const QString kSheet = QStringLiteral(
    "select f_npm, f_nirm, f_nama, f_angkatan, f_kurikulum, semestermasuk, status, progdijenjang, namafakultas, "
    "namapt, namaptjurusan, namakelas, waktukuliah, lokasikampus, peminatan, jalurmasuk, biayastudi, dosenpa1, "
    "dosenpa2, statusterdaftarpts, kotalahir, tanggallahir, jeniskelamin, agama, warganegara, statusnikah, "
    "pekerjaan, tempattinggal, f_noktp, f_alamat, f_norumah, f_kodert, f_koderw, kotamhs, f_kodepos, f_telepon, "
    "f_hp, f_email, namasmu, jurusansmu, f_thnlulussmu, f_noijasahsmu, tglijasahsmu, f_jumlahsttb, f_nemsmu, "
    "f_namaayah, pendidikanayah, pekerjaanayah, keadaanayah, f_namaibu, pendidikanibu, pekerjaanibu, keadaanibu, "
    "f_alamatortu, f_norumahortu, kotaortu, f_kodeposortu, f_teleponortu, f_foto "
    "from v_mahasiswa where f_mahasiswa_id = :mahasiswa_id");

// The lookup edits show names only; the id sits in the tag.
void readOnlyName(QLineEdit *edit)
{
    // palette() gives a const reference, so a copy is changed and set back. This function alters
    // the colour alone; it does not make the edit read-only.
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, QColor(192, 192, 192));  // silver: filled by the lookup only
    edit->setPalette(pal);
}

// A carriage return moves on to the next field.
std::function<void()> nextField(QWidget *from)
{
    // The returned function keeps the bare pointer, so the widget must live as long as the key
    // filter that calls it.
    return [from] {
        if (QWidget *next = from->nextInFocusChain())
            next->setFocus();
    };
}
} // namespace

TfrmMahasiswa1::TfrmMahasiswa1(EditorOpening opening, const QString &year)
    : TRefEdit(std::move(opening)), m_year(year), m_instance(frmMahasiswa1, this)
{
    setupUi(this);
    ConnectButtons();
    photo = new RecordPhoto(QStringLiteral("tbl_mahasiswa"), QStringLiteral("f_mahasiswa_id"), this);
    cdsClient = new plat::ClientDataset(this);
    cdsClient->setObjectName(QStringLiteral("cdsClient"));
    frReport1 = new plat::Report(this);
    frReport1->setObjectName(QStringLiteral("frReport1"));

    for (QLineEdit *edit : {edtDosenPA, edtDosenTA, edtKotaLahir, edtKotaTinggal, edtKotaOrtu, edtSMU, edtNamaPTAsal,
                            edtJurusanPTAsal})
        readOnlyName(edit);
    for (QLineEdit *edit : {edtNIM, edtAngkatan, edtKurikulum, edtKodeposOrtu, edtThnLulusSMU, edtMPSTTB,
                            edtThnMasukPTAsal, edtMPNEMSMU})
        AllowOnly(edit, kDigits);
    // Scores may have decimals, so the point is allowed besides the digits, as in 38.5.
    for (QLineEdit *edit : {edtSTTBNilai, edtNilaiNEMSMU})
        AllowOnly(edit, kDigits + QLatin1Char('.'));
    for (QLineEdit *edit : {edtBebanSKS, edtTahunBatas})
        AllowOnly(edit, kDigits, nextField(edit));
    // The string is a set of allowed characters, not the number twelve: 1 and 2 can be typed, 3
    // cannot.
    AllowOnly(edtSemesterBatas, QStringLiteral("12"));

    photo->Attach(FotoMhs, this, [this] { FotoMhsDblClick(); });
    // The filter sees the combo gain focus, and eventFilter then fills the school majors at that
    // moment instead of when the dialog opens.
    cmbJurusanSMU->installEventFilter(this);

    plat::connectGuarded(Button1, &QPushButton::clicked, this, &TfrmMahasiswa1::Button1Click);
    plat::connectGuarded(Button2, &QPushButton::clicked, this, &TfrmMahasiswa1::Button2Click);
    plat::connectGuarded(Button4, &QPushButton::clicked, this, &TfrmMahasiswa1::Button4Click);
    plat::connectGuarded(Button3, &QPushButton::clicked, this, &TfrmMahasiswa1::Button3Click);
    plat::connectGuarded(Button5, &QPushButton::clicked, this, &TfrmMahasiswa1::Button5Click);
    plat::connectGuarded(SpeedButton1, &QToolButton::clicked, this, &TfrmMahasiswa1::SpeedButton1Click);
    plat::connectGuarded(SpeedButton2, &QToolButton::clicked, this, &TfrmMahasiswa1::SpeedButton2Click);
    plat::connectGuarded(SpeedButton3, &QToolButton::clicked, this, &TfrmMahasiswa1::SpeedButton3Click);
    plat::connectGuarded(SpeedButton4, &QToolButton::clicked, this, &TfrmMahasiswa1::SpeedButton4Click);
    plat::connectGuarded(SpeedButton5, &QToolButton::clicked, this, &TfrmMahasiswa1::SpeedButton5Click);
    plat::connectGuarded(SpeedButton6, &QToolButton::clicked, this, &TfrmMahasiswa1::SpeedButton6Click);
    plat::connectGuarded(SpeedButton7, &QToolButton::clicked, this, &TfrmMahasiswa1::SpeedButton7Click);
    plat::connectGuarded(SpeedButton8, &QToolButton::clicked, this, &TfrmMahasiswa1::SpeedButton8Click);
    // The picked name goes into the edit as text and the id into its tag, so the name alone is not
    // what identifies the person.
    m_lookups.field(Lookup::Staff, kAdvisorCode, edtDosenPA, PickText::Name, PickId::Tag);
    m_lookups.field(Lookup::Staff, kSupervisorCode, edtDosenTA, PickText::Name, PickId::Tag);
    m_lookups.places({edtKotaLahir, edtKotaTinggal, edtKotaOrtu, edtSMU, edtNamaPTAsal, edtJurusanPTAsal},
                     {kBirthCityCode, kHomeCityCode, kParentsCityCode, kHistoryCode});
}

TfrmMahasiswa1::~TfrmMahasiswa1() = default;

void TfrmMahasiswa1::FormCreate()
{
    // The choice lists are filled before a record is loaded, so that its stored values find their
    // entries. ClearFields has to precede the presets and LoadRecord, or it would wipe what they
    // set.
    photo->Prepare();
    FillStudentLists(this);
    Button1Click();
    ClearFields();
    if (IsInsert()) {
        FotoMhs->hide();
        // A new student starts with the browse's year as both intake and curriculum: with 2020
        // chosen there, both edits show 2020 and can still be changed.
        edtAngkatan->setText(m_year);
        edtKurikulum->setText(m_year);
        edtTanggalLahir->setDate(QDate::currentDate());
        edtTanggalIjazahSMU->setDate(QDate::currentDate());
        // The sheet prints a stored record: the one being entered has none yet.
        Button5->setEnabled(false);
    } else {
        LoadRecord();
    }
}

void TfrmMahasiswa1::ClearFields() { ClearStudentFields(this); }

void TfrmMahasiswa1::LoadRecord()
{
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        q->setSql(kStudentRecordSql);
        q->param(QStringLiteral("mahasiswa_id")).setValue(Opening().key);
        q->open();
        // A record that is gone leaves the form cleared, and the return also skips LoadPhoto.
        if (q->isEmpty()) {
            ShowMessageBox(kMissingRecordGeneric, 0);
            return;
        }
        ShowStudentRecord(this, *q);
    }
    LoadPhoto();
}

void TfrmMahasiswa1::LoadPhoto()
{
    // The student id is taken from the hint of edtNama. An empty hint means no record is shown, so
    // no photo is requested.
    const QString id = FieldHint(edtNama);
    if (id.isEmpty())
        return;
    photo->ShowRecord(id);
}

void TfrmMahasiswa1::SaveRecord()
{
    // The order here is the order of the warnings. With number filled but name and curriculum
    // blank, only the name is reported; the curriculum's turn comes at the next attempt.
    const std::pair<QLineEdit *, const char *> required[] = {
        {edtNIM, "NPM Mahasiswa Required "},
        {edtNama, "Nama Mahasiswa Required "},
        {edtKurikulum, "Kurikulum Mahasiswa Required "},
        {edtBebanSKS, "Beban Studi Mahasiswa Required "},
        {edtTahunBatas, "Tahun Batas Studi Mahasiswa Required "},
        {edtSemesterBatas, "Batas Semester Studi Mahasiswa Required "},
    };
    for (const auto &[edit, warning] : required) {
        if (edit->text().trimmed().isEmpty()) {
            ShowMessageBox(QString::fromLatin1(warning), 0);
            // The page is switched before the focus is set, since an edit on a hidden page can't
            // take it visibly.
            Button1Click();  // the page that holds them all
            edit->setFocus();
            return;
        }
    }
    const bool insert = IsInsert();
    int written = 0;
    {
        // The block ends before the messages and accept(), so the wait cursor and the shared query
        // are released by then.
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        q->setSql(insert ? StudentInsertSql() : StudentUpdateSql());
        BindStudentRecord(this, *q);
        // Just the update has a key to bind; it comes from the opening data, not from a field the
        // user can edit.
        if (!insert)
            q->param(QStringLiteral("mahasiswa_id")).setValue(Opening().key);
        // Runs after the last binding so that no parameter escapes it.
        ZeroEmptyParams(*q);
        plat::WaitCursor busy;
        // Lets pending repaints through before execute() holds up the interface.
        QApplication::processEvents();
        q->execute();
        written = q->rowsAffected();
    }
    if (!insert && written == 0) {
        // Deleted elsewhere meanwhile: nothing was saved, so the dialog stays open.
        ShowMessageBox(kMissingRecordGeneric, 0);
        return;
    }
    // The caller's callback runs first, while the dialog is still open; for TfrmMahasiswa it
    // browses the list again.
    Opening().Saved();
    accept();
}

void TfrmMahasiswa1::Button5Click()
{
    // The sheet goes through a file: the query's rows are saved as a snapshot, loaded into
    // cdsClient and handed to the report. Since the rows are read by key from v_mahasiswa, edits
    // not yet saved do not appear in print.
    gCdsFile = QStringLiteral("rptMahasiswa.cds");
    {
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        q->close();
        // ZRs is closed before the statement changes and opened once SQL and key are set on
        // ZQueryRs.
        DM->ZRs->close();
        q->setSql(kSheet);
        q->param(QStringLiteral("mahasiswa_id")).setValue(Opening().key);
        DM->ZRs->open();
        // Directory and name are simply joined, so gCdsDir must end with a separator.
        DM->ZRs->saveToFile(gCdsDir + gCdsFile);
        DM->ZRs->close();
    }
    gReportFile = QStringLiteral("rptBiodataMhs.frf");
    // A second print reuses cdsClient, which still holds the previous sheet until it is closed
    // here.
    cdsClient->close();
    cdsClient->loadFromFile(gCdsDir + gCdsFile);
    frReport1->loadFromFile(gReportDir + gReportFile);
    frReport1->setDataset(cdsClient);
    frReport1->showPreviewWindow({.buttons = plat::PreviewZoom | plat::PreviewSave | plat::PreviewPrint |
                                             plat::PreviewExit | plat::PreviewPageSetup,
                                  .zoom = plat::ReportZoom::WholePage});
}

void TfrmMahasiswa1::Button1Click() { ShowBiodataPage(this, BiodataPage::Akademik); }
void TfrmMahasiswa1::Button2Click() { ShowBiodataPage(this, BiodataPage::Pribadi); }
void TfrmMahasiswa1::Button4Click() { ShowBiodataPage(this, BiodataPage::Orangtua); }
void TfrmMahasiswa1::Button3Click() { ShowBiodataPage(this, BiodataPage::Histori); }

void TfrmMahasiswa1::cmbJurusanSMUEnter() { FillSchoolMajors(this); }

void TfrmMahasiswa1::SpeedButton6Click() { OpenLookup(Lookup::Staff, kAdvisorCode); }
void TfrmMahasiswa1::SpeedButton7Click() { OpenLookup(Lookup::Staff, kSupervisorCode); }
void TfrmMahasiswa1::SpeedButton1Click() { OpenLookup(Lookup::City, kBirthCityCode); }
void TfrmMahasiswa1::SpeedButton2Click() { OpenLookup(Lookup::City, kHomeCityCode); }
void TfrmMahasiswa1::SpeedButton3Click() { OpenLookup(Lookup::City, kParentsCityCode); }
void TfrmMahasiswa1::SpeedButton4Click() { OpenLookup(Lookup::School, kHistoryCode); }
void TfrmMahasiswa1::SpeedButton5Click() { OpenLookup(Lookup::University, kHistoryCode); }
void TfrmMahasiswa1::SpeedButton8Click() { OpenLookup(Lookup::Department, kHistoryCode); }

void TfrmMahasiswa1::FotoMhsDblClick() { photo->ReplaceShown(); }

void TfrmMahasiswa1::FormClose() { photo->Close(); }

bool TfrmMahasiswa1::eventFilter(QObject *watched, QEvent *event)
{
    // Qt does not support exceptions leaving an event handler, so the fill runs under runGuarded.
    // The event then goes on to the base class, and the combo still gets its focus.
    if (watched == cmbJurusanSMU && event->type() == QEvent::FocusIn)
        plat::runGuarded([this] { cmbJurusanSMUEnter(); });
    return TRefEdit::eventFilter(watched, event);
}
