// The shared combo fillers against the demo database: what each list holds and selects, how it
// looks, the user restriction of programmes and class lists, and the active-period selectors.

#include "core/academicperiod.h"
#include "core/classchoice.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/columncombo.h"
#include "platform/stringgrid.h"
#include "platform/dberror.h"
#include "platform/errortext.h"
#include "tests/support/rawconnection.h"
#include "tests/support/shots.h"
#include "scratchdb/testdb.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

using plat::ColumnComboBox;
using testsupport::TestDatabase;

using ColumnFiller = std::function<void(ColumnComboBox *)>;
using PlainFiller = void (*)(QComboBox *);
// Lets the test tables carry fillers as column values. The std::function type takes lambdas with
// captures, and the plain pointer type takes functions and lambdas without any.
Q_DECLARE_METATYPE(ColumnFiller)
Q_DECLARE_METATYPE(PlainFiller)

namespace {

// columnText takes the column first and then the row. With the column alone it reads the selected
// row, a form many tests below use.
QStringList comboColumnTexts(const ColumnComboBox &box, int col)
{
    QStringList out;
    for (int r = 0; r < box.count(); ++r)
        out << box.columnText(col, r);
    return out;
}

QStringList items(const QComboBox &box)
{
    QStringList out;
    for (int i = 0; i < box.count(); ++i)
        out << box.itemText(i);
    return out;
}

// Looks the id up by staff number, so the tests do not depend on the ids the demo data happens to
// get.
QString staffId(const TestDatabase &db, const QString &nip)
{
    return db.scalar(QStringLiteral("select f_pegawai_id from tbl_pegawai where f_nip = '%1'").arg(nip));
}

// Takes the year from ServerNow, as the lists must follow the server's clock and not the local
// one.
int serverYear()
{
    return ServerNow().date().year();
}

} // namespace

// Fills combo boxes from a scratch database and compares their items, layout and selection with
// what the demo data should give. init builds a new database and data module for every test and
// data row and publishes the module through the global DM, so a test may change tables and session
// globals freely. The fillers read those globals, such as gUserName, gActiveSemester and
// gBaseYear, so a test sets them before it calls a filler. Later groups test the selectors, the
// period types and the database's own rule for semester codes.
class TestFillers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void columnFillersLayOutTheirColumns_data();
    void columnFillersLayOutTheirColumns();
    void supervisorSeesEveryProgrammeWithProgrammeZeroFirst();
    void restrictionFollowsAssignments_data();
    void restrictionFollowsAssignments();
    void allFillersIgnoreTheRestriction();
    void semesterComboSelectsActiveSemester_data();
    void semesterComboSelectsActiveSemester();
    void semesterSystemCodeIsBoundNotPasted();
    void columnCombo4SizesTextColumnToLongestValue();
    void aClosedChoiceShowsCodeAndNameAsTheListDoes_data();
    void aClosedChoiceShowsCodeAndNameAsTheListDoes();
    void theOpenListIsAsWideAsItsLongestName();
    void statementFillersBindTheirParameters();
    void classLetterComboListsActiveLettersOnly();
    void comboFromSqlListsRowsReversedWithLastSelected();

    void fixedListsHoldTheirItems_data();
    void fixedListsHoldTheirItems();
    void fixedFillerCalledTwiceListsTwice();
    void codeRuleIsPositionPlusOne();

    void yearLists_data();
    void yearLists();
    void academicYearComboSelectsNothingForYearBeforeBaseYear();
    void academicYearsFromAboveTheLastYearAddsNothing();

    void selectorsByKeyAndText();
    void activePeriodSelectorsFollowTheSemesterSystem();
    void activePeriodSelectorsLeaveSelectionWithoutRow();
    void academicPeriodGoesByTheSemesterCode_data();
    void academicPeriodGoesByTheSemesterCode();
    void semesterSystemRunsFromOneWithoutAGap_data();
    void semesterSystemRunsFromOneWithoutAGap();
    void semesterSystemRefusalReachesThePersonInWords();
    void twoWritersOfOneSemesterSystemCannotLeaveAGap();

    void demonstrationOfGridAndCombo();

private:
    // Declared before the data module so that, should cleanup not run, the module is still
    // destroyed first and the database after it.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<TDM> m_dm;
};

// The module is created, published as DM and pointed at the scratch database before any filler
// runs. The session globals are set after the reset, so the reset cannot undo them. The tests
// start as the unrestricted user "supervisor", with year lists beginning at 1985.
void TestFillers::init()
{
    m_db = std::make_unique<TestDatabase>();
    m_dm = std::make_unique<TDM>();
    DM = m_dm.get();
    m_db->configure(m_dm.get());
    ResetSessionState();
    gBaseYear = 1985;
    gUserName = QStringLiteral("supervisor");
    gUserId = QStringLiteral("0");
}

// Takes things down in the reverse order: DM is cleared before its module goes, so the global
// never points at a destroyed object, and the database goes last, once the module connected to it
// is gone.
void TestFillers::cleanup()
{
    ResetSessionState();
    DM = nullptr;
    m_dm.reset();
    m_db.reset();
}

// ---- multi-column lists

void TestFillers::aClosedChoiceShowsCodeAndNameAsTheListDoes_data()
{
    QTest::addColumn<ColumnFiller>("fill");
    QTest::addColumn<QString>("shown");
    // Two literal rows stand in for a table, with code 1 first, so the expected selection does not
    // depend on stored data.
    const QString names = QStringLiteral("select f_kode, f_nama from (values ('1', 'LUNAS'), ('0', 'BELUM LUNAS')) v(f_kode, f_nama)");
    // QtTest calls the data function before init, when there is no database yet. The expected text
    // is therefore given as a statement behind "sql:" and looked up in the test body.
    QTest::newRow("programme: code and name, id hidden")
        << ColumnFiller(FillProgdiComboAll)
        << QStringLiteral("sql:select f_kodeprogdi || ' - ' || f_namaprogdi from tbl_progdi order by f_urutanprogdi limit 1");
    QTest::newRow("two columns: code and name")
        << ColumnFiller([names](ColumnComboBox *b) { FillColumnCombo2(b, names); }) << QStringLiteral("1 - LUNAS");
    QTest::newRow("semester: code and name")
        << ColumnFiller([](ColumnComboBox *b) {
               // Set inside the filler, which runs in the test body after init; a value set while
               // the table is built would be lost in init's reset.
               gActiveSemester = 1;
               FillSemesterCombo(b, QStringLiteral("A"));
           })
        << QStringLiteral("1 - Ganjil");
    QTest::newRow("codes only")
        << ColumnFiller([](ColumnComboBox *b) {
               // A column of width 0 is hidden, so the closed box leaves out the 7 and shows MN
               // with no separator.
               b->addColumn(0);
               b->addColumn(40);
               b->addItem(QStringList{QStringLiteral("7"), QStringLiteral("MN")});
               b->setCurrentIndex(0);
           })
        << QStringLiteral("MN");
    QTest::newRow("a box that names its column")
        << ColumnFiller([names](ColumnComboBox *b) {
               FillColumnCombo2(b, names);
               // Naming a display column replaces the joined form: the box shows "LUNAS" instead
               // of "1 - LUNAS".
               b->setDisplayColumn(1);
           })
        << QStringLiteral("LUNAS");
}

// Checks the text of a closed box and then that the box has room for it. The stretch in the layout
// takes the spare width, so the box gets its own preferred width and is not pulled wide by the
// window.
void TestFillers::aClosedChoiceShowsCodeAndNameAsTheListDoes()
{
    QFETCH(ColumnFiller, fill);
    QFETCH(QString, shown);
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *box = new ColumnComboBox(&window);
    layout->addWidget(box);
    layout->addStretch();
    fill(box);
    // Four characters are the "sql:" prefix; the rest is the statement that gives the expected
    // text.
    if (shown.startsWith(QLatin1String("sql:")))
        shown = m_db->scalar(shown.mid(4));
    QCOMPARE(box->shownText(), shown);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Closed, the whole of it is there: the box is as wide as its longest item.
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    // A box that is not editable has its text area laid out differently by some styles, so the
    // option has to say so.
    opt.editable = false;
    // Asks the style for the text area alone, without arrow and frame. Comparing with the full box
    // width would pass a text that runs under the arrow.
    const QRect label = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
    // Goes through every row and not just the selected one, since the box must not cut the text
    // when another row is chosen.
    for (int r = 0; r < box->count(); ++r)
        QVERIFY2(box->fontMetrics().horizontalAdvance(box->shownText(r)) <= label.width(),
                 qPrintable(box->shownText(r)));
}

void TestFillers::theOpenListIsAsWideAsItsLongestName()
{
    ColumnComboBox box;
    // The suffix lengthens every name, so the check is not met merely because the short stored
    // names fit the filler's fixed column width.
    FillColumnCombo3(&box, QStringLiteral("select f_progdi_id, f_kodeprogdi, f_namaprogdi || ' DAN ILMU-ILMU TERAPAN' "
                                          "from tbl_progdi order by f_urutanprogdi"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The widths are measured with the list open, as it is the opened list that must fit its
    // names.
    box.showPopup();
    QAbstractItemView *list = box.view();
    auto *table = qobject_cast<QTableView *>(list);
    QVERIFY(table);
    int longest = 0;
    for (int r = 0; r < box.count(); ++r)
        longest = std::max(longest, list->fontMetrics().horizontalAdvance(box.columnText(2, r)));
    QVERIFY2(table->columnWidth(2) >= longest, qPrintable(QStringLiteral("%1 < %2").arg(table->columnWidth(2)).arg(longest)));
    // Column 0 is the hidden id and adds nothing, so code and name together are what the list must
    // hold.
    QVERIFY(list->width() >= table->columnWidth(1) + table->columnWidth(2));
    box.hidePopup();
}

// One row per filler, with the layout it must give. widths lists all columns, with 0 for a hidden
// one, while alignments lists only the shown ones: {0, 50, 150} goes with two alignments.
void TestFillers::columnFillersLayOutTheirColumns_data()
{
    QTest::addColumn<ColumnFiller>("fill");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<int>>("keyColumns");   // white on blue
    QTest::addColumn<QList<int>>("boldColumns");
    QTest::addColumn<QList<int>>("alignments");   // of the shown columns, in order
    QTest::addColumn<int>("dropDown");

    const int c = Qt::AlignHCenter, l = Qt::AlignLeft, r = Qt::AlignRight;
    const QString three = QStringLiteral("select f_progdi_id, f_kodeprogdi, f_namaprogdi from tbl_progdi");
    QTest::newRow("FillProgdiComboForUser") << ColumnFiller(FillProgdiComboForUser) << QList<int>{0, 50, 150}
                                            << QList<int>{1} << QList<int>{} << QList<int>{c, l} << 300;
    // The fourth column is hidden but still filled. It carries the faculty name for code that
    // reads it from the chosen row.
    QTest::newRow("FillProgdiFacultyComboForUser")
        << ColumnFiller(FillProgdiFacultyComboForUser) << QList<int>{0, 50, 150, 0} << QList<int>{1}
        << QList<int>{} << QList<int>{c, l} << 300;
    QTest::newRow("FillProgdiComboAll") << ColumnFiller(FillProgdiComboAll) << QList<int>{0, 50, 150}
                                        << QList<int>{1} << QList<int>{} << QList<int>{c, l} << 300;
    // Here the shown columns come first and the hidden one last, so the key is column 0. The
    // hidden column holds the class list's semester system, which FillSemesterCombo takes as its
    // argument.
    QTest::newRow("FillClassComboForUser") << ColumnFiller(FillClassComboForUser) << QList<int>{50, 300, 0}
                                           << QList<int>{0} << QList<int>{} << QList<int>{c, l} << 300;
    QTest::newRow("FillClassComboAll2") << ColumnFiller(FillClassComboAll2) << QList<int>{50, 300, 0}
                                        << QList<int>{0} << QList<int>{} << QList<int>{c, l} << 300;
    QTest::newRow("FillSemesterCombo")
        << ColumnFiller([](ColumnComboBox *b) { FillSemesterCombo(b, QStringLiteral("A")); })
        << QList<int>{15, 150} << QList<int>{0} << QList<int>{0} << QList<int>{c, l} << 250;
    // The statement gives three fields for two columns, so the third is left out. The id therefore
    // becomes the visible key.
    QTest::newRow("FillColumnCombo2")
        << ColumnFiller([three](ColumnComboBox *b) { FillColumnCombo2(b, three); }) << QList<int>{50, 200}
        << QList<int>{0} << QList<int>{0} << QList<int>{c, l} << 250;
    QTest::newRow("FillColumnCombo2W")
        << ColumnFiller([three](ColumnComboBox *b) { FillColumnCombo2W(b, three, 60, 240); })
        << QList<int>{60, 240} << QList<int>{0} << QList<int>{0} << QList<int>{c, l} << 300;
    QTest::newRow("FillColumnCombo3")
        << ColumnFiller([three](ColumnComboBox *b) { FillColumnCombo3(b, three); }) << QList<int>{0, 50, 150}
        << QList<int>{1} << QList<int>{} << QList<int>{c, l} << 250;
    QTest::newRow("FillColumnCombo5")
        << ColumnFiller([](ColumnComboBox *b) {
               FillColumnCombo5(b, QStringLiteral("select f_progdi_id, f_kodeprogdi, f_namaprogdi, f_skslulus, "
                                                  "f_gelarlulusan from tbl_progdi"));
           })
        << QList<int>{0, 50, 200, 75, 75} << QList<int>{1} << QList<int>{} << QList<int>{l, l, r, c} << 600;
    // Same widths as FillColumnCombo5 but other alignments: the code is centred, and so is the
    // fourth column, which is right-aligned there.
    QTest::newRow("FillClassChoiceCombo5")
        << ColumnFiller([](ColumnComboBox *b) {
               FillClassChoiceCombo5(b, QStringLiteral("select f_progdi_id, f_kodeprogdi, f_namaprogdi, f_skslulus, "
                                                       "f_gelarlulusan from tbl_progdi"));
           })
        << QList<int>{0, 50, 200, 75, 75} << QList<int>{1} << QList<int>{} << QList<int>{c, l, c, c} << 600;
}

// Starts from a box that already has a column and a row, so a filler that only added to it would
// fail on the column count and on the stale text.
void TestFillers::columnFillersLayOutTheirColumns()
{
    QFETCH(ColumnFiller, fill);
    QFETCH(QList<int>, widths);
    QFETCH(QList<int>, keyColumns);
    QFETCH(QList<int>, boldColumns);
    QFETCH(QList<int>, alignments);
    QFETCH(int, dropDown);

    // Needed by the semester row: without an active semester that filler selects nothing, and the
    // last check expects row 0 from every filler.
    gActiveSemester = 1;
    ColumnComboBox box;
    box.addColumn(99);  // what a previous fill left goes
    box.addItem(QStringList{"stale"});
    fill(&box);

    QCOMPARE(box.columnCount(), widths.size());
    QList<int> shownAlignments;
    for (int col = 0; col < box.columnCount(); ++col) {
        const auto column = box.column(col);
        QCOMPARE(column.width, widths.at(col));
        // Collects the alignment of visible columns only; colours and bold are checked on the
        // hidden ones as well.
        if (column.width > 0)
            shownAlignments << int(column.alignment & Qt::AlignHorizontal_Mask);
        const bool key = keyColumns.contains(col);
        QCOMPARE(column.background, key ? ListKeyBackground() : ListLightGreen());
        QCOMPARE(column.foreground, key ? ListKeyForeground() : ListTextForeground());
        QCOMPARE(column.bold, boldColumns.contains(col));
    }
    QCOMPARE(shownAlignments, alignments);
    QCOMPARE(box.dropDownWidth(), dropDown);
    QVERIFY(box.count() > 0);
    QVERIFY(!comboColumnTexts(box, 0).contains(QStringLiteral("stale")));
    QCOMPARE(box.itemIndex(), 0);
}

// Programme 0 is the joint one. The plain list has it, giving ten rows, and the faculty list
// leaves it out, giving nine that start with id 1.
void TestFillers::supervisorSeesEveryProgrammeWithProgrammeZeroFirst()
{
    ColumnComboBox box;
    FillProgdiComboForUser(&box);
    QCOMPARE(comboColumnTexts(box, 0),
             (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    QCOMPARE(box.columnText(1, 1), QStringLiteral("TI"));
    QCOMPARE(box.columnText(2, 1), QStringLiteral("S1 Teknik Informatika"));
    QCOMPARE(box.columnText(2, 3), QStringLiteral("D3 Manajemen Informatika"));
    QCOMPARE(box.columnText(0), QStringLiteral("0"));

    // The same box is filled again with another layout. This list names the programme without its
    // level: "Teknik Informatika" where the first has "S1 Teknik Informatika".
    FillProgdiFacultyComboForUser(&box);
    QCOMPARE(box.columnText(0), QStringLiteral("1"));
    QCOMPARE(box.columnText(2), QStringLiteral("Teknik Informatika"));
    QCOMPARE(box.columnText(3), QStringLiteral("Fakultas Teknik"));
    QCOMPARE(box.count(), 9);
}

// Expected ids per user. A restricted user without assignments gets empty lists, not the full
// ones.
void TestFillers::restrictionFollowsAssignments_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("nip");  // empty: the user id as given below
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QStringList>("programmes");
    QTest::addColumn<QStringList>("classLists");

    QTest::newRow("faculty clerk") << "199307192020122004" << "199307192020122004" << QString()
                                   << QStringList{"1", "2", "3"} << QStringList{"1", "2", "3"};
    QTest::newRow("head of programme") << "198005212006042001" << "198005212006042001" << QString()
                                       << QStringList{"1"} << QStringList{"1", "2"};
    QTest::newRow("staff without assignment") << "199609092022032001" << "199609092022032001" << QString()
                                              << QStringList{} << QStringList{};
    // The supervisor's own id is 0, which no assignment names.
    QTest::newRow("Supervisor in another case") << "Supervisor" << QString() << "0" << QStringList{}
                                                << QStringList{};
    // Only the exact lower-case name set in init is free of the restriction. Any other spelling is
    // an ordinary user with id 0 and sees nothing.
    QTest::newRow("SUPERVISOR") << "SUPERVISOR" << QString() << "0" << QStringList{} << QStringList{};
    // An empty name with an empty id must end in empty lists as well, not in a failing statement.
    QTest::newRow("no login") << QString() << QString() << QString() << QStringList{} << QStringList{};
}

// Applies one user to the three restricted fillers in turn. IsRestrictedUser is checked first, so
// a wrong list points at the statement and not at the decision who is restricted.
void TestFillers::restrictionFollowsAssignments()
{
    QFETCH(QString, userName);
    QFETCH(QString, nip);
    QFETCH(QString, userId);
    QFETCH(QStringList, programmes);
    QFETCH(QStringList, classLists);

    gUserName = userName;
    gUserId = nip.isEmpty() ? userId : staffId(*m_db, nip);
    QVERIFY(IsRestrictedUser());

    ColumnComboBox box;
    FillProgdiComboForUser(&box);
    QCOMPARE(comboColumnTexts(box, 0), programmes);
    // An empty list selects nothing, which reads as -1, while a filled one selects its first row.
    QCOMPARE(box.itemIndex(), programmes.isEmpty() ? -1 : 0);

    FillProgdiFacultyComboForUser(&box);
    QCOMPARE(comboColumnTexts(box, 0), programmes);

    FillClassComboForUser(&box);
    QCOMPARE(comboColumnTexts(box, 0), classLists);
    QCOMPARE(box.itemIndex(), classLists.isEmpty() ? -1 : 0);
}

// Uses the staff member whose restricted lists are empty, so every row seen here shows that the
// restriction was not applied.
void TestFillers::allFillersIgnoreTheRestriction()
{
    gUserName = QStringLiteral("199609092022032001");
    gUserId = staffId(*m_db, gUserName);
    ColumnComboBox box;
    FillProgdiComboAll(&box);
    QCOMPARE(box.count(), 10);
    QCOMPARE(box.columnText(2, 1), QStringLiteral("Teknik Informatika"));
    FillClassComboAll(&box);
    QCOMPARE(comboColumnTexts(box, 1),
             (QStringList{"Reguler Pagi", "Reguler Sore", "Karyawan", "Karyawan Trimester"}));
    // The third column is the semester system of each class list: three run on A, and the
    // trimester list on B.
    QCOMPARE(comboColumnTexts(box, 2), (QStringList{"A", "A", "A", "B"}));
    FillClassComboAll2(&box);
    QCOMPARE(box.count(), 4);
}

// The active semester is a code, so it selects the row one below it: 1 gives row 0 and 3 in system
// B gives row 2. Code 0, or a code the system does not have, selects nothing.
void TestFillers::semesterComboSelectsActiveSemester_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<int>("activeSemester");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<int>("selected");

    const QStringList a{"1", "2"}, b{"1", "2", "3"};
    QTest::newRow("no active semester") << "A" << 0 << a << -1;
    QTest::newRow("odd") << "A" << 1 << a << 0;
    QTest::newRow("even") << "A" << 2 << a << 1;
    QTest::newRow("beyond the list") << "A" << 3 << a << -1;
    QTest::newRow("third trimester") << "B" << 3 << b << 2;
    QTest::newRow("unknown system") << "Z" << 1 << QStringList{} << -1;
}

void TestFillers::semesterComboSelectsActiveSemester()
{
    QFETCH(QString, system);
    QFETCH(int, activeSemester);
    QFETCH(QStringList, codes);
    QFETCH(int, selected);

    // The global is eight bits wide, hence the cast; the table's values 0 to 3 fit.
    gActiveSemester = quint8(activeSemester);
    ColumnComboBox box;
    FillSemesterCombo(&box, system);
    QCOMPARE(comboColumnTexts(box, 0), codes);
    QCOMPARE(box.itemIndex(), selected);
}

// Joined into the statement text, this code would make the condition true for every row. Bound as
// a parameter it is just an unknown system and gives no rows.
void TestFillers::semesterSystemCodeIsBoundNotPasted()
{
    ColumnComboBox box;
    FillSemesterCombo(&box, QStringLiteral("A' or 'x' = 'x"));
    QCOMPARE(box.count(), 0);
    // The same box then takes a real code, so the empty result came from the code and not from a
    // broken box.
    FillSemesterCombo(&box, QStringLiteral("A"));
    QCOMPARE(comboColumnTexts(box, 1), (QStringList{"Ganjil", "Genap"}));
}

// The third column is sized by its data at seven pixels a character: "Magister Manajemen" has 18
// characters, which gives 126. The other columns keep fixed widths.
void TestFillers::columnCombo4SizesTextColumnToLongestValue()
{
    ColumnComboBox box;
    FillColumnCombo4(&box, QStringLiteral("select f_progdi_id, f_kodeprogdi, f_namaprogdi, f_skslulus from tbl_progdi "
                                          "where f_fakultas_id = :fakultas order by f_urutanprogdi"),
                     {{QStringLiteral("fakultas"), 2}});
    QCOMPARE(comboColumnTexts(box, 2), (QStringList{"Manajemen", "Akuntansi", "Magister Manajemen"}));
    QCOMPARE(box.column(2).width, 7 * int(QStringLiteral("Magister Manajemen").size()));
    QCOMPARE(box.column(3).width, 100);
    QCOMPARE(box.column(3).alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(box.column(1).alignment & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QCOMPARE(box.dropDownWidth(), 600);

    // Without rows the longest text has length 0, so the width is 0 as well and nothing is
    // selected.
    FillColumnCombo4(&box, QStringLiteral("select 1, 'a', 'b', 'c' where false"));
    QCOMPARE(box.count(), 0);
    QCOMPARE(box.column(2).width, 0);
    QCOMPARE(box.itemIndex(), -1);
}

// Parameters are passed by name without the colon, and the statement has it: "jenis" fills :jenis.
void TestFillers::statementFillersBindTheirParameters()
{
    ColumnComboBox box;
    FillColumnCombo2(&box, QStringLiteral("select f_daftarkelas_id, f_namakelas from tbl_daftarkelas "
                                          "where f_jenisperkuliahan = :jenis order by 1"),
                     {{QStringLiteral("jenis"), QStringLiteral("B")}});
    QCOMPARE(comboColumnTexts(box, 1), QStringList{"Karyawan Trimester"});

    // A statement with more fields than columns fills only its columns.
    FillColumnCombo3(&box, QStringLiteral("select f_progdi_id, f_kodeprogdi, f_namaprogdi, f_gelarlulusan "
                                          "from tbl_progdi where f_progdi_id = :id"),
                     {{QStringLiteral("id"), QStringLiteral("5")}});
    QCOMPARE(box.count(), 1);
    QCOMPARE(box.columnText(2), QStringLiteral("Akuntansi"));
    // Asking for a column the box does not have gives an empty text. The fourth field was read by
    // the statement but not kept.
    QCOMPARE(box.columnText(3), QString());
}

// The old item must go, so this filler clears the box first, unlike the fixed lists further down.
void TestFillers::classLetterComboListsActiveLettersOnly()
{
    QComboBox box;
    box.addItem(QStringLiteral("old"));
    FillClassLetterCombo(&box);
    QCOMPARE(items(box), (QStringList{"A", "B", "C", "D", "E"}));
    QCOMPARE(box.currentIndex(), 0);
}

// The list ends up in the reverse of the statement's order: 2016, 2020, 2024 becomes 2024, 2020,
// 2016. The row read last is on top and is the one selected, so a caller who wants the newest on
// top sorts ascending.
void TestFillers::comboFromSqlListsRowsReversedWithLastSelected()
{
    QComboBox box;
    // An editable box keeps typed text apart from its items, so the test types something to see
    // that a fill replaces that as well.
    box.setEditable(true);
    box.addItem(QStringLiteral("1999"));
    box.setEditText(QStringLiteral("typed"));
    FillComboFromSql(&box, QStringLiteral("select y from (values (2016), (2020), (2024)) as v (y) order by y  "));
    QCOMPARE(items(box), (QStringList{"2024", "2020", "2016"}));
    QCOMPARE(box.currentText(), QStringLiteral("2024"));
    QVERIFY(!DM->ZDBConn->isConnected());  // it runs on the general query, whose close disconnects

    FillComboFromSql(&box, QStringLiteral("select f_kurikulum from tbl_kurikulum where f_kurikulum > :after "
                                          "order by f_kurikulum desc"),
                     {{QStringLiteral("after"), 2016}});
    // Sorted descending, the same rule gives the ascending list, and 2020, the last row read, is
    // selected.
    QCOMPARE(items(box), (QStringList{"2020", "2024"}));
    QCOMPARE(box.currentIndex(), 0);

    FillComboFromSql(&box, QStringLiteral("select f_kurikulum from tbl_kurikulum where false"));
    QCOMPARE(box.count(), 0);
    // With no rows the edit text has to be emptied too, or the box would go on showing 2020 with
    // no such item.
    QCOMPARE(box.currentText(), QString());
}

// ---- fixed lists

void TestFillers::fixedListsHoldTheirItems_data()
{
    // selected is the index after one call on an empty box. lightGreen tells whether the filler
    // also colours the box; where it is false the colour must stay as it was.
    QTest::addColumn<PlainFiller>("fill");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("lightGreen");

    // Ends on the second item, not the first, as the last item added is the one selected; a second
    // call shows this more clearly below.
    QTest::newRow("FillOddEvenCombo") << &FillOddEvenCombo << QStringList{"Ganjil", "Genap"} << 1 << true;
    QTest::newRow("FillOddEvenListCombo") << &FillOddEvenListCombo << QStringList{"Ganjil", "Genap"} << 1 << true;
    QTest::newRow("FillOneToEight") << &FillOneToEight << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"} << 0
                                    << false;
    QTest::newRow("FillOneToFourteen")
        << &FillOneToFourteen
        << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"} << 0 << false;
    // Starts on index 3, the letter D.
    QTest::newRow("FillGradeLetters") << &FillGradeLetters << QStringList{"A", "B", "C", "D", "E"} << 3 << false;
    QTest::newRow("FillIdentityKinds") << &FillIdentityKinds << QStringList{"1-KTP", "2-SIM", "3-PASSPOR"} << 0
                                       << true;
    QTest::newRow("FillExamKinds") << &FillExamKinds
                                   << QStringList{"1-UJIAN TENGAH SEMESTER", "2-UJIAN AKHIR SEMESTER"} << 0 << true;
    QTest::newRow("FillCapacityKinds") << &FillCapacityKinds
                                       << QStringList{"1-KAPASITAS KELAS", "2-KAPASITAS UTS", "3-KAPASITAS UAS"}
                                       << 0 << true;
    // The labels count from 0, so position and label number agree, and the box is set by
    // SelectPosition and not by SelectByCode.
    QTest::newRow("FillAcademicStatus") << &FillAcademicStatus
                                        << QStringList{"0-Non Aktif", "1-Aktif", "2-Cuti", "3-Lulus", "4-Undur Diri",
                                                       "5-DO", "6-Non Registrasi", "7-Meninggal Dunia"}
                                        << 0 << true;
    QTest::newRow("FillWeekdays") << &FillWeekdays
                                  << QStringList{"1-Senin", "2-Selasa", "3-Rabu", "4-Kamis", "5-Jumat", "6-Sabtu",
                                                 "7-Minggu"}
                                  << 0 << true;
    QTest::newRow("FillStaffKinds") << &FillStaffKinds << QStringList{"1-Pegawai RUVO", "2-Pegawai Negeri"} << 0
                                    << true;
    // gActiveLectureKind is 2 in this table.
    QTest::newRow("FillLectureKinds") << &FillLectureKinds << QStringList{"Reguler", "Pendek", "Susulan"} << 1
                                      << true;
    // Unlike FillLectureKinds just above, this one ignores the active kind and starts on the first
    // item.
    QTest::newRow("FillLectureKindsList") << &FillLectureKindsList << QStringList{"Reguler", "Pendek", "Susulan"}
                                          << 0 << true;
    QTest::newRow("FillReligions") << &FillReligions
                                   << QStringList{"1-Islam", "2-Katolik", "3-Protestan", "4-Budha", "5-Hindu",
                                                  "6-Lainnya"}
                                   << 0 << true;
    QTest::newRow("FillParentJobs") << &FillParentJobs
                                    << QStringList{"1-Pegawai Negeri", "2-ABRI", "3-Petani", "4-Peg.Swasta",
                                                   "5-Wiraswasta", "6-Tidak Bekerja", "7-Pensiunan", "8-Lainnya"}
                                    << 0 << true;
    QTest::newRow("FillGenders") << &FillGenders << QStringList{"1-Pria", "2-Wanita"} << 0 << true;
    QTest::newRow("FillCitizenships") << &FillCitizenships << QStringList{"1-WNI", "2-WNA"} << 0 << true;
    QTest::newRow("FillStaffStatus") << &FillStaffStatus
                                     << QStringList{"1-Non Edukatif Tetap", "2-Non Edukatif Tidak Tetap",
                                                    "3-Edu Tetap Purna Waktu", "4-Edu Tetap Purna Waktu & PNS",
                                                    "5-Edu Tetap Penggal Waktu", "6-Edu Tidak Tetap/Honorer"}
                                     << 0 << true;
    QTest::newRow("FillActiveInactive") << &FillActiveInactive << QStringList{"1-Aktif", "2-Tidak Aktif"} << 0
                                        << true;
    QTest::newRow("FillMaritalStatus") << &FillMaritalStatus << QStringList{"1-Belum", "2-Menikah", "3-Janda/Duda"}
                                       << 0 << true;
    // The labels jump from 4 to 6, so the last item sits at position 5 while its text says 6. The
    // space after "1-Asisten Ahli" belongs to the item and is compared as well.
    QTest::newRow("FillAcademicRanks") << &FillAcademicRanks
                                       << QStringList{"0-Tenaga Pengajar", "1-Asisten Ahli ", "2-Lektor",
                                                      "3-Lektor Kepala", "4-Guru Besar", "6-Lain"}
                                       << 0 << true;
    QTest::newRow("FillRegistrationHistory")
        << &FillRegistrationHistory << QStringList{"1-Pernah Terdaftar", "2-Tidak Terdaftar", "3-Masih Terdaftar"}
        << 0 << true;
    // Codes below 10 are padded with a space so that the dashes line up; the comparison is exact,
    // spaces included.
    QTest::newRow("FillCivilServiceGrades")
        << &FillCivilServiceGrades
        << QStringList{"1  - IIA", "2  - IIB", "3  - IIC", "4  - IID", "5  - IIIA", "6  - IIIB", "7  - IIIC",
                       "8  - IIID", "9  - IVA", "10 - IVB", "11 - IVC", "12 - IVD", "13 - IVE", "14 - Tanpa Gol"}
        << 0 << true;
    QTest::newRow("FillEducationLevels") << &FillEducationLevels
                                         << QStringList{"1-Tidak Tamat SD", "2-SD", "3-SMP", "4-SMU", "5-Diploma",
                                                        "6-Sarjana Muda", "7-S1", "8-S2", "9-S3"}
                                         << 0 << true;
    QTest::newRow("FillAliveDeceased") << &FillAliveDeceased << QStringList{"1-Masih Hidup", "2-Almarhum"} << 0
                                       << true;
    QTest::newRow("FillActivityLevels") << &FillActivityLevels
                                        << QStringList{"1-Aktif", "2-Cukup Aktif", "3-Kurang Aktif"} << 0 << true;
    QTest::newRow("FillFundingSources") << &FillFundingSources
                                        << QStringList{"1-OrangTua/Wali", "2-Ikatan Dinas", "3-Sendiri",
                                                       "4-Beasiswa", "5-Tugas Belajar"}
                                        << 0 << true;
    QTest::newRow("FillClassTimes") << &FillClassTimes << QStringList{"Kuliah Pagi", "Kuliah Sore", "Kuliah Pagi-Sore"}
                                    << 0 << true;
    QTest::newRow("FillResidenceKinds") << &FillResidenceKinds
                                        << QStringList{"1-Asrama ", "2-Asrama Swasta", "3-Sendiri/Kel",
                                                       "4-Asrama Daerah", "5-Indekos/Sewa"}
                                        << 0 << true;
    QTest::newRow("FillPaymentStatus") << &FillPaymentStatus
                                       << QStringList{"0-BELUM LUNAS", "1-LUNAS", "2-SELURUHNYA"} << 0 << true;
}

void TestFillers::fixedListsHoldTheirItems()
{
    QFETCH(PlainFiller, fill);
    QFETCH(QStringList, expected);
    QFETCH(int, selected);
    QFETCH(bool, lightGreen);

    // Kind 2 of the three, so FillLectureKinds has to select index 1.
    gActiveLectureKind = 2;
    QComboBox box;
    // Read before the fill, since a filler may change it; lists that are not coloured must still
    // have this value.
    const QColor plain = box.palette().color(QPalette::Base);
    fill(&box);
    QCOMPARE(items(box), expected);
    QCOMPARE(box.currentIndex(), selected);
    QCOMPARE(box.palette().color(QPalette::Base), lightGreen ? ListLightGreen() : plain);
}

// These fillers add their items without clearing, so a caller must fill a box only once.
// FillGenders goes back to the first item, while FillOddEvenCombo moves to the last, index 3 of
// four.
void TestFillers::fixedFillerCalledTwiceListsTwice()
{
    QComboBox box;
    FillGenders(&box);
    FillGenders(&box);
    QCOMPARE(items(box), (QStringList{"1-Pria", "2-Wanita", "1-Pria", "2-Wanita"}));
    QCOMPARE(box.currentIndex(), 0);

    QComboBox oddEven;
    FillOddEvenCombo(&oddEven);
    FillOddEvenCombo(&oddEven);
    QCOMPARE(oddEven.count(), 4);
    QCOMPARE(oddEven.currentIndex(), 3);

    // The kind counts from 1, so 0 becomes index -1, which is Qt's value for no selection.
    gActiveLectureKind = 0;  // no active kind: nothing chosen
    QComboBox kinds;
    FillLectureKinds(&kinds);
    QCOMPARE(kinds.currentIndex(), -1);
}

// A stored code is the position plus one: code 3 selects index 2, "3-Protestan", and ChosenCode
// turns it back into 3. Code 0 and no selection stand for each other in both directions.
void TestFillers::codeRuleIsPositionPlusOne()
{
    QComboBox religion;
    FillReligions(&religion);
    SelectByCode(&religion, 3);
    QCOMPARE(religion.currentText(), QStringLiteral("3-Protestan"));
    QCOMPARE(ChosenCode(&religion), 3);
    SelectByCode(&religion, 0);
    QCOMPARE(religion.currentIndex(), -1);
    QCOMPARE(ChosenCode(&religion), 0);
    // The list has six items, so code 7 clears the selection instead of keeping the old one or
    // taking the last.
    SelectByCode(&religion, 7);
    QCOMPARE(religion.currentIndex(), -1);

    // The bare-position lists: "6-Lain" is stored as 5.
    QComboBox rank;
    FillAcademicRanks(&rank);
    // SelectPosition takes the index as it is. Under the code rule the value 5 would select
    // "4-Guru Besar" here.
    SelectPosition(&rank, 5);
    QCOMPARE(rank.currentText(), QStringLiteral("6-Lain"));
    QComboBox status;
    FillAcademicStatus(&status);
    SelectPosition(&status, 5);
    QCOMPARE(status.currentText(), QStringLiteral("5-DO"));
}

// ---- year lists

void TestFillers::yearLists_data()
{
    QTest::addColumn<PlainFiller>("fill");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("selected");

    // Y: the test server runs on this machine, so its year is the local one (the bodies check
    // the lists against the server's clock again).
    const int y = QDate::currentDate().year();
    // An academic year is written with both calendar years: 2026 gives "2026/2027".
    auto ay = [](int year) { return QStringLiteral("%1/%2").arg(year).arg(year + 1); };
    // The list runs from the base year to two years ahead, both included. With y at 2026 that is
    // 2028 - 1985 + 1 = 44 items.
    QTest::newRow("FillYearCombo") << &FillYearCombo << "1985" << QString::number(y + 2) << y + 2 - 1985 + 1
                                   << QString::number(y);
    // Stops at the current year, without the two years ahead that the other lists have.
    QTest::newRow("FillYearsFrom2015") << &FillYearsFrom2015 << "2015" << QString::number(y) << y - 2015 + 1
                                       << QString::number(y);
    // Selects the active academic year, which the test body sets to 2026/2027, and not one worked
    // out from today's date.
    QTest::newRow("FillAcademicYearCombo") << &FillAcademicYearCombo << "1985/1986" << ay(y + 2)
                                           << y + 2 - 1985 + 1 << ay(2026);
    // The same items as FillAcademicYearCombo but another choice: the academic year that began
    // last year.
    QTest::newRow("FillAcademicYearListCombo") << &FillAcademicYearListCombo << "1985/1986" << ay(y + 2)
                                               << y + 2 - 1985 + 1 << ay(y - 1);
    // Wrapped in a lambda because this filler takes a start year. Having no capture, the lambda
    // converts to the plain pointer type. The start year itself is selected.
    QTest::newRow("FillAcademicYearsFrom 2020")
        << PlainFiller([](QComboBox *b) { FillAcademicYearsFrom(b, 2020); }) << "2020/2021" << ay(y + 2)
        << y + 2 - 2020 + 1 << "2020/2021";
}

void TestFillers::yearLists()
{
    QFETCH(PlainFiller, fill);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(int, count);
    QFETCH(QString, selected);

    // The table was built with the local year, so if the server's year differs the expected values
    // do not hold and the row is skipped rather than failed.
    if (serverYear() != QDate::currentDate().year())
        QSKIP("the year turned while the test ran");
    gActiveAcademicYear = QStringLiteral("2026/2027");
    QComboBox box;
    fill(&box);
    QCOMPARE(box.count(), count);
    QCOMPARE(box.itemText(0), first);
    QCOMPARE(box.itemText(box.count() - 1), last);
    QCOMPARE(box.currentText(), selected);
    QCOMPARE(box.palette().color(QPalette::Base), ListLightGreen());
}

// An active year that lies before the list's start leaves the box without a choice. With the base
// moved to 1980 the list reaches back far enough, and 1984/1985 is its fifth item and selected.
void TestFillers::academicYearComboSelectsNothingForYearBeforeBaseYear()
{
    gActiveAcademicYear = QStringLiteral("1984/1985");
    QComboBox box;
    FillAcademicYearCombo(&box);
    QCOMPARE(box.itemText(0), QStringLiteral("1985/1986"));
    QCOMPARE(box.currentIndex(), -1);

    gBaseYear = 1980;
    // A new box, since the year filler's first list would otherwise still be part of what is
    // checked.
    QComboBox older;
    FillAcademicYearCombo(&older);
    QCOMPARE(older.currentText(), QStringLiteral("1984/1985"));
}

// The last year is two ahead of the server's. Starting at three ahead gives no item and no
// selection, and starting at two ahead gives exactly one.
void TestFillers::academicYearsFromAboveTheLastYearAddsNothing()
{
    QComboBox box;
    FillAcademicYearsFrom(&box, serverYear() + 3);
    QCOMPARE(box.count(), 0);
    QCOMPARE(box.currentIndex(), -1);
    FillAcademicYearsFrom(&box, serverYear() + 2);
    QCOMPARE(box.count(), 1);
}

// ---- selectors

void TestFillers::selectorsByKeyAndText()
{
    ColumnComboBox classes;
    FillColumnCombo2(&classes, QStringLiteral("select f_kode, f_nama from tbl_jenisperkuliahan order by f_kode"));
    SelectColumnComboByKey(&classes, QStringLiteral("B"));
    QCOMPARE(classes.columnText(1), QStringLiteral("Trimester"));
    // The key comparison minds the case: "a" does not find "A". A miss clears the choice, so B
    // does not stay selected.
    SelectColumnComboByKey(&classes, QStringLiteral("a"));
    QCOMPARE(classes.itemIndex(), -1);

    QComboBox status;
    FillAcademicStatus(&status);
    // The text comparison ignores the case but not spaces: "3-LULUS" finds the item, and the same
    // text with a trailing space finds none and clears the choice.
    SelectComboByText(&status, QStringLiteral("3-LULUS"));
    QCOMPARE(status.currentIndex(), 3);
    SelectComboByText(&status, QStringLiteral("3-Lulus "));
    QCOMPARE(status.currentIndex(), -1);
}

void TestFillers::activePeriodSelectorsFollowTheSemesterSystem()
{
    // System B gets a period that differs from the session's in year, semester and kind, so each
    // selector shows whether it read the system's row or the globals.
    m_db->exec(QStringLiteral("update tbl_periodeaktif set f_thakad = '2025/2026', f_semester = 3, f_perkuliahan = 2 "
                              "where f_jenisperkuliahan = 'B'"));
    gActiveAcademicYear = QStringLiteral("2026/2027");
    gActiveSemester = 1;
    gActiveLectureKind = 1;
    QComboBox years, kinds;
    ColumnComboBox semesters;
    FillAcademicYearCombo(&years);
    FillLectureKinds(&kinds);
    FillSemesterCombo(&semesters, QStringLiteral("B"));
    // Filling still goes by gActiveSemester, which is 1, so the box starts on the first trimester;
    // only the selector below moves it to the third.
    QCOMPARE(semesters.itemIndex(), 0);

    SelectActiveSemester(&semesters, QStringLiteral("B"));
    SelectActiveLectureKind(&kinds, QStringLiteral("B"));
    SelectActiveYear(&years, QStringLiteral("B"));
    QCOMPARE(semesters.columnText(1), QStringLiteral("Trimester III"));
    QCOMPARE(kinds.currentText(), QStringLiteral("Pendek"));
    QCOMPARE(years.currentText(), QStringLiteral("2025/2026"));

    // Each call goes by the system it is given, so asking for A moves the same box to another
    // year.
    SelectActiveYear(&years, QStringLiteral("A"));
    QCOMPARE(years.currentText(), QStringLiteral("2026/2027"));

    // A stored year outside the list leaves no year chosen.
    m_db->exec(QStringLiteral("update tbl_periodeaktif set f_thakad = '1970/1971' where f_jenisperkuliahan = 'B'"));
    SelectActiveYear(&years, QStringLiteral("B"));
    QCOMPARE(years.currentIndex(), -1);
}

// The position is the code less one, in systems of two and of three semesters alike. Code 4 is not
// in system C, so nothing may be selected and the name is empty.
void TestFillers::academicPeriodGoesByTheSemesterCode_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("position");  // in the semester list; -1 none
    QTest::addColumn<QString>("name");
    QTest::newRow("two semesters, the second") << "A" << "2" << 1 << "Genap";
    QTest::newRow("three blocks, the first") << "C" << "1" << 0 << "Blok I";
    QTest::newRow("three blocks, the third") << "C" << "3" << 2 << "Blok III";
    QTest::newRow("a code the system lacks") << "C" << "4" << -1 << "";
}

// Sends a period into the three selectors and reads it back. What comes back is what the boxes
// show, so a code the system lacks returns as an empty semester and not as the code that was asked
// for.
void TestFillers::academicPeriodGoesByTheSemesterCode()
{
    QFETCH(QString, system);
    QFETCH(QString, code);
    QFETCH(int, position);
    QFETCH(QString, name);
    // System C is not in the demo data, so it is added here, and before the semester box is
    // filled, as the box reads the codes only once.
    m_db->exec(QStringLiteral("insert into tbl_jenisperkuliahan (f_kode, f_nama) values ('C', 'Blok'); "
                              "insert into tbl_detailjenisperkuliahan (f_kodejenis, f_kode, f_nama) values "
                              "('C', 1, 'Blok I'), ('C', 2, 'Blok II'), ('C', 3, 'Blok III')"));
    QComboBox years, kinds;
    ColumnComboBox semesters;
    FillAcademicYearCombo(&years);
    FillLectureKinds(&kinds);
    FillSemesterCombo(&semesters, system);

    // Lecture kind 2 is the second item, "Pendek", by the same position plus one rule.
    AcademicPeriod{QStringLiteral("2025/2026"), code, 2}.Select(&years, &semesters, &kinds);
    QCOMPARE(semesters.itemIndex(), position);
    QCOMPARE(kinds.currentText(), QStringLiteral("Pendek"));

    const ShownPeriod shown = ShownPeriod::FromSelectors(&years, &semesters, &kinds);
    const AcademicPeriod expected{QStringLiteral("2025/2026"), position < 0 ? QString() : code, 2};
    QVERIFY(shown.period == expected);
    QCOMPARE(shown.semesterName, name);
    QCOMPARE(shown.perkuliahanName, QStringLiteral("Pendek"));
    const SqlParamList params = shown.period.Params();
    // Statements bind these parameters by name, so the names are part of the contract; the test
    // fixes their order too.
    QCOMPARE(params.at(0), std::make_pair(QStringLiteral("thakad"), QVariant(expected.thakad)));
    QCOMPARE(params.at(1), std::make_pair(QStringLiteral("semester"), QVariant(expected.semester)));
    QCOMPARE(params.at(2), std::make_pair(QStringLiteral("perkuliahan"), QVariant(2)));
}

// A semester system's codes run 1..n (the trimester system "B" holds 1, 2, 3): what a statement
// leaves is checked at its end, or at the commit where the transaction defers the check, so a
// renumbering passes and a gap does not.
void TestFillers::semesterSystemRunsFromOneWithoutAGap_data()
{
    QTest::addColumn<QString>("sql");      // one transaction
    QTest::addColumn<QString>("refused");  // the codes the refusal names; empty: accepted
    QTest::addColumn<QString>("after");    // the trimester system's codes afterwards
    // refused lists the codes as they would have stood, with the 5 included. after shows that the
    // change was taken back.
    QTest::newRow("insert after a gap") << "insert into tbl_detailjenisperkuliahan values ('B', 5, 'Trimester V')"
                                        << "1, 2, 3, 5" << "1,2,3";
    QTest::newRow("a new system from 2")
        << "insert into tbl_jenisperkuliahan values ('C', 'Blok'); insert into tbl_detailjenisperkuliahan values "
           "('C', 2, 'Blok II'), ('C', 3, 'Blok III')"
        << "2, 3" << "1,2,3";
    QTest::newRow("update leaves a gap") << "update tbl_detailjenisperkuliahan set f_kode = 4 where f_kodejenis = 'B' "
                                            "and f_kode = 2"
                                         << "1, 3, 4" << "1,2,3";
    QTest::newRow("update takes the first") << "update tbl_detailjenisperkuliahan set f_kode = 4 where f_kodejenis = "
                                               "'B' and f_kode = 1"
                                            << "2, 3, 4" << "1,2,3";
    QTest::newRow("delete in the middle") << "delete from tbl_detailjenisperkuliahan where f_kodejenis = 'B' and "
                                             "f_kode = 2"
                                          << "1, 3" << "1,2,3";
    // One statement touches two systems. A would become 1, 2, 3 and pass, but B would keep 2 and
    // 3, so the whole statement is refused and both stay as they were.
    QTest::newRow("moving one to another system's end leaves a gap behind")
        << "update tbl_detailjenisperkuliahan set f_kodejenis = 'A', f_kode = 3 where f_kodejenis = 'B' and f_kode = 1"
        << "2, 3" << "1,2,3";
    // Removing the highest code leaves 1 and 2, still a run from 1, so a system may shrink from
    // its end.
    QTest::newRow("delete the last") << "delete from tbl_detailjenisperkuliahan where f_kodejenis = 'B' and f_kode = 3"
                                     << "" << "1,2";
    QTest::newRow("insert the next") << "insert into tbl_detailjenisperkuliahan values ('B', 4, 'Trimester IV')" << ""
                                     << "1,2,3,4";
    // The first update already leaves 11, 12, 13 when it ends. With the check made after each
    // statement it fails there, and the later steps never run.
    QTest::newRow("renumbered in steps, not deferred")
        << "update tbl_detailjenisperkuliahan set f_kode = f_kode + 10 where f_kodejenis = 'B'; "
           "update tbl_detailjenisperkuliahan set f_kode = f_kode - 9 where f_kodejenis = 'B'; "
           "insert into tbl_detailjenisperkuliahan values ('B', 1, 'Trimester Awal')"
        << "11, 12, 13" << "1,2,3";
    // The same steps with the check put off: 11, 12, 13 becomes 2, 3, 4, the insert adds 1, and
    // the commit finds 1 to 4.
    QTest::newRow("renumbered in steps, deferred to the commit")
        << "set constraints tbl_detailjenisperkuliahan_urut deferred; "
           "update tbl_detailjenisperkuliahan set f_kode = f_kode + 10 where f_kodejenis = 'B'; "
           "update tbl_detailjenisperkuliahan set f_kode = f_kode - 9 where f_kodejenis = 'B'; "
           "insert into tbl_detailjenisperkuliahan values ('B', 1, 'Trimester Awal')"
        << "" << "1,2,3,4";
    // Deleting 2 leaves 1 and 3, and moving 3 down to 2 closes the gap before the commit looks.
    QTest::newRow("a gap closed in the same transaction, deferred")
        << "set constraints tbl_detailjenisperkuliahan_urut deferred; "
           "delete from tbl_detailjenisperkuliahan where f_kodejenis = 'B' and f_kode = 2; "
           "update tbl_detailjenisperkuliahan set f_kode = 2 where f_kodejenis = 'B' and f_kode = 3"
        << "" << "1,2";
    // A system with no codes at all counts as a run, so emptying one is accepted.
    QTest::newRow("a system emptied") << "delete from tbl_detailjenisperkuliahan where f_kodejenis = 'B'" << ""
                                      << "";
}

// Checks the outcome of a transaction twice: by the refusal text, and by the codes left in the
// table.
void TestFillers::semesterSystemRunsFromOneWithoutAGap()
{
    QFETCH(QString, sql);
    QFETCH(QString, refused);
    QFETCH(QString, after);
    // The commit is part of the text that is run, because a deferred check speaks up only there.
    // An empty result means that everything was accepted.
    const QString error = testsupport::refusal(*m_db, QStringLiteral("begin; ") + sql + QStringLiteral("; commit"));
    if (refused.isEmpty()) {
        QCOMPARE(error, QString());
    } else {
        QVERIFY2(error.contains(QStringLiteral("harus berurutan 1 sampai")), qPrintable(error));
        // The full stop closes the list of codes, so "1, 3" does not match a message that goes on
        // with "1, 3, 4".
        QVERIFY2(error.contains(QStringLiteral("sekarang: ") + refused + QLatin1Char('.')), qPrintable(error));
    }
    // string_agg gives null when there are no rows; coalesce turns that into the empty text the
    // emptied system expects.
    QCOMPARE(m_db->scalar(QStringLiteral("select coalesce(string_agg(f_kode::text, ',' order by f_kode), '') from "
                                         "tbl_detailjenisperkuliahan where f_kodejenis = 'B'")),
             after);
    // System A is checked after every row too, and it would show a third code if the move from B
    // had gone through in part.
    QCOMPARE(m_db->scalar(QStringLiteral("select string_agg(f_kode::text, ',' order by f_kode) from "
                                         "tbl_detailjenisperkuliahan where f_kodejenis = 'A'")),
             QStringLiteral("1,2"));
}

// Through the program's own connection the person reads the sentence whole.
void TestFillers::semesterSystemRefusalReachesThePersonInWords()
{
    // Goes through ExecuteStatement and not the test's own connection, since what matters here is
    // the text the program makes of the database's error.
    try {
        ExecuteStatement(QStringLiteral("insert into tbl_detailjenisperkuliahan (f_kodejenis, f_kode, f_nama) "
                                        "values (:jenis, cint2(:kode), :nama)"),
                         {{QStringLiteral("jenis"), QStringLiteral("B")},
                          {QStringLiteral("kode"), 5},
                          {QStringLiteral("nama"), QStringLiteral("Trimester V")}});
        // Reached only when the insert did not throw; QFAIL then ends the test.
        QFAIL("a gap was accepted");
    } catch (const plat::DbError &e) {
        // Compares the whole sentence, so nothing technical may be left around it. Four codes
        // would be stored, hence "1 sampai 4", although the highest is 5.
        QCOMPARE(plat::ErrorDialogText(e),
                 QStringLiteral("Kode semester jenis perkuliahan \"B\" harus berurutan 1 sampai 4, tanpa loncatan; "
                                "sekarang: 1, 2, 3, 5. Perubahan tidak disimpan."));
    }
}

// Two writers of one system, each leaving a run on its own: the second is checked after the first
// committed, and sees the gap the two make together.
void TestFillers::twoWritersOfOneSemesterSystemCannotLeaveAGap()
{
    testsupport::RawConnection first(m_db->name()), second(m_db->name());
    // The first writer removes code 3 and keeps the transaction open. Seen alone it leaves 1, 2,
    // which is in order.
    first.run(QStringLiteral("begin; delete from tbl_detailjenisperkuliahan where f_kodejenis = 'B' and f_kode = 3"));
    // Sent without waiting for the answer: this thread still has to commit the first writer, and
    // it would wait for ever if it blocked here. Seen alone, this writer leaves 1, 2, 3, 4.
    second.send(QStringLiteral("begin; insert into tbl_detailjenisperkuliahan values ('B', 4, 'Trimester IV'); commit"));
    // Goes on only once the second connection really waits for the first. Committing sooner could
    // let the two run one after the other, and the test would not show the overlap.
    testsupport::waitUntilWaiting([&](const QString &sql) { return m_db->scalar(sql); }, second.pid());
    first.run(QStringLiteral("commit"));
    QString error;
    try {
        // Collects the answer of the statement sent above; a refusal arrives here as an exception.
        second.result();
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    // After the first commit the second writer's check sees 1, 2 and its own 4, a gap that neither
    // made alone.
    QVERIFY2(error.contains(QStringLiteral("sekarang: 1, 2, 4.")), qPrintable(error));
    // The first writer's delete stands and the second writer's insert is gone.
    QCOMPARE(m_db->scalar(QStringLiteral("select string_agg(f_kode::text, ',' order by f_kode) from "
                                         "tbl_detailjenisperkuliahan where f_kodejenis = 'B'")),
             QStringLiteral("1,2"));
}

// System Z has no active period, so the selectors must leave the boxes as they are. That differs
// from a stored year missing in the list, which clears the choice.
void TestFillers::activePeriodSelectorsLeaveSelectionWithoutRow()
{
    gActiveLectureKind = 3;
    QComboBox years, kinds;
    FillYearCombo(&years);
    FillLectureKinds(&kinds);
    ColumnComboBox semesters;
    gActiveSemester = 2;
    FillSemesterCombo(&semesters, QStringLiteral("A"));
    // Remembered instead of written out, because the year the box starts on depends on the clock.
    const int year = years.currentIndex();

    SelectActiveYear(&years, QStringLiteral("Z"));
    SelectActiveLectureKind(&kinds, QStringLiteral("Z"));
    SelectActiveSemester(&semesters, QStringLiteral("Z"));
    QCOMPARE(years.currentIndex(), year);
    QCOMPARE(kinds.currentIndex(), 2);
    QCOMPARE(semesters.itemIndex(), 1);
}

// ---- a look at the lists: the programme list in a grid and the programme choice opened.
// Pictures are saved when RUV_SHOT_DIR names a folder.

void TestFillers::demonstrationOfGridAndCombo()
{
    // QVERIFY inside a lambda leaves only the lambda. A failed save marks the test as failed, but
    // the steps after it still run.
    auto save = [](const QPixmap &pixmap, const QString &name) { QVERIFY(testsupport::saveShot(pixmap, name)); };

    plat::StringGrid grid;
    grid.initList({"No", "ID", "Kode", "Program Studi", "Fakultas", "Jenjang", "Akreditasi", "SKS Lulus", "Gelar"});
    grid.setColumnAlignment(3, Qt::AlignLeft);
    grid.setColumnAlignment(4, Qt::AlignLeft);
    plat::Query *q = DM->ZQueryRs;
    q->close();
    q->setSql(QStringLiteral("select f_progdi_id, f_kodeprogdi, fn_namaprogdi_jenjang(f_progdi_id), f_namafakultas, "
                             "f_namajenjang, f_namaakreditasi, f_skslulus, f_gelarlulusan from v_progdi "
                             "where f_progdi_id <> :gabungan order by f_urutanprogdi"));
    // Leaves out the joint programme, so nine programmes and the heading make the ten rows checked
    // below.
    q->param(QStringLiteral("gabungan")).setValue(gJointProgdiId);
    q->open();
    grid.loadRows(*q, 1);
    // Closed once the grid has its rows, as this is the data module's shared query and the fillers
    // below need the connection afresh.
    q->close();
    grid.autoSizeColumns(20);
    // Hidden after the sizing, which works on all columns, so the id stays out of the width summed
    // up next.
    grid.hideColumn(1);
    QCOMPARE(grid.rowCount(), 10);
    // Column 0 holds a running number and not a field: the statement's eight fields fill columns 1
    // to 8 of the nine.
    QCOMPARE(grid.cell(0, 9), QStringLiteral("9"));
    QCOMPARE(grid.cell(3, 1), QStringLiteral("S1 Teknik Informatika"));
    int width = 0;
    for (int col = 0; col < grid.colCount(); ++col)
        width += grid.colWidth(col);
    // Makes the window fit its content, so the picture has no scroll bars: 30 + 25 * 9 + 4 gives a
    // height of 259.
    grid.resize(width + 4, 30 + 25 * 9 + 4);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    save(grid.grab(), QStringLiteral("fillers_grid.png"));

    // From here on the user is the faculty clerk of the restriction test, who sees the three
    // programmes 1, 2 and 3.
    gUserName = QStringLiteral("199307192020122004");
    gUserId = staffId(*m_db, gUserName);
    gActiveSemester = 1;
    gActiveAcademicYear = QStringLiteral("2026/2027");
    gActiveLectureKind = 1;

    QWidget host;
    auto *rows = new QVBoxLayout(&host);
    // Adds a labelled line to the host. The fixed label width makes the boxes start at the same
    // place, and the stretch factor gives them the rest of the line.
    auto addRow = [&host, rows](const QString &label, QWidget *w) {
        auto *line = new QHBoxLayout;
        auto *l = new QLabel(label, &host);
        l->setFixedWidth(110);
        line->addWidget(l);
        line->addWidget(w, 1);
        rows->addLayout(line);
    };
    auto *programme = new ColumnComboBox(&host);
    auto *classes = new ColumnComboBox(&host);
    auto *years = new QComboBox(&host);
    auto *semester = new ColumnComboBox(&host);
    auto *kind = new QComboBox(&host);
    auto *gender = new QComboBox(&host);
    addRow(QStringLiteral("Jurusan"), programme);
    addRow(QStringLiteral("Kelas"), classes);
    addRow(QStringLiteral("Periode"), years);
    addRow(QStringLiteral("Semester"), semester);
    addRow(QStringLiteral("Perkuliahan"), kind);
    addRow(QStringLiteral("Jenis Kelamin"), gender);
    FillProgdiComboForUser(programme);
    FillClassComboForUser(classes);
    FillAcademicYearCombo(years);
    // The class box must be filled before this one: its hidden third column gives the semester
    // system of the selected class list.
    FillSemesterCombo(semester, classes->columnText(2));
    FillLectureKinds(kind);
    FillGenders(gender);
    QCOMPARE(comboColumnTexts(*programme, 1), (QStringList{"TI", "TS", "MI"}));
    QCOMPARE(years->currentText(), QStringLiteral("2026/2027"));
    QCOMPARE(semester->columnText(1), QStringLiteral("Ganjil"));

    host.resize(300, host.sizeHint().height());
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    programme->showPopup();
    // The popup may need a few turns of the event loop to appear, so this waits for it instead of
    // checking once.
    QTRY_VERIFY(programme->view()->isVisible());
    // The list drawn where it drops down: under the programme choice, over the rows below it.
    const QPixmap top = host.grab();
    // The open list is a window of its own and would be missing from a picture of the host, so it
    // is taken separately.
    const QPixmap list = programme->view()->window()->grab();
    // The lower left corner of the programme box in the host's coordinates, which is where the
    // list drops down.
    const QPoint at = programme->mapTo(&host, QPoint(0, programme->height()));
    // Large enough for both pictures, as the list may reach past the host's right or lower edge.
    QPixmap both(std::max(top.width(), at.x() + list.width()), std::max(top.height(), at.y() + list.height()));
    both.fill(host.palette().color(QPalette::Window));
    QPainter painter(&both);
    painter.drawPixmap(0, 0, top);
    painter.drawPixmap(at, list);
    // Painting has to end before the pixmap is handed on for saving, since Qt does not allow a
    // pixmap to be copied or saved reliably while a painter is active on it.
    painter.end();
    save(both, QStringLiteral("fillers_combo.png"));
    programme->hidePopup();
}

// The program needs a full QApplication, since the tests show real widgets; this macro creates it
// and runs the slots. The moc include follows because the class is declared in this source file.
QTEST_MAIN(TestFillers)
#include "test_fillers.moc"
