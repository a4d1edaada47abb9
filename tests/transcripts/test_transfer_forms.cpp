// The transfer students' equivalence window driven through its handlers and its grid editor
// against the demo database. Each test makes a transfer student of Teknik Informatika (cohort
// 2019, curriculum 2024, entry semester 1) and a 0-credit course in his curriculum; the demo's
// own transfer student 202501951 (five grades) prints the reference list.

#include "platform/dataset.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "platform/stringgrid.h"
#include "tests/support/shots.h"
#include "tests/transcripts/transcriptfixture.h"
#include "transcripts/registerforms.h"
#include "transcripts/unitTranskripPindahan.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QtTest>

namespace {
using T = TfrmTranskripPindahan;
// init() inserts this student into the database of each test; the other number already exists in
// the demo data with grades of his own.
const QString kTransfer = QStringLiteral("201901991");
const QString kDemoTransfer = QStringLiteral("202501951");

// Looks a course up by code because its row depends on the sorting by semester and name. Row 0 is
// the header, so the search starts at 1. The result is -1 when the code is not listed, which the
// load test uses to prove that the 0-credit course is left out.
int transferRowOfCode(const plat::StringGrid *g, const QString &code)
{
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->cell(T::ColKodeMk, r) == code)
            return r;
    return -1;
}

// Picks an entry of the grade drop-down as the operator does and leaves the cell.
void pick(plat::StringGrid *g, int row, const QString &letter)
{
    // Making the cell current and calling edit() opens the real drop-down as a child of the
    // viewport, where findChild() picks it up. A failed QVERIFY returns from pick() only; the
    // calling test carries on with its next line.
    g->setCurrentCell(T::ColNilai, row);
    g->edit(g->model()->index(row, T::ColNilai));
    auto *box = g->viewport()->findChild<QComboBox *>();
    QVERIFY(box);
    // findText() matches the whole text by default, so "B" does not land on "B+", and an empty
    // string finds the empty entry at the end of the list.
    const int item = box->findText(letter);
    QVERIFY(item >= 0);
    box->setCurrentIndex(item);
    // The two delegate signals are emitted by hand, first the commit and then the close, as when
    // an operator leaves the cell. The commit is sent even if the chosen entry was already the
    // current one, which sameLetterAgainCallsNothing() depends on.
    emit g->itemDelegate()->commitData(box);
    emit g->itemDelegate()->closeEditor(box);
    QCoreApplication::processEvents();
    // processEvents() does not carry out deferred deletions here, so they are sent explicitly.
    // Otherwise the closed combo box could still be a child of the viewport and the next pick()
    // might find it instead of the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Printing can leave preview windows open as top-level widgets. topLevelWidgets() returns a list
// of its own, so closing windows does not disturb the loop, and deletions requested by the closing
// are carried out before the function returns.
void closePreviews()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<plat::ReportPreviewWindow *>(w))
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

// A test opens the window through window(), changes grades through pick(), which goes through the
// grid's editor, and then compares three places: the grid cells, the row in tbl_transkrip read by
// stored(), and the messages the fixture recorded. The fixture is set up and torn down around each
// test, so the database and the messages start afresh.
class TestTransferForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first window is opened.
    void initTestCase() { RegisterTranscriptsForms(); }
    void init();
    void cleanup()
    {
        // Previews go first, while the fixture they were opened under still stands.
        closePreviews();
        fx.tearDown();
    }

    void loadListsCoursesWithCreditsOfHisCurriculum();
    void onlyTheGradeCellOfACourseRowIsEditable();
    void studentNotFound_data();
    void studentNotFound();
    void pickingSavesFlagsAndCountsCredits();
    void sameLetterAgainCallsNothing();
    void emptyEntryRemovesTheGrade();
    void refusedGradeIsShownAndTheStoredLetterRestored();
    void nimChangeClearsTheStudentButNotHisPeriod();
    void printListsOnlyGradedCoursesByCurriculumSemester();
    void printMatchesTheReference();
    void savedRowsPicture();

private:
    QString q(const QString &sql) const { return fx.scalar(sql); }
    // Chooses the programme before the number, since the lookup needs both, as the "other
    // programme" case shows. Setting the text of the NIM field does not load anything; the Return
    // key does.
    T *window(const QString &nim = kTransfer)
    {
        auto *f = fx.open<T>();
        SelectColumnComboByKey(f->cmbProgdi, QStringLiteral("1"));
        f->edtNIM->setText(nim);
        f->edtNIMKeyPress(Qt::Key_Return);
        return f;
    }
    // "letter/origin/period" of the transfer student's row of a 2024 TI course, '' without one.
    QString stored(const QString &code, const QString &nim = kTransfer) const
    {
        // The origin is f_jenisnilai: 3 for a transfer grade, 1 for one from KRS. A stored B+
        // reads "B+/3/2019/2020-1", where the year contains a slash itself. The inner select may
        // return one row at most, so a course stored twice would raise an SQL error here instead
        // of passing unnoticed.
        return q(QStringLiteral("select coalesce((select t.f_nilaihuruf || '/' || t.f_jenisnilai || '/' || t.f_thakad || "
                                "'-' || t.f_semester from tbl_transkrip t join tbl_matakuliah c using (f_matakuliah_id) "
                                "join tbl_mahasiswa m using (f_mahasiswa_id) where m.f_npm = '%2' and c.f_progdi_id = 1 "
                                "and c.f_kurikulum = 2024 and c.f_kodemk = '%1'), '')")
                     .arg(code, nim));
    }
    TranscriptFixture fx;
};

void TestTransferForms::init()
{
    fx.setUp();
    // The print tests load their report layouts from the source tree.
    gReportDir = QStringLiteral(RUV_TEST_SOURCE_DIR "/../../report/");
    // The first student gets the university with the highest id, the same one the load test looks
    // up by descending order. The second has 0 there and must therefore not be found as a transfer
    // student. TIF4190 has 0 credits so that it can prove the filter on credits.
    fx.db->exec(QStringLiteral(
        "insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_semestermasuk, f_angkatan, f_kurikulum, "
        "f_daftarkelas_id, f_asalpts_id, f_statusaktif) values "
        "('201901991', 'RAHMAT PINDAHAN', 1, 1, 2019, 2024, 1, (select max(f_pt_id) from tbl_perguruantinggi), 1), "
        "('201901992', 'TANPA PT ASAL', 1, 1, 2019, 2024, 1, 0, 1); "
        "insert into tbl_matakuliah (f_kodemk, f_namamk, f_kurikulum, f_progdi_id, f_sks, f_semester) "
        "values ('TIF4190', 'Orientasi Kampus', 2024, 1, 0, 1)"));
}

void TestTransferForms::loadListsCoursesWithCreditsOfHisCurriculum()
{
    auto *f = window();
    QCOMPARE(f->windowTitle(), QStringLiteral("Input / Edit Penyetaraan Nilai Mahasiswa Pindahan "));
    QCOMPARE(f->edtNama->text(), QStringLiteral("RAHMAT PINDAHAN"));
    QCOMPARE(f->StudentId(), fx.studentId(kTransfer));
    QCOMPARE(f->edtKurikulum->text(), QStringLiteral("2024"));
    QCOMPARE(f->edtPTAsal->text(), q(QStringLiteral("select f_namapt from tbl_perguruantinggi order by f_pt_id desc limit 1")));
    // The window shows the cohort 2019 as the academic year that starts in it, and this text later
    // becomes the period of the saved grades.
    QCOMPARE(f->edtAngkatan->text(), QStringLiteral("2019/2020"));
    QCOMPARE(f->edtSemesterMasuk->text(), QStringLiteral("1"));
    QCOMPARE(f->edtSKSPindahan->text(), QStringLiteral("0"));
    QVERIFY(f->btnCetak->isEnabled());
    // Every course with credits of his programme and curriculum, by semester and name, none graded.
    QCOMPARE(dataRows(f->Grid),
             q(QStringLiteral("select count(*) from tbl_matakuliah where f_progdi_id = 1 and f_kurikulum = 2024 and f_sks > 0"))
                 .toInt());
    QCOMPARE(transferRowOfCode(f->Grid, QStringLiteral("TIF4190")), -1);
    QCOMPARE(columnTexts(f->Grid, T::ColNamaMk).mid(0, 3),
             QStringList({QStringLiteral("Dasar Pemrograman"), QStringLiteral("Kalkulus I"),
                          QStringLiteral("Kecerdasan Artifisial")}));
    // The joined text is empty only if no row has a letter.
    QCOMPARE(columnTexts(f->Grid, T::ColNilai).join(QString()), QString());
    // Without duplicates a single "0" must remain. An empty grid would fail too, since it would
    // leave no entry at all.
    QStringList flags = columnTexts(f->Grid, T::ColFlag);
    flags.removeDuplicates();
    QCOMPARE(flags, QStringList{QStringLiteral("0")});
    // Hidden columns can still be read with cell(), and the tests read the flag that way.
    QVERIFY(f->Grid->isColumnHidden(T::ColId) && f->Grid->isColumnHidden(T::ColFlag));
    QCOMPARE(f->Grid->rowHeight(0), 30);
    QCOMPARE(f->Grid->rowHeight(1), 25);
    // The mask drops the vertical part of the alignment, which is not under test.
    QCOMPARE(f->Grid->cellAlignment(T::ColNamaMk, 1) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QCOMPARE(f->Grid->cellAlignment(T::ColKodeMk, 1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // The drop-down: the active letters, then the empty entry.
    QCOMPARE(f->Grid->columnEditor(T::ColNilai), plat::CellEditor::DropDown);
    const QStringList items = f->Grid->columnEditorItems(T::ColNilai);
    // Nine active letters and the empty entry.
    QCOMPARE(items.size(), 10);
    QCOMPARE(items.last(), QString());
    // The loaded list is also the snapshot.
    plat::ClientDataset snapshot;
    snapshot.loadFromFile(gCdsDir + QStringLiteral("transkrippindahan.cds"));
    QCOMPARE(snapshot.recordCount(), dataRows(f->Grid));
}

void TestTransferForms::onlyTheGradeCellOfACourseRowIsEditable()
{
    auto *f = window();
    // Goes through the columns up to the hidden flag on the first course row; the grade column
    // alone may answer true.
    for (int col = 0; col <= T::ColFlag; ++col)
        QCOMPARE(f->Grid->canEdit(col, 1), col == T::ColNilai);
    QVERIFY(!f->Grid->canEdit(T::ColNilai, 0));
    // A letter switched off is not offered.
    fx.db->exec(QStringLiteral("update tbl_nilaimutu set f_aktif = 0 where f_kode = 'E'"));
    // The letters are read when a window opens, so the change needs a second one. A window already
    // open keeps its list, which the refusal test makes use of.
    auto *g = fx.open<T>();
    QVERIFY(!g->Grid->columnEditorItems(T::ColNilai).contains(QStringLiteral("E")));
    QCOMPARE(g->Grid->columnEditorItems(T::ColNilai).size(), 9);
    // Without a student the list is empty: nothing to edit.
    f->edtNIM->setText(QStringLiteral("X"));
    // Changing the NIM has emptied the grid, so row 1 no longer holds a course.
    QVERIFY(!f->Grid->canEdit(T::ColNilai, 1));
}

void TestTransferForms::studentNotFound_data()
{
    QTest::addColumn<QString>("nim");
    QTest::addColumn<QString>("progdi");
    // The three cases fail for different reasons: the student exists but has no previous
    // university, he exists under programme 1 while 4 is selected, or the number does not exist at
    // all. The message is the same for each.
    QTest::newRow("no previous university") << "201901992" << "1";
    QTest::newRow("other programme") << "201901991" << "4";
    QTest::newRow("unknown") << "209999999" << "1";
}

void TestTransferForms::studentNotFound()
{
    QFETCH(QString, nim);
    QFETCH(QString, progdi);
    auto *f = fx.open<T>();
    SelectColumnComboByKey(f->cmbProgdi, progdi);
    // The blanks check that the handler trims the number: the field must show it without them
    // afterwards, and so must the message.
    f->edtNIM->setText(QLatin1Char(' ') + nim + QLatin1Char(' '));
    f->btnBrowseClick();
    QCOMPARE(f->edtNIM->text(), nim);
    // Comparing the whole list also proves that exactly one message was shown.
    QCOMPARE(fx.recorded(QStringLiteral("message")),
             QStringList{QStringLiteral("TIDAK DIKETEMUKAN MAHASISWA DENGAN NIM ") + nim
                         + QStringLiteral(" PADA PROGRAM STUDI TERPILIH, PASTIKAN PT ASAL SUDAH DI ISI")});
    QVERIFY(f->StudentId().isEmpty());
    QVERIFY(f->Grid->isEmptyList());
    QVERIFY(!f->btnCetak->isEnabled());
}

void TestTransferForms::pickingSavesFlagsAndCountsCredits()
{
    auto *f = window();
    const int row = transferRowOfCode(f->Grid, QStringLiteral("TIF4101"));  // 4 credits
    pick(f->Grid, row, QStringLiteral("B+"));
    QCOMPARE(f->Grid->cell(T::ColNilai, row), QStringLiteral("B+"));
    // The flag marks a row changed in this window. It goes with the yellow background, which
    // covers the number column as well as the code.
    QCOMPARE(f->Grid->cell(T::ColFlag, row), QStringLiteral("1"));
    QCOMPARE(f->Grid->cellStyle(T::ColKodeMk, row).background, QColor(255, 255, 0));
    QCOMPARE(f->Grid->cellStyle(T::ColNo, row).background, QColor(255, 255, 0));
    // The cohort 2019 records the grade in 2019/2020, his entry semester.
    QCOMPARE(stored(QStringLiteral("TIF4101")), QStringLiteral("B+/3/2019/2020-1"));
    QCOMPARE(f->edtSKSPindahan->text(), QStringLiteral("4"));
    // The select names no course, which works because this student has a single transcript row at
    // this point.
    QCOMPARE(q(QStringLiteral("select t.f_username || '@' || t.f_komputer from tbl_transkrip t join tbl_mahasiswa m "
                              "using (f_mahasiswa_id) where m.f_npm = '201901991'")),
             QStringLiteral("supervisor@WS-TEST-07"));
    // An unsaved row keeps the band colours: cream odd rows, white even ones.
    QCOMPARE(f->Grid->cellStyle(T::ColKodeMk, 3).background, QColor(255, 251, 240));
    QCOMPARE(f->Grid->cellStyle(T::ColKodeMk, 2).background, QColor(Qt::white));
    // A successful save is silent.
    QVERIFY(fx.recorded(QStringLiteral("message")).isEmpty());
}

void TestTransferForms::sameLetterAgainCallsNothing()
{
    // Stores the grade through the server function before the window opens, so the letter is
    // loaded rather than picked and its row starts unflagged although its credits count.
    fx.db->exec(QStringLiteral("select fn_prosesnilaipindahan(m.f_mahasiswa_id, c.f_matakuliah_id, 'A', 'x', 'x', "
                               "'2019/2020', 1, 1) from tbl_mahasiswa m, tbl_matakuliah c where m.f_npm = '201901991' "
                               "and c.f_progdi_id = 1 and c.f_kurikulum = 2024 and c.f_kodemk = 'TIF4101'"));
    auto *f = window();
    const int row = transferRowOfCode(f->Grid, QStringLiteral("TIF4101"));
    QCOMPARE(f->Grid->cell(T::ColNilai, row), QStringLiteral("A"));
    QCOMPARE(f->edtSKSPindahan->text(), QStringLiteral("4"));
    // A server call would flag the row; the unchanged text makes none.
    fx.db->exec(QStringLiteral("update tbl_nilaimutu set f_aktif = 0 where f_kode = 'A'"));
    // Sets the entries by hand so that A is on offer whatever the table now says.
    f->Grid->setColumnEditor(T::ColNilai, plat::CellEditor::DropDown, {QStringLiteral("A"), QString()});
    pick(f->Grid, row, QStringLiteral("A"));
    QCOMPARE(f->Grid->cell(T::ColFlag, row), QStringLiteral("0"));
    QVERIFY(fx.recorded(QStringLiteral("message")).isEmpty());
}

void TestTransferForms::emptyEntryRemovesTheGrade()
{
    auto *f = window();
    const int a = transferRowOfCode(f->Grid, QStringLiteral("TIF4101"));  // 4 credits
    const int b = transferRowOfCode(f->Grid, QStringLiteral("TIF4103"));
    pick(f->Grid, a, QStringLiteral("A"));
    pick(f->Grid, b, QStringLiteral("B"));
    const int both = f->edtSKSPindahan->text().toInt();
    // The credits of the second course come from the grid, so the total is checked without fixing
    // that number here.
    QCOMPARE(both, 4 + f->Grid->cell(T::ColSks, b).toInt());
    pick(f->Grid, a, QString());
    QCOMPARE(f->Grid->cell(T::ColNilai, a), QString());
    // Removing a grade is a change like any other and flags the row.
    QCOMPARE(f->Grid->cell(T::ColFlag, a), QStringLiteral("1"));
    QCOMPARE(stored(QStringLiteral("TIF4101")), QString());
    // Only the 4 credits of TIF4101 go; the other grade stays counted.
    QCOMPARE(f->edtSKSPindahan->text().toInt(), both - 4);
}

void TestTransferForms::refusedGradeIsShownAndTheStoredLetterRestored()
{
    // A grade from KRS on one course, a transfer grade on another whose letter is then switched off.
    fx.db->exec(QStringLiteral(
        "insert into tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, f_jenisnilai, f_thakad, f_semester, "
        "f_perkuliahan) select m.f_mahasiswa_id, c.f_matakuliah_id, 'B', 1, '2020/2021', 1, 1 from tbl_mahasiswa m, "
        "tbl_matakuliah c where m.f_npm = '201901991' and c.f_progdi_id = 1 and c.f_kurikulum = 2024 and c.f_kodemk = 'TIF4102'"));
    auto *f = window();
    const int krs = transferRowOfCode(f->Grid, QStringLiteral("TIF4102"));
    // The window shows transfer grades only, so the operator sees an empty cell although a KRS
    // grade is stored.
    QCOMPARE(f->Grid->cell(T::ColNilai, krs), QString());  // not a transfer grade
    pick(f->Grid, krs, QStringLiteral("A"));
    QCOMPARE(fx.recorded(QStringLiteral("message")),
             QStringList{QStringLiteral("MATAKULIAH SUDAH MEMILIKI NILAI KRS B, NILAI PINDAHAN TIDAK DAPAT DISIMPAN")});
    QCOMPARE(f->Grid->cell(T::ColNilai, krs), QString());
    QCOMPARE(f->Grid->cell(T::ColFlag, krs), QStringLiteral("0"));
    // The refused save left the KRS row as it was, with its own period and origin 1.
    QCOMPARE(stored(QStringLiteral("TIF4102")), QStringLiteral("B/1/2020/2021-1"));

    const int row = transferRowOfCode(f->Grid, QStringLiteral("TIF4101"));
    pick(f->Grid, row, QStringLiteral("B"));
    QCOMPARE(f->Grid->cell(T::ColFlag, row), QStringLiteral("1"));
    // Switched off after the window was opened: its drop-down still offers A, and the refusal has
    // to come from the server.
    fx.db->exec(QStringLiteral("update tbl_nilaimutu set f_aktif = 0 where f_kode = 'A'"));
    pick(f->Grid, row, QStringLiteral("A"));
    // last() takes the newest message, as the KRS refusal was recorded earlier in this test.
    QCOMPARE(fx.recorded(QStringLiteral("message")).last(), QStringLiteral("NILAI A TIDAK TERDAFTAR ATAU TIDAK AKTIF"));
    // The cell goes back to the stored B, not to an empty text, and the credits stay at 4 because
    // nothing changed on the server.
    QCOMPARE(f->Grid->cell(T::ColNilai, row), QStringLiteral("B"));
    QCOMPARE(f->edtSKSPindahan->text(), QStringLiteral("4"));

    // An entry semester the server refuses: nothing stored, the row stays unflagged.
    f->edtSemesterMasuk->setText(QStringLiteral("3"));
    const int other = transferRowOfCode(f->Grid, QStringLiteral("TIF4103"));
    pick(f->Grid, other, QStringLiteral("C"));
    QCOMPARE(fx.recorded(QStringLiteral("message")).last(), QStringLiteral("SEMESTER MASUK MAHASISWA PINDAHAN HARUS 1 ATAU 2"));
    QCOMPARE(f->Grid->cell(T::ColNilai, other), QString());
    QCOMPARE(f->Grid->cell(T::ColFlag, other), QStringLiteral("0"));
}

void TestTransferForms::nimChangeClearsTheStudentButNotHisPeriod()
{
    auto *f = window();
    pick(f->Grid, 1, QStringLiteral("A"));
    // Any edit of the number clears the student at once, before a new search is started.
    f->edtNIM->setText(QStringLiteral("2019"));
    QVERIFY(f->edtNama->text().isEmpty() && f->StudentId().isEmpty());
    QVERIFY(f->edtPTAsal->text().isEmpty() && f->edtKurikulum->text().isEmpty());
    QVERIFY(f->Grid->isEmptyList());
    QCOMPARE(f->edtAngkatan->text(), QStringLiteral("2019/2020"));
    QCOMPARE(f->edtSemesterMasuk->text(), QStringLiteral("1"));
    // The credit total is left standing along with the period: 4 from the course in row 1.
    QCOMPARE(f->edtSKSPindahan->text(), QStringLiteral("4"));
    // Without a student, printing does nothing.
    f->btnCetakClick();
    QVERIFY(fx.recorded(QStringLiteral("message")).isEmpty());
}

void TestTransferForms::printListsOnlyGradedCoursesByCurriculumSemester()
{
    auto *f = window();
    // Picked in the reverse of the expected order, so the sorted result below cannot come from the
    // order of entry.
    pick(f->Grid, transferRowOfCode(f->Grid, QStringLiteral("TIF4206")), QStringLiteral("C"));   // semester 2
    pick(f->Grid, transferRowOfCode(f->Grid, QStringLiteral("TIF4105")), QStringLiteral("A-"));  // semester 1
    pick(f->Grid, transferRowOfCode(f->Grid, QStringLiteral("TIF4101")), QStringLiteral("B"));   // semester 1
    f->btnCetakClick();
    // Printing disables its own button until the student is loaded again, which the end of the
    // test checks.
    QVERIFY(!f->btnCetak->isEnabled());
    // The print works on its own dataset, reduced to the three graded courses, while the grid
    // keeps the full list.
    QCOMPARE(f->cdsParent->recordCount(), 3);
    QStringList printed;
    for (int r = 0; r < 3; ++r)
        printed << f->cdsParent->text(r, f->cdsParent->fieldIndex(QStringLiteral("f_kodemk"))) + QLatin1Char(':')
                       + f->cdsParent->text(r, f->cdsParent->fieldIndex(QStringLiteral("fn_nilaipindahan")));
    QCOMPARE(printed, QStringList({QStringLiteral("TIF4101:B"), QStringLiteral("TIF4105:A-"), QStringLiteral("TIF4206:C")}));
    QCOMPARE(f->frReport1->variable(QStringLiteral("npm")).toString(), kTransfer);
    QCOMPARE(f->frReport1->variable(QStringLiteral("progdi")).toString(), QStringLiteral("Teknik Informatika"));
    QCOMPARE(f->frReport1->variable(QStringLiteral("fakultas")).toString(), QStringLiteral("Fakultas Teknik"));
    // Compared with the server function rather than with a fixed name, so the test does not depend
    // on who is entered in the demo data.
    QCOMPARE(f->frReport1->variable(QStringLiteral("pejabat")).toString(), q(QStringLiteral("select fn_ketuaprogramstudi(1)")));
    // The grid still holds every course; a reload enables printing again.
    QCOMPARE(dataRows(f->Grid), q(QStringLiteral("select count(*) from tbl_matakuliah where f_progdi_id = 1 and "
                                                 "f_kurikulum = 2024 and f_sks > 0")).toInt());
    f->btnBrowseClick();
    QVERIFY(f->btnCetak->isEnabled());
}

void TestTransferForms::printMatchesTheReference()
{
    auto *f = window(kDemoTransfer);
    // Checks the loaded grades before printing, so that a difference in the data shows here and
    // not first in the report.
    QCOMPARE(f->edtSKSPindahan->text(), QStringLiteral("14"));
    f->btnCetakClick();
    // The value of tanggal is read back from the report, so this has to follow the print.
    fx.compareWithReference(f->frReport1, QStringLiteral("rptTranskripPindahan.txt"),
                            {f->frReport1->variable(QStringLiteral("tanggal")).toString()});
}

void TestTransferForms::savedRowsPicture()
{
    auto *f = window(kDemoTransfer);
    pick(f->Grid, 3, QStringLiteral("B+"));
    pick(f->Grid, 8, QStringLiteral("A-"));
    // Both flags are joined as text, "1" and "1", so "11" means that both rows were saved and will
    // be coloured in the picture.
    QCOMPARE(f->Grid->cell(T::ColFlag, 3) + f->Grid->cell(T::ColFlag, 8), QStringLiteral("11"));
    // Moves the current cell away from the rows just saved, so that its highlight does not cover
    // their colour.
    f->Grid->setCurrentCell(T::ColNamaMk, 1);
    // A fixed size keeps the picture independent of the window's initial layout.
    f->resize(1200, 640);
    QVERIFY(testsupport::saveShot(f->grab(), QStringLiteral("transfer-equivalence.png")));
}

QTEST_MAIN(TestTransferForms)
#include "test_transfer_forms.moc"
