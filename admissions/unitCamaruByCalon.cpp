/*
 * Lets an applicant complete his own biodata in a window that moves between two states, searching
 * and editing. A search by form number and intake year shows the record, unlocks the entry box and
 * locks the search fields; saving or leaving leads to backToSearch, which reverses this. ResetForm
 * is the common way to a blank form and also runs when the number or the year changes. The id in
 * the hint of edtNama says whose record is shown, and without it nothing is saved. Rules for the
 * fields stand in tables of widget names, which the constructor and CheckFields look up at run
 * time.
 */
#include "admissions/unitCamaruByCalon.h"

#include "admissions/camarurecord.h"
#include "admissions/currentintake.h"
#include "core/fieldslots.h"
#include "core/helpers.h"
#include "core/keyfilters.h"
#include "core/recordphoto.h"
#include "core/refedit.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "lookup/lookupregistry.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/waitcursor.h"

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

TfrmCamaruByCalon *frmCamaruByCalon = nullptr;

namespace {
// Same scheme as in the office's entry dialog, but with other values (there 2, 3, 4 and 0), so no
// code occurs in both windows.
constexpr quint8 kOwnBirthCityCode = 5;
constexpr quint8 kOwnHomeCityCode = 6;
constexpr quint8 kOwnParentsCityCode = 7;
constexpr quint8 kOwnHistoryCode = 1;  // school, university and department of origin

// The star brings the stored ids and the aliases bring the names that belong to them, so no
// further query is needed to show a city or a school. The form number is matched together with the
// intake year, not alone.
const QString kOwnFindApplicant = QStringLiteral(
    "select * , fn_statusterima(f_statusterima) as status,  fn_namakota(f_kabupaten_id) as kotalahir ,  "
    "fn_namakota(f_kotacamaru) as kotacamaru ,  fn_namakota(f_kotaorangtua) as kotaortu ,  fn_namasmu (f_smu_id) as "
    "namasmu ,  fn_namapt(f_asalpts_id)  as namapt,  fn_namaptjurusan(f_jurusanasalpts_id)  as namaptjurusan from "
    "tbl_camaru where f_nomorformulir = :no and f_angkatan = :angkatan ");
const QString kOwnNotFound = QStringLiteral("Nomor Pendaftaran  Tidak Ada Dalam Database \r\nCoba Lagi ...");
const QString kOwnRequiredSuffix = QStringLiteral(" Wajib diisi ");
const QString kOwnNameRequired = QStringLiteral("Nama Camaru Required ");
const QString kOwnCurriculumRequired = QStringLiteral("Kurikulum Camaru Required ");
const QString kOwnSaved = QStringLiteral(
    "Terima Kasih, Biodata Anda Telah DiSimpan \r Apakah Anda Ingin Merubah Data ini Lagi ?");

// The academic data the staff entered: shown, never changed here.
const char *const kOwnAcademicFields[] = {"edtNoDaftar",     "cmbJurusan",      "cmbDaftarkelas", "cmbSemesterMasuk",
                                       "edtTahunmasuk",   "cmbJalurMasuk",   "edtKurikulum",   "cmbLokasiKampus",
                                       "cmbWaktukuliah",  "cmbLokasiDaftar", "cmbGelombang",   "edtTglFormulir",
                                       "edtHargaFormulir", "edtStatusDiTerima"};

// Typed as digits only.
const char *const kOwnDigitFields[] = {"edtNoTinggal",  "edtRTTinggal",   "edtRWTinggal", "edtKodepos",
                                    "edtNoOrtu",     "edtRTOrtu",      "edtRWortu",    "edtKodeposOrtu",
                                    "edtThnLulusSMU", "edtSTTBNilai",  "edtMPSTTB",    "edtNilaiNEMSMU",
                                    "edtMPNEMSMU",   "edtThnMasukPTAsal"};

// What must be given before a save, checked in this order; the hint names the field in the
// refusal. An edit refuses empty or "0", a lookup refuses no id, the school major refuses an
// empty or "-" name, the diploma date refuses today. The transfer rows count only for an
// applicant who studied elsewhere (any history but "2-Tidak Terdaftar", or a path other than "0").
enum class OwnNeed { Text, Lookup, Major, PastDate };
// field must equal the widget's object name in the form exactly: it is resolved by findChild and
// the result is used without a test, so the compiler does not notice a renamed widget. hint serves
// twice, as the tooltip and as the start of the refusal.
struct OwnRequiredField {
    const char *field;
    const char *hint;
    OwnNeed need;
    bool transfer;
};
// The order of the rows is the order in which the applicant is asked. The kind of need must fit
// the widget, because CheckFields casts by it: a Text row has to name a QLineEdit and a PastDate
// row a QDateEdit.
const OwnRequiredField kOwnRequired[] = {
    {"edtNama", "Nama Anda ", OwnNeed::Text, false},
    {"edtKotaLahir", "Kota Lahir", OwnNeed::Lookup, false},
    {"edtAlamatTinggal", "Alamat Tempat Tinggal ", OwnNeed::Text, false},
    {"edtNoTinggal", "No Rumah Tempat Tinggal", OwnNeed::Text, false},
    {"edtRTTinggal", "RT Tempat Tinggal", OwnNeed::Text, false},
    {"edtRWTinggal", "RW Tempat Tinggal", OwnNeed::Text, false},
    {"edtKotaTinggal", "Kota Tempat Tinggal", OwnNeed::Lookup, false},
    {"edtTeleponTinggal", "No Telepon Tempat Tinggal", OwnNeed::Text, false},
    {"edtNamaAyah", "Nama Ayah", OwnNeed::Text, false},
    {"edtNamaIbu", "Nama Ibu", OwnNeed::Text, false},
    {"edtAlamatOrtu", "Alamat Orang Tua", OwnNeed::Text, false},
    {"edtNoOrtu", "No Rumah Ortu", OwnNeed::Text, false},
    {"edtRTOrtu", "No RT Ortu", OwnNeed::Text, false},
    {"edtRWortu", "No RW Ortu", OwnNeed::Text, false},
    {"edtKotaOrtu", "Kota  orangtua Tinggal", OwnNeed::Lookup, false},
    {"edtTeleponOrtu", "No Telepon Orang Tua", OwnNeed::Text, false},
    {"edtSMU", "SMU Asal", OwnNeed::Lookup, false},
    {"cmbJurusanSMU", "Jurusan SMU", OwnNeed::Major, false},
    {"edtThnLulusSMU", "Tahun Lulus SMU", OwnNeed::Text, false},
    {"edtSTTBNilai", "Nilai STTB", OwnNeed::Text, false},
    {"edtMPSTTB", "Jumlah Mata Pelajaran STTB", OwnNeed::Text, false},
    {"edtNoIjazahSMU", "No Ijazah SMU", OwnNeed::Text, false},
    {"edtTanggalIjazahSMU", "Tanggal Ijazah", OwnNeed::PastDate, false},
    {"edtNilaiNEMSMU", "Nilai NEM SMU", OwnNeed::Text, false},
    {"edtMPNEMSMU", "Jumlah Matapelajaran NEM SMU", OwnNeed::Text, false},
    {"edtNamaPTAsal", "Perguruan Tinggi Asal", OwnNeed::Lookup, true},
    {"edtJurusanPTAsal", "Jurusan Asal Pindahan", OwnNeed::Lookup, true},
    {"edtNIMPT", "NIM ASAL PT PINDAHAN", OwnNeed::Text, true},
    {"edtThnMasukPTAsal", "Tahun Masuk Pada PT Pindahan", OwnNeed::Text, true},
    {"edtNoIjazahPTAsal", "no Ijazah Asal PT", OwnNeed::Text, true},
};
// "2-Tidak Terdaftar" on the admission path "0": no transfer data needed.
constexpr int kOwnNotRegisteredBefore = 1;
const QString kOwnPlainPath = QStringLiteral("0");

bool ownGivenText(const QString &text)
{
    // Blanks around the text do not count, so " 0 " is refused like "0", while "00" or "0812" is
    // accepted.
    const QString t = text.trimmed();
    return !t.isEmpty() && t != QLatin1String("0");
}

// Paints the header picture stretched behind the heading's titles.
class OwnHeaderBackground : public QObject {
public:
    using QObject::QObject;
    // Null until FormCreate fills it in; until then the panel paints as usual.
    QPixmap picture;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !picture.isNull()) {
            // The cast holds because the filter is installed on Panel1, a widget, and on nothing
            // else.
            auto *panel = static_cast<QWidget *>(watched);
            QPainter painter(panel);
            painter.drawPixmap(panel->rect(), picture);
        }
        // False lets the panel go on handling the event. Its child widgets paint after it, which
        // keeps the titles on top of the picture.
        return false;
    }
};
} // namespace

TfrmCamaruByCalon::TfrmCamaruByCalon(QWidget *parent) : QWidget(parent), m_instance(frmCamaruByCalon, this)
{
    setupUi(this);
    // Closing the window destroys it, so no pointer to it may be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    photo = new RecordPhoto(QStringLiteral("tbl_camaru"), QStringLiteral("f_camaru_id"), this);
    photo->SetPhotoColumn(QStringLiteral("f_fotocamaru"));

    AllowOnly(edtNoPendaftaran, kDigits);
    for (const char *name : kOwnDigitFields)
        AllowOnly(findChild<QLineEdit *>(QString::fromLatin1(name)), kDigits);
    // Disabled fields still carry data that the code reads: the year goes into the search, the
    // admission path decides about the transfer rows, and the curriculum is checked before a save.
    for (const char *name : kOwnAcademicFields)
        findChild<QWidget *>(QString::fromLatin1(name))->setEnabled(false);
    for (const OwnRequiredField &r : kOwnRequired)
        findChild<QWidget *>(QString::fromLatin1(r.field))->setToolTip(QString::fromLatin1(r.hint));
    // The search field is yellow while it has the focus.
    edtNoPendaftaran->setStyleSheet(QStringLiteral("QLineEdit:focus { background: yellow; }"));
    // The filter is a child of Panel1, so it is deleted with the panel and FormCreate can find it
    // among the panel's children.
    Panel1->installEventFilter(new OwnHeaderBackground(Panel1));
    cmbJurusanSMU->installEventFilter(this);

    plat::connectGuarded(lblAngkatan, &QComboBox::activated, this, &TfrmCamaruByCalon::lblAngkatanClick);
    // textChanged also reports changes made by code, so the clear() in backToSearch resets the
    // form through this connection.
    plat::connectGuarded(edtNoPendaftaran, &QLineEdit::textChanged, this, &TfrmCamaruByCalon::edtNoPendaftaranChange);
    plat::connectGuarded(btnOK, &QPushButton::clicked, this, &TfrmCamaruByCalon::btnOKClick);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &TfrmCamaruByCalon::btnSimpanClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TfrmCamaruByCalon::btnKeluarClick);
    plat::connectGuarded(SpeedButton1, &QToolButton::clicked, this, &TfrmCamaruByCalon::SpeedButton1Click);
    plat::connectGuarded(SpeedButton2, &QToolButton::clicked, this, &TfrmCamaruByCalon::SpeedButton2Click);
    plat::connectGuarded(SpeedButton3, &QToolButton::clicked, this, &TfrmCamaruByCalon::SpeedButton3Click);
    plat::connectGuarded(SpeedButton4, &QToolButton::clicked, this, &TfrmCamaruByCalon::SpeedButton4Click);
    plat::connectGuarded(SpeedButton5, &QToolButton::clicked, this, &TfrmCamaruByCalon::SpeedButton5Click);
    plat::connectGuarded(SpeedButton6, &QToolButton::clicked, this, &TfrmCamaruByCalon::SpeedButton6Click);
    // Fields and codes are listed in the same order: the three cities, then school, university and
    // department under one code.
    m_lookups.places({edtKotaLahir, edtKotaTinggal, edtKotaOrtu, edtSMU, edtNamaPTAsal, edtJurusanPTAsal},
                     {kOwnBirthCityCode, kOwnHomeCityCode, kOwnParentsCityCode, kOwnHistoryCode});
}

TfrmCamaruByCalon::~TfrmCamaruByCalon() = default;

void TfrmCamaruByCalon::FormCreate()
{
    boxPendaftaran->verticalScrollBar()->setValue(0);
    // The filter class has no Q_OBJECT macro, so it is recognised by dynamic_cast, not by
    // qobject_cast.
    for (QObject *child : Panel1->children())
        if (auto *background = dynamic_cast<OwnHeaderBackground *>(child))
            background->picture = Shell().headerPicture();
    lblUniversitas->setText(gUniversityName.toUpper());
    photo->Prepare();
    // The years must be in the list before ResetForm, which copies the chosen one into
    // edtTahunmasuk.
    FillIntakeYears(lblAngkatan);
    FillCamaruLists(this);
    ResetForm();
}

QString TfrmCamaruByCalon::ApplicantId() const { return FieldHint(edtNama); }

void TfrmCamaruByCalon::ResetForm()
{
    boxPendaftaran->setEnabled(false);
    lblAngkatan->setEnabled(true);
    // The instructions stand in a memo that clearing the box would empty, so their text is kept
    // and put back.
    const QString instructions = memoPetunjuk->toPlainText();
    ClearBiodataFields(boxIsi);
    memoPetunjuk->setPlainText(instructions);
    // Without this the id of a previous applicant's city or school could pass the lookup check and
    // be saved for the next one.
    for (QLineEdit *lookup : {edtKotaLahir, edtKotaTinggal, edtKotaOrtu, edtSMU, edtNamaPTAsal, edtJurusanPTAsal})
        SetFieldTag(lookup, 0);
    // Set after the clearing, because FindApplicant takes the intake year from this field and not
    // from the combo box.
    edtTahunmasuk->setText(lblAngkatan->currentText());
    photo->Close();
    FotoCamaru->clear();
}

void TfrmCamaruByCalon::lblAngkatanClick()
{
    edtTahunmasuk->setText(lblAngkatan->currentText());
    ResetForm();
}

// Typing another digit drops whatever was shown, so a record never stands beside a number it was
// not found by.
void TfrmCamaruByCalon::edtNoPendaftaranChange() { ResetForm(); }

void TfrmCamaruByCalon::FindApplicant()
{
    const QString number = edtNoPendaftaran->text().trimmed();
    if (number.isEmpty())
        return;
    QString id;
    {
        plat::Query *q = DM->ZQueryRs;
        // Closes the shared query when the block is left, on the early return as well, before the
        // photo is loaded.
        ClosingQuery closing{q};
        q->close();
        q->setSql(kOwnFindApplicant);
        q->param(QStringLiteral("no")).setValue(number);
        q->param(QStringLiteral("angkatan")).setValue(edtTahunmasuk->text());
        q->open();
        // Nothing has been unlocked at this point, so after the message the applicant can correct
        // the number and search again.
        if (q->isEmpty()) {
            ShowMessageBox(kOwnNotFound, 0);
            return;
        }
        ShowCamaruRecord(this, *q);
        edtStatusDiTerima->setText(q->field(QStringLiteral("status")).asString());
        // Read after ShowCamaruRecord, since the id comes from the hint of a field that belongs to
        // the record.
        id = ApplicantId();
    }
    boxPendaftaran->verticalScrollBar()->setValue(0);
    // From here the record can be edited while number, year and search button are locked, so the
    // search cannot be changed under an open record.
    boxPendaftaran->setEnabled(true);
    btnOK->setEnabled(false);
    edtNoPendaftaran->setEnabled(false);
    lblAngkatan->setEnabled(false);
    plat::WaitCursor busy;
    // The photo comes last: if loading it fails, the biodata is already on screen and the controls
    // are in their editing state.
    const QByteArray picture = photo->Load(id);
    ShowPhoto(FotoCamaru, picture);
}

void TfrmCamaruByCalon::refuse(QWidget *field, const QString &hint)
{
    ShowMessageBox(hint + kOwnRequiredSuffix, 0);
    // The entry box scrolls, and the refused field may be far from the save button, so it is
    // brought into view before it gets the focus.
    boxPendaftaran->ensureWidgetVisible(field);
    field->setFocus();
}

bool TfrmCamaruByCalon::CheckFields()
{
    // False for history index 1 together with path "0", and true as soon as one of them differs.
    // Index 1 with path "2", for example, makes the transfer rows count.
    const bool studiedElsewhere =
        !(cmbPindahanPTAsal->currentIndex() == kOwnNotRegisteredBefore && cmbJalurMasuk->columnText(0) == kOwnPlainPath);
    for (const OwnRequiredField &r : kOwnRequired) {
        if (r.transfer && !studiedElsewhere)
            continue;
        QWidget *field = findChild<QWidget *>(QString::fromLatin1(r.field));
        bool given = true;
        switch (r.need) {
        case OwnNeed::Text:
            given = ownGivenText(static_cast<QLineEdit *>(field)->text());
            break;
        case OwnNeed::Lookup:
            // Typed text is not enough here: the tag holds the id of the chosen entry, and 0 means
            // none.
            given = FieldTag(field) != 0;
            break;
        case OwnNeed::Major: {
            // With no entry selected the index is below 0 and the name counts as empty, so
            // columnText is not asked for a missing row.
            const QString name = cmbJurusanSMU->currentIndex() < 0 ? QString() : cmbJurusanSMU->columnText(2).trimmed();
            given = !name.isEmpty() && name != QLatin1String("-");
            break;
        }
        case OwnNeed::PastDate:
            // The date field cannot be empty, so today's date is taken to mean that the applicant
            // has not set it.
            given = static_cast<QDateEdit *>(field)->date() != QDate::currentDate();
            break;
        }
        if (!given) {
            // The first missing field ends the check, so the applicant sees one refusal at a time.
            refuse(field, QString::fromLatin1(r.hint));
            return false;
        }
    }
    return true;
}

void TfrmCamaruByCalon::btnSimpanClick()
{
    if (!CheckFields())
        return;
    // An empty id means that no applicant is shown, and an update would have no row to change.
    if (!ApplicantId().isEmpty())
        SaveBiodata();
}

void TfrmCamaruByCalon::SaveBiodata()
{
    // CheckFields already covers the name, but the curriculum is not in its table, so an empty one
    // is caught here.
    const std::pair<QLineEdit *, QString> required[] = {{edtNama, kOwnNameRequired}, {edtKurikulum, kOwnCurriculumRequired}};
    for (const auto &[edit, warning] : required) {
        if (edit->text().trimmed().isEmpty()) {
            ShowMessageBox(warning, 0);
            edit->setFocus();
            return;
        }
    }
    int written = 0;
    {
        plat::Query *q = DM->ZQueryRs;
        // Ends with the block, so the shared query is not held open while the question below waits
        // for an answer.
        ClosingQuery closing{q};
        q->close();
        q->setSql(CamaruSelfServiceUpdateSql());
        q->param(QStringLiteral("camaru_id")).setValue(ApplicantId());
        // Only what the applicant edits: the academic data stays as the office last wrote it.
        BindBiodata(this, *q, CamaruSelfServiceColumns(), false);
        // Has to follow the binding, because it works on the values the parameters have by then.
        ZeroEmptyParams(*q);
        plat::WaitCursor busy;
        QApplication::processEvents();
        q->execute();
        // The count is read while the query is still open and is used after the block. It tells
        // whether the update met an existing row.
        written = q->rowsAffected();
    }
    if (written == 0) {
        // Removed at the office meanwhile: nothing was saved.
        ShowMessageBox(kMissingRecordGeneric, 0);
        return;
    }
    // OK means that the applicant wants to change more, so the form stays unlocked with his data.
    // No leads back to an empty search.
    if (plat::dialogs().question(QStringLiteral("Confirm"), kOwnSaved, plat::QuestionButtons::OkNo))
        return;  // the applicant stays on screen for further changes
    backToSearch();
}

void TfrmCamaruByCalon::backToSearch()
{
    edtNoPendaftaran->setEnabled(true);
    // When the field held a number, this already runs ResetForm through textChanged.
    edtNoPendaftaran->clear();
    ResetForm();  // also when the field was already empty
    boxPendaftaran->verticalScrollBar()->setValue(0);
    btnOK->setEnabled(true);
    lblAngkatan->setEnabled(true);
    update();
    // Comes after the field has been enabled, since a disabled widget does not accept the focus.
    edtNoPendaftaran->setFocus();
}

// Leaves the record, not the window: what was typed since the last save is dropped and the search
// is ready for the next applicant.
void TfrmCamaruByCalon::btnKeluarClick() { backToSearch(); }

// Called from eventFilter when the box gets the focus, so the majors are filled at that moment and
// not with the other lists in FormCreate.
void TfrmCamaruByCalon::cmbJurusanSMUEnter() { FillSchoolMajors(this); }

// The three city buttons open the same lookup, and the code decides which of the city fields gets
// the answer.
void TfrmCamaruByCalon::SpeedButton1Click() { OpenLookup(Lookup::City, kOwnBirthCityCode); }
void TfrmCamaruByCalon::SpeedButton2Click() { OpenLookup(Lookup::City, kOwnHomeCityCode); }
void TfrmCamaruByCalon::SpeedButton3Click() { OpenLookup(Lookup::City, kOwnParentsCityCode); }
void TfrmCamaruByCalon::SpeedButton4Click() { OpenLookup(Lookup::School, kOwnHistoryCode); }
void TfrmCamaruByCalon::SpeedButton5Click() { OpenLookup(Lookup::University, kOwnHistoryCode); }
void TfrmCamaruByCalon::SpeedButton6Click() { OpenLookup(Lookup::Department, kOwnHistoryCode); }

bool TfrmCamaruByCalon::eventFilter(QObject *watched, QEvent *event)
{
    // Guarded because an exception must not pass through Qt's event handling. The filter does not
    // swallow the event, so the box gets the focus normally.
    if (watched == cmbJurusanSMU && event->type() == QEvent::FocusIn)
        plat::runGuarded([this] { cmbJurusanSMUEnter(); });
    return QWidget::eventFilter(watched, event);
}

void TfrmCamaruByCalon::keyPressEvent(QKeyEvent *event)
{
    // Enter moves on to the next field; it never presses a button here.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The key press ends here and is not handed to the parent widget.
        focusNextChild();
        return;
    }
    QWidget::keyPressEvent(event);
}
