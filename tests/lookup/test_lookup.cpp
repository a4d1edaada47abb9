// The lookup dialogs against a real server: what a search finds, what typing and keys do to
// the dialog, and what a pick writes into the target an opener registered for its code.

#include "core/fillers.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "lookup/fieldslots.h"
#include "lookup/lookupregistry.h"
#include "lookup/unitSearchJurusanPT.h"
#include "lookup/unitSearchKota.h"
#include "lookup/unitSearchMahasiswa.h"
#include "lookup/unitSearchPT.h"
#include "lookup/unitSearchPegawai.h"
#include "lookup/unitSearchSMU.h"
#include "tests/support/gridinput.h"
#include "tests/support/scripteddialogs.h"
#include "scratchdb/testdb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QHeaderView>
#include <QtTest>

#include <memory>

using testsupport::TestDatabase;

// Runs the lookup dialogs against a scratch database and checks the rows a search lists, how
// typing, keys and clicks act on a dialog, and what a pick writes. The opening tests register a
// target under a lookup and a caller code through LookupTargets, script the operator's part with
// scriptPick and then call OpenLookup. The script searches, marks a row and double-clicks it, and
// the test reads the target's text, tag and hint. Other tests build a dialog themselves and drive
// it directly, calling SetCallerCode first where a pick must be able to reach a target. init gives
// every test and data row a new database, TDM and dialog script, and cleanup takes them down in
// reverse.
Q_DECLARE_METATYPE(Lookup)
Q_DECLARE_METATYPE(PickText)
Q_DECLARE_METATYPE(PickId)

namespace {

// Students, staff and places no demo row resembles, so every search below has one answer.
const char *const kFixture = R"SQL(
INSERT INTO tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_jalurmasuk) VALUES
    ('880001', 'ANDI 100% LULUS', 2, 1, '1'),
    ('880002', 'ANDI 1000 LULUS', 2, 1, '1'),
    ('880003', 'RINA_PUTRI ZULKARNAEN', 2, 2, '2'),
    ('880004', 'RINAXPUTRI ZULKARNAEN', 2, 2, '1'),
    ('880005', 'NUR''AINI ZULKARNAEN', 2, 1, '3'),
    ('880006', 'BACK\SLASH ZULKARNAEN', 2, 1, '1');
-- Namesakes entered in falling NIP order: the programme list tells them apart by NIP.
INSERT INTO tbl_pegawai (f_nip, f_nama, f_progdi_id) VALUES
    ('770001', 'Drs. Yohanes Kristianto, M.Si.', 3),
    ('770002', 'Ir. Kristina Yohana', 3),
    ('770009', 'Budi Hartono', 3),
    ('770008', 'Budi Hartono', 3);
INSERT INTO tbl_propinsi (f_kodepropinsi, f_namapropinsi, f_urutanpropinsi) VALUES ('Z9', 'PROPINSI UJI', 99);
INSERT INTO tbl_kabupaten (f_propinsi_id, f_kodekabupaten, f_namakabupaten)
SELECT f_propinsi_id, k, n FROM tbl_propinsi,
       (VALUES ('Z901', 'KOTA UJICOBA'), ('Z902', 'KAB. UJICOBA HILIR')) AS t (k, n)
WHERE f_kodepropinsi = 'Z9';
INSERT INTO tbl_smu (f_kodesmu, f_namasmu, f_kabupaten_id, f_jenissmu_id)
SELECT 'Z9010001', 'SMA NEGERI 1 UJICOBA', f_kabupaten_id, 1 FROM tbl_kabupaten WHERE f_kodekabupaten = 'Z901';
INSERT INTO tbl_perguruantinggi (f_kodept, f_namapt) VALUES ('990123', 'UNIVERSITAS UJICOBA'), ('123990', 'INSTITUT UJI');
INSERT INTO tbl_perguruantinggi_jurusan (f_kodejurusan, f_namajurusan) VALUES ('99123', 'ILMU UJICOBA');
)SQL";

// Reads one column of the listed rows from top to bottom. Row 0 holds the titles, so data starts
// at row 1, and an empty list is recognised by isEmptyList rather than by the row count.
QStringList gridColumn(const plat::StringGrid *grid, int col)
{
    QStringList out;
    if (grid->isEmptyList())
        return out;
    for (int row = 1; row < grid->rowCount(); ++row)
        out << grid->cell(col, row);
    return out;
}

// Calls the search handler directly, without a click, and returns what the grid then shows. Column
// 2 is the default because it holds the number or code that selectRow looks for; the staff and
// school tests ask for column 3 to compare names.
QStringList search(lookup::SearchDialog *dialog, const QString &text, int col = 2)
{
    dialog->edtCari->setText(text);
    dialog->btnSearchClick();
    return gridColumn(dialog->Grid, col);
}

// Makes the row whose column 2 holds `number` current; false when it is not listed.
bool selectRow(lookup::SearchDialog *dialog, const QString &number)
{
    // The list index is zero-based and the grid row is one more because of the titles: an entry at
    // index 1 is row 2. A missing number gives -1, which becomes row 0 and is turned away below,
    // so the title row is never marked.
    const int row = int(gridColumn(dialog->Grid, 2).indexOf(number)) + 1;
    if (row < 1)
        return false;
    dialog->Grid->setCurrentCell(2, row);
    return true;
}

// The operator's part of an opening: search for the text, double-click the row of `number`;
// `served` gets the caller code the dialog serves.
void scriptPick(testsupport::ScriptedDialogs &dialogs, Lookup lookup, const QString &text, const QString &number,
                int *served = nullptr)
{
    // Handlers are found by the dialog's object name, so a dialog is created here just to read
    // that name and is gone at the end of the statement. The strings are captured by value because
    // the handler runs later, inside OpenLookup; the variable behind `served` has to live until
    // then.
    dialogs.modalHandlers.insert(lookup::CreateLookupDialog(lookup)->objectName(), [text, number, served](QWidget *w) {
        auto *dialog = static_cast<lookup::SearchDialog *>(w);
        if (served)
            *served = dialog->CallerCode();
        search(dialog, text);
        // -1 is neither Accepted nor Rejected, so a row that is not listed makes the caller's
        // comparison with Accepted fail instead of looking like an ordinary close.
        if (!selectRow(dialog, number))
            return -1;
        dialog->GridDblClick();
        return dialog->result();
    });
}

// A window as the forms build one: its own field, registered as its own target while it lives.
class OpenerWindow : public QWidget {
public:
    OpenerWindow()
    {
        edtNIM = new QLineEdit(this);
        // Code 8 with the number as text and the id as tag. pickReachesOnlyAWindowThatLives opens
        // the student lookup with the same code, so the two must change together.
        m_lookups.field(Lookup::Student, 8, edtNIM, PickText::Number, PickId::Tag);
    }
    QLineEdit *edtNIM;

private:
    // As a member it is destroyed before the QWidget base deletes the child edit, so the
    // registration ends while the field it points to still exists.
    LookupTargets m_lookups;
};

} // namespace

class TestLookup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void studentSearchFindsOnlyWhatTheTextSays_data();
    void studentSearchFindsOnlyWhatTheTextSays();
    void staffSearchIsCaseInsensitiveForNames();
    void blankTextListsTheChosenProgrammeOrProvince_data();
    void blankTextListsTheChosenProgrammeOrProvince();
    void filterComboIsDisabledWhileTextIsTyped_data();
    void filterComboIsDisabledWhileTextIsTyped();
    void universityAndDepartmentCodesMatchOnlyAtTheirEnd_data();
    void universityAndDepartmentCodesMatchOnlyAtTheirEnd();
    void schoolDialogSearchesByTextOrByCity();
    void keysInTheGridNeitherPickNorClose();
    void arrowsMoveBeforeAnyClick();
    void doubleClickOnEmptyRowPicksNothing();
    void doubleClickPicksTheRowClickedNeverTheTitles_data();
    void doubleClickPicksTheRowClickedNeverTheTitles();
    void pickWritesTextAndIdIntoTheRegisteredTarget_data();
    void pickWritesTextAndIdIntoTheRegisteredTarget();
    void codeWithoutTargetWritesNothingAndCloses();
    void pickReachesOnlyAWindowThatLives();
    void lecturerPickAssignsTheLecturerToTheSchedule();

private:
    // Declared in the order init fills them, so that even without cleanup they would be destroyed
    // in reverse: the dialog script, then the TDM, then the database it was configured for.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<testsupport::ScriptedDialogs> m_dialogs;
};

// Qt Test calls this before each data row as well as each plain test, so no row sees what another
// one wrote. The database has to exist before configure can point the TDM at it, and the fixture
// goes in before any dialog is built.
void TestLookup::init()
{
    m_db = std::make_unique<TestDatabase>();
    m_dm = std::make_unique<TDM>();
    DM = m_dm.get();
    m_db->configure(m_dm.get());
    m_db->exec(QString::fromUtf8(kFixture));
    m_dialogs = std::make_unique<testsupport::ScriptedDialogs>();
}

// The script's errors are read first because the reset below discards them. The TDM goes before
// its database, and DM is cleared so that it does not keep pointing at a destroyed object.
void TestLookup::cleanup()
{
    QVERIFY2(m_dialogs->errors().isEmpty(), qPrintable(m_dialogs->errors().join(QLatin1Char('\n'))));
    m_dialogs.reset();
    m_dm.reset();
    DM = nullptr;
    m_db.reset();
}

// Most rows hold a character that means something in an SQL pattern or literal, and the fixture
// has a near twin that would show up if it were not taken literally. The expected lists are in
// grid order: class list 1 gives 880001, 880002, 880006, 880005 by name, then class list 2 gives
// 880004, 880003.
void TestLookup::studentSearchFindsOnlyWhatTheTextSays_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("number prefix") << "88000" << QStringList{"880001", "880002", "880006", "880005", "880004", "880003"};
    QTest::newRow("number part") << "0003" << QStringList{"880003"};
    QTest::newRow("name anywhere, any case") << "zulkarnaen"
                                             << QStringList{"880006", "880005", "880004", "880003"};
    // Read as a wildcard, the percent sign would also let in 880002, whose name holds "1000".
    QTest::newRow("percent sign") << "100%" << QStringList{"880001"};
    QTest::newRow("percent alone") << "%" << QStringList{"880001"};
    // Read as "any one character", the underscore would also match the "AXP" in RINAXPUTRI, which
    // is 880004.
    QTest::newRow("underscore") << "A_P" << QStringList{"880003"};
    QTest::newRow("apostrophe") << "nur'ai" << QStringList{"880005"};
    // The C++ literal is K, one backslash, S. Left as an escape character in a pattern, the
    // backslash would vanish and the search would look for "KS", which the name BACK\SLASH does
    // not contain.
    QTest::newRow("backslash") << "K\\S" << QStringList{"880006"};
    QTest::newRow("statement text") << "x'); drop table tbl_mahasiswa; --" << QStringList{};
    QTest::newRow("nothing like it") << "QQQQ" << QStringList{};
}

void TestLookup::studentSearchFindsOnlyWhatTheTextSays()
{
    QFETCH(QString, text);
    QFETCH(QStringList, numbers);
    TfrmSearchMahasiswa dialog;
    QCOMPARE(search(&dialog, text), numbers);  // by class list, then name
    // Counts the fixture's students after the search, so a search text that ran as a statement
    // would be noticed even though the grid stays empty.
    QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from tbl_mahasiswa where f_npm like '88000%'")),
             QStringLiteral("6"));
    if (!numbers.isEmpty()) {
        // cell takes the column first, then the row. Column 0 carries the running number, and
        // column 1 is hidden from the operator but must still be filled.
        QCOMPARE(dialog.Grid->cell(0, 1), QStringLiteral("1"));
        QVERIFY(dialog.Grid->isColumnHidden(1));
        QVERIFY(!dialog.Grid->cell(1, 1).isEmpty());
    }
}

void TestLookup::staffSearchIsCaseInsensitiveForNames()
{
    TfrmSearchPegawai dialog;
    // Both names hold "kristi"; only one NIP ends the other's.
    QCOMPARE(search(&dialog, QStringLiteral("kRiStI"), 3),
             (QStringList{"Drs. Yohanes Kristianto, M.Si.", "Ir. Kristina Yohana"}));
    // Column 2 is the NIP here. The exact comparison also shows that the neighbouring 770001 is
    // not let in.
    QCOMPARE(search(&dialog, QStringLiteral("770002")), QStringList{"770002"});
    QCOMPARE(dialog.Grid->cell(4, 1), m_db->scalar(QStringLiteral("select f_namaprogdi from tbl_progdi where f_progdi_id = 3")));
}

// The expected SQL repeats the order the dialog should list in, so order is checked along with
// content. In programme 3 the two Budi Hartono rows were inserted as 770009, then 770008, and must
// be listed the other way round.
void TestLookup::blankTextListsTheChosenProgrammeOrProvince_data()
{
    QTest::addColumn<Lookup>("lookup");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("student") << Lookup::Student << "2"
                             << "select string_agg(f_npm, ',' order by f_daftarkelas_id, f_nama) from tbl_mahasiswa "
                                "where f_progdi_id = 2";
    QTest::newRow("staff") << Lookup::Staff << "3"
                           << "select string_agg(f_nip, ',' order by f_nama, f_nip) from tbl_pegawai where f_progdi_id = 3";
    // The key is an SQL expression placed after "select ". A programme id can be written as it is,
    // but the province gets its id from the database on insert and has to be looked up by its
    // code.
    QTest::newRow("city") << Lookup::City << "(select f_propinsi_id from tbl_propinsi where f_kodepropinsi = 'Z9')"
                          << "select string_agg(f_kodekabupaten, ',' order by f_kodekabupaten) from tbl_kabupaten k "
                             "join tbl_propinsi p using (f_propinsi_id) where p.f_kodepropinsi = 'Z9'";
}

void TestLookup::blankTextListsTheChosenProgrammeOrProvince()
{
    QFETCH(Lookup, lookup);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const auto dialog = lookup::CreateLookupDialog(lookup);
    SelectColumnComboByKey(dialog->filterCombo(), m_db->scalar(QStringLiteral("select ") + key));
    // Makes sure the key was found in the combo; otherwise the comparison below would run without
    // the intended filter.
    QVERIFY(dialog->filterCombo()->itemIndex() >= 0);
    // Three spaces stand for the blank text: a text of spaces alone must list by the combo just as
    // an empty one does.
    QCOMPARE(search(dialog.get(), QStringLiteral("   ")).join(QLatin1Char(',')), m_db->scalar(expected));
}

void TestLookup::filterComboIsDisabledWhileTextIsTyped_data()
{
    QTest::addColumn<Lookup>("lookup");
    QTest::newRow("student") << Lookup::Student;
    QTest::newRow("staff") << Lookup::Staff;
    QTest::newRow("city") << Lookup::City;
}

void TestLookup::filterComboIsDisabledWhileTextIsTyped()
{
    QFETCH(Lookup, lookup);
    const auto dialog = lookup::CreateLookupDialog(lookup);
    QWidget *combo = dialog->filterCombo();
    QVERIFY(combo->isEnabled());
    // Two characters are typed and removed one by one, so the test sees the combo stay disabled at
    // "a" and come back only when the edit is empty. Real key events are used because the state
    // has to follow typing.
    QTest::keyClicks(dialog->edtCari, QStringLiteral("ab"));
    QVERIFY(!combo->isEnabled());
    QTest::keyClick(dialog->edtCari, Qt::Key_Backspace);
    QVERIFY(!combo->isEnabled());
    QTest::keyClick(dialog->edtCari, Qt::Key_Backspace);
    QVERIFY(combo->isEnabled());
}

// The two fixture universities have mirrored codes, 990123 and 123990. "990" ends only the second,
// so finding the first as well would mean that the start of a code matches too. "99012" and "991"
// begin a code without ending one and must find nothing.
void TestLookup::universityAndDepartmentCodesMatchOnlyAtTheirEnd_data()
{
    QTest::addColumn<Lookup>("lookup");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("university code end") << Lookup::University << "990" << QStringList{"123990"};
    QTest::newRow("university code start") << Lookup::University << "99012" << QStringList{};
    QTest::newRow("university name") << Lookup::University << "ujicoba" << QStringList{"990123"};
    QTest::newRow("department code end") << Lookup::Department << "123" << QStringList{"99123"};
    QTest::newRow("department code start") << Lookup::Department << "991" << QStringList{};
    QTest::newRow("department name") << Lookup::Department << "Ilmu Ujic" << QStringList{"99123"};
}

void TestLookup::universityAndDepartmentCodesMatchOnlyAtTheirEnd()
{
    QFETCH(Lookup, lookup);
    QFETCH(QString, text);
    QFETCH(QStringList, codes);
    const auto dialog = lookup::CreateLookupDialog(lookup);
    QCOMPARE(search(dialog.get(), text), codes);
    // Without text: the whole list.
    const QString table = lookup == Lookup::University ? QStringLiteral("tbl_perguruantinggi")
                                                       : QStringLiteral("tbl_perguruantinggi_jurusan");
    // Compares sizes only, so this holds for however many rows the demo data brings along.
    QCOMPARE(QString::number(search(dialog.get(), QString()).size()),
             m_db->scalar(QStringLiteral("select count(*) from ") + table));
}

void TestLookup::schoolDialogSearchesByTextOrByCity()
{
    TfrmSearchSMU dialog;
    // isVisible is false for children of a window that is not shown, so the visibility checks
    // below need the dialog on screen.
    dialog.show();
    QVERIFY(dialog.edtSearch->isVisible());
    QVERIFY(!dialog.cmbKota->isVisible());
    // The first filter with no text loads nothing.
    QVERIFY(search(&dialog, QStringLiteral("  ")).isEmpty());
    QCOMPARE(search(&dialog, QStringLiteral("negeri 1 ujic"), 3), QStringList{"SMA NEGERI 1 UJICOBA"});

    // The second filter swaps the text edit for the province and city combos.
    dialog.cmbFilter->setCurrentIndex(1);
    QVERIFY(!dialog.edtSearch->isVisible());
    QVERIFY(dialog.cmbPropinsi->isVisible() && dialog.cmbKota->isVisible());
    SelectColumnComboByKey(dialog.cmbPropinsi,
                           m_db->scalar(QStringLiteral("select f_propinsi_id from tbl_propinsi where f_kodepropinsi = 'Z9'")));
    // Choosing the province must load its two fixture cities and make the first, Z901, current;
    // the search after it relies on that without choosing a city itself.
    QCOMPARE(dialog.cmbKota->count(), 2);
    QCOMPARE(dialog.cmbKota->columnText(1), QStringLiteral("Z901"));
    dialog.btnSearchClick();
    QCOMPARE(gridColumn(dialog.Grid, 2), QStringList{"Z9010001"});
    // The second city, Z902, has no school in the fixture, so the row found for Z901 must
    // disappear from the grid.
    dialog.cmbKota->setItemIndex(1);
    dialog.btnSearchClick();
    QVERIFY(dialog.Grid->isEmptyList());
}

void TestLookup::keysInTheGridNeitherPickNorClose()
{
    QLineEdit target;
    LookupTargets targets;
    // The target is registered under the code the dialog is given below. Without that match an
    // empty edit at the end would prove nothing, because a pick would have nowhere to write.
    targets.field(Lookup::Student, 2, &target, PickText::Number, PickId::None);
    TfrmSearchMahasiswa dialog;
    dialog.SetCallerCode(2);
    dialog.show();
    search(&dialog, QStringLiteral("88000"));
    QVERIFY(selectRow(&dialog, QStringLiteral("880001")));
    // 880001 is listed first, so the single Down in this sequence takes the current row from 1 to
    // 2, and the other keys must leave the row where it is. Escape is included because a QDialog
    // closes on it by default.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down, Qt::Key_Escape, Qt::Key_Space})
        QTest::keyClick(dialog.Grid, Qt::Key(key));
    QVERIFY(dialog.isVisible());
    QVERIFY(target.text().isEmpty());
    QCOMPARE(dialog.Grid->currentRow(), 2);  // the arrow moved on
    // Enter in the search edit searches again and does not close either.
    dialog.edtCari->setText(QStringLiteral("880005"));
    QTest::keyClick(dialog.edtCari, Qt::Key_Return);
    QCOMPARE(gridColumn(dialog.Grid, 2), QStringList{"880005"});
    QVERIFY(dialog.isVisible());
}

// A person at the keys: the titles readable before the search; right after it the arrows move
// from the first row (no click first), and the row they mark is the one picked.
void TestLookup::arrowsMoveBeforeAnyClick()
{
    QLineEdit target;
    LookupTargets targets;
    targets.field(Lookup::Student, 2, &target, PickText::Number, PickId::None);
    TfrmSearchMahasiswa dialog;
    dialog.SetCallerCode(2);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Before the search the columns are as wide as their titles already.
    QList<int> widths;
    // The widths are taken before any search and compared after sizing again; if the dialog had
    // not sized its columns on its own, the second sizing would change them.
    for (int c = 0; c < dialog.Grid->colCount(); ++c)
        widths << dialog.Grid->colWidth(c);
    dialog.Grid->autoSizeColumns(20);
    for (int c = 0; c < dialog.Grid->colCount(); ++c)
        QCOMPARE(dialog.Grid->colWidth(c), widths[c]);
    // The three steps below end on row 4, so the list must be long enough for them not to stop at
    // its last row.
    QVERIFY(search(&dialog, QStringLiteral("88000")).size() > 4);
    dialog.Grid->setFocus();
    // The first data row is current after a search, so three steps lead from row 1 to row 4, which
    // is 880005 in this list.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(dialog.Grid, Qt::Key_Down);
    QCOMPARE(dialog.Grid->currentRow(), 4);
    QVERIFY(dialog.Grid->selectionModel()->isRowSelected(4, {}));
    const QString marked = dialog.Grid->cell(2, 4);
    dialog.GridDblClick();
    QCOMPARE(target.text(), marked);
}

void TestLookup::doubleClickOnEmptyRowPicksNothing()
{
    QLineEdit target;
    LookupTargets targets;
    targets.field(Lookup::Student, 2, &target, PickText::Number, PickId::None);
    TfrmSearchMahasiswa dialog;
    dialog.SetCallerCode(2);
    dialog.show();
    QVERIFY(search(&dialog, QStringLiteral("QQQQ")).isEmpty());
    // Puts the current cell on the first row below the titles, where a pick would read if it did
    // not check for an empty list.
    dialog.Grid->setCurrentCell(2, 1);
    dialog.GridDblClick();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), 0);
    QVERIFY(target.text().isEmpty());
}

void TestLookup::doubleClickPicksTheRowClickedNeverTheTitles_data()
{
    // The row a person double-clicks with the mouse, after the first data row was marked.
    QTest::addColumn<int>("row");  // 0: the title row, -1: the last row
    // An empty text means that nothing may be picked and the dialog must stay open.
    QTest::addColumn<QString>("picked");
    QTest::newRow("title row") << 0 << QString();
    QTest::newRow("first row") << 1 << "880001";
    QTest::newRow("second row") << 2 << "880002";
    QTest::newRow("last row") << -1 << "880003";
}

void TestLookup::doubleClickPicksTheRowClickedNeverTheTitles()
{
    QFETCH(int, row);
    QFETCH(QString, picked);
    QLineEdit target;
    LookupTargets targets;
    targets.field(Lookup::Student, 2, &target, PickText::Number, PickId::None);
    TfrmSearchMahasiswa dialog;
    dialog.SetCallerCode(2);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(search(&dialog, QStringLiteral("88000")).size(), 6);
    // Marks the first student before the mouse is used. If a double-click on the titles picked the
    // current row, 880001 would reach the target and the title case would fail.
    QVERIFY(selectRow(&dialog, QStringLiteral("880001")));
    plat::StringGrid *grid = dialog.Grid;
    if (row == 0) {
        // The titles belong to the header view, which has a viewport of its own, so this
        // double-click cannot go through the cell helper. It aims at the middle of column 2's
        // title.
        QHeaderView *titles = grid->horizontalHeader();
        QTest::mouseDClick(titles->viewport(), Qt::LeftButton, {},
                           QPoint(titles->sectionViewportPosition(2) + titles->sectionSize(2) / 2, titles->height() / 2));
    } else {
        // With six students and the title row, rowCount is 7 and -1 becomes row 6, which holds
        // 880003.
        QVERIFY(gridinput::doubleClickCell(grid, 2, row < 0 ? grid->rowCount() - 1 : row));
    }
    QCOMPARE(target.text(), picked);
    QCOMPARE(dialog.isVisible(), picked.isEmpty());
}

// Covers every lookup with an accepted text and id form. An empty idSql goes with PickId::None,
// where no id is expected. For the city, "ujicoba" lists both Z901 and Z902, so the name and id
// must come from the marked row and not simply from the first.
void TestLookup::pickWritesTextAndIdIntoTheRegisteredTarget_data()
{
    QTest::addColumn<Lookup>("lookup");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("searchText");
    QTest::addColumn<QString>("number");
    QTest::addColumn<PickText>("text");
    QTest::addColumn<PickId>("id");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<QString>("idSql");
    QTest::newRow("student NIM and tag") << Lookup::Student << 1 << "nur'aini" << "880005" << PickText::Number
                                         << PickId::Tag << "880005"
                                         << "select f_mahasiswa_id from tbl_mahasiswa where f_npm = '880005'";
    QTest::newRow("student name and hint") << Lookup::Student << 5 << "880003" << "880003" << PickText::Name
                                           << PickId::Hint << "RINA_PUTRI ZULKARNAEN"
                                           << "select f_mahasiswa_id from tbl_mahasiswa where f_npm = '880003'";
    QTest::newRow("staff NIP only") << Lookup::Staff << 13 << "kristina" << "770002" << PickText::Number
                                    << PickId::None << "770002" << "";
    QTest::newRow("city name and hint") << Lookup::City << 0 << "ujicoba" << "Z902" << PickText::Name << PickId::Hint
                                        << "KAB. UJICOBA HILIR"
                                        << "select f_kabupaten_id from tbl_kabupaten where f_kodekabupaten = 'Z902'";
    QTest::newRow("school name and tag") << Lookup::School << 2 << "Z9010001" << "Z9010001" << PickText::Name
                                         << PickId::Tag << "SMA NEGERI 1 UJICOBA"
                                         << "select f_smu_id from tbl_smu where f_kodesmu = 'Z9010001'";
    QTest::newRow("university name and tag") << Lookup::University << 0 << "institut uji" << "123990"
                                             << PickText::Name << PickId::Tag << "INSTITUT UJI"
                                             << "select f_pt_id from tbl_perguruantinggi where f_kodept = '123990'";
    QTest::newRow("department name and tag")
        << Lookup::Department << 1 << "ujicoba" << "99123" << PickText::Name << PickId::Tag << "ILMU UJICOBA"
        << "select f_perguruantinggijurusan_id from tbl_perguruantinggi_jurusan where f_kodejurusan = '99123'";
}

void TestLookup::pickWritesTextAndIdIntoTheRegisteredTarget()
{
    QFETCH(Lookup, lookup);
    QFETCH(int, code);
    QFETCH(QString, searchText);
    QFETCH(QString, number);
    QFETCH(PickText, text);
    QFETCH(PickId, id);
    QFETCH(QString, expectedText);
    QFETCH(QString, idSql);

    QLineEdit target;
    QSignalSpy changed(&target, &QLineEdit::textChanged);
    // Held by pointer so that the registration can be ended before the test does, while the target
    // edit is still alive.
    auto targets = std::make_unique<LookupTargets>();
    targets->field(lookup, quint8(code), &target, text, id);
    // -1 cannot be a caller code, as the codes are passed as quint8, so the value changes only if
    // the script really ran.
    int served = -1;
    scriptPick(*m_dialogs, lookup, searchText, number, &served);

    QCOMPARE(OpenLookup(lookup, quint8(code)), int(QDialog::Accepted));
    QCOMPARE(served, code);
    QCOMPARE(target.text(), expectedText);
    QCOMPARE(changed.count(), 1);  // the opener's change handler runs as if typed
    const QString expectedId = idSql.isEmpty() ? QString() : m_db->scalar(idSql);
    // Both places are checked each time: the id must be in the one asked for, while the other
    // keeps its empty value, 0 for the tag and no text for the hint.
    QCOMPARE(FieldTag(&target), id == PickId::Tag ? expectedId.toInt() : 0);
    QCOMPARE(FieldHint(&target), id == PickId::Hint ? expectedId : QString());
    targets.reset();
    QVERIFY(!HasLookupTarget(lookup, quint8(code)));
}

void TestLookup::codeWithoutTargetWritesNothingAndCloses()
{
    QLineEdit target;
    LookupTargets targets;
    targets.field(Lookup::Student, 8, &target, PickText::Number, PickId::Tag);
    scriptPick(*m_dialogs, Lookup::Student, QStringLiteral("880001"), QStringLiteral("880001"));
    // The pick still ends with Accepted; a code without a target changes only where the result
    // goes. The target under code 8 is there to show that it does not go to a neighbour.
    QCOMPARE(OpenLookup(Lookup::Student, 14), int(QDialog::Accepted));  // 14 has no opener
    QVERIFY(target.text().isEmpty());
    QCOMPARE(FieldTag(&target), 0);
    // The same code of another lookup is another target.
    scriptPick(*m_dialogs, Lookup::Staff, QStringLiteral("770001"), QStringLiteral("770001"));
    QCOMPARE(OpenLookup(Lookup::Staff, 8), int(QDialog::Accepted));
    QVERIFY(target.text().isEmpty());
    // The targets of a form that is gone are gone with it.
    {
        // Registers code 14 and lets the registration end with the block. The opening after it
        // runs the student script set above once more and must find nothing to write to.
        LookupTargets closed;
        closed.field(Lookup::Student, 14, &target, PickText::Number, PickId::Tag);
    }
    QVERIFY(!HasLookupTarget(Lookup::Student, 14));
    QCOMPARE(OpenLookup(Lookup::Student, 14), int(QDialog::Accepted));
    QVERIFY(target.text().isEmpty());
}

void TestLookup::pickReachesOnlyAWindowThatLives()
{
    // The id is given out by the database on insert, so it is read back by the student's number.
    const QString id = m_db->scalar(QStringLiteral("select f_mahasiswa_id from tbl_mahasiswa where f_npm = '880002'"));
    auto first = std::make_unique<OpenerWindow>();
    scriptPick(*m_dialogs, Lookup::Student, QStringLiteral("880002"), QStringLiteral("880002"));
    QCOMPARE(OpenLookup(Lookup::Student, 8), int(QDialog::Accepted));
    QCOMPARE(first->edtNIM->text(), QStringLiteral("880002"));
    QCOMPARE(FieldTag(first->edtNIM), id.toInt());

    // A second window of the code takes the target over; the first one's end leaves it so.
    QTest::ignoreMessage(QtWarningMsg, "lookup 0: caller code 8 registered twice");
    auto second = std::make_unique<OpenerWindow>();
    // The older window goes after the newer one has taken code 8 over. Its end must remove only
    // its own registration, or the next pick would not reach the second window.
    first.reset();
    QCOMPARE(OpenLookup(Lookup::Student, 8), int(QDialog::Accepted));
    QCOMPARE(second->edtNIM->text(), QStringLiteral("880002"));

    // The opener is gone while its lookup is open: the pick writes nowhere, the lookup closes.
    m_dialogs->modalHandlers.insert(lookup::CreateLookupDialog(Lookup::Student)->objectName(),
                                    [&second](QWidget *w) {
                                        auto *dialog = static_cast<lookup::SearchDialog *>(w);
                                        // Destroys the opener from inside the open dialog, before
                                        // the search and the pick, so the target must be looked up
                                        // at the time of the pick and not remembered from the
                                        // opening.
                                        second.reset();
                                        search(dialog, QStringLiteral("880001"));
                                        if (!selectRow(dialog, QStringLiteral("880001")))
                                            return -1;
                                        dialog->GridDblClick();
                                        return dialog->result();
                                    });
    QCOMPARE(OpenLookup(Lookup::Student, 8), int(QDialog::Accepted));
    QVERIFY(!HasLookupTarget(Lookup::Student, 8));
    // Delivering a pick directly reports false when the code has no target, which separates
    // "nobody there" from a write that went unnoticed.
    QVERIFY(!DeliverLookupPick(Lookup::Student, 8, {id, QStringLiteral("880002"), QString()}));
}

// A target can also be an action. Staff code 9 is bound to a LecturerAssignment, which gets its
// button through a callback and reports back through two hooks; the test records the hooks by name
// so that their order can be compared.
void TestLookup::lecturerPickAssignsTheLecturerToTheSchedule()
{
    // A stand-in for the schedule's server function: it logs its calls and answers.
    m_db->exec(QStringLiteral(
        "drop function if exists fn_prosesjadwaldosen(bigint, integer);"
        "create table test_calls (n serial, jadwal bigint, dosen integer);"
        "create function fn_prosesjadwaldosen(p_jadwal bigint, p_dosen integer) returns text language sql as $$"
        "  insert into test_calls (jadwal, dosen) values (p_jadwal, p_dosen);"
        "  select 'DOSEN SUDAH DITAMBAHKAN' $$;"));
    QPushButton btnTambah;
    // The button's tag carries the schedule's id. The odd value makes it easy to recognise as the
    // first argument in the logged calls.
    SetFieldTag(&btnTambah, 4711);
    QStringList hooks;
    auto targets = std::make_unique<LookupTargets>();
    targets->action(Lookup::Staff, 9,
                    LecturerAssignment({[&] { return &btnTambah; }, [&] { hooks << QStringLiteral("LoadLecturerGrid"); },
                                        [&] { hooks << QStringLiteral("SaveLecturerOrder"); }}));
    scriptPick(*m_dialogs, Lookup::Staff, QStringLiteral("770001"), QStringLiteral("770001"));

    QCOMPARE(OpenLookup(Lookup::Staff, 9), int(QDialog::Accepted));
    const QString dosen = m_db->scalar(QStringLiteral("select f_pegawai_id from tbl_pegawai where f_nip = '770001'"));
    // One pick is expected to call the server function twice with the same schedule and lecturer,
    // while a single message is shown. The log is joined in call order by its serial column, and
    // arg fills both %1 places at once.
    QCOMPARE(m_db->scalar(QStringLiteral("select string_agg(jadwal || '/' || dosen, ',' order by n) from test_calls")),
             QStringLiteral("4711/%1,4711/%1").arg(dosen));
    QCOMPARE(m_dialogs->messages(), QStringList{"DOSEN SUDAH DITAMBAHKAN"});
    QCOMPARE(m_dialogs->entries.at(m_dialogs->entries.size() - 1).caption, QStringLiteral("Informasi"));
    QCOMPARE(hooks, (QStringList{"LoadLecturerGrid", "SaveLecturerOrder"}));

    // Without the lecturer dialog open nothing is assigned.
    targets.reset();
    // The staff script is still in place, so the same pick runs again. It closes with Accepted,
    // and the call count staying at 2 shows that the action ended with its registration.
    QCOMPARE(OpenLookup(Lookup::Staff, 9), int(QDialog::Accepted));
    QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from test_calls")), QStringLiteral("2"));
}

QTEST_MAIN(TestLookup)
#include "test_lookup.moc"
