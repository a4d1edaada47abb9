// The institution profile and the legal body edited in place (one row, as the login reads it),
// and the active period set globally and per programme and read back by the period selectors.

#include "core/fillers.h"
#include "refdata/refdata.h"
#include "refdata/unitBadanHukum.h"
#include "refdata/unitPeriodeAktif.h"
#include "refdata/unitPeriodeAktifJurusan.h"
#include "refdata/unitUniversitas.h"
#include "tests/refdata/refdatafixture.h"

#include <QKeyEvent>

namespace {
// What the login reads of the profile: the first row in key order, the one the form edits.
const QString kLoginInstitution = QStringLiteral(
    "select f_namauniversitas || '|' || f_alamatreport from tbl_universitas ORDER BY f_universitas_id LIMIT 1 OFFSET 0");
// The message box shows its text upper-cased.
const QString kUpdated = QStringLiteral("Data Telah DiUpdate").toUpper();
// The text is built on each call, so it does not depend on kMissingRecordGeneric being initialised
// before the globals of this file.
QString missing() { return kMissingRecordGeneric.toUpper(); }

// Builds a form through the same factory the registered forms come from and hands it to the
// fixture's list as well, so no test deletes a form itself.
template <class Form>
Form *create(RefdataFixture &f)
{
    // The cast is not checked at run time: Form has to be the type that CreateRefForm<Form>()
    // really builds.
    auto *form = static_cast<Form *>(CreateRefForm<Form>());
    f.forms << form;
    return form;
}

// Calls the key handler directly, without sending the event to a widget, so the answer is the
// handler's return value and not the text left in an edit. True means the key is dropped.
bool swallowed(TProfileForm *form, QLineEdit *edit, Qt::Key key, const QString &text)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    Q_UNUSED(edit);
    return form->edtTglBerdiriKeyPress(&event);
}
} // namespace

// Each test builds its forms on a database prepared by the fixture, drives them through their
// public widgets and handlers, and then checks the tables with SQL. The expected names, dates and
// counts come from the demo data, so a change to that data has to be followed here.
class TestRefdataInstitution : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterRefdataForms(); }
    // QtTest runs this before every test function and before every data row, so the seven key rows
    // below each get their own setup.
    void init()
    {
        f.setUp();
        // The audit check in the programme period test compares f_username with this name.
        gUserName = QStringLiteral("supervisor");
    }
    // QtTest calls this even when a test stopped early at a failed comparison, so one failure does
    // not leave its changes to the next test.
    void cleanup() { f.tearDown(); }

    void institutionProfileIsEditedInItsOneRowAndReadByTheLogin();
    void dateEditsTakeOnlyDateKeys_data();
    void dateEditsTakeOnlyDateKeys();
    void legalBodyIsStoredInUpperCase();
    void profileWithoutRowWritesNothingAndSaysSo();
    void globalPeriodIsSetAndReadBackBySelectors();
    void globalPeriodOfASystemWithoutRowIsNotReportedAsStored();
    void programmePeriodIsSetAndListedPerClassList();

private:
    RefdataFixture f;
};

void TestRefdataInstitution::institutionProfileIsEditedInItsOneRowAndReadByTheLogin()
{
    // A stray second row (inserted later) is never touched by the form.
    f.db->exec(QStringLiteral("insert into tbl_universitas (f_namauniversitas) values ('SALINAN')"));
    // The form loads its row while it is being created; the edits are filled without a further
    // call.
    auto *u = create<TfrmUniversitas>(f);
    QCOMPARE(u->edtNama->text(), QStringLiteral("UNIVERSITAS NUSANTARA RAYA"));
    // Day comes first: the edit shows 2 September 1985, just as 5 March 2024 becomes 05/03/2024
    // below.
    QCOMPARE(u->edtTglBerdiri->text(), QStringLiteral("02/09/1985"));
    u->edtNama->setText(QStringLiteral("UNIVERSITAS NUSANTARA RAYA BANDUNG"));
    u->edtReportHeader->setPlainText(QStringLiteral("Jl. Merdeka Raya No. 17\nKota Harapan 40115"));
    u->dateTglSK->setDate(QDate(2024, 3, 5));
    QCOMPARE(u->edtTglSK->text(), QStringLiteral("05/03/2024"));  // the picker fills its edit
    // An emptied date edit has to reach the table as null, which the count below checks.
    u->edtTglBerdiri->clear();
    u->btnSimpanClick();
    // A successful save closes the form as accepted, without a separate step.
    QCOMPARE(u->result(), int(QDialog::Accepted));
    QCOMPARE(f.db->scalar(kLoginInstitution),
             QStringLiteral("UNIVERSITAS NUSANTARA RAYA BANDUNG|Jl. Merdeka Raya No. 17\nKota Harapan 40115"));
    // The count is 1 only if row 1 holds both results at once: the cleared date as null and the
    // picked one as 2024-03-05.
    QCOMPARE(f.scalar(QStringLiteral("select count(*) from tbl_universitas where f_tanggalberdiri is null and "
                                     "f_tanggalsk = '2024-03-05' and f_universitas_id = 1")),
             QStringLiteral("1"));
    // In SQL, joining a null gives null. Getting exactly SALINAN back therefore shows that
    // f_namask of the stray row is empty text and that its name was left alone.
    QCOMPARE(f.scalar(QStringLiteral("select f_namauniversitas || f_namask from tbl_universitas where f_universitas_id <> 1")),
             QStringLiteral("SALINAN"));

    // Read again: the cleared date shows as an empty edit.
    auto *again = create<TfrmUniversitas>(f);
    QCOMPARE(again->edtTglBerdiri->text(), QString());
    QCOMPARE(again->edtTglSK->text(), QStringLiteral("05/03/2024"));
}

// The third column is the expected return value of the key handler: false lets the key through,
// true drops it. Values must be streamed in the order in which the columns are added.
void TestRefdataInstitution::dateEditsTakeOnlyDateKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("swallowed");
    QTest::newRow("digit") << int(Qt::Key_7) << QStringLiteral("7") << false;
    QTest::newRow("slash") << int(Qt::Key_Slash) << QStringLiteral("/") << false;
    // Backspace and enter carry control characters as their text, so a filter that accepted only
    // digits and slashes would block correcting and confirming.
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << QStringLiteral("\b") << false;
    QTest::newRow("enter") << int(Qt::Key_Return) << QStringLiteral("\r") << false;
    QTest::newRow("letter") << int(Qt::Key_A) << QStringLiteral("a") << true;
    // These edits separate day, month and year with slashes, so a dash is dropped like a letter.
    QTest::newRow("dash") << int(Qt::Key_Minus) << QStringLiteral("-") << true;
    QTest::newRow("blank") << int(Qt::Key_Space) << QStringLiteral(" ") << true;
}

void TestRefdataInstitution::dateEditsTakeOnlyDateKeys()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, swallowed);
    auto *u = create<TfrmUniversitas>(f);
    // The leading :: is needed because QFETCH has just declared a local bool of the same name,
    // which hides the helper function.
    QCOMPARE(::swallowed(u, u->edtTglBerdiri, Qt::Key(key), text), swallowed);
}

// Covers a normal save with mixed input, then a save the database rejects. The second form is
// created after the first save and so starts from the stored values.
void TestRefdataInstitution::legalBodyIsStoredInUpperCase()
{
    auto *b = create<TfrmBadanHukum>(f);
    QCOMPARE(b->edtNama->text(), QStringLiteral("YAYASAN PENDIDIKAN NUSANTARA RAYA"));
    b->edtKota->clear();
    // Key clicks pass through the edit's key handling, which setText() bypasses, so any
    // upper-casing done while typing takes part. The edit is cleared first because typed text is
    // inserted beside what is already there.
    QTest::keyClicks(b->edtKota, QStringLiteral("kab. bandung"));
    // With everything selected, the first typed letter replaces the old name.
    b->edtNama->selectAll();
    QTest::keyClicks(b->edtNama, QStringLiteral("yayasan nusantara"));
    b->edtTglSah->clear();
    b->btnSimpanClick();
    // coalesce turns the cleared date into the word 'null'; a real null would make the whole
    // joined text null. The number at the end was not edited and must come back unchanged.
    QCOMPARE(f.scalar(QStringLiteral("select f_kota || '|' || f_namabadanhukum || '|' || coalesce(f_tanggalsahpengadilan::text, "
                                     "'null') || '|' || f_nomorsahpengadilan from tbl_badanhukum")),
             QStringLiteral("KAB. BANDUNG|YAYASAN NUSANTARA|null|45/PDT/1983/PN.KH"));

    // An impossible date goes to the database, which refuses it; nothing is written.
    auto *again = create<TfrmBadanHukum>(f);
    // Only digits and slashes, so a check of single keys cannot catch it: the date fails because
    // February has no 31st day.
    again->edtTglSK->setText(QStringLiteral("31/02/2020"));
    again->btnSimpan->click();  // as the operator does: the error dialog shows the refusal
    QCOMPARE(f.recorded(QStringLiteral("error")).size(), 1);
    QCOMPARE(f.scalar(QStringLiteral("select f_tanggalsk from tbl_badanhukum")), QStringLiteral("2017-08-14"));
}

void TestRefdataInstitution::profileWithoutRowWritesNothingAndSaysSo()
{
    // The row must be gone before the form is created, so that it loads from an empty table.
    f.db->exec(QStringLiteral("delete from tbl_badanhukum"));
    auto *b = create<TfrmBadanHukum>(f);
    b->edtNama->setText(QStringLiteral("YAYASAN BARU"));
    b->btnSimpanClick();
    // Comparing the whole list also proves that the success text was not shown.
    QCOMPARE(f.recorded(QStringLiteral("message")), QStringList{missing()});
    // Saving only updates an existing row; it does not insert the missing one.
    QCOMPARE(f.scalar(QStringLiteral("select count(*) from tbl_badanhukum")), QStringLiteral("0"));
}

// Saves a period for system B through the form, then reads it with the selector functions on new
// combos, so the values must have travelled through the table.
void TestRefdataInstitution::globalPeriodIsSetAndReadBackBySelectors()
{
    auto *p = create<TfrmPeriodeAktif>(f);
    // System A first, showing its stored period.
    QCOMPARE(p->cmbJenis->columnText(0), QStringLiteral("A"));
    QCOMPARE(p->cmbAngkatan->currentText(), QStringLiteral("2026/2027"));
    // Another system refills the periods and shows its own stored one.
    p->cmbJenis->selectByKey(0, QStringLiteral("B"));
    // Has to come before the year and semester are chosen, because it reloads both with the stored
    // period of the system.
    p->cmbJenisClick();
    QCOMPARE(p->cmbSemester->count(), 3);
    QCOMPARE(p->cmbSemester->columnText(0), QStringLiteral("2"));

    // findText() gives -1 for a year that is not listed, which would leave the combo without a
    // selection; the year read back below would then differ.
    p->cmbAngkatan->setCurrentIndex(p->cmbAngkatan->findText(QStringLiteral("2025/2026")));
    SelectColumnComboByKey(p->cmbSemester, QStringLiteral("3"));
    p->cmbPerkuliahan->setCurrentIndex(1);
    p->btnSimpanClick();
    QCOMPARE(f.recorded(QStringLiteral("message")), QStringList{kUpdated});

    // Each combo is filled before its selector runs, since a selector can only pick an entry that
    // is already there.
    QComboBox year;
    FillAcademicYearCombo(&year);
    SelectActiveYear(&year, QStringLiteral("B"));
    QCOMPARE(year.currentText(), QStringLiteral("2025/2026"));
    plat::ColumnComboBox semester;
    FillSemesterCombo(&semester, QStringLiteral("B"));
    SelectActiveSemester(&semester, QStringLiteral("B"));
    QCOMPARE(semester.columnText(0), QStringLiteral("3"));
    QComboBox kind;
    FillLectureKinds(&kind);
    SelectActiveLectureKind(&kind, QStringLiteral("B"));
    QCOMPARE(kind.currentIndex(), 1);
    // System A kept its period; the login takes A's row, the first in system order.
    QCOMPARE(f.scalar(QStringLiteral("SELECT f_thakad || f_semester FROM tbl_periodeaktif order by f_jenisperkuliahan limit 1")),
             QStringLiteral("2026/20271"));
}

void TestRefdataInstitution::globalPeriodOfASystemWithoutRowIsNotReportedAsStored()
{
    // System B stays in the form's list without a period row, so the operator can still choose it
    // and press save.
    f.db->exec(QStringLiteral("delete from tbl_periodeaktif where f_jenisperkuliahan = 'B'"));
    auto *p = create<TfrmPeriodeAktif>(f);
    p->cmbJenis->selectByKey(0, QStringLiteral("B"));
    p->cmbJenisClick();
    // A semester is chosen by hand, so the missing row is what stops the save and not an empty
    // choice.
    SelectColumnComboByKey(p->cmbSemester, QStringLiteral("1"));
    p->btnSimpanClick();
    QCOMPARE(f.recorded(QStringLiteral("message")), QStringList{missing()});
    QCOMPARE(f.scalar(QStringLiteral("select count(*) from tbl_periodeaktif where f_jenisperkuliahan = 'B'")), QStringLiteral("0"));
}

// A period here belongs to a programme and a class list together. The test saves the same pair
// twice and then switches programmes to see that each one shows its own period.
void TestRefdataInstitution::programmePeriodIsSetAndListedPerClassList()
{
    auto *p = create<TfrmPeriodeAktifJurusan>(f);
    // Every programme of the demo has a period for the first class list.
    QCOMPARE(dataRows(p->Grid), 9);
    // Programmes are looked up by the code in column 1, whereas the systems of the global form are
    // found by column 0.
    p->cmbJurusan->selectByKey(1, QStringLiteral("AK"));
    p->cmbJurusanClick();
    p->cmbAngkatan->setCurrentIndex(p->cmbAngkatan->findText(QStringLiteral("2027/2028")));
    SelectColumnComboByKey(p->cmbSemester, QStringLiteral("2"));
    p->cmbPerkuliahan->setCurrentIndex(2);
    p->btnSimpanClick();
    QCOMPARE(f.recorded(QStringLiteral("message")), QStringList{kUpdated});
    // string_agg joins every matching row, so a duplicate would appear as a second item after a
    // comma. The selected expression is swapped for the audit columns further down, and that
    // replacement needs the same text letter for letter.
    const QString stored = QStringLiteral(
        "select string_agg(f_thakad || '/' || f_semester || '/' || f_perkuliahan, ',') from tbl_periodeaktifjurusan "
        "where f_progdi_id = (select f_progdi_id from tbl_progdi where f_kodeprogdi = 'AK') and f_daftarkelas_id = %1")
                               .arg(p->cmbDaftarKelas->columnText(0));
    // The lecture kind is stored one higher than its index: index 2 becomes 3, and index 0 becomes
    // 1 after the second save.
    QCOMPARE(f.scalar(stored), QStringLiteral("2027/2028/2/3"));
    // The audit columns name the application user and workstation, not the database role.
    QCOMPARE(f.scalar(QString(stored).replace(QStringLiteral("f_thakad || '/' || f_semester || '/' || f_perkuliahan"),
                                              QStringLiteral("f_username || '|' || f_komputer"))),
             gUserName + QLatin1Char('|') + gComputerName);
    // Saved twice: still one row, updated.
    p->cmbPerkuliahan->setCurrentIndex(0);
    p->btnSimpanClick();
    QCOMPARE(f.scalar(stored), QStringLiteral("2027/2028/2/1"));
    // Row 0 of the grid is its heading, so the first data row, index 0, is grid row 1. A year that
    // is not found gives -1 + 1 = 0, which the next check catches.
    const int row = int(columnTexts(p->Grid, 2).indexOf(QStringLiteral("2027/2028"))) + 1;
    QVERIFY(row > 0);
    // cell() takes the column first. The grid shows words for the codes: semester 2 as Genap,
    // lecture kind 1 as Reguler.
    QCOMPARE(p->Grid->cell(3, row), QStringLiteral("Genap"));
    QCOMPARE(p->Grid->cell(4, row), QStringLiteral("Reguler"));

    // The list follows the class list, not the programme; the stored period shows on return.
    p->cmbJurusan->selectByKey(1, QStringLiteral("TI"));
    p->cmbJurusanClick();
    QCOMPARE(p->cmbAngkatan->currentText(), QStringLiteral("2026/2027"));
    // Still nine rows, as at the start: the two saves for AK changed its existing row and added
    // none.
    QCOMPARE(dataRows(p->Grid), 9);
    p->cmbJurusan->selectByKey(1, QStringLiteral("AK"));
    p->cmbJurusanClick();
    QCOMPARE(p->cmbAngkatan->currentText(), QStringLiteral("2027/2028"));
}

QTEST_MAIN(TestRefdataInstitution)
#include "test_refdata_institution.moc"
