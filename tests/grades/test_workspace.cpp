// The lecturer grade workspaces driven through their handlers against the demo's active period:
// the teaching lists, the four cases of a tick, the payment popup, score entry and save, the
// hand-over, the prints with their letter counts, the grade history and the old-scheme browse.

#include "core/fillers.h"
#include "core/session.h"
#include "grades/registerforms.h"
#include "grades/scoregrid.h"
#include "grades/unitEntriNilaiBrowse.h"
#include "grades/unitHistoriTranskripKBK.h"
#include "grades/unitInputNilaiKBK.h"
#include "grades/unitInputNilaiUAS.h"
#include "grades/unitInputNilaiUTS.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/guard.h"
#include "platform/report.h"
#include "platform/stringgrid.h"
#include "tests/grades/gradesfixture.h"
#include "tests/support/keyboard.h"
#include "tests/support/shots.h"

#include <QDir>
#include <QLabel>
#include <QSpinBox>
#include <QWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace test_workspace_ns {
using namespace gradetest;

namespace {
// The demo lecturer who teaches the fixture's class, Dr. Sri Wahyuni (her id set by init).
QString kDosen;

// The KRS ids of the fixture class by NIM.
QStringList krsIds(RefdataFixture &fx, const QString &jadwal)
{
    // The ids come out ordered by NIM, and the tests rely on this: krs[i] is taken to be the
    // student on grid row i + 1, so krs[0] is row 1 under the header.
    return fx.scalar(QStringLiteral("select string_agg(f_krs_id::text, ',' order by f_npm) from v_krsmhs where "
                                    "f_jadwal_id = %1").arg(jadwal)).split(',');
}
} // namespace

// Qt Test runs init() and cleanup() around each test function and each data row, so every case
// starts on a database set up anew and may change it freely. A typical case prepares its rows,
// calls openWorkspace(), ticks the class with tickClass(), and works inside the modal score window
// through inScoreWindow(), with type() entering the marks. Database changes belong before
// openWorkspace(), or must be followed by another cmbMPKClick(), as in openUtsEntry().
class TestWorkspace : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterGradesForms(); }
    void init();
    void cleanup() { fx.tearDown(); }

    void teachingList_data();
    void teachingList();
    void tick_data();
    void tick();
    void paymentFilter_data();
    void paymentFilter();
    void kbkTickEntrySaveAndHandOver();
    void closingAsksAndSendsOnlyMarkedRows();
    void aMarkTypedAtOnceIsStored();
    void uasFinalMark_data();
    void uasFinalMark();
    void uasAttendanceRules();
    void printsCountLettersOverEveryStudent();
    void uasListMatchesReference();
    void historyDeleteOnlyWhileEditable();
    void escapeOpensTheHistoryOnlyAndEveryRoadOutAsks_data();
    void escapeOpensTheHistoryOnlyAndEveryRoadOutAsks();
    void lecturerKbkLooks();
    void oldBrowseShowsWeightsAndOldCurriculaOnly();

private:
    // A copy of the fixture class with its own letter; its students only when asked.
    QString copyClass(const QString &letter, int participants);
    // order goes into f_urutandosen. teachingList() expects a class to be listed for the user who
    // holds 1 and left out when he holds 2.
    void teach(const QString &jadwal, const QString &dosen, int order)
    {
        fx.db->exec(QStringLiteral("insert into tbl_jadwaldosen (f_jadwal_id, f_pegawai_id, f_urutandosen) values "
                                   "(%1, %2, %3)").arg(jadwal, dosen).arg(order));
    }
    // kind goes into f_jenisujian_id: openUtsEntry() adds a slot of kind 1, init() and the joint
    // case of paymentFilter() one of kind 2. The insert does not name f_tglinputnilai, the column
    // a hand-over fills with today's date.
    void examSlot(const QString &jadwal, int kind)
    {
        fx.db->exec(QStringLiteral("insert into tbl_jadwalujian (f_jadwal_id, f_jenisujian_id, f_tglujian, f_jammulai, "
                                   "f_jamselesai) values (%1, %2, date '2026-12-14', '08:00', '10:00')")
                        .arg(jadwal).arg(kind));
    }
    // The student and period are copied from the KRS row, so the debt lands in the very semester
    // for which fn_saldosemester is asked. An id that matches no KRS row inserts nothing and
    // raises no error.
    void owe(const QString &krs)
    {
        fx.db->exec(QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, "
                                   "f_perkuliahan, f_tahap, f_nilaisaldo) select 1, f_mahasiswa_id, f_thakad, f_semester, "
                                   "f_perkuliahan, 7, 500000 from tbl_krs where f_krs_id = %1").arg(krs));
    }
    // The click handlers are called here directly, each after the choice it belongs to.
    // cmbMPKClick() comes last so that it runs with every combo set. The tests pass mpk 0 for
    // ordinary classes and 1 for a joint host.
    template <class W>
    W *openWorkspace(int mpk = 0)
    {
        auto *w = fx.open<W>();
        w->resize(1200, 600);
        SelectColumnComboByKey(w->cmbDaftarKelas, QStringLiteral("1"));
        w->cmbDaftarKelasClick();
        SelectComboByText(w->cmbThakad, kThakad);
        SelectColumnComboByKey(w->cmbSemester, QStringLiteral("1"));
        w->cmbPerkuliahan->setCurrentIndex(0);
        w->cmbMPK->setCurrentIndex(mpk);
        w->cmbMPKClick();
        return w;
    }
    // Ticks the row of a schedule; false when it is not listed.
    bool tickClass(TLecturerWorkspace *w, const QString &jadwal)
    {
        // Row 0 of the grids holds the headings, so a found schedule has row 1 or higher and
        // anything below that means it is not listed.
        const int row = rowOfKey(w->GridMengajar, jadwal);
        if (row < 1)
            return false;
        w->GridMengajarCheckBoxClick(row);
        return true;
    }
    // Takes a mark through the steps of a real edit: the cell must be editable, the rules hear
    // that the editor opened, and the text reaches the grid only if CellValidate() accepts it.
    // Typing 101 as a UTS mark is refused, for example, and the cell keeps its 0. A failing
    // QVERIFY leaves this helper alone; the caller goes on.
    void type(TLecturerScoreWindow *s, int col, int row, const QString &text)
    {
        QVERIFY(s->Grid->canEdit(col, row));
        s->Rules()->EditorOpened(col, row);
        QString value = text;
        if (s->Rules()->CellValidate(col, row, value))
            s->Grid->setCell(col, row, value);
    }
    // The UTS workspace with entry open and the fixture class ticked.
    void openUtsEntry(TLecturerWorkspace *&w)
    {
        // The window is handed back through the reference parameter because a failing QVERIFY
        // expands to a plain return, which needs a void function. Callers therefore check the
        // pointer before they use it.
        w = openWorkspace<TfrmInputNilaiUTS>();
        examSlot(kJadwal, 1);
        // Existing windows of kind 1 go first, so the row inserted next is the one that decides.
        // It runs from yesterday to five days ahead, which keeps today inside it.
        fx.db->exec(QStringLiteral("delete from tbl_batasinputnilai where f_jenisujian = 1"));
        fx.db->exec(QStringLiteral("insert into tbl_batasinputnilai (f_thakad, f_semester, f_perkuliahan, f_daftarkelas_id, "
                                   "f_jenisujian, f_progdi_id, f_batasawal, f_batasakhir) values ('%1', 1, 1, 1, 1, 0, "
                                   "current_date - 1, current_date + 5)").arg(kThakad));
        // The workspace was opened before the exam slot and the entry window were inserted, so the
        // list is loaded a second time here; EntryAllowed is checked after that.
        w->cmbMPKClick();
        QVERIFY(w->EntryAllowed);
        QVERIFY(tickClass(w, kJadwal));
    }
    // Opens the ticked class's score window for a filter and runs `drive` in it.
    template <class S>
    void inScoreWindow(TLecturerWorkspace *w, int filter, std::function<void(S *)> drive)
    {
        // PaymentFilterClick() opens the score window modally, and the anyModal hook takes the
        // place of the user: drive runs while the click is still in progress. The flag guards
        // against a form of another type or no form at all, where drive and all its checks would
        // be skipped and the test would pass without them. A failed check inside drive ends just
        // the lambda.
        bool shown = false;
        fx.dialogs->anyModal = [&](QWidget *form) {
            if (auto *s = qobject_cast<S *>(form)) {
                shown = true;
                drive(s);
            }
            return 1;
        };
        w->PaymentFilterClick(filter);
        // The hook holds references to this function's locals and parameters, so it must be gone
        // before they are.
        fx.dialogs->anyModal = nullptr;
        QVERIFY(shown);
    }

    RefdataFixture fx;
    // One directory serves the whole run and goes away with the test object. init() points gCdsDir
    // at it, so files written by one test are still there for the next.
    QTemporaryDir m_cds;
};

// The user globals are set again for each case because they are shared by the whole program and a
// test may change them, as oldBrowseShowsWeightsAndOldCurriculaOnly() does with gUserName. setUp()
// has to come first, since the lecturer's id is looked up in the fixture's database.
void TestWorkspace::init()
{
    fx.setUp();
    findClasses(fx);
    kDosen = staffOf(fx, kSri);
    gUserId = kDosen;
    gUserName = QStringLiteral("dosen11");
    gAuthorityGroupId = 2;
    // The slash is needed because file names are appended directly, as in gCdsDir +
    // "rptDaftarNilaiKBK.cds".
    gCdsDir = m_cds.path() + '/';
    gReportDir = QStringLiteral(RUV_TEST_SOURCE_DIR "/../../report/");
    // Lecturers send programme 11: the faculty-wide window of programme 0 applies.
    setUasWindow(fx, 0, -1, 5);
    // The fixture lecturer comes first among the class's lecturers.
    fx.db->exec(QStringLiteral("update tbl_jadwaldosen set f_urutandosen = f_urutandosen + 1 where f_jadwal_id = ") + kJadwal);
    // The update before it moved every lecturer of the class back by one place, so a former 1 is
    // now 2 and place 1 is free for the user.
    teach(kJadwal, kDosen, 1);
    // The slot of kind 2 is what the KBK and UAS workspaces find. Tests on the UTS workspace add
    // their own slot of kind 1.
    examSlot(kJadwal, 2);
}

QString TestWorkspace::copyClass(const QString &letter, int participants)
{
    // Course, programme, class list and period are copied; lecturers and exam slots are not, so a
    // caller that wants the class in a teaching list must add a lecturer with teach().
    const QString id = fx.scalar(QStringLiteral("insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, "
                                                "f_thakad, f_semester, f_perkuliahan, f_kelas) select f_matakuliah_id, "
                                                "f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, f_perkuliahan, '%1' "
                                                "from tbl_jadwal where f_jadwal_id = %2 returning f_jadwal_id")
                                     .arg(letter, kJadwal));
    // The students are moved, not duplicated: their KRS rows now point at the new class, lowest
    // ids first, and the fixture class has that many fewer.
    if (participants > 0)
        fx.db->exec(QStringLiteral("update tbl_krs set f_jadwal_id = %1 where f_krs_id in (select f_krs_id from "
                                   "tbl_krs where f_jadwal_id = %2 order by f_krs_id limit %3)")
                        .arg(id, kJadwal).arg(participants));
    return id;
}

void TestWorkspace::teachingList_data()
{
    // The word in kind selects the setup branch in teachingList(). A word without a branch there
    // would quietly test the unchanged fixture class.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("listed");
    QTest::newRow("main lecturer with participants") << "own" << true;
    QTest::newRow("second lecturer") << "second" << false;
    QTest::newRow("no participants") << "empty" << false;
    QTest::newRow("joint class without participants") << "joint" << true;
    QTest::newRow("joint class, the user its second lecturer") << "joint second" << false;
    QTest::newRow("joint class, two first lecturers, the user named first") << "joint tie" << true;
}

void TestWorkspace::teachingList()
{
    QFETCH(QString, kind);
    QFETCH(bool, listed);
    QString jadwal = kJadwal;
    int mpk = 0;
    if (kind == QLatin1String("second")) {
        // Two students come along so that lack of participants cannot be the reason the class is
        // missing; what remains is the user's second place.
        jadwal = copyClass(QStringLiteral("X"), 2);
        teach(jadwal, staffOf(fx, kBambang), 1);
        teach(jadwal, kDosen, 2);
    } else if (kind == QLatin1String("empty")) {
        // The opposite of the case before: the user is the main lecturer, and the missing
        // participants are the one reason to leave the class out.
        jadwal = copyClass(QStringLiteral("X"), 0);
        teach(jadwal, kDosen, 1);
    } else if (kind == QLatin1String("joint")) {
        jadwal = kJointHost;  // the joint host of programme 0, no participants of its own
        fx.db->exec(QStringLiteral("update tbl_jadwaldosen set f_pegawai_id = %1 where f_jadwal_id = %2").arg(kDosen, kJointHost));
        mpk = 1;
    } else if (kind.startsWith(QLatin1String("joint "))) {
        jadwal = kJointHost;
        // The host's own lecturers are removed first, otherwise their places would compete with
        // the two set below.
        fx.db->exec(QStringLiteral("delete from tbl_jadwaldosen where f_jadwal_id = ") + kJointHost);
        const bool tie = kind == QLatin1String("joint tie");
        // For "joint tie" the user is inserted first with place 1 and the colleague after him,
        // also with place 1. For "joint second" the colleague gets 1 and the user 2.
        teach(jadwal, tie ? kDosen : staffOf(fx, kBambang), 1);
        teach(jadwal, tie ? staffOf(fx, kBambang) : kDosen, tie ? 1 : 2);
        mpk = 1;
    }
    auto *w = openWorkspace<TfrmInputNilaiKBK>(mpk);
    QCOMPARE(rowOfKey(w->GridMengajar, jadwal) > 0, listed);
    if (kind == QLatin1String("own")) {
        const int row = rowOfKey(w->GridMengajar, jadwal);
        // The first ten characters are the seven of the course code and the three of the
        // separator; the course name after them is left unchecked.
        QCOMPARE(w->GridMengajar->cell(TLecturerWorkspace::ColMatakuliah, row).left(10), QStringLiteral("TIF4315 - "));
        QVERIFY(!w->GridMengajar->cell(TLecturerWorkspace::ColJadwalUjian, row).isEmpty());
        QVERIFY(w->GridMengajar->isColumnHidden(TLecturerWorkspace::ColDosen));
        QVERIFY(w->EntryAllowed);
    }
}

void TestWorkspace::tick_data()
{
    // The warning is empty where the tick must pass without a message. The rows differ in what
    // tick() changes before the workspace opens: the slot's input date, the slot itself, or the
    // entry window.
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<int>("editable");
    QTest::addColumn<QString>("buttons");  // input, print, weights, hand-over
    QTest::newRow("handed over") << "handed" << TLecturerWorkspace::kHandedOver << 0 << "0100";
    // Without an exam slot marks may still be entered, but hand-over stays off: it writes its date
    // into the tbl_jadwalujian row, which is gone here.
    QTest::newRow("no final exam") << "noexam" << TLecturerWorkspace::kNoExam << 1 << "1110";
    QTest::newRow("inside the window") << "open" << QString() << 1 << "1111";
    // gGradeEditable is 1 here although the input button is off, so outside the window it is the
    // buttons that hold entry back, not this flag.
    QTest::newRow("outside the window") << "closed" << TLecturerWorkspace::kOutsideWindow << 1 << "0100";
}

void TestWorkspace::tick()
{
    QFETCH(QString, state);
    QFETCH(QString, warning);
    QFETCH(int, editable);
    QFETCH(QString, buttons);
    if (state == QLatin1String("handed"))
        fx.db->exec(QStringLiteral("update tbl_jadwalujian set f_tglinputnilai = current_date where f_jadwal_id = ") + kJadwal);
    if (state == QLatin1String("noexam"))
        fx.db->exec(QStringLiteral("delete from tbl_jadwalujian where f_jadwal_id = ") + kJadwal);
    if (state == QLatin1String("closed"))
        setUasWindow(fx, 0, -10, -1);
    auto *w = openWorkspace<TfrmInputNilaiKBK>();
    QCOMPARE(gGradeEditable, quint8(0));
    // Messages shown while the workspace opened are dropped, so the comparison after the tick sees
    // those of the tick alone.
    fx.dialogs->clear();
    QVERIFY(tickClass(w, kJadwal));
    // The constants are raised to capitals before comparing, because the recorded messages are
    // expected in capitals. An empty warning means that no message at all may appear.
    QCOMPARE(fx.dialogs->messages(), warning.isEmpty() ? QStringList() : QStringList{warning.toUpper()});
    QCOMPARE(int(gGradeEditable), editable);
    // Each button gives one digit, 1 for enabled, in the order input, print, weights, hand-over.
    // "0100" thus means that printing is all that is left.
    const QString got = QString::number(w->btnInputNilai->isEnabled()) + QString::number(w->btnCetak->isEnabled()) +
                        QString::number(w->btnUbahBobot->isEnabled()) + QString::number(w->btnSerahTerima->isEnabled());
    QCOMPARE(got, buttons);
    QCOMPARE(w->SelectedScheduleId, kJadwal);
    // One tick at most, a click on the ticked box keeps it.
    w->GridMengajarCheckBoxClick(rowOfKey(w->GridMengajar, kJadwal));
    QVERIFY(w->GridMengajar->isChecked(TLecturerWorkspace::ColEntri, rowOfKey(w->GridMengajar, kJadwal)));
}

void TestWorkspace::paymentFilter_data()
{
    QTest::addColumn<bool>("joint");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("condition");  // over the class's KRS rows
    // A balance of exactly 0 counts as paid, so a student who owes nothing belongs to this side
    // and not to the other.
    const QString paid = QStringLiteral("fn_saldosemester(f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan) >= 0");
    const QString unpaid = QStringLiteral("fn_saldosemester(f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan) < 0");
    QTest::newRow("own, paid only") << false << 0 << paid;
    QTest::newRow("own, unpaid only") << false << 1 << unpaid;
    QTest::newRow("own, everyone") << false << 2 << QStringLiteral("true");
    QTest::newRow("joint, paid only") << true << 0 << paid;
    QTest::newRow("joint, unpaid only") << true << 1 << unpaid;
    QTest::newRow("joint, everyone") << true << 2 << QStringLiteral("true");
}

void TestWorkspace::paymentFilter()
{
    QFETCH(bool, joint);
    QFETCH(int, filter);
    QFETCH(QString, condition);
    const QStringList krs = krsIds(fx, kJadwal);
    owe(krs[1]);
    owe(krs[4]);
    // Paid what he was billed: balance 0, paid up.
    fx.db->exec(QStringLiteral("delete from tbl_keuangan where f_statuslunas = 0 and f_mahasiswa_id = (select "
                               "f_mahasiswa_id from tbl_krs where f_krs_id = %1)").arg(krs[0]));
    // The row keeps its amount of 500000 but is marked as settled, so the filter has to go by the
    // balance and not by the mere presence of a bill. The last check below expects this student
    // under paid only and not under unpaid only.
    fx.db->exec(QStringLiteral("insert into tbl_keuangan (f_jeniskeuangan_id, f_mahasiswa_id, f_thakad, f_semester, "
                               "f_perkuliahan, f_tahap, f_nilaisaldo, f_statuslunas) select 1, f_mahasiswa_id, f_thakad, "
                               "f_semester, f_perkuliahan, 8, 500000, 1 from tbl_krs where f_krs_id = %1").arg(krs[0]));
    QString jadwal = kJadwal;
    if (joint) {
        // The class becomes a member of the joint host, taught by the lecturer.
        jadwal = kJointHost;
        // The students' KRS rows keep pointing at the member class, so ticking the host has to
        // gather them through f_jadwalgabungan_id.
        fx.db->exec(QStringLiteral("update tbl_jadwal set f_jadwalgabungan_id = %1 where f_jadwal_id = %2").arg(kJointHost, kJadwal));
        fx.db->exec(QStringLiteral("update tbl_jadwaldosen set f_pegawai_id = %1 where f_jadwal_id = %2").arg(kDosen, kJointHost));
        examSlot(jadwal, 2);
    }
    // The expected ids are read from the member class in the joint case too, since the host has no
    // participants of its own.
    const QString expected = fx.scalar(QStringLiteral("select string_agg(f_krs_id::text, ',' order by f_krs_id) from "
                                                      "v_krsmhs where f_jadwal_id = %1 and %2").arg(kJadwal, condition));
    auto *w = openWorkspace<TfrmInputNilaiKBK>(joint ? 1 : 0);
    QVERIFY(tickClass(w, jadwal));
    inScoreWindow<TfrmInputNilaiKBK1>(w, filter, [&](TfrmInputNilaiKBK1 *s) {
        QStringList shown = columnTexts(s->Grid, TfrmInputNilaiKBK1::ColKrsId);
        // The ids are compared as numbers to match the order of the query; as text, 10 would sort
        // before 9.
        std::sort(shown.begin(), shown.end(), [](const QString &a, const QString &b) { return a.toLongLong() < b.toLongLong(); });
        QCOMPARE(shown.join(','), expected);
        // Student 1 owes and must be missing under filter 0 alone; student 0 has settled his bill
        // and must be missing under filter 1 alone.
        QCOMPARE(shown.contains(krs[1]), filter != 0);
        QCOMPARE(shown.contains(krs[0]), filter != 1);
    });
}

void TestWorkspace::kbkTickEntrySaveAndHandOver()
{
    setKbkWeights(fx, kJadwal, {20, 20, 20, 20, 10, 10});
    auto *w = openWorkspace<TfrmInputNilaiKBK>();
    QVERIFY(tickClass(w, kJadwal));
    QVERIFY(w->btnSerahTerima->isEnabled());
    // The lecturer's weights dialog: 30/30/10/10/10/10.
    fx.onDialog<TfrmBobotNilaiKBKDosen>(QStringLiteral("frmBobotNilaiKBKDosen"), [](TfrmBobotNilaiKBKDosen *d) {
        // Reading 20 first shows that the dialog loaded the stored weights. The last two fields
        // are left at 10, so the new weights again add up to 100: 30 + 30 + 10 + 10 + 10 + 10.
        QCOMPARE(d->edtUjiTulisBobot->value(), 20);
        d->edtUjiTulisBobot->setValue(30);
        d->edtMakalahBobot->setValue(30);
        d->edtModelBobot->setValue(10);
        d->edtPresentasiBobot->setValue(10);
        d->btnSimpanClick();
    });
    w->btnUbahBobotClick();
    const QString krs = krsIds(fx, kJadwal).first();
    inScoreWindow<TfrmInputNilaiKBK1>(w, TLecturerWorkspace::Everyone, [&](TfrmInputNilaiKBK1 *s) {
        // The headings prove that the score window reads the weights just saved. The final mark
        // cannot, because the scores typed below come to 75 under the former weights as well.
        QCOMPARE(s->Grid->cell(TfrmInputNilaiKBK1::ColUjiTulis, 0), QStringLiteral("UJI TULIS\n30%"));
        QCOMPARE(s->Grid->cell(TfrmInputNilaiKBK1::ColLain, 0), QStringLiteral("NILAI LAIN\n10%"));
        QVERIFY(s->edtMatakuliah->text().startsWith(QStringLiteral("TIF4315 - ")));
        QCOMPARE(s->Grid->cell(TfrmInputNilaiKBK1::ColKrsId, 1), krs);
        // With the new weights these give 24 + 21 + 9 + 6 + 10 + 5 = 75.00, which the programme's
        // scale turns into B+. The loop relies on the six score columns standing side by side from
        // ColUjiTulis on.
        const QStringList scores = {"80", "70", "90", "60", "100", "50"};
        for (int i = 0; i < 6; ++i)
            type(s, TfrmInputNilaiKBK1::ColUjiTulis + i, 1, scores[i]);
        // Reopening an editor keeps the mark here.
        s->Rules()->EditorOpened(TfrmInputNilaiKBK1::ColUjiTulis, 1);
        QCOMPARE(s->Grid->cell(TfrmInputNilaiKBK1::ColStatus, 1), ScoreGridRules::kEdited);
        s->btnSimpanClick();
        QCOMPARE(s->Grid->cell(TfrmInputNilaiKBK1::ColNA, 1), QStringLiteral("75.00"));
        QCOMPARE(s->Grid->cell(TfrmInputNilaiKBK1::ColHuruf, 1), QStringLiteral("B+"));
        QCOMPARE(s->Grid->cell(TfrmInputNilaiKBK1::ColUser, 1), QStringLiteral("dosen11"));
        // Once saved, no row may count as pending, or closing the window would ask about marks
        // that are already stored.
        QVERIFY(!s->GradesChanged());
    });
    QCOMPARE(krsRow(fx, krs, {"f_totalnilai", "f_nilaihuruf"}), QStringLiteral("75.00|B+"));

    // Hand-over: today's date on the slot and in the list, no tick left.
    fx.dialogs->clear();
    w->btnSerahTerimaClick();
    QCOMPARE(fx.recorded(QStringLiteral("confirm")), QStringList{TLecturerWorkspace::kHandOverPrompt});
    QCOMPARE(fx.scalar(QStringLiteral("select f_tglinputnilai = current_date from tbl_jadwalujian where f_jadwal_id = %1 "
                                      "and f_jenisujian_id = 2").arg(kJadwal)),
             QStringLiteral("t"));
    // The hand-over clears the selection, so the class has to be ticked again before the next
    // check.
    QVERIFY(w->SelectedScheduleId.isEmpty());
    const int row = rowOfKey(w->GridMengajar, kJadwal);
    QCOMPARE(w->GridMengajar->cell(TLecturerWorkspace::ColTglInput, row),
             QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // A new tick refuses editing inside the window.
    QVERIFY(tickClass(w, kJadwal));
    // The entry window set by init() is still open, so it is the date written by the hand-over
    // that locks the class.
    QCOMPARE(gGradeEditable, quint8(0));
    inScoreWindow<TfrmInputNilaiKBK1>(w, TLecturerWorkspace::Everyone, [](TfrmInputNilaiKBK1 *s) {
        QVERIFY(!s->Grid->canEdit(TfrmInputNilaiKBK1::ColUjiTulis, 1));
    });
}

void TestWorkspace::closingAsksAndSendsOnlyMarkedRows()
{
    TLecturerWorkspace *w = nullptr;
    openUtsEntry(w);
    QVERIFY(w);
    const QStringList krs = krsIds(fx, kJadwal);
    // The refusal has to come first: it expects no stored mark, and the second pass leaves 100.00
    // in the same KRS row.
    for (bool ok : {false, true}) {
        fx.dialogs->confirmAnswers.enqueue(ok);
        inScoreWindow<TfrmInputNilaiUTS1>(w, TLecturerWorkspace::Everyone, [&](TfrmInputNilaiUTS1 *s) {
            fx.dialogs->clear();
            type(s, TfrmInputNilaiUTS1::ColUts, 2, QStringLiteral("101"));  // refused, row unmarked
            // The grid shows 0 for a mark that was never entered, while the database holds null;
            // that is why the last check of the loop expects an empty text for this row.
            QCOMPARE(s->Grid->cell(TfrmInputNilaiUTS1::ColUts, 2), QStringLiteral("0"));
            QVERIFY(!s->Rules()->isMarked(2));
            type(s, TfrmInputNilaiUTS1::ColUts, 1, QStringLiteral("100"));
            QVERIFY(s->Rules()->isMarked(1));
            s->close();
            QCOMPARE(fx.recorded(QStringLiteral("confirm")).size(), 1);
        });
        // Answering no leaves the column null, answering yes stores the mark. The unmarked second
        // row stays null either way, so saving does not send the 0 it shows.
        QCOMPARE(krsRow(fx, krs[0], {"f_nilaiuts"}), ok ? QStringLiteral("100.00") : QString());
        QCOMPARE(krsRow(fx, krs[1], {"f_nilaiuts"}), QString());
    }
}

// The window opens ready for the first mark: "80" and Enter typed at once land in the first
// score cell and mark the row.
void TestWorkspace::aMarkTypedAtOnceIsStored()
{
    TLecturerWorkspace *w = nullptr;
    openUtsEntry(w);
    QVERIFY(w);
    inScoreWindow<TfrmInputNilaiUTS1>(w, TLecturerWorkspace::Everyone, [&](TfrmInputNilaiUTS1 *s) {
        s->show();
        s->activateWindow();
        // Without an active window there is no focus widget, and the key events below would have
        // no target.
        QVERIFY(QTest::qWaitForWindowActive(s));
        QCOMPARE(QApplication::focusWidget(), s->Grid);
        // The focus widget is looked up again for each character because the first key opens the
        // cell editor, which then takes the focus. Sending both keys to the grid would not be what
        // a user's typing does.
        for (const QChar c : QStringLiteral("80"))
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The view commits and closes the editor from its event queue.
        QTRY_COMPARE(s->Grid->cell(TfrmInputNilaiUTS1::ColUts, 1), QStringLiteral("80"));
        QVERIFY(s->Rules()->isMarked(1));
        // The row typed in shows lime; the next keeps its band.
        QCOMPARE(s->Grid->cellStyle(TfrmInputNilaiUTS1::ColUts, 1).background, QColor(0, 255, 0));
        QCOMPARE(s->Grid->cellStyle(TfrmInputNilaiUTS1::ColUts, 2).background, QColor(Qt::white));
        // The pending mark is given up on purpose, so that hiding the window raises no question
        // about saving.
        s->Rules()->setChanged(false);
        s->hide();
    });
}

void TestWorkspace::uasFinalMark_data()
{
    QTest::addColumn<int>("meetings");
    QTest::addColumn<QList<int>>("weights");  // attendance, assignment, UTS, UAS
    QTest::addColumn<QList<int>>("marks");    // attendance, assignment, UTS, UAS
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("stored");
    // 14 of 14 meetings at weight 10 give 10, and 80, 70 and 90 at 20, 30 and 40 percent give 16,
    // 21 and 36, together 83.
    QTest::newRow("whole") << 14 << QList<int>{10, 20, 30, 40} << QList<int>{14, 80, 70, 90} << "83" << "83.00";
    // 13 of 14 meetings at weight 10 give 9.285714..., shown in the raw mark with fifteen
    // significant digits and stored with two decimals as 9.29.
    QTest::newRow("fifteen digits") << 14 << QList<int>{10, 20, 30, 40} << QList<int>{13, 0, 0, 0}
                                    << "9.28571428571429" << "9.29";
    // 1 of 40 meetings at weight 1 gives 0.025 and 57 at 1 percent gives 0.57. The sum 0.595 lies
    // exactly between two stored values and has to go up to 0.60.
    QTest::newRow("half up") << 40 << QList<int>{1, 1, 0, 98} << QList<int>{1, 57, 0, 0} << "0.595" << "0.60";
}

void TestWorkspace::uasFinalMark()
{
    QFETCH(int, meetings);
    QFETCH(QList<int>, weights);
    QFETCH(QList<int>, marks);
    QFETCH(QString, raw);
    QFETCH(QString, stored);
    // The update that follows changes nothing unless the class has a row in tbl_bobotnilai, so
    // this call comes before it.
    fx.db->exec(QStringLiteral("select fn_cekbobotnilai(%1)").arg(kJadwal));
    fx.db->exec(QStringLiteral("update tbl_bobotnilai set f_jumlahkehadiran = %1, f_bobotabsen = %2, f_bobottugas = %3, "
                               "f_bobotuts = %4, f_bobotuas = %5 where f_jadwal_id = %6")
                    .arg(meetings).arg(weights[0]).arg(weights[1]).arg(weights[2]).arg(weights[3]).arg(kJadwal));
    const QString krs = krsIds(fx, kJadwal).first();
    // The UTS mark is written straight to the KRS row because this test types just attendance,
    // assignment and UAS in the score window.
    fx.db->exec(QStringLiteral("update tbl_krs set f_nilaiuts = %1 where f_krs_id = %2").arg(marks[2]).arg(krs));
    auto *w = openWorkspace<TfrmInputNilaiUAS>();
    QVERIFY(tickClass(w, kJadwal));
    inScoreWindow<TfrmInputNilaiUAS1>(w, TLecturerWorkspace::Everyone, [&](TfrmInputNilaiUAS1 *s) {
        QCOMPARE(s->Grid->cell(TfrmInputNilaiUAS1::ColKrsId, 1), krs);
        type(s, TfrmInputNilaiUAS1::ColAbsen, 1, QString::number(marks[0]));
        type(s, TfrmInputNilaiUAS1::ColTugas, 1, QString::number(marks[1]));
        type(s, TfrmInputNilaiUAS1::ColUas, 1, QString::number(marks[3]));
        // The raw mark is read before saving, so it shows the window's own calculation; the stored
        // value is checked once the rows are saved.
        QCOMPARE(s->RawFinalMark(1), raw);
        s->SaveEditedRows();
        QCOMPARE(s->Grid->cell(TfrmInputNilaiUAS1::ColNA, 1), stored);
    });
    QCOMPARE(krsRow(fx, krs, {"f_totalnilai"}), stored);
    // The server's own recompute stores the same.
    fx.db->exec(QStringLiteral("select fn_updatenilaiakhir(%1)").arg(kJadwal));
    // The recompute runs over the same row after the window saved it, so a difference in rounding
    // between the two ways would show here.
    QCOMPARE(krsRow(fx, krs, {"f_totalnilai"}), stored);
}

void TestWorkspace::uasAttendanceRules()
{
    fx.db->exec(QStringLiteral("select fn_cekbobotnilai(%1)").arg(kJadwal));
    fx.db->exec(QStringLiteral("update tbl_bobotnilai set f_jumlahkehadiran = 0, f_bobotabsen = 10, f_bobottugas = 20, "
                               "f_bobotuts = 30, f_bobotuas = 40 where f_jadwal_id = ") + kJadwal);
    const QString krs = krsIds(fx, kJadwal).first();
    // An attendance of 5 lies above the single meeting that a stored 0 is read as, which sets up
    // the refusal on row 1.
    fx.db->exec(QStringLiteral("update tbl_krs set f_nilaiabsen = 5 where f_krs_id = ") + krs);
    auto *w = openWorkspace<TfrmInputNilaiUAS>();
    QVERIFY(tickClass(w, kJadwal));
    inScoreWindow<TfrmInputNilaiUAS1>(w, TLecturerWorkspace::Everyone, [&](TfrmInputNilaiUAS1 *s) {
        QCOMPARE(s->Meetings, 1);  // 0 meetings read as 1
        QCOMPARE(s->Grid->cell(TfrmInputNilaiUAS1::ColAbsen, 0), QStringLiteral("  A B S E N  \r\n10 %"));
        fx.dialogs->clear();
        // A new assignment mark on a row whose attendance exceeds the meetings becomes 0.
        type(s, TfrmInputNilaiUAS1::ColTugas, 1, QStringLiteral("75"));
        QCOMPARE(fx.dialogs->messages(), QStringList{TfrmInputNilaiUAS1::kAbsenAboveMeetings});
        QCOMPARE(s->Grid->cell(TfrmInputNilaiUAS1::ColTugas, 1), QStringLiteral("0"));
        // The assignment mark was turned into 0 and not rejected, so the row still counts as
        // edited and will be saved.
        QVERIFY(s->Rules()->isMarked(1));
        // An attendance equal to the meetings passes.
        fx.dialogs->clear();
        type(s, TfrmInputNilaiUAS1::ColAbsen, 2, QStringLiteral("1"));
        QVERIFY(fx.dialogs->messages().isEmpty());
        QCOMPARE(s->Grid->cell(TfrmInputNilaiUAS1::ColAbsen, 2), QStringLiteral("1"));
        // Taken in the shot of the score window with its weighted headers.
        if (!testsupport::shotDir().isEmpty()) {
            s->resize(1200, 400);
            s->show();
            QCoreApplication::processEvents();
            QVERIFY(testsupport::saveShot(s->grab(), QStringLiteral("uas-score-window.png")));
        }
    });
}

void TestWorkspace::printsCountLettersOverEveryStudent()
{
    const QStringList krs = krsIds(fx, kJadwal);
    // Four students: A-, B+, B and one without a letter; the others leave the class.
    const QString other = copyClass(QStringLiteral("X"), 0);
    // The first four students by NIM stay and the rest move to the empty copy. The class must have
    // more than four students, as an empty list between the brackets would not be valid SQL.
    fx.db->exec(QStringLiteral("update tbl_krs set f_jadwal_id = %1 where f_krs_id in (%2)").arg(other, krs.mid(4).join(',')));
    const QStringList letters = {"A-", "B+", "B"};
    for (int i = 0; i < 3; ++i)
        fx.db->exec(QStringLiteral("update tbl_krs set f_nilaihuruf = '%1' where f_krs_id = %2").arg(letters[i], krs[i]));
    // The student without a letter also owes, so a print that followed the paid-only filter would
    // count three participants instead of four.
    owe(krs[3]);
    for (const char *kind : {"KBK", "UAS"}) {
        // The cast gives both branches of the conditional one common pointer type; the UAS window
        // then converts to the base by itself.
        TLecturerWorkspace *w = QLatin1String(kind) == QLatin1String("KBK")
                                    ? static_cast<TLecturerWorkspace *>(openWorkspace<TfrmInputNilaiKBK>())
                                    : openWorkspace<TfrmInputNilaiUAS>();
        QVERIFY(tickClass(w, kJadwal));
        w->PaymentFilter = TLecturerWorkspace::PaidOnly;  // the print ignores it
        w->btnCetakClick();
        QCOMPARE(fx.dialogs->errors(), QStringList());
        QCOMPARE(w->ParticipantCount, 4);
        // A- counts under A, B+ and B under B, and the student without a letter under none. The
        // letters therefore add up to 3 while the participants number 4.
        QCOMPARE(w->Letters.count, (std::array<int, 5>{1, 2, 0, 0, 0}));
        QCOMPARE(w->frReport1->variable(QStringLiteral("peserta")).toInt(), 4);
        QCOMPARE(w->frReport1->variable(QStringLiteral("a")).toString(), QStringLiteral("1"));
        QCOMPARE(w->frReport1->variable(QStringLiteral("b")).toString(), QStringLiteral("2"));
        QVERIFY(QFile::exists(gCdsDir + (QLatin1String(kind) == QLatin1String("KBK")
                                             ? QStringLiteral("rptDaftarNilaiKBK.cds")
                                             : QStringLiteral("rptDaftarNilaiUAS.cds"))));
        w->close();
    }
}

void TestWorkspace::uasListMatchesReference()
{
    fx.db->exec(QStringLiteral("select fn_cekbobotnilai(%1)").arg(kJadwal));
    fx.db->exec(QStringLiteral("update tbl_bobotnilai set f_jumlahkehadiran = 14, f_bobotabsen = 10, f_bobottugas = 20, "
                               "f_bobotuts = 30, f_bobotuas = 40 where f_jadwal_id = ") + kJadwal);
    const QStringList krs = krsIds(fx, kJadwal);
    // Full attendance with 80, 70 and 90 gives 83.00. The second student gets 7.14 + 12 + 16.5 +
    // 16, stored as 51.64.
    fx.db->exec(QStringLiteral("select fn_prosesinputnilai(%1, 14, 80, 70, 90, 0, 'dosen11', 'WS')").arg(krs[0]));
    fx.db->exec(QStringLiteral("select fn_prosesinputnilai(%1, 10, 60, 55, 40, 0, 'dosen11', 'WS')").arg(krs[1]));
    // Only the second student owes, whatever the demo ledger says.
    fx.db->exec(QStringLiteral("delete from tbl_keuangan where f_statuslunas = 0 and f_mahasiswa_id in (select "
                               "f_mahasiswa_id from tbl_krs where f_jadwal_id = %1)").arg(kJadwal));
    owe(krs[1]);
    auto *w = openWorkspace<TfrmInputNilaiUAS>();
    QVERIFY(tickClass(w, kJadwal));
    w->btnCetakClick();
    QCOMPARE(fx.dialogs->errors(), QStringList());
    // The pattern matches a date such as 14 Dec 2026 and replaces it with a fixed word, since a
    // printed date changes from day to day and the reference text does not.
    compareWithReference(w->frReport1, QRegularExpression(QStringLiteral("\\d\\d \\S{3} \\d{4}")),
                         QStringLiteral("<DATE>"), QStringLiteral("rptDaftarNilaiUAS.txt"));
}

void TestWorkspace::historyDeleteOnlyWhileEditable()
{
    const QString mhs = fx.scalar(QStringLiteral("select f_mahasiswa_id from v_krsmhs where f_jadwal_id = %1 order by "
                                                 "f_npm limit 1").arg(kJadwal));
    const QString mk = fx.scalar(QStringLiteral("select f_matakuliah_id from tbl_jadwal where f_jadwal_id = ") + kJadwal);
    // No transcript row: empty fields, no delete.
    {
        // Editing is allowed here, so the missing transcript row is what keeps the delete button
        // off.
        TfrmHistoriTranskripKBK d(mhs, mk, true);
        d.FormCreate();
        QVERIFY(d.txtNilai->text().isEmpty());
        QVERIFY(!d.btnHapus->isEnabled());
    }
    const QString krs = krsIds(fx, kJadwal).first();
    setKbkWeights(fx, kJadwal, {20, 20, 20, 20, 10, 10});
    // With weights that add up to 100, six marks of 90 give 90, hence the A read below. The save
    // also writes the transcript row that the rest of the test deletes.
    fx.db->exec(QStringLiteral("select fn_prosesinputnilai_kbk(%1, 90, 90, 90, 90, 90, 90, 'x', 'y')").arg(krs));
    const QString ipkBefore = fx.scalar(QStringLiteral("select coalesce(f_ipk, '') from tbl_mahasiswa where f_mahasiswa_id = ") + mhs);
    QVERIFY(fx.count(QStringLiteral("select count(*) from tbl_transkrip where f_mahasiswa_id = %1 and f_matakuliah_id = %2")
                         .arg(mhs, mk)) == 1);
    // A class that may no longer be edited keeps the entry.
    {
        TfrmHistoriTranskripKBK d(mhs, mk, false);
        d.FormCreate();
        QCOMPARE(d.txtNilai->text(), QStringLiteral("A"));
        QVERIFY(!d.btnHapus->isEnabled());
    }
    // Through the score window: Escape on the row, Yes deletes, the IPK follows.
    auto *w = openWorkspace<TfrmInputNilaiKBK>();
    QVERIFY(tickClass(w, kJadwal));
    bool seen = false;
    // The hook is written out here because the history dialog opens from within the score window.
    // The score window is met by anyModal, the history by the handler registered under its name.
    fx.dialogs->anyModal = [&](QWidget *form) {
        if (auto *s = qobject_cast<TfrmInputNilaiKBK1 *>(form)) {
            s->Grid->setCurrentCell(TfrmInputNilaiKBK1::ColUjiTulis, 1);
            fx.dialogs->modalHandlers[QStringLiteral("frmHistoriTranskripKBK")] = [&](QWidget *h) {
                auto *d = static_cast<TfrmHistoriTranskripKBK *>(h);
                seen = true;
                // The check sits in a small lambda of its own because QVERIFY returns without a
                // value, and the handler around it has to return an int.
                [&] { QVERIFY(d->btnHapus->isEnabled()); }();
                d->btnHapusClick();
                return 1;
            };
            // The current cell was set to row 1 first, since the history opened here has to be
            // that of the student whose transcript entry is counted afterwards.
            s->GridEscape();
        }
        return 1;
    };
    w->PaymentFilterClick(TLecturerWorkspace::Everyone);
    fx.dialogs->anyModal = nullptr;
    QVERIFY(seen);
    QCOMPARE(fx.recorded(QStringLiteral("question")), QStringList{TfrmHistoriTranskripKBK::kAskDelete});
    QCOMPARE(fx.count(QStringLiteral("select count(*) from tbl_transkrip where f_mahasiswa_id = %1 and f_matakuliah_id = %2")
                          .arg(mhs, mk)),
             0);
    // The IPK kept on the student is compared with a fresh calculation, so a deletion that left
    // the old summary behind would fail.
    QCOMPARE(fx.scalar(QStringLiteral("select coalesce(f_ipk, '') from tbl_mahasiswa where f_mahasiswa_id = ") + mhs),
             fx.scalar(QStringLiteral("select fn_ipkmhs(%1)").arg(mhs)));
    Q_UNUSED(ipkBefore);
}

// A score typed in, Escape on its row: the history opens and closes, the window stays with the
// score pending. Every road out of the window then asks before the score could be lost.
void TestWorkspace::escapeOpensTheHistoryOnlyAndEveryRoadOutAsks_data()
{
    // road selects the branch at the end of the test; any word without a branch of its own clicks
    // the Tutup button. save is the answer given to the one question expected.
    QTest::addColumn<QString>("road");
    QTest::addColumn<bool>("save");
    QTest::newRow("close box, saved") << "close box" << true;
    QTest::newRow("close box, not saved") << "close box" << false;
    QTest::newRow("window closed by the system (Alt+F4)") << "system" << true;
    QTest::newRow("Escape reaching the window") << "escape" << true;
    QTest::newRow("Tutup") << "tutup" << true;
}

void TestWorkspace::escapeOpensTheHistoryOnlyAndEveryRoadOutAsks()
{
    QFETCH(QString, road);
    QFETCH(bool, save);
    setKbkWeights(fx, kJadwal, {20, 20, 20, 20, 10, 10});
    auto *w = openWorkspace<TfrmInputNilaiKBK>();
    QVERIFY(tickClass(w, kJadwal));
    const QString krs = krsIds(fx, kJadwal).first();
    int histories = 0;
    fx.dialogs->modalHandlers[QStringLiteral("frmHistoriTranskripKBK")] = [&](QWidget *) {
        ++histories;
        // The history is closed without deleting anything; the counter tells how often it was
        // opened.
        return 0;
    };
    fx.dialogs->confirmAnswers.enqueue(save);
    inScoreWindow<TfrmInputNilaiKBK1>(w, TLecturerWorkspace::Everyone, [&](TfrmInputNilaiKBK1 *s) {
        s->show();
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s));
        QCOMPARE(QApplication::focusWidget(), s->Grid);
        keyboard::type(QStringLiteral("80\n"));
        QTRY_COMPARE(s->Grid->cell(TfrmInputNilaiKBK1::ColUjiTulis, 1), QStringLiteral("80"));
        // Questions are counted from here on, so the two counts below concern Escape and the road
        // out and nothing earlier.
        fx.dialogs->clear();
        keyboard::press(Qt::Key_Escape);
        QCOMPARE(histories, 1);
        // A close that Escape had merely queued would take effect here, before the window is
        // checked to be still visible.
        QCoreApplication::processEvents();
        QVERIFY(s->isVisible());
        QVERIFY(s->GradesChanged());
        QCOMPARE(fx.recorded(QStringLiteral("confirm")).size(), 0);
        if (road == QLatin1String("close box")) {
            s->close();
        } else if (road == QLatin1String("system")) {
            // This closes the native window, the route of a close request from the system, and not
            // the widget as the close box case does.
            s->windowHandle()->close();
        } else if (road == QLatin1String("escape")) {
            // With the focus on a button the grid does not receive the key, so Escape reaches the
            // window itself. The count of histories at the end confirms that no second one opened.
            s->btnSimpan->setFocus();
            keyboard::press(Qt::Key_Escape);
        } else {
            QTest::mouseClick(s->btnTutup, Qt::LeftButton);
        }
        QTRY_VERIFY(!s->isVisible());
        QCOMPARE(fx.recorded(QStringLiteral("confirm")).size(), 1);
        QCOMPARE(histories, 1);
    });
    // The score is stored if the answer was yes; otherwise the column is still null and reads as
    // an empty text.
    QCOMPARE(krsRow(fx, krs, {"f_ujitulis"}), save ? QStringLiteral("80.00") : QString());
}

// The lecturer's KBK windows as lecturers know them: the score window hides only the KRS id
// after a load; the weights dialog lists UTS, UAS, MODEL, PRESENTASI, TUGAS, ABSEN top to bottom.
void TestWorkspace::lecturerKbkLooks()
{
    setKbkWeights(fx, kJadwal, {20, 20, 20, 20, 10, 10});
    auto *w = openWorkspace<TfrmInputNilaiKBK>();
    QVERIFY(tickClass(w, kJadwal));
    inScoreWindow<TfrmInputNilaiKBK1>(w, TLecturerWorkspace::Everyone, [&](TfrmInputNilaiKBK1 *s) {
        QStringList hidden;
        for (int col = 0; col < s->Grid->colCount(); ++col)
            if (s->Grid->isColumnHidden(col))
                hidden << s->Grid->cell(col, 0);
        QCOMPARE(hidden, QStringList{QStringLiteral("ID KRS")});
    });
    TfrmBobotNilaiKBKDosen d(kJadwal);
    d.FormCreate();
    // The dialog is really shown because the checks below read positions on the screen and move
    // the keyboard focus, which need a finished layout and an active window.
    d.show();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QList<QPair<int, QString>> rows;
    // Each spin box is paired with the label to its left whose top lies within half the box's
    // height of its own. Labels reading "%" are skipped. A box without such a label yields an
    // empty name, which fails the comparison.
    for (QSpinBox *spin : d.findChildren<QSpinBox *>()) {
        QString label;
        const int y = spin->mapTo(&d, QPoint(0, 0)).y();
        for (QLabel *l : d.findChildren<QLabel *>())
            if (l->text() != QLatin1String("%") && qAbs(l->mapTo(&d, QPoint(0, 0)).y() - y) < spin->height() / 2
                && l->x() < spin->x())
                label = l->text();
        rows.append({y, label});
    }
    // The pairs sort by their vertical position first, so the labels come out from top to bottom
    // whatever order findChildren() returned.
    std::sort(rows.begin(), rows.end());
    QStringList order;
    for (const auto &r : rows)
        order << r.second;
    QCOMPARE(order, QStringList({"UTS", "UAS", "MODEL", "PRESENTASI", "TUGAS", "ABSEN"}));
    // Tab follows the same order.
    d.edtUjiTulisBobot->setFocus(Qt::TabFocusReason);
    QStringList tabbed;
    for (int i = 0; i < 6; ++i) {
        // The name is noted before Tab is pressed, so the first entry is the field that was given
        // the focus and six rounds cover the six fields.
        tabbed << QApplication::focusWidget()->objectName();
        keyboard::press(Qt::Key_Tab);
    }
    // Object names and labels do not match word for word: the second field is edtMakalahBobot,
    // while the label in second place reads UAS. Keep this in mind when changing either list.
    QCOMPARE(tabbed, QStringList({"edtUjiTulisBobot", "edtMakalahBobot", "edtModelBobot", "edtPresentasiBobot",
                                  "edtSimulasiBobot", "edtLainnyaBobot"}));
}

void TestWorkspace::oldBrowseShowsWeightsAndOldCurriculaOnly()
{
    // A class of a course of curriculum 2005 beside the demo's classes of 2024.
    fx.db->exec(QStringLiteral("insert into tbl_kurikulum values (2005) on conflict do nothing"));
    const QString oldCourse = fx.scalar(QStringLiteral(
        "insert into tbl_matakuliah (f_kodemk, f_namamk, f_sks, f_kurikulum, f_progdi_id) values ('OLD101', "
        "'Matakuliah Lama', 2, 2005, 1) returning f_matakuliah_id"));
    // The class gets neither lecturers nor students, which is why the lecturer field is expected
    // to be empty further down.
    const QString old = fx.scalar(QStringLiteral("insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, "
                                                 "f_thakad, f_semester, f_perkuliahan, f_kelas) values (%1, 1, 1, '%2', 1, "
                                                 "1, 'A') returning f_jadwal_id").arg(oldCourse, kThakad));
    fx.db->exec(QStringLiteral("select fn_cekbobotnilai(%1)").arg(old));
    fx.db->exec(QStringLiteral("update tbl_bobotnilai set f_bobotabsen = 10, f_bobottugas = 20, f_bobotuts = 30, "
                               "f_bobotuas = 40 where f_jadwal_id = ") + old);
    gUserName = QStringLiteral("supervisor");
    auto *b = fx.open<TfrmEntriNilaiBrowse>();
    SelectColumnComboByKey(b->cmbJurusan, QStringLiteral("1"));
    SelectColumnComboByKey(b->cmbDaftarKelas, QStringLiteral("1"));
    b->cmbDaftarKelasClick();
    SelectComboByText(b->cmbThakad, kThakad);
    SelectColumnComboByKey(b->cmbSemester, QStringLiteral("1"));
    b->cmbPerkuliahan->setCurrentIndex(0);
    fx.dialogs->clear();
    // The handler is called after all the choices are made and the message list is cleared, so the
    // checks below see the result of this one load.
    b->cmbJurusanClick();
    // The demo's classes of curriculum 2024 share the chosen period, so a single entry means that
    // they were left out and just the class of 2005 remained.
    QCOMPARE(b->cmbMatakuliah->count(), 1);
    QCOMPARE(b->ScheduleId(), old);
    QCOMPARE(b->edtDosen->text(), QString());
    QCOMPARE(b->Grid->cell(TfrmEntriNilaiBrowse::ColAbsen, 0), QStringLiteral("Absen\r\n10%"));
    QCOMPARE(b->Grid->cell(TfrmEntriNilaiBrowse::ColUas, 0), QStringLiteral("UAS\r\n40%"));
    QVERIFY(fx.dialogs->messages().isEmpty());
    QVERIFY(!b->Grid->canEdit(TfrmEntriNilaiBrowse::ColAbsen, 1));
}

QTEST_MAIN(TestWorkspace)

} // namespace test_workspace_ns

#include "test_workspace.moc"
