// The two default-bill posting screens against the database: who is listed, which ticked rows
// are posted or deleted, the tariff field, the list emptied by a change of the selection, and
// the detail ledger behind a row.

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/session.h"
#include "finance/registerforms.h"
#include "finance/unitDetilKeuanganMhs.h"
#include "finance/unitTagihanDefault.h"
#include "finance/unitTagihanDefaultUKT.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/serverwait.h"
#include "platform/stringgrid.h"
#include "tests/refdata/refdatafixture.h"
#include "tests/support/photoshell.h"
#include "tests/support/rawconnection.h"
#include "tests/support/shots.h"
#include "tests/support/waitingperson.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Drives the two bill posting forms by calling their click handlers, then checks both the ledger
// rows in the database and what the grid shows. Every test gets a new fixture, in which init()
// moves three students to cohort 2015 and lays down their tariffs. ukt() and lama() open a form,
// choose the selection and load its list, in that order, because a later change of selection would
// empty it. Handlers run inside runGuarded(), and the fixture's dialogs record the messages and
// errors and answer the confirmations. Bills that must exist beforehand are posted through the
// server functions, as another workstation would do it.
class TestPostingForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first init(), so the finance forms are registered by the time a test
    // opens one.
    void initTestCase() { RegisterFinanceForms(); }
    void init();
    void cleanup() { f.tearDown(); }

    void uktPostsTickedRowsShowingZero();
    void uktInstalmentZeroAndZeroTariff();
    void uktStaleListPostsOnce();
    void uktDeleteTakesUnpaidLinesOfTheInstalment();
    void uktSelectionChangeEmptiesTheList_data();
    void uktSelectionChangeEmptiesTheList();
    void uktRowOpensTheDetailLedger();
    void uktListAfterPostingPicture();
    void uktBatalStopsBetweenStudentsAndSaysWhatWasDone();

    void previousPeriod_data();
    void previousPeriod();
    void defaultSelectAllTicksStudentsWithCreditsOnly();
    void defaultPostsOnceAndNothingForZero();
    void defaultDeleteTakesEveryInstalmentButPaidAndLocked();
    void defaultPeriodChangeEmptiesTheList();

private:
    // Returns the value as text; a null QString and an empty one compare equal, so "no line" can
    // be checked against QString().
    QString q(const QString &sql) const { return f.scalar(sql); }
    // Programme 1, class list 1, cohort 2015 (the three students moved there), 2027/2028 odd.
    TfrmTagihanDefaultUKT *ukt(const QString &tahap = QStringLiteral("1"));
    // Position 0 is the odd semester and 1 the even one, not the semester number stored in the
    // ledger.
    TfrmTagihanDefault *lama(const QString &thakad, int semesterPosition);
    // Column 1 holds the student id and row 0 the headings, so the search starts at 1. Gives -1
    // for a student who is not listed. Tests look rows up again by id after each reload and do not
    // rely on positions.
    static int rowOf(const plat::StringGrid *grid, const QString &id)
    {
        for (int r = 1; r < grid->rowCount(); ++r)
            if (grid->cell(1, r) == id)
                return r;
        return -1;
    }
    // The student's type 1 lines of 2027/2028 odd as instalment:amount:paid:active, in instalment
    // order. "1:750000:0:1" is instalment 1 of 750,000, unpaid and active. Empty when there is no
    // line; other types and periods are left out and need their own query.
    QString uktLines(const QString &student) const
    {
        return q(QStringLiteral("select coalesce(string_agg(f_tahap || ':' || f_nilaisaldo || ':' || f_statuslunas || ':' "
                                "|| f_tagihanaktif, ',' order by f_tahap), '') from tbl_keuangan where f_mahasiswa_id = %1 "
                                "and f_jeniskeuangan_id = 1 and f_thakad = '2027/2028' and f_semester = 1")
                     .arg(student));
    }

    RefdataFixture f;
    // Filled again by each init(), since the fixture sets up its data for every test.
    QStringList m_students;  // cohort 2015 of programme 1, class list 1, by NIM
    testsupport::PhotoShell m_shell{QStringLiteral(RUV_TEST_SOURCE_DIR "/../../app/bitmap/header.jpg")};
};

void TestPostingForms::init()
{
    // Has to come first: everything below writes through the fixture's database.
    f.setUp();
    // The name also ends up in the posted lines, where a test compares f_userinput with it.
    gUserName = QStringLiteral("supervisor");  // every programme and class list offered
    SetShell(&m_shell);
    // Sets the tariff cohort along with the cohort itself, and status 1. The limit of three
    // ordered by NIM makes the choice the same on every run.
    f.db->exec(QStringLiteral(
        "update tbl_mahasiswa set f_angkatan = 2015, f_angkatantarif = 2015, f_statusaktif = 1 where f_mahasiswa_id in "
        "(select f_mahasiswa_id from tbl_mahasiswa where f_progdi_id = 1 and f_daftarkelas_id = 1 and f_angkatan = 2024 "
        "order by f_npm limit 3)"));
    m_students = q(QStringLiteral("select string_agg(f_mahasiswa_id::text, ',' order by f_npm) from tbl_mahasiswa where "
                                  "f_progdi_id = 1 and f_daftarkelas_id = 1 and f_angkatan = 2015"))
                     .split(QLatin1Char(','));
    // Tests index m_students 0 to 2 without checking. An empty result would split into one empty
    // string, not into none, and is caught here too; Qt skips the test function when init() fails.
    QCOMPARE(m_students.size(), 3);
    // Instalment n of plan 1: 1,000,000 + n.
    f.db->exec(QStringLiteral("insert into tbl_tarifkeuangan (f_progdi_id, f_angkatan, f_daftarkelas_id, f_cicilanke, "
                              "f_tarif_1, f_tarif_3, f_tarif_6, f_tarif_10) select 1, 2015, 1, n, 1000000 + n, 3000 + n, "
                              "6000 + n, 10000 + n from generate_series(0, 10) n"));
}

// Opens the form for instalment tahap with its list loaded. A text missing from a combo box gives
// index -1, which leaves that box without a selection, so years and cohorts used here must be
// among those offered.
TfrmTagihanDefaultUKT *TestPostingForms::ukt(const QString &tahap)
{
    auto *w = f.open<TfrmTagihanDefaultUKT>();
    SelectColumnComboByKey(w->cmbJurusan, QStringLiteral("1"));
    SelectColumnComboByKey(w->cmbDaftarKelas, QStringLiteral("1"));
    w->cmbThakad->setCurrentIndex(w->cmbThakad->findText(QStringLiteral("2027/2028")));
    // Position 0 stands for semester 1.
    w->cmbSemester->setCurrentIndex(0);
    w->cmbAngkatan->setCurrentIndex(w->cmbAngkatan->findText(QStringLiteral("2015")));
    w->cmbTahap->setCurrentIndex(w->cmbTahap->findText(tahap));
    // Must follow all the selections, since changing one of them empties the list again.
    plat::runGuarded([&] { w->btnBrowseClick(); });
    return w;
}

void TestPostingForms::uktPostsTickedRowsShowingZero()
{
    const QString a = m_students[0], b = m_students[1], c = m_students[2];
    // This student already owes instalment 1 when the list is read. The function answers 1 when it
    // has posted.
    QCOMPARE(q(QStringLiteral("select fn_postingtagihanukt(%1, '2027/2028', 1, 1, 500, 'u', 'WS')").arg(b)), QStringLiteral("1"));
    auto *w = ukt();
    QCOMPARE(dataRows(w->Grid), 3);
    // The tariff row of instalment 1 is 1,000,000 + 1, shown with thousands separators.
    QCOMPARE(w->edtTarif->text(), QStringLiteral("1,000,001"));
    QCOMPARE(w->Grid->cell(TfrmTagihanDefaultUKT::ColCicilan, 0), QStringLiteral("CICILAN KE- 1"));
    QCOMPARE(w->Grid->cell(TfrmTagihanDefaultUKT::ColCicilan, rowOf(w->Grid, b)), QStringLiteral("500"));
    // One amount for every ticked student: the operator's.
    w->edtTarif->setText(QStringLiteral("750,000"));
    // Column 2 carries the tick.
    w->Grid->setChecked(2, rowOf(w->Grid, a), true);
    w->Grid->setChecked(2, rowOf(w->Grid, b), true);
    plat::runGuarded([&] { w->btnPostingClick(); });
    QVERIFY2(f.dialogs->errors().isEmpty(), qPrintable(f.dialogs->errors().join('|')));
    // The posted amount is the one typed in the field, not the tariff of 1,000,001.
    QCOMPARE(uktLines(a), QStringLiteral("1:750000:0:1"));
    // Ticked like the first student, but the row showed 500 and not 0, so the old bill stays and
    // no second one is added.
    QCOMPARE(uktLines(b), QStringLiteral("1:500:0:1"));
    QCOMPARE(uktLines(c), QString());
    // The budget year follows the database's current date and not the billed period; user and
    // workstation are those of the running session.
    QCOMPARE(q(QStringLiteral("select f_tahunanggaran = fn_tahunanggaran_text(current_date) and f_userinput = 'supervisor' "
                              "and f_komputer = 'WS-TEST-07' from tbl_keuangan where f_mahasiswa_id = %1 and "
                              "f_thakad = '2027/2028'").arg(a)),
             QStringLiteral("t"));
    // The list and the server's tariff come back.
    QCOMPARE(w->edtTarif->text(), QStringLiteral("1,000,001"));
    // The list was read again after posting: the new amount is in the row and, as checked next,
    // the tick is gone.
    QCOMPARE(w->Grid->cell(TfrmTagihanDefaultUKT::ColCicilan, rowOf(w->Grid, a)), QStringLiteral("750,000"));
    QVERIFY(!w->Grid->isChecked(2, rowOf(w->Grid, a)));

    // "Pilih Semua" ticks every row, unticking unticks all.
    w->cekAll->setChecked(true);
    // setChecked() changes the box without a click, so the handler is called directly.
    plat::runGuarded([&] { w->cekAllClick(); });
    QCOMPARE(int(std::count_if(m_students.begin(), m_students.end(),
                               [&](const QString &s) { return w->Grid->isChecked(2, rowOf(w->Grid, s)); })), 3);
    w->cekAll->setChecked(false);
    plat::runGuarded([&] { w->cekAllClick(); });
    QVERIFY(!w->Grid->isChecked(2, rowOf(w->Grid, c)));
}

// Stops a run of three students while the first one's bill is held up in the database. The
// callback first waits until the insert is really blocked and presses "Batal", and on a later call
// releases the lock. The first student must then be finished and the other two left untouched.
void TestPostingForms::uktBatalStopsBetweenStudentsAndSaysWhatWasDone()
{
    auto *w = ukt();
    w->cekAll->setChecked(true);
    plat::runGuarded([&] { w->cekAllClick(); });
    // The first student's bill waits for the ledger another session holds.
    testsupport::RawConnection holder(f.db->name()), watcher(f.db->name());
    // SHARE mode lets other sessions read the ledger but makes an insert wait, so the form stops
    // exactly where it writes the first bill. The lock lasts as long as this transaction is open.
    holder.run(QStringLiteral("begin; lock table tbl_keuangan in share mode"));
    QString line, current;
    // Two flags because the work takes two steps: press the button, then let the blocked insert
    // go.
    bool clicked = false, released = false;
    testsupport::WaitingPerson person([&] {
        QWidget *window = plat::ServerWait::window();
        if (!clicked) {
            // A visible window is not enough. The watcher, on a connection of its own, must also
            // see a lock request on the ledger that is not granted; pressing earlier could stop
            // the run before the first student was in work.
            if (!window || !window->isVisible()
                || watcher.run(QStringLiteral("select count(*) from pg_locks where not granted and relation = "
                                              "'tbl_keuangan'::regclass")) == QLatin1String("0"))
                return false;
            // Text and current row are read before the click, while the first student is still
            // being processed.
            line = window->findChild<QLabel *>(QStringLiteral("lblPesan"))->text();
            current = w->Grid->cell(1, w->Grid->currentRow());
            QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnBatal")), Qt::LeftButton);
            // Returning false asks to be called again. The lock is released only then, so the
            // click arrives while the insert is still waiting.
            clicked = true;
            return false;
        }
        holder.run(QStringLiteral("commit"));  // the student in work goes through
        released = true;
        return true;
    });
    plat::runGuarded([&] { w->btnPostingClick(); });
    // If the callback never came as far as the commit, the lock is dropped here so that it does
    // not outlast the failed run.
    if (!released)
        holder.run(QStringLiteral("rollback"));
    QVERIFY(clicked);
    QVERIFY2(f.dialogs->errors().isEmpty(), qPrintable(f.dialogs->errors().join('|')));
    QCOMPARE(line, QStringLiteral("Mahasiswa 1 dari 3"));
    QCOMPARE(current, m_students[0]);  // the row in work is the current one
    // The student in work when "Batal" came is kept, the others are not started, and it is said.
    QCOMPARE(uktLines(m_students[0]), QStringLiteral("1:1000001:0:1"));
    QCOMPARE(uktLines(m_students[1]), QString());
    QCOMPARE(uktLines(m_students[2]), QString());
    // Comparing the whole list also proves that no other message appeared. Its numbers add up: 1
    // done and 2 not started make the 3 ticked.
    QCOMPARE(f.dialogs->messages(),
             QStringList{QStringLiteral("Proses dihentikan atas permintaan: 1 dari 3 mahasiswa sudah diproses dan tetap "
                                        "tersimpan; 2 mahasiswa berikutnya tidak diproses.")});
    // The waiting state must be over once the handler has returned, after a stop as well as after
    // a full run.
    QVERIFY(!plat::ServerWait::waiting());
}

// Instalment 0 is a real instalment with a tariff of its own, 1,000,000 + 0, and must not be
// mistaken for "none chosen". An amount of 0, on the other hand, stops the posting with a message.
void TestPostingForms::uktInstalmentZeroAndZeroTariff()
{
    auto *w = ukt(QStringLiteral("0"));
    QCOMPARE(w->edtTarif->text(), QStringLiteral("1,000,000"));
    const QString a = m_students[0];
    // A tariff of 0 (or none) posts nothing.
    for (const QString &tariff : {QStringLiteral("0"), QStringLiteral("  ")}) {
        // Blank text counts as 0 and gets the same message.
        w->edtTarif->setText(tariff);
        w->Grid->setChecked(2, rowOf(w->Grid, a), true);
        plat::runGuarded([&] { w->btnPostingClick(); });
        // Compared in capitals, so the spelling of the message may change case. Taking the last
        // one allows for the message of the earlier round.
        QCOMPARE(f.dialogs->messages().last().toUpper(), QStringLiteral("TARIF MASIH 0"));
        QCOMPARE(uktLines(a), QString());
    }
    // The last value typed was two spaces; the form has put "0" in their place.
    QCOMPARE(w->edtTarif->text(), QStringLiteral("0"));
    w->edtTarif->setText(QStringLiteral("1,000,000"));
    // The row is not ticked again: a refused posting leaves the list and its ticks alone, so
    // correcting the amount is enough.
    plat::runGuarded([&] { w->btnPostingClick(); });
    QCOMPARE(uktLines(a), QStringLiteral("0:1000000:0:1"));
}

// The grid still shows 0 and the row is ticked, so the form does send this student. The server
// finds the line posted in the meantime and adds none, and the operator sees no error. The 900 of
// the other workstation stays, not this form's 1,000,001.
void TestPostingForms::uktStaleListPostsOnce()
{
    auto *w = ukt();
    const QString a = m_students[0];
    w->Grid->setChecked(2, rowOf(w->Grid, a), true);
    // Another workstation posts the student while this list still shows "0".
    QCOMPARE(q(QStringLiteral("select fn_postingtagihanukt(%1, '2027/2028', 1, 1, 900, 'u', 'WS')").arg(a)), QStringLiteral("1"));
    plat::runGuarded([&] { w->btnPostingClick(); });
    QVERIFY(f.dialogs->errors().isEmpty());
    QCOMPARE(uktLines(a), QStringLiteral("1:900:0:1"));
}

// Sets up one line for each reason to be spared: another instalment, another type, another
// semester, paid, and held by the bank. Only an unpaid and free line of the chosen type, period
// and instalment may go.
void TestPostingForms::uktDeleteTakesUnpaidLinesOfTheInstalment()
{
    const QString a = m_students[0], b = m_students[1], c = m_students[2];
    // Six lines in all, instalments 1 and 2 for each student. Instalment 2 must survive for all
    // three.
    for (const QString &s : m_students)
        for (int tahap : {1, 2})
            QCOMPARE(q(QStringLiteral("select fn_postingtagihanukt(%1, '2027/2028', 1, %2, 700, 'u', 'WS')").arg(s).arg(tahap)),
                     QStringLiteral("1"));
    // a: another type with the same instalment; b: instalment 1 paid; c: instalment 1 held by the bank.
    QCOMPARE(q(QStringLiteral("select fn_postingtagihan(%1, 2, '2027/2028', 1, 1, 1, 300, 'u', 'WS')").arg(a)), QStringLiteral("1"));
    f.db->exec(QStringLiteral("update tbl_keuangan set f_statuslunas = 1 where f_mahasiswa_id = %1 and f_tahap = 1 and "
                              "f_thakad = '2027/2028'").arg(b));
    // An empty answer means the resync reported nothing. The check below makes sure that
    // instalment 1 really reached detil_tagihan; without that the line would not be held and the
    // test would prove nothing.
    QCOMPARE(q(QStringLiteral("select fn_resync_h2h_mahasiswa(%1)").arg(c)), QString());
    QVERIFY(f.count(QStringLiteral("select count(*) from detil_tagihan d join tbl_keuangan k using (f_keuangan_id) where "
                                   "k.f_mahasiswa_id = %1 and k.f_tahap = 1 and k.f_thakad = '2027/2028'").arg(c)) > 0);
    // The same lines in another period stay too.
    QCOMPARE(q(QStringLiteral("select fn_postingtagihanukt(%1, '2027/2028', 2, 1, 700, 'u', 'WS')").arg(a)), QStringLiteral("1"));

    auto *w = ukt();
    w->cekAll->setChecked(true);
    plat::runGuarded([&] { w->cekAllClick(); });
    // One "no" is queued for the first click. The second click finds the queue empty and gets the
    // default answer, which lets the deletion go ahead.
    f.dialogs->confirmAnswers.enqueue(false);
    plat::runGuarded([&] { w->btnHapusClick(); });
    // After the "no" both instalments are still there.
    QCOMPARE(uktLines(a), QStringLiteral("1:700:0:1,2:700:0:1"));
    plat::runGuarded([&] { w->btnHapusClick(); });
    QVERIFY2(f.dialogs->errors().isEmpty(), qPrintable(f.dialogs->errors().join('|')));
    QCOMPARE(f.recorded(QStringLiteral("confirm")).last(), QStringLiteral("ANDA YAKIN MENGHAPUS SEMUA TAGIHAN UNTUK JENIS INI ?"));
    QCOMPARE(uktLines(a), QStringLiteral("2:700:0:1"));
    // The paid instalment 1 stays although the row was ticked with the others.
    QCOMPARE(uktLines(b), QStringLiteral("1:700:1:1,2:700:0:1"));
    // Only the start is compared: instalment 1 is still there and unpaid, whatever its active
    // flag.
    QVERIFY(uktLines(c).startsWith(QStringLiteral("1:700:0:")));
    // Two lines: the 300 of type 2 and the 700 of the even semester.
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_keuangan where f_mahasiswa_id = %1 and (f_jeniskeuangan_id = 2 "
                                    "or f_semester = 2) and f_thakad = '2027/2028'").arg(a)),
             2);
    // The list has been read again and shows 0, so this student could be posted anew.
    QCOMPARE(w->Grid->cell(TfrmTagihanDefaultUKT::ColCicilan, rowOf(w->Grid, a)), QStringLiteral("0"));
}

// The values are the object names of the combo boxes, by which the test finds them on the form.
void TestPostingForms::uktSelectionChangeEmptiesTheList_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("semester") << "cmbSemester";
    QTest::newRow("year") << "cmbThakad";
    QTest::newRow("cohort") << "cmbAngkatan";
    QTest::newRow("programme") << "cmbJurusan";
    QTest::newRow("class list") << "cmbDaftarKelas";
    QTest::newRow("instalment") << "cmbTahap";
}

void TestPostingForms::uktSelectionChangeEmptiesTheList()
{
    QFETCH(QString, box);
    auto *w = ukt();
    QCOMPARE(dataRows(w->Grid), 3);
    auto *combo = w->findChild<QComboBox *>(box);
    // With a single entry the index could not change, no signal would be sent and the list would
    // rightly stay.
    QVERIFY(combo && combo->count() > 1);
    // Goes to entry 1 from entry 0, and to 0 from any other, so the index is sure to differ.
    combo->setCurrentIndex(combo->currentIndex() == 0 ? 1 : 0);
    QCOMPARE(dataRows(w->Grid), 0);
    // Nothing listed, nothing posted.
    plat::runGuarded([&] { w->btnPostingClick(); });
    // Counts the whole period, not just the three students, so a bill posted to anyone would show.
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_keuangan where f_thakad = '2027/2028'")), 0);
}

void TestPostingForms::uktRowOpensTheDetailLedger()
{
    auto *w = ukt();
    QString opened;
    bool groupEditable = false;
    // Registered before the key is pressed, because the handler below opens the dialog and the
    // values have to be read while it is open.
    f.onDialog<TfrmDetilKeuanganMhs>(QStringLiteral("frmDetilKeuanganMhs"), [&](TfrmDetilKeuanganMhs *d) {
        opened = d->StudentId();
        groupEditable = d->cmbRelasi->isEnabled() && d->cmbCaraBayar->isEnabled() && d->cmbReduksi->isEnabled();
    });
    // Enter works on the current row. The second student is used, so a form that opened the first
    // row regardless would be caught.
    w->Grid->setCurrentCell(3, rowOf(w->Grid, m_students[1]));
    plat::runGuarded([&] { w->GridKeyDown(Qt::Key_Return); });
    QCOMPARE(opened, m_students[1]);
    QVERIFY(groupEditable);  // opened from a bill list, not locked as from the reductions screen
    // A double click on any listed row, the first one too, opens that row's student.
    QStringList byClick;
    // The clicked row is passed to the handler and counts, not the current one. Clearing first
    // makes a row that opens nothing add an empty id instead of the one before.
    for (int row = 1; row <= dataRows(w->Grid); ++row) {
        opened.clear();
        plat::runGuarded([&] { w->GridDblClick(0, row); });
        byClick << opened;
    }
    // Built by position in the grid, since the list need not follow the order of m_students. Row 1
    // goes to index 0.
    QStringList listed(dataRows(w->Grid));
    for (const QString &student : std::as_const(m_students))
        if (const int row = rowOf(w->Grid, student); row >= 1 && row <= listed.size())
            listed[row - 1] = student;
    // An empty entry would mean that a listed row belongs to none of the three students.
    QVERIFY(!listed.contains(QString()));
    QCOMPARE(byClick, listed);
    // On an empty list nothing opens.
    opened.clear();
    // Changing the instalment empties the list, so the double click on row 1 that follows meets no
    // student.
    w->cmbTahap->setCurrentIndex(3);
    plat::runGuarded([&] { w->GridDblClick(3, 1); });
    QVERIFY(opened.isEmpty());
}

void TestPostingForms::uktListAfterPostingPicture()
{
    auto *w = ukt();
    // The first and third are posted and the second is not, so the picture shows both kinds of
    // row.
    w->Grid->setChecked(2, rowOf(w->Grid, m_students[0]), true);
    w->Grid->setChecked(2, rowOf(w->Grid, m_students[2]), true);
    plat::runGuarded([&] { w->btnPostingClick(); });
    // Given a fixed size before it is shown, so the pictures of different runs can be compared.
    w->resize(1280, 420);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QPixmap shot = w->grab();
    QVERIFY(!shot.isNull());
    QVERIFY(testsupport::saveShot(shot, QStringLiteral("ukt-posting-after.png")));
}

// ---- non-UKT

TfrmTagihanDefault *TestPostingForms::lama(const QString &thakad, int semesterPosition)
{
    // The counterpart of ukt() for the other form. It has no instalment to choose but a bill type,
    // and starts with type 4. The list is again loaded last, after every selection.
    auto *w = f.open<TfrmTagihanDefault>();
    SelectColumnComboByKey(w->cmbJurusan, QStringLiteral("1"));
    SelectColumnComboByKey(w->cmbDaftarKelas, QStringLiteral("1"));
    w->cmbThakad->setCurrentIndex(w->cmbThakad->findText(thakad));
    w->cmbSemester->setCurrentIndex(semesterPosition);
    w->cmbAngkatan->setCurrentIndex(w->cmbAngkatan->findText(QStringLiteral("2015")));
    SelectColumnComboByKey(w->cmbJenis, QStringLiteral("4"));
    plat::runGuarded([&] { w->btnBrowseClick(); });
    return w;
}

// The odd semester looks back to semester 2 of the year before, so 2017/2018 gives 2016/2017. The
// even one looks back to semester 1 of its own year.
void TestPostingForms::previousPeriod_data()
{
    QTest::addColumn<QString>("thakad");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("lastThakad");
    QTest::addColumn<int>("lastSemester");
    QTest::newRow("odd") << "2017/2018" << 0 << "2016/2017" << 2;
    QTest::newRow("even") << "2017/2018" << 1 << "2017/2018" << 1;
}

void TestPostingForms::previousPeriod()
{
    QFETCH(QString, thakad);
    QFETCH(int, position);
    // Called on the class, so no form has to be opened. The result is a pair of year and semester
    // number, while the argument is a position.
    const auto [last, semester] = TfrmTagihanDefault::PreviousPeriod(thakad, position);
    QTEST(last, "lastThakad");
    QTEST(semester, "lastSemester");
}

void TestPostingForms::defaultSelectAllTicksStudentsWithCreditsOnly()
{
    // Students of the programme with KRS in 2025/2026 odd, seen from the even semester.
    f.db->exec(QStringLiteral("update tbl_mahasiswa set f_angkatan = 2015 where f_mahasiswa_id = (select min(k.f_mahasiswa_id) "
                              "from tbl_krs k join tbl_mahasiswa m using (f_mahasiswa_id) where m.f_progdi_id = 1 and "
                              "m.f_daftarkelas_id = 1 and k.f_thakad = '2025/2026' and k.f_semester = 1 and "
                              "m.f_statusaktif in (0, 1, 2, 6))"));
    // One without credits last semester, not active (listed), and one graduated (not listed).
    const QString idle = q(QStringLiteral("select min(f_mahasiswa_id) from tbl_mahasiswa where f_progdi_id = 1 and "
                                          "f_daftarkelas_id = 1 and f_angkatan = 2020"));
    // Confirms the premise: without credits in the odd semester this student must be listed but
    // not ticked.
    QCOMPARE(q(QStringLiteral("select fn_skssemester(%1, '2025/2026', 1, 1)").arg(idle)), QStringLiteral("0"));
    f.db->exec(QStringLiteral("update tbl_mahasiswa set f_angkatan = 2015, f_statusaktif = 0 where f_mahasiswa_id = ") + idle);
    // Chosen after the student above has been moved to 2015, so the condition on the cohort keeps
    // the same one from being picked twice.
    const QString graduated = q(QStringLiteral("select min(f_mahasiswa_id) from tbl_mahasiswa where f_progdi_id = 1 and "
                                               "f_daftarkelas_id = 1 and f_angkatan <> 2015"));
    f.db->exec(QStringLiteral("update tbl_mahasiswa set f_angkatan = 2015, f_statusaktif = 3 where f_mahasiswa_id = ") + graduated);
    // The form is opened on the even semester, so credits are counted in 2025/2026 semester 1.
    // Empty parts are skipped so that no match gives an empty list, which the next check then
    // catches.
    const QStringList credited = q(QStringLiteral(
        "select string_agg(f_mahasiswa_id::text, ',' order by f_npm) from tbl_mahasiswa where f_progdi_id = 1 and "
        "f_daftarkelas_id = 1 and f_angkatan = 2015 and fn_skssemester(f_mahasiswa_id, '2025/2026', 1, 1) > 0"))
                                     .split(QLatin1Char(','), Qt::SkipEmptyParts);
    QVERIFY(!credited.isEmpty());
    auto *w = lama(QStringLiteral("2025/2026"), 1);
    // There must be more rows than students with credits; otherwise ticking every row would pass
    // as well.
    QVERIFY(dataRows(w->Grid) > int(credited.size()));
    QCOMPARE(rowOf(w->Grid, graduated), -1);
    QVERIFY(rowOf(w->Grid, idle) > 0);
    QCOMPARE(w->Grid->cell(TfrmTagihanDefault::ColTagihan, 0), QStringLiteral("TAGIHAN BIAYA CUTI AKADEMIK"));
    w->cekAll->setChecked(true);
    plat::runGuarded([&] { w->cekAllClick(); });
    QStringList ticked;
    for (int r = 1; r <= dataRows(w->Grid); ++r)
        if (w->Grid->isChecked(2, r))
            ticked << w->Grid->cell(1, r);
    QStringList expected = credited;
    // Both lists are sorted because the grid's order does not matter here, only which students are
    // ticked.
    ticked.sort();
    expected.sort();
    QCOMPARE(ticked, expected);
}

void TestPostingForms::defaultPostsOnceAndNothingForZero()
{
    // Type 4 takes its tariff from the f_cuti column, hence the 400,000 expected in the field.
    f.db->exec(QStringLiteral("insert into tbl_tarifkeuanganlama (f_progdi_id, f_angkatan, f_daftarkelas_id, f_cuti) values "
                              "(1, 2015, 1, 400000)"));
    const QString a = m_students[0], b = m_students[1], c = m_students[2];
    // b has a line of the type already (another instalment).
    QCOMPARE(q(QStringLiteral("select fn_postingtagihan(%1, 4, '2027/2028', 1, 1, 3, 100, 'u', 'WS')").arg(b)), QStringLiteral("1"));
    auto *w = lama(QStringLiteral("2027/2028"), 0);
    QCOMPARE(w->edtTarif->text(), QStringLiteral("400,000"));
    // Lines of all students for type 4 as student:instalment:amount:active, so an unwanted bill
    // for the third student would show as well.
    const QString lines = QStringLiteral("select coalesce(string_agg(f_mahasiswa_id || ':' || f_tahap || ':' || f_nilaisaldo "
                                         "|| ':' || f_tagihanaktif, ',' order by f_mahasiswa_id, f_tahap), '') from "
                                         "tbl_keuangan where f_jeniskeuangan_id = 4 and f_thakad = '2027/2028'");
    // 0 is sent and refused by the server: nothing is posted.
    w->edtTarif->setText(QStringLiteral("0"));
    for (const QString &s : {a, b})
        w->Grid->setChecked(2, rowOf(w->Grid, s), true);
    plat::runGuarded([&] { w->btnPostingClick(); });
    QVERIFY(f.dialogs->errors().isEmpty());
    // Just the line posted beforehand: instalment 3 of 100, which was stored inactive.
    QCOMPARE(q(lines), QStringLiteral("%1:3:100:0").arg(b));
    QCOMPARE(w->edtTarif->text(), QStringLiteral("0"));  // the field keeps its value

    w->edtTarif->setText(QStringLiteral("400,000"));
    // Ticked again before the real posting, so the result does not depend on whether the ticks
    // outlived the refused one.
    for (const QString &s : {a, b})
        w->Grid->setChecked(2, rowOf(w->Grid, s), true);
    plat::runGuarded([&] { w->btnPostingClick(); });
    plat::runGuarded([&] { w->btnPostingClick(); });  // the list reloaded unticked: nothing more
    // Now both rows show an amount. Ticking them and posting a third time must still add nothing.
    for (const QString &s : {a, b})
        w->Grid->setChecked(2, rowOf(w->Grid, s), true);
    plat::runGuarded([&] { w->btnPostingClick(); });
    QVERIFY(f.dialogs->errors().isEmpty());
    // The new bill goes on instalment 0 and is active. The second student gets none, because a
    // line of the type on any instalment, here 3, is enough to count as billed.
    QCOMPARE(q(lines), QStringLiteral("%1:0:400000:1,%2:3:100:0").arg(a, b));
    QCOMPARE(w->Grid->cell(TfrmTagihanDefault::ColTagihan, rowOf(w->Grid, a)), QStringLiteral("400,000"));
    Q_UNUSED(c);
}

// This form deletes by type and period without regard to the instalment, unlike the UKT form. Paid
// lines and lines held by the bank are spared here as well.
void TestPostingForms::defaultDeleteTakesEveryInstalmentButPaidAndLocked()
{
    const QString a = m_students[0], b = m_students[1], c = m_students[2];
    for (const QString &s : m_students)
        for (int tahap : {0, 2})
            QCOMPARE(q(QStringLiteral("select fn_postingtagihan(%1, 4, '2027/2028', 1, 1, %2, 100, 'u', 'WS')").arg(s).arg(tahap)),
                     QStringLiteral("1"));
    QCOMPARE(q(QStringLiteral("select fn_postingtagihanukt(%1, '2027/2028', 1, 0, 700, 'u', 'WS')").arg(a)), QStringLiteral("1"));
    // Only instalment 2 is paid, so the same student has one line to keep and one to lose.
    f.db->exec(QStringLiteral("update tbl_keuangan set f_statuslunas = 1 where f_mahasiswa_id = %1 and f_tahap = 2 and "
                              "f_jeniskeuangan_id = 4").arg(b));
    // Done before the resync, so that both of this student's lines are active when it runs.
    f.db->exec(QStringLiteral("update tbl_keuangan set f_tagihanaktif = 1 where f_mahasiswa_id = %1").arg(c));
    QCOMPARE(q(QStringLiteral("select fn_resync_h2h_mahasiswa(%1)").arg(c)), QString());
    // The number held is counted rather than assumed, and must come out above zero for the last
    // check to mean anything.
    const int locked = f.count(QStringLiteral("select count(*) from detil_tagihan d join tbl_keuangan k using (f_keuangan_id) "
                                              "where k.f_mahasiswa_id = %1 and f_jeniskeuangan_id = 4").arg(c));
    QVERIFY(locked > 0);

    auto *w = lama(QStringLiteral("2027/2028"), 0);
    for (const QString &s : m_students)
        w->Grid->setChecked(2, rowOf(w->Grid, s), true);
    plat::runGuarded([&] { w->btnHapusClick(); });
    QVERIFY2(f.dialogs->errors().isEmpty(), qPrintable(f.dialogs->errors().join('|')));
    // %1 is the student and %2 the type; both are filled in by each check below.
    const QString left = QStringLiteral("select count(*) from tbl_keuangan where f_mahasiswa_id = %1 and f_jeniskeuangan_id = %2 "
                                        "and f_thakad = '2027/2028'");
    // Instalments 0 and 2 are both gone.
    QCOMPARE(f.count(left.arg(a).arg(4)), 0);
    QCOMPARE(f.count(left.arg(a).arg(1)), 1);  // another type stays
    QCOMPARE(f.count(left.arg(b).arg(4)), 1);  // the paid line
    // As many lines remain as the bank held: the held ones stay and any other would have been
    // deleted.
    QCOMPARE(f.count(left.arg(c).arg(4)), locked);
}

void TestPostingForms::defaultPeriodChangeEmptiesTheList()
{
    auto *w = lama(QStringLiteral("2027/2028"), 0);
    QCOMPARE(dataRows(w->Grid), 3);
    w->cmbSemester->setCurrentIndex(1);
    QCOMPARE(dataRows(w->Grid), 0);
    // The list has to be filled again first, or the next change would find it empty already.
    plat::runGuarded([&] { w->btnBrowseClick(); });
    QCOMPARE(dataRows(w->Grid), 3);
    // Steps back one entry, which needs an earlier year in the box; from the first entry it would
    // be -1.
    w->cmbThakad->setCurrentIndex(w->cmbThakad->currentIndex() - 1);
    QCOMPARE(dataRows(w->Grid), 0);
    // A type of its own tariff: re-read, list emptied.
    plat::runGuarded([&] { w->btnBrowseClick(); });
    SelectColumnComboByKey(w->cmbJenis, QStringLiteral("2"));
    QCOMPARE(dataRows(w->Grid), 0);
    // The heading follows the chosen type at once, without a new Browse.
    QCOMPARE(w->Grid->cell(TfrmTagihanDefault::ColTagihan, 0), QStringLiteral("TAGIHAN UANG KULIAH VARIABEL"));
}

// Supplies main() with a QApplication, which the forms need. The moc output is included after it
// because the class with Q_OBJECT is declared in a source file.
QTEST_MAIN(TestPostingForms)
#include "test_posting_forms.moc"
