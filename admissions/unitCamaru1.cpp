/*
 * Enters a new applicant or edits an existing one, with IsInsert() choosing the path at each step.
 * FormCreate fills the lists and clears the fields, then either proposes the first values or loads
 * the record and its photo. SaveRecord checks the fields, binds them to an insert or an update on
 * the shared query DM->ZQueryRs, and tells the browse which of the two happened. The applicant's
 * id travels in the hint of edtNama and the ids of looked-up entries in the tags of their fields,
 * so the visible text alone is not the whole record.
 */
#include "admissions/unitCamaru1.h"

#include "admissions/camarurecord.h"
#include "core/fieldslots.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/keyfilters.h"
#include "core/recordphoto.h"
#include "core/unitDM.h"
#include "lookup/lookupregistry.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/waitcursor.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>

#include <algorithm>
#include <vector>

TfrmCamaru1 *frmCamaru1 = nullptr;

namespace {
// Values are bound, never pasted into the statements.
const QString kNextFormNumber = QStringLiteral("select fn_nomorformulir(cast(:tahun as integer))");
// The code tells a lookup which field is to receive the choice. The three city fields open the
// same lookup and need a code each, while school, university and department open different ones
// and can share 0.
constexpr quint8 kBirthCityCode = 2;
constexpr quint8 kHomeCityCode = 3;
constexpr quint8 kParentsCityCode = 4;
constexpr quint8 kHistoryCode = 0;  // school, university and department of origin

const QString kIntakeSemester = QStringLiteral("select f_semester from tbl_angkatanpmb limit 1");
// The programme id is bound as the text of a combo column, hence the cast to integer, here and in
// the price query.
const QString kActiveCurriculum =
    QStringLiteral("select f_kurikulumaktif from tbl_progdi where f_progdi_id = cast(:progdi_id as integer)");
// The price of a form, in whole rupiah.
const QString kFormPrice = QStringLiteral(
    "select round(f_hargaformulir)::bigint from tbl_progdi where f_progdi_id = cast(:progdi_id as integer)");

const QString kNameRequired = QStringLiteral("Nama Camaru Required ");
const QString kCurriculumRequired = QStringLiteral("Kurikulum Camaru Required ");
const QString kRequiredSuffix = QStringLiteral(" Wajib diisi ");
const QString kUniversityHint = QStringLiteral("PT Asal");
const QString kDepartmentHint = QStringLiteral("Jurusan Asal Pindahan");
const QString kNimHint = QStringLiteral("NIM ASAL PT PINDAHAN");
const QString kEntryYearHint = QStringLiteral("Tahun masuk");
const QString kDiplomaHint = QStringLiteral("no Ijazah");
// "2-Tidak Terdaftar" on the admission path "0": no transfer data needed.
constexpr int kNotRegisteredBefore = 1;
const QString kPlainPath = QStringLiteral("0");
// The second half of a long column of labelled fields goes beside the first half: in one column
// the applicant's pages ran below a 768 pixels high screen.
void FoldIntoTwoColumns(QGridLayout *grid)
{
    struct Cell {
        QLayoutItem *item;
        int row, col, rowSpan, colSpan;
    };
    // The cells are gathered first because their new places depend on the total number of rows and
    // columns.
    std::vector<Cell> cells;
    int rows = 0;
    int cols = 0;
    // Taking an item out moves the others down, so index 0 is read until the grid is empty. The
    // position must be read before takeAt, while the item still has its index. From then on the
    // item belongs to this function, until addItem gives it back to the grid.
    while (grid->count() > 0) {
        Cell c{};
        grid->getItemPosition(0, &c.row, &c.col, &c.rowSpan, &c.colSpan);
        c.item = grid->takeAt(0);
        rows = std::max(rows, c.row + c.rowSpan);
        cols = std::max(cols, c.col + c.colSpan);
        cells.push_back(c);
    }
    // Rounded up, so the left half gets the odd row. With 7 rows and 2 columns half is 4: rows 0
    // to 3 stay, and the cell at row 5, column 1 moves to row 1, column 3.
    const int half = (rows + 1) / 2;
    for (const Cell &c : cells) {
        if (c.row >= half)
            grid->addItem(c.item, c.row - half, c.col + cols, c.rowSpan, c.colSpan);
        else
            grid->addItem(c.item, c.row, c.col, c.rowSpan, c.colSpan);
    }
}
} // namespace

TfrmCamaru1::TfrmCamaru1(EditorOpening opening, const QString &year, ShowAdded showAdded)
    : TRefEdit(std::move(opening)), m_year(year), m_showAdded(std::move(showAdded)), m_instance(frmCamaru1, this)
{
    setupUi(this);
    // Folding needs the finished grids, so it comes after setupUi.
    FoldIntoTwoColumns(gridAkademik);
    FoldIntoTwoColumns(gridPribadi);
    ConnectButtons();
    Configure({.loadSql = kCamaruRecordSql,
               .keyParam = QStringLiteral("camaru_id"),
               .missingRow = kMissingRecordGeneric});
    photo = new RecordPhoto(QStringLiteral("tbl_camaru"), QStringLiteral("f_camaru_id"), this);
    photo->SetPhotoColumn(QStringLiteral("f_fotocamaru"));

    for (QLineEdit *edit : {edtTahunmasuk, edtKurikulum, edtKodeposOrtu, edtThnLulusSMU, edtSTTBNilai, edtMPSTTB,
                            edtNilaiNEMSMU, edtMPNEMSMU, edtThnMasukPTAsal})
        AllowOnly(edit, kDigits);
    photo->Attach(FotoCamaru, this, [this] { FotoCamaruDblClick(); });
    cmbJurusanSMU->installEventFilter(this);

    plat::connectGuarded(Button1, &QPushButton::clicked, this, &TfrmCamaru1::Button1Click);
    plat::connectGuarded(Button2, &QPushButton::clicked, this, &TfrmCamaru1::Button2Click);
    plat::connectGuarded(Button4, &QPushButton::clicked, this, &TfrmCamaru1::Button4Click);
    plat::connectGuarded(Button3, &QPushButton::clicked, this, &TfrmCamaru1::Button3Click);
    // activated reports a choice made by the user, not one made by code. That is why FormCreate
    // calls cmbJurusanClick itself for a new applicant.
    plat::connectGuarded(cmbJurusan, &QComboBox::activated, this, &TfrmCamaru1::cmbJurusanClick);
    plat::connectGuarded(SpeedButton1, &QToolButton::clicked, this, &TfrmCamaru1::SpeedButton1Click);
    plat::connectGuarded(SpeedButton2, &QToolButton::clicked, this, &TfrmCamaru1::SpeedButton2Click);
    plat::connectGuarded(SpeedButton3, &QToolButton::clicked, this, &TfrmCamaru1::SpeedButton3Click);
    plat::connectGuarded(SpeedButton4, &QToolButton::clicked, this, &TfrmCamaru1::SpeedButton4Click);
    plat::connectGuarded(SpeedButton5, &QToolButton::clicked, this, &TfrmCamaru1::SpeedButton5Click);
    plat::connectGuarded(SpeedButton6, &QToolButton::clicked, this, &TfrmCamaru1::SpeedButton6Click);
    // The codes follow the order of the fields: birth, home and parents' city, then one code for
    // the last three.
    m_lookups.places({edtKotaLahir, edtKotaTinggal, edtKotaOrtu, edtSMU, edtNamaPTAsal, edtJurusanPTAsal},
                     {kBirthCityCode, kHomeCityCode, kParentsCityCode, kHistoryCode});
}

TfrmCamaru1::~TfrmCamaru1() = default;

void TfrmCamaru1::FormCreate()
{
    photo->Prepare();
    // The lists must be filled before a record or a proposed semester can select an entry in them.
    // Clearing has to come before both branches, or it would wipe what they put in.
    FillCamaruLists(this);
    Button1Click();
    ClearFields();
    if (IsInsert()) {
        // A replaced photo is stored at once under the applicant's id, and a new applicant has no
        // id yet.
        FotoCamaru->hide();
        const QString year = m_year;
        edtTahunmasuk->setText(year);
        QString number;
        QueryScalar(kNextFormNumber, number, {{QStringLiteral("tahun"), year}});
        edtNoDaftar->setText(number);
        QString semester;
        QueryScalar(kIntakeSemester, semester);
        // When the intake table gives no semester, the box keeps the state that clearing left it
        // in.
        if (!semester.isEmpty())
            SelectByCode(cmbSemesterMasuk, int(StrToIntOrZero(semester)));
        // Proposes the curriculum and the price for the programme shown at the start, before the
        // user has picked one.
        cmbJurusanClick();
    } else {
        LoadRecord();
    }
}

void TfrmCamaru1::ClearFields() { ClearBiodataFields(this); }

void TfrmCamaru1::LoadRecord()
{
    TRefEdit::LoadRecord();
    // The photo comes second because its id is read from the hint of edtNama, which belongs to the
    // record just loaded.
    LoadPhoto();
}

void TfrmCamaru1::ShowRecord(const plat::Query &q)
{
    ShowCamaruRecord(this, q);
    edtStatusDiTerima->setText(q.field(QStringLiteral("status")).asString());
}

void TfrmCamaru1::LoadPhoto()
{
    const QString id = FieldHint(edtNama);
    if (!id.isEmpty())
        photo->ShowRecord(id);
}

void TfrmCamaru1::cmbJurusanClick()
{
    const SqlParams programme{{QStringLiteral("progdi_id"), cmbJurusan->columnText(0)}};
    QString curriculum;
    QueryScalar(kActiveCurriculum, curriculum, programme);
    // A programme without an active curriculum gets the current year, for instance "2025".
    if (curriculum.trimmed().isEmpty())
        curriculum = QDate::currentDate().toString(QStringLiteral("yyyy"));
    edtKurikulum->setText(curriculum);
    // When editing, the price stays as it was loaded, so a change of programme replaces the
    // curriculum but does not reprice a form already sold.
    if (IsInsert()) {
        QString price;
        QueryScalar(kFormPrice, price, programme);
        edtHargaFormulir->setText(price);
    }
}

bool TfrmCamaru1::RequireField(QLineEdit *edit, const QString &hint)
{
    const QString text = edit->text().trimmed();
    if (!text.isEmpty() && text != QLatin1String("0"))
        return true;
    ShowMessageBox(hint + kRequiredSuffix, 0);
    // The page is opened before the focus is set, since a field on a hidden page cannot be shown
    // to the user. As it is the Histori page that opens, this method suits fields on that page.
    Button3Click();
    edit->setFocus();
    return false;
}

bool TfrmCamaru1::transferDataGiven()
{
    // Both conditions must hold to skip the checks: history index 1 with path "0" passes at once,
    // while index 1 with any other path still needs the transfer data.
    if (cmbPindahanPTAsal->currentIndex() == kNotRegisteredBefore && cmbJalurMasuk->columnText(0) == kPlainPath)
        return true;
    const std::pair<QLineEdit *, QString> chosen[] = {{edtNamaPTAsal, kUniversityHint}, {edtJurusanPTAsal, kDepartmentHint}};
    for (const auto &[edit, hint] : chosen) {
        // A tag of 0 means that no entry was chosen through the lookup, whatever text the field
        // shows.
        if (FieldTag(edit) == 0) {
            ShowMessageBox(hint + kRequiredSuffix, 0);
            Button3Click();
            edit->setFocus();
            return false;
        }
    }
    // The chain stops at the first field refused, so the user gets one message at a time.
    return RequireField(edtNIMPT, kNimHint) && RequireField(edtThnMasukPTAsal, kEntryYearHint) &&
           RequireField(edtNoIjazahPTAsal, kDiplomaHint);
}

void TfrmCamaru1::SaveRecord()
{
    const std::pair<QLineEdit *, QString> required[] = {{edtNama, kNameRequired}, {edtKurikulum, kCurriculumRequired}};
    for (const auto &[edit, warning] : required) {
        if (edit->text().trimmed().isEmpty()) {
            ShowMessageBox(warning, 0);
            // Akademik is opened first so that the field about to get the focus is on view.
            Button1Click();
            edit->setFocus();
            return;
        }
    }
    if (!transferDataGiven())
        return;
    const bool insert = IsInsert();
    // Kept outside the block because the count is needed after the query has been closed.
    int written = 0;
    {
        plat::Query *q = DM->ZQueryRs;
        // Closes the shared query at the end of the block, also when execute throws. The messages
        // and callbacks below then run with the query free for other use.
        ClosingQuery closing{q};
        q->close();
        q->setSql(insert ? CamaruInsertSql() : CamaruUpdateSql());
        if (!insert)
            q->param(QStringLiteral("camaru_id")).setValue(Opening().key);
        BindCamaruRecord(this, *q, insert);
        plat::WaitCursor busy;
        // Lets pending repaints through before the statement blocks the window.
        QApplication::processEvents();
        q->execute();
        written = q->rowsAffected();
    }
    if (!insert && written == 0) {
        // Deleted elsewhere meanwhile: nothing was saved, so the dialog stays open.
        ShowMessageBox(kMissingRecordGeneric, 0);
        return;
    }
    // The browse is told before the dialog closes. A new applicant is handed over by form number
    // and by positions in the two combo boxes, not by codes.
    if (insert)
        m_showAdded(edtNoDaftar->text(), cmbJurusan->currentIndex(), cmbDaftarkelas->currentIndex());
    else
        Opening().Saved();
    accept();
}

void TfrmCamaru1::Button1Click() { ShowBiodataPage(this, BiodataPage::Akademik); }
void TfrmCamaru1::Button2Click() { ShowBiodataPage(this, BiodataPage::Pribadi); }
// The button numbers do not follow the page order: Button4 opens Orangtua, and Button3 opens
// Histori.
void TfrmCamaru1::Button4Click() { ShowBiodataPage(this, BiodataPage::Orangtua); }
void TfrmCamaru1::Button3Click() { ShowBiodataPage(this, BiodataPage::Histori); }

// Reached through eventFilter, so the majors are filled again whenever the box gets the focus.
void TfrmCamaru1::cmbJurusanSMUEnter() { FillSchoolMajors(this); }

void TfrmCamaru1::SpeedButton1Click() { OpenLookup(Lookup::City, kBirthCityCode); }
void TfrmCamaru1::SpeedButton2Click() { OpenLookup(Lookup::City, kHomeCityCode); }
void TfrmCamaru1::SpeedButton3Click() { OpenLookup(Lookup::City, kParentsCityCode); }
void TfrmCamaru1::SpeedButton4Click() { OpenLookup(Lookup::School, kHistoryCode); }
void TfrmCamaru1::SpeedButton5Click() { OpenLookup(Lookup::University, kHistoryCode); }
void TfrmCamaru1::SpeedButton6Click() { OpenLookup(Lookup::Department, kHistoryCode); }

// The new photo is stored at once, whether or not the biodata is saved afterwards.
void TfrmCamaru1::FotoCamaruDblClick() { photo->ReplaceShown(); }

bool TfrmCamaru1::eventFilter(QObject *watched, QEvent *event)
{
    // The event still goes to the base class, so the box takes the focus as usual. runGuarded is
    // used because an exception must not escape into Qt's event handling.
    if (watched == cmbJurusanSMU && event->type() == QEvent::FocusIn)
        plat::runGuarded([this] { cmbJurusanSMUEnter(); });
    return TRefEdit::eventFilter(watched, event);
}

void TfrmCamaru1::keyPressEvent(QKeyEvent *event)
{
    // Enter moves on to the next field; it never closes the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter is not passed on because QDialog would answer it by clicking its default button.
        focusNextChild();
        return;
    }
    TRefEdit::keyPressEvent(event);
}
