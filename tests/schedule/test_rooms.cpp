// Rooms: the list of one faculty, the room dialog (trimmed code, digits-only capacities, active
// flag), deleting (a room in use stays), the read-only browse and the printed room list.

#include "core/formregistry.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "schedule/unitReportRuang.h"
#include "schedule/unitRuang.h"
#include "schedule/unitRuang1.h"
#include "schedule/unitRuangBrowse.h"
#include "platform/guard.h"
#include "tests/schedule/schedulefixture.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

// Drives the room screens by calling their handlers directly, then checks the grid, the recorded
// dialogs and the table rows against each other. Forms come from the form registry, so
// registration runs once before the first test, while the shared fixture is set up and torn down
// around each one. What a test does inside a modal dialog is handed to the fixture before the call
// that opens that dialog. Expected codes and counts rest on the fixture's seeded rooms.
class TestRooms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterScheduleForms(); }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void menuOpensTheRoomsOfTheFirstFacultyByCode();
    void roomIsAddedTrimmedAndEditedBack();
    void emptyCodeWarnsAndWritesNothing();
    void capacitiesTakeFourDigitsOnly();
    void inactiveRoomShowsNAndLeavesTheRoomChoices();
    void roomInUseStaysAndAFreeOneGoes();
    void browseOnlyLists();
    void roomListPrintsEveryFacultyByCode();

private:
    TfrmRuang *openRooms()
    {
        // FindFormClass returns a factory, and the last pair of parentheses calls it. The
        // static_cast makes no run-time check, so the class name and the cast type must change
        // together.
        auto *w = static_cast<TfrmRuang *>(FindFormClass(QStringLiteral("TfrmRuang"))());
        f.forms << w;
        return w;
    }

    ScheduleFixture f;
};

void TestRooms::menuOpensTheRoomsOfTheFirstFacultyByCode()
{
    auto *w = openRooms();
    QCOMPARE(w->objectName(), QStringLiteral("frmRuang"));
    QCOMPARE(w->cmbFakultas->columnText(1), QStringLiteral("Fakultas Teknik"));
    QCOMPARE(w->Grid->rowTexts(0),
             (QStringList{"No", "ID Ruang", "Kode Ruang", "Kap Kuliah", "Kap UTS", "Kap UAS", "Letak", "Status Aktif"}));
    QCOMPARE(columnTexts(w->Grid, 2),
             (QStringList{"LAB-KOM1", "LAB-KOM2", "R.001", "R.101", "R.102", "R.103", "R.201"}));
    // Row 0 is the header, so row 4 is the fourth code listed above, R.101. mid(2) skips the
    // running number and the room id.
    QCOMPARE(w->Grid->rowTexts(4).mid(2), (QStringList{"R.101", "40", "20", "20", "FT", "Y"}));
    // The id column stays in the grid but has no width, so the user does not see it.
    QCOMPARE(w->Grid->colWidth(1), 0);
    QCOMPARE(columnTexts(w->Grid, 0).first(), QStringLiteral("1"));

    // Another faculty lists its own rooms; one without rooms lists none.
    w->cmbFakultas->selectByKey(0, f.id("select f_fakultas_id from tbl_fakultas where f_kodefakultas = 'FH'"));
    // The test calls the click handler itself after selecting the faculty, and that call is what
    // must refill the grid.
    plat::runGuarded([&] { w->cmbFakultasClick(); });
    QCOMPARE(columnTexts(w->Grid, 2), (QStringList{"H.101", "H.102", "MOOT"}));
    // Applicants pointing at FH rooms are detached first, so that no reference is left to the
    // rooms deleted next.
    f.db->exec("UPDATE tbl_camaru SET f_ruangujian = NULL WHERE f_ruangujian IN (select f_ruang_id from tbl_ruang "
               "where f_fakultas_id = (select f_fakultas_id from tbl_fakultas where f_kodefakultas = 'FH'))");
    f.db->exec("DELETE FROM tbl_ruang WHERE f_fakultas_id = (select f_fakultas_id from tbl_fakultas where f_kodefakultas = 'FH')");
    plat::runGuarded([&] { w->cmbFakultasClick(); });
    QCOMPARE(dataRows(w->Grid), 0);
    // With no data row to act on, Return must not open the editor and Delete must not ask for
    // confirmation. The dialog log is checked for the whole test, so the steps above must be
    // silent too.
    plat::runGuarded([&] { w->GridKeyDown(Qt::Key_Return); });
    plat::runGuarded([&] { w->GridKeyDown(Qt::Key_Delete); });
    QVERIFY(f.dialogs->entries.isEmpty());
}

void TestRooms::roomIsAddedTrimmedAndEditedBack()
{
    auto *w = openRooms();
    f.onDialog<TfrmRuang1>("frmRuang1", [](TfrmRuang1 *d) {
        QVERIFY(!d->cekAktif->isChecked());  // a new room starts inactive
        d->edtKode->setText("  R.305  ");
        d->edtKapasitas->setText("45");
        d->edtUTS->setText("22");
        d->edtUAS->setText("21");
        d->cekAktif->setChecked(true);
        plat::runGuarded([&] { d->btnSimpanClick(); });
    });
    plat::runGuarded([&] { w->btnTambahClick(); });
    // The LIKE pattern has wildcards on both sides, so a code stored with its spaces would still
    // be found and then fail the comparison. The last two fields show that saving also records the
    // user and the workstation.
    QCOMPARE(f.scalar("select f_koderuang || '|' || f_kapasitas || '|' || f_kapasitasuts || '|' || f_kapasitasuas || '|' "
                      "|| f_aktif || '|' || f_username || '|' || f_komputer from tbl_ruang where f_koderuang like '%R.305%'"),
             QStringLiteral("R.305|45|22|21|1|supervisor|WS-TEST-07"));
    // The new row must already be in the grid after the dialog closes. Selecting it also makes it
    // the current row, which the cell check and the later edit by Return depend on.
    QVERIFY(selectKey(w->Grid, f.id("select f_ruang_id from tbl_ruang where f_koderuang = 'R.305'")));
    QCOMPARE(w->Grid->cell(7, w->Grid->currentRow()), QStringLiteral("Y"));

    // Edit: the dialog shows the stored row; unticked "Aktif" is stored as 0 and shown "N".
    f.onDialog<TfrmRuang1>("frmRuang1", [](TfrmRuang1 *d) {
        QCOMPARE(d->edtKode->text(), QStringLiteral("R.305"));
        QCOMPARE(d->edtUAS->text(), QStringLiteral("21"));
        QVERIFY(d->cekAktif->isChecked());
        QCOMPARE(d->cmbFakultas->columnText(1), QStringLiteral("Fakultas Teknik"));
        d->edtKapasitas->setText("50");
        d->cekAktif->setChecked(false);
        plat::runGuarded([&] { d->btnSimpanClick(); });
    });
    plat::runGuarded([&] { w->GridKeyDown(Qt::Key_Return); });
    QCOMPARE(f.scalar("select f_kapasitas || '|' || f_aktif from tbl_ruang where f_koderuang = 'R.305'"), QStringLiteral("50|0"));
    QVERIFY(selectKey(w->Grid, f.id("select f_ruang_id from tbl_ruang where f_koderuang = 'R.305'")));
    QCOMPARE(w->Grid->cell(7, w->Grid->currentRow()), QStringLiteral("N"));
}

void TestRooms::emptyCodeWarnsAndWritesNothing()
{
    auto *w = openRooms();
    const int before = f.count("select count(*) from tbl_ruang");
    f.onDialog<TfrmRuang1>("frmRuang1", [](TfrmRuang1 *d) {
        // Three spaces are not an empty string, so the warning appears only if the code is trimmed
        // before it is checked.
        d->edtKode->setText("   ");
        d->edtKapasitas->setText("10");
        plat::runGuarded([&] { d->btnSimpanClick(); });
        QCOMPARE(d->result(), 0);  // stays open
    });
    plat::runGuarded([&] { w->btnTambahClick(); });
    QCOMPARE(f.recorded("message"), QStringList{"KODE RUANG REQUIRED"});
    QCOMPARE(f.count("select count(*) from tbl_ruang"), before);
}

void TestRooms::capacitiesTakeFourDigitsOnly()
{
    auto *w = openRooms();
    f.onDialog<TfrmRuang1>("frmRuang1", [](TfrmRuang1 *d) {
        for (QLineEdit *e : {d->edtKapasitas, d->edtUTS, d->edtUAS}) {
            // Typing key by key sends the input through the field's own limits, as a user would.
            // From "1a2-b3.45" the letters, the dash and the dot are dropped, 1234 fills the four
            // places and the 5 is refused.
            QTest::keyClicks(e, "1a2-b3.45");
            QCOMPARE(e->text(), QStringLiteral("1234"));
        }
        QCOMPARE(d->edtKode->maxLength(), 20);
    });
    plat::runGuarded([&] { w->btnTambahClick(); });
}

void TestRooms::inactiveRoomShowsNAndLeavesTheRoomChoices()
{
    auto *w = openRooms();
    const QString id = f.id("select f_ruang_id from tbl_ruang where f_koderuang = 'R.102'");
    QVERIFY(selectKey(w->Grid, id));
    f.onDialog<TfrmRuang1>("frmRuang1", [](TfrmRuang1 *d) {
        d->cekAktif->setChecked(false);
        plat::runGuarded([&] { d->btnSimpanClick(); });
    });
    // Double-click is a second way into the edit dialog, beside Return. The arguments are column,
    // then row, the same order as in cell().
    plat::runGuarded([&] { w->GridDblClick(2, w->Grid->currentRow()); });
    QVERIFY(selectKey(w->Grid, id));
    QCOMPARE(w->Grid->cell(7, w->Grid->currentRow()), QStringLiteral("N"));
    // The room choices of other screens take active rooms only.
    QCOMPARE(f.count("select count(*) from v_ruang where f_aktif = 1 and f_ruang_id = " + id), 0);
    // The room is still in the view, so it is the f_aktif condition that drops it from the
    // choices, not the view itself.
    QCOMPARE(f.count("select count(*) from v_ruang where f_ruang_id = " + id), 1);
}

void TestRooms::roomInUseStaysAndAFreeOneGoes()
{
    auto *w = openRooms();
    const int rows = dataRows(w->Grid);
    // R.101 holds a meeting: the database refuses and the error dialog says which room.
    QVERIFY(selectKey(w->Grid, f.id("select f_ruang_id from tbl_ruang where f_koderuang = 'R.101'")));
    plat::runGuarded([&] { w->GridKeyDown(Qt::Key_Delete); });
    QCOMPARE(f.recorded("confirm"), QStringList{"Apakah Data Akan DiHapus ?"});
    QCOMPARE(f.recorded("error").size(), 1);
    QVERIFY(f.recorded("error").first().contains("R.101 MASIH DIPAKAI"));
    // A refused delete must leave the grid row in place as well as the table row.
    QCOMPARE(dataRows(w->Grid), rows);
    QCOMPARE(f.count("select count(*) from tbl_ruang where f_koderuang = 'R.101'"), 1);

    // R.001 is free: gone, and the numbers close the gap without a reload.
    QVERIFY(selectKey(w->Grid, f.id("select f_ruang_id from tbl_ruang where f_koderuang = 'R.001'")));
    plat::runGuarded([&] { w->GridKeyDown(Qt::Key_Delete); });
    QCOMPARE(f.count("select count(*) from tbl_ruang where f_koderuang = 'R.001'"), 0);
    QCOMPARE(dataRows(w->Grid), rows - 1);
    // R.001 is third in the list, so the rows below it must be renumbered. With seven rooms at the
    // start, the last number becomes 6.
    QCOMPARE(columnTexts(w->Grid, 0).last(), QString::number(rows - 1));

    // Cancelled: nothing happens.
    f.dialogs->confirmAnswers.enqueue(false);
    QVERIFY(selectKey(w->Grid, f.id("select f_ruang_id from tbl_ruang where f_koderuang = 'R.201'")));
    // The queued false answers this confirmation. The deletes above had no answer queued and went
    // ahead.
    plat::runGuarded([&] { w->GridKeyDown(Qt::Key_Delete); });
    QCOMPARE(f.count("select count(*) from tbl_ruang where f_koderuang = 'R.201'"), 1);
}

void TestRooms::browseOnlyLists()
{
    auto *w = static_cast<TfrmRuangBrowse *>(FindFormClass(QStringLiteral("TfrmRuangBrowse"))());
    f.forms << w;
    QCOMPARE(w->objectName(), QStringLiteral("frmRuangBrowse"));
    // isHidden() is true only for a widget hidden explicitly, so the check holds even if the form
    // itself is not on screen.
    QVERIFY(w->btnTambah->isHidden());
    QCOMPARE(dataRows(w->Grid), 7);
    const int rooms = f.count("select count(*) from tbl_ruang");
    // R.001 is the room the editable list can delete, so an unchanged count shows that the browse
    // form ignored the key, not that the database refused.
    QVERIFY(selectKey(w->Grid, f.id("select f_ruang_id from tbl_ruang where f_koderuang = 'R.001'")));
    plat::runGuarded([&] { w->GridKeyDown(Qt::Key_Delete); });
    plat::runGuarded([&] { w->GridKeyDown(Qt::Key_Return); });
    plat::runGuarded([&] { w->GridDblClick(2, w->Grid->currentRow()); });
    // The handler is called although its button is hidden, because it must do nothing by itself as
    // well.
    plat::runGuarded([&] { w->btnTambahClick(); });
    QVERIFY(f.dialogs->entries.isEmpty());
    QCOMPARE(f.count("select count(*) from tbl_ruang"), rooms);
    QCOMPARE(dataRows(w->Grid), 7);
}

void TestRooms::roomListPrintsEveryFacultyByCode()
{
    QTemporaryDir cds;
    // File names are appended directly to both directory globals, so each path must end in a
    // slash.
    gCdsDir = cds.path() + '/';
    gReportDir = QStringLiteral(RUV_TEST_SOURCE_DIR "/../../report/");
    // One fixed update time for all rooms keeps anything printed from it the same on every run.
    f.db->exec("UPDATE tbl_ruang SET f_tanggalupdate = '2026-12-01 08:00'");
    auto *w = static_cast<TfrmReportRuang *>(FindFormClass(QStringLiteral("TfrmReportRuang"))());
    f.forms << w;
    QVERIFY(w->btnBrowse->isDefault());
    plat::runGuarded([&] { w->btnBrowseClick(); });
    QCOMPARE(gReportFile, QStringLiteral("rptDaftarRuang.frf"));
    QCOMPARE(gCdsFile, QStringLiteral("rptDaftarRuang.cds"));
    QVERIFY(QFile::exists(gCdsDir + "rptDaftarRuang.cds"));
    // The count covers the whole table, so a report limited to one faculty would fail here.
    QCOMPARE(w->RsReport->recordCount(), f.count("select count(*) from tbl_ruang"));
    QVERIFY(w->frReport1->variable("tanggal").toString().startsWith("Tgl Cetak "));
    QVERIFY(w->frPreview1->pageCount() >= 1);

    // The printed text, with the print time fixed.
    w->frReport1->setVariable("tanggal", "Tgl Cetak 13 Des 2026 09:30");
    const QString out = cds.filePath("rooms.txt");
    // The export must come after the print time is overwritten, and the overwrite after the
    // preview, whose own value is checked first.
    w->frReport1->exportText(out);
    QFile got(out), want(QStringLiteral(RUV_TEST_SOURCE_DIR "/data/rptDaftarRuang.txt"));
    QVERIFY(got.open(QIODevice::ReadOnly));
    const QByteArray text = got.readAll();
    // With this variable set, the run replaces the reference file in the source tree and returns
    // before comparing. A change in the report is only tested by a second run without it.
    if (qEnvironmentVariableIsSet("RUV_WRITE_REFERENCE")) {
        QVERIFY(want.open(QIODevice::WriteOnly));
        want.write(text);
        return;
    }
    // Neither file is opened in text mode, so line endings count in the comparison too.
    QVERIFY(want.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(text), QString::fromUtf8(want.readAll()));
}

// The widgets need the application object that QTEST_MAIN creates. Since the Q_OBJECT class sits
// in a .cpp file, its moc output has to be included after the class.
QTEST_MAIN(TestRooms)
#include "test_rooms.moc"
