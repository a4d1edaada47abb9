/*
 * Runs the registration window of one student: it loads him, opens the schedule picker from the
 * entry row, deletes rows, saves the UKV charges and prints the KRS card. Two flags steer it.
 * gKrsAddAllowed is raised by Browse, can be withdrawn by the server's admission answer during the
 * load, and is tested before the picker opens. gUkvChanged is raised by an edit in the UKV column,
 * makes a change of NIM or a close ask about saving, and falls once the charges are stored.
 */
#include "krs/unitKRS.h"

#include "core/helpers.h"
#include "core/keyfilters.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "krs/krscard.h"
#include "krs/unitKRSJadwal.h"
#include "lookup/lookupregistry.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/report.h"
#include "platform/reportpreview.h"

#include <QCloseEvent>

#include <memory>

TfrmKRS *frmKRS = nullptr;

namespace {
const QString kSaveUkv = QStringLiteral(" update tbl_krs set  f_tarifukv = :tarif  WHERE f_krs_id = :id");
// The code replaces %1 as literal text while the other values are bound, so it takes one statement
// per code. btnCetakClick runs it for its effect and reads no result.
const QString kStatusMark = QStringLiteral(
    " select fn_prosesstatusmahasiswa(f_mahasiswa_id,%1, :thakad, cint2(:semester), cint2(:perkuliahan), cint2(1)) "
    "from tbl_mahasiswa   where f_mahasiswa_id = :mahasiswa_id ");
const QString kUkvQuestion =
    QStringLiteral("Tarif UKV Telah DiUbah\rApakah Anda Ingin Menyimpan Perubahan Ini ? ");

// A cell's whole number as the grid reads it: empty is 0, anything else not a number stops.
qint64 cellInteger(const QString &text)
{
    try {
        return StrToIntOrZero(text);
    } catch (const plat::ConversionError &) {
        throw plat::ConversionError(QStringLiteral("Cell does not contain integer value"));
    }
}
} // namespace

// The six marks sit between the ten leading and the five trailing columns, 10 + 6 + 5 = 21. A
// change among the marks therefore shifts only what follows them; the id, course code and UKV
// columns (1, 2 and 8) keep their places.
std::vector<KrsColumn> KrsEntryColumns()
{
    return KrsColumnsWithMarks({{QStringLiteral("UTS "), QStringLiteral("f_ujitulis")},
                                {QStringLiteral("UAS "), QStringLiteral("f_ujimakalah")},
                                {QStringLiteral("MODEL "), QStringLiteral("f_ujimodel")},
                                {QStringLiteral("PRESENTASI "), QStringLiteral("f_ujipresentasi")},
                                {QStringLiteral("TUGAS "), QStringLiteral("f_ujisimulasi")},
                                {QStringLiteral("ABSEN "), QStringLiteral("f_ujilain")}});
}

// The instance registration is a pointer so that it can be absent: only this constructor makes
// one, and a window built through the Bypass constructor never registers itself as frmKRS.
TfrmKRS::TfrmKRS(QWidget *parent)
    : TKrsStudentWindow(parent), m_instance(std::make_unique<FormInstance<TfrmKRS>>(frmKRS, this))
{
    setUp(true);
    setObjectName(QStringLiteral("frmKRS"));
    m_lookups.field(Lookup::Student, 8, edtNIM, PickText::Number, PickId::None);
}

// The bypass window asks no admission question.
TfrmKRS::TfrmKRS(Bypass, QWidget *parent) : TKrsStudentWindow(parent) { setUp(false); }

TfrmKRS::~TfrmKRS() = default;

// Common to both constructors. The layout must exist before Bind and the connections, since both
// use its widgets.
void TfrmKRS::setUp(bool asksAdmission)
{
    m_classLists = std::make_shared<KrsClassLists>();
    setupUi(this);
    Bind(ControlsOf(this),
         KrsEntryColumns(), asksAdmission);
    RsReport = new plat::ClientDataset(this);
    frReport1 = new plat::Report(this);
    frReport1->setObjectName(QStringLiteral("frReport1"));
    cmbSyarat->setCurrentIndex(0);
    // NIMs are stored in capitals; the field types them so.
    UpperCaseInput(edtNIM);

    Grid->setCanEditHook([this](int col, int row) { return GridCanEditCell(col, row); });
    Grid->setValidateHook([this](int col, int row, QString &value) { return GridCellValidate(col, row, value); });

    using Self = TfrmKRS;
    plat::connectGuarded(edtNIM, &QLineEdit::textChanged, this, &Self::edtNIMChange);
    plat::connectGuarded(btnSearchMHS, &QToolButton::clicked, this, &Self::btnSearchMHSClick);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &Self::btnBrowseClick);
    plat::connectGuarded(btnSimpan, &QPushButton::clicked, this, &Self::btnSimpanClick);
    plat::connectGuarded(btnCetak, &QPushButton::clicked, this, &Self::btnCetakClick);
    plat::connectGuarded(Grid, &plat::StringGrid::cellDoubleClicked, this, &Self::GridDblClickCell);
    plat::connectGuarded(Grid, &plat::StringGrid::keyPressed, this,
                         [this](int key, Qt::KeyboardModifiers) { GridKeyDown(key); });
}

void TfrmKRS::FormCreate()
{
    gUkvChanged = false;
    TKrsStudentWindow::FormCreate();
}

void TfrmKRS::ClearStudent()
{
    TKrsStudentWindow::ClearStudent();
    gKrsAddAllowed = LoadAllowsAdding();
}

void TfrmKRS::InitGrid()
{
    TKrsStudentWindow::InitGrid();
    // The columns are made afresh here: the UKV charge's editing goes with them.
    Grid->setColumnEditable(kUkvCol);
    Grid->setColumnEditor(kUkvCol, plat::CellEditor::Digits);
}

void TfrmKRS::AfterSizing() { Grid->setColWidth(kUkvCol, 80); }

// An empty answer leaves the flag alone unless LoadAllowsAdding grants it, so the permission given
// by btnBrowseClick survives the load. Any text is a refusal: it overrides both sources and is
// shown to the operator.
void TfrmKRS::AdmissionAnswered(const QString &admission)
{
    if (LoadAllowsAdding())
        gKrsAddAllowed = true;
    if (!admission.isEmpty()) {
        gKrsAddAllowed = false;
        ShowMessageBox(admission, 0);
    }
}

int TfrmKRS::PrerequisiteChoice() const { return cmbSyarat->currentIndex(); }

// The permission is given before the load because AdmissionAnswered may take it back while
// loading; given afterwards, it would wipe out the server's refusal.
void TfrmKRS::btnBrowseClick()
{
    gUkvChanged = false;
    gKrsAddAllowed = true;
    LoadWithBrowseDisabled();
}

// With edits pending, the grid and the student are left as they are whatever the answer. Declining
// keeps gUkvChanged set, so the next change of the text asks again; after a successful save the
// next change clears the window.
void TfrmKRS::edtNIMChange()
{
    if (gUkvChanged) {
        // The student stays on screen: the edits belong to him.
        if (plat::dialogs().confirm(QStringLiteral("Confirm"), kUkvQuestion))
            btnSimpanClick();
        return;
    }
    InitGrid();
    ClearStudent();
}

void TfrmKRS::btnSearchMHSClick() { OpenLookup(Lookup::Student, 8); }

TfrmKRSJadwal *TfrmKRS::CreatePicker() { return new TfrmKRSJadwal(PickerScope(), this); }

// The ids, period and choices are read once, when the picker is made. The callback keeps a pointer
// to this window and reloads just the KRS rows, so the picker must not outlive the window. The
// class lists are shared, which lets a later picker find what an earlier one left there.
KrsPickerScope TfrmKRS::PickerScope()
{
    KrsPickerScope scope;
    scope.studentId = StudentId();
    scope.progdiId = ProgdiId();
    scope.daftarKelasId = DaftarKelasId();
    scope.period = {Thakad(), SemesterCode(), Perkuliahan()};
    scope.kurikulum = InfoValue(KrsSummary::Kurikulum);
    scope.bypass = PrerequisiteChoice() != 0;
    scope.registered = [this] { LoadKrsRows(); };
    scope.classLists = m_classLists;
    return scope;
}

void TfrmKRS::GridDblClickCell(int col, int row)
{
    // Only the entry row has a blank id. With three registered courses on rows 1 to 3, a double
    // click on the course code of row 4 can open the picker, while row 2 does nothing.
    if (col != kKodeMkCol || row < 1 || row >= Grid->rowCount() || Grid->isEmptyList()
        || !Grid->cell(kIdCol, row).isEmpty() || StudentId().isEmpty() || !gKrsAddAllowed)
        return;
    // The picker also has this window as its parent, but it is destroyed on leaving this method,
    // and a QObject removes itself from its parent then, so it is not deleted twice.
    std::unique_ptr<TfrmKRSJadwal> picker(CreatePicker());
    picker->FormCreate();
    plat::FitToGrid(picker.get(), picker->Grid);
    plat::dialogs().showModal(picker.get());
}

void TfrmKRS::GridKeyDown(int key)
{
    // The test order matters: other keys never reach the delete, and a declined delete causes no
    // reload. The whole student is loaded again, not just the rows, so that his summary follows
    // the deletion.
    if (key == Qt::Key_Delete && DeleteCurrentKrsRow())
        LoadStudent();
}

bool TfrmKRS::GridCanEditCell(int col, int row) const { return col == kUkvCol && row >= 1; }

plat::CellEditor TfrmKRS::GridGetEditorType(int col) const
{
    return col == kUkvCol ? plat::CellEditor::Digits : plat::CellEditor::Text;
}

// Accepts every value; its work is to note that an edit is pending, which edtNIMChange and
// FormCloseQuery ask about.
bool TfrmKRS::GridCellValidate(int col, int /*row*/, QString &value)
{
    if (col == kUkvCol && !value.isEmpty())
        gUkvChanged = true;
    return true;
}

void TfrmKRS::btnSimpanClick()
{
    if (!StudentId().isEmpty())
        SaveUkvCharges();
}

// Writes every row that has an id, edited or not. Charges of "150000" and "" are stored as 150000
// and 0.
void TfrmKRS::SaveUkvCharges()
{
    TDM::Hold oneConnection;
    for (int row = 1; row < Grid->rowCount(); ++row) {
        const QString id = Grid->cell(kIdCol, row);
        if (id.isEmpty())
            continue;  // the entry row
        const qint64 tarif = cellInteger(Grid->cell(kUkvCol, row));
        ExecuteStatement(kSaveUkv, {{QStringLiteral("tarif"), tarif}, {QStringLiteral("id"), cellInteger(id)}});
    }
    ShowMessageBox(QStringLiteral("KRS Telah DiUpdate"), 1);
    // Reached only when all rows went through; an error on the way leaves the flag set, so the
    // edits still count as unsaved.
    gUkvChanged = false;
}

void TfrmKRS::btnCetakClick()
{
    if (StudentId().isEmpty())
        return;
    btnCetak->setEnabled(false);
    // Taken once, so that the snapshot, the card and the status marks all concern the same period.
    const AcademicPeriod period{Thakad(), SemesterCode(), Perkuliahan()};
    WriteKrsCardSnapshot(StudentId(), period);
    KrsCardStudent student;
    student.id = StudentId();
    student.nama = edtNama->text();
    student.nim = edtNIM->text();
    student.nirm = InfoValue(KrsSummary::Nirm);
    student.dosen = InfoValue(KrsSummary::DosenPa);
    student.peminatan = InfoValue(KrsSummary::Konsentrasi);
    student.fakultas = cmbJurusan->columnText(2);
    student.namapejabat = KrsCardSignatory(ProgdiId());
    student.nocetakan = QStringLiteral("xx");
    PrepareKrsCard(frReport1, RsReport, student, {period, cmbSemester->columnText(1), cmbPerkuliahan->currentText()});
    // Printed and validated, whether or not the operator then prints.
    for (int code : {1, 2})
        ExecuteStatement(kStatusMark.arg(code), {{QStringLiteral("thakad"), period.thakad},
                                                 {QStringLiteral("semester"), period.semester},
                                                 {QStringLiteral("perkuliahan"), period.perkuliahan},
                                                 {QStringLiteral("mahasiswa_id"), StudentId()}});
    frReport1->prepare();
    frReport1->showPreviewWindow({.buttons = plat::PreviewZoom | plat::PreviewSave | plat::PreviewPrint
                                             | plat::PreviewExit | plat::PreviewPageSetup,
                                  .zoom = plat::ReportZoom::WholePage});
    btnCetak->setEnabled(true);
}

void TfrmKRS::FormCloseQuery()
{
    if (m_closeAsked || !gUkvChanged)
        return;
    // Set before the question is shown, so a further close request, even while it is still open,
    // does not ask a second time.
    m_closeAsked = true;
    if (plat::dialogs().confirm(QStringLiteral("Confirm"), kUkvQuestion))
        btnSimpanClick();
}

void TfrmKRS::closeEvent(QCloseEvent *event)
{
    // Saving from here can raise a conversion error, and exceptions must not escape a Qt event
    // handler, hence the guard.
    plat::runGuarded([this] { FormCloseQuery(); });
    event->accept();
}
