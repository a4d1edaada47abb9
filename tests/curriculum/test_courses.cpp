// The course browse, its read-only twin and the course editor, driven through their handlers
// against the demo curricula (Teknik Informatika 2020 above all).

#include "tests/curriculum/curriculumfixture.h"

#include "core/formregistry.h"
#include "core/shell.h"
#include "curriculum/unitMatakuliah.h"
#include "curriculum/unitMatakuliah1.h"
#include "curriculum/unitMatakuliah1Browse.h"
#include "curriculum/unitMatakuliahBrowse.h"
#include "curriculum/unitMatakuliahIdentik.h"
#include "curriculum/unitMatakuliahSyarat.h"
#include "lookup/fieldslots.h"
#include "lookup/lookupregistry.h"
#include "lookup/searchdialog.h"
#include "platform/report.h"
#include "tests/support/shots.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QTest>

// Drives the course forms by calling their handlers directly, then compares grid, dialog and
// database. Modal forms run inside the call that opens them, so a test registers its dialog
// handler or queues its answers first, triggers the handler, and checks the outcome after the call
// returns. Counts such as 40 courses for TI 2020, 41 after an add and 39 after a delete rest on
// the demo data being back in place for each test.
class TestCourses : public QObject {
    Q_OBJECT
    CurriculumFixture f;

    // With no year given, the browse keeps the year it picks itself, for TI the oldest one, 2016.
    // Tests that need a certain curriculum must name its year.
    TfrmMatakuliah *openCourses(const QString &programme, const QString &year = {})
    {
        auto *b = f.open<TfrmMatakuliah>();
        CurriculumFixture::choose(b, f.programmeId(programme), year);
        return b;
    }
    // Enter on the course's row in the given column.
    static void enterOn(TCourseBrowse *b, const QString &id, int col)
    {
        // Row 0 holds the captions and a missing id gives -1, so a row that can be used is above
        // 0.
        const int row = rowOfKey(b->Grid, id);
        // A failing QVERIFY returns from this helper only, not from the calling test, which goes
        // on although it is already marked as failed.
        QVERIFY(row > 0);
        // The grid takes the column first, then the row, here as in cell() and setChecked().
        b->Grid->setCurrentCell(col, row);
        // Calling the key handler directly needs neither focus nor an event loop. A dialog it
        // opens has been handled and closed by the time this returns.
        b->GridKeyDown(Qt::Key_Return);
    }
    // Finds a specialisation by its code in column 2. This grid has no caption row inside its row
    // count, so rows run from 0, unlike the course grid, and -1 means the code is not listed.
    static int tickRow(TfrmMatakuliah1 *d, const QString &code)
    {
        for (int r = 0; r < d->GridKonsentrasi->rowCount(); ++r)
            if (d->GridKonsentrasi->cell(2, r) == code)
                return r;
        return -1;
    }
    // Sets the box in column 1 and then runs the form's click handler, as a user's click would, so
    // that the code proposal can be checked right afterwards. The code must be among the
    // specialisations of the year currently shown.
    static void tick(TfrmMatakuliah1 *d, const QString &code, bool on)
    {
        d->GridKonsentrasi->setChecked(1, tickRow(d, code), on);
        d->GridKonsentrasiCheckBoxClick();
    }
    // Reads a course's specialisation links through the server function, which gives the codes
    // joined by commas, such as "MMD,RPL", or "0" for a course without links. The codes carry no
    // year.
    QString links(const QString &courseId) const { return f.scalar("select fn_kodeminatmk(" + courseId + ")"); }

private Q_SLOTS:
    // Registration is needed once for the whole run; the lookup of form classes by name depends on
    // it.
    void initTestCase() { RegisterCurriculumForms(); }
    // Qt Test calls this before every test function and again before every data row, with cleanup
    // after each, so rows of one table don't see each other's changes.
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void addingFollowsTheInputWindowByTheServersDate_data();
    void addingFollowsTheInputWindowByTheServersDate();
    void programmeWithoutWindowKeepsThePreviousDates();

    void browseListsTheCurriculumWithItsRelations();
    void programmeWithoutCoursesOffersEveryYearNewestFirst();
    void enterOpensTheDialogOfTheColumn_data();
    void enterOpensTheDialogOfTheColumn();
    void deleteRemovesTheCourseAndRenumbersWithoutReload();

    void courseIsAddedAndEditedWithEveryField();
    void emptyNumbersStoreZeroAndNoLecturerStoresZero();
    void closedWindowKeepsCodeCreditsAndYearButSavesTheRest();
    void requiredFieldsAreCheckedInOrder();
    void codeProposalFollowsTheTicks_data();
    void codeProposalFollowsTheTicks();
    void proposalNeverRepeatsAnExistingCode();
    void editModeProposesNothing();
    void editNeedsATickOnlyWhenTheYearHasSpecialisations();
    void changedYearKeepsTheOldYearsLinks();
    void refusedUpdateLeavesTheLinksAsTheyWere();
    void goneCourseShowsNoDialog();
    void storedValuesOutsideTheListsAreSavedEmpty();

    void readOnlyTwinShowsAndChangesNothing();

    void printoutsMatchTheReference_data();
    void printoutsMatchTheReference();

    void browsePicture();
};

// ---- input window

void TestCourses::addingFollowsTheInputWindowByTheServersDate_data()
{
    // Both ends of the window are given as day offsets from the server's current date: 0 is today,
    // -1 yesterday, 1 tomorrow.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("open");
    // Both ends belong to the window, so today counts as open when it is the first day, the last
    // day or both.
    QTest::newRow("first day") << 0 << 5 << true;
    QTest::newRow("last day") << -5 << 0 << true;
    QTest::newRow("one day, today") << 0 << 0 << true;
    // The window ended yesterday, the nearest closed case after the end.
    QTest::newRow("day after the last") << -5 << -1 << false;
    // The window starts tomorrow, the nearest closed case before the start.
    QTest::newRow("not yet open") << 1 << 5 << false;
}

// Places the window around the server's date, opens the browse and checks that the Add button, the
// flag and the two date fields agree. Then it moves the window into the past to see that a reload
// closes it.
void TestCourses::addingFollowsTheInputWindowByTheServersDate()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, open);
    // The workstation's clock is a day off: only the server's date counts.
    f.db->exec(QStringLiteral("alter database \"%1\" set timezone = 'Pacific/Kiritimati'").arg(f.db->name()));
    // The expected dates come from the server and not from QDate::currentDate(), because the two
    // can differ by a day under the time zone set above.
    const QDate server = QDate::fromString(f.scalar("select current_date"), Qt::ISODate);
    // The window has to be stored before the browse opens, since choosing the programme is what
    // reads it.
    f.setWindow(QStringLiteral("TI"), first, last);
    auto *b = openCourses(QStringLiteral("TI"));
    QCOMPARE(b->btnTambah->isEnabled(), open);
    // The flag is an integer, 1 for open and 0 for closed. It matches the button's state here, and
    // the editor's locked fields are tested against it further down.
    QCOMPARE(b->InputWindowOpen, open ? 1 : 0);
    QCOMPARE(b->edtTanggal1->date(), server.addDays(first));
    QCOMPARE(b->edtTanggal2->date(), server.addDays(last));
    QCOMPARE(b->edtTanggal1->displayFormat(), QStringLiteral("dd/MM/yyyy"));
    QVERIFY(b->edtTanggal1->isReadOnly());
    // "&Browse" reads the window again.
    f.setWindow(QStringLiteral("TI"), -30, -20);
    // The window now ended 20 days ago, so this click must turn an open browse into a closed one.
    b->btnBrowseClick();
    QVERIFY(!b->btnTambah->isEnabled());
    // A closed window blocks adding only; the list can still be reloaded.
    QVERIFY(b->btnBrowse->isEnabled());
}

// Goes from a programme whose window has ended to one that has none. Adding stays disabled, and
// the date fields go on showing the former programme's dates instead of being emptied.
void TestCourses::programmeWithoutWindowKeepsThePreviousDates()
{
    auto *b = openCourses(QStringLiteral("MN"));  // closed since yesterday
    QVERIFY(!b->btnTambah->isEnabled());
    // Kept for comparison after the switch to TS, which has no dates of its own to show.
    const QDate first = b->edtTanggal1->date();
    const QDate last = b->edtTanggal2->date();
    // Proves that the fields hold MN's real window, so the later comparison is not merely between
    // two leftover defaults.
    QCOMPARE(last, QDate::fromString(f.scalar("select current_date - 1"), Qt::ISODate));
    CurriculumFixture::choose(b, f.programmeId(QStringLiteral("TS")));  // no window
    QVERIFY(!b->btnTambah->isEnabled());
    QCOMPARE(b->edtTanggal1->date(), first);
    QCOMPARE(b->edtTanggal2->date(), last);
}

// ---- browse

void TestCourses::browseListsTheCurriculumWithItsRelations()
{
    // Opened without a programme first, to check the title and names before any list is loaded.
    auto *b = f.open<TfrmMatakuliah>();
    QCOMPARE(b->windowTitle(), QStringLiteral("Matakuliah"));
    QCOMPARE(b->objectName(), QStringLiteral("frmMatakuliah"));
    // The class must be found by its name in the form registry, which initTestCase fills.
    QVERIFY(FindFormClass(QStringLiteral("TfrmMatakuliah")));
    CurriculumFixture::choose(b, f.programmeId(QStringLiteral("TI")));
    // The programme's years run oldest first, the oldest chosen.
    QCOMPARE(b->cmbKurikulum->currentText(), QStringLiteral("2016"));
    // Index 2 is the third entry; with 2016 chosen first, this confirms the ascending order.
    QCOMPARE(b->cmbKurikulum->itemText(2), QStringLiteral("2024"));
    CurriculumFixture::choose(b, f.programmeId(QStringLiteral("TI")), QStringLiteral("2020"));
    // The 18 columns run from 0 to 17; the row comparison further down covers 2 to 17.
    QCOMPARE(b->Grid->colCount(), 18);
    // The blank at the end of "Matakuliah " belongs to the caption and has to match exactly.
    QCOMPARE(b->Grid->rowTexts(0).mid(0, 6), (QStringList{"No", "ID MATAKULIAH", "Kode MK", "Matakuliah ", "Semester", "Subject Name"}));
    QCOMPARE(b->Grid->cell(TCourseBrowse::ColIdentik, 0), QStringLiteral("MK Gabungan Fakultas / MPK"));
    QCOMPARE(dataRows(b->Grid), 40);
    // The id column is hidden by a width of 0 but still filled, and the tests find a course's row
    // by that id.
    QCOMPARE(b->Grid->colWidth(TCourseBrowse::ColId), 0);
    QVERIFY(b->btnPreview->isEnabled());
    // Ordered by semester, then code; numbered from 1.
    QCOMPARE(b->Grid->cell(TCourseBrowse::ColKode, 1), QStringLiteral("TIF2101"));
    // With the captions in row 0, the running number of a course equals its row index, so the last
    // of 40 courses shows 40.
    QCOMPARE(b->Grid->cell(0, 40), QStringLiteral("40"));
    const int oop = rowOfKey(b->Grid, f.courseId("TI", "2020", "TIF2207"));
    // Compares 16 cells, columns 2 to 17. The last one is a time stamp that changes from run to
    // run, so the expected list takes it from the grid itself; its format is checked separately by
    // the pattern below.
    QCOMPARE(b->Grid->rowTexts(oop).mid(2, 16),
             (QStringList{"TIF2207", "Pemrograman Berorientasi Objek", "2", "Object-Oriented Programming", "3", "0", "0",
                          "D", "I - MKK", "2020", "", "TIF2101 - Algoritma dan Pemrograman", "Ya", "demo", "DEMO",
                          b->Grid->cell(TCourseBrowse::ColTanggal, oop)}));
    QVERIFY(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$").match(b->Grid->cell(TCourseBrowse::ColTanggal, oop)).hasMatch());
    // Two prerequisites: two lines, the row grows.
    const int ai = rowOfKey(b->Grid, f.courseId("TI", "2020", "TIF2521"));
    QCOMPARE(b->Grid->cell(TCourseBrowse::ColSyarat, ai).count(QLatin1Char('\n')), 1);
    // TIF2207 has a single prerequisite and serves as the one-line row to measure against.
    QVERIFY(b->Grid->rowHeight(ai) > b->Grid->rowHeight(oop));
    // Electives name their specialisation; joint courses their programmes' twins.
    QCOMPARE(b->Grid->cell(TCourseBrowse::ColMinat, rowOfKey(b->Grid, f.courseId("TI", "2020", "TIF2523"))), QStringLiteral("RPL"));
    QCOMPARE(b->Grid->cell(TCourseBrowse::ColIdentik, rowOfKey(b->Grid, f.courseId("TI", "2020", "TIF2105"))),
             QStringLiteral("UMU101 - Pendidikan Pancasila"));
    // The mask removes the vertical flags, so only left or centre is compared. Names are set to
    // the left, the credits to the centre.
    QCOMPARE(b->Grid->cellAlignment(TCourseBrowse::ColNama, 1) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QCOMPARE(b->Grid->cellAlignment(TCourseBrowse::ColEnglish, 1) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QCOMPARE(b->Grid->cellAlignment(TCourseBrowse::ColSks, 1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

void TestCourses::programmeWithoutCoursesOffersEveryYearNewestFirst()
{
    // MM has no courses and so no years of its own. The box then offers every year in
    // tbl_kurikulum, the reverse order of a programme that has courses.
    auto *b = openCourses(QStringLiteral("MM"));
    QStringList years;
    for (int i = 0; i < b->cmbKurikulum->count(); ++i)
        years << b->cmbKurikulum->itemText(i);
    // Joining both sides with commas checks content and order in one comparison, without fixing
    // the list of years in the test.
    QCOMPARE(years.join(','), f.scalar("select string_agg(f_kurikulum::text, ',' order by f_kurikulum desc) from tbl_kurikulum"));
    QCOMPARE(b->cmbKurikulum->currentText(), QStringLiteral("2024"));
    QCOMPARE(dataRows(b->Grid), 0);
    // Enter and Delete on the empty list's hidden row do nothing.
    b->Grid->setCurrentCell(2, 1);
    b->GridKeyDown(Qt::Key_Return);
    b->GridKeyDown(Qt::Key_Delete);
    // The record of dialogs must be empty altogether: no editor, no delete question and no
    // message.
    QVERIFY(f.dialogs->entries.isEmpty());
}

void TestCourses::enterOpensTheDialogOfTheColumn_data()
{
    // Each row names a course, the column Enter is pressed in and the form expected to open; an
    // empty form name means that nothing may open.
    QTest::addColumn<QString>("programme");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("related");  // a relation dialog lists this course of the row's course alone
    QTest::newRow("code: editor") << "TI" << "2020" << "TIF2101" << 2 << "frmMatakuliah1" << "";
    QTest::newRow("curriculum: editor") << "TI" << "2020" << "TIF2101" << 11 << "frmMatakuliah1" << "";
    QTest::newRow("number: nothing") << "TI" << "2020" << "TIF2101" << 0 << "" << "";
    // The same column 12 opens its dialog for the joint programme 00 in the next row. For an
    // ordinary programme such as TI it is display only.
    QTest::newRow("identical of a programme: nothing") << "TI" << "2020" << "TIF2105" << 12 << "" << "";
    QTest::newRow("identical of the joint programme") << "00" << "2020" << "UMU101" << 12 << "TfrmMatakuliahIdentik"
                                                       << "TIF2105";
    // TIF2207 has TIF2101 as its prerequisite, so the dialog must list that code if it was handed
    // the right course.
    QTest::newRow("prerequisites") << "TI" << "2020" << "TIF2207" << 13 << "TfrmMatakuliahSyarat" << "TIF2101";
    QTest::newRow("active: nothing") << "TI" << "2020" << "TIF2101" << 14 << "" << "";
    QTest::newRow("date: nothing") << "TI" << "2020" << "TIF2101" << 17 << "" << "";
}

void TestCourses::enterOpensTheDialogOfTheColumn()
{
    QFETCH(QString, programme);
    QFETCH(QString, year);
    QFETCH(QString, code);
    QFETCH(int, col);
    QFETCH(QString, opened);
    QFETCH(QString, related);
    auto *b = openCourses(programme, year);
    // What each dialog shows of the course it was handed: the codes a relation dialog lists.
    QStringList shown, listed, editedCodes;
    // Handlers are keyed by form name and stand in for the user. Returning 0, the value of
    // QDialog::Rejected, leaves the form as if cancelled, so the browse has nothing to take over.
    f.dialogs->modalHandlers[QStringLiteral("frmMatakuliah1")] = [&shown, &editedCodes](QWidget *w) {
        shown << QStringLiteral("frmMatakuliah1");
        // The checked cast keeps the list of edited codes empty if some other form arrives under
        // this name, and the comparison below then fails.
        if (auto *editor = qobject_cast<TfrmMatakuliah1 *>(w))
            editedCodes << editor->edtKodeMK->text();
        return 0;
    };
    f.dialogs->modalHandlers[QStringLiteral("TfrmMatakuliahIdentik")] = [&](QWidget *w) {
        shown << QStringLiteral("TfrmMatakuliahIdentik");
        const plat::StringGrid *g = static_cast<TfrmMatakuliahIdentik *>(w)->GridIdentik;
        // An empty list still has a hidden row, so it has to be asked for explicitly, or that
        // row's blank text would count as an entry.
        listed = g->isEmptyList() ? QStringList() : columnTexts(g, TfrmMatakuliahIdentik::ColKodeIdentik);
        return 0;
    };
    f.dialogs->modalHandlers[QStringLiteral("TfrmMatakuliahSyarat")] = [&](QWidget *w) {
        shown << QStringLiteral("TfrmMatakuliahSyarat");
        const plat::StringGrid *g = static_cast<TfrmMatakuliahSyarat *>(w)->Grid;
        // The cell begins with the course code, and only the text up to the first blank, for
        // example TIF2101, is kept for the comparison.
        if (!g->isEmptyList())
            for (const QString &course : columnTexts(g, TfrmMatakuliahSyarat::ColKode))
                listed << course.section(QLatin1Char(' '), 0, 0);
        return 0;
    };
    const QString id = f.courseId(programme, year, code);
    enterOn(b, id, col);
    // Compares the whole list, so a second dialog or one where none is expected fails as well as a
    // missing one.
    QCOMPARE(shown, opened.isEmpty() ? QStringList() : QStringList{opened});
    if (!related.isEmpty())  // a relation dialog is handed the row's course
        QVERIFY2(listed.contains(related), qPrintable(listed.join(QLatin1Char(','))));
    // The editor opens in edit mode: the row's course, not a proposal for a new one.
    QCOMPARE(editedCodes, opened == QLatin1String("frmMatakuliah1") ? QStringList{code} : QStringList());
    // A double-click acts alike, by the clicked column.
    shown.clear();
    // The double-click handler is given column and row as arguments, whereas Enter works from the
    // current cell.
    b->GridDblClick(col, rowOfKey(b->Grid, id));
    QCOMPARE(shown, opened.isEmpty() ? QStringList() : QStringList{opened});
}

// Declines the delete once, then confirms it, and checks that the course leaves database and grid
// while the remaining rows close up. A change made elsewhere in between reveals whether the list
// was read again.
void TestCourses::deleteRemovesTheCourseAndRenumbersWithoutReload()
{
    auto *b = openCourses(QStringLiteral("TI"), QStringLiteral("2020"));
    const QString id = f.courseId("TI", "2020", "TIF2102");
    // TIF2203 has the deleted course as its prerequisite, so its prerequisite text must be empty
    // afterwards.
    const QString prereqOf = f.courseId("TI", "2020", "TIF2203");
    // Cancel keeps it.
    f.dialogs->confirmAnswers.enqueue(false);
    b->Grid->setCurrentCell(3, rowOfKey(b->Grid, id));
    b->GridKeyDown(Qt::Key_Delete);
    // The id is still in the table, so declining stopped the delete before it reached the
    // database.
    QCOMPARE(f.count("select count(*) from tbl_matakuliah where f_matakuliah_id = " + id), 1);
    // Another workstation renames a course: without a reload the grid keeps the old name.
    f.db->exec("update tbl_matakuliah set f_namamk = 'Renamed' where f_kodemk = 'TIF2103' and f_kurikulum = 2020");
    // The one queued answer is used up, so the test dialogs' default reply applies here, and it
    // accepts. The row chosen before the first attempt is still the current one.
    b->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(f.recorded("confirm").last(), QStringLiteral("Apakah Data Akan DiHapus ?"));
    QCOMPARE(f.count("select count(*) from tbl_matakuliah where f_matakuliah_id = " + id), 0);
    // Its relations went with it.
    QCOMPARE(f.scalar("select fn_matakuliahsyarat(" + prereqOf + ")"), QString());
    QCOMPARE(dataRows(b->Grid), 39);
    QCOMPARE(rowOfKey(b->Grid, id), -1);
    // TIF2103 moved up from row 3 to row 2. It still shows its name from before the update above,
    // which a reload would have replaced by "Renamed".
    QCOMPARE(b->Grid->cell(TCourseBrowse::ColNama, 2), QStringLiteral("Kalkulus I"));
    QCOMPARE(b->Grid->cell(0, 2), QStringLiteral("2"));
    // Numbering has no gap after the delete: 40 courses less one end at 39.
    QCOMPARE(b->Grid->cell(0, 39), QStringLiteral("39"));
}

// ---- editor

void TestCourses::courseIsAddedAndEditedWithEveryField()
{
    auto *b = openCourses(QStringLiteral("TI"), QStringLiteral("2020"));
    QVERIFY(b->btnTambah->isEnabled());
    // The id is looked up by staff number, as the demo data may assign any id.
    const QString lecturer = f.scalar("select f_pegawai_id from tbl_pegawai where f_nip = '198811042015041002'");
    // Stands in for the staff search: it checks which field asked, delivers a pick for that caller
    // and closes as accepted.
    f.dialogs->modalHandlers[QStringLiteral("TfrmSearchPegawai")] = [&](QWidget *w) {
        const quint8 code = static_cast<lookup::SearchDialog *>(w)->CallerCode();
        // QCOMPARE leaves the function with a plain return when it fails, which would not compile
        // in a lambda returning int. The inner lambda returns nothing and makes the check possible
        // here.
        [&] { QCOMPARE(code, quint8(14)); }();
        // The pick is id, staff number and name in that order; the caller code directs it to the
        // editor's lecturer field.
        DeliverLookupPick(Lookup::Staff, code, {lecturer, "198811042015041002", "Rizky Pratama, S.Kom., M.Cs."});
        return int(QDialog::Accepted);
    };
    f.onDialog<TfrmMatakuliah1>(QStringLiteral("frmMatakuliah1"), [&](TfrmMatakuliah1 *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Edit Matakuliah"));
        QCOMPARE(d->edtNamaJurusan->text(), b->ProgrammeName());
        QVERIFY(d->edtNamaJurusan->text().contains(QStringLiteral("Teknik Informatika")));
        // Asks whether the box would be visible if the dialog were shown, so the check works
        // without the dialog being on screen.
        QVERIFY(!d->cmbTrimester->isVisibleTo(d));
        QCOMPARE(d->cmbKurikulum1->currentText(), QStringLiteral("2024"));  // every year, newest first
        QCOMPARE(d->cmbSyaratNilaiLulus->currentText(), QStringLiteral("D"));
        QVERIFY(d->cekAktif->isChecked());
        QVERIFY(!d->cekPresensi->isChecked());
        d->cmbKurikulum1->setCurrentText(QStringLiteral("2020"));
        // Choosing the year from code is followed by the box's own handler. After it, the grid
        // holds the three specialisations of 2020.
        d->cmbKurikulum1Click();
        QCOMPARE(d->GridKonsentrasi->rowCount(), 3);
        // The proposal is put together as TI for the programme, MPK for the type, 1 for
        // compulsory, 0 for common and 01 as the running number. With one specialisation ticked,
        // its code takes the place of the 0, giving TIMPK1JKD01.
        QCOMPARE(d->edtKodeMK->text(), QStringLiteral("TIMPK1001"));  // first type, compulsory, common
        tick(d, QStringLiteral("JKD"), true);  // steers the code only
        QCOMPARE(d->edtKodeMK->text(), QStringLiteral("TIMPK1JKD01"));
        // A code typed by hand replaces the proposal. It is set after the tick, which would
        // otherwise write a new proposal over it.
        d->edtKodeMK->setText(QStringLiteral("TIF2699"));
        d->edtNamaMK->setText(QStringLiteral("Data Mining"));
        d->edtSubjectName->setText(QStringLiteral("Data Mining"));
        // The first argument is the column of the box to search. The type and elective boxes are
        // matched on column 1, the group box on column 0.
        d->cmbJenisMatakuliah->selectByKey(1, QStringLiteral("MKB"));
        d->cmbKelompok->selectByKey(0, QStringLiteral("P"));
        d->cmbPilihan->selectByKey(1, QStringLiteral("Pilihan"));
        d->cmbSemester->setCurrentText(QStringLiteral("6"));
        d->UPsks->setValue(3);
        d->upSksLulus->setValue(100);
        d->cmbSyaratNilaiLulus->setCurrentText(QStringLiteral("C"));
        d->edtTarifUKV->setText(QStringLiteral("175000"));
        d->edtMinIPK->setText(QStringLiteral("2.75"));
        d->edtMinDE->setText(QStringLiteral("1"));
        // Opens the staff search, so the handler registered above runs inside this click and has
        // filled the field when it returns.
        d->SpeedButton1->click();
        QCOMPARE(d->edtDosen->text(), QStringLiteral("Rizky Pratama, S.Kom., M.Cs."));
        // The field shows the name but carries the lecturer's id in its tag; the id is what ends
        // up in the table.
        QCOMPARE(FieldTag(d->edtDosen), lecturer.toInt());
        d->cekAktif->setChecked(false);
        d->cekPresensi->setChecked(true);
        d->btnSimpanClick();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    });
    // The dialog steps above run within this call, so the database can be queried right after it.
    b->btnTambahClick();
    QVERIFY(f.dialogs->messages().isEmpty());
    const QString id = f.courseId("TI", "2020", "TIF2699");
    QVERIFY(!id.isEmpty());
    // One string covers all fields in order. concat_ws leaves out nulls, so a field stored as null
    // would shorten the result and fail the comparison. The 2 after P is the elective choice, the
    // 1 after the semester comes from the hidden trimester box, and 0 and 1 after the lecturer are
    // "not active" and "ignore attendance".
    QCOMPARE(f.scalar("select concat_ws('|', f_namamk, f_namamk_english, f_kodejenismk, f_kelompokmatakuliah, "
                      "f_matakuliahpilihan_id, f_semester, f_trimester, f_sks, f_syaratskslulus, "
                      "f_nilailulus, f_tarifmatakuliah, f_syaratipk, f_maksnilaid, f_dosenpengampu, f_statusaktif, "
                      "f_abaikanpresensi, f_userinput, f_username, f_komputer) from v_matakuliah where f_matakuliah_id = " + id),
             QStringLiteral("Data Mining|Data Mining|MKB|P|2|6|1|3|100|C|175000|2.75|1|%1|0|1|supervisor|supervisor|WS-TEST-07").arg(lecturer));
    QCOMPARE(links(id), QStringLiteral("0"));  // a new course has no links
    QCOMPARE(dataRows(b->Grid), 41);            // the list was reloaded
    // The new course must be found by its id, which proves that the reload brought in this course
    // and not just one more row.
    QVERIFY(rowOfKey(b->Grid, id) > 0);

    // Edit: every field shows what was stored; changes are written and the row refreshed.
    f.onDialog<TfrmMatakuliah1>(QStringLiteral("frmMatakuliah1"), [&](TfrmMatakuliah1 *d) {
        // The editor is opened again on the stored course, so these comparisons test the loading
        // of each field against what the add wrote.
        QCOMPARE(d->edtKodeMK->text(), QStringLiteral("TIF2699"));
        QCOMPARE(d->edtNamaMK->text(), QStringLiteral("Data Mining"));
        QCOMPARE(d->cmbJenisMatakuliah->columnText(1), QStringLiteral("MKB"));
        QCOMPARE(d->cmbKelompok->columnText(0), QStringLiteral("P"));
        QCOMPARE(d->cmbPilihan->columnText(1), QStringLiteral("Pilihan"));
        QCOMPARE(d->cmbKurikulum1->currentText(), QStringLiteral("2020"));
        QCOMPARE(d->cmbKurikulum1->itemText(0), QStringLiteral("2024"));  // the programme's years, newest first
        QCOMPARE(d->cmbSemester->currentText(), QStringLiteral("6"));
        QCOMPARE(d->cmbTrimester->currentText(), QStringLiteral("1"));  // the hidden box's first item
        QCOMPARE(d->UPsks->value(), 3);
        QCOMPARE(d->upSksLulus->value(), 100);
        QCOMPARE(d->cmbSyaratNilaiLulus->currentText(), QStringLiteral("C"));
        QCOMPARE(d->edtTarifUKV->text(), QStringLiteral("175000"));
        QCOMPARE(d->edtMinIPK->text(), QStringLiteral("2.75"));
        QCOMPARE(d->edtMinDE->text(), QStringLiteral("1"));
        QCOMPARE(d->edtDosen->text(), QStringLiteral("Rizky Pratama, S.Kom., M.Cs."));
        QCOMPARE(FieldTag(d->edtDosen), lecturer.toInt());
        QVERIFY(!d->cekAktif->isChecked());
        QVERIFY(d->cekPresensi->isChecked());
        // The JKD tick made while adding was not stored. An edit in a year with specialisations
        // needs at least one tick, hence the two set below.
        QVERIFY(!d->HasTickedSpecialisation());
        d->edtNamaMK->setText(QStringLiteral("Penambangan Data"));
        d->cmbSemester->setCurrentText(QStringLiteral("7"));
        d->cekAktif->setChecked(true);
        tick(d, QStringLiteral("RPL"), true);
        tick(d, QStringLiteral("MMD"), true);
        QCOMPARE(d->edtKodeMK->text(), QStringLiteral("TIF2699"));  // no proposal in edit mode
        d->btnSimpanClick();
    });
    enterOn(b, id, TCourseBrowse::ColNama);
    QVERIFY(f.dialogs->messages().isEmpty());
    // Name, semester and active flag run together without a separator: "Penambangan Data", 7 and
    // 1.
    QCOMPARE(f.scalar("select f_namamk || f_semester || f_statusaktif from tbl_matakuliah where f_matakuliah_id = " + id),
             QStringLiteral("Penambangan Data71"));
    // RPL was ticked before MMD, yet the codes come back as MMD,RPL, so the order of ticking has
    // no influence.
    QCOMPARE(links(id), QStringLiteral("MMD,RPL"));
    const int row = rowOfKey(b->Grid, id);
    QCOMPARE(b->Grid->cell(TCourseBrowse::ColNama, row), QStringLiteral("Penambangan Data"));
    QCOMPARE(b->Grid->cell(TCourseBrowse::ColMinat, row), QStringLiteral("MMD,RPL"));
    QCOMPARE(b->Grid->cell(TCourseBrowse::ColAktif, row), QStringLiteral("Ya"));
    // Still 41: the edit refreshed its own row and added none.
    QCOMPARE(dataRows(b->Grid), 41);
}

void TestCourses::emptyNumbersStoreZeroAndNoLecturerStoresZero()
{
    // The window for TI is open in the demo data, which the add below needs.
    auto *b = openCourses(QStringLiteral("TI"), QStringLiteral("2020"));
    f.onDialog<TfrmMatakuliah1>(QStringLiteral("frmMatakuliah1"), [&](TfrmMatakuliah1 *d) {
        d->edtNamaMK->setText(QStringLiteral("Kapita Selekta"));
        // Blanks count as empty, so the save has to turn these three fields into 0 instead of
        // rejecting them.
        for (QLineEdit *e : {d->edtTarifUKV, d->edtMinIPK, d->edtMinDE})
            e->setText(QStringLiteral("  "));
        d->cmbSemester->setCurrentIndex(-1);  // an empty semester is stored as none
        d->btnSimpanClick();
        // The save writes the 0 back into the field as well, not just into the table.
        QCOMPARE(d->edtTarifUKV->text(), QStringLiteral("0"));
    });
    b->btnTambahClick();
    // The course is found by its name because its code is the untouched proposal. The semester
    // needs coalesce, as concat_ws would drop a null and hide the difference between null and
    // missing. The grade average shows as 0.00 with its two decimals.
    QCOMPARE(f.scalar("select concat_ws('|', f_kodemk, f_tarifmatakuliah, f_syaratipk, f_maksnilaid, f_dosenpengampu, "
                      "coalesce(f_semester::text, 'null')) from tbl_matakuliah where f_namamk = 'Kapita Selekta'"),
             QStringLiteral("TIMPK1001|0|0.00|0|0|null"));
}

void TestCourses::closedWindowKeepsCodeCreditsAndYearButSavesTheRest()
{
    // MN's window ended yesterday, so the browse hands the editor a closed state.
    auto *b = openCourses(QStringLiteral("MN"), QStringLiteral("2020"));
    QCOMPARE(b->InputWindowOpen, 0);
    const QString id = f.courseId("MN", "2020", "MNJ2101");
    f.onDialog<TfrmMatakuliah1>(QStringLiteral("frmMatakuliah1"), [&](TfrmMatakuliah1 *d) {
        // Code, credits and year are locked once the window has closed; name, semester and the
        // other fields remain open to changes.
        QVERIFY(!d->edtKodeMK->isEnabled());
        QVERIFY(!d->edtSKS->isEnabled());
        QVERIFY(!d->cmbKurikulum1->isEnabled());
        QVERIFY(d->edtNamaMK->isEnabled());
        QVERIFY(d->cmbSemester->isEnabled());
        d->edtNamaMK->setText(QStringLiteral("Pengantar Manajemen dan Bisnis"));
        d->edtTarifUKV->setText(QStringLiteral("50000"));
        // MN has specialisations in 2020, so the save would be refused without a tick.
        tick(d, QStringLiteral("MSDM"), true);
        d->btnSimpanClick();
    });
    enterOn(b, id, TCourseBrowse::ColKode);
    // The first three values are the untouched code, credits and year, the last two the changes
    // that had to get through.
    QCOMPARE(f.scalar("select concat_ws('|', f_kodemk, f_sks, f_kurikulum, f_namamk, f_tarifmatakuliah) from "
                      "tbl_matakuliah where f_matakuliah_id = " + id),
             QStringLiteral("MNJ2101|3|2020|Pengantar Manajemen dan Bisnis|50000"));
    QCOMPARE(links(id), QStringLiteral("MSDM"));
}

void TestCourses::requiredFieldsAreCheckedInOrder()
{
    auto *b = openCourses(QStringLiteral("TI"), QStringLiteral("2020"));
    f.onDialog<TfrmMatakuliah1>(QStringLiteral("frmMatakuliah1"), [&](TfrmMatakuliah1 *d) {
        // A code of blanks alone counts as missing. The name is empty too, but only the code is
        // reported, since the save stops at the first missing field.
        d->edtKodeMK->setText(QStringLiteral("  "));
        d->btnSimpanClick();
        // With the code filled in, the second attempt gets as far as the name.
        d->edtKodeMK->setText(QStringLiteral("TIF2698"));
        d->btnSimpanClick();
        // A result of 0 shows that neither attempt closed the dialog as accepted.
        QCOMPARE(d->result(), 0);
        d->btnKeluarClick();
    });
    b->btnTambahClick();
    // Exactly two messages, one for each attempt. The double blank in the second is part of its
    // text.
    QCOMPARE(f.dialogs->messages(), (QStringList{"KODE MATAKULIAH REQUIRED", "NAMA  MATAKULIAH REQUIRED"}));
    QCOMPARE(f.count("select count(*) from tbl_matakuliah where f_kodemk = 'TIF2698'"), 0);
}

void TestCourses::codeProposalFollowsTheTicks_data()
{
    QTest::addColumn<QStringList>("ticks");
    QTest::addColumn<QString>("code");
    // The type MKB and the elective choice give TIMKB2, followed by 0 and the number 01 for a
    // common course.
    QTest::newRow("none") << QStringList{} << "TIMKB2001";
    QTest::newRow("one") << QStringList{"JKD"} << "TIMKB2JKD01";
    // Two ticks name no single specialisation, so the proposal goes back to the common form with
    // 0.
    QTest::newRow("two") << QStringList{"JKD", "RPL"} << "TIMKB2001";
}

// Sets year, type and elective choice with their handlers, ticks the given specialisations and
// reads the proposal. For two ticks it also removes one, after which the code of the remaining one
// must return.
void TestCourses::codeProposalFollowsTheTicks()
{
    QFETCH(QStringList, ticks);
    QFETCH(QString, code);
    auto *b = openCourses(QStringLiteral("TI"), QStringLiteral("2020"));
    // Both values are carried out of the dialog and compared after it has closed.
    QString proposed;
    QString afterUntick;
    f.onDialog<TfrmMatakuliah1>(QStringLiteral("frmMatakuliah1"), [&](TfrmMatakuliah1 *d) {
        d->cmbKurikulum1->setCurrentText(QStringLiteral("2020"));
        d->cmbKurikulum1Click();
        d->cmbJenisMatakuliah->selectByKey(1, QStringLiteral("MKB"));
        d->cmbJenisMatakuliahClick();
        d->cmbPilihan->selectByKey(1, QStringLiteral("Pilihan"));
        d->cmbPilihanClick();
        for (const QString &t : ticks)
            tick(d, t, true);
        proposed = d->edtKodeMK->text();
        if (ticks.size() == 2) {
            // Takes away RPL, the last of the two, which leaves JKD: the proposal changes from
            // TIMKB2001 to TIMKB2JKD01.
            tick(d, ticks.last(), false);
            afterUntick = d->edtKodeMK->text();
        }
        d->btnKeluarClick();
    });
    b->btnTambahClick();
    QCOMPARE(proposed, code);
    if (ticks.size() == 2)
        QCOMPARE(afterUntick, QStringLiteral("TIMKB2JKD01"));
    QCOMPARE(f.count("select count(*) from tbl_matakuliah where f_kodemk like 'TIMKB%'"), 0);  // Keluar writes nothing
}

void TestCourses::proposalNeverRepeatsAnExistingCode()
{
    const QString ti = f.programmeId(QStringLiteral("TI"));
    // Takes the numbers 1, 2 and 4 for 2020, which leaves a gap at 3. The proposal must fill the
    // gap and not continue after the highest number with 5.
    f.db->exec("insert into tbl_matakuliah (f_kodemk, f_namamk, f_kurikulum, f_progdi_id) values "
               "('TIMKK1001', 'a', 2020, " + ti + "), ('TIMKK1002', 'b', 2020, " + ti + "), ('TIMKK1004', 'c', 2020, " + ti + ")");
    const QString type = f.scalar("select f_jenismatakuliah_id from tbl_jenismatakuliah where f_kodejenismk = 'MKK'");
    // Asks the server function directly, without a form. The last two arguments stand for
    // compulsory and for common, which gives the 1 and the 0 after the type in TIMKK1003.
    auto propose = [&](const QString &year) {
        return f.scalar(QStringLiteral("select fn_kodemk_nourut(%1, cint2('%2'), fn_jenismatakuliah_kopertis('%3'), '1', '0')")
                            .arg(ti, year, type));
    };
    QCOMPARE(propose(QStringLiteral("2020")), QStringLiteral("TIMKK1003"));
    QCOMPARE(propose(QStringLiteral("2024")), QStringLiteral("TIMKK1001"));  // another year has its own numbers
    // Nothing is reserved: asking twice gives the same code.
    QCOMPARE(propose(QStringLiteral("2020")), QStringLiteral("TIMKK1003"));
}

void TestCourses::editModeProposesNothing()
{
    auto *b = openCourses(QStringLiteral("TI"), QStringLiteral("2020"));
    // TIF2523 is linked to RPL, so the editor starts with exactly one tick, the state in which an
    // add would put RPL into the code.
    const QString id = f.courseId("TI", "2020", "TIF2523");
    f.onDialog<TfrmMatakuliah1>(QStringLiteral("frmMatakuliah1"), [&](TfrmMatakuliah1 *d) {
        QCOMPARE(d->edtKodeMK->text(), QStringLiteral("TIF2523"));
        QCOMPARE(d->SingleTickedSpecialisationCode(), QStringLiteral("RPL"));
        // From here each handler that leads to a new proposal while adding is run once: type,
        // elective choice, tick and year. The code must survive them all.
        d->cmbJenisMatakuliah->setCurrentIndex(0);
        d->cmbJenisMatakuliahClick();
        d->cmbPilihanClick();
        tick(d, QStringLiteral("JKD"), true);
        d->cmbKurikulum1Click();
        QCOMPARE(d->edtKodeMK->text(), QStringLiteral("TIF2523"));
        d->btnKeluarClick();
    });
    enterOn(b, id, TCourseBrowse::ColKode);
    QCOMPARE(links(id), QStringLiteral("RPL"));  // Keluar writes no ticks
}

void TestCourses::editNeedsATickOnlyWhenTheYearHasSpecialisations()
{
    // A joint course: programme 0 has no specialisations, the course stays common.
    auto *b = openCourses(QStringLiteral("00"), QStringLiteral("2020"));
    const QString joint = f.courseId("00", "2020", "UMU102");
    f.onDialog<TfrmMatakuliah1>(QStringLiteral("frmMatakuliah1"), [&](TfrmMatakuliah1 *d) {
        // With no specialisations on offer the save can't ask for a tick, so it goes through and
        // the course stays without links.
        QCOMPARE(d->GridKonsentrasi->rowCount(), 0);
        d->edtSubjectName->setText(QStringLiteral("Civic Education"));
        d->btnSimpanClick();
    });
    enterOn(b, joint, TCourseBrowse::ColNama);
    QVERIFY(f.dialogs->messages().isEmpty());
    QCOMPARE(f.scalar("select f_namamk_english from tbl_matakuliah where f_matakuliah_id = " + joint), QStringLiteral("Civic Education"));
    QCOMPARE(links(joint), QStringLiteral("0"));

    // A year with specialisations asks for one.
    CurriculumFixture::choose(b, f.programmeId(QStringLiteral("TI")), QStringLiteral("2020"));
    // TIF2101 has no links, so the editor opens with nothing ticked although TI has
    // specialisations for 2020.
    const QString course = f.courseId("TI", "2020", "TIF2101");
    f.onDialog<TfrmMatakuliah1>(QStringLiteral("frmMatakuliah1"), [&](TfrmMatakuliah1 *d) {
        d->edtNamaMK->setText(QStringLiteral("Changed"));
        d->btnSimpanClick();
        // The refused save leaves the dialog open, and the stored name checked at the end shows
        // that nothing was written before the check.
        QCOMPARE(d->result(), 0);
        d->btnKeluarClick();
    });
    enterOn(b, course, TCourseBrowse::ColNama);
    QCOMPARE(f.dialogs->messages(), QStringList{"MINIMAL SATU KONSENTRASI HARUS DIPILIH"});
    QCOMPARE(f.scalar("select f_namamk from tbl_matakuliah where f_matakuliah_id = " + course), QStringLiteral("Algoritma dan Pemrograman"));
}

void TestCourses::changedYearKeepsTheOldYearsLinks()
{
    auto *b = openCourses(QStringLiteral("TI"), QStringLiteral("2020"));
    const QString id = f.courseId("TI", "2020", "TIF2523");  // RPL of 2020
    f.onDialog<TfrmMatakuliah1>(QStringLiteral("frmMatakuliah1"), [&](TfrmMatakuliah1 *d) {
        // Moves the course to another curriculum, whose specialisations are separate records even
        // where the codes look alike.
        d->cmbKurikulum1->setCurrentText(QStringLiteral("2024"));
        d->cmbKurikulum1Click();
        QVERIFY(!d->HasTickedSpecialisation());  // the new year's specialisations, unticked
        QCOMPARE(d->GridKonsentrasi->cell(2, 0), QStringLiteral("KCA"));
        d->edtKodeMK->setText(QStringLiteral("TIF4599"));
        // A tick is needed here because 2024 has specialisations of its own and none of them is
        // ticked yet.
        tick(d, QStringLiteral("KCA"), true);
        d->btnSimpanClick();
    });
    enterOn(b, id, TCourseBrowse::ColKurikulum);
    QCOMPARE(f.scalar("select f_kurikulum from tbl_matakuliah where f_matakuliah_id = " + id), QStringLiteral("2024"));
    // KCA was added for 2024, while RPL remains from 2020: saving handles the links of the year
    // shown in the grid and leaves those of other years alone.
    QCOMPARE(links(id), QStringLiteral("KCA,RPL"));
    // The codes above don't tell their year, so this join confirms that the remaining link really
    // points to the specialisation of 2020.
    QCOMPARE(f.count("select count(*) from tbl_matakuliahpeminatan mp join tbl_peminatan p using (f_peminatan_id) "
                     "where f_matakuliah_id = " + id + " and p.f_kurikulum = 2020"), 1);
}

// Combines a code that is already taken with changed ticks. Course and links have to be stored
// together or not at all, so the refused code must also keep the ticks from being written.
void TestCourses::refusedUpdateLeavesTheLinksAsTheyWere()
{
    auto *b = openCourses(QStringLiteral("TI"), QStringLiteral("2020"));
    const QString id = f.courseId("TI", "2020", "TIF2523");
    f.onDialog<TfrmMatakuliah1>(QStringLiteral("frmMatakuliah1"), [&](TfrmMatakuliah1 *d) {
        d->edtKodeMK->setText(QStringLiteral("TIF2101"));  // taken
        tick(d, QStringLiteral("RPL"), false);
        tick(d, QStringLiteral("MMD"), true);
        // The database's refusal reaches the caller as an exception and not as a message, so the
        // test catches it to go on with the open dialog.
        try {
            d->btnSimpanClick();
            QFAIL("the duplicate code was accepted");
        } catch (const std::exception &) {
        }
        QCOMPARE(d->result(), 0);  // the dialog stays open
        d->btnKeluarClick();
    });
    enterOn(b, id, TCourseBrowse::ColKode);
    QCOMPARE(f.scalar("select f_kodemk from tbl_matakuliah where f_matakuliah_id = " + id), QStringLiteral("TIF2523"));
    // RPL was unticked and MMD ticked in the dialog; neither change may have reached the table.
    QCOMPARE(links(id), QStringLiteral("RPL"));
}

void TestCourses::goneCourseShowsNoDialog()
{
    auto *b = openCourses(QStringLiteral("TI"), QStringLiteral("2020"));
    // A course nothing else refers to yet, so the delete behind the browse's back goes through.
    const QString id = f.scalar(
        "select min(m.f_matakuliah_id) from tbl_matakuliah m where m.f_progdi_id = " + f.programmeId("TI")
        + " and m.f_kurikulum = '2020' "
        "and not exists (select 1 from tbl_jadwal j where j.f_matakuliah_id = m.f_matakuliah_id)");
    QVERIFY(!id.isEmpty());
    // The code is read before the delete, for comparison with the grid row that outlives the
    // course.
    const QString code = f.scalar("select f_kodemk from tbl_matakuliah where f_matakuliah_id = " + id);
    f.db->exec("delete from tbl_matakuliah where f_matakuliah_id = " + id);
    bool shown = false;
    f.dialogs->modalHandlers[QStringLiteral("frmMatakuliah1")] = [&](QWidget *) {
        shown = true;
        return 0;
    };
    // The row is still found because the browse loaded its list before the delete. Opening the
    // editor is the moment at which the missing record is noticed.
    enterOn(b, id, TCourseBrowse::ColNama);
    QVERIFY(!shown);
    QCOMPARE(f.dialogs->messages(), QStringList{"NOMOR ID RECORD  TIDAK ADA DALAM DATABASE"});
    // Row refresh of a gone course leaves the row as it was.
    const int row = rowOfKey(b->Grid, id);
    // Nothing comes back for this id, and the refresh must then keep the old cells instead of
    // blanking them.
    b->RefreshCourseRow(row);
    QCOMPARE(b->Grid->cell(TCourseBrowse::ColKode, row), code);
}

void TestCourses::storedValuesOutsideTheListsAreSavedEmpty()
{
    const QString id = f.courseId("00", "2020", "UMU102");
    // None of the three values is offered by its box in the editor. They are set before the browse
    // opens, so the list is loaded with them.
    f.db->exec("update tbl_matakuliah set f_semester = 9, f_trimester = 15, f_nilailulus = 'B+' where f_matakuliah_id = " + id);
    auto *b = openCourses(QStringLiteral("00"), QStringLiteral("2020"));
    f.onDialog<TfrmMatakuliah1>(QStringLiteral("frmMatakuliah1"), [&](TfrmMatakuliah1 *d) {
        // An index of -1 means that no entry is chosen: the box can't show a value missing from
        // its list.
        QCOMPARE(d->cmbSemester->currentIndex(), -1);
        QCOMPARE(d->cmbTrimester->currentIndex(), -1);
        QCOMPARE(d->cmbSyaratNilaiLulus->currentIndex(), -1);
        // Saved without touching a field, so whatever changes in the table is the result of
        // loading and saving alone.
        d->btnSimpanClick();
    });
    enterOn(b, id, TCourseBrowse::ColNama);
    // The two numbers become null and the grade an empty text. The brackets make that empty text
    // visible, and coalesce keeps the nulls from being skipped by concat_ws.
    QCOMPARE(f.scalar("select concat_ws('|', coalesce(f_semester::text, 'null'), coalesce(f_trimester::text, 'null'), "
                      "'[' || f_nilailulus || ']') from tbl_matakuliah where f_matakuliah_id = " + id),
             QStringLiteral("null|null|[]"));
    QCOMPARE(b->Grid->cell(TCourseBrowse::ColSemester, rowOfKey(b->Grid, id)), QString());
}

// ---- read-only twin

void TestCourses::readOnlyTwinShowsAndChangesNothing()
{
    auto *b = f.open<TfrmMatakuliahBrowse>();
    QCOMPARE(b->windowTitle(), QStringLiteral("Kurikulum"));
    // In the twin the Add button and the date fields don't exist at all, as opposed to being
    // disabled.
    QVERIFY(!b->findChild<QPushButton *>(QStringLiteral("btnTambah")));
    QVERIFY(!b->findChild<QDateEdit *>());
    CurriculumFixture::choose(b, f.programmeId(QStringLiteral("TI")), QStringLiteral("2020"));
    // The twin shares the column numbers with the browse but fills this one with the trimester
    // instead of the English name, and centres it.
    QCOMPARE(b->Grid->cell(TCourseBrowse::ColEnglish, 0), QStringLiteral("Trimester"));
    QCOMPARE(b->Grid->cellAlignment(TCourseBrowse::ColEnglish, 1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QString id = f.courseId("TI", "2020", "TIF2207");
    f.db->exec("update tbl_matakuliah set f_trimester = 4 where f_matakuliah_id = " + id);
    // The update went past the form, so the list has to be reloaded before the cell can show 4.
    b->btnBrowseClick();
    const int row = rowOfKey(b->Grid, id);
    QCOMPARE(b->Grid->cell(TCourseBrowse::ColEnglish, row), QStringLiteral("4"));

    // Delete leaves row and course; the relation columns open nothing.
    b->Grid->setCurrentCell(TCourseBrowse::ColNama, row);
    // No answer is queued, and a delete question would be accepted by default, so the unchanged
    // row and count show that the key does nothing here.
    b->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(rowOfKey(b->Grid, id), row);
    QCOMPARE(f.count("select count(*) from tbl_matakuliah where f_matakuliah_id = " + id), 1);
    QStringList opened;
    // Both relation dialogs report into the same list, which has to stay empty after Enter in
    // either column.
    for (const QString &relation : {QStringLiteral("TfrmMatakuliahIdentik"), QStringLiteral("TfrmMatakuliahSyarat")})
        f.dialogs->modalHandlers[relation] = [&](QWidget *) {
            opened << QStringLiteral("relation");
            return 0;
        };
    enterOn(b, id, TCourseBrowse::ColIdentik);
    enterOn(b, id, TCourseBrowse::ColSyarat);
    QVERIFY(opened.isEmpty());

    // The detail: the trimester shows, nothing can be changed or saved.
    f.onDialog<TfrmMatakuliah1Browse>(QStringLiteral("frmMatakuliah1Browse"), [&](TfrmMatakuliah1Browse *d) {
        opened << QStringLiteral("detail");
        QCOMPARE(d->windowTitle(), QStringLiteral("Matakuliah"));
        QVERIFY(d->cmbTrimester->isVisibleTo(d));
        QCOMPARE(d->cmbTrimester->currentText(), QStringLiteral("4"));
        // Disabling the panel disables every field on it, so no field has to be locked on its own.
        QVERIFY(!d->Panel1->isEnabled());
        QVERIFY(!d->btnSimpan->isVisibleTo(d));
        QVERIFY(!d->SpeedButton1->isVisibleTo(d));
        QCOMPARE(d->edtKodeMK->text(), QStringLiteral("TIF2207"));
        QCOMPARE(d->edtDosen->text(), f.scalar("select fn_namadosen(f_dosenpengampu) from tbl_matakuliah where f_matakuliah_id = " + id));
        // Setting text from code works on a disabled field too. Together with the direct call of
        // the save handler it shows that even then nothing is written.
        d->edtNamaMK->setText(QStringLiteral("Changed"));
        d->btnSimpanClick();
        d->btnKeluarClick();
    });
    enterOn(b, id, TCourseBrowse::ColNama);
    // One entry only: Enter on the name opened the detail once, and no relation dialog came in
    // between.
    QCOMPARE(opened, QStringList{"detail"});
    QCOMPARE(f.scalar("select f_namamk from tbl_matakuliah where f_matakuliah_id = " + id), QStringLiteral("Pemrograman Berorientasi Objek"));
    QVERIFY(!frmMatakuliah1);  // the lecturer lookup never writes into the twin
}

// ---- printouts

void TestCourses::printoutsMatchTheReference_data()
{
    // The flag selects the menu handler, and the second column names the stored text the printout
    // is compared with.
    QTest::addColumn<bool>("tariffs");
    QTest::addColumn<QString>("reference");
    QTest::newRow("curriculum") << false << "rptMatakuliah.txt";
    QTest::newRow("tariffs") << true << "rptTarifMatakuliahNonPaket.txt";
}

// Runs one of the two printouts, exports it as text and compares it with the stored reference.
// Values that change with the day are settled first, so the text is the same on every run.
void TestCourses::printoutsMatchTheReference()
{
    QFETCH(bool, tariffs);
    QFETCH(QString, reference);
    auto *b = f.open<TfrmMatakuliahBrowse>();
    CurriculumFixture::choose(b, f.programmeId(QStringLiteral("TI")), QStringLiteral("2020"));
    // The stored reference can only match if the update stamps don't depend on when the demo data
    // was loaded.
    f.db->exec("update tbl_matakuliah set f_tanggalupdate = '2026-01-05 08:30'");
    // Queued for both rows, but only the tariff list asks for a remark; the number of recorded
    // inputs below proves it.
    f.dialogs->inputAnswers.enqueue(QStringLiteral("Berlaku mulai semester ganjil"));
    if (tariffs)
        b->CetakTarifMatakuliah1Click();
    else
        b->DaftarKurikulum1Click();
    QCOMPARE(f.recorded("input").size(), tariffs ? 1 : 0);
    QVERIFY(QFile::exists(gCdsDir + (tariffs ? "rptTarifMatakuliahNonPaket.cds" : "rptMatakuliah.cds")));
    QCOMPARE(b->frReport1->variable("jurusan").toString(), b->ProgrammeName());
    const QString path = f.cds.filePath(QStringLiteral("out.txt"));
    b->frReport1->exportText(path);
    QFile out(path);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(out.readAll());
    // The print date differs from day to day, so it is replaced by a placeholder, in the reference
    // as well as here.
    text.replace(b->frReport1->variable("tanggal").toString().trimmed(), QStringLiteral("<TANGGAL>"));
    const QString refPath = QStringLiteral(RUV_TEST_SOURCE_DIR "/data/") + reference;
    // With this variable set, the reference is rewritten from the current output and then compared
    // with itself. Such a run passes on any text, so the changed reference has to be read through
    // before it is kept.
    if (qEnvironmentVariableIsSet("RUV_WRITE_REFERENCE")) {
        QFile ref(refPath);
        QVERIFY(ref.open(QIODevice::WriteOnly));
        ref.write(text.toUtf8());
    }
    QFile ref(refPath);
    QVERIFY(ref.open(QIODevice::ReadOnly));
    QCOMPARE(text, QString::fromUtf8(ref.readAll()));
    if (tariffs) {
        QVERIFY(text.contains(QStringLiteral("Berlaku mulai semester ganjil")));
        QVERIFY(!text.contains(QStringLiteral("Struktur Data")));  // no tariff: not listed
    }
}

// ---- picture

void TestCourses::browsePicture()
{
    // The picture is made only on request; an ordinary run skips this test.
    if (testsupport::shotDir().isEmpty())
        QSKIP("RUV_SHOT_DIR not set");
    // The shell is a local object and has to be installed before the browse opens. It is taken out
    // again below so that no pointer to it remains after the test.
    HeaderPictureShell shell;
    SetShell(&shell);
    auto *b = openCourses(QStringLiteral("TI"), QStringLiteral("2020"));
    SetShell(nullptr);
    b->resize(1500, 820);
    b->show();
    // Gives the event loop time to lay out and paint the window before it is grabbed.
    QTest::qWait(50);
    QVERIFY(testsupport::saveShot(b->grab(), QStringLiteral("matakuliah-browse.png")));
}

// The class is declared in a source file, so its generated meta-object code has to be included
// below for the slots to be found.
QTEST_MAIN(TestCourses)
#include "test_courses.moc"
