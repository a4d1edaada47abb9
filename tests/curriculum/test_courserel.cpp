// Prerequisites, identical courses of the joint programme and course removal, driven through
// the dialogs of the course browse and the removal screen against the demo curricula.

#include "tests/curriculum/curriculumfixture.h"

#include "curriculum/unitMatakuliah.h"
#include "curriculum/unitMatakuliahHapus.h"
#include "curriculum/unitMatakuliahIdentik.h"
#include "curriculum/unitMatakuliahSyarat.h"

#include <QCheckBox>
#include <QTest>

#include <memory>

// Calls the handlers of two relation dialogs, the course browse and the removal screen directly,
// then compares what the tables hold with what the screens show. The usual path is browseOn, which
// makes a course current, then dialog, which opens on that course, then a save or delete, after
// which the browse row has to show the new state too. Message boxes and questions are recorded in
// f instead of being waited for, so the answer to a question has to be queued before the key that
// raises it. Courses are given by programme, year and code and turned into ids at run time.
class TestCourseRelations : public QObject {
    Q_OBJECT
    CurriculumFixture f;

    // The course browse on a programme's year with the course's row current.
    TfrmMatakuliah *browseOn(const QString &programme, const QString &year, const QString &code)
    {
        // The order matters: the year's list has to be loaded by choose before rowOfKey can find
        // the course, and the row has to be current before a relation dialog is made from the
        // browse.
        auto *b = f.open<TfrmMatakuliah>();
        CurriculumFixture::choose(b, f.programmeId(programme), year);
        const int row = rowOfKey(b->Grid, f.courseId(programme, year, code));
        // Grid calls take the column first and then the row. What counts here is the row, which
        // CurrentRow and RelationScope go by afterwards.
        b->Grid->setCurrentCell(TCourseBrowse::ColSyarat, row);
        return b;
    }
    // A relation dialog as the browse opens it on its current course.
    template <class Dialog>
    static std::unique_ptr<Dialog> dialog(TfrmMatakuliah *browse)
    {
        // The factory hands back a base pointer, so the cast holds only because the same Dialog
        // type is asked for and cast to. The scope is taken from the browse at this moment;
        // choosing another course means making a new dialog.
        return std::unique_ptr<Dialog>(static_cast<Dialog *>(CreateRefForm<Dialog>(browse->RelationScope())));
    }
    QString prerequisiteLetter(const QString &course, const QString &prerequisite) const
    {
        // The aggregate gives one value in every case: empty when the pair is not stored, "B" when
        // it is stored once, and "B,B" if it were stored twice. One comparison therefore covers a
        // missing pair, a wrong letter and a duplicate.
        return f.scalar("select string_agg(f_nilaisyarat, ',') from tbl_matakuliahsyarat where f_matakuliah_id = " +
                        course + " and f_matakuliah_id_syarat = " + prerequisite);
    }
    TfrmMatakuliahHapus *removalOn(const QString &programme, const QString &year)
    {
        // The year is looked up after cmbJurusanClick because the year list belongs to the chosen
        // programme. With a year that is not listed, findText gives -1 and the box is left without
        // a choice.
        auto *h = f.open<TfrmMatakuliahHapus>();
        h->cmbJurusan->selectByKey(0, f.programmeId(programme));
        h->cmbJurusanClick();
        h->cmbKurikulum->setCurrentIndex(h->cmbKurikulum->findText(year));
        h->cmbKurikulumClick();
        return h;
    }

private Q_SLOTS:
    void initTestCase() { RegisterCurriculumForms(); }
    // Qt Test runs init and cleanup around each data row, not just around each test function, so
    // one row's changes are made under its own setUp.
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void prerequisiteRules_data();
    void prerequisiteRules();
    void prerequisiteDialogSavesTwiceAndDeletesTicked();

    void identicalFunctionFlags();
    void identicalDialogRecordsByDoubleClickAndRemovesTicked();

    void removalRefusesCoursesInUse_data();
    void removalRefusesCoursesInUse();
    void removalOfSeveralTickedRowsBySortedGrid();
    void removalCancelAndPickAll();
    void browseDeleteOfACourseInUseShowsItsCounts();
};

// ---- prerequisites

void TestCourseRelations::prerequisiteRules_data()
{
    // The answer column is a part of the message that has to appear in it, not the whole text. The
    // stored column is the letter expected in the table afterwards, empty where the pair must not
    // exist.
    QTest::addColumn<QString>("course");
    QTest::addColumn<QString>("prerequisite");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("stored");
    // Blanks around the letter and its case are both levelled out before it is stored: " b " ends
    // up as B.
    QTest::newRow("typed lower case stored upper") << "TIF2203" << "TIF2101" << " b " << "TERSIMPAN DENGAN NILAI MINIMAL B" << "B";
    // TIF2203 needs TIF2102 from the start, as the cycle rows below also rely on, so this save
    // changes an existing pair instead of adding one.
    QTest::newRow("a stored letter is changed") << "TIF2203" << "TIF2102" << "A-" << "TERSIMPAN DENGAN NILAI MINIMAL A-" << "A-";
    QTest::newRow("unknown letter") << "TIF2203" << "TIF2101" << "X" << "NILAI SYARAT \"X\" TIDAK DIKENAL" << "";
    QTest::newRow("empty letter") << "TIF2203" << "TIF2101" << "" << "NILAI SYARAT \"\" TIDAK DIKENAL" << "";
    // This row and the next name a course that the dialog does not offer, so they take the branch
    // of the test that calls the server function directly.
    QTest::newRow("the course itself") << "TIF2203" << "TIF2203" << "C" << "DIRINYA SENDIRI" << "";
    QTest::newRow("another curriculum year") << "TIF2203" << "TIF4101" << "C" << "KURIKULUM 2020 YANG SAMA" << "";
    // TIF2203 already needs TIF2102; letting TIF2102 need TIF2203 would close a loop of two
    // courses.
    QTest::newRow("direct cycle") << "TIF2102" << "TIF2203" << "C" << "TIF2203 SUDAH MEMERLUKAN TIF2102" << "";
    // Struktur Data is made to need Pemrograman Berorientasi Objek, which needs Algoritma.
    QTest::newRow("cycle through others") << "TIF2101" << "TIF2203" << "C" << "TIF2203 SUDAH MEMERLUKAN TIF2101" << "";
}

void TestCourseRelations::prerequisiteRules()
{
    QFETCH(QString, course);
    QFETCH(QString, prerequisite);
    QFETCH(QString, letter);
    QFETCH(QString, answer);
    QFETCH(QString, stored);
    // The year is read from the fourth character of the code: "TIF2203" gives "2" and so 2020,
    // while "TIF4101" gives "4" and so 2024. A code from any other year would also be looked up in
    // 2024.
    auto id = [&](const QString &code) {
        return f.courseId(QStringLiteral("TI"), code.mid(3, 1) == QLatin1String("2") ? "2020" : "2024", code);
    };
    // Lays the chain for the longer cycle: TIF2203 needs TIF2102, which now needs TIF2207, which
    // needs TIF2101. A wish of TIF2101 for TIF2203 would close it. It is stored for every data
    // row, before the browse reads its list.
    f.db->exec("select fn_prosesmatakuliahsyarat(" + id("TIF2102") + ", " + id("TIF2207") + ", 'D')");
    auto *b = browseOn(QStringLiteral("TI"), QStringLiteral("2020"), course);
    auto d = dialog<TfrmMatakuliahSyarat>(b);
    // The list of courses is empty when the dialog opens, so it has to be filled before a course
    // can be selected by its id.
    d->FillCourseChoices();
    // A negative result means that the id is not in the list. The first check inside the branch
    // admits only the course itself and a course of 2024, so an ordinary course missing from the
    // list fails instead of passing through here unnoticed.
    if (d->cmbMatakuliahSyarat->selectByKey(0, id(prerequisite)) < 0) {
        // Not offered by the dialog: the server refuses it all the same.
        QVERIFY(course == prerequisite || prerequisite.startsWith(QLatin1String("TIF4")));
        // Both rows that come here carry the letter C, which is a known one, so the refusal has to
        // come from the pair and not from the letter.
        QVERIFY(f.scalar("select fn_prosesmatakuliahsyarat(" + id(course) + ", " + id(prerequisite) + ", '" + letter + "')")
                    .contains(answer));
        QCOMPARE(prerequisiteLetter(id(course), id(prerequisite)), QString());
        return;
    }
    // The letter goes in as typed text, so values that no list would offer, such as " b " or "X",
    // reach the save. This depends on the box being editable.
    d->cmbNilai->setCurrentText(letter);
    d->btnSimpanClick();
    QCOMPARE(f.recorded("message").size(), 1);
    QVERIFY2(f.recorded("message").first().contains(answer), qPrintable(f.recorded("message").first()));
    // A refusal comes under the same caption as a success; only the text of the message tells them
    // apart.
    QCOMPARE(f.dialogs->entries.last().caption, QStringLiteral("Informasi"));
    QCOMPARE(prerequisiteLetter(id(course), id(prerequisite)), stored);
    // The browse row shows the stored state at once.
    QCOMPARE(b->Grid->cell(TCourseBrowse::ColSyarat, b->CurrentRow()), f.scalar("select fn_matakuliahsyarat(" + id(course) + ")"));
}

void TestCourseRelations::prerequisiteDialogSavesTwiceAndDeletesTicked()
{
    const QString ai = f.courseId("TI", "2020", "TIF2521");  // Kecerdasan Buatan: two prerequisites
    auto *b = browseOn(QStringLiteral("TI"), QStringLiteral("2020"), QStringLiteral("TIF2521"));
    auto d = dialog<TfrmMatakuliahSyarat>(b);
    QCOMPARE(d->windowTitle(), QStringLiteral("Matakuliah Syarat"));
    QCOMPARE(d->cmbNilai->currentText(), QStringLiteral("D"));
    QCOMPARE(dataRows(d->Grid), 2);
    // Leaving out the first column, the row is compared by the needed course and its minimum
    // letter.
    QCOMPARE(d->Grid->rowTexts(1).mid(1, 2),
             (QStringList{"TIF2102 - Struktur Data (0)", "C"}));
    // Saving before the list is filled warns and fills it; the choices are the other courses
    // of the programme's year, by name.
    QCOMPARE(d->cmbMatakuliahSyarat->count(), 0);
    d->btnSimpanClick();
    QCOMPARE(f.recorded("message"), QStringList{"PILIH MATAKULIAH TERLEBIH DAHULU"});
    QCOMPARE(d->cmbMatakuliahSyarat->count(),
             f.scalar("select count(*) from tbl_matakuliah where f_kurikulum = 2020 and f_matakuliah_id <> " + ai
                      + " and f_progdi_id = (select f_progdi_id from tbl_matakuliah where f_matakuliah_id = " + ai + ")")
                 .toInt());
    // The equality above would also hold for 0 and 0. This makes sure the loop below has something
    // to look at.
    QVERIFY(d->cmbMatakuliahSyarat->count() > 1);
    // Without a row number columnText reads the current entry, so the freshly filled list stands
    // on its first course by name.
    QCOMPARE(d->cmbMatakuliahSyarat->columnText(2), QStringLiteral("Administrasi Jaringan"));
    // The course must not be offered as its own prerequisite, nor may a course of another year
    // appear.
    for (int i = 0; i < d->cmbMatakuliahSyarat->count(); ++i) {
        QVERIFY(d->cmbMatakuliahSyarat->columnText(0, i) != ai);
        QCOMPARE(d->cmbMatakuliahSyarat->columnText(3, i), QStringLiteral("2020"));
    }
    // The second save stores once and answers once, though the statement runs twice.
    const QString algo = f.courseId("TI", "2020", "TIF2101");
    d->cmbMatakuliahSyarat->selectByKey(0, algo);
    d->cmbNilai->setCurrentText(QStringLiteral("c+"));
    d->btnSimpanClick();
    // The earlier warning is the first message and the answer to this save the second; a repeated
    // statement that answered again would make it three.
    QCOMPARE(f.recorded("message").size(), 2);
    QCOMPARE(f.recorded("message").last(),
             QStringLiteral("MATAKULIAH SYARAT TIF2101 ALGORITMA DAN PEMROGRAMAN TERSIMPAN DENGAN NILAI MINIMAL C+"));
    QCOMPARE(f.count("select count(*) from tbl_matakuliahsyarat where f_matakuliah_id = " + ai), 3);
    QCOMPARE(dataRows(d->Grid), 3);
    // The cell holds one prerequisite per line, so three of them give two line breaks.
    QCOMPARE(b->Grid->cell(TCourseBrowse::ColSyarat, b->CurrentRow()).count(QLatin1Char('\n')), 2);
    // Nothing ticked: only a reload.
    d->BitBtn1Click();
    QCOMPARE(f.count("select count(*) from tbl_matakuliahsyarat where f_matakuliah_id = " + ai), 3);
    // Ticked rows go, the others stay.
    for (int r = 1; r <= dataRows(d->Grid); ++r)
        d->Grid->setChecked(TfrmMatakuliahSyarat::ColHapus, r, d->Grid->cell(1, r).startsWith(QLatin1String("TIF2101")) ||
                                                                    d->Grid->cell(1, r).startsWith(QLatin1String("TIF2102")));
    // TIF2101 and TIF2102 are ticked by their text, not by fixed row numbers, which leaves TIF2314
    // as the one row that has to survive.
    d->BitBtn1Click();
    QCOMPARE(dataRows(d->Grid), 1);
    QCOMPARE(f.scalar("select fn_matakuliahsyarat(" + ai + ")"), QStringLiteral("TIF2314 - Statistika dan Probabilitas"));
    // The browse was not reloaded by the test, so this text can only be right if the dialog passed
    // the change on to it.
    QCOMPARE(b->Grid->cell(TCourseBrowse::ColSyarat, b->CurrentRow()), QStringLiteral("TIF2314 - Statistika dan Probabilitas"));
}

// ---- identical courses

void TestCourseRelations::identicalFunctionFlags()
{
    const QString joint = f.courseId("00", "2024", "UMU104");  // no identical course yet
    const QString ti = f.courseId("TI", "2024", "TIF4105");
    const QString mn = f.courseId("MN", "2024", "MNJ4105");
    const QString otherJoint = f.courseId("00", "2024", "UMU101");
    // The last argument chooses the action: 1 records the pair, 0 removes it and another value
    // such as 2 is refused. An empty answer means success, a text is the reason for the refusal.
    auto call = [&](const QString &a, const QString &b, int flag) {
        return f.scalar(QStringLiteral("select fn_cekmatakuliahidentik(%1, %2, %3)").arg(a, b).arg(flag));
    };
    // Counts from the joint course's side, so a pair stored twice would show as 2.
    auto pairs = [&] { return f.count("select count(*) from tbl_matakuliahidentik where f_matakuliah_id = " + joint); };
    QCOMPARE(call(joint, ti, 1), QString());
    QCOMPARE(call(joint, ti, 1), QString());  // repeated: still one
    QCOMPARE(pairs(), 1);
    // The two places are not interchangeable: the first course has to belong to programme 0 and
    // the second to a programme outside it. Each of these two calls breaks one half of that rule.
    QVERIFY(call(ti, mn, 1).contains(QStringLiteral("PROGRAM STUDI 0")));        // joint outside programme 0
    QVERIFY(call(joint, otherJoint, 1).contains(QStringLiteral("SEBUAH PROGRAM STUDI")));  // partner inside it
    QVERIFY(!call(joint, mn, 2).isEmpty());
    QCOMPARE(pairs(), 1);
    QCOMPARE(call(joint, ti, 0), QString());
    // Removing a pair that is already gone is answered like a success.
    QCOMPARE(call(joint, ti, 0), QString());
    QCOMPARE(pairs(), 0);
}

void TestCourseRelations::identicalDialogRecordsByDoubleClickAndRemovesTicked()
{
    const QString joint = f.courseId("00", "2020", "UMU101");
    auto *b = browseOn(QStringLiteral("00"), QStringLiteral("2020"), QStringLiteral("UMU101"));
    auto d = dialog<TfrmMatakuliahIdentik>(b);
    QCOMPARE(d->windowTitle(), QStringLiteral("Matakuliah Gabungan (MPK)"));
    // Programme 0 is never offered; the first programme and its oldest year are chosen.
    for (int i = 0; i < d->cmbJurusan->count(); ++i)
        QVERIFY(d->cmbJurusan->columnText(0, i) != QLatin1String("0"));
    // The browse stands on programme 00, yet the dialog starts on TI, since it lists the
    // programmes from which a partner can come.
    QCOMPARE(d->cmbJurusan->columnText(1), QStringLiteral("TI"));
    QCOMPARE(d->cmbKurikulum->currentText(), QStringLiteral("2016"));
    QCOMPARE(d->cmbKurikulum->count(), 3);
    // UMU101 starts with two partners, TIF2105 and MNJ2105; the counts further down build on that.
    QCOMPARE(dataRows(d->GridIdentik), 2);
    QCOMPARE(d->GridIdentik->rowTexts(1).mid(1, 4), (QStringList{"TIF2105", "Pendidikan Pancasila", "Teknik Informatika", "2020"}));
    // Counted over the whole table, so a pair wrongly stored under some other course would be
    // noticed as well.
    const int before = f.count("select count(*) from tbl_matakuliahidentik");
    // The title row records nothing.
    d->cmbKurikulum->setCurrentIndex(d->cmbKurikulum->findText(QStringLiteral("2020")));
    d->cmbKurikulumClick();
    QCOMPARE(dataRows(d->Grid), 40);
    d->GridDblClick(1, 0);
    QCOMPARE(f.count("select count(*) from tbl_matakuliahidentik"), before);
    // An empty candidate list (a programme without courses) records nothing.
    d->cmbJurusan->selectByKey(1, QStringLiteral("MM"));
    // The first argument of selectByKey is the column searched: 1 holds the programme's code, as
    // used here, and 0 its id, as used when a browse is opened.
    d->cmbJurusanClick();
    QCOMPARE(d->cmbKurikulum->count(), 0);
    QCOMPARE(dataRows(d->Grid), 0);
    // Row 1 is clicked although the list has no data rows, so the handler has to cope with a row
    // that carries no course.
    d->GridDblClick(1, 1);
    QCOMPARE(f.count("select count(*) from tbl_matakuliahidentik"), before);
    // A candidate is recorded and shown in both lists.
    d->cmbJurusan->selectByKey(1, QStringLiteral("TI"));
    d->cmbJurusanClick();
    d->cmbKurikulum->setCurrentIndex(d->cmbKurikulum->findText(QStringLiteral("2020")));
    d->cmbKurikulumClick();
    const QString calc = f.courseId("TI", "2020", "TIF2103");
    // The texts start with the first data row, so index 0 is grid row 1. A course that is not
    // found gives -1 + 1 = 0, the title row, which the next check rejects.
    const int calcRow = int(columnTexts(d->Grid, TfrmMatakuliahIdentik::ColId).indexOf(calc)) + 1;
    QVERIFY(calcRow > 0);
    d->GridDblClick(TfrmMatakuliahIdentik::ColNama, calcRow);
    QCOMPARE(f.count("select count(*) from tbl_matakuliahidentik where f_matakuliah_id = " + joint), 3);
    QCOMPARE(dataRows(d->GridIdentik), 3);
    QVERIFY(b->Grid->cell(TCourseBrowse::ColIdentik, b->CurrentRow()).contains(QStringLiteral("TIF2103 - Kalkulus I")));
    // Nothing ticked: only a reload; ticked rows are removed.
    d->BitBtn1Click();
    QCOMPARE(dataRows(d->GridIdentik), 3);
    for (int r = 1; r <= 3; ++r)
        d->GridIdentik->setChecked(TfrmMatakuliahIdentik::ColHapus, r,
                                   d->GridIdentik->cell(TfrmMatakuliahIdentik::ColKodeIdentik, r) != QLatin1String("MNJ2105"));
    // Every row but MNJ2105 is ticked, so of the three pairs TIF2105 and TIF2103 go.
    d->BitBtn1Click();
    QCOMPARE(f.scalar("select fn_matakuliahidentik(" + joint + ")"), QStringLiteral("MNJ2105 - Pendidikan Pancasila"));
    QCOMPARE(dataRows(d->GridIdentik), 1);
    QCOMPARE(b->Grid->cell(TCourseBrowse::ColIdentik, b->CurrentRow()), QStringLiteral("MNJ2105 - Pendidikan Pancasila"));
}

// ---- removal

void TestCourseRelations::removalRefusesCoursesInUse_data()
{
    QTest::addColumn<QString>("programme");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("code");
    // Where transcriptOnly is set, the test adds a transcript row first, so that this is the
    // single use of the course. An empty refusal means that the removal has to succeed.
    QTest::addColumn<bool>("transcriptOnly");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("unused, a prerequisite of another") << "TI" << "2020" << "TIF2102" << false << "";
    QTest::newRow("unused, with an equivalent") << "TI" << "2020" << "TIF2733" << false << "";
    QTest::newRow("a schedule") << "00" << "2020" << "UMU101" << false
                                << "MATAKULIAH UMU101 PENDIDIKAN PANCASILA MASIH DIPAKAI: 1 JADWAL, 0 KRS, 0 TRANSKRIP";
    // These figures come from the demo data and are expected again in the removal grid and in the
    // browse's own delete; a change to that data has to be followed in all three places.
    QTest::newRow("schedules, KRS and transcript") << "TI" << "2020" << "TIF2101" << false
                                << "MATAKULIAH TIF2101 ALGORITMA DAN PEMROGRAMAN MASIH DIPAKAI: 4 JADWAL, 14 KRS, 15 TRANSKRIP";
    QTest::newRow("a transcript row") << "TI" << "2020" << "TIF2731" << true
                                << "MATAKULIAH TIF2731 PENGUJIAN PERANGKAT LUNAK MASIH DIPAKAI: 0 JADWAL, 0 KRS, 1 TRANSKRIP";
}

void TestCourseRelations::removalRefusesCoursesInUse()
{
    QFETCH(QString, programme);
    QFETCH(QString, year);
    QFETCH(QString, code);
    QFETCH(bool, transcriptOnly);
    QFETCH(QString, refusal);
    const QString id = f.courseId(programme, year, code);
    // Taking min over the students yields exactly one row, which is the "1 TRANSKRIP" of the
    // expected refusal.
    if (transcriptOnly)
        f.db->exec("insert into tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, f_jenisnilai) "
                   "select min(f_mahasiswa_id), " + id + ", 'B', 3 from tbl_mahasiswa");
    // A course can stand on either side of a prerequisite, identical or equivalence pair, so both
    // columns are searched; with the specialisation links this adds up everything that must vanish
    // with the course.
    auto relations = [&] {
        return f.count("select (select count(*) from tbl_matakuliahsyarat where " + id + " in (f_matakuliah_id, f_matakuliah_id_syarat))"
                       " + (select count(*) from tbl_matakuliahidentik where " + id + " in (f_matakuliah_id, f_matakuliah_id_identik))"
                       " + (select count(*) from tbl_matakuliahsetarakurikulum where " + id + " in (f_matakuliah_id, f_matakuliah_id_setara))"
                       " + (select count(*) from tbl_matakuliahpeminatan where f_matakuliah_id = " + id + ")");
    };
    const int relationsBefore = relations();
    // Without at least one relation beforehand, the later check for 0 would prove nothing.
    QVERIFY(relationsBefore > 0);
    auto *h = removalOn(programme, year);
    const int row = rowOfKey(h->Grid, id);
    QVERIFY(row > 0);
    h->Grid->setChecked(TfrmMatakuliahHapus::ColHapus, row, true);
    f.dialogs->confirmAnswers.enqueue(true);
    h->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(f.recorded("confirm"), QStringList{"Apakah Anda Yakin Ingin Hapus Matakuliah Terpilih ?"});
    const bool removed = refusal.isEmpty();
    QCOMPARE(f.count("select count(*) from tbl_matakuliah where f_matakuliah_id = " + id), removed ? 0 : 1);
    // A removal takes the relations along, while a refusal has to leave every one of them in
    // place, not just the course.
    QCOMPARE(relations(), removed ? 0 : relationsBefore);
    QCOMPARE(f.recorded("message"), removed ? QStringList() : QStringList{refusal});
    // The list was read again.
    QCOMPARE(rowOfKey(h->Grid, id) > 0, !removed);
    // The reload also clears the tick of the refused course, so another Delete would not send it
    // again by itself.
    if (!removed)
        QVERIFY(!h->Grid->isChecked(TfrmMatakuliahHapus::ColHapus, rowOfKey(h->Grid, id)));
}

void TestCourseRelations::removalOfSeveralTickedRowsBySortedGrid()
{
    auto *h = removalOn(QStringLiteral("TI"), QStringLiteral("2020"));
    QCOMPARE(h->windowTitle(), QStringLiteral("Matakuliah"));
    QCOMPARE(dataRows(h->Grid), 40);
    const QString algo = f.courseId("TI", "2020", "TIF2101");
    // The last three numbers are the schedules, KRS and transcript rows, the same 4, 14 and 15
    // that the refusal names.
    QCOMPARE(h->Grid->rowTexts(rowOfKey(h->Grid, algo)).mid(3),
             (QStringList{"TIF2101", "Algoritma dan Pemrograman", "1", "4", "4", "14", "15"}));
    // Sorting moves the rows, so they are found by id afterwards; the removal has to take the ids
    // from the rows as they now stand.
    h->Grid->sortByColumn(TfrmMatakuliahHapus::ColNama, Qt::DescendingOrder);
    const QStringList codes{"TIF2101", "TIF2102", "TIF2523", "TIF2626"};
    for (const QString &code : codes)
        h->Grid->setChecked(TfrmMatakuliahHapus::ColHapus, rowOfKey(h->Grid, f.courseId("TI", "2020", code)), true);
    f.dialogs->confirmAnswers.enqueue(true);
    h->GridKeyDown(Qt::Key_Delete);
    // The three unused ones went, the one in use stayed, and one message names it.
    QCOMPARE(f.count("select count(*) from tbl_matakuliah m join tbl_progdi p using (f_progdi_id) where p.f_kodeprogdi = 'TI' "
                     "and f_kurikulum = 2020 and f_kodemk in ('TIF2101','TIF2102','TIF2523','TIF2626')"),
             1);
    QCOMPARE(f.recorded("message").size(), 1);
    QVERIFY(f.recorded("message").first().startsWith(QStringLiteral("MATAKULIAH TIF2101 ")));
    // Three of the four ticked courses go, 40 - 3 = 37: one refusal does not hold back the others.
    QCOMPARE(dataRows(h->Grid), 37);
    // Other keys do nothing.
    h->GridKeyDown(Qt::Key_Return);
    QCOMPARE(f.recorded("confirm").size(), 1);
}

void TestCourseRelations::removalCancelAndPickAll()
{
    const QString courses = "select count(*) from tbl_matakuliah where f_kurikulum = 2020 and f_progdi_id = " + f.programmeId("TI");
    const int before = f.count(courses);
    QVERIFY(before > 0);
    auto *h = removalOn(QStringLiteral("TI"), QStringLiteral("2020"));
    h->cekAll->setChecked(true);
    // Setting the box from code does not emit a click, so its handler is called separately to tick
    // the rows.
    h->cekAllClick();
    for (int r = 1; r <= dataRows(h->Grid); ++r)
        QVERIFY(h->Grid->isChecked(TfrmMatakuliahHapus::ColHapus, r));
    // Cancel removes nothing and reloads: every tick is gone, "Pilih Semua" keeps its state.
    f.dialogs->confirmAnswers.enqueue(false);
    h->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(f.count(courses), before);
    for (int r = 1; r <= dataRows(h->Grid); ++r)
        QVERIFY(!h->Grid->isChecked(TfrmMatakuliahHapus::ColHapus, r));
    QVERIFY(h->cekAll->isChecked());
    // OK with nothing ticked removes nothing.
    f.dialogs->confirmAnswers.enqueue(true);
    h->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(f.count(courses), before);
    QVERIFY(f.recorded("message").isEmpty());
    // "&Browse" unticks "Pilih Semua".
    h->btnBrowseClick();
    QVERIFY(!h->cekAll->isChecked());
    QVERIFY(h->btnBrowse->isEnabled());
}

void TestCourseRelations::browseDeleteOfACourseInUseShowsItsCounts()
{
    auto *b = browseOn(QStringLiteral("TI"), QStringLiteral("2020"), QStringLiteral("TIF2101"));
    f.dialogs->confirmAnswers.enqueue(true);
    // The browse lets the server's refusal out as an exception, while the removal screen turns it
    // into a message.
    try {
        b->GridKeyDown(Qt::Key_Delete);
        QFAIL("the removal of a course in use went through");
    } catch (const std::exception &e) {
        // The course name keeps its own case in this text; the removal screen shows the same
        // refusal in capitals.
        QVERIFY2(QString::fromUtf8(e.what()).contains(
                     QStringLiteral("MATAKULIAH TIF2101 Algoritma dan Pemrograman MASIH DIPAKAI: 4 JADWAL, 14 KRS, 15 TRANSKRIP")),
                 e.what());
    }
    QCOMPARE(f.count("select count(*) from tbl_matakuliah where f_matakuliah_id = " + f.courseId("TI", "2020", "TIF2101")), 1);
    QCOMPARE(dataRows(b->Grid), 40);
}

// The class with Q_OBJECT is defined in a source file, so its generated code has to be included
// below it.
QTEST_MAIN(TestCourseRelations)
#include "test_courserel.moc"
