// Faculty groups, faculties, study programmes and specialisations: what the menu opens, the
// required fields, the officials picked with the staff lookup, the faculty password, a
// programme with every column, the national code list, the specialisations of one programme
// and curriculum year, and where the joint programme 0 is left out. Ends with a picture of the
// programme browse.

#include "core/fillers.h"
#include "core/formregistry.h"
#include "core/shell.h"
#include "lookup/fieldslots.h"
#include "lookup/lookupregistry.h"
#include "lookup/searchdialog.h"
#include "refdata/refdata.h"
#include "refdata/unitFakultas.h"
#include "refdata/unitFakultas1.h"
#include "refdata/unitKelompokFakultas.h"
#include "refdata/unitKelompokFakultas1.h"
#include "refdata/unitPeminatan.h"
#include "refdata/unitPeminatan1.h"
#include "refdata/unitProgdi.h"
#include "refdata/unitProgdi1.h"
#include "tests/refdata/refdatafixture.h"
#include "tests/support/shots.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QSpinBox>

namespace {

// Hands the browse a real header image through the shell interface. The path is glued together
// from the RUV_TEST_SOURCE_DIR macro and a literal, so it is tied to this test directory's place
// in the source tree. QPixmap does not throw on an unreadable file, it comes out null, which is
// why the picture test checks Image1 for a null pixmap.
class PictureShell : public ShellServices {
public:
    QPixmap headerPicture() const override { return QPixmap(QStringLiteral(RUV_TEST_SOURCE_DIR "/../../app/bitmap/header.jpg")); }
};

// Reads the entries in the order the box shows them, so comparing the result with a list checks
// sorting as well as content. An empty box gives an empty list.
QStringList itemTexts(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Same as itemTexts but for one column of a multi-column box. Note the argument order of
// columnText: column first, then entry.
QStringList columnItems(const plat::ColumnComboBox *box, int col)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->columnText(col, i);
    return out;
}

// Fills the fields every save needs, leaving out the one named.
void fillRequired(QWidget *d, const QString &leaveOut)
{
    // Read-only edits are skipped because the dialogs fill those through a double-click. The three
    // edits named here hold numbers, so they get "1"; the other editable ones get "UJI".
    for (auto *edit : d->findChildren<QLineEdit *>())
        if (!edit->isReadOnly() && edit->objectName() != leaveOut)
            edit->setText(edit->objectName() == QLatin1String("edtSKSLulus") || edit->objectName() == QLatin1String("edtIPDO")
                                  || edit->objectName() == QLatin1String("edtHargaFormulir")
                              ? QStringLiteral("1")
                              : QStringLiteral("UJI"));
    // isVisibleTo answers whether the box would show if the dialog did, so it works before the
    // dialog is on screen. It keeps the national code list, hidden until asked for, out of the
    // filling. Index -1 clears the choice in the box under test, since a box may come up with its
    // first entry already chosen.
    for (auto *box : d->findChildren<plat::ColumnComboBox *>())
        if (box->isVisibleTo(d))
            box->setItemIndex(box->objectName() == leaveOut ? -1 : 0);
    // When the name belongs to a combo box, no line edit is found and nothing happens here. The
    // isEmpty test matters because findChild with a null name returns the first line edit it
    // meets, which would then be blanked on the complete second fill.
    if (auto *edit = d->findChild<QLineEdit *>(leaveOut); edit && !leaveOut.isEmpty())
        edit->setText(QStringLiteral("   "));  // blanks only count as empty
}

} // namespace

// Qt Test calls init and cleanup around every data row, not just around every test function, so
// each row has its own setUp and tearDown and rows must not count on what an earlier one saved. A
// slot ending in _data supplies the rows for the slot of the same name without that ending.
class TestRefdataProgrammes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first init. The tests that go through FindFormClass depend on the form
    // classes being registered by then.
    void initTestCase() { RegisterRefdataForms(); }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void menuOpensEachBrowseWithItsRows_data();
    void menuOpensEachBrowseWithItsRows();
    void missingRequiredFieldWarnsAndWritesNothing_data();
    void missingRequiredFieldWarnsAndWritesNothing();

    void groupDialogTakesTheBrowseRowAndSavesOnEnter();

    void officialPickedWithStaffLookupFillsNameAndId_data();
    void officialPickedWithStaffLookupFillsNameAndId();
    void facultyPasswordIsStoredEncipheredAndShownBack_data();
    void facultyPasswordIsStoredEncipheredAndShownBack();

    void programmeSavedWithEveryColumnIsReadBack();
    void nationalCodeChangesOnlyWhenAnItemIsChosen();

    void specialisationsFollowTheProgrammeAndCurriculumYear();
    void programmeWithoutCoursesListsAndAddsNothing();
    void specialisationStaysWithItsProgrammeAndYear();
    void goneSpecialisationOpensEmptyAndSavesNothing();

    void jointProgrammeIsLeftOutWhereTheFillersSay_data();
    void jointProgrammeIsLeftOutWhereTheFillersSay();

    void programmeBrowsePicture();

private:
    // Only registers the callback; it runs later, when a dialog of that name is opened by
    // btnTambahClick or GridKeyDown. Register it before that call, and keep the locals it captures
    // by reference alive until then. A failing QCOMPARE or QVERIFY inside the callback returns
    // from the callback alone: the test is marked failed, but its remaining lines still run.
    template <class Dialog>
    void onDialog(const QString &name, std::function<void(Dialog *)> drive) { f.onDialog<Dialog>(name, std::move(drive)); }

    // Shared by all tests: the database, the recorded messages and errors, and the list of open
    // forms. Browses made straight from a factory are added to f.forms by hand, while those from
    // f.open are not.
    RefdataFixture f;
};

// ---- the four browses as the menu opens them

void TestRefdataProgrammes::menuOpensEachBrowseWithItsRows_data()
{
    QTest::addColumn<QString>("formClass");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("titles");
    // The expected number of rows is counted in the table at run time, so these rows need no
    // change when the test data grows.
    QTest::addColumn<QString>("countSql");
    QTest::addColumn<QStringList>("firstRow");  // columns 2 .. (no audit)
    QTest::newRow("faculty groups") << "TfrmKelompokFakultas" << "Setup Kelompok Fakultas"
                                    << QStringList{"No", "ID KELOMPOK", "Kode Kelompok", "Urutan", "Komputer", "Nama User", "Tanggal"}
                                    << "select count(*) from tbl_kelompokstudi" << QStringList{"SAINTEK", "1"};
    QTest::newRow("faculties") << "TfrmFakultas" << "Setup Fakultas"
                               << QStringList{"No", "ID Fakultas", "Kode Fakultas", "Nama", "Singkatan", "Kelompok", "Komputer", "Nama User", "Tanggal"}
                               << "select count(*) from tbl_fakultas"
                               << QStringList{"FT", "Fakultas Teknik", "FT", "SAINTEK"};
    // The joint programme comes first in this list and shows neither a faculty nor a level, hence
    // the two empty cells at the end.
    QTest::newRow("programmes") << "TfrmProgdi" << "Setup Jurusan"
                                << QStringList{"No", "ID Progdi", "Kode Jurusan", "Nama", "Singkatan", "Fakultas", "Jenjang", "Komputer", "Nama User", "Tanggal"}
                                << "select count(*) from tbl_progdi"
                                << QStringList{"00", "GABUNGAN FAKULTAS", "GAB", "", ""};
    // This browse opens on the joint programme, so only the rows of programme 0 are counted. The
    // empty list means no cells are compared.
    QTest::newRow("specialisations") << "TfrmPeminatan" << "Setup Peminatan"
                                     << QStringList{"No", "ID Peminatan", "Kode Minat", "Konsentrasi", "Minor Name", "Komputer", "Nama User", "Tanggal"}
                                     << "select count(*) from tbl_peminatan where f_progdi_id = 0" << QStringList{};
}

void TestRefdataProgrammes::menuOpensEachBrowseWithItsRows()
{
    QFETCH(QString, formClass);
    QFETCH(QString, caption);
    QFETCH(QStringList, titles);
    QFETCH(QString, countSql);
    QFETCH(QStringList, firstRow);
    const FormFactory factory = FindFormClass(formClass);
    // Stops here if the class was not registered; calling an empty factory on the next line would
    // bring down the whole run.
    QVERIFY(factory);
    auto *b = qobject_cast<TRefBrowse *>(factory());
    QVERIFY(b);
    f.forms << b;
    QCOMPARE(b->windowTitle(), caption);
    QCOMPARE(b->Grid->rowTexts(0), titles);
    QCOMPARE(dataRows(b->Grid), f.count(countSql));
    // Grid row 0 holds the titles, column 0 the running number and column 1 the key, so the data
    // to compare starts at column 2 of row 1. For the faculty groups, "SAINTEK" is looked for in
    // column 2 and "1" in column 3.
    for (int c = 0; c < firstRow.size(); ++c)
        QCOMPARE(b->Grid->cell(c + 2, 1), firstRow.at(c));
    // The key column must stay in the grid, since rows are found by it, but the user must not see
    // it. Either way of hiding it is accepted. The check is skipped when the list has no rows.
    if (dataRows(b->Grid) > 0)
        QVERIFY(b->Grid->isColumnHidden(1) || b->Grid->colWidth(1) == 0);
    QVERIFY2(f.dialogs->errors().isEmpty(), qPrintable(f.dialogs->errors().join('\n')));
}

// ---- required fields

void TestRefdataProgrammes::missingRequiredFieldWarnsAndWritesNothing_data()
{
    QTest::addColumn<QString>("formClass");
    QTest::addColumn<QString>("dialog");
    // Object name of the field left empty, a line edit or a combo box; fillRequired copes with
    // both.
    QTest::addColumn<QString>("leaveOut");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("table");
    QTest::newRow("group code") << "TfrmKelompokFakultas" << "frmKelompokFakultas1" << "edtKode"
                                << "Kode Kelompok Fakultas Harus Dimasukkan" << "tbl_kelompokstudi";
    QTest::newRow("faculty code") << "TfrmFakultas" << "frmFakultas1" << "edtKodeFakultas" << "Kode Fakultas Required"
                                  << "tbl_fakultas";
    QTest::newRow("faculty name") << "TfrmFakultas" << "frmFakultas1" << "edtNamaFakultas" << "Nama Fakultas Required"
                                  << "tbl_fakultas";
    // A combo box counts as missing when nothing is chosen in it, so here the index is -1 instead
    // of a text of blanks.
    QTest::newRow("faculty group") << "TfrmFakultas" << "frmFakultas1" << "cmbKelompokFakultas"
                                   << "Kelompok Fakultas Required" << "tbl_fakultas";
    QTest::newRow("programme code") << "TfrmProgdi" << "frmProgdi1" << "edtKodeJurusan" << "Kode Jurusan Required"
                                    << "tbl_progdi";
    QTest::newRow("programme name") << "TfrmProgdi" << "frmProgdi1" << "edtNamaJurusan" << "Nama Jurusan Required"
                                    << "tbl_progdi";
    QTest::newRow("programme level") << "TfrmProgdi" << "frmProgdi1" << "cmbJenjang" << "Jenjang Studi Required"
                                     << "tbl_progdi";
    QTest::newRow("programme faculty") << "TfrmProgdi" << "frmProgdi1" << "cmbFakultas" << "Fakultas Required"
                                       << "tbl_progdi";
    QTest::newRow("programme grade") << "TfrmProgdi" << "frmProgdi1" << "cmbAkreditasi" << "Akreditasi Required"
                                     << "tbl_progdi";
    QTest::newRow("specialisation code") << "TfrmPeminatan" << "frmPeminatan1" << "edtKode" << "Kode Minat Required"
                                         << "tbl_peminatan";
    QTest::newRow("specialisation name") << "TfrmPeminatan" << "frmPeminatan1" << "edtNama"
                                         << "Nama Peminatan Required" << "tbl_peminatan";
}

void TestRefdataProgrammes::missingRequiredFieldWarnsAndWritesNothing()
{
    QFETCH(QString, formClass);
    QFETCH(QString, dialog);
    QFETCH(QString, leaveOut);
    QFETCH(QString, warning);
    QFETCH(QString, table);
    auto *b = qobject_cast<TRefBrowse *>(FindFormClass(formClass)());
    f.forms << b;
    // Counted before the dialog opens, so the comparison at the end covers both saves.
    const int before = f.count(QStringLiteral("select count(*) from %1").arg(table));
    bool stayedOpen = false;
    // Two saves happen in one dialog: the first with the field missing, the second complete. Both
    // results are judged together after btnTambahClick returns.
    onDialog<TRefEdit>(dialog, [&](TRefEdit *d) {
        fillRequired(d, leaveOut);
        d->btnSimpanClick();
        // A dialog that has not been accepted still has the result Rejected, so this together with
        // a recorded message shows that the first save was refused. The flag starts as false, so a
        // callback that never ran fails the test too.
        stayedOpen = d->result() == QDialog::Rejected && !f.dialogs->messages().isEmpty();
        fillRequired(d, QString());  // the same dialog saves once the field is there
        d->btnSimpanClick();
    });
    b->btnTambahClick();
    QVERIFY2(f.dialogs->errors().isEmpty(), qPrintable(f.dialogs->errors().join('\n')));
    // Compares the whole list, so there must be exactly one message: the refused save warned once
    // and the complete save not at all. Messages are recorded in capitals, hence toUpper.
    QCOMPARE(f.dialogs->messages(), QStringList{warning.toUpper()});
    QVERIFY(stayedOpen);
    // One row more, not two: the refused save wrote nothing and the second wrote one record.
    QCOMPARE(f.count(QStringLiteral("select count(*) from %1").arg(table)), before + 1);
}

// ---- faculty groups

void TestRefdataProgrammes::groupDialogTakesTheBrowseRowAndSavesOnEnter()
{
    auto *b = f.open<TfrmKelompokFakultas>();
    // Fetched before the update below renames the group; afterwards a search for SOSHUM would find
    // nothing.
    const QString key = f.scalar("select f_kelompok_id from tbl_kelompokstudi where f_kodekelompok = 'SOSHUM'");
    // what the grid shows counts, not what the table holds meanwhile
    f.db->exec("UPDATE tbl_kelompokstudi SET f_kodekelompok = 'LAIN', f_urutankelompok = 9 WHERE f_kodekelompok = 'SOSHUM'");
    QVERIFY(selectKey(b->Grid, key));
    // setCell takes the column first, then the row. Column 3 is the position, emptied here to see
    // what the dialog makes of a cell without a number.
    b->Grid->setCell(3, b->Grid->currentRow(), QString());
    onDialog<TfrmKelompokFakultas1>("frmKelompokFakultas1", [&](TfrmKelompokFakultas1 *d) {
        QCOMPARE(d->edtKode->text(), QStringLiteral("SOSHUM"));
        QCOMPARE(d->edtUrutan->value(), 0);  // an empty position cell
        d->edtKode->setText(QStringLiteral("SOSHUM-HUM"));
        d->edtUrutan->setValue(5);
        // Shown before the key press so that Enter reaches a visible dialog, as it would from the
        // keyboard.
        d->show();
        QTest::keyClick(d->edtKode, Qt::Key_Return);  // Enter anywhere saves
    });
    // Enter on the grid opens the dialog for the current row, which is why the row was selected by
    // key first.
    b->GridKeyDown(Qt::Key_Return);
    // Joins both values into one text to compare. The table held LAIN and 9 until the save, so
    // SOSHUM-HUM/5 can only come from the dialog.
    QCOMPARE(f.scalar(QStringLiteral("select f_kodekelompok || '/' || f_urutankelompok from tbl_kelompokstudi where "
                                     "f_kelompok_id = %1").arg(key)),
             QStringLiteral("SOSHUM-HUM/5"));
    // The browse has been refreshed without help from the test: the group with position 5 stands
    // in the second data row, after SAINTEK with position 1.
    QCOMPARE(b->Grid->cell(2, 2), QStringLiteral("SOSHUM-HUM"));
}

// ---- officials

void TestRefdataProgrammes::officialPickedWithStaffLookupFillsNameAndId_data()
{
    QTest::addColumn<QString>("formClass");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("field");
    // The number each field passes to the staff lookup, by which the pick finds its way back to
    // the field that asked. The six fields have different numbers, 2 to 5 for the faculty and 6
    // and 7 for the programme, so a mix-up between two officials shows.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::newRow("dean") << "TfrmFakultas" << "frmFakultas1" << "edtDekan" << 2 << "tbl_fakultas" << "f_dekan";
    QTest::newRow("vice dean I") << "TfrmFakultas" << "frmFakultas1" << "edtPudek1" << 3 << "tbl_fakultas" << "f_pembantudekan1";
    QTest::newRow("vice dean II") << "TfrmFakultas" << "frmFakultas1" << "edtPudek2" << 4 << "tbl_fakultas" << "f_pembantudekan2";
    QTest::newRow("vice dean III") << "TfrmFakultas" << "frmFakultas1" << "edtPudek3" << 5 << "tbl_fakultas" << "f_pembantudekan3";
    QTest::newRow("secretary") << "TfrmProgdi" << "frmProgdi1" << "edtSekjur" << 6 << "tbl_progdi" << "f_sekretarisprogdi";
    QTest::newRow("head") << "TfrmProgdi" << "frmProgdi1" << "edtKajur" << 7 << "tbl_progdi" << "f_kepalaprogdi";
}

void TestRefdataProgrammes::officialPickedWithStaffLookupFillsNameAndId()
{
    QFETCH(QString, formClass);
    QFETCH(QString, dialog);
    QFETCH(QString, field);
    QFETCH(int, code);
    QFETCH(QString, table);
    QFETCH(QString, column);
    const QString key = table == QLatin1String("tbl_fakultas") ? QStringLiteral("f_fakultas_id") : QStringLiteral("f_progdi_id");
    // Takes the lowest real record. The condition > 0 matters for programmes, where 0 is the joint
    // programme.
    const QString row = f.scalar(QStringLiteral("select min(%1) from %2 where %1 > 0").arg(key, table));
    const QString staffId = f.scalar("select f_pegawai_id from tbl_pegawai where f_nip = '199609092022032001'");
    const QString name = QStringLiteral("Lestari Wulandari, S.Pd.");
    auto *b = qobject_cast<TRefBrowse *>(FindFormClass(formClass)());
    f.forms << b;

    // Stays -1 if the double-click never opened the lookup, and then fails the comparison with the
    // expected code.
    int callerCode = -1;
    // Stands in for the user at the search window: notes which field called, delivers the chosen
    // person as id, staff number and name, and closes with Accepted. The test macros return
    // without a value and so cannot be used in this callback, which returns an int; the code is
    // compared further down instead.
    f.dialogs->modalHandlers[QStringLiteral("TfrmSearchPegawai")] = [&](QWidget *w) {
        callerCode = static_cast<lookup::SearchDialog *>(w)->CallerCode();
        DeliverLookupPick(Lookup::Staff, quint8(callerCode), {staffId, "199609092022032001", name});
        return int(QDialog::Accepted);
    };
    QString shown;
    int tag = -1;
    onDialog<TRefEdit>(dialog, [&](TRefEdit *d) {
        auto *edit = d->findChild<QLineEdit *>(field);
        // The field cannot be typed into, so the text read below can only come from the lookup.
        QVERIFY(edit->isReadOnly());
        QCOMPARE(edit->toolTip(), QStringLiteral("Klik Ganda Untuk Menganti Data"));
        QTest::mouseDClick(edit, Qt::LeftButton);
        // Both halves of the pick are read before saving: the visible name is the field's text,
        // while the staff id travels as its tag. The id is what ends up in the table.
        shown = edit->text();
        tag = FieldTag(edit);
        d->btnSimpanClick();
    });
    QVERIFY(selectKey(b->Grid, row));
    b->GridKeyDown(Qt::Key_Return);
    QVERIFY2(f.dialogs->errors().isEmpty(), qPrintable(f.dialogs->errors().join('\n')));
    QCOMPARE(callerCode, code);
    QCOMPARE(shown, name);
    QCOMPARE(QString::number(tag), staffId);
    // Reads the column belonging to this official, so an id saved under another official's column
    // fails here.
    QCOMPARE(f.scalar(QStringLiteral("select %1 from %2 where %3 = %4").arg(column, table, key, row)), staffId);

    // reopened, the name comes from the stored id
    f.dialogs->modalHandlers.remove(QStringLiteral("TfrmSearchPegawai"));
    onDialog<TRefEdit>(dialog, [&](TRefEdit *d) {
        auto *edit = d->findChild<QLineEdit *>(field);
        shown = edit->text();
        tag = FieldTag(edit);
    });
    // The row is selected again by key, because its place in the grid may have changed with the
    // save.
    QVERIFY(selectKey(b->Grid, row));
    b->GridKeyDown(Qt::Key_Return);
    QCOMPARE(shown, name);
    QCOMPARE(QString::number(tag), staffId);
}

// ---- the faculty password

void TestRefdataProgrammes::facultyPasswordIsStoredEncipheredAndShownBack_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("plain") << "Rahasia-FT 2026";
    // Holds both kinds of quotes, a semicolon and an SQL comment mark, which would break a
    // statement put together without escaping. The literal is read as UTF-8, so this source must
    // stay in that encoding.
    QTest::newRow("quotes and non-ASCII") << "o'neil \"ü\" ;--";
    QTest::newRow("empty") << "";
}

void TestRefdataProgrammes::facultyPasswordIsStoredEncipheredAndShownBack()
{
    QFETCH(QString, password);
    auto *b = f.open<TfrmFakultas>();
    onDialog<TfrmFakultas1>("frmFakultas1", [&](TfrmFakultas1 *d) {
        d->edtKodeFakultas->setText(QStringLiteral("FP"));
        d->edtNamaFakultas->setText(QStringLiteral("Fakultas Pertanian"));
        d->edtPassword->setText(password);
        d->btnSimpanClick();
    });
    b->btnTambahClick();
    QVERIFY2(f.dialogs->errors().isEmpty(), qPrintable(f.dialogs->errors().join('\n')));
    const QString key = f.scalar("select f_fakultas_id from tbl_fakultas where f_kodefakultas = 'FP'");
    const QString stored = f.scalar(QStringLiteral("select f_passwordfakultas from tbl_fakultas where f_fakultas_id = %1").arg(key));
    QVERIFY(!stored.isEmpty());
    // The column must not hold the password as typed.
    QVERIFY(stored != password);
    // Deciphering the stored text and enciphering it again must give the same text, so encr has to
    // be repeatable for the same input. A null from decr counts as a failure. PostgreSQL returns a
    // true boolean as "t".
    QCOMPARE(f.scalar(QStringLiteral("select f_passwordfakultas = encr(decr(f_passwordfakultas)) and decr(f_passwordfakultas) "
                                     "is not null from tbl_fakultas where f_fakultas_id = %1").arg(key)),
             QStringLiteral("t"));
    // nobody picked: the officials are 0
    QCOMPARE(f.scalar(QStringLiteral("select concat_ws(',', f_dekan, f_pembantudekan1, f_pembantudekan2, f_pembantudekan3) "
                                     "from tbl_fakultas where f_fakultas_id = %1").arg(key)),
             QStringLiteral("0,0,0,0"));

    // A start value that none of the passwords equals, so a callback that never ran cannot pass
    // the comparison below.
    QString shown = QStringLiteral("not loaded");
    onDialog<TfrmFakultas1>("frmFakultas1", [&](TfrmFakultas1 *d) {
        shown = d->edtPassword->text();
        d->btnSimpanClick();  // every save writes the password again, the same
    });
    QVERIFY(selectKey(b->Grid, key));
    b->GridKeyDown(Qt::Key_Return);
    QCOMPARE(shown, password);
    // Read after the second save. If the dialog had loaded the enciphered text and enciphered it
    // again, one decr would not bring back the password.
    QCOMPARE(f.scalar(QStringLiteral("select decr(f_passwordfakultas) from tbl_fakultas where f_fakultas_id = %1").arg(key)),
             password);
}

// ---- programmes

void TestRefdataProgrammes::programmeSavedWithEveryColumnIsReadBack()
{
    const QString head = f.scalar("select f_pegawai_id from tbl_pegawai where f_nip = '197203151998031002'");
    const QString secretary = f.scalar("select f_pegawai_id from tbl_pegawai where f_nip = '198509102012121003'");
    // One handler serves both lookups of this test and tells them apart by the caller's code: 7 is
    // the head, otherwise the secretary is delivered. Swapped officials would therefore show up in
    // the saved record.
    f.dialogs->modalHandlers[QStringLiteral("TfrmSearchPegawai")] = [&](QWidget *w) {
        const quint8 code = static_cast<lookup::SearchDialog *>(w)->CallerCode();
        const bool isHead = code == 7;
        DeliverLookupPick(Lookup::Staff, code,
                          {isHead ? head : secretary, QString(),
                           isHead ? QStringLiteral("Dr. Ir. Bambang Sutrisno, M.T.") : QStringLiteral("Agus Setiawan, S.T., M.Eng.")});
        return int(QDialog::Accepted);
    };
    auto *b = f.open<TfrmProgdi>();
    const int before = dataRows(b->Grid);
    onDialog<TfrmProgdi1>("frmProgdi1", [&](TfrmProgdi1 *d) {
        // the lists: levels and grades by key, faculties by position with their code
        QCOMPARE(columnItems(d->cmbJenjang, 1), (QStringList{"Diploma III", "Sarjana", "Magister"}));
        QCOMPARE(columnItems(d->cmbFakultas, 1).first(), QStringLiteral("FT-Fakultas Teknik"));
        QCOMPARE(columnItems(d->cmbAkreditasi, 1).first(), QStringLiteral("A"));
        // A new programme starts with the first level already chosen, which is why the
        // required-field test has to clear that box itself.
        QCOMPARE(d->cmbJenjang->itemIndex(), 0);
        QVERIFY(!d->cmbKodeKopertis->isVisibleTo(d));
        // Ids are looked up by code or name instead of being written here, so the test does not
        // depend on the order in which the records were created.
        SelectColumnComboByKey(d->cmbJenjang, f.scalar("select f_jenjang_id from tbl_jenjangstudi where f_kodejenjang = 'S1'"));
        SelectColumnComboByKey(d->cmbFakultas, f.scalar("select f_fakultas_id from tbl_fakultas where f_kodefakultas = 'FT'"));
        SelectColumnComboByKey(d->cmbAkreditasi, f.scalar("select f_akreditasi_id from tbl_akreditasi where f_namaakreditasi = 'Baik Sekali'"));
        d->edtKodeJurusan->setText(QStringLiteral("SI"));
        d->edtNamaJurusan->setText(QStringLiteral("Sistem Informasi"));
        d->edtMajorName->setText(QStringLiteral("Information Systems"));
        d->edtSingkatan->setText(QStringLiteral("SI"));
        // Calls the double-click handlers directly; the officials test goes through real mouse
        // events. Secretary first, then head, each answered by the handler above.
        d->edtSekjurDblClick();
        d->edtKajurDblClick();
        d->edtNoSK->setText(QStringLiteral("210/D/O/2013"));
        d->edtUrutan->setValue(4);
        d->edtIPDO->setText(QStringLiteral("1.80"));
        d->edtHargaFormulir->setText(QStringLiteral("375000"));
        d->edtSKSLulus->setText(QStringLiteral("145"));
        d->edtGelar->setText(QStringLiteral("S.Kom."));
        // The list of codes has to be opened before an entry can be selected in it.
        d->edtKodeKopertisDblClick();
        const int si = d->cmbKodeKopertis->selectByKey(0, QStringLiteral("57201"));
        // selectByKey moves the selection but does not count as the user's choice, so the signal a
        // click would send is emitted by hand. Without it the code field stays as it was and
        // nothing new is saved.
        emit d->cmbKodeKopertis->activated(si);
        d->btnSimpanClick();
    });
    b->btnTambahClick();
    QVERIFY2(f.dialogs->errors().isEmpty(), qPrintable(f.dialogs->errors().join('\n')));
    // One text covers the whole record. The fn_ functions turn the stored ids into names, so no
    // ids appear in the expected value. concat_ws skips nulls, so a column left null would shorten
    // the text and fail the comparison. The price index must keep both decimals: 1.80, not 1.8.
    QCOMPARE(f.scalar("select concat_ws('|', f_kodeprogdi, f_namaprogdi, f_namaprogdi_eng, f_singkatanprogdi, "
                      "fn_namadosen(f_sekretarisprogdi), fn_namadosen(f_kepalaprogdi), fn_namafakultas(f_fakultas_id), "
                      "fn_namajenjang(f_jenjang_id), fn_namaakreditasi(f_akreditasi_id), f_skprogdi, f_urutanprogdi, f_ipdo, "
                      "f_hargaformulir, f_skslulus, f_gelarlulusan, f_komputer, f_username, f_kodekopertis) "
                      "from tbl_progdi where f_kodeprogdi = 'SI'"),
             QStringLiteral("SI|Sistem Informasi|Information Systems|SI|Agus Setiawan, S.T., M.Eng.|Dr. Ir. Bambang Sutrisno, M.T."
                            "|Fakultas Teknik|Sarjana|Baik Sekali|210/D/O/2013|4|1.80|375000|145|S.Kom.|WS-TEST-07|tester|57201"));
    // listed by position, with the faculty's and the level's names
    QCOMPARE(dataRows(b->Grid), before + 1);
    const QString key = f.scalar("select f_progdi_id from tbl_progdi where f_kodeprogdi = 'SI'");
    const int row = rowOfKey(b->Grid, key);
    // mid(2, 5) takes columns 2 to 6, leaving out the running number and the key in front and the
    // audit columns behind. The extra parentheses keep the macro from splitting the braced list at
    // its commas.
    QCOMPARE(b->Grid->rowTexts(row).mid(2, 5), (QStringList{"SI", "Sistem Informasi", "SI", "Fakultas Teknik", "Sarjana"}));

    // Filled inside the dialog and compared outside it, in the same order as the expected list
    // further down. The last two entries are the tags, so the officials are checked by id as well
    // as by name. The faculty reads "FT-Fakultas Teknik" here, with its code, but has only its
    // name in the grid.
    QStringList shown;
    onDialog<TfrmProgdi1>("frmProgdi1", [&](TfrmProgdi1 *d) {
        shown = QStringList{d->cmbJenjang->columnText(1), d->cmbFakultas->columnText(1), d->edtKodeKopertis->text(),
                            d->cmbAkreditasi->columnText(1), d->edtKodeJurusan->text(), d->edtNamaJurusan->text(),
                            d->edtMajorName->text(), d->edtSingkatan->text(), d->edtSekjur->text(), d->edtKajur->text(),
                            d->edtNoSK->text(), QString::number(d->edtUrutan->value()), d->edtIPDO->text(),
                            d->edtHargaFormulir->text(), d->edtSKSLulus->text(), d->edtGelar->text(),
                            QString::number(FieldTag(d->edtSekjur)), QString::number(FieldTag(d->edtKajur))};
    });
    QVERIFY(selectKey(b->Grid, key));
    b->GridKeyDown(Qt::Key_Return);
    QCOMPARE(shown, (QStringList{"Sarjana", "FT-Fakultas Teknik", "57201", "Baik Sekali", "SI", "Sistem Informasi",
                                 "Information Systems", "SI", "Agus Setiawan, S.T., M.Eng.", "Dr. Ir. Bambang Sutrisno, M.T.",
                                 "210/D/O/2013", "4", "1.80", "375000", "145", "S.Kom.", secretary, head}));
}

void TestRefdataProgrammes::nationalCodeChangesOnlyWhenAnItemIsChosen()
{
    auto *b = f.open<TfrmProgdi>();
    const QString key = f.scalar("select f_progdi_id from tbl_progdi where f_kodeprogdi = 'TS'");
    // The browse has no column for this code, so the dialog has to get it from the table, and
    // clearing it after the browse has opened is early enough.
    f.db->exec("UPDATE tbl_progdi SET f_kodekopertis = '' WHERE f_kodeprogdi = 'TS'");
    onDialog<TfrmProgdi1>("frmProgdi1", [&](TfrmProgdi1 *d) {
        QVERIFY(d->edtKodeKopertis->isReadOnly());
        QCOMPARE(d->edtKodeKopertis->toolTip(), QStringLiteral("Klik Ganda Untuk Menganti Kode Kopertis"));
        QTest::mouseDClick(d->edtKodeKopertis, Qt::LeftButton);
        QVERIFY(d->cmbKodeKopertis->isVisibleTo(d));
        QCOMPARE(d->cmbKodeKopertis->itemIndex(), -1);  // no code, nothing chosen
        QCOMPARE(d->edtKodeKopertis->text(), QString());
        // by name, showing code and name
        QCOMPARE(d->cmbKodeKopertis->columnText(1, 0), QStringLiteral("62201-AKUNTANSI"));
        // Selecting from code changes the entry shown but must leave the field alone; only the
        // activated signal two lines down may write it.
        const int civil = d->cmbKodeKopertis->selectByKey(0, QStringLiteral("22201"));
        QCOMPARE(d->edtKodeKopertis->text(), QString());  // only the operator's choice writes
        emit d->cmbKodeKopertis->activated(civil);
        QCOMPARE(d->edtKodeKopertis->text(), QStringLiteral("22201"));
        // reopening the list finds the code again
        d->edtKodeKopertisDblClick();
        // Opening the list a second time must select the entry matching the field, although the
        // code has not been saved yet.
        QCOMPARE(d->cmbKodeKopertis->columnText(0), QStringLiteral("22201"));
        d->btnSimpanClick();
    });
    QVERIFY(selectKey(b->Grid, key));
    b->GridKeyDown(Qt::Key_Return);
    QVERIFY2(f.dialogs->errors().isEmpty(), qPrintable(f.dialogs->errors().join('\n')));
    QCOMPARE(f.scalar(QStringLiteral("select f_kodekopertis from tbl_progdi where f_progdi_id = %1").arg(key)),
             QStringLiteral("22201"));
}

// ---- specialisations

void TestRefdataProgrammes::specialisationsFollowTheProgrammeAndCurriculumYear()
{
    auto *b = f.open<TfrmPeminatan>();
    // every programme by position, the joint programme first
    QCOMPARE(b->cmbJurusan->columnText(0), QStringLiteral("0"));
    // The years come from the courses of the programme, each once and newest first. The query
    // builds the same list as comma-separated text, so the order is compared too.
    QCOMPARE(itemTexts(b->cmbKurikulum).join(','),
             f.scalar("select string_agg(f_kurikulum::text, ',' order by f_kurikulum desc) from (select distinct "
                      "f_kurikulum from tbl_matakuliah where f_progdi_id = 0) y"));

    // Column 1 of this box holds the programme's code, column 0 its id. The signal makes the
    // browse load the years and rows of the new programme.
    const int ti = b->cmbJurusan->selectByKey(1, QStringLiteral("TI"));
    emit b->cmbJurusan->activated(ti);
    // 2016 is offered although it has no specialisations yet, because the years are taken from the
    // courses and not from the specialisations.
    QCOMPARE(itemTexts(b->cmbKurikulum), (QStringList{"2024", "2020", "2016"}));
    QCOMPARE(b->cmbKurikulum->currentText(), QStringLiteral("2024"));  // the newest
    // No year was picked by hand: choosing the programme selects its newest year and lists the
    // rows for it.
    QCOMPARE(columnTexts(b->Grid, 2), (QStringList{"KCA", "KSB", "RPL"}));
    QCOMPARE(b->Grid->rowTexts(1).mid(2, 3), (QStringList{"KCA", "Kecerdasan Artifisial", "Artificial Intelligence"}));

    // setCurrentIndex does not send activated, so the signal follows by hand to have the grid
    // loaded for the new year. RPL appears under 2024 and 2020, so a list that did not change
    // would still be caught by the other two codes.
    b->cmbKurikulum->setCurrentIndex(1);
    emit b->cmbKurikulum->activated(1);
    QCOMPARE(columnTexts(b->Grid, 2), (QStringList{"JKD", "MMD", "RPL"}));
    b->cmbKurikulum->setCurrentIndex(2);
    emit b->cmbKurikulum->activated(2);
    QCOMPARE(dataRows(b->Grid), 0);

    // a new one is added under the year shown, and listed under no other
    onDialog<TfrmPeminatan1>("frmPeminatan1", [&](TfrmPeminatan1 *d) {
        QCOMPARE(d->edtKurikulum->text(), QStringLiteral("2016"));
        // The year is taken over from the browse and cannot be changed in the dialog, so a new
        // record always belongs to the year on display.
        QVERIFY(d->edtKurikulum->isReadOnly());
        d->edtKode->setText(QStringLiteral("SIC"));
        d->edtNama->setText(QStringLiteral("Sistem Cerdas"));
        d->edtMinor->setText(QStringLiteral("Intelligent Systems"));
        d->btnSimpanClick();
    });
    b->btnTambahClick();
    QVERIFY2(f.dialogs->errors().isEmpty(), qPrintable(f.dialogs->errors().join('\n')));
    // The grid was empty for 2016 before, so the single row shows that the browse reloaded and
    // kept to the chosen year.
    QCOMPARE(columnTexts(b->Grid, 2), QStringList{"SIC"});
    QCOMPARE(f.scalar("select fn_namaprogdi(f_progdi_id) || '/' || f_kurikulum || '/' || f_komputer from tbl_peminatan "
                      "where f_kodeminat = 'SIC'"),
             QStringLiteral("Teknik Informatika/2016/WS-TEST-07"));
    b->cmbKurikulum->setCurrentIndex(0);
    emit b->cmbKurikulum->activated(0);
    QVERIFY(!columnTexts(b->Grid, 2).contains(QStringLiteral("SIC")));

    // another programme: its own years and rows
    const int mn = b->cmbJurusan->selectByKey(1, QStringLiteral("MN"));
    emit b->cmbJurusan->activated(mn);
    QCOMPARE(itemTexts(b->cmbKurikulum), (QStringList{"2024", "2020"}));
    // Also shows that the year was reset: the browse stood on TI's newest year, and MN now lists
    // the rows of its own.
    QCOMPARE(columnTexts(b->Grid, 2), (QStringList{"MKU", "MPM"}));
}

void TestRefdataProgrammes::programmeWithoutCoursesListsAndAddsNothing()
{
    auto *b = f.open<TfrmPeminatan>();
    const QString mm = f.scalar("select f_progdi_id from tbl_progdi where f_kodeprogdi = 'MM'");
    // Gives the programme a specialisation but still no courses. Without courses there is no year
    // to choose, so the row must not be listed.
    f.db->exec(QStringLiteral("INSERT INTO tbl_peminatan (f_kodeminat, f_progdi_id, f_namaminat, f_kurikulum) VALUES "
                              "('MSDM', %1, 'Manajemen SDM', 2024)").arg(mm));
    const int at = b->cmbJurusan->selectByKey(1, QStringLiteral("MM"));
    emit b->cmbJurusan->activated(at);
    QCOMPARE(b->cmbKurikulum->count(), 0);
    QCOMPARE(dataRows(b->Grid), 0);
    QVERIFY(!b->btnTambah->isEnabled());
    // Two ways in: the direct call reaches the handler even though the button is disabled, so the
    // handler needs its own check, while click() on a disabled button does nothing. Neither may
    // open a dialog, which the empty "modal" record confirms.
    b->btnTambahClick();
    b->btnTambah->click();
    QVERIFY(f.recorded("modal").isEmpty());
    QVERIFY(f.dialogs->errors().isEmpty());
    // back on a programme with courses, adding works again
    emit b->cmbJurusan->activated(b->cmbJurusan->selectByKey(1, QStringLiteral("TI")));
    QVERIFY(b->btnTambah->isEnabled());
}

void TestRefdataProgrammes::specialisationStaysWithItsProgrammeAndYear()
{
    auto *b = f.open<TfrmPeminatan>();
    emit b->cmbJurusan->activated(b->cmbJurusan->selectByKey(1, QStringLiteral("IH")));
    const QString key = f.scalar("select f_peminatan_id from tbl_peminatan where f_kodeminat = 'HTN'");
    QVERIFY(selectKey(b->Grid, key));
    // Only the name is changed, so the programme and year compared below must come through the
    // save as they were.
    onDialog<TfrmPeminatan1>("frmPeminatan1", [&](TfrmPeminatan1 *d) {
        QCOMPARE(d->edtKode->text(), QStringLiteral("HTN"));
        QCOMPARE(d->edtKurikulum->text(), QStringLiteral("2020"));
        d->edtNama->setText(QStringLiteral("Hukum Tata Negara dan Administrasi"));
        d->btnSimpanClick();
    });
    b->GridKeyDown(Qt::Key_Return);
    QCOMPARE(f.scalar(QStringLiteral("select fn_namaprogdi(f_progdi_id) || '/' || f_kurikulum || '/' || f_namaminat "
                                     "from tbl_peminatan where f_peminatan_id = %1").arg(key)),
             QStringLiteral("Ilmu Hukum/2020/Hukum Tata Negara dan Administrasi"));
    // Column 3 is the name. The row is looked up by key again, as the list was reloaded after the
    // save.
    QCOMPARE(b->Grid->cell(3, rowOfKey(b->Grid, key)), QStringLiteral("Hukum Tata Negara dan Administrasi"));
}

void TestRefdataProgrammes::goneSpecialisationOpensEmptyAndSavesNothing()
{
    auto *b = f.open<TfrmPeminatan>();
    emit b->cmbJurusan->activated(b->cmbJurusan->selectByKey(1, QStringLiteral("IH")));
    const QString key = f.scalar("select f_peminatan_id from tbl_peminatan where f_kodeminat = 'HPD'");
    QVERIFY(selectKey(b->Grid, key));
    // Deleted after the row was selected, as if another user had removed it: the grid still shows
    // a record that the table no longer has.
    f.db->exec(QStringLiteral("DELETE FROM tbl_peminatan WHERE f_peminatan_id = %1").arg(key));
    // Counted after the deletion, so a save that put the record back would raise the number.
    const int before = f.count("select count(*) from tbl_peminatan");
    // Starts with a text that must be replaced; the empty list expected later proves that the
    // dialog opened and that no message had appeared by then.
    QStringList onOpen{"not opened"};
    onDialog<TfrmPeminatan1>("frmPeminatan1", [&](TfrmPeminatan1 *d) {
        onOpen = f.dialogs->messages();
        QCOMPARE(d->edtKode->text() + d->edtNama->text() + d->edtKurikulum->text(), QString());
        // Code and name are filled in so that the save gets past the required-field warnings and
        // reaches the point where the record turns out to be missing.
        d->edtKode->setText(QStringLiteral("HPD"));
        d->edtNama->setText(QStringLiteral("Hukum Pidana"));
        d->btnSimpanClick();
    });
    b->GridKeyDown(Qt::Key_Return);
    QCOMPARE(onOpen, QStringList());
    QVERIFY2(f.dialogs->errors().isEmpty(), qPrintable(f.dialogs->errors().join('\n')));
    QCOMPARE(f.count("select count(*) from tbl_peminatan"), before);
    // Exactly one message in total, and it belongs to the save, since none was there on opening.
    QCOMPARE(f.dialogs->messages(), QStringList{kMissingRecordGeneric.toUpper()});
    // -1 means the key is no longer in the grid: the browse reloaded and dropped the deleted row.
    QCOMPARE(rowOfKey(b->Grid, key), -1);
}

// ---- the joint programme 0

void TestRefdataProgrammes::jointProgrammeIsLeftOutWhereTheFillersSay_data()
{
    // Picks the filler to call: 0 all programmes, 1 those for the user, 2 those for the user with
    // their faculty.
    QTest::addColumn<int>("filler");
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("listed");
    QTest::newRow("all programmes") << 0 << "supervisor" << true;
    QTest::newRow("programmes for the supervisor") << 1 << "supervisor" << true;
    QTest::newRow("programmes for an assigned user") << 1 << "199104032019031005" << true;
    QTest::newRow("with faculty, supervisor") << 2 << "supervisor" << false;
    QTest::newRow("with faculty, assigned user") << 2 << "199104032019031005" << false;
}

void TestRefdataProgrammes::jointProgrammeIsLeftOutWhereTheFillersSay()
{
    QFETCH(int, filler);
    QFETCH(QString, user);
    QFETCH(bool, listed);
    // the joint programme with a faculty and an assignment: only the filler's own rule keeps it out
    f.db->exec("UPDATE tbl_progdi SET f_fakultas_id = 1 WHERE f_progdi_id = 0");
    // The staff id is looked up by the insert itself, so the assignment always goes to the same
    // person as in the data rows above.
    f.db->exec("INSERT INTO tbl_pegawailokasikerja (f_pegawai_id, f_progdi_id) SELECT f_pegawai_id, 0 FROM tbl_pegawai "
               "WHERE f_nip = '199104032019031005'");
    // The fillers receive only the box, so the user is set through these globals, and that has to
    // happen before the call.
    gUserName = user;
    gUserId = user == QLatin1String("supervisor")
                  ? QStringLiteral("1")
                  : f.scalar("select f_pegawai_id from tbl_pegawai where f_nip = '199104032019031005'");
    plat::ColumnComboBox box;
    if (filler == 0)
        FillProgdiComboAll(&box);
    else if (filler == 1)
        FillProgdiComboForUser(&box);
    else
        FillProgdiFacultyComboForUser(&box);
    // Guards the comparison below: an empty box would also lack programme 0 and pass for the wrong
    // reason. The test data has ten programmes, so nine are left without the joint one.
    QVERIFY(box.count() >= 9);
    QCOMPARE(columnItems(&box, 0).contains(QStringLiteral("0")), listed);
}

// ---- picture

void TestRefdataProgrammes::programmeBrowsePicture()
{
    PictureShell shell;
    // The shell is needed only while the browse opens and takes its header picture. It is a local
    // object, so the pointer is cleared straight away, before a failing check can leave the test
    // early and the object goes out of scope.
    SetShell(&shell);
    auto *b = f.open<TfrmProgdi>();
    SetShell(nullptr);
    b->Grid->setCurrentCell(2, 2);
    b->resize(1100, 520);
    b->show();
    // Waits until the window is really on screen, so the picture is taken from a painted browse.
    QVERIFY(QTest::qWaitForWindowExposed(b));
    QVERIFY(!b->Image1->pixmap().isNull());
    QCOMPARE(dataRows(b->Grid), 10);
    // The mask removes the vertical part of the alignment, which would otherwise spoil the
    // comparison. Code, name, abbreviation and faculty are left-aligned, the level in column 6 is
    // centred.
    for (int c : {2, 3, 4, 5})
        QCOMPARE(b->Grid->cellAlignment(c, 1) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QCOMPARE(b->Grid->cellAlignment(6, 1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // The order follows the programmes' positions, not the alphabet: TS comes before MI.
    QCOMPARE(columnTexts(b->Grid, 2).mid(0, 4), (QStringList{"00", "TI", "TS", "MI"}));
    QVERIFY(testsupport::saveShot(b->grab(), QStringLiteral("refdata_progdi_browse.png")));

    QPixmap dialogShot;
    onDialog<TfrmProgdi1>("frmProgdi1", [&](TfrmProgdi1 *d) {
        // Opens the code list first so that the picture shows it.
        d->edtKodeKopertisDblClick();
        // Taken while the dialog is open but saved afterwards, so the pixmap lives outside the
        // callback. grab renders a widget even if it was never shown.
        dialogShot = d->grab();
    });
    b->GridKeyDown(Qt::Key_Return);
    QVERIFY(testsupport::saveShot(dialogShot, QStringLiteral("refdata_progdi_dialog.png")));
}

// Creates the QApplication that widgets and pixmaps need, then runs the slots. The moc output is
// included below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestRefdataProgrammes)
#include "test_refdata_programmes.moc"
