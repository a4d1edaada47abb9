// Every browse/edit pair against the real schema (list, load, insert, update, delete, the row
// another workstation deleted), then what each pair does differently: the signatories' own
// code and staff pick, the levels' and predicates' kept insertion time, the national codes, the
// predicates' bounds, the schools' regencies and types, and the announcements' ticks, dates and
// multi-line rows. Ends with a picture of the school browse.

#include "core/fillers.h"
#include "core/formats.h"
#include "core/formregistry.h"
#include "core/shell.h"
#include "lookup/fieldslots.h"
#include "lookup/lookupregistry.h"
#include "lookup/searchdialog.h"
#include "refdata/refdata.h"
#include "refdata/unitAkreditasi.h"
#include "refdata/unitAkreditasi1.h"
#include "refdata/unitJenisSMU.h"
#include "refdata/unitJenisSMU1.h"
#include "refdata/unitJenjang.h"
#include "refdata/unitJenjang1.h"
#include "refdata/unitJurusanSMU.h"
#include "refdata/unitJurusanSMU1.h"
#include "refdata/unitKabupaten1.h"
#include "refdata/unitPejabat.h"
#include "refdata/unitPejabat1.h"
#include "refdata/unitPengumuman.h"
#include "refdata/unitPengumuman1.h"
#include "refdata/unitPredikatLulus.h"
#include "refdata/unitPredikatLulus1.h"
#include "refdata/unitPropinsi1.h"
#include "refdata/unitSMU.h"
#include "refdata/unitSMU1.h"
#include "refdatafixture.h"
#include "tests/support/shots.h"

#include <QDir>
#include <QPixmap>

namespace {

// One pair as the table-driven check sees it.
struct PairCase {
    // Key for FindFormClass(). The form's object name is the same text without its leading T,
    // which the first table-driven test checks.
    QString formClass;
    QString dialog;        // object name of the edit dialog
    QString table;
    // Its value is put into the SQL without quotes, so the column has to be numeric.
    QString key;
    QString listedWhere;   // rows the browse lists, "%1" = the chosen parent
    // The schools leave this empty although they have a filter: the chosen province is reached
    // through the regency and is not a column of tbl_smu.
    QString parent;        // column of the parent written on insert; empty without one
    QString textColumn;    // a column written from a text field
    // Called for the insert, the update and the vanished row alike, so it gives the same code
    // every time and varies just the text.
    std::function<void(QWidget *, const QString &)> fill;  // required fields, text into textColumn
    std::function<QString(QWidget *)> read;                // that text field
    QString missing;       // the warning of a row gone, as shown; empty: none
    // Whether f_komputer and f_username are compared after a save. The announcements are the one
    // pair that turns this off.
    bool audit = true;
    // Required fields in the order they are checked: the warning, and how to leave it blank.
    QList<std::pair<QString, std::function<void(QWidget *)>>> required;
};

// Makes one entry of PairCase::required. The cast to Dialog is unchecked, so the template argument
// must be the class that the pair's browse opens.
template <class Dialog, class Member>
std::pair<QString, std::function<void(QWidget *)>> blank(const char *warning, Member field)
{
    // The scripted dialogs record warnings in capitals, so the expected text is raised the same
    // way: "Kode Jenis Required" is compared as "KODE JENIS REQUIRED".
    return {QString::fromUtf8(warning).toUpper(), [field](QWidget *w) {
                auto *f = static_cast<Dialog *>(w)->*field;
                // A combo box is deselected, not cleared, since clearing would empty its choices.
                // The test is made at compile time because the text fields have no setItemIndex().
                if constexpr (std::is_same_v<decltype(f), plat::ColumnComboBox *>)
                    f->setItemIndex(-1);
                else
                    f->clear();
            }};
}

// Expected warning for a pair whose message names the kind of record, in the capitals the dialogs
// record. Pairs with the general message use kMissingRecordGeneric instead.
QString missingWord(const QString &word)
{
    return MissingRecordWarning(word).toUpper();
}

// The tests keep references into this list, which stays valid because it is a static local. It is
// built on the first call, and its order gives the index used as test data.
const QList<PairCase> &pairCases()
{
    static const QList<PairCase> cases = {
        {"TfrmPropinsi", "frmPropinsi1", "tbl_propinsi", "f_propinsi_id", "true", "", "f_namapropinsi",
         [](QWidget *w, const QString &t) {
             // The code 77 is the same on insert and update, so the update also shows that a row
             // may be saved again under its own code.
             auto *d = static_cast<TfrmPropinsi1 *>(w);
             d->edtKodePropinsi->setText("77");
             d->edtNamaPropinsi->setText(t);
         },
         [](QWidget *w) { return static_cast<TfrmPropinsi1 *>(w)->edtNamaPropinsi->text(); }, missingWord("Propinsi"), true,
         {blank<TfrmPropinsi1>("Kode Propinsi Required", &TfrmPropinsi1::edtKodePropinsi),
          blank<TfrmPropinsi1>("Nama Propinsi Required", &TfrmPropinsi1::edtNamaPropinsi)}},
        {"TfrmKabupaten", "frmKabupaten1", "tbl_kabupaten", "f_kabupaten_id", "f_propinsi_id = %1", "f_propinsi_id",
         "f_namakabupaten",
         [](QWidget *w, const QString &t) {
             // The province is not filled in here: it comes from the browse's filter, and the test
             // compares the stored f_propinsi_id with FilterKey().
             auto *d = static_cast<TfrmKabupaten1 *>(w);
             d->edtKodeKota->setText("3299");
             d->edtNamaKota->setText(t);
         },
         [](QWidget *w) { return static_cast<TfrmKabupaten1 *>(w)->edtNamaKota->text(); }, missingWord("Kabupaten"), true,
         {blank<TfrmKabupaten1>("Kode Kota Required", &TfrmKabupaten1::edtKodeKota),
          blank<TfrmKabupaten1>("Nama Kota Required", &TfrmKabupaten1::edtNamaKota)}},
        {"TfrmPejabat", "frmPejabat1", "tbl_penandatangan", "f_penandatangan_id", "true", "", "f_otoritas",
         [](QWidget *w, const QString &t) {
             // The code typed here is the row's own key, so the inserted row is found again as 42.
             // The pair expects no warning when a vanished row is opened, just the general one on
             // saving.
             auto *d = static_cast<TfrmPejabat1 *>(w);
             d->edtKode->setValue(42);
             d->edtJabatan->setText(t);
             d->edtPejabat->setText("Eko Prasetyo, S.Kom.");
             // The field's text is for show; the tag carries the staff key that goes into
             // f_dosen_id. Setting the text alone would leave the record without its official.
             SetFieldTag(d->edtPejabat, 15);
         },
         [](QWidget *w) { return static_cast<TfrmPejabat1 *>(w)->edtJabatan->text(); }, QString(), true,
         {blank<TfrmPejabat1>("Jabatan Required", &TfrmPejabat1::edtJabatan),
          blank<TfrmPejabat1>("Nama Pejabat Required", &TfrmPejabat1::edtPejabat)}},
        {"TfrmJenjang", "frmJenjang1", "tbl_jenjangstudi", "f_jenjang_id", "true", "", "f_namajenjang",
         [](QWidget *w, const QString &t) {
             // cmbKode is not touched. The insert is expected to pass without a warning, so the
             // dialog has to open with a national code already selected. The accreditation pair
             // relies on the same.
             auto *d = static_cast<TfrmJenjang1 *>(w);
             d->edtKodeJenjang->setText("D4");
             d->edtNamaJenjang->setText(t);
             d->edtLamaStudi->setText("8");
         },
         [](QWidget *w) { return static_cast<TfrmJenjang1 *>(w)->edtNamaJenjang->text(); }, missingWord("Jenjang"), true,
         {blank<TfrmJenjang1>("Kode Jenjang Studi Required", &TfrmJenjang1::edtKodeJenjang),
          blank<TfrmJenjang1>("Nama Jenjang Studi Required", &TfrmJenjang1::edtNamaJenjang),
          blank<TfrmJenjang1>("Kode Kopertis Required", &TfrmJenjang1::cmbKode)}},
        {"TfrmPredikatLulus", "frmPredikatLulus1", "tbl_predikatlulusan", "f_predikat_id", "f_jenjang_id = %1",
         "f_jenjang_id", "f_predikat",
         [](QWidget *w, const QString &t) {
             // The bounds are filled so that the server gets valid numbers, but they are not in
             // the required list: just the predicate's name has a warning for being blank.
             auto *d = static_cast<TfrmPredikatLulus1 *>(w);
             d->edtPredikat->setText(t);
             d->edtIPKBawah->setText("1.00");
             d->edtIPKAtas->setText("1.99");
         },
         [](QWidget *w) { return static_cast<TfrmPredikatLulus1 *>(w)->edtPredikat->text(); }, missingWord("Predikat"), true,
         {blank<TfrmPredikatLulus1>("Predikat Kelulusan Required", &TfrmPredikatLulus1::edtPredikat)}},
        {"TfrmAkreditasi", "frmAkreditasi1", "tbl_akreditasi", "f_akreditasi_id", "true", "", "f_namaakreditasi",
         [](QWidget *w, const QString &t) { static_cast<TfrmAkreditasi1 *>(w)->edtAkreditasi->setText(t); },
         [](QWidget *w) { return static_cast<TfrmAkreditasi1 *>(w)->edtAkreditasi->text(); }, missingWord("Akreditasi"), true,
         {blank<TfrmAkreditasi1>("Nama Akreditasi Required", &TfrmAkreditasi1::edtAkreditasi),
          blank<TfrmAkreditasi1>("Kode Kopertis Required", &TfrmAkreditasi1::cmbKode)}},
        {"TfrmJenisSMU", "frmJenisSMU1", "tbl_jenissmu", "f_jenissmu_id", "true", "", "f_namajenis",
         [](QWidget *w, const QString &t) {
             auto *d = static_cast<TfrmJenisSMU1 *>(w);
             d->edtKodeJenis->setText("SMAK");
             d->edtDeskripsi->setText(t);
         },
         [](QWidget *w) { return static_cast<TfrmJenisSMU1 *>(w)->edtDeskripsi->text(); },
         kMissingRecordGeneric.toUpper(), true,
         {blank<TfrmJenisSMU1>("Kode Jenis Required", &TfrmJenisSMU1::edtKodeJenis),
          blank<TfrmJenisSMU1>("Deskripsi Required", &TfrmJenisSMU1::edtDeskripsi)}},
        {"TfrmJurusanSMU", "frmJurusanSMU1", "tbl_jurusansmu", "f_jurusansmu_id", "f_jenissmu_id = %1", "f_jenissmu_id",
         "f_namajurusan",
         [](QWidget *w, const QString &t) {
             // The majors' dialog calls its code field edtKodeJenis as well, though it holds the
             // major's code and its warning says "Kode Jurusan Required".
             auto *d = static_cast<TfrmJurusanSMU1 *>(w);
             d->edtKodeJenis->setText("MIPA");
             d->edtDeskripsi->setText(t);
         },
         [](QWidget *w) { return static_cast<TfrmJurusanSMU1 *>(w)->edtDeskripsi->text(); },
         kMissingRecordGeneric.toUpper(), true,
         {blank<TfrmJurusanSMU1>("Kode Jurusan Required", &TfrmJurusanSMU1::edtKodeJenis),
          blank<TfrmJurusanSMU1>("Deskripsi Required", &TfrmJurusanSMU1::edtDeskripsi)}},
        {"TfrmSMU", "frmSMU1", "tbl_smu", "f_smu_id",
         "f_kabupaten_id in (select f_kabupaten_id from tbl_kabupaten where f_propinsi_id = %1)", "", "f_namasmu",
         [](QWidget *w, const QString &t) {
             // Regency and school type are left as the dialog preselects them. That works as long
             // as the province chosen on opening has at least one regency.
             auto *d = static_cast<TfrmSMU1 *>(w);
             d->edtKodeSMU->setText("32739999");
             d->edtNamaSMU->setText(t);
         },
         [](QWidget *w) { return static_cast<TfrmSMU1 *>(w)->edtNamaSMU->text(); }, kMissingRecordGeneric.toUpper(), true,
         {blank<TfrmSMU1>("Kode SMU Required", &TfrmSMU1::edtKodeSMU),
          blank<TfrmSMU1>("Nama SMU Required", &TfrmSMU1::edtNamaSMU),
          blank<TfrmSMU1>("Kabupaten Required", &TfrmSMU1::cmbKabupaten),
          blank<TfrmSMU1>("Jenis SMU Required", &TfrmSMU1::cmbJenisSMU)}},
        {"TfrmPengumuman", "frmPengumuman1", "tbl_pengumuman", "f_serial", "f_otoritas_id = %1", "f_otoritas_id",
         "f_pengumuman",
         [](QWidget *w, const QString &t) { static_cast<TfrmPengumuman1 *>(w)->edtPengumuman->setPlainText(t); },
         [](QWidget *w) { return static_cast<TfrmPengumuman1 *>(w)->edtPengumuman->toPlainText(); }, missingWord(""),
         false, {blank<TfrmPengumuman1>("Pengumuman Harus DiEntri terlebih Dahulu", &TfrmPengumuman1::edtPengumuman)}},
    };
    return cases;
}

// The main window's header picture, for the pictures of a browse.
class PictureShell : public ShellServices {
public:
    // Built from the source directory fixed at compile time, so the picture is found whatever
    // directory the test runs from.
    QPixmap headerPicture() const override { return QPixmap(QStringLiteral(RUV_TEST_SOURCE_DIR "/../../app/bitmap/header.jpg")); }
};

} // namespace

// The first two tests run over pairCases() and cover what the pairs share; the others open one
// browse through the fixture and check its own behaviour. A typical test prepares rows in SQL,
// registers a dialog handler, triggers the browse, and then compares both the grid and the table.
// Handlers must be registered before the call that opens the dialog, since that call returns after
// the dialog has closed.
class TestRefdataPairs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Has to run before the first FindFormClass(), which looks the browses up by class name.
    void initTestCase() { RegisterRefdataForms(); }
    // Qt Test calls init() and cleanup() around each data row as well, so the pairs of a
    // table-driven test do not share a fixture state.
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void everyPairListsLoadsInsertsUpdatesAndDeletes_data();
    void everyPairListsLoadsInsertsUpdatesAndDeletes();
    void everyPairWarnsOfBlankRequiredFieldsInOrderAndWritesNothing_data();
    void everyPairWarnsOfBlankRequiredFieldsInOrderAndWritesNothing();

    void signatoriesShowTheirCodeAndAreListedByIt();
    void changingASignatorysCodeMovesTheRow_data();
    void changingASignatorysCodeMovesTheRow();
    void signatoryOfficialComesFromTheStaffLookup();

    void levelAndPredicateEditsKeepTheInsertionTimeAccreditationRenewsIt();
    void storedNationalCodeIsShownAndKeptOnSave();
    void saveWithoutNationalCodeWarnsAndWritesNothing();
    void predicateBoundsAreListedWithTwoDecimalsUnderTheirLevelOnly();
    void predicateBoundThatIsNoNumberIsRefusedByTheServer();

    void newSchoolCanOnlyGetARegencyOfTheChosenProvince();
    void movingASchoolToAnotherRegencyShowsItsNewTown();
    void schoolWithoutRegencyWarnsAndWritesNothing();
    void schoolTypeStillUsedIsRefusedByTheServer();

    void newAnnouncementStartsTodayAndExpiresAWeekLater();
    void announcementRowsGrowWithTheirLinesAndDatesUseShortMonths();
    void deletingTickedAnnouncementsRemovesExactlyThoseAndReloads();
    void cancelledOrEmptyTickDeleteRemovesNothing();
    void announcementsAreListedUnderTheirOwnGroupOnly();

    void schoolBrowseWithProvinceFilterPicture();

private:
    RefdataFixture f;
};

// Passes the index into pairCases() and not the case itself, which holds functions and is no type
// known to QTest's columns. The row is named after the form class, so a failure names its pair.
void TestRefdataPairs::everyPairListsLoadsInsertsUpdatesAndDeletes_data()
{
    QTest::addColumn<int>("pair");
    for (int i = 0; i < pairCases().size(); ++i)
        QTest::newRow(pairCases().at(i).formClass.toLatin1().constData()) << i;
}

// Follows one row through its life: counted list, insert, reload and update, delete, then a save
// on a row that was removed behind the browse's back. Expected values come from SQL on the same
// tables, so the test does not depend on how many demo rows a pair has.
void TestRefdataPairs::everyPairListsLoadsInsertsUpdatesAndDeletes()
{
    QFETCH(int, pair);
    const PairCase &c = pairCases().at(pair);

    // list: what the menu opens shows the rows of the chosen parent, numbered
    const FormFactory factory = FindFormClass(c.formClass);
    QVERIFY(factory);
    auto *b = qobject_cast<TRefBrowse *>(factory());
    // Handed to the fixture before the checks, because a failing QVERIFY leaves the function at
    // once.
    f.forms << b;
    QVERIFY(b);
    QCOMPARE(b->objectName(), c.formClass.mid(1));
    const QString parent = b->FilterKey();
    // arg() is applied just where there is a placeholder, as Qt warns about a surplus argument.
    // With parent 12, "f_propinsi_id = %1" becomes "f_propinsi_id = 12", while "true" is used as
    // it stands.
    const QString where = c.listedWhere.contains(QLatin1String("%1")) ? c.listedWhere.arg(parent) : c.listedWhere;
    const int listed = f.count(QStringLiteral("select count(*) from %1 where %2").arg(c.table, where));
    QCOMPARE(dataRows(b->Grid), listed);
    // Row 0 is the heading, so the last data row has the index of the row count: with 14 rows,
    // cell(0, 14) must read "14". An empty list has no such row.
    if (listed > 0)
        QCOMPARE(b->Grid->cell(0, listed), QString::number(listed));

    // insert, under the chosen parent
    f.onDialog<QWidget>(c.dialog, [&](QWidget *d) {
        // Runs while btnTambahClick() below has the dialog open; nothing is filled in at this
        // point.
        c.fill(d, QStringLiteral("UJI TAMBAH"));
        static_cast<TRefEdit *>(d)->btnSimpanClick();
    });
    b->btnTambahClick();
    // Errors hold what the server refused and messages hold the warnings. Printing them here shows
    // why a save failed before the key lookup below comes back empty.
    QVERIFY2(f.dialogs->errors().isEmpty(), qPrintable(f.dialogs->errors().join('\n')));
    QVERIFY2(f.dialogs->messages().isEmpty(), qPrintable(f.dialogs->messages().join('\n')));
    // The key is looked up by the text just saved, as most pairs do not choose their own key.
    const QString key = f.scalar(QStringLiteral("select %1 from %2 where %3 = 'UJI TAMBAH'").arg(c.key, c.table, c.textColumn));
    QVERIFY(!key.isEmpty());
    QCOMPARE(dataRows(b->Grid), listed + 1);
    // Proves that the new row was stored under the parent chosen in the filter, not merely shown
    // there.
    if (!c.parent.isEmpty())
        QCOMPARE(f.scalar(QStringLiteral("select %1 from %2 where %3 = %4").arg(c.parent, c.table, c.key, key)), parent);
    // Joining with || gives null if either column is null, so one comparison covers both the
    // workstation and the user.
    if (c.audit)
        QCOMPARE(f.scalar(QStringLiteral("select f_komputer || '/' || f_username from %1 where %2 = %3").arg(c.table, c.key, key)),
                 QStringLiteral("WS-TEST-07/tester"));

    // load and update the row just added
    if (c.audit)
        f.db->exec(QStringLiteral("UPDATE %1 SET f_username = 'other' WHERE %2 = %3").arg(c.table, c.key, key));
    // Moves the grid to the new row, which may stand anywhere in the list's order.
    QVERIFY(selectKey(b->Grid, key));
    QString loaded;
    f.onDialog<QWidget>(c.dialog, [&](QWidget *d) {
        // Read before fill() overwrites the field, and compared after the dialog has closed, where
        // a failure ends the test and not just the handler.
        loaded = c.read(d);
        c.fill(d, QStringLiteral("UJI UBAH"));
        static_cast<TRefEdit *>(d)->btnSimpanClick();
    });
    // Return on a row opens the same dialog as adding does, but loaded with that row.
    b->GridKeyDown(Qt::Key_Return);
    QCOMPARE(loaded, QStringLiteral("UJI TAMBAH"));
    QCOMPARE(f.scalar(QStringLiteral("select %1 from %2 where %3 = %4").arg(c.textColumn, c.table, c.key, key)),
             QStringLiteral("UJI UBAH"));
    // The update must leave the parent alone; a dialog that wrote an empty or different parent
    // would move the row out of the list.
    if (!c.parent.isEmpty())
        QCOMPARE(f.scalar(QStringLiteral("select %1 from %2 where %3 = %4").arg(c.parent, c.table, c.key, key)), parent);
    // The user was set to 'other' in SQL before the edit, so 'tester' here can come from the
    // update alone and not from the earlier insert.
    if (c.audit)
        QCOMPARE(f.scalar(QStringLiteral("select f_username from %1 where %2 = %3").arg(c.table, c.key, key)),
                 QStringLiteral("tester"));
    QVERIFY(b->Grid->rowTexts(rowOfKey(b->Grid, key)).contains(QStringLiteral("UJI UBAH")) || c.table == "tbl_pengumuman");

    // delete, after the question
    QVERIFY(selectKey(b->Grid, key));
    // No answer is queued, so the question gets the scripted dialogs' standard answer, which has
    // to be yes for the row to go.
    b->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(f.count(QStringLiteral("select count(*) from %1 where %2 = %3").arg(c.table, c.key, key)), 0);
    // Back to the count taken at the start, which also shows that the browse reloaded after the
    // delete.
    QCOMPARE(dataRows(b->Grid), listed);
    QCOMPARE(rowOfKey(b->Grid, key), -1);

    // the row another workstation deleted: the pair's warning (or none) on opening, and a save
    // that finds nothing to update says so instead of passing in silence
    if (listed == 0)
        return;
    // Column 1 holds the key in these browses, visible or not; row 1 is the first data row.
    const QString other = b->Grid->cell(1, 1);
    QVERIFY(!other.isEmpty());
    // The arguments are column, then row. The grid still shows this row after the delete below,
    // which is the situation of an operator with an outdated list.
    b->Grid->setCurrentCell(2, 1);
    // In PostgreSQL the replica role keeps ordinary triggers from firing, foreign key checks among
    // them, so a row that others refer to can still be deleted.
    f.db->exec(QStringLiteral("SET session_replication_role = replica; DELETE FROM %1 WHERE %2 = %3")
                   .arg(c.table, c.key, other));
    f.dialogs->clear();
    QStringList onOpen;
    f.onDialog<QWidget>(c.dialog, [&](QWidget *d) {
        // Copied before the save adds its own warning, so that the two moments can be checked
        // apart.
        onOpen = f.dialogs->messages();
        c.fill(d, QStringLiteral("UJI HILANG"));
        static_cast<TRefEdit *>(d)->btnSimpanClick();
    });
    b->GridKeyDown(Qt::Key_Return);
    // The signatories have no warning on opening, so an empty list is expected for them.
    QCOMPARE(onOpen, c.missing.isEmpty() ? QStringList() : QStringList{c.missing});
    QVERIFY2(!f.dialogs->messages().isEmpty(), "the save of a vanished row gave no warning");
    // The last message belongs to the save. Where the pair has no wording of its own the general
    // one is expected: the signatories stay silent on opening and warn here.
    QCOMPARE(f.dialogs->messages().last(), c.missing.isEmpty() ? kMissingRecordGeneric.toUpper() : c.missing);
    // A save that turned into an insert when its update found nothing would leave this text
    // behind.
    QCOMPARE(f.count(QStringLiteral("select count(*) from %1 where %2 = 'UJI HILANG'").arg(c.table, c.textColumn)), 0);
    // The vanished row must also be gone from the grid, so the browse has to reload even though
    // the save failed.
    QCOMPARE(rowOfKey(b->Grid, other), -1);
}

// Same pairs and row names as the first table, so a new entry in pairCases() is covered by both
// tests.
void TestRefdataPairs::everyPairWarnsOfBlankRequiredFieldsInOrderAndWritesNothing_data()
{
    everyPairListsLoadsInsertsUpdatesAndDeletes_data();
}

// Field k and every later one left blank: the warning of field k alone, nothing written.
void TestRefdataPairs::everyPairWarnsOfBlankRequiredFieldsInOrderAndWritesNothing()
{
    QFETCH(int, pair);
    const PairCase &c = pairCases().at(pair);
    QVERIFY(!c.required.isEmpty());
    auto *b = qobject_cast<TRefBrowse *>(FindFormClass(c.formClass)());
    f.forms << b;
    QVERIFY(b);
    // Counted over the whole table and not just the listed rows, so a row stored under a wrong
    // parent would be noticed too.
    const int before = f.count(QStringLiteral("select count(*) from %1").arg(c.table));
    // For the levels, k = 1 keeps the code D4 but blanks the name and the national code, and the
    // name's warning must come up. This pins the order of the checks as well as their wording.
    for (int k = 0; k < c.required.size(); ++k) {
        f.dialogs->clear();
        f.onDialog<QWidget>(c.dialog, [&](QWidget *d) {
            // Everything is filled first and then blanked from field k on; the other way round,
            // fill() would undo the blanks.
            c.fill(d, QStringLiteral("UJI WAJIB"));
            for (int i = k; i < c.required.size(); ++i)
                c.required.at(i).second(d);
            static_cast<TRefEdit *>(d)->btnSimpanClick();
        });
        b->btnTambahClick();
        // The whole list is compared, so a second warning from a later field fails the test too.
        QCOMPARE(f.dialogs->messages(), QStringList{c.required.at(k).first});
        QCOMPARE(f.count(QStringLiteral("select count(*) from %1").arg(c.table)), before);
    }
}

// The signatory tests' own officials, stored out of code order, in place of the demo's.
static void onlyTheseSignatories(RefdataFixture &f)
{
    // The rows go in with codes 4, 1, 5, 3, 2, so a browse that showed them in stored order would
    // not give 1 to 5. The officials are joined by their staff number, and one that is absent from
    // tbl_pegawai would silently drop its row.
    f.db->exec(QStringLiteral(
        "delete from tbl_penandatangan; insert into tbl_penandatangan (f_penandatangan_id, f_otoritas, f_dosen_id) "
        "select v.kode, v.jabatan, p.f_pegawai_id from (values (4, 'KEPALA BIRO ADMINISTRASI AKADEMIK', "
        "'198005212006042001', 1), (1, 'REKTOR', '196807171994031001', 2), (5, 'KEPALA BAGIAN KEUANGAN', "
        "'198306062009121001', 3), (3, 'WAKIL REKTOR II BIDANG KEUANGAN', '197911232005012002', 4), "
        "(2, 'WAKIL REKTOR I BIDANG AKADEMIK', '197203151998031002', 5)) as v (kode, jabatan, nip, urut) "
        "join tbl_pegawai p on p.f_nip = v.nip order by v.urut"));
}

void TestRefdataPairs::signatoriesShowTheirCodeAndAreListedByIt()
{
    onlyTheseSignatories(f);
    auto *b = f.open<TfrmPejabat>();
    QCOMPARE(b->windowTitle(), QStringLiteral("Setup Pejabat"));
    QCOMPARE(b->Grid->rowTexts(0), (QStringList{"No", "Nomor Kode", "Pejabat", "Nama Pejabat", "Komputer", "Nama User", "Tanggal"}));
    // Here the key is the code the operator works with, so column 1 must be visible, unlike the ID
    // column of the predicates or school types.
    QVERIFY(b->Grid->colWidth(1) > 0);
    QVERIFY(!b->Grid->isColumnHidden(1));
    QCOMPARE(columnTexts(b->Grid, 1), (QStringList{"1", "2", "3", "4", "5"}));
    QCOMPARE(b->Grid->cell(2, 1), QStringLiteral("REKTOR"));
    // The table stores just a staff key; the full name with its titles is read from the staff
    // record.
    QCOMPARE(b->Grid->cell(3, 1), QStringLiteral("Prof. Dr. H. Suharto, S.E., M.Si."));
    // The mask drops the vertical part of the alignment, which is not under test here.
    for (int c : {2, 3, 4, 5})
        QCOMPARE(b->Grid->cellAlignment(c, 1) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

void TestRefdataPairs::changingASignatorysCodeMovesTheRow_data()
{
    // The second column is the expected code list after the save: 1,2,3,4,5 with 3 changed to 7
    // reads 1,2,4,5,7. The second case saves without a new code and must not be taken for a
    // duplicate.
    QTest::addColumn<int>("newCode");
    QTest::addColumn<QString>("codes");
    QTest::newRow("code 3 becomes 7") << 7 << "1,2,4,5,7";
    QTest::newRow("code 3 kept") << 3 << "1,2,3,4,5";
}

// The code is the primary key, so the save has to find the row by the code it was loaded with and
// write the new one.
void TestRefdataPairs::changingASignatorysCodeMovesTheRow()
{
    QFETCH(int, newCode);
    QFETCH(QString, codes);
    onlyTheseSignatories(f);
    auto *b = f.open<TfrmPejabat>();
    QVERIFY(selectKey(b->Grid, QStringLiteral("3")));
    f.onDialog<TfrmPejabat1>(QStringLiteral("frmPejabat1"), [&](TfrmPejabat1 *d) {
        QCOMPARE(d->edtKode->value(), 3);
        QCOMPARE(d->edtJabatan->text(), QStringLiteral("WAKIL REKTOR II BIDANG KEUANGAN"));
        QCOMPARE(d->edtPejabat->text(), QStringLiteral("Dr. Ratna Kusumawati, S.E., M.M."));
        d->edtKode->setValue(newCode);
        d->edtJabatan->setText(QStringLiteral("WAKIL REKTOR II"));
        d->btnSimpanClick();
    });
    b->GridKeyDown(Qt::Key_Return);
    // Read from the grid after its reload, so the moved row must also stand in its new place.
    QCOMPARE(columnTexts(b->Grid, 1).join(','), codes);
    QCOMPARE(f.scalar(QStringLiteral("select f_otoritas from tbl_penandatangan where f_penandatangan_id = %1").arg(newCode)),
             QStringLiteral("WAKIL REKTOR II"));
    // Exactly one row with the new title: a save that inserted a copy under the new code would
    // leave more than the intended record.
    QCOMPARE(f.count("select count(*) from tbl_penandatangan where f_otoritas = 'WAKIL REKTOR II'"), 1);
}

void TestRefdataPairs::signatoryOfficialComesFromTheStaffLookup()
{
    auto *b = f.open<TfrmPejabat>();
    // Looked up by staff number, so the test does not rely on the key the demo data happens to
    // give.
    const QString staffId = f.scalar("select f_pegawai_id from tbl_pegawai where f_nip = '199609092022032001'");
    // Stands in for the operator's search: the handler is called when the search dialog would be
    // shown, delivers a pick and reports acceptance.
    f.dialogs->modalHandlers[QStringLiteral("TfrmSearchPegawai")] = [&](QWidget *w) {
        const quint8 code = static_cast<lookup::SearchDialog *>(w)->CallerCode();
        // QCOMPARE returns without a value when it fails, which a handler returning int cannot do,
        // so it is wrapped in a lambda of its own.
        [&] { QCOMPARE(code, quint8(8)); }();
        // The pick is sent with the caller's code, which tells the receiver which field asked. Its
        // values are the key, the staff number and the name; the name ends up in the text and the
        // key in the tag.
        DeliverLookupPick(Lookup::Staff, code, {staffId, "199609092022032001", "Lestari Wulandari, S.Pd."});
        return int(QDialog::Accepted);
    };
    f.onDialog<TfrmPejabat1>(QStringLiteral("frmPejabat1"), [&](TfrmPejabat1 *d) {
        QCOMPARE(d->edtKode->minimum(), 0);
        QCOMPARE(d->edtKode->maximum(), 100);
        QCOMPARE(d->edtKode->value(), 0);
        // The official cannot be typed in, which keeps the shown name and the tag from drifting
        // apart.
        QVERIFY(d->edtPejabat->isReadOnly());
        QCOMPARE(d->edtPejabat->toolTip(), QStringLiteral("Klik Ganda Untuk Menganti Data"));
        d->edtKode->setValue(9);
        d->edtJabatan->setText(QStringLiteral("KEPALA PERPUSTAKAAN"));
        d->edtJabatan->setFocus();
        d->btnSimpanClick();  // no official picked yet
        QCOMPARE(f.dialogs->messages(), QStringList{"NAMA PEJABAT REQUIRED"});
        QCOMPARE(d->focusWidget(), d->edtJabatan);  // the focus stays
        // The search runs inside the click, so the pick has arrived when the next line reads the
        // field.
        d->SpeedButton1->click();
        QCOMPARE(d->edtPejabat->text(), QStringLiteral("Lestari Wulandari, S.Pd."));
        QCOMPARE(FieldTag(d->edtPejabat), staffId.toInt());
        // Second save of the same dialog: the refused one above must have left it open with its
        // other values intact.
        d->btnSimpanClick();
    });
    b->btnTambahClick();
    QCOMPARE(f.scalar("select f_dosen_id from tbl_penandatangan where f_penandatangan_id = 9"), staffId);
    QCOMPARE(b->Grid->cell(3, rowOfKey(b->Grid, "9")), QStringLiteral("Lestari Wulandari, S.Pd."));
}

void TestRefdataPairs::levelAndPredicateEditsKeepTheInsertionTimeAccreditationRenewsIt()
{
    // Gives the rows of three tables the same old stamp, so whatever differs after a save was
    // written by that save.
    f.db->exec(QStringLiteral(
        "UPDATE tbl_jenjangstudi SET f_tanggalupdate = '2020-01-02 03:04', f_komputer = 'OLD', f_username = 'old';"
        "UPDATE tbl_predikatlulusan SET f_tanggalupdate = '2020-01-02 03:04', f_komputer = 'OLD', f_username = 'old';"
        "UPDATE tbl_akreditasi SET f_tanggalupdate = '2020-01-02 03:04', f_komputer = 'OLD', f_username = 'old'"));
    // Saves the first row unchanged and returns its last three cells: workstation, user and time.
    // They are counted from the right because the browses differ in width; with the predicates'
    // nine columns they are 6, 7 and 8.
    const auto saveFirstRow = [&](TRefBrowse *b, const QString &dialog) {
        b->Grid->setCurrentCell(2, 1);
        f.onDialog<TRefEdit>(dialog, [](TRefEdit *d) { d->btnSimpanClick(); });
        b->GridKeyDown(Qt::Key_Return);
        return QStringList{b->Grid->cell(b->Grid->colCount() - 3, 1), b->Grid->cell(b->Grid->colCount() - 2, 1),
                           b->Grid->cell(b->Grid->colCount() - 1, 1)};
    };
    // Workstation and user are those of the save, while the time is still the one planted above.
    QCOMPARE(saveFirstRow(f.open<TfrmJenjang>(), "frmJenjang1"), (QStringList{"WS-TEST-07", "tester", "02/01/2020 03:04"}));
    QCOMPARE(saveFirstRow(f.open<TfrmPredikatLulus>(), "frmPredikatLulus1"),
             (QStringList{"WS-TEST-07", "tester", "02/01/2020 03:04"}));
    const QStringList accreditation = saveFirstRow(f.open<TfrmAkreditasi>(), "frmAkreditasi1");
    QCOMPARE(accreditation.mid(0, 2), (QStringList{"WS-TEST-07", "tester"}));
    // The renewed time is that of the test run, so it can just be shown to differ from the old
    // one.
    QVERIFY(accreditation.at(2) != QStringLiteral("02/01/2020 03:04"));
    QVERIFY(f.dialogs->errors().isEmpty());
}

void TestRefdataPairs::storedNationalCodeIsShownAndKeptOnSave()
{
    auto *b = f.open<TfrmAkreditasi>();
    const QString key = f.scalar("select f_akreditasi_id from tbl_akreditasi where f_namaakreditasi = 'B'");
    QVERIFY(selectKey(b->Grid, key));
    f.onDialog<TfrmAkreditasi1>(QStringLiteral("frmAkreditasi1"), [](TfrmAkreditasi1 *d) {
        // Column 0 is the code that gets stored, column 1 its description.
        QCOMPARE(d->cmbKode->columnText(0), QStringLiteral("B"));
        QCOMPARE(d->cmbKode->columnText(1), QStringLiteral("TERAKREDITASI B"));
        // Just the name is changed. The code B must come back from the combo box, so a dialog that
        // failed to select it on loading would lose it or be refused.
        d->edtAkreditasi->setText(QStringLiteral("B (BAIK SEKALI)"));
        d->btnSimpanClick();
    });
    b->GridKeyDown(Qt::Key_Return);
    QCOMPARE(f.scalar("select f_namaakreditasi || '/' || f_kodekopertis from tbl_akreditasi where f_akreditasi_id = " + key),
             QStringLiteral("B (BAIK SEKALI)/B"));

    auto *levels = f.open<TfrmJenjang>();
    const QString s1 = f.scalar("select f_jenjang_id from tbl_jenjangstudi where f_kodejenjang = 'S1'");
    QVERIFY(selectKey(levels->Grid, s1));
    f.onDialog<TfrmJenjang1>(QStringLiteral("frmJenjang1"), [](TfrmJenjang1 *d) {
        QCOMPARE(d->cmbKode->columnText(0), QStringLiteral("C"));
        QCOMPARE(d->edtLamaStudi->text(), QStringLiteral("8"));
        // The other direction: a newly chosen code replaces the stored C.
        d->cmbKode->selectByKey(0, QStringLiteral("D"));
        d->btnSimpanClick();
    });
    levels->GridKeyDown(Qt::Key_Return);
    QCOMPARE(f.scalar("select f_kodekopertis from tbl_jenjangstudi where f_jenjang_id = " + s1), QStringLiteral("D"));
}

void TestRefdataPairs::saveWithoutNationalCodeWarnsAndWritesNothing()
{
    // X9 is a value the national list does not offer, which leaves the combo box without a
    // selection when the row is loaded.
    f.db->exec(QStringLiteral("UPDATE tbl_jenjangstudi SET f_kodekopertis = 'X9' WHERE f_kodejenjang = 'S2'"));
    auto *b = f.open<TfrmJenjang>();
    QVERIFY(selectKey(b->Grid, f.scalar("select f_jenjang_id from tbl_jenjangstudi where f_kodejenjang = 'S2'")));
    f.onDialog<TfrmJenjang1>(QStringLiteral("frmJenjang1"), [](TfrmJenjang1 *d) {
        QCOMPARE(d->cmbKode->itemIndex(), -1);  // the stored code is not in the national list
        d->edtNamaJenjang->setText(QStringLiteral("MAGISTER BARU"));
        d->btnSimpanClick();
        // The dialog must not close as accepted, or the browse would go on as if the row had been
        // saved.
        QVERIFY(d->result() != QDialog::Accepted);
    });
    b->GridKeyDown(Qt::Key_Return);
    QCOMPARE(f.dialogs->messages(), QStringList{"KODE KOPERTIS REQUIRED"});
    // The changed name must not reach the table: the check stops the whole save, not just the
    // code.
    QCOMPARE(f.count("select count(*) from tbl_jenjangstudi where f_namajenjang = 'MAGISTER BARU'"), 0);
}

void TestRefdataPairs::predicateBoundsAreListedWithTwoDecimalsUnderTheirLevelOnly()
{
    // Level 0 gets f_urutan 0, which would put it at the head of a list ordered by that column,
    // and a predicate of its own. If the browse offered it, the checks below would see it.
    f.db->exec(QStringLiteral(
        "INSERT INTO tbl_jenjangstudi (f_jenjang_id, f_kodejenjang, f_namajenjang, f_urutan) VALUES (0, '-', 'TANPA JENJANG', 0);"
        "INSERT INTO tbl_predikatlulusan (f_predikat, f_batasipkbawah, f_batasipkatas, f_jenjang_id) VALUES ('NOL', 0, 1, 0)"));
    auto *b = f.open<TfrmPredikatLulus>();
    QCOMPARE(b->windowTitle(), QStringLiteral("Setup Predikat Kelulusan"));
    QCOMPARE(b->btnBrowse->text(), QStringLiteral("&Browse"));
    // level 0 is left out of the choice; the first level in list order is chosen
    for (int i = 0; i < b->cmbJenjang->count(); ++i)
        QVERIFY(b->cmbJenjang->columnText(0, i) != QStringLiteral("0"));
    // Without an index, columnText() reads the current entry, here the one selected on opening.
    QCOMPARE(b->cmbJenjang->columnText(1), QStringLiteral("D3"));
    b->cmbJenjang->selectByKey(1, QStringLiteral("S1"));
    // Called directly because selecting from code does not stand for the operator's click; this
    // loads the predicates of S1.
    b->cmbJenjangClick();
    QCOMPARE(b->Grid->rowTexts(0), (QStringList{"No", "ID PREDIKAT", "Predikat Lulus", "Graduate Classification",
                                                "Batas IPK Bawah", "Batas IPK Atas", "Komputer", "Nama User", "Tanggal"}));
    QVERIFY(b->Grid->isColumnHidden(1));

    f.onDialog<TfrmPredikatLulus1>(QStringLiteral("frmPredikatLulus1"), [](TfrmPredikatLulus1 *d) {
        QCOMPARE(d->edtJenjang->text(), QStringLiteral("S1"));
        QVERIFY(!d->edtJenjang->isEnabled());
        QCOMPARE(d->focusWidget(), d->edtPredikat);
        d->edtPredikat->setText(QStringLiteral("CUKUP"));
        // Typed with one decimal to show that the list gives two. The list also drops the zero
        // before the point, so 0.5 is shown as .50.
        d->edtIPKBawah->setText(QStringLiteral("0.5"));
        d->edtIPKAtas->setText(QStringLiteral("1.99"));
        d->btnSimpanClick();
    });
    b->btnTambahClick();
    // CUKUP is the last row stored yet stands first: the list runs by the lower bound, .50 before
    // 2.00, 2.76 and 3.51.
    QCOMPARE(columnTexts(b->Grid, 2), (QStringList{"CUKUP", "MEMUASKAN", "SANGAT MEMUASKAN", "DENGAN PUJIAN"}));
    QCOMPARE(columnTexts(b->Grid, 4), (QStringList{".50", "2.00", "2.76", "3.51"}));
    QCOMPARE(columnTexts(b->Grid, 5), (QStringList{"1.99", "2.75", "3.50", "4.00"}));
    for (int c : {3, 4})
        QCOMPARE(b->Grid->cellAlignment(c, 1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(b->Grid->cellAlignment(2, 1) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    // the dialog shows the bounds as the list does; an edit stays under the listed level
    b->Grid->setCurrentCell(2, 1);
    f.onDialog<TfrmPredikatLulus1>(QStringLiteral("frmPredikatLulus1"), [](TfrmPredikatLulus1 *d) {
        // Loaded in the list's form, without the leading zero, and saved again untouched, so the
        // dialog must accept its own way of writing it.
        QCOMPARE(d->edtIPKBawah->text(), QStringLiteral(".50"));
        QCOMPARE(d->edtIPKAtas->text(), QStringLiteral("1.99"));
        d->edtIPKAtas->setText(QStringLiteral("1.9"));
        d->btnSimpanClick();
    });
    b->GridKeyDown(Qt::Key_Return);
    // The typed 1.9 is read back from the server as 1.90, and the level is still the one in the
    // filter.
    QCOMPARE(f.scalar("select f_batasipkatas || '/' || f_jenjang_id from tbl_predikatlulusan where f_predikat = 'CUKUP'"),
             "1.90/" + b->FilterKey());
    const QStringList before = columnTexts(b->Grid, 2);
    // The button reloads the same level, so the list must come out unchanged.
    b->btnBrowse->click();
    QCOMPARE(columnTexts(b->Grid, 2), before);
}

void TestRefdataPairs::predicateBoundThatIsNoNumberIsRefusedByTheServer()
{
    auto *b = f.open<TfrmPredikatLulus>();
    f.onDialog<TfrmPredikatLulus1>(QStringLiteral("frmPredikatLulus1"), [](TfrmPredikatLulus1 *d) {
        d->edtPredikat->setText(QStringLiteral("ISTIMEWA"));
        // A decimal comma passes the dialog's checks, which look for blanks in the predicate's
        // name and not at the bounds. The refusal comes from the database and is recorded as an
        // error, not as a warning.
        d->edtIPKBawah->setText(QStringLiteral("3,9"));
        d->edtIPKAtas->setText(QStringLiteral("4.00"));
        d->btnSimpan->click();
        // A refused statement must leave the dialog unaccepted, so that the operator can correct
        // the bound.
        QVERIFY(d->result() != QDialog::Accepted);
    });
    b->btnTambahClick();
    QCOMPARE(f.dialogs->errors().size(), 1);
    QCOMPARE(f.count("select count(*) from tbl_predikatlulusan where f_predikat = 'ISTIMEWA'"), 0);
}

void TestRefdataPairs::newSchoolCanOnlyGetARegencyOfTheChosenProvince()
{
    auto *b = f.open<TfrmSMU>();
    QCOMPARE(b->Grid->rowTexts(0), (QStringList{"No", "ID", "Kode SMU", "Nama SMU", "Lokasi Kota", "Jenis", "Komputer",
                                                "Nama User", "Tanggal"}));
    // The combo box is keyed by the row's id in column 0, so the id is first found from the
    // national code.
    const QString bali = f.scalar("select f_propinsi_id from tbl_propinsi where f_kodepropinsi = '51'");
    b->cmbPropinsi->selectByKey(0, bali);
    b->cmbPropinsiClick();
    // The number of schools the demo data holds for this province; it changes with that data, as
    // do the two regencies expected below.
    QCOMPARE(dataRows(b->Grid), 14);
    QVERIFY(columnTexts(b->Grid, 4).contains(QStringLiteral("KAB. BADUNG")));
    QVERIFY(columnTexts(b->Grid, 5).contains(QStringLiteral("MADRASAH ALIYAH")));

    QStringList offered;
    f.onDialog<TfrmSMU1>(QStringLiteral("frmSMU1"), [&](TfrmSMU1 *d) {
        // Collects the names the dialog offers; they are compared after it has closed.
        for (int i = 0; i < d->cmbKabupaten->count(); ++i)
            offered << d->cmbKabupaten->columnText(2, i);
        d->cmbKabupaten->selectByKey(1, QStringLiteral("5103"));
        d->cmbJenisSMU->selectByKey(1, QStringLiteral("SMK"));
        d->edtKodeSMU->setText(QStringLiteral("51030099"));
        d->edtNamaSMU->setText(QStringLiteral("SMK PARIWISATA KUTA"));
        d->edtAlamat->setText(QStringLiteral("JL. RAYA KUTA NO. 5"));
        d->edtKodepos->setText(QStringLiteral("80361"));
        d->edtTelepon->setText(QStringLiteral("0361-751234"));
        d->edtFaks->setText(QStringLiteral("0361-751235"));
        d->btnSimpanClick();
    });
    b->btnTambahClick();
    QCOMPARE(offered, (QStringList{"KAB. BADUNG", "KOTA DENPASAR"}));
    // One string covers regency, type and contact fields. A null in any of them would make the
    // whole result null, so a field that was not written cannot pass unnoticed.
    QCOMPARE(f.scalar("select fn_namakota(f_kabupaten_id) || '/' || fn_jenissmu(f_jenissmu_id) || '/' || f_kodepos || '/' "
                      "|| f_notelepon || '/' || f_nofax || '/' || f_alamat from tbl_smu where f_kodesmu = '51030099'"),
             QStringLiteral("KAB. BADUNG/SEKOLAH MENENGAH KEJURUAN/80361/0361-751234/0361-751235/JL. RAYA KUTA NO. 5"));
    // One more than the 14 above: the new school belongs to the province still chosen in the
    // filter.
    QCOMPARE(dataRows(b->Grid), 15);
}

void TestRefdataPairs::movingASchoolToAnotherRegencyShowsItsNewTown()
{
    auto *b = f.open<TfrmSMU>();
    // Takes a school of regency 3273 inside the province the browse opened with, so its row is
    // sure to be listed. The regency it moves to must lie in the same province, or the row would
    // leave the list.
    const QString school = f.scalar("select f_smu_id from v_smu where f_propinsi_id = " + b->FilterKey() +
                                    " and f_kodekabupaten = '3273' order by f_kodesmu limit 1");
    QVERIFY(selectKey(b->Grid, school));
    f.onDialog<TfrmSMU1>(QStringLiteral("frmSMU1"), [](TfrmSMU1 *d) {
        QCOMPARE(d->cmbKabupaten->columnText(1), QStringLiteral("3273"));
        QCOMPARE(d->cmbJenisSMU->columnText(1), QStringLiteral("SMA"));
        d->cmbKabupaten->selectByKey(1, QStringLiteral("3277"));
        d->cmbJenisSMU->selectByKey(1, QStringLiteral("MA"));
        d->btnSimpanClick();
    });
    b->GridKeyDown(Qt::Key_Return);
    // Looked up again by key, as the reload may have moved the row. A result above 0 excludes both
    // the heading and the -1 for a key not found.
    const int row = rowOfKey(b->Grid, school);
    QVERIFY(row > 0);
    QCOMPARE(b->Grid->cell(4, row), QStringLiteral("KOTA CIMAHI"));
    QCOMPARE(b->Grid->cell(5, row), QStringLiteral("MADRASAH ALIYAH"));

    // deleting a school renumbers the list
    const int rows = dataRows(b->Grid);
    b->Grid->setCurrentCell(2, row);
    b->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(dataRows(b->Grid), rows - 1);
    // If 20 rows were listed, the last of the remaining 19 must now be numbered 19, with no gap
    // where the school was.
    QCOMPARE(b->Grid->cell(0, rows - 1), QString::number(rows - 1));
    QCOMPARE(f.count("select count(*) from tbl_smu where f_smu_id = " + school), 0);
}

void TestRefdataPairs::schoolWithoutRegencyWarnsAndWritesNothing()
{
    // A province without regencies, with an order number of 0 so that it is the one chosen when
    // the browse opens.
    f.db->exec(QStringLiteral("INSERT INTO tbl_propinsi (f_kodepropinsi, f_namapropinsi, f_urutanpropinsi) "
                              "VALUES ('65', 'KALIMANTAN UTARA', 0)"));
    auto *b = f.open<TfrmSMU>();
    QCOMPARE(b->cmbPropinsi->columnText(1), QStringLiteral("65"));
    QVERIFY(b->Grid->isEmptyList());
    f.onDialog<TfrmSMU1>(QStringLiteral("frmSMU1"), [](TfrmSMU1 *d) {
        // Nothing to choose from, so the dialog cannot preselect a regency as it does elsewhere.
        QCOMPARE(d->cmbKabupaten->count(), 0);
        d->edtKodeSMU->setText(QStringLiteral("65010001"));
        d->edtNamaSMU->setText(QStringLiteral("SMA NEGERI 1 TANJUNG SELOR"));
        d->btnSimpanClick();
        QVERIFY(d->result() != QDialog::Accepted);
    });
    b->btnTambahClick();
    // Code and name are filled in, so the regency is the first check to fail. The school type
    // comes after it and adds no second warning.
    QCOMPARE(f.dialogs->messages(), QStringList{"KABUPATEN REQUIRED"});
    QCOMPARE(f.count("select count(*) from tbl_smu where f_kodesmu = '65010001'"), 0);
}

void TestRefdataPairs::schoolTypeStillUsedIsRefusedByTheServer()
{
    auto *b = f.open<TfrmJenisSMU>();
    QCOMPARE(b->Grid->rowTexts(0), (QStringList{"No", "ID", "Kode Jenis SMU", "Deskripsi", "Komputer", "Nama User", "Tanggal"}));
    // The key column is hidden by a width of 0 and still serves selectKey() and rowOfKey().
    QCOMPARE(b->Grid->colWidth(1), 0);
    QVERIFY(selectKey(b->Grid, QStringLiteral("1")));
    // Sent as a real key press, so the link from the grid's key event to the browse is covered
    // too, which a direct GridKeyDown() call would bypass.
    QTest::keyClick(b->Grid, Qt::Key_Delete);
    // Type 1 is still referred to, so the delete ends in one server error. The row has to remain
    // in the table and in the list.
    QCOMPARE(f.dialogs->errors().size(), 1);
    QCOMPARE(f.count("select count(*) from tbl_jenissmu where f_jenissmu_id = 1"), 1);
    QVERIFY(rowOfKey(b->Grid, QStringLiteral("1")) > 0);
}

void TestRefdataPairs::newAnnouncementStartsTodayAndExpiresAWeekLater()
{
    auto *b = f.open<TfrmPengumuman>();
    QCOMPARE(b->windowTitle(), QStringLiteral("Setup Pengumuman"));
    QCOMPARE(b->btnHapus->text(), QStringLiteral("&Hapus"));
    f.onDialog<TfrmPengumuman1>(QStringLiteral("frmPengumuman1"), [](TfrmPengumuman1 *d) {
        QCOMPARE(d->edTglBuka->date(), QDate::currentDate());
        QCOMPARE(d->edtTglTutup->date(), QDate::currentDate().addDays(7));
        QCOMPARE(d->edTglBuka->displayFormat(), QStringLiteral("dd/MM/yyyy"));
        // The warning must leave the dialog open, since the next lines fill in the text and save
        // again.
        d->btnSimpanClick();  // no text
        d->edtPengumuman->setPlainText(QStringLiteral("Libur semester dimulai minggu depan."));
        d->edtTglTutup->setDate(QDate::currentDate().addDays(-3));  // not compared with the entry date
        d->btnSimpanClick();
    });
    b->btnTambahClick();
    QCOMPARE(f.dialogs->messages(), QStringList{"PENGUMUMAN HARUS DIENTRI TERLEBIH DAHULU"});
    // The dates are compared inside SQL and turned into text, so the result reads true/true
    // followed by the group's key.
    QCOMPARE(f.scalar("select (f_tanggalinput = current_date)::text || '/' || (f_tanggalexpired = current_date - 3)::text "
                      "|| '/' || f_otoritas_id from tbl_pengumuman where f_pengumuman like 'Libur semester%'"),
             "true/true/" + b->FilterKey());
}

void TestRefdataPairs::announcementRowsGrowWithTheirLinesAndDatesUseShortMonths()
{
    // The doubled backslash reaches the server as \n, which an E'' string turns into a line break.
    // The second row expires before its entry date and must be listed all the same.
    f.db->exec(QStringLiteral(
        "DELETE FROM tbl_pengumuman WHERE f_otoritas_id = 1;"
        "INSERT INTO tbl_pengumuman (f_tanggalinput, f_tanggalexpired, f_pengumuman, f_otoritas_id) VALUES "
        "('2026-08-17', '2026-08-24', E'Baris satu\\nBaris dua\\nBaris tiga', 1),"
        "('2026-08-18', '2026-01-05', 'Satu baris saja', 1)"));
    auto *b = f.open<TfrmPengumuman>();
    QCOMPARE(b->cmbOtoritas->columnText(0), QStringLiteral("1"));
    plat::StringGrid *g = b->Grid;
    QCOMPARE(g->rowTexts(0), (QStringList{"", "ID", "Hapus", "Tanggal Entri", "Tanggal Expired", "Isi Pengumuman"}));
    QCOMPARE(g->colWidth(1), 0);
    // The expected text is made with the program's own formatter, so the test does not fix how the
    // month names are spelled.
    QCOMPARE(g->cell(3, 1), fmt::FormatDateTime("DD MMM YYYY", QDateTime(QDate(2026, 8, 17), QTime())));
    QCOMPARE(g->cell(4, 2), fmt::FormatDateTime("DD MMM YYYY", QDateTime(QDate(2026, 1, 5), QTime())));
    QCOMPARE(g->cell(5, 1), QStringLiteral("Baris satu\nBaris dua\nBaris tiga"));
    const int lineStep = g->fontMetrics().lineSpacing();
    // Three lines against one means two extra line steps, with two pixels allowed for rounding: at
    // a step of 15 the first row must be at least 28 pixels taller.
    QVERIFY(g->rowHeight(1) >= g->rowHeight(2) + 2 * lineStep - 2);
    // Aligned to the top, so that in a tall row the dates and ticks stand beside the first line of
    // the text.
    QCOMPARE(g->cellAlignment(5, 1), Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(g->cellAlignment(3, 1), Qt::AlignHCenter | Qt::AlignTop);
    QVERIFY(g->hasCheckBox(2, 1));
    QVERIFY(!g->isChecked(2, 1));
    // The tick column has to accept input while the text column does not: the text is changed
    // through the dialog.
    QVERIFY(g->canEdit(2, 1));
    QVERIFY(!g->canEdit(5, 1));
}

void TestRefdataPairs::deletingTickedAnnouncementsRemovesExactlyThoseAndReloads()
{
    // Ascending entry dates fix the order A, B, C, D that the row numbers below depend on.
    f.db->exec(QStringLiteral(
        "DELETE FROM tbl_pengumuman WHERE f_otoritas_id = 1;"
        "INSERT INTO tbl_pengumuman (f_tanggalinput, f_tanggalexpired, f_pengumuman, f_otoritas_id) VALUES "
        "('2026-01-01', '2026-01-09', 'A', 1), ('2026-01-02', '2026-01-09', 'B', 1), "
        "('2026-01-03', '2026-01-09', 'C', 1), ('2026-01-04', '2026-01-09', 'D', 1)"));
    auto *b = f.open<TfrmPengumuman>();
    QCOMPARE(columnTexts(b->Grid, 5), (QStringList{"A", "B", "C", "D"}));
    // Rows 2 and 4 are B and D. They are not adjacent, so a delete that went wrong as rows shifted
    // would take a wrong one.
    b->Grid->setChecked(2, 2, true);
    b->Grid->setChecked(2, 4, true);
    b->btnHapus->click();
    // One question for the whole selection, not one for each ticked row.
    QCOMPARE(f.recorded(QStringLiteral("confirm")), QStringList{"Anda Yakin Ingin Menghapus Semua Record Yang Dipilih  ?"});
    QCOMPARE(columnTexts(b->Grid, 5), (QStringList{"A", "C"}));
    QCOMPARE(f.scalar("select string_agg(f_pengumuman, ',' order by f_tanggalinput) from tbl_pengumuman where f_otoritas_id = 1"),
             QStringLiteral("A,C"));
    // Row 2 is now C. Its tick must be off, or a second click would delete a row nobody chose.
    QVERIFY(!b->Grid->isChecked(2, 1) && !b->Grid->isChecked(2, 2));
    QCOMPARE(b->cmbOtoritas->columnText(0), QStringLiteral("1"));
    QVERIFY(f.dialogs->messages().isEmpty());
}

void TestRefdataPairs::cancelledOrEmptyTickDeleteRemovesNothing()
{
    auto *b = f.open<TfrmPengumuman>();
    const int rows = dataRows(b->Grid);
    QVERIFY(rows > 1);
    b->Grid->setChecked(2, 1, true);
    // Queues a no for the next question; with the queue empty, the delete in the previous test
    // went ahead.
    f.dialogs->confirmAnswers.enqueue(false);
    b->btnHapusClick();
    QVERIFY(b->Grid->isChecked(2, 1));  // the ticks stay
    QCOMPARE(dataRows(b->Grid), rows);

    b->Grid->setChecked(2, 1, false);
    // No refusal is queued this time, so the rows are kept because nothing is ticked and not
    // because of an answer.
    b->btnHapusClick();
    QCOMPARE(dataRows(b->Grid), rows);
    QCOMPARE(f.count("select count(*) from tbl_pengumuman where f_otoritas_id = 1"), rows);
}

void TestRefdataPairs::announcementsAreListedUnderTheirOwnGroupOnly()
{
    auto *b = f.open<TfrmPengumuman>();
    // group 1 (every user sees it) is listed only under group 1 here; expired ones stay listed
    QCOMPARE(dataRows(b->Grid), f.count("select count(*) from tbl_pengumuman where f_otoritas_id = 1"));
    // Makes sure the demo data holds an expired row; otherwise the count above would not show that
    // such rows are listed.
    QVERIFY(f.count("select count(*) from tbl_pengumuman where f_otoritas_id = 1 and f_tanggalexpired < current_date") > 0);
    f.onDialog<TfrmPengumuman1>(QStringLiteral("frmPengumuman1"), [](TfrmPengumuman1 *d) {
        d->edtPengumuman->setPlainText(QStringLiteral("Untuk semua"));
        d->btnSimpanClick();
    });
    b->btnTambahClick();
    // After adding a row to group 1 the filter moves to group 6, whose list must hold its own
    // single announcement and not the new one.
    const int keuangan = b->cmbOtoritas->selectByKey(0, QStringLiteral("6"));
    emit b->cmbOtoritas->activated(keuangan);
    QCOMPARE(columnTexts(b->Grid, 5), QStringList{"Rekonsiliasi pembayaran bank H2H dilakukan setiap hari kerja pukul 08.00."});
    // Key 0 must not be offered as a group, just as level 0 is left out for the predicates.
    for (int i = 0; i < b->cmbOtoritas->count(); ++i)
        QVERIFY(b->cmbOtoritas->columnText(0, i) != QStringLiteral("0"));
}

void TestRefdataPairs::schoolBrowseWithProvinceFilterPicture()
{
    PictureShell shell;
    // The shell is needed while the form is created, as that is when the picture is fetched. It is
    // withdrawn right after, so no pointer to this local stays behind, and the check on Image1
    // shows the form kept its copy.
    SetShell(&shell);
    auto *b = f.open<TfrmSMU>();
    SetShell(nullptr);
    const int yogya = b->cmbPropinsi->selectByKey(1, QStringLiteral("34"));
    // Emitted by hand to load the province's schools, since selecting from code does not count as
    // the operator's choice.
    emit b->cmbPropinsi->activated(yogya);
    b->Grid->setCurrentCell(2, 3);
    b->resize(1100, 560);
    b->show();
    QVERIFY(QTest::qWaitForWindowExposed(b));
    QVERIFY(!b->Image1->pixmap().isNull());
    // Confirms that the filter took effect, so the picture shows the 21 demo schools of this
    // province and not the list the browse opened with.
    QCOMPARE(dataRows(b->Grid), 21);
    QVERIFY(testsupport::saveShot(b->grab(), QStringLiteral("refdata_smu_browse.png")));

    // and its dialog on an existing school
    QPixmap dialogShot;
    // The dialog is just photographed and not saved; the picture is kept in a local because the
    // dialog is gone once GridKeyDown() returns.
    f.onDialog<TfrmSMU1>(QStringLiteral("frmSMU1"), [&](TfrmSMU1 *d) { dialogShot = d->grab(); });
    b->GridKeyDown(Qt::Key_Return);
    QVERIFY(testsupport::saveShot(dialogShot, QStringLiteral("refdata_smu_dialog.png")));
}

QTEST_MAIN(TestRefdataPairs)
#include "test_refdata_pairs.moc"
