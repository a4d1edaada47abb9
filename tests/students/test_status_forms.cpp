// The academic-status windows driven through their handlers against the demo database: the
// student found by exact NIM, the history, the status dialog (add, edit keeping the period,
// delete), graduation, the drop-out run and the leave-without-notice posting.

#include "core/fillers.h"
#include "core/forminstance.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "lookup/lookupregistry.h"
#include "lookup/searchdialog.h"
#include "platform/columncombo.h"
#include "platform/stringgrid.h"
#include "students/registerforms.h"
#include "students/unitMahasiswaDO.h"
#include "students/unitMahasiswaPostingCTL.h"
#include "students/unitMahasiswaStatusAkademik.h"
#include "students/unitMahasiswaStatusAkademik1.h"
#include "students/unitMahasiswaStatusAkademikBrowse.h"
#include "students/unitMahasiswaStatusAkademikLulus.h"
#include "students/unitMahasiswaStatusAkademikLulus1.h"
#include "tests/students/advisorstestutil.h"
#include "tests/refdata/refdatafixture.h"
#include "tests/support/shots.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

// Named, not file-local: the test class, which holds one, is not file-local either.
namespace statusforms_shell {
// The pieces are joined at compile time, so the macro must expand to a string literal.
const QString kPhotoSource = QStringLiteral(RUV_TEST_SOURCE_DIR "/../../app/bitmap/fotomhs.jpg");

// Gives the windows pictures the tests can recognise. The default photo is a plain coloured plate,
// so a window showing it can be told by its pixels from one showing a student's own photo.
class PictureShell : public ShellServices {
public:
    QPixmap headerPicture() const override { return QPixmap(QStringLiteral(RUV_TEST_SOURCE_DIR "/../../app/bitmap/header.jpg")); }
    // Builds a new pixmap on each call, so a comparison has to go by content, as samePicture does.
    QPixmap defaultPhoto() const override
    {
        QPixmap p(30, 40);
        p.fill(Qt::darkCyan);
        return p;
    }
};

// Compares pixels. A null first picture never matches, so two missing pictures do not count as the
// same one.
bool samePicture(const QPixmap &a, const QPixmap &b) { return !a.isNull() && a.toImage() == b.toImage(); }

using advisorstest::column;

// Gives the first row whose cell in that column equals the text exactly, or -1. The search starts
// at 1 because row 0 holds the titles, so a found row is greater than zero.
int rowOf(const plat::StringGrid *grid, int col, const QString &text)
{
    for (int r = 1; r < grid->rowCount(); ++r)
        if (grid->cell(col, r) == text)
            return r;
    return -1;
}
} // namespace statusforms_shell

namespace test_status_forms_ns {
using namespace statusforms_shell;

// Each test opens a window through the fixture, loads a student with find() or a candidate list
// with the browse handler, and calls further handlers directly. Dialogs are driven by callbacks
// that have to be registered before the handler that opens them. Results are read twice, from the
// grid and from the database through q() and history(), so a window that shows one thing and
// stores another fails.
class TestStatusForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterStudentsForms(); }
    void init();
    void cleanup();

    void studentIsFoundOnlyByExactNimInTheChosenProgrammeAndClassList_data();
    void studentIsFoundOnlyByExactNimInTheChosenProgrammeAndClassList();
    void typingInTheNimForgetsTheStudent();
    void lookupPickOnlyFillsTheNim_data();
    void lookupPickOnlyFillsTheNim();
    void storedPhotoIsShownWhenLargerThan500Bytes_data();
    void storedPhotoIsShownWhenLargerThan500Bytes();
    void addWritesThePeriodAndEditChangesOnlyTheStatusOfTheOpenedRow();
    void refusedStatusIsShownAndTheDialogStays();
    void trimesterRowLoadsItsOwnSemester();
    void deleteAsksAndTheOnlyRowLeavesTheTitledEmptyGrid();
    void graduationDialogShowsStoredDataOrProposesTheLatestRegularPeriod();
    void graduationSaveStoresNullForAbsentDates_data();
    void graduationSaveStoresNullForAbsentDates();
    void graduationAcceptsOnlyTheGraduatedStatus();
    void dropOutCandidatesByGpaLeaveOutGraduatesAndStudentsWithoutGpa();
    void dropOutCandidatesByStudyLengthArePastTheLimit();
    void dropOutRunAsksAndSetsTheLoadedPeriodForStudentsTheServerAccepts();
    void leavePostingAsksOnceAndReportsWhenDone();
    void editWindowPicture();

private:
    // Programme and class list by id, the NIM typed and Enter pressed.
    static void find(TMahasiswaStatusAkademikBase *f, const QString &progdi, const QString &kelas, const QString &nim)
    {
        // Programme and class list come first because the search is limited to them. The NIM has
        // to be set before Enter: a change of its text forgets the student, so setting it
        // afterwards would undo the search.
        SelectColumnComboByKey(f->cmbJurusan, progdi);
        SelectColumnComboByKey(f->cmbDaftarKelas, kelas);
        f->edtNIM->setText(nim);
        f->edtNIMKeyPress(Qt::Key_Return);
    }
    // Returns a single value. It also runs statements wanted only for their effect, such as
    // updates, whose result the callers ignore.
    QString q(const QString &sql) const { return fx.scalar(sql); }
    // A demo informatics student of 2023 in the morning class list: four regular periods, active.
    QString demoStudent() const
    {
        // The ordering makes repeated calls agree only while the student is still active. A test
        // that changes his status would get someone else from a second call, so the tests take the
        // NIM once at the start and keep it.
        return q(QStringLiteral("select f_npm from tbl_mahasiswa where f_progdi_id = 1 and f_daftarkelas_id = 1 and "
                                "f_angkatan = 2023 and f_statusaktif = 1 order by f_npm limit 1"));
    }
    QString idOf(const QString &nim) const
    {
        return q(QStringLiteral("select f_mahasiswa_id from tbl_mahasiswa where f_npm = '%1'").arg(nim));
    }
    QString history(const QString &nim) const
    {
        // One entry per period as year-semester-kind:status, in period order and joined by commas.
        // "2026/2027-1-1:2" is semester 1 of 2026/2027, lecture kind 1, status 2. A student
        // without periods gives an empty text.
        return q(QStringLiteral("select string_agg(f_thakad || '-' || f_semester || '-' || f_perkuliahan || ':' || "
                                "f_registrasi, ',' order by f_thakad, f_semester, f_perkuliahan) from tbl_mahasiswahistori "
                                "h join tbl_mahasiswa m using (f_mahasiswa_id) where f_npm = '%1'").arg(nim));
    }

    RefdataFixture fx;
    // Holds the photo cache folder of the running test; a new one is made for each, so no cached
    // photo carries over.
    std::unique_ptr<QTemporaryDir> m_root;
    // Must outlive its registration: init hands out its address and cleanup withdraws it.
    PictureShell m_shell;
};

void TestStatusForms::init()
{
    fx.setUp();
    gUserName = QStringLiteral("supervisor");  // every programme and class list
    gComputerName = QStringLiteral("WS-AKADEMIK");
    // The active period that the windows are expected to propose: the status dialog for a new row
    // and the drop-out window on opening. The trimester class list has its own active period and
    // does not follow these values.
    gActiveAcademicYear = QStringLiteral("2026/2027");
    gActiveSemester = 1;
    gActiveLectureKind = 1;
    m_root = std::make_unique<QTemporaryDir>();
    QDir(m_root->path()).mkpath(QStringLiteral("foto"));
    // The trailing slash is needed because file names are appended directly, as in folder + NIM +
    // ".jpg".
    gFotoDir = m_root->filePath(QStringLiteral("foto")) + QLatin1Char('/');
    SetShell(&m_shell);
}

void TestStatusForms::cleanup()
{
    // Withdraws the shell before the fixture and the photo folder go; the next init registers it
    // again.
    SetShell(nullptr);
    fx.tearDown();
    m_root.reset();
}

// ---- the shared search and history

void TestStatusForms::studentIsFoundOnlyByExactNimInTheChosenProgrammeAndClassList_data()
{
    QTest::addColumn<QString>("progdi");
    QTest::addColumn<QString>("kelas");
    // Any text other than "*" makes the test type the NIM without its last character, so "*-"
    // turns 202301001 into 20230100.
    QTest::addColumn<QString>("typed");  // "*" stands for the student's NIM
    QTest::addColumn<bool>("found");
    QTest::newRow("exact NIM") << "1" << "1" << "*" << true;
    QTest::newRow("another programme") << "2" << "1" << "*" << false;
    QTest::newRow("another class list") << "1" << "2" << "*" << false;
    QTest::newRow("NIM prefix") << "1" << "1" << "*-" << false;
}

void TestStatusForms::studentIsFoundOnlyByExactNimInTheChosenProgrammeAndClassList()
{
    QFETCH(QString, progdi);
    QFETCH(QString, kelas);
    QFETCH(QString, typed);
    QFETCH(bool, found);
    const QString nim = demoStudent();
    // The shortened NIM is a true prefix of an existing one, so a search by prefix would find the
    // student and fail the row.
    const QString nimTyped = typed == QLatin1String("*") ? nim : nim.left(nim.size() - 1);
    auto *f = fx.open<TfrmMahasiswaStatusAkademik>();
    find(f, progdi, kelas, nimTyped);
    if (!found) {
        // The whole message is upper-cased, including the fixed words, and repeats the NIM as
        // typed. The comparison is exact down to the trailing blanks.
        QCOMPARE(fx.dialogs->messages(),
                 QStringList{(QStringLiteral("Tidak Ada Mahasiswa Dalam Jurusan Terpilih Dengan NIM :") + nimTyped +
                              QStringLiteral("\r\nPeriksa Filter Jurusan & Program Perkuliahan ...  "))
                                 .toUpper()});
        QVERIFY(f->StudentId().isEmpty());
        QVERIFY(f->edtNama->text().isEmpty());
        QVERIFY(f->Grid->isEmptyList());
        // The right programme and class list find him with the same NIM.
        if (nimTyped != nim)
            return;
        // Drops the refusal just checked, so that the empty message list below speaks for the
        // second search alone.
        fx.dialogs->clear();
        find(f, QStringLiteral("1"), QStringLiteral("1"), nim);
    }
    QVERIFY(fx.dialogs->messages().isEmpty());
    QCOMPARE(f->StudentId(), idOf(nim));
    QCOMPARE(f->edtNama->text(), q(QStringLiteral("select f_nama from tbl_mahasiswa where f_npm = '%1'").arg(nim)));
    QCOMPARE(f->Grid->rowTexts(0), (QStringList{"No", "id", "Tahun Ajaran", "Semester", "Perkuliahan", "Status Akademik"}));
    QCOMPARE(column(f->Grid, TMahasiswaStatusAkademikBase::ColNo), (QStringList{"1", "2", "3", "4"}));
    // Rebuilds the text of history() from the cells. The status cell reads like "1-Aktif", so its
    // first character is the code, and a row becomes for example "2026/2027-1-1:1".
    QStringList periods;
    for (int r = 1; r < f->Grid->rowCount(); ++r)
        periods << f->Grid->cell(2, r) + QLatin1Char('-') + f->Grid->cell(3, r) + QLatin1Char('-') + f->Grid->cell(4, r) +
                       QLatin1Char(':') + f->Grid->cell(5, r).left(1);
    QCOMPARE(periods.join(QLatin1Char(',')), history(nim));
    QCOMPARE(f->Grid->cell(TMahasiswaStatusAkademikBase::ColStatus, 4), QStringLiteral("1-Aktif"));
    // The id column is hidden but filled; the edit test reads the history id from it.
    QVERIFY(f->Grid->isColumnHidden(TMahasiswaStatusAkademikBase::ColId));
    // The mask drops the vertical part of the alignment, which is not under test here.
    QCOMPARE(int(f->Grid->cellAlignment(TMahasiswaStatusAkademikBase::ColStatus, 1) & Qt::AlignHorizontal_Mask), int(Qt::AlignLeft));
    QCOMPARE(int(f->Grid->cellAlignment(TMahasiswaStatusAkademikBase::ColThakad, 1) & Qt::AlignHorizontal_Mask),
             int(Qt::AlignHCenter));
}

void TestStatusForms::typingInTheNimForgetsTheStudent()
{
    const QString nim = demoStudent();
    auto *f = fx.open<TfrmMahasiswaStatusAkademik>();
    find(f, QStringLiteral("1"), QStringLiteral("1"), nim);
    QVERIFY(!f->StudentId().isEmpty());
    // Only the text changes and no Enter follows: the student, his name and his periods must go at
    // once, so that nothing can be saved for him under another NIM. The field also turns the
    // letter into upper case.
    f->edtNIM->setText(nim + QStringLiteral("x"));
    QCOMPARE(f->edtNIM->text(), nim + QStringLiteral("X"));
    QVERIFY(f->StudentId().isEmpty());
    QVERIFY(f->edtNama->text().isEmpty());
    QVERIFY(f->Grid->isEmptyList());
    // Nothing to add to, nothing to edit.
    f->btnTagihanClick();
    // Neither adding nor editing may open a dialog while no student is loaded.
    f->GridKeyDown(Qt::Key_Return);
    QVERIFY(fx.recorded(QStringLiteral("modal")).isEmpty());
    // Choosing another class list empties the grid but keeps the student.
    find(f, QStringLiteral("1"), QStringLiteral("1"), nim);
    // Calls the handler without changing the choice. The periods are emptied but the student id
    // stays, unlike after typing in the NIM.
    f->cmbDaftarKelasClick();
    QVERIFY(f->Grid->isEmptyList());
    QCOMPARE(f->StudentId(), idOf(nim));
}

void TestStatusForms::lookupPickOnlyFillsTheNim_data()
{
    // The number by which a window names itself to the student lookup and by which the pick finds
    // its way back.
    QTest::addColumn<int>("code");
    QTest::newRow("edit window, 17") << 17;
    QTest::newRow("browse window, 18") << 18;
    QTest::newRow("graduation window, 19") << 19;
}

void TestStatusForms::lookupPickOnlyFillsTheNim()
{
    QFETCH(int, code);
    // The three windows share the search through this base class, so one pointer serves them and
    // the steps below are the same.
    TMahasiswaStatusAkademikBase *f = nullptr;
    if (code == 17)
        f = fx.open<TfrmMahasiswaStatusAkademik>();
    else if (code == 18)
        f = fx.open<TfrmMahasiswaStatusAkademikBrowse>();
    else
        f = fx.open<TfrmMahasiswaStatusAkademikLulus>();
    const QString nim = demoStudent();
    SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
    SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("1"));
    // Starts at a value that matches no code, so the test fails if the search dialog is never
    // opened.
    int callerCode = -1;
    // Runs in place of the modal dialog and plays the user: it notes which window asked, delivers
    // a pick and closes with 1.
    fx.dialogs->modalHandlers.insert(QStringLiteral("frmSearchMahasiswa"), [&](QWidget *w) {
        // The cast is unchecked and relies on the handler's name belonging to this dialog class.
        callerCode = static_cast<lookup::SearchDialog *>(w)->CallerCode();
        // The pick carries id, NIM and name, yet only the NIM may arrive in the window; the id is
        // still expected to be empty after the handler returns.
        DeliverLookupPick(Lookup::Student, quint8(code), {idOf(nim), nim, QStringLiteral("NAMA")});
        return 1;
    });
    f->btnSearchMHSClick();
    QCOMPARE(callerCode, code);
    QCOMPARE(f->edtNIM->text(), nim);
    QVERIFY(f->StudentId().isEmpty());
    QVERIFY(f->Grid->isEmptyList());
    // The pick alone loads nothing. The search has to be run separately, and the button must be
    // usable again afterwards.
    f->btnBrowseClick();
    QVERIFY(f->btnBrowse->isEnabled());
    QCOMPARE(f->StudentId(), idOf(nim));
    QCOMPARE(f->Grid->rowCount() - 1, 4);
}

void TestStatusForms::storedPhotoIsShownWhenLargerThan500Bytes_data()
{
    // A negative size keeps the whole file, and a positive one cuts it to that many bytes.
    QTest::addColumn<int>("size");  // 0: no photo stored
    QTest::addColumn<bool>("ownPhoto");
    QTest::newRow("none") << 0 << false;
    // The limit itself: exactly 500 bytes is not larger than 500, so the default photo must stay.
    QTest::newRow("500 bytes") << 500 << false;
    QTest::newRow("a real photo") << -1 << true;
}

void TestStatusForms::storedPhotoIsShownWhenLargerThan500Bytes()
{
    QFETCH(int, size);
    QFETCH(bool, ownPhoto);
    QFile source(kPhotoSource);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QByteArray photo = source.readAll();
    // A smaller source file could not supply the 500-byte case, and the uncut photo would not lie
    // above the limit.
    QVERIFY(photo.size() > 500);
    if (size >= 0)
        photo = photo.left(size);
    const QString nim = demoStudent();
    // The demo may hold a photo for this student: each row stores its own, or none.
    if (size != 0)
        q(QStringLiteral("update tbl_mahasiswa set f_foto = decode('%1', 'hex') where f_npm = '%2'")
              .arg(QString::fromLatin1(photo.toHex()), nim));
    else
        q(QStringLiteral("update tbl_mahasiswa set f_foto = null where f_npm = '%1'").arg(nim));
    auto *f = fx.open<TfrmMahasiswaStatusAkademikBrowse>();
    find(f, QStringLiteral("1"), QStringLiteral("1"), nim);
    // The stored bytes are cached even when they are too few to be shown, so the 500-byte row
    // expects a file of 500 bytes. QFileInfo reports 0 for a file that does not exist, so with no
    // stored photo both a missing and an empty file pass.
    QCOMPARE(QFileInfo(gFotoDir + nim + QStringLiteral(".jpg")).size(), qint64(size == 0 ? 0 : photo.size()));
    // The default photo must show exactly when the student's own is not expected.
    QCOMPARE(samePicture(f->fotoMhs->pixmap(), m_shell.defaultPhoto()), !ownPhoto);
    QVERIFY(!f->fotoMhs->pixmap().isNull());
    // Typing forgets the photo too.
    f->edtNIM->setText(QString());
    QVERIFY(samePicture(f->fotoMhs->pixmap(), m_shell.defaultPhoto()));
}

// ---- the status dialog

void TestStatusForms::addWritesThePeriodAndEditChangesOnlyTheStatusOfTheOpenedRow()
{
    const QString nim = demoStudent();
    // Taken before the change, so that the new period can be checked as an addition to an
    // otherwise unaltered history.
    const QString before = history(nim);
    auto *f = fx.open<TfrmMahasiswaStatusAkademik>();
    find(f, QStringLiteral("1"), QStringLiteral("1"), nim);

    // Registered before btnTagihanClick below, which opens the dialog and returns only when this
    // callback has finished with it.
    fx.onDialog<TfrmMahasiswaStatusAkademik1>(QStringLiteral("frmMahasiswaStatusAkademik1"), [](TfrmMahasiswaStatusAkademik1 *d) {
        // The active period of the class list's system is proposed; every list can be chosen.
        QCOMPARE(d->cmbThakad->currentText(), QStringLiteral("2026/2027"));
        QCOMPARE(d->cmbSemester->columnText(0), QStringLiteral("1"));
        QCOMPARE(d->cmbPerkuliahan->currentText(), QStringLiteral("Reguler"));
        QCOMPARE(d->cmbStatusAkademik->currentText(), QStringLiteral("0-Non Aktif"));
        QVERIFY(d->cmbThakad->isEnabled() && d->cmbSemester->isEnabled() && d->cmbPerkuliahan->isEnabled());
        // Moves on from the proposed semester 1 to semester 2 and picks entry 2. In this list the
        // entry number equals the status code, so the new row reads 2026/2027-2-1:2.
        SelectComboByText(d->cmbThakad, QStringLiteral("2026/2027"));
        SelectColumnComboByKey(d->cmbSemester, QStringLiteral("2"));
        d->cmbStatusAkademik->setCurrentIndex(2);
        d->btnSimpanClick();
    });
    f->btnTagihanClick();
    // The new entry comes last because history() sorts by period and this one is the latest.
    QCOMPARE(history(nim), before + QStringLiteral(",2026/2027-2-1:2"));
    // The student's own record takes over the status of the period just added.
    QCOMPARE(q(QStringLiteral("select f_statusaktif from tbl_mahasiswa where f_npm = '%1'").arg(nim)), QStringLiteral("2"));
    // In SQL a null in either column makes the joined text null, while two filled columns give at
    // least the blank between them. The check therefore fails when user or computer was not
    // recorded.
    QCOMPARE(q(QStringLiteral("select f_username || ' ' || f_komputer from tbl_mahasiswahistori where f_thakad = '2026/2027' "
                              "and f_semester = 2 and f_mahasiswa_id = %1").arg(idOf(nim))).isEmpty(),
             false);
    QCOMPARE(f->Grid->rowCount() - 1, 5);
    QCOMPARE(f->Grid->cell(TMahasiswaStatusAkademikBase::ColStatus, 5), QStringLiteral("2-Cuti"));

    // Edit the first row: its period is shown and fixed; only the status changes, of that row.
    const QString firstId = f->Grid->cell(TMahasiswaStatusAkademikBase::ColId, 1);
    // Noted before the edit, to prove afterwards that the period of the row did not move.
    const QString firstPeriod = f->Grid->cell(2, 1) + QLatin1Char('-') + f->Grid->cell(3, 1);
    const QString firstStatus =
        q(QStringLiteral("select f_registrasi from tbl_mahasiswahistori where f_mahasiswahistori_id = %1").arg(firstId));
    // Row 1 is the earliest period. Editing it rather than the latest shows that the opened row is
    // changed and not simply the last one.
    f->Grid->setCurrentCell(2, 1);
    fx.onDialog<TfrmMahasiswaStatusAkademik1>(QStringLiteral("frmMahasiswaStatusAkademik1"), [&](TfrmMahasiswaStatusAkademik1 *d) {
        QCOMPARE(d->cmbThakad->currentText() + QLatin1Char('-') + d->cmbSemester->columnText(0), firstPeriod);
        QCOMPARE(d->cmbPerkuliahan->currentIndex(), 0);
        // Entry number and status code agree, so the stored code can be compared with the index.
        QCOMPARE(QString::number(d->cmbStatusAkademik->currentIndex()), firstStatus);
        // In an edit the period identifies the row and must stay fixed; only the status may be
        // chosen.
        QVERIFY(!d->cmbThakad->isEnabled() && !d->cmbSemester->isEnabled() && !d->cmbPerkuliahan->isEnabled());
        QVERIFY(d->cmbStatusAkademik->isEnabled());
        d->cmbStatusAkademik->setCurrentIndex(7);
        d->btnSimpanClick();
    });
    f->GridDblClick(2, 1);
    // Looks the row up by its history id, so a change that landed on another row or replaced this
    // one would be noticed.
    QCOMPARE(q(QStringLiteral("select f_thakad || '-' || f_semester || ':' || f_registrasi from tbl_mahasiswahistori "
                              "where f_mahasiswahistori_id = %1").arg(firstId)),
             firstPeriod + QStringLiteral(":7"));
    // Still five: the edit must not add a row.
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_mahasiswahistori where f_mahasiswa_id = %1").arg(idOf(nim))),
             QStringLiteral("5"));
    QCOMPARE(f->Grid->cell(TMahasiswaStatusAkademikBase::ColStatus, 1), QStringLiteral("7-Meninggal Dunia"));
    // The current status is the latest period's.
    QCOMPARE(q(QStringLiteral("select f_statusaktif from tbl_mahasiswa where f_npm = '%1'").arg(nim)), QStringLiteral("2"));
    QVERIFY(fx.dialogs->messages().isEmpty());
}

void TestStatusForms::refusedStatusIsShownAndTheDialogStays()
{
    const QString nim = demoStudent();
    const QString before = history(nim);
    auto *f = fx.open<TfrmMahasiswaStatusAkademik>();
    find(f, QStringLiteral("1"), QStringLiteral("1"), nim);
    // Starts as true so that the test fails if the callback never runs.
    bool closed = true;
    fx.onDialog<TfrmMahasiswaStatusAkademik1>(QStringLiteral("frmMahasiswaStatusAkademik1"), [&](TfrmMahasiswaStatusAkademik1 *d) {
        d->cmbSemester->setItemIndex(-1);  // no semester chosen
        d->cmbStatusAkademik->setCurrentIndex(1);
        d->btnSimpanClick();
        // The result becomes Accepted only if the save handler closed the dialog as successful.
        closed = d->result() == QDialog::Accepted;
    });
    f->btnTagihanClick();
    QVERIFY(!closed);
    // An unchosen semester arrives as 0 in the message, and the refusal must reach the user.
    QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("PERIODE 2026/2027 SEMESTER 0 PERKULIAHAN 1 TIDAK SAH")});
    QCOMPARE(history(nim), before);
}

void TestStatusForms::trimesterRowLoadsItsOwnSemester()
{
    // Finds a student of class list 4 who has a semester 3, which only the trimester system
    // offers. The query is open to every programme, so his own is read next for the search.
    const QString nim = q(QStringLiteral("select m.f_npm from tbl_mahasiswa m join tbl_mahasiswahistori h using (f_mahasiswa_id) "
                                         "where m.f_daftarkelas_id = 4 and h.f_semester = 3 order by 1 limit 1"));
    QVERIFY(!nim.isEmpty());
    const QString progdi = q(QStringLiteral("select f_progdi_id from tbl_mahasiswa where f_npm = '%1'").arg(nim));
    auto *f = fx.open<TfrmMahasiswaStatusAkademik>();
    find(f, progdi, QStringLiteral("4"), nim);
    // The first trimester III row; rowOf returns -1 if the grid has none, which the next line
    // catches.
    const int row = rowOf(f->Grid, TMahasiswaStatusAkademikBase::ColSemester, QStringLiteral("3"));
    QVERIFY(row > 0);
    f->Grid->setCurrentCell(2, row);
    // Filled by the callbacks and compared outside them. The second comparison also expects a
    // different text, so a callback that did not run again would leave the old one and fail.
    QString semester;
    fx.onDialog<TfrmMahasiswaStatusAkademik1>(QStringLiteral("frmMahasiswaStatusAkademik1"), [&](TfrmMahasiswaStatusAkademik1 *d) {
        // Three entries show that the list follows the class list's system; the regular one would
        // not contain semester 3.
        QCOMPARE(d->cmbSemester->count(), 3);
        semester = d->cmbSemester->columnText(0) + QLatin1Char(' ') + d->cmbSemester->columnText(1);
    });
    f->GridKeyDown(Qt::Key_Return);
    QCOMPARE(semester, QStringLiteral("3 Trimester III"));
    // A new row proposes the trimester system's own active period.
    fx.onDialog<TfrmMahasiswaStatusAkademik1>(QStringLiteral("frmMahasiswaStatusAkademik1"), [&](TfrmMahasiswaStatusAkademik1 *d) {
        semester = d->cmbThakad->currentText() + QLatin1Char(' ') + d->cmbSemester->columnText(1);
    });
    f->btnTagihanClick();
    // Trimester II although gActiveSemester is 1, so the proposal cannot come from the regular
    // system's active period.
    QCOMPARE(semester, QStringLiteral("2026/2027 Trimester II"));
}

void TestStatusForms::deleteAsksAndTheOnlyRowLeavesTheTitledEmptyGrid()
{
    // A student of its own with a single period, so that deleting it leaves no rows behind.
    const QString id = q(QStringLiteral("insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_angkatan, f_semestermasuk, "
                                        "f_daftarkelas_id) values ('UJI01', 'UJI SATU', 1, 2026, 1, 1) returning f_mahasiswa_id"));
    // An empty answer means the server accepted the status. The period and status passed here show
    // up in history() as 2026/2027-1-1:2.
    QCOMPARE(q(QStringLiteral("select fn_prosesstatusmahasiswa(%1, 7, '2026/2027', 1, 1, 2)").arg(id)), QString());
    auto *f = fx.open<TfrmMahasiswaStatusAkademik>();
    find(f, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("UJI01"));
    QCOMPARE(f->Grid->rowCount() - 1, 1);
    f->Grid->setCurrentCell(2, 1);
    // Answers only the first question with no. The second Delete finds nothing queued and is
    // expected to go through.
    fx.dialogs->confirmAnswers.enqueue(false);
    f->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(fx.recorded(QStringLiteral("confirm")), QStringList{QStringLiteral("Anda Yakin Ingin Menghapus Status Pada Semester ini ? ")});
    QCOMPARE(f->Grid->rowCount() - 1, 1);
    QCOMPARE(history(QStringLiteral("UJI01")), QStringLiteral("2026/2027-1-1:2"));
    f->GridKeyDown(Qt::Key_Delete);
    // With the only period gone, the history is empty, the grid keeps its titles, and the
    // student's status falls back from 2 to 1.
    QCOMPARE(history(QStringLiteral("UJI01")), QString());
    QVERIFY(f->Grid->isEmptyList());
    QCOMPARE(f->Grid->cell(TMahasiswaStatusAkademikBase::ColThakad, 0), QStringLiteral("Tahun Ajaran"));
    QCOMPARE(q(QStringLiteral("select f_statusaktif from tbl_mahasiswa where f_mahasiswa_id = %1").arg(id)), QStringLiteral("1"));
    // The empty grid's hidden row opens and deletes nothing.
    f->GridKeyDown(Qt::Key_Delete);
    f->GridKeyDown(Qt::Key_Return);
    // Two questions come from the two Deletes above; the Delete on the emptied grid must not have
    // added a third.
    QCOMPARE(fx.recorded(QStringLiteral("confirm")).size(), 2);
    QVERIFY(fx.recorded(QStringLiteral("modal")).isEmpty());
}

// ---- graduation

void TestStatusForms::graduationDialogShowsStoredDataOrProposesTheLatestRegularPeriod()
{
    auto *f = fx.open<TfrmMahasiswaStatusAkademikLulus>();
    // Without a student the button opens nothing.
    f->btnProsesClick();
    QVERIFY(fx.recorded(QStringLiteral("modal")).isEmpty());

    // The comparison with an empty text also leaves out nulls, so only graduates with a stored
    // graduation period qualify. The query does not name a programme or class list, so the first
    // one must be in programme 1 and class list 1 for the search below.
    const QString graduate = q(QStringLiteral("select f_npm from tbl_mahasiswa where f_statusaktif = 3 and f_thakad_lulus <> '' order by f_npm limit 1"));
    find(f, QStringLiteral("1"), QStringLiteral("1"), graduate);
    QCOMPARE(f->Grid->cell(TMahasiswaStatusAkademikBase::ColStatus, f->Grid->rowCount() - 1), QStringLiteral("3-Lulus"));
    fx.onDialog<TfrmMahasiswaStatusAkademikLulus1>(QStringLiteral("frmMahasiswaStatusAkademikLulus1"), [&](TfrmMahasiswaStatusAkademikLulus1 *d) {
        // These values are the demo record of that graduate; changing his data means changing them
        // here too.
        QCOMPARE(d->cmbThakad->currentText(), QStringLiteral("2025/2026"));
        QCOMPARE(d->cmbSemester->columnText(0), QStringLiteral("2"));
        QCOMPARE(d->cmbStatusAkademik->currentIndex(), 3);
        QVERIFY(!d->cmbPerkuliahan->isEnabled());
        QCOMPARE(d->cmbPerkuliahan->currentIndex(), 0);
        // The check box means "no date": unticked goes with a visible picker, ticked with a hidden
        // one.
        QVERIFY(!d->cekTglLulus->isChecked() && !d->edtTglLulus->isHidden());
        QCOMPARE(d->edtTglLulus->date(), QDate(2026, 8, 20));
        QVERIFY(!d->cekTglSK->isChecked() && !d->edtTglSK->isHidden());
        QCOMPARE(d->edtTglSK->date(), QDate(2026, 8, 27));
        QCOMPARE(d->edtNoSKDekan->text(), QStringLiteral("SK/FT/101/VIII/2026"));
        QCOMPARE(d->edtNoTranskrip->text(), QStringLiteral("TI-2026-0001"));
        QVERIFY(d->edtJudulTA->toPlainText().startsWith(QStringLiteral("SISTEM INFORMASI")));
        QVERIFY(!d->edtJudulPKL->toPlainText().isEmpty());
    });
    f->btnProsesClick();
    QCOMPARE(fx.recorded(QStringLiteral("modal")).size(), 1);

    // A student without graduation data: both dates absent, the latest regular period proposed.
    const QString nim = demoStudent();
    const QString id = idOf(nim);
    q(QStringLiteral("select fn_prosesstatusmahasiswa(%1, 7, '2026/2027', 2, 2, 4)").arg(id));  // not a regular period
    find(f, QStringLiteral("1"), QStringLiteral("1"), nim);
    fx.onDialog<TfrmMahasiswaStatusAkademikLulus1>(QStringLiteral("frmMahasiswaStatusAkademikLulus1"), [&](TfrmMahasiswaStatusAkademikLulus1 *d) {
        // The latest regular period is 2026/2027 semester 1 with status 1. The semester 2 row
        // added above is later but of lecture kind 2 with status 4, and must be passed over for
        // both the period and the status.
        QCOMPARE(d->cmbThakad->currentText() + QLatin1Char('-') + d->cmbSemester->columnText(0), QStringLiteral("2026/2027-1"));
        QCOMPARE(d->cmbStatusAkademik->currentText(), QStringLiteral("1-Aktif"));
        QVERIFY(d->cekTglLulus->isChecked() && d->edtTglLulus->isHidden());
        QVERIFY(d->cekTglSK->isChecked() && d->edtTglSK->isHidden());
        QVERIFY(d->edtNoSKDekan->text().isEmpty());
        // Removing the tick brings the picker back, so a date can be entered for a student who had
        // none.
        d->cekTglLulus->setChecked(false);
        QVERIFY(!d->edtTglLulus->isHidden());
    });
    f->btnProsesClick();
}

void TestStatusForms::graduationSaveStoresNullForAbsentDates_data()
{
    // Both dates are varied independently, so a mix-up of the two check boxes would fail the rows
    // where only one is absent.
    QTest::addColumn<bool>("lulusAbsent");
    QTest::addColumn<bool>("skAbsent");
    QTest::newRow("both dates") << false << false;
    QTest::newRow("no graduation date") << true << false;
    QTest::newRow("no decree date") << false << true;
    QTest::newRow("neither") << true << true;
}

void TestStatusForms::graduationSaveStoresNullForAbsentDates()
{
    QFETCH(bool, lulusAbsent);
    QFETCH(bool, skAbsent);
    const QString nim = demoStudent();
    const QString id = idOf(nim);
    auto *f = fx.open<TfrmMahasiswaStatusAkademikLulus>();
    find(f, QStringLiteral("1"), QStringLiteral("1"), nim);
    fx.onDialog<TfrmMahasiswaStatusAkademikLulus1>(QStringLiteral("frmMahasiswaStatusAkademikLulus1"), [&](TfrmMahasiswaStatusAkademikLulus1 *d) {
        SelectComboByText(d->cmbThakad, QStringLiteral("2026/2027"));
        SelectColumnComboByKey(d->cmbSemester, QStringLiteral("2"));
        d->cmbStatusAkademik->setCurrentIndex(3);
        // The pickers hold dates whether shown or not.
        d->edtTglLulus->setDate(QDate(2027, 3, 14));
        // Both pickers get a date before the check boxes are set. An absent date must therefore be
        // decided by the tick, not by an empty picker.
        d->edtTglSK->setDate(QDate(2027, 3, 21));
        d->cekTglLulus->setChecked(lulusAbsent);
        d->cekTglSK->setChecked(skAbsent);
        d->edtNoSKDekan->setText(QStringLiteral("SK/FT/007/III/2027"));
        // Left empty on purpose, to see that it is stored as an empty text and not as null.
        d->edtNoTranskrip->setText(QString());
        d->edtJudulTA->setPlainText(QStringLiteral("SISTEM PAKAR DIAGNOSA TANAMAN"));
        d->edtJudulPKL->setPlainText(QStringLiteral("PKL DI DINAS PERTANIAN"));
        d->btnSimpanClick();
    });
    f->btnProsesClick();
    QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("DATA KELULUSAN MAHASISWA TELAH DIUPDATE")});
    // concat_ws skips nulls, so the dates are turned into the word "null" to keep their place. The
    // brackets make the empty transcript number visible as "[]"; a null there would drop the part
    // altogether. With no decree date the text runs
    // "3|2026/2027|2|2027-03-14|null|SK/FT/007/III/2027|[]|..." and so on.
    QCOMPARE(q(QStringLiteral("select concat_ws('|', f_statusaktif, f_thakad_lulus, f_semester_lulus, coalesce(f_tglyudisium::text, 'null'), "
                              "coalesce(f_tglskdekan::text, 'null'), f_noskdekan, '[' || f_noseritranskrip_lulusan || ']', f_judultugasakhir, "
                              "f_judulpkl) from tbl_mahasiswa where f_mahasiswa_id = %1").arg(id)),
             QStringLiteral("3|2026/2027|2|%1|%2|SK/FT/007/III/2027|[]|SISTEM PAKAR DIAGNOSA TANAMAN|PKL DI DINAS PERTANIAN")
                 .arg(lulusAbsent ? QStringLiteral("null") : QStringLiteral("2027-03-14"),
                      skAbsent ? QStringLiteral("null") : QStringLiteral("2027-03-21")));
    // Graduation also enters the period in the history, as regular (1) with status 3, and the grid
    // shows it without a new search.
    QVERIFY(history(nim).endsWith(QStringLiteral(",2026/2027-2-1:3")));
    QCOMPARE(f->Grid->cell(TMahasiswaStatusAkademikBase::ColStatus, f->Grid->rowCount() - 1), QStringLiteral("3-Lulus"));
}

void TestStatusForms::graduationAcceptsOnlyTheGraduatedStatus()
{
    const QString nim = demoStudent();
    const QString id = idOf(nim);
    const QString before = history(nim);
    auto *f = fx.open<TfrmMahasiswaStatusAkademikLulus>();
    find(f, QStringLiteral("1"), QStringLiteral("1"), nim);
    // Starts as true, so a callback that never runs fails the test.
    bool accepted = true;
    fx.onDialog<TfrmMahasiswaStatusAkademikLulus1>(QStringLiteral("frmMahasiswaStatusAkademikLulus1"), [&](TfrmMahasiswaStatusAkademikLulus1 *d) {
        d->cmbStatusAkademik->setCurrentIndex(1);  // "1-Aktif"
        // Other fields are altered as well, so that a refusal which had already saved part of the
        // data would show in the query below.
        d->cekTglLulus->setChecked(false);
        d->edtNoSKDekan->setText(QStringLiteral("SK/X"));
        d->btnSimpanClick();
        accepted = d->result() == QDialog::Accepted;
    });
    f->btnProsesClick();
    QVERIFY(!accepted);
    QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("HANYA STATUS LULUS YANG DAPAT DIPROSES LEWAT MENU INI")});
    QCOMPARE(history(nim), before);
    // Status 1, an empty graduation year, an empty decree number and no date give "1|||null". The
    // empty parts count because concat_ws skips only nulls.
    QCOMPARE(q(QStringLiteral("select concat_ws('|', f_statusaktif, f_thakad_lulus, f_noskdekan, coalesce(f_tglyudisium::text, 'null')) "
                              "from tbl_mahasiswa where f_mahasiswa_id = %1").arg(id)),
             QStringLiteral("1|||null"));
}

// ---- drop-out

void TestStatusForms::dropOutCandidatesByGpaLeaveOutGraduatesAndStudentsWithoutGpa()
{
    // Master of Management (drop-out GPA 2.75), class list "Karyawan": only these students.
    q(QStringLiteral("update tbl_mahasiswa set f_ipk = null where f_progdi_id = 6"));
    // Against the limit of 2.75, D001, D002, D005 and D006 are below it, D004 with 3.50 is above,
    // and D003 has no GPA. D002 is then made a graduate, so D001, D005 and D006 should remain.
    q(QStringLiteral("insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_angkatan, f_semestermasuk, f_daftarkelas_id, f_ipk) "
                     "values ('D001', 'DO SATU', 6, 2024, 1, 3, '2.10'), ('D002', 'DO DUA', 6, 2024, 1, 3, '2.10'), "
                     "('D003', 'DO TIGA', 6, 2024, 1, 3, null), ('D004', 'DO EMPAT', 6, 2024, 1, 3, '3.50'), "
                     "('D005', 'DO LIMA', 6, 2024, 1, 3, '1.00'), ('D006', 'DO ENAM', 6, 2024, 1, 3, '2.00')"));
    q(QStringLiteral("select fn_prosesstatusmahasiswa(f_mahasiswa_id, 7, '2025/2026', 2, 1, 3) from tbl_mahasiswa where f_npm = 'D002'"));
    // D006 on leave (2): still a candidate.
    q(QStringLiteral("select fn_prosesstatusmahasiswa(f_mahasiswa_id, 7, '2026/2027', 1, 1, 2) from tbl_mahasiswa where f_npm = 'D006'"));
    QCOMPARE(q(QStringLiteral("select f_statusaktif from tbl_mahasiswa where f_npm = 'D006'")), QStringLiteral("2"));
    // D005 gets one period on leave and then a later active one, so that the list has to show a
    // leave count of 1 next to the status "1-Aktif".
    q(QStringLiteral("select fn_prosesstatusmahasiswa(f_mahasiswa_id, 7, '2025/2026', 1, 1, 2) from tbl_mahasiswa where f_npm = 'D005'"));
    q(QStringLiteral("select fn_prosesstatusmahasiswa(f_mahasiswa_id, 7, '2026/2027', 1, 1, 1) from tbl_mahasiswa where f_npm = 'D005'"));
    auto *f = fx.open<TfrmMahasiswaDO>();
    // The window opens on the active period set in init.
    QCOMPARE(f->cmbThakad->currentText() + QLatin1Char('-') + f->cmbSemester->columnText(0), QStringLiteral("2026/2027-1"));
    QCOMPARE(f->Grid->rowTexts(0), (QStringList{"NO", "Pilih", "ID MAHASISWA ", "NIM", "NAMA", "JUMLAH CUTI", "STATUS", "IPK MHS", "IPK DO"}));
    SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("6"));
    SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("3"));
    f->btnBrowseClick();
    QCOMPARE(column(f->Grid, TfrmMahasiswaDO::ColNIM), (QStringList{"D001", "D005", "D006"}));
    // D001 has no period in his history, which the list shows as "6-Non Registrasi" with no leave
    // taken.
    QCOMPARE(f->Grid->rowTexts(1).mid(3), (QStringList{"D001", "DO SATU", "0", "6-Non Registrasi", "2.10", "2.75"}));
    QCOMPARE(f->Grid->rowTexts(2).mid(3), (QStringList{"D005", "DO LIMA", "1", "1-Aktif", "1.00", "2.75"}));
    QVERIFY(!f->Grid->isChecked(TfrmMahasiswaDO::ColPilih, 1));
    QVERIFY(f->Grid->isColumnHidden(TfrmMahasiswaDO::ColId));
    // Only the tick column may be edited; the rest of the row is for reading.
    QVERIFY(f->Grid->canEdit(TfrmMahasiswaDO::ColPilih, 1) && !f->Grid->canEdit(TfrmMahasiswaDO::ColNama, 1));
    // "Pilih Semua" ticks and unticks every row.
    f->cekAll->setChecked(true);
    // Setting the box from code does not emit Qt's clicked signal, so the handler has to be called
    // as well.
    f->cekAllClick();
    QVERIFY(f->Grid->isChecked(TfrmMahasiswaDO::ColPilih, 1) && f->Grid->isChecked(TfrmMahasiswaDO::ColPilih, 2));
    f->cekAll->setChecked(false);
    f->cekAllClick();
    QVERIFY(!f->Grid->isChecked(TfrmMahasiswaDO::ColPilih, 1) && !f->Grid->isChecked(TfrmMahasiswaDO::ColPilih, 2));
    // The other criterion empties the list and changes the titles; nothing is left to run.
    f->cmbKategori->setCurrentIndex(1);
    f->cmbKategoriClick();
    // The old candidates were chosen by GPA and do not fit the new criterion, so they must go
    // before a run can be started on them.
    QVERIFY(f->Grid->isEmptyList());
    QCOMPARE(f->Grid->rowTexts(0).mid(1), (QStringList{"Check", "ID MAHASISWA ", "NIM", "NAMA", "JUMLAH CUTI", "STATUS",
                                                        "LAMA STUDI", "BATAS MASA STUDI"}));
    f->BitBtn1Click();
    // No message, question or dialog has been recorded in the whole test, the run on the emptied
    // list included.
    QVERIFY(fx.dialogs->entries.isEmpty());
}

void TestStatusForms::dropOutCandidatesByStudyLengthArePastTheLimit()
{
    auto *f = fx.open<TfrmMahasiswaDO>();
    SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("3"));  // the diploma programme: eight periods
    SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("1"));
    f->cmbKategori->setCurrentIndex(1);
    f->cmbKategoriClick();
    f->btnBrowseClick();
    QVERIFY(!f->Grid->isEmptyList());
    // Works out the candidates without the window: status below 3, and more than 8 periods counted
    // up to 2026/2027 semester 1. They are sorted by NIM because the lists are compared in order.
    const QStringList expected = q(QStringLiteral(
        "select string_agg(f_npm, ',' order by f_npm) from tbl_mahasiswa where f_progdi_id = 3 and f_daftarkelas_id = 1 "
        "and f_statusaktif < 3 and fn_masastudimhs('2026/2027', 1, f_mahasiswa_id) > 8")).split(QLatin1Char(','));
    QCOMPARE(column(f->Grid, TfrmMahasiswaDO::ColNIM), expected);
    for (int r = 1; r < f->Grid->rowCount(); ++r) {
        // The limit is strict: a student in his eighth period is not listed, one in his ninth is.
        QVERIFY(f->Grid->cell(TfrmMahasiswaDO::ColParam1, r).toInt() > 8);
        QCOMPARE(f->Grid->cell(TfrmMahasiswaDO::ColParam2, r), QStringLiteral("8"));
    }
    // Every candidate's photo is cached; selecting a row previews it.
    QVERIFY(QFileInfo::exists(gFotoDir + expected.first() + QStringLiteral(".jpg")));
    // And nothing else is written there.
    QStringList files;
    for (const QString &nim : expected)
        files << nim + QStringLiteral(".jpg");
    // The folder listing is sorted by name to match the NIM order, and must hold exactly one file
    // per candidate.
    QCOMPARE(QDir(gFotoDir).entryList(QDir::Files, QDir::Name), files);
    f->Grid->setCurrentCell(3, 1);
    // The first candidate has a file in the cache, yet the preview must fall back to the default
    // photo.
    QVERIFY(samePicture(f->fotoMhs->pixmap(), m_shell.defaultPhoto()));
}

void TestStatusForms::dropOutRunAsksAndSetsTheLoadedPeriodForStudentsTheServerAccepts()
{
    q(QStringLiteral("update tbl_mahasiswa set f_ipk = null where f_progdi_id = 6"));
    // Three candidates below the limit for three outcomes: D001 is processed, D005 is refused by
    // the server, and D006 is never ticked.
    q(QStringLiteral("insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_angkatan, f_semestermasuk, f_daftarkelas_id, f_ipk) "
                     "values ('D001', 'DO SATU', 6, 2024, 1, 3, '2.10'), ('D005', 'DO LIMA', 6, 2024, 1, 3, '1.00'), "
                     "('D006', 'DO ENAM', 6, 2024, 1, 3, '1.50')"));
    gUserName = QStringLiteral("supervisor");
    auto *f = fx.open<TfrmMahasiswaDO>();
    SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("6"));
    SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("3"));
    f->btnBrowseClick();
    QCOMPARE(column(f->Grid, TfrmMahasiswaDO::ColNIM), (QStringList{"D001", "D005", "D006"}));
    // Nothing ticked: no question, no call, no message.
    f->BitBtn1Click();
    QVERIFY(fx.dialogs->entries.isEmpty());

    // Rows 1 and 2 are D001 and D005, as the order checked above shows.
    f->Grid->setChecked(TfrmMahasiswaDO::ColPilih, 1, true);
    f->Grid->setChecked(TfrmMahasiswaDO::ColPilih, 2, true);
    // The period lists move on after loading; the run keeps to the loaded period.
    SelectComboByText(f->cmbThakad, QStringLiteral("2027/2028"));
    SelectColumnComboByKey(f->cmbSemester, QStringLiteral("2"));
    // Declines the first run, to show that nothing is written before the user agrees.
    fx.dialogs->confirmAnswers.enqueue(false);
    f->BitBtn1Click();
    // Counts the two ticked rows and names the period the list was loaded for, not the 2027/2028
    // semester 2 now chosen in the lists.
    QCOMPARE(fx.recorded(QStringLiteral("confirm")),
             QStringList{QStringLiteral("Anda Yakin Akan Memproses DO 2 Mahasiswa Pada Periode 2026/2027 Semester 1 Ganjil ?")});
    QVERIFY(fx.dialogs->messages().isEmpty());
    // Joined, the two histories are empty only if both are.
    QCOMPARE(history(QStringLiteral("D001")) + history(QStringLiteral("D005")), QString());

    // D005 graduated meanwhile: refused and not counted.
    q(QStringLiteral("select fn_prosesstatusmahasiswa(f_mahasiswa_id, 7, '2025/2026', 2, 1, 3) from tbl_mahasiswa where f_npm = 'D005'"));
    fx.dialogs->clear();
    // No answer is queued this time, and the run is expected to go ahead.
    f->BitBtn1Click();
    // Two were ticked and one was accepted, so the message counts successes and not ticks.
    QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("PROSES DO TELAH DILAKUKAN PADA : 1 MAHASISWA")});
    QCOMPARE(history(QStringLiteral("D001")), QStringLiteral("2026/2027-1-1:5"));
    // Only his graduation is there: the refused run left no drop-out period behind.
    QCOMPARE(history(QStringLiteral("D005")), QStringLiteral("2025/2026-2-1:3"));
    QCOMPARE(history(QStringLiteral("D006")), QString());
    // User and computer must be the ones set for this session, which proves that they reach the
    // server with the run.
    QCOMPARE(q(QStringLiteral("select h.f_username || ' ' || h.f_komputer from tbl_mahasiswahistori h join tbl_mahasiswa m "
                              "using (f_mahasiswa_id) where f_npm = 'D001'")),
             QStringLiteral("supervisor WS-AKADEMIK"));
    // The list stays as it was until the next "&Browse".
    QCOMPARE(f->Grid->rowCount() - 1, 3);
    // The tick stays as well, so a processed student remains marked until the list is loaded
    // again.
    QVERIFY(f->Grid->isChecked(TfrmMahasiswaDO::ColPilih, 1));
}

// ---- leave without notice

void TestStatusForms::leavePostingAsksOnceAndReportsWhenDone()
{
    auto *f = fx.open<TfrmMahasiswaPostingCTL>();
    QCOMPARE(f->memoInfo->toPlainText().split(QLatin1Char('\n')).first(), QStringLiteral(" PERHATIAN : "));
    QCOMPARE(f->memoInfo->toPlainText().split(QLatin1Char('\n')).size(), 4);
    // Some rows with status 0 may exist already, so the result is checked as an increase over this
    // count.
    const QString before = q(QStringLiteral("select count(*) from tbl_mahasiswahistori where f_registrasi = 0"));
    fx.dialogs->confirmAnswers.enqueue(false);
    f->btnProsesClick();
    QCOMPARE(fx.recorded(QStringLiteral("confirm")), QStringList{QStringLiteral("Anda Yakin Ingin Melakukan Proses Cuti Lapor ini  ?")});
    QVERIFY(fx.dialogs->messages().isEmpty());
    // Rejected is also a dialog's initial result, so this says that declining did not accept the
    // window.
    QCOMPARE(f->result(), int(QDialog::Rejected));
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_mahasiswahistori where f_registrasi = 0")), before);

    // Both counts must be read before the posting, because it changes the statuses they are based
    // on.
    const QString active = q(QStringLiteral("select count(*) from tbl_mahasiswa where f_statusaktif = 1"));
    // Active students who have a row in tbl_krs for their own active period. The three parts of
    // the period are compared together, so a plan from another semester does not count.
    const QString registered = q(QStringLiteral(
        "select count(*) from tbl_mahasiswa m where m.f_statusaktif = 1 and exists (select 1 from tbl_krs k, "
        "fn_periodeaktifmhs(m.f_mahasiswa_id) p where k.f_mahasiswa_id = m.f_mahasiswa_id and (k.f_thakad, "
        "k.f_semester, k.f_perkuliahan) = (p.f_thakad, p.f_semester, p.f_perkuliahan))"));
    f->btnProsesClick();
    QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("PROSES POSTING CUTI TIDAK LAPOR SELESAI DILAKUKAN ")});
    QCOMPARE(f->result(), int(QDialog::Accepted));
    // Every active student without KRS became non-active for his active period.
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_mahasiswa where f_statusaktif = 1")), registered);
    // With 100 active students of whom 70 are registered, 70 stay active and 30 rows with status 0
    // are added.
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_mahasiswahistori where f_registrasi = 0")).toInt(),
             before.toInt() + active.toInt() - registered.toInt());
}

// ---- picture

void TestStatusForms::editWindowPicture()
{
    // Picks a currently active student with a leave period in his past, so that the pictured
    // history shows more than one status.
    const QString nim = q(QStringLiteral("select f_npm from tbl_mahasiswa m where f_progdi_id = 1 and f_daftarkelas_id = 1 "
                                         "and exists (select 1 from tbl_mahasiswahistori h where h.f_mahasiswa_id = m.f_mahasiswa_id "
                                         "and f_registrasi = 2) and f_angkatan <= 2024 and f_statusaktif = 1 order by f_npm limit 1"));
    QVERIFY(!nim.isEmpty());
    // A demo photo of the staff records stands in for the student's.
    q(QStringLiteral("update tbl_mahasiswa set f_foto = (select f_foto from tbl_pegawai where f_foto is not null "
                     "order by f_pegawai_id limit 1) where f_npm = '%1'").arg(nim));
    auto *f = fx.open<TfrmMahasiswaStatusAkademik>();
    // Sized before the grab so that the picture has the same dimensions on each run.
    f->resize(1000, 520);
    find(f, QStringLiteral("1"), QStringLiteral("1"), nim);
    QCOMPARE(f->Grid->rowCount() - 1, 4);
    // Selects the second period so that the picture shows a marked row.
    f->Grid->setCurrentCell(2, 2);
    const QPixmap shot = f->grab();
    QVERIFY(!shot.isNull());
    QVERIFY(testsupport::saveShot(shot, QStringLiteral("status_edit_window.png")));
}

QTEST_MAIN(TestStatusForms)

} // namespace test_status_forms_ns

#include "test_status_forms.moc"
