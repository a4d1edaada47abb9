// The academic record viewer against the demo grades: the list with its IPK cell and passed
// credits, the choice dialog (years from the intake, the active period preselected, a click in
// a period list choosing the period view again) and both result windows (what is sent for the
// semester and lecture kind codes, points x credits, the server's IPS, only valid rows in print order).

#include "core/fillers.h"
#include "students/registerforms.h"
#include "students/unitMahasiswaNilai.h"
#include "students/unitMahasiswaNilai1.h"
#include "students/unitMahasiswaNilai2.h"
#include "tests/students/recordviewfixture.h"

namespace {
// The keys list() picks in the study programme and class list boxes. The count query in the list
// test spells the same 1 and 1 out in its SQL, so a change here has to be made there too.
constexpr int kTI = 1;
constexpr int kPagi = 1;
// The cumulative test insists that this student has at least one row with f_statusvalid = 0, and
// the tests look for the student under intake 2022.
const QString kWithInvalidRows = QStringLiteral("202201006");  // TI 2022: electives of another specialisation
const QString kWithShortSemester = QStringLiteral("202401002");  // TI 2024: E retaken in 2024/2025 Genap Pendek
} // namespace

// The windows under test are modal, so the handler that opens one does not return until it closes.
// The checks therefore run in callbacks: list() fills the grid, openChoice() presses Return on a
// student's row, and openResult(), called inside that callback, clicks on to the result window.
// Both return only whether the window was shown. A failing QCOMPARE in a callback is recorded but
// leaves just that callback. Most expected values are queried from the same database, so they
// follow the demo data.
class TestAcademicForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterStudentsForms(); }
    void init()
    {
        // Qt Test calls init() and cleanup() around each data row too, not just around each test
        // function.
        f.setUp();
        gUserName = QStringLiteral("supervisor");  // every class list to choose from
    }
    void cleanup() { f.tearDown(); }

    void ipkCellText_data();
    void ipkCellText();
    void listShowsIpkCreditsAndStatusAndOpensNoEditor();
    void choiceOffersYearsFromTheIntakeAndThePeriodNow();
    void clickInAPeriodListChoosesThePeriodView_data();
    void clickInAPeriodListChoosesThePeriodView();
    void periodViewSendsCodesAndShowsTheServersIps_data();
    void periodViewSendsCodesAndShowsTheServersIps();
    void cumulativeViewListsValidRowsInPrintOrderWithoutIps();
    void listChoiceAndBothResultWindowsForADemoStudent();

private:
    // The boxes and the filter have to be set before btnBrowseClick(), which fills the grid from
    // them. The search text may be a NIM as well as a name: ipkCellText() passes one and finds its
    // row.
    TfrmMahasiswaNilai *list(const QString &year, const QString &search = {})
    {
        auto *l = f.open<TfrmMahasiswaNilai>();
        SelectColumnComboByKey(l->cmbJurusan, QString::number(kTI));
        SelectColumnComboByKey(l->cmbDaftarKelas, QString::number(kPagi));
        SelectComboByText(l->cmbAngkatan, year);
        l->edtFilterNama->setText(search);
        l->btnBrowseClick();
        return l;
    }
    // The choice dialog of the student's row, driven while shown.
    bool openChoice(TfrmMahasiswaNilai *l, const QString &nim, std::function<void(TfrmMahasiswaNilai1 *)> drive)
    {
        // Without a selected row Return is not sent at all, and the caller's QVERIFY fails on the
        // false.
        if (!selectKey(l->Grid, f.studentId(nim)))
            return false;
        return f.whileShown<TfrmMahasiswaNilai1>(QStringLiteral("frmMahasiswaNilai1"), [l] { l->GridKeyDown(Qt::Key_Return); },
                                                 drive);
    }
    // "&Browse" of the choice dialog; the result window driven while shown.
    bool openResult(TfrmMahasiswaNilai1 *d, std::function<void(TfrmMahasiswaNilai2 *)> drive)
    {
        // click() runs the button's handler at once, so this returns only when the result window
        // has gone. The choice dialog's callback then goes on with its dialog still there.
        return f.whileShown<TfrmMahasiswaNilai2>(QStringLiteral("frmMahasiswaNilai2"), [d] { d->btnSimpan->click(); }, drive);
    }

    RecordViewFixture f;
};

void TestAcademicForms::ipkCellText_data()
{
    // The text serves twice: as the argument of IpkCellText() and as the value written to f_ipk.
    QTest::addColumn<QString>("stored");  // "NULL": no grades
    QTest::addColumn<QString>("shown");
    QTest::newRow("3.50") << "3.50" << "3.5";
    QTest::newRow("4.00") << "4.00" << "4";
    QTest::newRow("2.75") << "2.75" << "2.75";
    // Below 1 the zero before the point goes as well as the trailing one.
    QTest::newRow("0.50") << "0.50" << ".5";
    // One 0 has to remain here, or a student with an average of zero would look like one without
    // grades, whose cell is empty.
    QTest::newRow("0.00 is not no grade") << "0.00" << "0";
    QTest::newRow("no grades") << "NULL" << "";
}

void TestAcademicForms::ipkCellText()
{
    // The conversion is checked first on its own, then through the database and the grid, which
    // shows that the list uses it.
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(IpkCellText(stored == QLatin1String("NULL") ? QString() : stored), shown);
    // As the list shows the stored value of a student.
    const QString nim = QStringLiteral("202301002");
    // NULL goes into the statement without quotes and so becomes an SQL null, while 3.50 goes in
    // as '3.50'. The update has to come before list(), which reads the value.
    f.db->exec(QStringLiteral("update tbl_mahasiswa set f_ipk = %1 where f_npm = '%2'")
                   .arg(stored == QLatin1String("NULL") ? stored : QLatin1Char('\'') + stored + QLatin1Char('\''), nim));
    auto *l = list(QStringLiteral("2023"), nim);
    QCOMPARE(f.dialogs->entries.size(), 0);
    QCOMPARE(l->Grid->cell(TfrmMahasiswaNilai::ColIPK, rowOfKey(l->Grid, f.studentId(nim))), shown);
}

void TestAcademicForms::listShowsIpkCreditsAndStatusAndOpensNoEditor()
{
    auto *l = list(QStringLiteral("2022"));
    QCOMPARE(l->Grid->rowTexts(0), (QStringList{"No", "ID MHS", "N I M", "N A M A", "Jurusan", "Peminatan", "Semester Masuk",
                                                 "I P K", "SKS Tempuh", "Status Akademik", "Angkatan"}));
    // Neither a name filter nor a status is in the query: with an empty search the list must show
    // the whole intake of that programme and class list.
    QCOMPARE(dataRows(l->Grid), f.count(QStringLiteral("select count(*) from tbl_mahasiswa where f_progdi_id = 1 and "
                                                       "f_daftarkelas_id = 1 and f_angkatan = 2022")));
    const int r = rowOfKey(l->Grid, f.studentId(kWithInvalidRows));
    // mid(6) drops the cells from No to Peminatan and leaves five, matching the five values joined
    // in the query. The two rtrim calls turn 3.50 into 3.5 and 4.00 first into 4. and then into 4.
    // They keep a leading zero, which the cell drops, so this comparison needs a student whose IPK
    // is not between 0 and 1.
    QCOMPARE(l->Grid->rowTexts(r).mid(6),
             f.scalar(QStringLiteral("select f_semestermasuk || '|' || rtrim(rtrim(f_ipk, '0'), '.') || '|' || "
                                     "fn_skstempuhmhs(f_mahasiswa_id) || '|' || fn_statusaktifmhs(f_statusaktif) || '|' || "
                                     "f_angkatan from tbl_mahasiswa where f_npm = '%1'").arg(kWithInvalidRows))
                 .split(QLatin1Char('|')));
    // The comparison above would also hold with zero credits on both sides.
    QVERIFY(l->Grid->cell(8, r).toInt() > 0);
    // isHidden() asks whether the button itself was hidden, so the answer does not depend on the
    // window being on screen.
    QVERIFY(l->btnTambah->isHidden());
    // Delete asks nothing and deletes nothing.
    l->GridKeyDown(Qt::Key_Delete);
    QVERIFY(f.recorded(QStringLiteral("confirm")).isEmpty());
    QCOMPARE(rowOfKey(l->Grid, f.studentId(kWithInvalidRows)), r);
    // The empty list opens nothing.
    auto *empty = list(QStringLiteral("2022"), QStringLiteral("TIDAK ADA"));
    // The search must really match nobody, or Return would have a row to open.
    QCOMPARE(dataRows(empty->Grid), 0);
    empty->GridKeyDown(Qt::Key_Return);
    QVERIFY(f.recorded(QStringLiteral("modal")).isEmpty());
}

void TestAcademicForms::choiceOffersYearsFromTheIntakeAndThePeriodNow()
{
    // The year comes from the database's clock, so the expected end of the list does not hang on
    // the clock of the machine running the test.
    const int year = f.scalar(QStringLiteral("select extract(year from now())")).toInt();
    auto *l = list(QStringLiteral("2023"));
    QVERIFY(openChoice(l, QStringLiteral("202301003"), [&](TfrmMahasiswaNilai1 *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Pilihan Nilai"));
        QCOMPARE(d->cmbThakad->itemText(0), QStringLiteral("2023/2024"));
        // The list runs two years past the current one: in 2025 its last entry is 2027/2028.
        QCOMPARE(d->cmbThakad->itemText(d->cmbThakad->count() - 1), QStringLiteral("%1/%2").arg(year + 2).arg(year + 3));
        // The active period of the class list's semester system.
        QCOMPARE(d->cmbThakad->currentText(), f.scalar(QStringLiteral("select f_thakad from tbl_periodeaktif where "
                                                                       "f_jenisperkuliahan = 'A'")));
        // Semester codes start at 1 and box positions at 0, so code 2 is expected at index 1.
        // count() here just fetches the code as a number.
        QCOMPARE(d->cmbSemester->currentIndex() + 1,
                 f.count(QStringLiteral("select f_semester from tbl_periodeaktif where f_jenisperkuliahan = 'A'")));
        QCOMPARE(d->cmbPerkuliahan->currentText(), QStringLiteral("Reguler"));
        QVERIFY(d->rbNilaiSemester->isChecked());
    }));
}

void TestAcademicForms::clickInAPeriodListChoosesThePeriodView_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("academic year") << "cmbThakad";
    QTest::newRow("semester") << "cmbSemester";
    QTest::newRow("lecture kind") << "cmbPerkuliahan";
}

void TestAcademicForms::clickInAPeriodListChoosesThePeriodView()
{
    QFETCH(QString, box);
    auto *l = list(QStringLiteral("2023"));
    QVERIFY(openChoice(l, QStringLiteral("202301003"), [&](TfrmMahasiswaNilai1 *d) {
        // The period view is preselected, so it has to be switched off first for the check at the
        // end to mean anything.
        d->rbNilaiTranskrip->setChecked(true);
        auto *list = d->findChild<QComboBox *>(box);
        QVERIFY(list);
        // Qt emits activated() only when a user picks an entry, even the one already chosen.
        // setCurrentIndex() would not emit it, so the signal is sent by hand.
        emit list->activated(0);
        QVERIFY(d->rbNilaiSemester->isChecked());
    }));
}

void TestAcademicForms::periodViewSendsCodesAndShowsTheServersIps_data()
{
    QTest::addColumn<QString>("system");   // of the list's class list
    QTest::addColumn<QString>("nim");
    QTest::addColumn<QString>("thakad");
    QTest::addColumn<int>("semester");     // code
    QTest::addColumn<int>("perkuliahan");  // code
    QTest::newRow("odd regular") << "A" << kWithShortSemester << "2024/2025" << 1 << 1;
    QTest::newRow("even regular") << "A" << kWithShortSemester << "2024/2025" << 2 << 1;
    QTest::newRow("even short semester") << "A" << kWithShortSemester << "2024/2025" << 2 << 2;
    // The year must be one the choice dialog offers. As its list ends two years ahead, 2027/2028
    // is there once the database's year is 2025 or later.
    QTest::newRow("no KRS in the period") << "A" << kWithShortSemester << "2027/2028" << 1 << 1;
    // A class list of a three-block system: its second block of three.
    QTest::newRow("three blocks, the second") << "C" << kWithShortSemester << "2024/2025" << 2 << 1;
}

void TestAcademicForms::periodViewSendsCodesAndShowsTheServersIps()
{
    QFETCH(QString, system);
    QFETCH(QString, nim);
    QFETCH(QString, thakad);
    QFETCH(int, semester);
    QFETCH(int, perkuliahan);
    // The demo's own system needs no preparation. Any other is created with three blocks and given
    // to the class list kPagi before a window opens, so that the dialog finds it when it reads its
    // semesters.
    if (system != QLatin1String("A"))
        f.db->exec(QStringLiteral("insert into tbl_jenisperkuliahan (f_kode, f_nama) values ('%1', 'Blok'); "
                                  "insert into tbl_detailjenisperkuliahan (f_kodejenis, f_kode, f_nama) values "
                                  "('%1', 1, 'Blok I'), ('%1', 2, 'Blok II'), ('%1', 3, 'Blok III'); "
                                  "update tbl_daftarkelas set f_jenisperkuliahan = '%1' where f_daftarkelas_id = %2")
                       .arg(system)
                       .arg(kPagi));
    const QString id = f.studentId(nim);
    const QString where = QStringLiteral("f_mahasiswa_id = %1 and f_thakad = '%2' and f_semester = %3 and f_perkuliahan = %4")
                              .arg(id, thakad)
                              .arg(semester)
                              .arg(perkuliahan);
    // For a period without KRS string_agg yields null, and SkipEmptyParts turns that into an empty
    // list. A plain split would give one empty name and never match an empty grid. The order by is
    // the row order the grid is held to.
    const QStringList courses = f.scalar(QStringLiteral("select string_agg(f_namamk, '|' order by f_perkuliahan, f_kodemk) "
                                                        "from v_krsmatakuliahkelas where ") + where)
                                    .split(QLatin1Char('|'), Qt::SkipEmptyParts);
    auto *l = list(QStringLiteral("2024"));
    QVERIFY(openChoice(l, nim, [&](TfrmMahasiswaNilai1 *d) {
        SelectComboByText(d->cmbThakad, thakad);
        // The semester is picked by its code, not its position, and the next line catches a code
        // the box does not offer.
        SelectColumnComboByKey(d->cmbSemester, QString::number(semester));
        QVERIFY(d->cmbSemester->currentIndex() >= 0);
        SelectByCode(d->cmbPerkuliahan, perkuliahan);
        QVERIFY(openResult(d, [&](TfrmMahasiswaNilai2 *r) {
            QCOMPARE(r->windowTitle(), QStringLiteral("Nilai Periode : %1 - Semester : %2 - Perkuliahan : %3")
                                           .arg(thakad, d->cmbSemester->columnText(1), d->cmbPerkuliahan->currentText()));
            // This compares names and order together, and for the period without KRS it is the
            // check that the grid has no rows, as the loop below then does not run.
            QCOMPARE(columnTexts(r->Grid, 2), courses);
            // The server function gets the codes, while the window title above is built from the
            // names, so a mix-up of the two shows in one or the other.
            QCOMPARE(r->edtIPS->text(), f.scalar(QStringLiteral("select fn_ipsemester(%1, '%2', %3, %4)")
                                                     .arg(id, thakad)
                                                     .arg(semester)
                                                     .arg(perkuliahan)));
            QVERIFY(r->edtIPS->isVisibleTo(r));
            // The code column is hidden but must still be filled, as the loop checks.
            QVERIFY(r->Grid->isColumnHidden(1));
            for (int row = 1; row <= dataRows(r->Grid); ++row) {
                // An ungraded course has an empty letter. nullif makes it null, the product is
                // then null too, and the cell is expected to be empty rather than 0.
                const QString letter = r->Grid->cell(9, row);
                const QString code = r->Grid->cell(1, row);
                QVERIFY(!code.isEmpty());
                // NilaiMutu = the letter's points x the credits, as the database gives it.
                QCOMPARE(r->Grid->cell(10, row),
                         f.scalar(QStringLiteral("select (fn_nilaimutu_baru(nullif('%1', ''), 1) * %2)::text")
                                      .arg(letter, r->Grid->cell(3, row))));
                QCOMPARE(r->Grid->cell(4, row), QString::fromLatin1(perkuliahan == 1 ? "Reguler" : "Pendek"));
            }
        }));
    }));
}

void TestAcademicForms::cumulativeViewListsValidRowsInPrintOrderWithoutIps()
{
    const QString id = f.studentId(kWithInvalidRows);
    // Each entry reads name=letter=points, built the same way from the grid below. A missing
    // letter becomes empty text, but a null product makes the whole entry null, and string_agg
    // leaves such an entry out.
    const QStringList valid = f.scalar(QStringLiteral("select string_agg(f_namamk || '=' || coalesce(f_nilaihuruf, '') || '=' || "
                                                      "(fn_nilaimutu_baru(f_nilaihuruf, 1) * f_sks), '|' order by urutan, "
                                                      "f_kodemk) from v_transkripmatakuliah where f_mahasiswa_id = %1 and "
                                                      "f_statusvalid = 1").arg(id))
                                  .split(QLatin1Char('|'));
    const QStringList invalid = f.scalar(QStringLiteral("select string_agg(f_namamk, '|') from v_transkripmatakuliah where "
                                                        "f_mahasiswa_id = %1 and f_statusvalid = 0").arg(id))
                                    .split(QLatin1Char('|'), Qt::SkipEmptyParts);
    // Without an invalid row the check that none is shown would prove nothing.
    QVERIFY(!invalid.isEmpty());
    auto *l = list(QStringLiteral("2022"));
    QVERIFY(openChoice(l, kWithInvalidRows, [&](TfrmMahasiswaNilai1 *d) {
        d->rbNilaiTranskrip->setChecked(true);
        QVERIFY(openResult(d, [&](TfrmMahasiswaNilai2 *r) {
            QCOMPARE(r->windowTitle(), QStringLiteral("NILAI TRANSKRIP"));
            // The same window class has fewer columns in this view: the letter is in column 4 and
            // the points in column 5, against 9 and 10 in the period view.
            QCOMPARE(r->Grid->colCount(), 6);
            QStringList shown;
            for (int row = 1; row <= dataRows(r->Grid); ++row)
                shown << r->Grid->cell(2, row) + QLatin1Char('=') + r->Grid->cell(4, row) + QLatin1Char('=') +
                             r->Grid->cell(5, row);
            QCOMPARE(shown, valid);
            for (const QString &name : invalid)
                QVERIFY(!columnTexts(r->Grid, 2).contains(name));
            QVERIFY(r->Grid->isColumnHidden(1));
            // The average belongs to a single period, so its box and label must be gone here,
            // while the period view shows the box.
            QVERIFY(!r->edtIPS->isVisibleTo(r));
            QVERIFY(!r->Label3->isVisibleTo(r));
            QCOMPARE(r->edtNIM->text(), kWithInvalidRows);
        }));
    }));
}

void TestAcademicForms::listChoiceAndBothResultWindowsForADemoStudent()
{
    const QString dir = f.shotsDir();
    auto *l = list(QStringLiteral("2022"));
    // grab() draws the window at its current size, so each resize has to come before the picture
    // is taken.
    l->resize(1280, 560);
    QVERIFY(selectKey(l->Grid, f.studentId(kWithInvalidRows)));
    QVERIFY(l->grab().save(dir + QStringLiteral("/academic-record-list.png")));
    QVERIFY(openChoice(l, kWithInvalidRows, [&](TfrmMahasiswaNilai1 *d) {
        SelectComboByText(d->cmbThakad, QStringLiteral("2024/2025"));
        // Index 0 is the first semester of 2024/2025. The student needs courses there, as the
        // result window below must have rows and an IPS.
        d->cmbSemester->setCurrentIndex(0);
        QVERIFY(d->grab().save(dir + QStringLiteral("/academic-record-choice.png")));
        QVERIFY(openResult(d, [&](TfrmMahasiswaNilai2 *r) {
            QVERIFY(dataRows(r->Grid) > 0);
            QVERIFY(!r->edtIPS->text().isEmpty());
            r->resize(900, 420);
            QVERIFY(r->grab().save(dir + QStringLiteral("/academic-record-period.png")));
            r->btnKeluar->click();
        }));
        // The dialog stays for another choice.
        d->rbNilaiTranskrip->setChecked(true);
        // This opens a second result window from the same dialog object, now with the other view
        // chosen.
        QVERIFY(openResult(d, [&](TfrmMahasiswaNilai2 *r) {
            QVERIFY(dataRows(r->Grid) > 0);
            r->resize(700, 560);
            QVERIFY(r->grab().save(dir + QStringLiteral("/academic-record-cumulative.png")));
        }));
    }));
}

QTEST_MAIN(TestAcademicForms)
#include "test_academic_forms.moc"
