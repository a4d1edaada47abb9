/*
 * Finds one student by the typed NIM and shows the name, information box and photo, while
 * subclasses supply the statement and their own lists through hooks. BindHeader stores the
 * controls and rows and must come before FormCreate, which fills the choices. LoadStudent takes
 * what it needs from one open row of DM->ZQueryRs, lets StudentFound look at that row, and calls
 * LoadLists after that block has ended. m_studentId and m_nim are set from a found row and emptied
 * by ClearStudent, so a search without a match keeps the student shown before.
 */
#include "core/studentheader.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/recordphoto.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/activationfocus.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/stringgrid.h"
#include "platform/waitcursor.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

StudentInfoRow InfoField(const QString &key, const QString &field)
{
    // The lambda holds its own copy of field, since the row outlives this call and is evaluated at
    // each load.
    return {key, [field](const plat::Query &q) { return q.field(field).asString(); }};
}

StudentInfoRow AmountField(const QString &key, const QString &field)
{
    return {key, [field](const plat::Query &q) { return FormatThousands(q.field(field).asString()); }};
}

// Cuts the text without rounding: "3.678" shows as "3.67".
StudentInfoRow GpaField(const QString &field)
{
    return {QStringLiteral("IPK"), [field](const plat::Query &q) { return TextLeft(q.field(field).asString(), 4); }};
}

// The order fixes the row numbers that InfoValue and SetInfoValue take: ANGKATAN is row 1 and
// STATUS AKADEMIK row 6, so rows a window appends start at 7.
std::vector<StudentInfoRow> StudentRecordRows()
{
    return {InfoField(QStringLiteral("ANGKATAN"), QStringLiteral("f_angkatan")),
            InfoField(QStringLiteral("KONSENTRASI"), QStringLiteral("fn_peminatan")),
            InfoField(QStringLiteral("NIRM"), QStringLiteral("f_nirm")),
            InfoField(QStringLiteral("DOSEN PA"), QStringLiteral("fn_namadosen")),
            InfoField(QStringLiteral("KURIKULUM"), QStringLiteral("f_kurikulum")),
            InfoField(QStringLiteral("STATUS AKADEMIK"), QStringLiteral("fn_statusaktifmhs"))};
}

TStudentHeaderWindow::TStudentHeaderWindow(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_DeleteOnClose); }

TStudentHeaderWindow::~TStudentHeaderWindow() = default;

// Needs nim, box and keluar to be set, as they are used without a test; daftarKelas may be null.
void TStudentHeaderWindow::BindHeader(const HeaderControls &c, std::vector<StudentInfoRow> rows, int keyWidth)
{
    m_h = c;
    m_rows = std::move(rows);
    plat::focusOnActivation(this, c.nim);

    plat::StringGrid *box = c.box;
    const int count = int(m_rows.size());
    box->setFixedRows(1);
    box->setFixedCols(0);
    box->setAutoNumber(false);
    box->setSortOnTitleClick(false);
    box->setBanding(false);
    box->initList({QStringLiteral("INFORMASI"), QStringLiteral("KETERANGAN")});
    // The minimum height below counts on these 20 pixels: six rows need 24 + 120 + 4 plus two
    // frame widths, so the figures must change together.
    box->setDefaultRowHeight(20);
    box->setSelectionMode(QAbstractItemView::NoSelection);
    box->setFocusPolicy(Qt::NoFocus);
    box->setRowCount(1 + count);
    for (int r = 1; r <= count; ++r) {
        box->setRowHeight(r, -1);
        box->setCell(0, r, m_rows[size_t(r - 1)].key);
    }
    box->setColumnAlignment(0, Qt::AlignLeft);
    box->setColumnAlignment(1, Qt::AlignLeft);
    box->setRowHeight(0, 24);
    box->setColWidth(0, keyWidth);
    box->setColWidth(1, 260);
    // Every row shows whole.
    box->setMinimumHeight(24 + 20 * count + 2 * box->frameWidth() + 4);

    using Self = TStudentHeaderWindow;
    if (c.daftarKelas)
        plat::connectGuarded(c.daftarKelas, &QComboBox::activated, this, &Self::cmbDaftarKelasClick);
    plat::connectGuarded(c.nim, &QLineEdit::returnPressed, this, [this] { edtNIMKeyPress(Qt::Key_Return); });
    plat::connectGuarded(c.keluar, &QAbstractButton::clicked, this, &Self::btnKeluarClick);
}

void TStudentHeaderWindow::FormCreate()
{
    ClearStudent();
    m_h.image->setPixmap(Shell().headerPicture());
    m_h.foto->setPixmap(Shell().defaultPhoto());
    FillProgdiComboForUser(m_h.jurusan);
    m_h.jurusan->setDisplayColumn(2);
    if (m_h.daftarKelas) {
        FillClassComboForUser(m_h.daftarKelas);
        m_h.daftarKelas->setDisplayColumn(1);
    }
    if (m_h.semester)
        m_h.semester->setDisplayColumn(1);
    if (m_h.thakad)
        FillAcademicYearCombo(m_h.thakad);
    if (m_h.perkuliahan)
        FillLectureKinds(m_h.perkuliahan);
    // Runs last because it selects the active year and lecture kind, which must already be in the
    // combos filled above.
    cmbDaftarKelasClick();
}

void TStudentHeaderWindow::cmbDaftarKelasClick()
{
    // thakad and perkuliahan are taken to exist whenever semester does, as HeaderControlsOf sets
    // the three together.
    if (m_h.semester) {
        const QString kind = SemesterSystem();
        FillSemesterCombo(m_h.semester, kind);
        m_h.semester->setDisplayColumn(1);
        if (FollowsActivePeriod()) {
            SelectActiveSemester(m_h.semester, kind);
            SelectActiveLectureKind(m_h.perkuliahan, kind);
            SelectActiveYear(m_h.thakad, kind);
        }
    }
    ChoiceChanged();
}

void TStudentHeaderWindow::FormActivate() { m_h.nim->setFocus(); }

void TStudentHeaderWindow::edtNIMKeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        LoadStudent();
}

void TStudentHeaderWindow::LoadWithBrowseDisabled()
{
    m_h.browse->setEnabled(false);
    // The destructor enables the button again on each way out, including LoadStudent's early
    // returns and an exception.
    struct Enable {
        QAbstractButton *b;
        ~Enable() { b->setEnabled(true); }
    } enable{m_h.browse};
    LoadStudent();
}

QString TStudentHeaderWindow::InfoValue(int row) const { return m_h.box->cell(1, row); }

void TStudentHeaderWindow::SetInfoValue(int row, const QString &value) { m_h.box->setCell(1, row, value); }

QString TStudentHeaderWindow::ProgdiId() const { return m_h.jurusan->chosenKey(); }
QString TStudentHeaderWindow::DaftarKelasId() const { return m_h.daftarKelas ? m_h.daftarKelas->chosenKey() : QString(); }
QString TStudentHeaderWindow::SemesterSystem() const
{
    return m_h.daftarKelas ? m_h.daftarKelas->columnText(2) : QStringLiteral("A");
}
QString TStudentHeaderWindow::Thakad() const { return m_h.thakad ? m_h.thakad->currentText() : QString(); }
QString TStudentHeaderWindow::SemesterCode() const { return m_h.semester ? m_h.semester->chosenKey() : QString(); }
// The combo index counts from 0 and the bound value from 1: the first entry gives 1, and no
// selection (index -1) gives 0.
int TStudentHeaderWindow::Perkuliahan() const { return m_h.perkuliahan ? m_h.perkuliahan->currentIndex() + 1 : 0; }

void TStudentHeaderWindow::ClearStudent()
{
    if (ClearsPhoto())
        m_h.foto->setPixmap(Shell().defaultPhoto());
    // ResetLists runs before the id and NIM are emptied, so an override still sees the previous
    // student in StudentId().
    ResetLists();
    m_h.nama->clear();
    m_studentId.clear();
    m_nim.clear();
    plat::GridUpdate update(m_h.box);
    for (int r = 1; r <= int(m_rows.size()); ++r)
        m_h.box->setCell(1, r, QString());
}

void TStudentHeaderWindow::LoadStudent()
{
    const QString typed = m_h.nim->text();
    if (typed.trimmed().isEmpty())
        return;
    {
        plat::WaitCursor wait;
        plat::Query *q = DM->ZQueryRs;
        ClosingQuery closing{q};
        OpenQuery(q, StudentSql(), StudentParams(typed));
        if (q->isEmpty()) {
            // Closed before the message, so the shared query is not held open while the user reads
            // it.
            q->close();
            ShowMessageBox(QStringLiteral("Tidak Ada Mahasiswa Dalam Jurusan Terpilih Dengan NIM :") + typed
                               + (m_h.daftarKelas ? QStringLiteral("\r\nPeriksa Filter Jurusan & Program Perkuliahan ...  ")
                                                  : QStringLiteral("\r\nPeriksa Filter Jurusan  ...  ")),
                           0);
            m_h.nim->setFocus();
            return;
        }
        m_h.nama->setText(q->field(QStringLiteral("f_nama")).asString());
        m_studentId = q->field(QStringLiteral("f_mahasiswa_id")).asString();
        m_nim = q->field(QStringLiteral("f_npm")).asString();
        {
            plat::GridUpdate update(m_h.box);
            for (int r = 1; r <= int(m_rows.size()); ++r)
                m_h.box->setCell(1, r, m_rows[size_t(r - 1)].value(*q));
            m_h.box->autoSizeColumn(1, 10);
        }
        // Called after the rows are filled, so an override can replace a value with SetInfoValue
        // and still read fields of q.
        StudentFound(*q);
        showPhoto(q->field(QStringLiteral("f_foto")).asBytes());
    }
    // Outside the block, so a window's lists can reuse DM->ZQueryRs without disturbing the row
    // read above.
    LoadLists();
}

void TStudentHeaderWindow::showPhoto(const QByteArray &photo)
{
    // The cached file is named by the row's own NIM, never by what was typed; what was
    // written is what shows (a file of at most 500 bytes shows the default photo).
    CacheStudentPhoto(m_nim, photo);
    // A null pixmap means the cached file gave no picture; the bytes of the row are then shown
    // directly.
    const QPixmap cached = CachedPhoto(StudentPhotoPath(m_nim));
    if (!cached.isNull())
        m_h.foto->setPixmap(cached);
    else
        ShowPhoto(m_h.foto, photo);
}
