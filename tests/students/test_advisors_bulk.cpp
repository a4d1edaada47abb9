// The ticked-student bulk edits (specialisation, curriculum year, study load) and the
// single-student specialisation change, driven through their handlers against the demo
// database.

#include "core/fillers.h"
#include "core/session.h"
#include "core/shell.h"
#include "lookup/lookupregistry.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/stringgrid.h"
#include "students/registerforms.h"
#include "students/unitEditPeminatanMhs.h"
#include "students/unitEditPeminatanMhs2.h"
#include "students/unitEditSKSLulus.h"
#include "students/unitGantiKonsentrasi.h"
#include "tests/refdata/refdatafixture.h"
#include "tests/students/advisorstestutil.h"
#include "tests/support/photoshell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using advisorstest::column;

// One flag per listed student in row order, with the title row left out: index 0 stands for grid
// row 1. Ticking rows 1, 3 and 4 of four students therefore reads as true, false, true, true.
QList<bool> bulkTicks(const plat::StringGrid *grid) { return advisorstest::ticks(grid, TStudentBulkEdit::ColPilih); }

// columnText takes the column first and the row second. Column 0 holds the key, so this gives the
// ids in the order the box offers them, whatever is currently chosen.
QStringList comboKeys(const plat::ColumnComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->columnText(0, i);
    return out;
}

// Keeps the order of the items, so a comparison with a literal list checks the sorting as well as
// the content.
QStringList comboTexts(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}
} // namespace

class TestAdvisorsBulk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterStudentsForms(); }
    void init();
    void cleanup();

    // Qt Test finds test data by name, as the slot called like the test plus "_data". The five
    // forwarding slots below share this one table, so each of those tests runs once per member,
    // with init() and cleanup() around every row.
    void members_data();
    void nothingTickedWritesNothingAndReloads_data() { members_data(); }
    void nothingTickedWritesNothingAndReloads();
    void cancelWritesNothingAndClearsTheTicks_data() { members_data(); }
    void cancelWritesNothingAndClearsTheTicks();
    void runWritesTheTickedStudentsAndShowsTheStoredValues_data() { members_data(); }
    void runWritesTheTickedStudentsAndShowsTheStoredValues();
    void failingRowEndsTheRunAndTheRowsBeforeStayWritten_data() { members_data(); }
    void failingRowEndsTheRunAndTheRowsBeforeStayWritten();
    void jointProgrammeListsNothing_data() { members_data(); }
    void jointProgrammeListsNothing();

    void studyLoadIsRefusedWhenEmptyAndNothingReloads();
    void studyLoadProposesTheProgrammesValueOrNothingForZero();
    void curriculumYearsRunOldestFirstAndAProgrammeWithoutCoursesOffersNone();
    void curriculumMoveIsRefusedByTheServerForAYearWithoutCourses();
    void programmeChangeRefillsTheSpecialisations();
    void specialisationRunWithoutAChoiceWritesNothing();

    void singleStudentListsOnlyHisProgrammesSpecialisationsOfHisYear();
    void singleStudentRunShowsAndKeepsTheStoredSpecialisation();
    void singleStudentOfAnotherProgrammeIsNotShown();

private:
    // Used for reading one value and also for plain inserts, updates and deletes, whose result is
    // ignored. A null from the server compares equal to QString(), which the curriculum test
    // relies on.
    QString q(const QString &sql) const { return fx.scalar(sql); }
    // Despite its name the argument is a zero-based offset in f_kodeminat order: "1" gives the id
    // of the second specialisation and "2" that of the third. Programme 1 has three of 2020, so
    // "3" would find no row.
    QString peminatan(const QString &code) const
    {
        return q(QStringLiteral("select f_peminatan_id from tbl_peminatan where f_progdi_id = 1 and f_kurikulum = 2020 "
                                "order by f_kodeminat offset %1 limit 1").arg(code));
    }
    // The member opened, its filters on programme 1, class list 1, cohort 2019 (curriculum year
    // 2020), the new value chosen and the list loaded.
    TStudentBulkEdit *openMember(const QString &member);
    // The stored value the member writes, per student B001..B004.
    QStringList stored(const QString &member) const;
    // What the member writes.
    QString newValue(const QString &member) const;

    RefdataFixture fx;
    testsupport::PhotoShell m_shell{QStringLiteral(RUV_TEST_SOURCE_DIR "/../../app/bitmap/header.jpg")};
    // Holds the photo folder of one test. Resetting the pointer deletes the folder with its
    // contents.
    std::unique_ptr<QTemporaryDir> m_root;
};

void TestAdvisorsBulk::init()
{
    // The fixture comes first because the students below are inserted through it.
    fx.setUp();
    gUserName = QStringLiteral("supervisor");
    m_root = std::make_unique<QTemporaryDir>();
    gFotoDir = m_root->path() + QLatin1Char('/');
    SetShell(&m_shell);
    // The four students start alike in what the members write: no specialisation given, year 2020,
    // load 144. Their statuses differ (1, 4, 1, 5) to show that the lists do not filter on status.
    // B000 differs from them in its programme 0 only, so a list that leaves it out can do so for
    // no other reason.
    q(QStringLiteral("insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan, f_kurikulum, "
                     "f_bebanstudi, f_statusaktif) values ('B001', 'BULK SATU', 1, 1, 2019, 2020, 144, 1), "
                     "('B002', 'BULK DUA', 1, 1, 2019, 2020, 144, 4), ('B003', 'BULK TIGA', 1, 1, 2019, 2020, 144, 1), "
                     "('B004', 'BULK EMPAT', 1, 1, 2019, 2020, 144, 5), ('B000', 'GABUNGAN', 0, 1, 2019, 2020, 144, 1)"));
}

void TestAdvisorsBulk::cleanup()
{
    // The shell is withdrawn before the fixture is torn down, and the photo folder goes last, so
    // it still exists while the fixture finishes.
    SetShell(nullptr);
    fx.tearDown();
    m_root.reset();
}

// The strings are the keys that openMember(), newValue() and stored() branch on. In each of them a
// key that is neither "peminatan" nor "kurikulum" ends in the study load branch, so a new member
// needs its own branch in all three.
void TestAdvisorsBulk::members_data()
{
    QTest::addColumn<QString>("member");
    QTest::newRow("specialisation") << "peminatan";
    QTest::newRow("curriculum year") << "kurikulum";
    QTest::newRow("study load") << "bebanstudi";
}

// Sets the controls and then calls the handlers by name, in the order an operator would work. The
// programme comes first because its handler refills the boxes and fields that depend on it.
// Nothing is ticked on return.
TStudentBulkEdit *TestAdvisorsBulk::openMember(const QString &member)
{
    if (member == QLatin1String("peminatan")) {
        auto *f = fx.open<TfrmEditPeminatanMhs2>();
        SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
        f->cmbJurusanClick();
        SelectComboByText(f->cmbAngkatan, QStringLiteral("2019"));
        SelectComboByText(f->cmbKurikulum, QStringLiteral("2020"));
        // Fills the specialisations of the chosen programme and year, so the choice on the next
        // line has to come after it.
        f->cmbKurikulumClick();
        SelectColumnComboByKey(f->cmbKonsentrasi, newValue(member));
        f->btnBrowseClick();
        return f;
    }
    if (member == QLatin1String("kurikulum")) {
        auto *f = fx.open<TfrmEditPeminatanMhs>();
        SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
        f->cmbJurusanClick();
        SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("1"));
        SelectComboByText(f->cmbAngkatan, QStringLiteral("2019"));
        // On this form the curriculum year is the new value to write and not a filter. The list is
        // narrowed by programme, class list and cohort, which is why a student still shows up
        // after his year has changed.
        SelectComboByText(f->cmbKurikulum, newValue(member));
        f->btnBrowseClick();
        return f;
    }
    auto *f = fx.open<TfrmEditSKSLulus>();
    SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
    f->cmbJurusanClick();
    SelectComboByText(f->cmbAngkatan, QStringLiteral("2019"));
    // Set after cmbJurusanClick(), because that handler puts the programme's own value (144) into
    // the field and would overwrite the 150.
    f->edtBebanStudi->setText(newValue(member));
    f->btnBrowseClick();
    return f;
}

// Each value differs from what init() stored: 2024 against 2020, 150 against 144, a real id
// against 0. A run that wrote nothing can therefore not pass for one that did.
QString TestAdvisorsBulk::newValue(const QString &member) const
{
    if (member == QLatin1String("peminatan"))
        return peminatan(QStringLiteral("1"));
    return member == QLatin1String("kurikulum") ? QStringLiteral("2024") : QStringLiteral("150");
}

// Returns four texts in NIM order, for example 144, 144, 144, 144, so index 0 is B001 and matches
// grid row 1. B000 lies outside the range. string_agg skips nulls, so a null would shorten the
// list and fail the comparison.
QStringList TestAdvisorsBulk::stored(const QString &member) const
{
    const QString column = member == QLatin1String("peminatan")   ? QStringLiteral("f_peminatan_id")
                           : member == QLatin1String("kurikulum") ? QStringLiteral("f_kurikulum")
                                                                  : QStringLiteral("f_bebanstudi");
    return q(QStringLiteral("select string_agg(%1::text, ',' order by f_npm) from tbl_mahasiswa where f_npm between 'B001' "
                            "and 'B004'").arg(column))
        .split(QLatin1Char(','));
}

// ---- the pattern, over the three members

void TestAdvisorsBulk::nothingTickedWritesNothingAndReloads()
{
    QFETCH(QString, member);
    // Read before the form opens, so a write caused by opening or loading it would be noticed too.
    const QStringList before = stored(member);
    TStudentBulkEdit *f = openMember(member);
    // Every status is listed, graduates and drop-outs included.
    QCOMPARE(column(f->Grid, TStudentBulkEdit::ColNIM), (QStringList{"B001", "B002", "B003", "B004"}));
    // The rows are fitted to their text after a load: the title row stays in sight.
    QVERIFY2(f->Grid->rowHeight(0) >= 20, qPrintable(QString::number(f->Grid->rowHeight(0))));
    // Changes the name behind the form's back. The grid can only show the new one if the run
    // queried the database again.
    q(QStringLiteral("update tbl_mahasiswa set f_nama = 'BULK SATU BARU' where f_npm = 'B001'"));
    f->btnProsesClick();
    // The question is asked even with nothing ticked. No answer is queued here, and the run goes
    // on to the reload.
    QCOMPARE(fx.recorded(QStringLiteral("confirm")).size(), 1);
    QCOMPARE(stored(member), before);
    QCOMPARE(f->Grid->cell(TStudentBulkEdit::ColNama, 1), QStringLiteral("BULK SATU BARU"));  // reloaded
}

void TestAdvisorsBulk::cancelWritesNothingAndClearsTheTicks()
{
    QFETCH(QString, member);
    const QStringList before = stored(member);
    TStudentBulkEdit *f = openMember(member);
    f->cekAll->setChecked(true);
    f->cekAllClick();
    QCOMPARE(bulkTicks(f->Grid), (QList<bool>{true, true, true, true}));
    // Queued before the click, because the handler asks its question while it runs. The queued
    // false stands for "no".
    fx.dialogs->confirmAnswers.enqueue(false);
    f->btnProsesClick();
    QCOMPARE(stored(member), before);
    // Declining clears the ticks. A refused input and a failing row leave them standing, as the
    // tests further down check.
    QCOMPARE(bulkTicks(f->Grid), (QList<bool>{false, false, false, false}));
}

void TestAdvisorsBulk::runWritesTheTickedStudentsAndShowsTheStoredValues()
{
    QFETCH(QString, member);
    const QStringList before = stored(member);
    TStudentBulkEdit *f = openMember(member);
    // Ticks B002 and B004 with gaps between them, so a run that wrote the first two rows, or the
    // whole list, would give a different result.
    f->Grid->setChecked(TStudentBulkEdit::ColPilih, 2, true);
    f->Grid->setChecked(TStudentBulkEdit::ColPilih, 4, true);
    f->btnProsesClick();
    const QString value = newValue(member);
    QCOMPARE(stored(member), (QStringList{before.at(0), value, before.at(2), value}));
    QCOMPARE(bulkTicks(f->Grid), (QList<bool>{false, false, false, false}));
    // The reloaded list shows what was stored (the curriculum year lists students of every year).
    const QString shown = member == QLatin1String("peminatan")
                              ? q(QStringLiteral("select fn_peminatan(%1)").arg(value))
                              : value;
    const int col = member == QLatin1String("peminatan") ? int(TStudentBulkEdit::ColPeminatan) : TStudentBulkEdit::ColOwn;
    // Only the ticked rows are compared here: the old values in "before" are ids, which do not
    // match the names in the grid.
    if (member == QLatin1String("peminatan")) {
        // The list keeps to curriculum year 2020, which the students still have.
        QCOMPARE(column(f->Grid, col).at(1), shown);
        QCOMPARE(column(f->Grid, col).at(3), shown);
    } else {
        QCOMPARE(column(f->Grid, col), (QStringList{before.at(0), shown, before.at(2), shown}));
    }
}

void TestAdvisorsBulk::failingRowEndsTheRunAndTheRowsBeforeStayWritten()
{
    QFETCH(QString, member);
    // The trigger refuses the update of B003 alone. With rows 1, 3 and 4 ticked, B001 is written,
    // B003 fails and B004 is not reached.
    fx.db->exec(QStringLiteral("create function test_refuse() returns trigger language plpgsql as "
                               "$$ begin raise exception 'ditolak'; end $$; "
                               "create trigger test_refuse before update on tbl_mahasiswa for each row "
                               "when (old.f_npm = 'B003') execute function test_refuse()"));
    const QStringList before = stored(member);
    TStudentBulkEdit *f = openMember(member);
    for (int r : {1, 3, 4})
        f->Grid->setChecked(TStudentBulkEdit::ColPilih, r, true);
    // The server's refusal leaves the handler as an exception. runGuarded turns it into the error
    // entry checked next, where a bare call would end the test.
    plat::runGuarded([&] { f->btnProsesClick(); });
    QCOMPARE(fx.dialogs->errors().size(), 1);
    QVERIFY(fx.dialogs->errors().at(0).contains(QStringLiteral("ditolak")));
    // B001 keeps its new value although a later row failed, so the students are written one by one
    // and not in one transaction that rolls back together.
    QCOMPARE(stored(member), (QStringList{newValue(member), before.at(1), before.at(2), before.at(3)}));
    // Not reloaded: the bulkTicks are still there.
    QCOMPARE(bulkTicks(f->Grid), (QList<bool>{true, false, true, true}));
}

void TestAdvisorsBulk::jointProgrammeListsNothing()
{
    QFETCH(QString, member);
    TStudentBulkEdit *f = openMember(member);
    // Makes sure the grid held students before, so that its being empty at the end is the work of
    // the second load.
    QVERIFY(!f->Grid->isEmptyList());
    SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("0"));
    if (member == QLatin1String("bebanstudi")) {
        QCOMPARE(f->cmbJurusan->currentIndex(), -1);  // not offered at all
    } else {
        QCOMPARE(f->cmbJurusan->columnText(0), QStringLiteral("0"));
    }
    // Only the programme has changed since the first load. For the members that offer programme 0,
    // B000 matches the remaining filters and still must not appear. For the study load the box has
    // no choice at all, which lists nothing either.
    f->btnBrowseClick();
    QVERIFY(f->Grid->isEmptyList());
    QVERIFY(fx.dialogs->entries.isEmpty());
}

// ---- study load

void TestAdvisorsBulk::studyLoadIsRefusedWhenEmptyAndNothingReloads()
{
    // openMember() returns the common base. The cast holds because this key makes it open a
    // TfrmEditSKSLulus.
    auto *f = static_cast<TfrmEditSKSLulus *>(openMember(QStringLiteral("bebanstudi")));
    QCOMPARE(f->edtBebanStudi->maxLength(), 3);
    f->Grid->setChecked(TStudentBulkEdit::ColPilih, 1, true);
    // Blanks count as empty. The refusal comes before the confirm question, as the missing
    // "confirm" entry shows, and row 1 stays ticked.
    f->edtBebanStudi->setText(QStringLiteral("  "));
    f->btnProsesClick();
    QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("BEBAN STUDI TIDAK BOLEH KOSONG")});
    QVERIFY(fx.recorded(QStringLiteral("confirm")).isEmpty());
    QCOMPARE(bulkTicks(f->Grid), (QList<bool>{true, false, false, false}));

    // The largest number that fits the three characters is accepted as it is. The tick from the
    // refused run still stands, so B001 is written without being ticked again.
    f->edtBebanStudi->setText(QStringLiteral("999"));
    f->btnProsesClick();
    QCOMPARE(stored(QStringLiteral("bebanstudi")), (QStringList{"999", "144", "144", "144"}));
    QCOMPARE(f->Grid->cell(TfrmEditSKSLulus::ColBebanStudi, 1), QStringLiteral("999"));
}

void TestAdvisorsBulk::studyLoadProposesTheProgrammesValueOrNothingForZero()
{
    // Done before the form opens, so programme 2 has the value 0 whenever the form reads it.
    q(QStringLiteral("update tbl_progdi set f_skslulus = 0 where f_progdi_id = 2"));
    auto *f = fx.open<TfrmEditSKSLulus>();
    SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
    f->cmbJurusanClick();
    QCOMPARE(f->edtBebanStudi->text(), QStringLiteral("144"));
    // The field still holds programme 1's 144 at this point. The empty text shows that a zero
    // clears the old proposal instead of leaving it there.
    SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("2"));
    f->cmbJurusanClick();
    QCOMPARE(f->edtBebanStudi->text(), QString());
    // Nothing proposed: a run is refused.
    f->btnProsesClick();
    QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("BEBAN STUDI TIDAK BOLEH KOSONG")});
}

// ---- curriculum move

void TestAdvisorsBulk::curriculumYearsRunOldestFirstAndAProgrammeWithoutCoursesOffersNone()
{
    auto *f = fx.open<TfrmEditPeminatanMhs>();
    SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
    f->cmbJurusanClick();
    QCOMPARE(comboTexts(f->cmbKurikulum), (QStringList{"2016", "2020", "2024"}));
    QCOMPARE(f->cmbKurikulum->currentText(), QStringLiteral("2016"));
    // Loaded, then a new year chosen: the list empties until it is loaded again.
    SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("1"));
    SelectComboByText(f->cmbAngkatan, QStringLiteral("2019"));
    f->btnBrowseClick();
    QVERIFY(!f->Grid->isEmptyList());
    f->cmbThakadClick();
    QVERIFY(f->Grid->isEmptyList());

    // The offered years come from the courses of a programme, so without courses there are none.
    // The box held three years before, which shows that it is cleared and not just left unfilled.
    q(QStringLiteral("delete from tbl_matakuliah where f_progdi_id = 9"));
    SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("9"));
    f->cmbJurusanClick();
    QCOMPARE(f->cmbKurikulum->count(), 0);
}

void TestAdvisorsBulk::curriculumMoveIsRefusedByTheServerForAYearWithoutCourses()
{
    const QString id = q(QStringLiteral("select f_mahasiswa_id from tbl_mahasiswa where f_npm = 'B001'"));
    // Plants a user name and a time that the function has to replace. The last comparison can then
    // tell that a successful move stamps both.
    q(QStringLiteral("update tbl_mahasiswa set f_username = 'x', f_tanggalupdate = '2000-01-01' where f_npm = 'B001'"));
    // The function answers with a text when it refuses and with nothing when it has moved the
    // student. 2030 has no courses, so the year stays 2020; 2016 has some and goes through.
    QVERIFY(!q(QStringLiteral("select fn_proseskurikulummahasiswa(%1, 2030)").arg(id)).isEmpty());
    QCOMPARE(q(QStringLiteral("select f_kurikulum from tbl_mahasiswa where f_npm = 'B001'")), QStringLiteral("2020"));
    QCOMPARE(q(QStringLiteral("select fn_proseskurikulummahasiswa(%1, 2016)").arg(id)), QString());
    QCOMPARE(q(QStringLiteral("select f_kurikulum || ' ' || (f_tanggalupdate > '2000-01-01') || ' ' || (f_username <> 'x') "
                              "from tbl_mahasiswa where f_npm = 'B001'")),
             QStringLiteral("2016 true true"));
}

// ---- specialisation member

void TestAdvisorsBulk::programmeChangeRefillsTheSpecialisations()
{
    auto *f = fx.open<TfrmEditPeminatanMhs2>();
    SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
    f->cmbJurusanClick();
    SelectComboByText(f->cmbKurikulum, QStringLiteral("2020"));
    f->cmbKurikulumClick();
    QCOMPARE(comboKeys(f->cmbKonsentrasi).size(), 3);
    // Programme 4's oldest year is 2020: its own specialisations of 2020, never programme 1's.
    SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("4"));
    // cmbKurikulumClick() is not called after this: changing the programme has to choose a year
    // and refill the specialisations by itself.
    f->cmbJurusanClick();
    QCOMPARE(f->cmbKurikulum->currentText(), QStringLiteral("2020"));
    QCOMPARE(comboKeys(f->cmbKonsentrasi).join(QLatin1Char(',')),
             q(QStringLiteral("select string_agg(f_peminatan_id::text, ',' order by f_kodeminat) from tbl_peminatan "
                              "where f_progdi_id = 4 and f_kurikulum = 2020")));
    // Programme 2 has none of 2020: the list is empty rather than programme 4's.
    SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("2"));
    f->cmbJurusanClick();
    QCOMPARE(f->cmbKonsentrasi->count(), 0);
}

void TestAdvisorsBulk::specialisationRunWithoutAChoiceWritesNothing()
{
    auto *f = static_cast<TfrmEditPeminatanMhs2 *>(openMember(QStringLiteral("peminatan")));
    // Takes back the choice openMember() made. The year and the loaded list stay as they were.
    f->cmbKonsentrasi->setCurrentIndex(-1);
    f->Grid->setChecked(TStudentBulkEdit::ColPilih, 1, true);
    // This refusal arrives as an error through runGuarded, whereas the empty study load gives a
    // plain message. It too comes before the confirm question.
    plat::runGuarded([&] { f->btnProsesClick(); });
    QCOMPARE(fx.dialogs->errors(), QStringList{QStringLiteral("Konsentrasi Belum Dipilih")});
    QVERIFY(fx.recorded(QStringLiteral("confirm")).isEmpty());
    QCOMPARE(stored(QStringLiteral("peminatan")), (QStringList{"0", "0", "0", "0"}));
}

// ---- single student

void TestAdvisorsBulk::singleStudentListsOnlyHisProgrammesSpecialisationsOfHisYear()
{
    // Gives B001 the third specialisation, so that finding it preselected cannot be confused with
    // a box that just starts on its first item.
    q(QStringLiteral("update tbl_mahasiswa set f_peminatan_id = %1 where f_npm = 'B001'").arg(peminatan("2")));
    auto *f = fx.open<TfrmGantiKonsentrasi>();
    SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
    SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("1"));
    QVERIFY(!f->btnProses->isEnabled());
    f->edtCari->setText(QStringLiteral("B001"));
    f->btnCariClick();
    QCOMPARE(f->edtNIM->text(), QStringLiteral("B001"));
    QCOMPARE(f->edtKurikulum->text(), QStringLiteral("2020"));
    QCOMPARE(comboKeys(f->cmbPeminatan).join(QLatin1Char(',')),
             q(QStringLiteral("select string_agg(f_peminatan_id::text, ',' order by f_kodeminat) from tbl_peminatan "
                              "where f_progdi_id = 1 and f_kurikulum = 2020")));
    QCOMPARE(f->cmbPeminatan->columnText(0), peminatan("2"));
    QCOMPARE(f->edtPeminatan->text(), q(QStringLiteral("select fn_peminatan(%1)").arg(peminatan("2"))));
    QVERIFY(f->btnProses->isEnabled());
    // A new NIM (typed or picked) forgets the student until "OK".
    QVERIFY(DeliverLookupPick(Lookup::Student, 16, {QString(), QStringLiteral("B003"), QString()}));
    // The pick carries the NIM as its second value. Changing the search text drops what was found
    // for B001: number, specialisations and the right to run. Only a new search brings them back.
    QCOMPARE(f->edtCari->text(), QStringLiteral("B003"));
    QCOMPARE(f->edtNIM->text(), QString());
    QCOMPARE(f->cmbPeminatan->count(), 0);
    QVERIFY(!f->btnProses->isEnabled());
}

void TestAdvisorsBulk::singleStudentRunShowsAndKeepsTheStoredSpecialisation()
{
    auto *f = fx.open<TfrmGantiKonsentrasi>();
    SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
    SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("1"));
    f->edtCari->setText(QStringLiteral("B003"));
    // Return in the search field has to find the student just as the button does.
    f->edtCariKeyPress(Qt::Key_Return);
    QCOMPARE(f->cmbPeminatan->currentIndex(), -1);  // none yet
    SelectColumnComboByKey(f->cmbPeminatan, peminatan("1"));
    f->btnProsesClick();
    QCOMPARE(q(QStringLiteral("select f_peminatan_id from tbl_mahasiswa where f_npm = 'B003'")), peminatan("1"));
    QCOMPARE(f->edtPeminatan->text(), q(QStringLiteral("select fn_peminatan(%1)").arg(peminatan("1"))));
    QCOMPARE(f->cmbPeminatan->columnText(0), peminatan("1"));
    // Unlike the bulk edits, the single change neither asks nor reports. A dialog of any kind
    // would fail here.
    QVERIFY(fx.dialogs->entries.isEmpty());
}

void TestAdvisorsBulk::singleStudentOfAnotherProgrammeIsNotShown()
{
    auto *f = fx.open<TfrmGantiKonsentrasi>();
    SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("2"));
    // B001 really is in class list 1, so the wrong programme alone keeps him from being found. The
    // search says nothing about it; the fields stay empty and the button disabled.
    SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("1"));
    f->edtCari->setText(QStringLiteral("B001"));
    f->btnCariClick();
    QCOMPARE(f->edtNIM->text(), QString());
    QVERIFY(!f->btnProses->isEnabled());
    QVERIFY(fx.dialogs->entries.isEmpty());
}

// Supplies main() with an application object. The class is declared in a .cpp file, so the
// generated .moc has to be included after it for Q_OBJECT to link.
QTEST_MAIN(TestAdvisorsBulk)
#include "test_advisors_bulk.moc"
