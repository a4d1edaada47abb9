// The browse/edit pattern in depth, on the provinces, and its parent-filter variant on the
// regencies: list and layout, add, edit, delete with its confirmation, required fields, the row
// another workstation deleted, the audit columns, refusals of the server.

#include "refdata/unitKabupaten.h"
#include "refdata/unitKabupaten1.h"
#include "refdata/unitPropinsi.h"
#include "refdata/unitPropinsi1.h"
#include "refdatafixture.h"

#include <QDateTime>
#include <QTimeZone>

namespace {
// Compared whole against the recorded confirmations, so the mixed capitals and the blank before
// the question mark are part of what is tested.
const QString kDeleteQuestion = QStringLiteral("Apakah Data Akan DiHapus ?");
// Also compared whole: the \r\n inside and the blank at the end must match the text the dialog
// shows.
const QString kMissingPropinsi =
    QStringLiteral("NOMOR ID RECORD PROPINSI TIDAK ADA DALAM DATABASE \r\nSEGERA HUBUNGI TEMARO ");
} // namespace

// Drives the real browse and edit forms against a database and records every message box through
// the fixture. A test first registers with f.onDialog what to do inside the edit dialog, then
// triggers the browse handler that opens it, and last compares grid, recorded dialogs and table. A
// QCOMPARE that fails inside such a callback returns from the callback only, so the outer test
// goes on to its own checks.
class TestRefdataPattern : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init and cleanup around every test function and around each data row, so the
    // tables a test truncates or the time zone it changes have to be set up anew here.
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void provinceBrowseListsEveryProvinceInListOrderNumberedWithHiddenKey();
    void addingAProvinceWritesItWithAuditColumnsAndReloadsTheList();
    void requiredFieldsWarnInOrderAndWriteNothing_data();
    void requiredFieldsWarnInOrderAndWriteNothing();
    void editingLoadsTheCurrentRowAndUpdatesOnlyIt();
    void deleteAsksFirstRemovesTheRowAndRenumbers();
    void cancelledDeleteKeepsRowAndDatabase();
    void provinceStillUsedByRegenciesIsRefusedByTheServerAndStays();
    void failedSaveKeepsDialogOpenWithWhatWasTyped();
    void editingARowAnotherWorkstationDeletedWarnsAndSaveWritesNothing();
    void emptyTableShowsTitlesAloneAndOnlyAddWorks();
    void regencyListFollowsTheChosenProvince();
    void newRegencyBelongsToChosenProvinceAndEditNeverMovesIt();
    void regencyBrowseWithoutProvincesStaysEmptyAndAddsNothing();
    void savedRegencyShowsTheServersTime();

private:
    // Replaces the contents of the table before it opens the form, so the first load already shows
    // the three rows.
    TfrmPropinsi *threeProvinces();
    RefdataFixture f;
};

// A province table of three rows: A, B, C in list order.
TfrmPropinsi *TestRefdataPattern::threeProvinces()
{
    // The rows go in as C, A, B on purpose: a list in insertion or key order would show C first,
    // and only sorting by f_urutanpropinsi gives A, B, C. CASCADE also empties the tables that
    // refer to provinces, so no regency can block a later delete.
    f.db->exec(QStringLiteral("TRUNCATE tbl_propinsi RESTART IDENTITY CASCADE;"
                              "INSERT INTO tbl_propinsi (f_kodepropinsi, f_namapropinsi, f_urutanpropinsi) VALUES "
                              "('03', 'PROPINSI C', 3), ('01', 'PROPINSI A', 1), ('02', 'PROPINSI B', 2)"));
    return f.open<TfrmPropinsi>();
}

// Expected values come from the database by query, not from constants, so the test holds for
// whatever provinces the fixture loads.
void TestRefdataPattern::provinceBrowseListsEveryProvinceInListOrderNumberedWithHiddenKey()
{
    auto *b = f.open<TfrmPropinsi>();
    QCOMPARE(b->objectName(), QStringLiteral("frmPropinsi"));
    QCOMPARE(b->windowTitle(), QStringLiteral("Setup Data Propinsi"));
    QCOMPARE(b->lblKeterangan->text(), QStringLiteral("Tekan Delete untuk Hapus atau Enter / Double Klik Untuk Mengubah Data"));
    QCOMPARE(b->btnTambah->text(), QStringLiteral("&Tambah"));
    QCOMPARE(b->btnKeluar->text(), QStringLiteral("&Keluar"));
    // The global form pointer must refer to the very form that was opened.
    QCOMPARE(frmPropinsi, b);

    plat::StringGrid *g = b->Grid;
    QCOMPARE(g->rowTexts(0), (QStringList{"No", "ID Propinsi", "Kode Propinsi", "Nama Propinsi", "Urutan",
                                          "Komputer", "Nama User", "Tanggal"}));
    QCOMPARE(dataRows(g), f.count("select count(*) from tbl_propinsi"));
    // Checking the first name and the last order number pins both ends of the list to
    // f_urutanpropinsi.
    QCOMPARE(columnTexts(g, 3).first(), f.scalar("select f_namapropinsi from tbl_propinsi order by f_urutanpropinsi limit 1"));
    QCOMPARE(columnTexts(g, 4).last(), f.scalar("select max(f_urutanpropinsi) from tbl_propinsi"));
    QStringList numbers;
    for (int i = 1; i <= dataRows(g); ++i)
        numbers << QString::number(i);
    QCOMPARE(columnTexts(g, 0), numbers);
    // The record key stays in column 1 with width 0: the operator doesn't see it, yet a row can
    // still be found by it.
    QCOMPARE(g->colWidth(1), 0);
    QVERIFY(g->colWidth(3) > 0);
    QCOMPARE(g->rowHeight(0), 30);
    QCOMPARE(g->rowHeight(1), 25);
    // The mask drops the vertical flags so that only the horizontal part is compared. Names are
    // left-aligned in data rows, while codes and the titles in row 0 are centred.
    QCOMPARE(g->cellAlignment(3, 1) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QCOMPARE(g->cellAlignment(2, 1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(g->cellAlignment(3, 0) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(g->cellAlignment(2, 1) & Qt::AlignVertical_Mask, Qt::AlignBottom);
    // Two neighbouring rows are checked, so colouring every other row would fail here. An unset
    // background counts as white.
    QVERIFY(!g->cellStyle(2, 1).background.isValid() || g->cellStyle(2, 1).background == Qt::white);
    QVERIFY(!g->cellStyle(2, 2).background.isValid() || g->cellStyle(2, 2).background == Qt::white);
    // Day, month, year, hour and minute without seconds, for example 05/03/2024 14:07.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{2}/\\d{2}/\\d{4} \\d{2}:\\d{2}$")).match(g->cell(7, 1)).hasMatch());
}

// Adds one province through the dialog, checks the stored row and the reloaded grid, then tries
// the same code again to see the server's unique check reach the operator.
void TestRefdataPattern::addingAProvinceWritesItWithAuditColumnsAndReloadsTheList()
{
    auto *b = f.open<TfrmPropinsi>();
    const int before = dataRows(b->Grid);
    // Set only inside the callback, so the QVERIFY after the click proves both that the dialog
    // opened and that it started empty in insert mode.
    bool started = false;
    f.onDialog<TfrmPropinsi1>(QStringLiteral("frmPropinsi1"), [&](TfrmPropinsi1 *d) {
        started = d->edtKodePropinsi->text().isEmpty() && d->edtUrutan->value() == 0 && d->IsInsert();
        QCOMPARE(d->windowTitle(), QStringLiteral("Edit Propinsi"));
        QCOMPARE(d->edtKodePropinsi->maxLength(), 10);
        d->edtKodePropinsi->setText(QStringLiteral("  65"));  // leading blanks are kept
        d->edtNamaPropinsi->setText(QStringLiteral("KALIMANTAN UTARA"));
        d->edtUrutan->setValue(21);
        d->btnSimpanClick();
        QVERIFY(d->result() == QDialog::Accepted);
    });
    b->btnTambahClick();
    QVERIFY(started);

    // One query checks all fields at once. The age of f_tanggalupdate is measured with the
    // server's own now(), so a difference between the server's and the workstation's clock can't
    // disturb it.
    QCOMPARE(f.count("select count(*) from tbl_propinsi where f_kodepropinsi = '  65' and f_namapropinsi = "
                     "'KALIMANTAN UTARA' and f_urutanpropinsi = 21 and f_komputer = 'WS-TEST-07' and f_username = "
                     "'tester' and now() - f_tanggalupdate < interval '1 minute'"),
             1);
    QCOMPARE(dataRows(b->Grid), before + 1);
    // The server assigns the key, so it has to be read back before the new row can be found in the
    // grid.
    const QString id = f.scalar("select f_propinsi_id from tbl_propinsi where f_kodepropinsi = '  65'");
    const int row = rowOfKey(b->Grid, id);
    // Row 0 holds the titles, so a data row is always above 0.
    QVERIFY(row > 0);
    // The number in column 0 equals the row's position, wherever the order value 21 has placed the
    // new province.
    QCOMPARE(b->Grid->cell(0, row), QString::number(row));
    QCOMPARE(b->Grid->cell(5, row), QStringLiteral("WS-TEST-07"));
    QCOMPARE(b->Grid->cell(6, row), QStringLiteral("tester"));
    QCOMPARE(b->Grid->cell(7, row),
             f.scalar("select to_char(f_tanggalupdate, 'DD/MM/YYYY HH24:MI') from tbl_propinsi where f_propinsi_id = " + id));
    // Reloading the list must not make the key column visible again.
    QCOMPARE(b->Grid->colWidth(1), 0);

    // A code already used goes to the database unchecked; the server refuses the second one.
    f.onDialog<TfrmPropinsi1>(QStringLiteral("frmPropinsi1"), [](TfrmPropinsi1 *d) {
        d->edtKodePropinsi->setText(QStringLiteral("  65"));
        d->edtNamaPropinsi->setText(QStringLiteral("KALIMANTAN UTARA II"));
        d->edtUrutan->setValue(21);
        d->btnSimpan->click();  // through the guarded handler
    });
    b->btnTambahClick();
    // Still one row: the second insert left nothing behind, and exactly one error was shown for
    // it.
    QCOMPARE(f.count("select count(*) from tbl_propinsi where f_kodepropinsi = '  65'"), 1);
    QCOMPARE(f.dialogs->errors().size(), 1);
    QVERIFY(f.dialogs->errors().first().startsWith(QStringLiteral("Data dengan kode atau isian yang sama sudah ada")));
}

// Each row gives the typed code and name, then the expected warning and the field that must
// receive the focus.
void TestRefdataPattern::requiredFieldsWarnInOrderAndWriteNothing_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no code") << "" << "JAMBI" << "KODE PROPINSI REQUIRED" << "edtKodePropinsi";
    // Blanks alone count as empty, although leading blanks in front of a real code are stored as
    // typed.
    QTest::newRow("code of blanks") << "   " << "JAMBI" << "KODE PROPINSI REQUIRED" << "edtKodePropinsi";
    // With both fields empty only the code is reported, which fixes the order of the checks.
    QTest::newRow("neither: code first") << "" << "" << "KODE PROPINSI REQUIRED" << "edtKodePropinsi";
    QTest::newRow("name of blanks") << "15" << "  " << "NAMA PROPINSI REQUIRED" << "edtNamaPropinsi";
}

// Runs once per data row. Saving must stop at the first missing field, show one warning and leave
// the dialog open.
void TestRefdataPattern::requiredFieldsWarnInOrderAndWriteNothing()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, warning);
    QFETCH(QString, focus);
    auto *b = f.open<TfrmPropinsi>();
    const int before = f.count("select count(*) from tbl_propinsi");
    f.onDialog<TfrmPropinsi1>(QStringLiteral("frmPropinsi1"), [&](TfrmPropinsi1 *d) {
        d->edtKodePropinsi->setText(code);
        d->edtNamaPropinsi->setText(name);
        d->btnSimpanClick();
        // Comparing the whole list also proves that no second warning followed the first.
        QCOMPARE(f.dialogs->messages(), QStringList{warning});
        QCOMPARE(f.dialogs->entries.last().caption, QStringLiteral("Warning"));
        // focusWidget() gives the child of this dialog that last took the focus, so the check
        // doesn't depend on the window being active on the test machine.
        QVERIFY(d->focusWidget());
        QCOMPARE(d->focusWidget()->objectName(), focus);
        QVERIFY(d->result() != QDialog::Accepted);
        QCOMPARE(d->edtKodePropinsi->text(), code);  // what was typed stays
    });
    b->btnTambahClick();
    QCOMPARE(f.count("select count(*) from tbl_propinsi"), before);
}

// Edits the middle one of three rows and shows by old audit values that the other two were not
// touched.
void TestRefdataPattern::editingLoadsTheCurrentRowAndUpdatesOnlyIt()
{
    auto *b = threeProvinces();
    // Gives all three rows a foreign user and an old date. After the save, a row that still says
    // 'olduser' is one the update left alone.
    f.db->exec(QStringLiteral("UPDATE tbl_propinsi SET f_komputer = 'OLD-PC', f_username = 'olduser', "
                              "f_tanggalupdate = now() - interval '3 days'"));
    // The form was already loaded by threeProvinces(), so it must read the changed rows again.
    b->LoadGrid();
    QCOMPARE(columnTexts(b->Grid, 3), (QStringList{"PROPINSI A", "PROPINSI B", "PROPINSI C"}));
    // The grid takes column first, then row: this is column 2 of row 2, PROPINSI B.
    b->Grid->setCurrentCell(2, 2);
    f.onDialog<TfrmPropinsi1>(QStringLiteral("frmPropinsi1"), [](TfrmPropinsi1 *d) {
        QCOMPARE(d->Opening().mode, FormMode::Edit);
        QCOMPARE(d->edtKodePropinsi->text(), QStringLiteral("02"));
        QCOMPARE(d->edtNamaPropinsi->text(), QStringLiteral("PROPINSI B"));
        QCOMPARE(d->edtUrutan->value(), 2);
        d->edtNamaPropinsi->setText(QStringLiteral("PROPINSI BARU"));
        // Order 9 lies beyond C's 3, so the sequence 1, 2, 3 becomes A 1, C 3, BARU 9 and the
        // edited row must move from second to last.
        d->edtUrutan->setValue(9);
        d->btnSimpanClick();
    });
    b->GridKeyDown(Qt::Key_Return);
    QCOMPARE(f.count("select count(*) from tbl_propinsi where f_namapropinsi = 'PROPINSI BARU' and f_urutanpropinsi = 9 "
                     "and f_komputer = 'WS-TEST-07' and f_username = 'tester' and f_tanggalupdate > now() - interval '1 minute'"),
             1);
    // Three rows were marked and one was saved, so two must remain.
    QCOMPARE(f.count("select count(*) from tbl_propinsi where f_username = 'olduser'"), 2);
    // Reloaded in list order: the edited province moved to the end.
    QCOMPARE(columnTexts(b->Grid, 3), (QStringList{"PROPINSI A", "PROPINSI C", "PROPINSI BARU"}));
    QCOMPARE(columnTexts(b->Grid, 0), (QStringList{"1", "2", "3"}));

    // A double-click opens the current row the same way.
    b->Grid->setCurrentCell(2, 1);
    QString loaded;
    f.onDialog<TfrmPropinsi1>(QStringLiteral("frmPropinsi1"), [&](TfrmPropinsi1 *d) { loaded = d->edtNamaPropinsi->text(); });
    b->GridDblClick(2, 1);
    QCOMPARE(loaded, QStringLiteral("PROPINSI A"));
    // One dialog for the Enter key and one for the double-click.
    QCOMPARE(f.recorded(QStringLiteral("modal")).size(), 2);
}

// Deletes A, checks that the remaining rows still open their own records, then empties the list.
// No answer is queued, so the test relies on the fixture accepting the confirmation.
void TestRefdataPattern::deleteAsksFirstRemovesTheRowAndRenumbers()
{
    auto *b = threeProvinces();
    b->Grid->setCurrentCell(2, 1);
    b->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(f.recorded(QStringLiteral("confirm")), QStringList{kDeleteQuestion});
    QCOMPARE(f.count("select count(*) from tbl_propinsi where f_namapropinsi = 'PROPINSI A'"), 0);
    QCOMPARE(columnTexts(b->Grid, 3), (QStringList{"PROPINSI B", "PROPINSI C"}));
    // B was number 2 and is now number 1: the numbers follow the position and don't keep a gap.
    QCOMPARE(columnTexts(b->Grid, 0), (QStringList{"1", "2"}));

    // Enter on either remaining row opens its own row.
    for (int row : {1, 2}) {
        b->Grid->setCurrentCell(2, row);
        QString loaded;
        f.onDialog<TfrmPropinsi1>(QStringLiteral("frmPropinsi1"), [&](TfrmPropinsi1 *d) { loaded = d->edtNamaPropinsi->text(); });
        // Key_Enter is the key on the number pad; the other tests use Key_Return, and both must
        // open the row.
        b->GridKeyDown(Qt::Key_Enter);
        QCOMPARE(loaded, b->Grid->cell(3, row));
    }

    // Deleting the rest leaves the titles alone; the keys then do nothing.
    for (int i = 0; i < 2; ++i) {
        // The remaining row moves up after each delete, so row 1 is the right target both times.
        b->Grid->setCurrentCell(2, 1);
        b->GridKeyDown(Qt::Key_Delete);
    }
    QVERIFY(b->Grid->isEmptyList());
    QCOMPARE(f.count("select count(*) from tbl_propinsi"), 0);
    // Forgets the confirmations and dialogs so far, so that the final check sees only what the
    // three calls below cause.
    f.dialogs->clear();
    b->Grid->setCurrentCell(2, 1);
    b->GridKeyDown(Qt::Key_Delete);
    b->GridKeyDown(Qt::Key_Return);
    b->GridDblClick(2, 1);
    QVERIFY(f.dialogs->entries.isEmpty());
}

void TestRefdataPattern::cancelledDeleteKeepsRowAndDatabase()
{
    auto *b = threeProvinces();
    b->Grid->setCurrentCell(2, 2);
    // The answer must be queued before the key, because the question is asked and answered inside
    // GridKeyDown.
    f.dialogs->confirmAnswers.enqueue(false);
    b->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(f.recorded(QStringLiteral("confirm")), QStringList{kDeleteQuestion});
    QCOMPARE(f.count("select count(*) from tbl_propinsi"), 3);
    QCOMPARE(columnTexts(b->Grid, 3), (QStringList{"PROPINSI A", "PROPINSI B", "PROPINSI C"}));
}

// The form doesn't look for regencies itself as far as the operator sees: the foreign key refuses
// the delete, and the grid must keep the row.
void TestRefdataPattern::provinceStillUsedByRegenciesIsRefusedByTheServerAndStays()
{
    auto *b = f.open<TfrmPropinsi>();
    // Takes the first province in list order that has at least one regency, so the delete is bound
    // to break the reference.
    const QString used = f.scalar("select f_propinsi_id from tbl_propinsi p where exists (select 1 from tbl_kabupaten k "
                                  "where k.f_propinsi_id = p.f_propinsi_id) order by f_urutanpropinsi limit 1");
    const int rows = dataRows(b->Grid);
    QVERIFY(selectKey(b->Grid, used));
    QTest::keyClick(b->Grid, Qt::Key_Delete);  // through the guarded handler, as the operator does it
    QCOMPARE(f.dialogs->errors().size(), 1);
    // The message names the table that still refers to the province.
    QVERIFY(f.dialogs->errors().first().contains(QStringLiteral("tbl_kabupaten")));
    QCOMPARE(dataRows(b->Grid), rows);
    QVERIFY(rowOfKey(b->Grid, used) > 0);
    QCOMPARE(f.count("select count(*) from tbl_propinsi where f_propinsi_id = " + used), 1);
}

// A save refused by the server must not close the dialog, so the operator can correct the code
// without typing everything again.
void TestRefdataPattern::failedSaveKeepsDialogOpenWithWhatWasTyped()
{
    auto *b = f.open<TfrmPropinsi>();
    const int before = f.count("select count(*) from tbl_propinsi");
    f.onDialog<TfrmPropinsi1>(QStringLiteral("frmPropinsi1"), [](TfrmPropinsi1 *d) {
        d->edtKodePropinsi->setText(QStringLiteral("32"));  // the code of another province
        d->edtNamaPropinsi->setText(QStringLiteral("JAWA BARAT KEDUA"));
        d->btnSimpan->click();  // through the guarded handler
        QVERIFY(d->result() != QDialog::Accepted);
        QCOMPARE(d->edtKodePropinsi->text(), QStringLiteral("32"));
    });
    b->btnTambahClick();
    QCOMPARE(f.dialogs->errors().size(), 1);
    QCOMPARE(f.count("select count(*) from tbl_propinsi"), before);
}

// The grid still shows a province that is already gone. Opening it warns and leaves the fields
// empty, and saving it must not turn into an insert.
void TestRefdataPattern::editingARowAnotherWorkstationDeletedWarnsAndSaveWritesNothing()
{
    auto *b = threeProvinces();
    b->Grid->setCurrentCell(2, 2);
    // Runs after the grid was loaded and without a reload, so row 2 still carries the key of the
    // deleted record.
    f.db->exec(QStringLiteral("DELETE FROM tbl_propinsi WHERE f_kodepropinsi = '02'"));
    bool emptyOnOpen = false;
    f.onDialog<TfrmPropinsi1>(QStringLiteral("frmPropinsi1"), [&](TfrmPropinsi1 *d) {
        // The first warning has been shown by the time the callback runs, so it comes from loading
        // the record, not from saving it.
        QCOMPARE(f.dialogs->messages(), QStringList{kMissingPropinsi});
        emptyOnOpen = d->edtKodePropinsi->text().isEmpty() && d->edtNamaPropinsi->text().isEmpty();
        // Both required fields are filled, otherwise the save would stop at their warning and
        // never reach the update.
        d->edtKodePropinsi->setText(QStringLiteral("02"));
        d->edtNamaPropinsi->setText(QStringLiteral("PROPINSI B LAGI"));
        d->btnSimpanClick();
    });
    b->GridKeyDown(Qt::Key_Return);
    QVERIFY(emptyOnOpen);
    // The update found no row: nothing is written, the operator is told, the list drops the row.
    QCOMPARE(f.dialogs->messages(), (QStringList{kMissingPropinsi, kMissingPropinsi}));
    QCOMPARE(f.count("select count(*) from tbl_propinsi"), 2);
    QCOMPARE(columnTexts(b->Grid, 3), (QStringList{"PROPINSI A", "PROPINSI C"}));
}

// Without data the keys and the double-click must do nothing, and the first province added must
// bring the list back to its normal look.
void TestRefdataPattern::emptyTableShowsTitlesAloneAndOnlyAddWorks()
{
    f.db->exec(QStringLiteral("TRUNCATE tbl_propinsi CASCADE"));
    auto *b = f.open<TfrmPropinsi>();
    QVERIFY(b->Grid->isEmptyList());
    // An empty list still has a row 1, hidden by height 0; the first real record gets the normal
    // height of 25 again, checked at the end.
    QCOMPARE(b->Grid->rowHeight(1), 0);
    QCOMPARE(b->Grid->rowTexts(0).size(), 8);
    b->Grid->setCurrentCell(2, 1);
    b->GridKeyDown(Qt::Key_Delete);
    b->GridKeyDown(Qt::Key_Return);
    b->GridDblClick(2, 1);
    QVERIFY(f.dialogs->entries.isEmpty());

    f.onDialog<TfrmPropinsi1>(QStringLiteral("frmPropinsi1"), [](TfrmPropinsi1 *d) {
        d->edtKodePropinsi->setText(QStringLiteral("11"));
        d->edtNamaPropinsi->setText(QStringLiteral("ACEH"));
        d->btnSimpanClick();
    });
    b->btnTambahClick();
    QCOMPARE(columnTexts(b->Grid, 3), QStringList{"ACEH"});
    QCOMPARE(b->Grid->rowHeight(1), 25);
}

// Checks the parent filter twice: with the province chosen at the start, and after another one is
// picked.
void TestRefdataPattern::regencyListFollowsTheChosenProvince()
{
    auto *b = f.open<TfrmKabupaten>();
    QCOMPARE(b->windowTitle(), QStringLiteral("Setup Kabupaten / Kotamadya"));
    QCOMPARE(b->Grid->rowTexts(0), (QStringList{"No", "ID KOTA", "Kode Kota", "Nama Kota", "Komputer", "Nama User", "Tanggal"}));
    // The first province in list order is chosen at start.
    QCOMPARE(b->cmbPropinsi->columnText(2), f.scalar("select f_namapropinsi from tbl_propinsi order by f_urutanpropinsi limit 1"));
    // The key of the chosen province, used here to count the regencies that belong in the list.
    const QString first = b->FilterKey();
    QCOMPARE(dataRows(b->Grid), f.count("select count(*) from tbl_kabupaten where f_propinsi_id = " + first));
    QStringList codes = columnTexts(b->Grid, 2);
    QStringList sorted = codes;
    // A sorted copy equal to the original shows that the rows come in order of their code.
    sorted.sort();
    QCOMPARE(codes, sorted);
    for (int c : {2, 3, 4, 5})
        QCOMPARE(b->Grid->cellAlignment(c, 1) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QCOMPARE(b->Grid->cellAlignment(6, 1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // Column 1 of the combo box is the province code, column 0 its key and column 2 its name. The
    // result is the index, or a negative number when nothing matches.
    const int jakarta = b->cmbPropinsi->selectByKey(1, QStringLiteral("31"));
    QVERIFY(jakarta >= 0);
    // Choosing by program is not the same as a choice by the operator, so the signal is sent by
    // hand to make the list reload.
    emit b->cmbPropinsi->activated(jakarta);
    // The names are not in alphabetical order, which shows that the list isn't sorted by name.
    QCOMPARE(columnTexts(b->Grid, 3),
             (QStringList{"KOTA JAKARTA SELATAN", "KOTA JAKARTA TIMUR", "KOTA JAKARTA PUSAT", "KOTA JAKARTA BARAT",
                          "KOTA JAKARTA UTARA"}));
}

// The regency dialog is given only code and name, so the province must come from the browse filter
// on insert and stay unchanged on update.
void TestRefdataPattern::newRegencyBelongsToChosenProvinceAndEditNeverMovesIt()
{
    auto *b = f.open<TfrmKabupaten>();
    const QString banten = f.scalar("select f_propinsi_id from tbl_propinsi where f_kodepropinsi = '36'");
    b->cmbPropinsi->selectByKey(0, banten);
    // Calls the handler directly, so that the filter and the list follow the new choice before
    // Tambah is used.
    b->cmbPropinsiClick();
    f.onDialog<TfrmKabupaten1>(QStringLiteral("frmKabupaten1"), [](TfrmKabupaten1 *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Edit Kabupaten"));
        d->edtKodeKota->setText(QStringLiteral("3602"));
        d->edtNamaKota->setText(QStringLiteral("KAB. LEBAK"));
        d->btnSimpanClick();
    });
    b->btnTambahClick();
    const QString id = f.scalar("select f_kabupaten_id from tbl_kabupaten where f_kodekabupaten = '3602'");
    QCOMPARE(f.scalar("select f_propinsi_id from tbl_kabupaten where f_kabupaten_id = " + id), banten);
    QVERIFY(rowOfKey(b->Grid, id) > 0);

    QVERIFY(selectKey(b->Grid, id));
    f.onDialog<TfrmKabupaten1>(QStringLiteral("frmKabupaten1"), [](TfrmKabupaten1 *d) {
        QCOMPARE(d->edtKodeKota->text(), QStringLiteral("3602"));
        d->edtNamaKota->setText(QStringLiteral("KABUPATEN LEBAK"));
        d->btnSimpanClick();
    });
    // The row is looked up again by key, since its position depends on the other regencies of the
    // province.
    b->GridDblClick(2, rowOfKey(b->Grid, id));
    // Name and province key are joined into one value, so a single comparison shows that the name
    // changed and the province didn't.
    QCOMPARE(f.scalar("select f_namakabupaten || '/' || f_propinsi_id from tbl_kabupaten where f_kabupaten_id = " + id),
             "KABUPATEN LEBAK/" + banten);
}

// Without a province there is no parent for a new regency, so adding must be blocked.
void TestRefdataPattern::regencyBrowseWithoutProvincesStaysEmptyAndAddsNothing()
{
    // CASCADE empties the regencies too, which is why the count at the end must be exactly 0.
    f.db->exec(QStringLiteral("TRUNCATE tbl_propinsi CASCADE"));
    auto *b = f.open<TfrmKabupaten>();
    QCOMPARE(b->cmbPropinsi->count(), 0);
    QVERIFY(b->Grid->isEmptyList());
    QVERIFY(!b->btnTambah->isEnabled());
    // Calls the handler although the button is disabled: the handler itself must also refuse,
    // without opening a dialog.
    b->btnTambahClick();
    QVERIFY(f.dialogs->entries.isEmpty());
    QCOMPARE(f.count("select count(*) from tbl_kabupaten"), 0);
}

// Moves the server's time zone far from the workstation's, so that the two possible sources of the
// displayed time can be told apart.
void TestRefdataPattern::savedRegencyShowsTheServersTime()
{
    // The server's clock several hours away from the workstation's.
    const int localOffset = QDateTime::currentDateTime().offsetFromUtc();
    // These zone names have their sign reversed: Etc/GMT+11 is 11 hours behind UTC and Etc/GMT-13
    // is 13 hours ahead. A workstation at UTC+7 gets the first, a distance of 18 hours; one at
    // UTC-5 gets the second, also 18 hours. The distance is never below 11 hours.
    const QString zone = localOffset >= 0 ? QStringLiteral("Etc/GMT+11") : QStringLiteral("Etc/GMT-13");
    // PostgreSQL applies a database setting to sessions started afterwards, so this has to come
    // before the form is opened.
    f.db->exec(QStringLiteral("ALTER DATABASE \"%1\" SET timezone TO '%2'").arg(f.db->name(), zone));
    auto *b = f.open<TfrmKabupaten>();
    f.onDialog<TfrmKabupaten1>(QStringLiteral("frmKabupaten1"), [](TfrmKabupaten1 *d) {
        d->edtKodeKota->setText(QStringLiteral("9999"));
        d->edtNamaKota->setText(QStringLiteral("KOTA UJI WAKTU"));
        d->btnSimpanClick();
    });
    b->btnTambahClick();
    const int row = rowOfKey(b->Grid, f.scalar("select f_kabupaten_id from tbl_kabupaten where f_kodekabupaten = '9999'"));
    QVERIFY(row > 0);
    const QString shown = b->Grid->cell(6, row);
    QCOMPARE(shown, f.scalar("select to_char(f_tanggalupdate, 'DD/MM/YYYY HH24:MI') from tbl_kabupaten where "
                             "f_kodekabupaten = '9999'"));
    // The text carries no zone, so Qt reads it as local time. A value from the server's zone
    // therefore appears hours away from the present.
    const QDateTime shownTime = QDateTime::fromString(shown, QStringLiteral("dd/MM/yyyy HH:mm"));
    // A time taken from the workstation would differ by little more than the dropped seconds, far
    // below the limit of 3600 seconds, while the server's differs by at least 11 hours.
    QVERIFY(qAbs(shownTime.secsTo(QDateTime::currentDateTime())) > 3600);
}

// Supplies main() with the application object that the widgets need. The .moc file has to be
// included after it because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestRefdataPattern)
#include "test_refdata_pattern.moc"
