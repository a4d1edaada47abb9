/*
 * Builds the window shared by the status forms and runs its search for a student. FindStudent
 * looks up the typed NIM within the chosen programme and class list, puts the name, id and photo
 * on screen, and calls LoadHistory to fill the grid. The id is kept as the hint of edtNama, and
 * StudentId() reads it for the derived windows. Changing the NIM clears student and grid again.
 * The queries here share DM->ZQueryRs, so one has to be finished before the next is opened. Also
 * holds the status write and the modal display used by the dialogs.
 */
#include "students/unitMahasiswaStatusAkademikBase.h"

#include "core/fillers.h"
#include "core/forminstance.h"
#include "core/headerpanel.h"
#include "core/helpers.h"
#include "core/recordphoto.h"
#include "core/refedit.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "lookup/fieldslots.h"
#include "lookup/lookupregistry.h"
#include "platform/columncombo.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/stringgrid.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kStatusBaseFind = QStringLiteral(
    " select f_mahasiswa_id, f_nama,  f_npm, f_foto   from tbl_mahasiswa where f_npm = :npm and  f_daftarkelas_id   "
    "= :daftarkelas_id and  f_progdi_id   = :progdi_id  ");
// The function column has no alias and LoadHistory reads it as "fn_statusaktifmhs"; renaming one
// means renaming the other. The order by gives the order of the rows in the grid until the user
// sorts by a title.
const QString kHistory = QStringLiteral(
    " SELECT  *, fn_statusaktifmhs(f_registrasi)   FROM  tbl_mahasiswahistori   where f_mahasiswa_id = "
    ":mahasiswa_id  order by f_thakad, f_semester, f_perkuliahan");
// The function is called from a select on tbl_mahasiswa, so it runs for the row with this id and
// not at all when no such student exists.
const QString kSaveStatus = QStringLiteral(
    "select fn_prosesstatusmahasiswa (f_mahasiswa_id,7, :thakad, cint2(:semester), cint2(:perkuliahan), "
    "cint2(:registrasi)) from tbl_mahasiswa where f_mahasiswa_id = :id");
} // namespace

// The dialogs pass perkuliahan as combo position plus 1 and status as the bare position: the first
// lecture kind and the fourth status arrive as 1 and 3.
QString SaveAcademicStatus(const QString &studentId, const QString &thakad, const QString &semester,
                           int perkuliahan, int status)
{
    return CallServerFunction(kSaveStatus, {{QStringLiteral("id"), studentId},
                                            {QStringLiteral("thakad"), thakad},
                                            {QStringLiteral("semester"), semester},
                                            {QStringLiteral("perkuliahan"), perkuliahan},
                                            {QStringLiteral("registrasi"), status}});
}

void ShowChosenNames(plat::ColumnComboBox *programmes, plat::ColumnComboBox *classLists)
{
    ShowChosenName(programmes);
    classLists->setDisplayColumn(1);  // the last column is the hidden semester system
}

void ShowModalCentred(QWidget *dialog)
{
    // The size must be final before the centre is taken. On a free area of 1920 x 1040 at the
    // origin the centre is (959, 519); a 400 x 300 dialog has its own centre at (199, 149) and is
    // moved to (760, 370). With no primary screen the move is skipped.
    dialog->adjustSize();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
    plat::dialogs().showModal(dialog);
}

TMahasiswaStatusAkademikBase::TMahasiswaStatusAkademikBase(quint8 callerCode, const QString &objectName,
                                                           const QString &caption, QWidget *parent)
    : QWidget(parent), m_callerCode(callerCode)
{
    // Closing the window deletes it, so it must be created with new, and pointers to it must not
    // be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(objectName);
    setWindowTitle(caption);

    QHBoxLayout *filters = nullptr;
    // Image1 and filters are set by this call through its arguments; the lines below depend on
    // both.
    QFrame *panel = MakeHeaderPanel(this, Image1, filters);
    QWidget *front = Image1->parentWidget();
    cmbJurusan = new plat::ColumnComboBox(front);
    cmbJurusan->setObjectName(QStringLiteral("cmbJurusan"));
    cmbJurusan->setMinimumWidth(220);
    cmbDaftarKelas = new plat::ColumnComboBox(front);
    cmbDaftarKelas->setObjectName(QStringLiteral("cmbDaftarKelas"));
    cmbDaftarKelas->setMinimumWidth(180);
    filters->addWidget(MakePanelLabel(QStringLiteral("Jurusan"), front));
    filters->addWidget(cmbJurusan);
    filters->addSpacing(12);
    filters->addWidget(MakePanelLabel(QStringLiteral("Program Perkuliahan"), front));
    filters->addWidget(cmbDaftarKelas);
    filters->addStretch(1);

    // The student: NIM, lookup, name and the window's buttons beside the photo.
    m_studentArea = new QWidget(this);
    auto *area = new QHBoxLayout(m_studentArea);
    auto *left = new QVBoxLayout;
    auto *form = new QFormLayout;
    edtNIM = new QLineEdit(m_studentArea);
    edtNIM->setObjectName(QStringLiteral("edtNIM"));
    edtNIM->setMaxLength(10);
    edtNIM->setMaximumWidth(160);
    // The pick only fills the NIM; Enter or "&Browse" then finds the student.
    m_lookups.field(Lookup::Student, m_callerCode, edtNIM, PickText::Number, PickId::None);
    btnSearchMHS = new QToolButton(m_studentArea);
    btnSearchMHS->setObjectName(QStringLiteral("btnSearchMHS"));
    btnSearchMHS->setText(QStringLiteral(".."));
    auto *nimRow = new QHBoxLayout;
    nimRow->addWidget(edtNIM);
    nimRow->addWidget(btnSearchMHS);
    nimRow->addStretch(1);
    form->addRow(QStringLiteral("Ketik NIM Mahasiswa dan Tekan ENTER"), nimRow);
    edtNama = new QLineEdit(m_studentArea);
    edtNama->setObjectName(QStringLiteral("edtNama"));
    edtNama->setReadOnly(true);
    // The name is not for typing: it belongs to the id in this field's hint, and FindStudent and
    // ClearStudent change the two together.
    edtNama->setFocusPolicy(Qt::NoFocus);
    edtNama->setMinimumWidth(320);
    form->addRow(QStringLiteral("Nama Mahasiswa"), edtNama);
    left->addLayout(form);
    // Kept in a member because derived constructors put their own widgets into this row through
    // AddButton and AddHint, after this constructor has finished.
    m_buttons = new QHBoxLayout;
    btnBrowse = new QPushButton(QStringLiteral("&Browse"), m_studentArea);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnKeluar = new QPushButton(QStringLiteral("&Keluar"), m_studentArea);
    btnKeluar->setObjectName(QStringLiteral("btnKeluar"));
    m_buttons->addWidget(btnBrowse);
    m_buttons->addWidget(btnKeluar);
    m_buttons->addStretch(1);
    left->addLayout(m_buttons);
    left->addStretch(1);
    area->addLayout(left, 1);
    FotoBox = new QGroupBox(m_studentArea);
    FotoBox->setObjectName(QStringLiteral("FotoBox"));
    auto *fotoLayout = new QVBoxLayout(FotoBox);
    fotoMhs = new QLabel(FotoBox);
    fotoMhs->setObjectName(QStringLiteral("fotoMhs"));
    fotoMhs->setFixedSize(90, 120);  // 3 x 4
    // Stretches a picture of any size to the fixed frame, without keeping its proportions.
    fotoMhs->setScaledContents(true);
    fotoLayout->addWidget(fotoMhs);
    area->addWidget(FotoBox, 0, Qt::AlignTop);

    Grid = new plat::StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setRowSelect(true);
    Grid->setSortOnTitleClick(true);  // renumbered after the sort
    // Titles are centred in every column, and so is the data except for the status text: column 5
    // is centred in row 0 and left-aligned from row 1 on, while column 2 is centred in both.
    Grid->setAlignmentHook([](int col, int row, Qt::Alignment &horizontal) {
        horizontal = (row > 0 && col == ColStatus) ? Qt::AlignLeft : Qt::AlignHCenter;
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel);
    layout->addWidget(m_studentArea);
    layout->addWidget(Grid, 1);

    // activated comes only from a choice by the user, so filling the combo in FormCreate does not
    // trigger it.
    plat::connectGuarded(cmbDaftarKelas, &QComboBox::activated, this, &TMahasiswaStatusAkademikBase::cmbDaftarKelasClick);
    // textChanged also fires when code sets the text, so a NIM filled in by the lookup clears the
    // former student just as typing does.
    plat::connectGuarded(edtNIM, &QLineEdit::textChanged, this, &TMahasiswaStatusAkademikBase::edtNIMChange);
    plat::connectGuarded(edtNIM, &QLineEdit::returnPressed, this, [this] { edtNIMKeyPress(Qt::Key_Return); });
    plat::connectGuarded(btnSearchMHS, &QToolButton::clicked, this, &TMahasiswaStatusAkademikBase::btnSearchMHSClick);
    plat::connectGuarded(btnBrowse, &QPushButton::clicked, this, &TMahasiswaStatusAkademikBase::btnBrowseClick);
    plat::connectGuarded(btnKeluar, &QPushButton::clicked, this, &TMahasiswaStatusAkademikBase::btnKeluarClick);
}

TMahasiswaStatusAkademikBase::~TMahasiswaStatusAkademikBase() = default;

// Inserts at the position of btnKeluar, which therefore stays last of the buttons. The first call
// turns Browse, Keluar into Browse, new, Keluar; a second button lands between the first one and
// Keluar.
QPushButton *TMahasiswaStatusAkademikBase::AddButton(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, m_studentArea);
    button->setObjectName(name);
    m_buttons->insertWidget(m_buttons->indexOf(btnKeluar), button);
    return button;
}

// Appended behind the row's stretch, so the text sits at the right end while the buttons stay on
// the left.
QLabel *TMahasiswaStatusAkademikBase::AddHint(const QString &name, const QString &text)
{
    auto *label = new QLabel(text, m_studentArea);
    label->setObjectName(name);
    m_buttons->addWidget(label);
    return label;
}

// The constructor only builds widgets; pictures and combo contents come from here, so this has to
// run before the window is used. FindStudent needs a programme and a class list to search in.
void TMahasiswaStatusAkademikBase::FormCreate()
{
    ClearStudent();
    ResetGrid();
    Image1->setPixmap(Shell().headerPicture());
    fotoMhs->setPixmap(Shell().defaultPhoto());
    FillProgdiComboForUser(cmbJurusan);
    FillClassComboForUser(cmbDaftarKelas);
    ShowChosenNames(cmbJurusan, cmbDaftarKelas);
}

void TMahasiswaStatusAkademikBase::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Done on showing, so that the user can type a NIM at once although the filter combos come
    // first in the window.
    edtNIM->setFocus();
}

// Leaves the grid with its titles and no history. The titles follow the column enum, from ColNo at
// 0 to ColStatus at 5, so a new column has to be added at the same place in both. The id column is
// hidden after the sizing, and CurrentHistoryId still reads it.
void TMahasiswaStatusAkademikBase::ResetGrid()
{
    plat::GridUpdate batch(Grid);
    Grid->initList({QStringLiteral("No"), QStringLiteral("id"), QStringLiteral("Tahun Ajaran"), QStringLiteral("Semester"),
                    QStringLiteral("Perkuliahan"), QStringLiteral("Status Akademik")});
    Grid->setFixedCols(1);
    Grid->autoSizeColumns(10);
    Grid->hideColumn(ColId);
}

// Name, id and photo go together. With the hint empty, StudentId() is empty too, and that is what
// stops the derived windows from opening a dialog and LoadHistory from running its query.
void TMahasiswaStatusAkademikBase::ClearStudent()
{
    edtNama->clear();
    SetFieldHint(edtNama, QString());
    fotoMhs->setPixmap(Shell().defaultPhoto());
}

QString TMahasiswaStatusAkademikBase::StudentId() const { return FieldHint(edtNama); }

// Counted from 0: column 1 is the displayed name and column 2 the semester system.
QString TMahasiswaStatusAkademikBase::SemesterSystem() const { return cmbDaftarKelas->columnText(2); }

QString TMahasiswaStatusAkademikBase::CurrentHistoryId() const
{
    // Row 0 is the title row, so anything below 1 means no history row is current. A cell holding
    // only blanks also counts as no id.
    const int row = Grid->currentRow();
    return row >= 1 ? Grid->cell(ColId, row).trimmed() : QString();
}

void TMahasiswaStatusAkademikBase::edtNIMChange()
{
    const QString upper = edtNIM->text().toUpper();
    if (upper != edtNIM->text()) {
        // setText moves the cursor to the end, which would disturb typing in the middle. For "ab1"
        // the text becomes "AB1", the nested call finds nothing left to change and does the
        // clearing below, and this outer call only puts the cursor back.
        const int at = edtNIM->cursorPosition();
        edtNIM->setText(upper);  // comes back here once
        edtNIM->setCursorPosition(at);
        return;
    }
    // The student on screen was found for the former NIM; keeping the id would let a status be
    // saved for the wrong student.
    ResetGrid();
    ClearStudent();
}

void TMahasiswaStatusAkademikBase::edtNIMKeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        FindStudent();
}

void TMahasiswaStatusAkademikBase::btnSearchMHSClick() { OpenLookup(Lookup::Student, m_callerCode); }

void TMahasiswaStatusAkademikBase::btnBrowseClick()
{
    // The button stays disabled for the whole search, including the time a message is open. The
    // local struct enables it again on every way out, exceptions included.
    btnBrowse->setEnabled(false);
    struct Enable {
        QPushButton *b;
        ~Enable() { b->setEnabled(true); }
    } enable{btnBrowse};
    FindStudent();
}

void TMahasiswaStatusAkademikBase::FindStudent()
{
    const QString nim = edtNIM->text();
    // Blanks alone count as no input; otherwise the text goes into the query as typed, because the
    // match is exact.
    if (nim.trimmed().isEmpty())
        return;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kStatusBaseFind,
              {{QStringLiteral("npm"), nim},
               {QStringLiteral("daftarkelas_id"), cmbDaftarKelas->chosenKey()},
               {QStringLiteral("progdi_id"), cmbJurusan->chosenKey()}});
    if (q->isEmpty()) {
        // Closed before the message, which waits for the user while ZQueryRs is shared with other
        // code.
        q->close();
        ShowMessageBox(QStringLiteral("Tidak Ada Mahasiswa Dalam Jurusan Terpilih Dengan NIM :") + nim
                           + QStringLiteral("\r\nPeriksa Filter Jurusan & Program Perkuliahan ...  "),
                       0);
        edtNIM->setFocus();
        return;
    }
    edtNama->setText(q->field(QStringLiteral("f_nama")).asString());
    // From here on StudentId() answers this student, and LoadHistory below relies on it.
    SetFieldHint(edtNama, q->field(QStringLiteral("f_mahasiswa_id")).asString());
    CacheStudentPhoto(q->field(QStringLiteral("f_npm")).asString(), q->field(QStringLiteral("f_foto")).asBytes());
    // The last field has been read; LoadHistory opens the same query object with another select.
    q->close();
    // The photo was cached under f_npm, and the query matched that column against nim, so the
    // typed NIM finds it.
    ShowCachedStudentPhoto(fotoMhs, nim);
    LoadHistory();
}

// Serves both the search and the reload after a write. The grid is emptied first, so without a
// student only the titles remain.
void TMahasiswaStatusAkademikBase::LoadHistory()
{
    ResetGrid();
    const QString id = StudentId();
    if (id.isEmpty())
        return;
    plat::Query *q = DM->ZQueryRs;
    ClosingQuery closing{q};
    OpenQuery(q, kHistory, {{QStringLiteral("mahasiswa_id"), id}});
    plat::GridUpdate batch(Grid);
    Grid->loadRows(*q, {{ColId, "f_mahasiswahistori_id"},
                        {ColThakad, "f_thakad"},
                        {ColSemester, "f_semester"},
                        {ColPerkuliahan, "f_perkuliahan"},
                        {ColStatus, "fn_statusaktifmhs"}});
    // Sized again because the widths set in ResetGrid came from the titles alone.
    Grid->autoSizeColumns(10);
    Grid->hideColumn(ColId);
    // ColNo has no database field in the list above; its numbers are written here, once the rows
    // are in place.
    Grid->numberRows();
    if (!Grid->isEmptyList())
        Grid->autoSizeRows(10);
}
