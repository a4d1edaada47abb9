// The lecturer-evaluation results against the real database: the browse with its score refresh
// and detail gate, the per-class detail (criteria columns, a skipped criterion), Format I rows
// per workstation and user, Format II's criterion means and the batch print's skips.

#include "core/fillers.h"
#include "platform/columncombo.h"
#include "platform/guard.h"
#include "platform/report.h"
#include "surveys/registerforms.h"
#include "surveys/unitEDOMBrowse.h"
#include "surveys/unitEDOMDetail.h"
#include "platform/reportpreview.h"
#include "platform/reportrtf.h"
#include "tests/support/exportreaders.h"
#include "tests/support/gridinput.h"
#include "tests/support/recordingprinter.h"
#include "tests/surveys/edomfixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTimer>

// Drives the evaluation browse and its detail form the way a user would, with the database behind
// them, and checks grids, dialogs, report records and printed text. Most tests take the same path:
// newClass makes a class, answer writes student answers, browse lists the class and detail opens
// the form on its row. The order counts, because the browse shows stored scores: answers written
// without fn_edom_hitungskor or the refresh button leave the counts at 0. The tests share the
// fixture f, which holds the connection, the opened forms and the scripted dialogs. Handlers run
// inside plat::runGuarded, so a test has to look at f.dialogs->errors() to notice a failure.
class TestEdomResults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterSurveysForms(); }
    // Qt Test runs init and cleanup around each test function and also around each data row, so
    // the rows of formatOne and batchPrintSkips start from their own set-up.
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void refreshAndDetailGate();
    void detailPutsScoresUnderTheirCriteria();
    void detailWithoutCriteria();
    void demoDetailShot();
    void deleteRebuildsEvenAfterCancel();
    void formatOne_data();
    void formatOne();
    void formatOneKeepsOtherWorkstationsRows();
    void formatTwoPrintsMeansWithoutDialog();
    void templatesAgainstReferences();
    void batchPrintSkips_data();
    void batchPrintSkips();
    void recapSavedFromThePreviewInEveryFileType();
    void ticksByClickAndSpacePrintOnlyThoseRows();

private:
    // The lowest id gives the same lecturer on each call. newClass, answer and the calls of
    // fn_edom_hitungskor depend on that, since answers and scores belong to a pair of class and
    // lecturer.
    QString lecturer() const { return f.scalar("select min(f_pegawai_id) from tbl_pegawai"); }
    // A copy of a demo class of the programme in a period no demo row uses (active year, Genap,
    // Susulan), with `n` students and one lecturer.
    QString newClass(const QString &kode, int n)
    {
        // The class to copy supplies valid course, programme and class-list ids. The programme
        // therefore needs at least one class already; detailWithoutCriteria asks for that in its
        // own query.
        const QString of = f.scalar("select min(j.f_jadwal_id) from tbl_jadwal j join tbl_progdi p using (f_progdi_id) "
                                    "where p.f_kodeprogdi = '" + kode + "'");
        // Semester 2 and f_perkuliahan 3 are the values that browse() selects with combo indexes 1
        // and 2. Changing them here without changing browse() would leave the new class out of the
        // listing.
        const QString id = f.scalar("insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, "
                                    "f_semester, f_perkuliahan, f_kelas) select f_matakuliah_id, f_progdi_id, "
                                    "f_daftarkelas_id, (select f_thakad from tbl_periodeaktif where f_jenisperkuliahan = "
                                    "'A'), 2, 3, 'E' from tbl_jadwal where f_jadwal_id = " + of + " returning f_jadwal_id");
        f.addParticipants(id, n);
        f.db->exec("insert into tbl_jadwaldosen (f_jadwal_id, f_pegawai_id) values (" + id + ", " + lecturer() + ")");
        return id;
    }
    QStringList studentsOf(const QString &jadwal) const
    {
        // Sorted by id, so mhs[0] is the student with the lowest id. Tests count on this when they
        // expect mhs[0] in the detail's first data row and mhs[1] after it.
        return f.scalar("select string_agg(f_mahasiswa_id::text, ',' order by f_mahasiswa_id) from tbl_krs where "
                        "f_jadwal_id = " + jadwal).split(',');
    }
    // One student's answers: "A1=4", "B2=3", ... of the class's programme questionnaire.
    void answer(const QString &jadwal, const QString &mhs, const QStringList &scores)
    {
        // The header row of one student's questionnaire. Its comment 'ok' is what the detail shows
        // in the column after the average, and the returned id ties the answers below to it.
        const QString head = f.scalar(QStringLiteral("insert into tbl_edom_mahasiswa (f_jadwal_id, f_dosen_id, "
                                                     "f_mahasiswa_id, f_isi, f_komentar) values (%1, %2, %3, 1, 'ok') "
                                                     "returning f_edommahasiswa_id").arg(jadwal, lecturer(), mhs));
        for (const QString &s : scores) {
            // The letter gives the question group's id: 'A' is 1, 'B' is 2, 'C' is 3. "B2=3" thus
            // becomes group 2, and the split leaves question "2" with score "3".
            const int group = s.at(0).unicode() - 'A' + 1;
            const QStringList parts = s.mid(1).split('=');
            // The question is looked up by programme, group and number. A code the programme
            // doesn't have selects no row, so its answer is dropped without an error. The first
            // arg call fills %1 to %3 together; the next two fill %4 with the group and %5 with
            // the question number.
            f.db->exec(QStringLiteral("insert into tbl_edom_jawaban (f_edommahasiswa_id, f_edom_id, f_nilai) select %1, "
                                      "f_edom_id, %2 from tbl_edom where f_progdi_id = (select f_progdi_id from tbl_jadwal "
                                      "where f_jadwal_id = %3) and f_kelompokedom_id = %4 and f_nomorsoal = %5")
                           .arg(head, parts[1], jadwal).arg(group).arg(parts[0]));
        }
    }
    // Builds the same score for questions 1 to n of one group: all("C", 2, 2) gives "C1=2",
    // "C2=2".
    static QStringList all(const QString &letter, int n, int score)
    {
        QStringList out;
        for (int k = 1; k <= n; ++k)
            out << QStringLiteral("%1%2=%3").arg(letter).arg(k).arg(score);
        return out;
    }
    TfrmEDOMBrowse *browse(const QString &kode)
    {
        auto *w = f.open<TfrmEDOMBrowse>();
        w->cmbJurusan->selectByKey(0, f.progdiId(kode));
        SelectComboByText(w->cmbThakad, f.scalar("select f_thakad from tbl_periodeaktif where f_jenisperkuliahan = 'A'"));
        // Combo indexes count from 0 and the stored values from 1: index 1 is semester 2, and
        // index 2 on the next line is f_perkuliahan 3, the period newClass uses.
        w->cmbSemester->setCurrentIndex(1);
        w->cmbPerkuliahan->setCurrentIndex(2);
        plat::runGuarded([&] { w->btnBrowseClick(); });
        // Errors are printed here but don't stop the test; it is up to the caller to check the
        // error list.
        if (!f.dialogs->errors().isEmpty())
            qWarning() << f.dialogs->errors();
        return w;
    }
    static int rowOf(TfrmEDOMBrowse *w, const QString &jadwal)
    {
        // Row 0 holds the headings, so a found row is at least 1 and -1 means the class isn't
        // listed. detail() passes the result on unchecked, so its class must be in the current
        // listing.
        for (int r = 1; r < w->Grid->rowCount(); ++r)
            if (w->Grid->cell(TfrmEDOMBrowse::ColJadwalId, r) == jadwal)
                return r;
        return -1;
    }
    // The detail of the class's row, made as the browse makes it.
    std::unique_ptr<TfrmEDOMDetail> detail(TfrmEDOMBrowse *w, const QString &jadwal)
    {
        // The form takes its class from the browse's current row, so the row has to be selected
        // before FormCreate runs.
        w->Grid->setCurrentCell(TfrmEDOMBrowse::ColKodeMk, rowOf(w, jadwal));
        auto d = std::make_unique<TfrmEDOMDetail>(w);
        plat::runGuarded([&] { d->FormCreate(); });
        return d;
    }
    static int columnOf(TfrmEDOMDetail *d, const QString &heading)
    {
        // Searches grid row 1, the lower heading row, where the criterion codes stand; the group
        // captions are in row 0. Gives -1 when no column has the heading.
        for (int c = 0; c < d->Grid->colCount(); ++c)
            if (d->Grid->cell(c, 1) == heading)
                return c;
        return -1;
    }

    EdomFixture f;
};

void TestEdomResults::refreshAndDetailGate()
{
    const QString jadwal = newClass("TI", 3);
    const QStringList mhs = studentsOf(jadwal);
    answer(jadwal, mhs[0], {"A1=4", "A2=4", "A3=4", "A4=4"});
    // Two of the three participants answer, so the participant count (3) and the answered count
    // (2) can't be mistaken for each other in the checks below.
    answer(jadwal, mhs[1], {"A1=1", "A2=2"});
    auto *w = browse("TI");
    const int row = rowOf(w, jadwal);
    QVERIFY(row > 0);
    // The answers are already in the database, yet the browse shows 0 until the score refresh has
    // run.
    QCOMPARE(w->Grid->cell(TfrmEDOMBrowse::ColSudahIsi, row), QStringLiteral("0"));
    QCOMPARE(w->Grid->cell(TfrmEDOMBrowse::ColPeserta, row), QStringLiteral("3"));
    // "Sudah Isi" 0: no detail.
    w->Grid->setCurrentCell(TfrmEDOMBrowse::ColKodeMk, row);
    plat::runGuarded([&] { w->GridDblClick(); });
    QCOMPARE(f.recorded("modal"), QStringList());
    plat::runGuarded([&] { w->btnRefreshClick(); });
    QCOMPARE(f.dialogs->errors(), QStringList());
    QCOMPARE(w->Grid->cell(TfrmEDOMBrowse::ColSudahIsi, row), QStringLiteral("2"));
    // The score is the mean of the students' means: 4.00 for the first, (1 + 2) / 2 = 1.50 for the
    // second, and (4.00 + 1.50) / 2 = 2.75. A mean over the six answers would be 19 / 6 = 3.17.
    QCOMPARE(w->Grid->cell(TfrmEDOMBrowse::ColSkor, row), QStringLiteral("2.75"));
    QString shown;
    // The handler must be in place before the double click, because it reads the form while that
    // is open. It notes the lecturer and the number of data rows: two, since the third student has
    // no answers.
    f.onDialog<TfrmEDOMDetail>("frmEDOMDetail", [&](TfrmEDOMDetail *d) {
        shown = d->edtDosen->text() + '|' + QString::number(d->DataRowCount());
    });
    w->Grid->setCurrentCell(TfrmEDOMBrowse::ColKodeMk, row);
    plat::runGuarded([&] { w->GridDblClick(); });
    QCOMPARE(shown, w->Grid->cell(TfrmEDOMBrowse::ColDosen, row) + "|2");
    // The recap print reads the browse's snapshot.
    plat::runGuarded([&] { w->CetakRekapitulasi1Click(); });
    QCOMPARE(f.dialogs->errors(), QStringList());
    QVERIFY(w->RsReport->recordCount() >= 1);
}

void TestEdomResults::detailPutsScoresUnderTheirCriteria()
{
    const QString jadwal = newClass("TI", 2);
    const QStringList mhs = studentsOf(jadwal);
    answer(jadwal, mhs[0], {"A1=4", "A2=3", "A4=2", "B1=1", "C2=3"});  // skipped A3 and more
    // Stores the score directly in the database, which stands in for the browse's refresh button;
    // it has to come before browse() reads the listing.
    f.scalar("select fn_edom_hitungskor(" + jadwal + ", " + lecturer() + ")");
    auto *w = browse("TI");
    auto d = detail(w, jadwal);
    // TI: A 12, B 8, C 2 criteria; NO, ID, N I M, N A M A before, RATA, KOMENTAR after.
    QCOMPARE(d->Grid->colCount(), 28);
    // The average follows the criteria: 4 leading columns + 12 + 8 + 2 = 26, and the comment
    // column after it makes 28. By the same count A1 is at 4, B1 at 4 + 12 = 16, C1 at 24 and C2
    // at 25.
    QCOMPARE(d->AverageCol, 26);
    QCOMPARE(columnOf(d.get(), "A1"), 4);
    QCOMPARE(columnOf(d.get(), "B1"), 16);
    QCOMPARE(columnOf(d.get(), "C2"), 25);
    // Each group's caption comes from tbl_edom_kelompok and stands in the first column of its
    // group: 4, 16 and 24.
    QCOMPARE(d->Grid->cell(4, 0), f.scalar("select f_keterangan from tbl_edom_kelompok where f_kelompokedom_id = 1"));
    QCOMPARE(d->Grid->cell(16, 0), f.scalar("select f_keterangan from tbl_edom_kelompok where f_kelompokedom_id = 2"));
    QCOMPARE(d->Grid->cell(24, 0), f.scalar("select f_keterangan from tbl_edom_kelompok where f_kelompokedom_id = 3"));
    QCOMPARE(d->Grid->cell(26, 0), QStringLiteral("RATA"));
    // Two heading rows: the captions merged over their groups, NO / N I M / N A M A / RATA over
    // both rows.
    QCOMPARE(d->Grid->fixedRows(), 2);
    // titleSpanAt gives the whole merged block that a cell belongs to, as column, row, width and
    // height. Column 5 lies inside group A, so the answer is the block from column 4, 12 columns
    // wide and one row high.
    QCOMPARE(d->Grid->titleSpanAt(5, 0), QRect(4, 0, 12, 1));
    QCOMPARE(d->Grid->titleSpanAt(23, 0), QRect(16, 0, 8, 1));
    QCOMPARE(d->Grid->titleSpanAt(25, 0), QRect(24, 0, 2, 1));
    // In the lower heading row a criterion code stays a cell of its own, though the caption above
    // it is merged.
    QCOMPARE(d->Grid->titleSpanAt(5, 1), QRect(5, 1, 1, 1));
    // Asked at row 1, these columns answer with a block that starts at row 0 and is two rows high.
    for (int col : {0, 2, 3, 26})
        QCOMPARE(d->Grid->titleSpanAt(col, 1), QRect(col, 0, 1, 2));
    QCOMPARE(d->Grid->titleSpanAt(27, 0), QRect(27, 0, 1, 1));
    const int row = TfrmEDOMDetail::FirstDataRow;
    QCOMPARE(d->Grid->cell(1, row), mhs[0]);
    QStringList cells;
    for (const char *h : {"A1", "A2", "A3", "A4", "A5", "B1", "B2", "C1", "C2"})
        cells << d->Grid->cell(columnOf(d.get(), QString::fromLatin1(h)), row);
    // A skipped criterion stays blank in its own column. It doesn't become 0, and later scores
    // don't move left: the 2 for A4 stands under A4, not under A3.
    QCOMPARE(cells, (QStringList{"4", "3", "", "2", "", "1", "", "", "3"}));
    // The average divides by the answers given: (4 + 3 + 2 + 1 + 3) / 5 = 13 / 5 = 2.60. The 17
    // skipped criteria don't count as 0.
    QCOMPARE(d->Grid->cell(d->AverageCol, row), QStringLiteral("2.60"));
    QCOMPARE(d->Grid->cell(d->AverageCol + 1, row), QStringLiteral("ok"));
    // These counts are globals that opening a detail sets for the class's programme, so they hold
    // the values of the detail opened last.
    QCOMPARE(CriteriaCountA, 12);
    QCOMPARE(CriteriaCountB, 8);
    QCOMPARE(CriteriaCountC, 2);
}

// The detail of the demo class whose first student skipped two criteria, as a picture.
void TestEdomResults::demoDetailShot()
{
    // Takes the class with the most answered questionnaires, and the lowest id among equals, so
    // the same data gives the same picture.
    const QString jadwal = f.scalar("select m.f_jadwal_id from tbl_edom_mahasiswa m join tbl_jadwal j using (f_jadwal_id) join "
                                    "tbl_progdi p on p.f_progdi_id = j.f_progdi_id where p.f_kodeprogdi = 'TI' group by "
                                    "m.f_jadwal_id order by count(*) desc, m.f_jadwal_id limit 1");
    QVERIFY(!jadwal.isEmpty());
    // Opened without the browse() helper, which would change the period combos before the starting
    // period can be checked.
    auto *w = f.open<TfrmEDOMBrowse>();
    // It opens on the answering period.
    QCOMPARE(w->cmbThakad->currentText() + '|' + QString::number(w->cmbSemester->currentIndex() + 1) + '|'
                 + QString::number(w->cmbPerkuliahan->currentIndex() + 1),
             f.scalar("select f_thakad || '|' || f_semester || '|' || f_perkuliahan from tbl_periodeaktifedom"));
    w->cmbJurusan->selectByKey(0, f.progdiId("TI"));
    SelectComboByText(w->cmbThakad, f.scalar("select f_thakad from tbl_jadwal where f_jadwal_id = " + jadwal));
    // The class's own period need not be the one the form opened on. The stored semester and
    // f_perkuliahan count from 1 and the combos from 0, hence the - 1.
    w->cmbSemester->setCurrentIndex(f.scalar("select f_semester from tbl_jadwal where f_jadwal_id = " + jadwal).toInt() - 1);
    w->cmbPerkuliahan->setCurrentIndex(f.scalar("select f_perkuliahan from tbl_jadwal where f_jadwal_id = " + jadwal).toInt() - 1);
    plat::runGuarded([&] { w->btnBrowseClick(); });
    QVERIFY(rowOf(w, jadwal) > 0);
    auto d = detail(w, jadwal);
    QCOMPARE(f.dialogs->errors(), QStringList());
    QVERIFY(d->DataRowCount() > 0);
    d->resize(1500, 420);
    QVERIFY(EdomFixture::saveShot(d.get(), QStringLiteral("edom_detail.png")));
}

void TestEdomResults::detailWithoutCriteria()
{
    // Picks a programme that has no questions but has at least one class, because newClass needs a
    // class to copy.
    const QString kode = f.scalar("select p.f_kodeprogdi from tbl_progdi p where p.f_progdi_id <> 0 and not exists (select 1 "
                                  "from tbl_edom e where e.f_progdi_id = p.f_progdi_id) and exists (select 1 from tbl_jadwal j "
                                  "where j.f_progdi_id = p.f_progdi_id) order by p.f_progdi_id limit 1");
    QVERIFY(!kode.isEmpty());
    const QString jadwal = newClass(kode, 1);
    auto *w = browse(kode);
    // No student has answered here, so a double click in the browse would open nothing. The helper
    // creates the form directly and so gets past that gate.
    auto d = detail(w, jadwal);
    QCOMPARE(f.dialogs->errors(), QStringList());
    // Without criteria the four leading columns are followed at once by RATA and KOMENTAR: 4 + 0 +
    // 2 = 6.
    QCOMPARE(d->Grid->colCount(), 6);
    QCOMPARE(d->Grid->rowTexts(0), (QStringList{"NO", "ID", "N I M", "N A M A", "RATA", "KOMENTAR"}));
    // The counts are globals, so the 12, 8 and 2 that a detail of TI leaves behind must be set
    // back to 0 for a programme without questions.
    QCOMPARE(CriteriaCountA + CriteriaCountB + CriteriaCountC, 0);
}

void TestEdomResults::deleteRebuildsEvenAfterCancel()
{
    const QString jadwal = newClass("TI", 2);
    const QStringList mhs = studentsOf(jadwal);
    answer(jadwal, mhs[0], {"A1=4"});
    answer(jadwal, mhs[1], {"A1=2"});
    auto *w = browse("TI");
    auto d = detail(w, jadwal);
    d->Grid->setCurrentCell(2, TfrmEDOMDetail::FirstDataRow);
    d->Grid->setCell(4, TfrmEDOMDetail::FirstDataRow, "x");  // rebuilt from the database after the key
    // Answers the first confirmation with no. Nothing is queued for the second one, and the
    // fixture's default answer then lets the deletion through.
    f.dialogs->confirmAnswers.enqueue(false);
    plat::runGuarded([&] { d->GridKeyDown(Qt::Key_Delete); });
    QCOMPARE(d->DataRowCount(), 2);
    // The "x" is gone and the stored 4 is back, which shows that the grid was reloaded although
    // the deletion was refused.
    QCOMPARE(d->Grid->cell(4, TfrmEDOMDetail::FirstDataRow), QStringLiteral("4"));
    // The key acts on the current row, so the row is selected again after the rebuild.
    d->Grid->setCurrentCell(2, TfrmEDOMDetail::FirstDataRow);
    plat::runGuarded([&] { d->GridKeyDown(Qt::Key_Delete); });
    QCOMPARE(f.recorded("confirm").size(), 2);
    QCOMPARE(d->DataRowCount(), 1);
    // With the first student's questionnaire deleted, the second student moves up into the first
    // data row.
    QCOMPARE(d->Grid->cell(1, TfrmEDOMDetail::FirstDataRow), mhs[1]);
    QCOMPARE(f.count("select count(*) from tbl_edom_mahasiswa where f_jadwal_id = " + jadwal), 1);
}

void TestEdomResults::formatOne_data()
{
    QTest::addColumn<QString>("kode");
    QTest::addColumn<QStringList>("answers");
    // The report table has a fixed 14, 10 and 6 columns for the groups, more than either programme
    // has questions. Unused columns are expected as 0, so TI's 12 A scores are followed by "0,0".
    QTest::addColumn<QString>("expected");  // f_a1..f_a14 | f_b1..f_b10 | f_c1..f_c6
    QStringList ti = all("A", 12, 4) + all("B", 8, 3) + all("C", 2, 2);
    // Takes out one answer in the middle of group A. The expected row has 0 in fifth place with
    // the later scores unmoved, so a skipped criterion must keep its column.
    ti.removeAll("A5=4");
    QTest::newRow("A 12, B 8, C 2, A5 skipped")
        << "TI" << ti << "4,4,4,4,0,4,4,4,4,4,4,4,0,0|3,3,3,3,3,3,3,3,0,0|2,2,0,0,0,0";
    QTest::newRow("A 6, B 4, C 2") << "MN" << all("A", 6, 1) + all("B", 4, 2) + all("C", 2, 3)
                                   << "1,1,1,1,1,1,0,0,0,0,0,0,0,0|2,2,2,2,0,0,0,0,0,0|3,3,0,0,0,0";
}

void TestEdomResults::formatOne()
{
    QFETCH(QString, kode);
    QFETCH(QStringList, answers);
    QFETCH(QString, expected);
    const QString jadwal = newClass(kode, 1);
    const QString mhs = studentsOf(jadwal).first();
    answer(jadwal, mhs, answers);
    auto *w = browse(kode);
    auto d = detail(w, jadwal);
    plat::runGuarded([&] { d->FormatAngka1Click(); });
    QCOMPARE(f.dialogs->errors(), QStringList());
    QCOMPARE(f.recorded("modal").size(), 1);  // PreviewMode 1: the preview
    // Builds "f_a1 || ',' || f_a2 ..." so that one scalar query returns a whole group as text. In
    // SQL a null in such a chain makes the whole result null, so this also requires the unused
    // columns to hold 0 and not null.
    const auto cols = [](QChar l, int n) {
        QStringList c;
        for (int k = 1; k <= n; ++k)
            c << QStringLiteral("f_%1%2").arg(l).arg(k);
        return c.join(" || ',' || ");
    };
    // The report table is shared between workstations and users, so the row is looked up by
    // student, computer name and user name.
    const QString where = " from rpt_edomevaluasi where f_mahasiswa_id = " + mhs + " and f_komputer = '" + gComputerName
                          + "' and f_username = '" + gUserName + "'";
    QCOMPARE(f.scalar("select " + cols('a', 14) + " || '|' || " + cols('b', 10) + " || '|' || " + cols('c', 6) + where),
             expected);
    QCOMPARE(d->windowTitle(), QStringLiteral("1"));
    QCOMPARE(d->RsReport->recordCount(), 1);
    // The second record set carries the programme's questions, so its size follows v_edom and not
    // the number of answers.
    QCOMPARE(d->RsReport1->recordCount(), f.count("select count(*) from v_edom where f_progdi_id = " + f.progdiId(kode)));
    const QString text = plat::reportText(*d->frReport1->prepare());
    QVERIFY2(text.contains(f.scalar("select f_npm from tbl_mahasiswa where f_mahasiswa_id = " + mhs)), qPrintable(text));
}

void TestEdomResults::formatOneKeepsOtherWorkstationsRows()
{
    const QString jadwal = newClass("TI", 1);
    const QString mhs = studentsOf(jadwal).first();
    answer(jadwal, mhs, {"A1=3"});
    const QString progdi = f.progdiId("TI");
    // Another workstation's and another user's prints of the same programme, under way, and
    // this session's earlier print.
    f.db->exec("insert into rpt_edomevaluasi (f_progdi_id, f_komputer, f_username, f_nim) values (" + progdi + ", 'WS-LAIN', '"
               + gUserName + "', 'X1'), (" + progdi + ", '" + gComputerName + "', 'lain', 'X2'), (" + progdi + ", '"
               + gComputerName + "', '" + gUserName + "', 'OLD')");
    // The three rows above share the programme and differ in workstation or user. A print that
    // cleared the table by programme alone would remove the first two as well.
    auto *w = browse("TI");
    auto d = detail(w, jadwal);
    plat::runGuarded([&] { d->FormatAngka1Click(); });
    QCOMPARE(f.dialogs->errors(), QStringList());
    // 'OLD' is replaced by the new print's student, while X1 and X2 stay. The expected order holds
    // as long as this workstation's name sorts after WS-LAIN and the user name after 'lain'.
    QCOMPARE(f.scalar("select string_agg(f_komputer || '/' || f_username || '/' || coalesce(f_nim, ''), ',' order by "
                      "f_komputer, f_username) from rpt_edomevaluasi where f_progdi_id = " + progdi),
             "WS-LAIN/" + gUserName + "/X1," + gComputerName + "/lain/X2," + gComputerName + '/' + gUserName + '/'
                 + f.scalar("select f_npm from tbl_mahasiswa where f_mahasiswa_id = " + mhs));
    // The report reads just this session's row, though the table now holds three for the
    // programme.
    QCOMPARE(d->RsReport->recordCount(), 1);
}

void TestEdomResults::formatTwoPrintsMeansWithoutDialog()
{
    const QString jadwal = newClass("TI", 2);
    const QStringList mhs = studentsOf(jadwal);
    answer(jadwal, mhs[0], {"A1=4", "A2=3"});
    answer(jadwal, mhs[1], {"A1=3"});
    auto *w = browse("TI");
    auto d = detail(w, jadwal);
    // Must exist before the click, since it records the jobs printed while it is in place.
    testsupport::RecordingPrinter printer;
    // Mode 0 sends the report straight to the printer. Mode 1, which formatOne runs with, opens
    // the preview, so here neither a print dialog nor a modal window may be recorded.
    d->PreviewMode = 0;
    plat::runGuarded([&] { d->Format1Click(); });
    QCOMPARE(f.dialogs->errors(), QStringList());
    QCOMPARE(f.recorded("print"), QStringList());
    QCOMPARE(f.recorded("modal"), QStringList());
    QCOMPARE(printer.jobs.size(), 1);
    const QString text = printer.jobs.first().pageTexts.join('\n');
    // A1 has two answers, (4 + 3) / 2 = 3.50. A2 has one, so its mean is 3 / 1 = 3.00; counting
    // the missing answer as 0 would give 1.50.
    QVERIFY2(text.contains("3.50") && text.contains("3.00"), qPrintable(text));
    // One record per criterion of TI, 12 + 8 + 2 = 22, including the 20 that nobody answered.
    QCOMPARE(d->RsReport->recordCount(), 22);
}

// The three prints of one class, as text with the print date fixed, against data/<template>.txt
// (RUV_WRITE_REFERENCE=1 writes them instead).
void TestEdomResults::templatesAgainstReferences()
{
    const QString jadwal = newClass("MN", 2);
    const QStringList mhs = studentsOf(jadwal);
    // One complete questionnaire and one with gaps, so the reference texts cover both filled and
    // skipped criteria.
    answer(jadwal, mhs[0], all("A", 6, 4) + all("B", 4, 3) + all("C", 2, 2));
    answer(jadwal, mhs[1], {"A1=2", "A3=3", "B2=1", "C1=4"});
    f.scalar("select fn_edom_hitungskor(" + jadwal + ", " + lecturer() + ")");
    auto *w = browse("MN");
    // The fixture numbers its students by their ids, which other rows move: fixed numbers of
    // their own keep the print's columns where they are.
    QList<QPair<QString, QString>> nims;
    for (int i = 0; i < mhs.size(); ++i) {
        const QString nim = QStringLiteral("EDOMNIM%1").arg(i + 1);
        f.db->exec(QStringLiteral("update tbl_mahasiswa set f_npm = '%1' where f_mahasiswa_id = %2").arg(nim, mhs[i]));
        // Pairs the fixed number with the placeholder that stands for it in the comparison:
        // "EDOMNIM1" with "<NIM1>".
        nims.append({nim, QStringLiteral("<NIM%1>").arg(i + 1)});
    }
    const auto compare = [&](plat::Report *report, const QString &name) { f.compareWithReference(report, name, nims); };
    plat::runGuarded([&] { w->CetakRekapitulasi1Click(); });
    QCOMPARE(f.dialogs->errors(), QStringList());
    compare(w->frReport1, QStringLiteral("rptRekapEDOM"));
    auto d = detail(w, jadwal);
    // Both formats of the detail go through the same frReport1, so the result of one has to be
    // compared before the next click loads the other.
    plat::runGuarded([&] { d->FormatAngka1Click(); });
    QCOMPARE(f.dialogs->errors(), QStringList());
    compare(d->frReport1, QStringLiteral("rptEvaluasiEDOM"));
    plat::runGuarded([&] { d->Format1Click(); });
    QCOMPARE(f.dialogs->errors(), QStringList());
    compare(d->frReport1, QStringLiteral("rptEDOMRekap"));
}

void TestEdomResults::batchPrintSkips_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("answered");
    // The two reasons for printing nothing: an answered class that isn't ticked, and a ticked
    // class that has no answers.
    QTest::newRow("no ticked row") << false << true;
    QTest::newRow("ticked, Sudah Isi 0") << true << false;
}

void TestEdomResults::batchPrintSkips()
{
    QFETCH(bool, ticked);
    QFETCH(bool, answered);
    const QString jadwal = newClass("TI", 1);
    if (answered) {
        answer(jadwal, studentsOf(jadwal).first(), {"A1=3"});
        f.scalar("select fn_edom_hitungskor(" + jadwal + ", " + lecturer() + ")");
    }
    auto *w = browse("TI");
    const int row = rowOf(w, jadwal);
    QVERIFY(row > 0);
    if (ticked) {
        // setChecked doesn't emit a click, so the handler that ticks the rows is called by hand.
        // It ticks the whole listing, which is why the test uses a period without demo rows.
        w->cekAll->setChecked(true);
        plat::runGuarded([&] { w->cekAllClick(); });
        QVERIFY(w->Grid->isChecked(TfrmEDOMBrowse::ColCetak, row));
    }
    testsupport::RecordingPrinter printer;
    plat::runGuarded([&] { w->CetakHasilPenilaianDosen1Click(); });
    QCOMPARE(f.dialogs->errors(), QStringList());
    // The confirmation is asked once in both cases, even though nothing gets printed.
    QCOMPARE(f.recorded("confirm").size(), 1);
    // A detail's creation saves its student list: none was made.
    QVERIFY(!QFile::exists(gCdsDir + "rptRekapEdomDetail.cds"));
    QCOMPARE(printer.jobs.size(), 0);
}

namespace {

// The texts of one page of the prepared report, in reading order, blanks folded.
QString pageWords(const plat::PreparedReport &doc, int page)
{
    return plat::reportPageText(doc, page).simplified();
}

// Gives the index, counted from 0, of the first page with an item whose whole text equals the
// given one, or -1. A longer text that merely contains it doesn't match.
int pageOf(const plat::PreparedReport &doc, const QString &text)
{
    for (int i = 0; i < doc.pages.size(); ++i)
        for (const plat::ReportItem &it : doc.pages.at(i).items)
            if (it.text == text)
                return i;
    return -1;
}

// The pointer leads into doc's own pages, so it is valid only while doc lives and its items stay
// unchanged.
const plat::ReportItem *itemOf(const plat::PreparedReport &doc, const QString &text)
{
    for (const plat::ReportPage &page : doc.pages)
        for (const plat::ReportItem &it : page.items)
            if (it.text == text)
                return &it;
    return nullptr;
}

// An inch is 1440 twips and 25.4 mm, so one millimetre is about 56.7 twips. The preview measures
// in millimetres and rich text in twips.
constexpr double kTwipsPerMm = 1440 / 25.4;

} // namespace

// The recap of a programme with more classes than one page holds, saved from its preview by a
// person: "Cetak" > "Cetak Rekapitulasi " by mouse and keys, then "Simpan" once per file type,
// each time with a name without extension. The type decides the format and the extension; the
// workbook is the type the dialog starts with and sizes its columns to the table; both rich-text
// kinds keep the preview's pages, with the signature where the preview has it.
void TestEdomResults::recapSavedFromThePreviewInEveryFileType()
{
    // Thirty classes of TI in a period no demo row uses, each with its lecturer.
    const QString year = f.scalar("select f_thakad from tbl_periodeaktif where f_jenisperkuliahan = 'A'");
    // One statement makes the classes and gives each its lecturer from the returned ids. distinct
    // on takes one class per course, so TI needs 30 courses with classes to reach the full 30
    // rows.
    f.db->exec("with c as (insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, f_semester, "
               "f_perkuliahan, f_kelas) select distinct on (j.f_matakuliah_id) j.f_matakuliah_id, j.f_progdi_id, "
               "j.f_daftarkelas_id, '" + year + "', 2, 3, 'E' from tbl_jadwal j join tbl_progdi p using (f_progdi_id) "
               "where p.f_kodeprogdi = 'TI' order by j.f_matakuliah_id limit 30 returning f_jadwal_id) "
               "insert into tbl_jadwaldosen (f_jadwal_id, f_pegawai_id) select f_jadwal_id, " + lecturer() + " from c");
    auto *w = f.open<TfrmEDOMBrowse>();
    w->cmbJurusan->selectByKey(0, f.progdiId("TI"));
    SelectComboByText(w->cmbThakad, year);
    w->cmbSemester->setCurrentIndex(1);
    w->cmbPerkuliahan->setCurrentIndex(2);
    w->resize(1200, 700);
    w->show();
    // The mouse and key events below need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(w));

    QTemporaryDir dir;
    struct Saved {
        QString filter;
        QString suffix;
    };
    // The position in this list gives the file name, rekap0 to rekap6. The last two types share
    // the extension rtf, so the chosen filter is what tells them apart.
    const QList<Saved> types{{"Excel (*.xlsx)", "xlsx"}, {"PDF (*.pdf)", "pdf"}, {"Teks (*.txt)", "txt"},
                             {"CSV (*.csv)", "csv"}, {"JPEG (*.jpg)", "jpg"},
                             {plat::rtfFileFilter(plat::RtfExport::Plain), "rtf"},
                             {plat::rtfFileFilter(plat::RtfExport::Extended), "rtf"}};
    QString startFilter;
    int pages = 0;
    // Runs while the preview is open and does the saving from inside it; returning Rejected closes
    // the window. A check can't end the test from in here, so an early return leaves pages at 0 or
    // startFilter empty, and the comparisons after the menu fail on that.
    f.dialogs->modalHandlers["ReportPreviewWindow"] = [&](QWidget *window) {
        auto *preview = static_cast<plat::ReportPreviewWindow *>(window)->preview();
        // Wide enough for the whole toolbar whatever the test screen's size.
        window->setWindowState(Qt::WindowNoState);
        window->resize(1400, 800);
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return int(QDialog::Rejected);
        pages = preview->pageCount();
        QToolButton *save = nullptr;
        // The toolbar button is found by its action's text, since it has no member to reach it by.
        for (QToolButton *b : window->findChildren<QToolButton *>())
            if (b->defaultAction() && b->defaultAction()->text() == QLatin1String("Simpan"))
                save = b;
        if (!save)
            return int(QDialog::Rejected);
        for (int i = 0; i < types.size(); ++i) {
            // The first save keeps the type the dialog starts with.
            f.dialogs->fileAnswers.enqueue(dir.filePath(QStringLiteral("rekap%1").arg(i)));
            if (i > 0)
                f.dialogs->filterAnswers.enqueue(types.at(i).filter);
            // The click opens the file dialog and comes back when the file is saved, so the name
            // and the filter must be queued before it.
            QTest::mouseClick(save, Qt::LeftButton);
            if (i == 0)
                startFilter = f.dialogs->entries.last().filter;
        }
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
    // The button's menu stays open after the click returns, so it can be picked up here as the
    // active popup.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_Down);   // "Cetak Rekapitulasi "
    // Return starts the recap, whose preview handler saves the seven files before this call comes
    // back. The checks below can therefore read them at once.
    QTest::keyClick(menu, Qt::Key_Return);
    QCOMPARE(f.dialogs->errors(), QStringList());
    QCOMPARE(pages, 2);
    QCOMPARE(startFilter, QStringLiteral("Excel (*.xlsx)"));
    // Prepared again to have the preview's layout at hand: the page, height and words of each text
    // are what the saved files are measured against.
    const auto doc = w->frReport1->prepare();
    const int signaturePage = pageOf(*doc, "Dekan,");
    QCOMPARE(signaturePage, 1);

    // An image file holds a single page, so the JPEG type writes two files, numbered _1 and _2;
    // the other six types write one each.
    QStringList written = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    QCOMPARE(written, (QStringList{"rekap0.xlsx", "rekap1.pdf", "rekap2.txt", "rekap3.csv", "rekap4_1.jpg",
                                   "rekap4_2.jpg", "rekap5.rtf", "rekap6.rtf"}));

    // The workbook: the table's headings in one row; every column as wide as its widest cell
    // from the headings down, not as the title lines above them.
    const testsupport::XlsxBook book = testsupport::readXlsx(dir.filePath("rekap0.xlsx"));
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    int headRow = 0;
    // Looks for the heading row by its first cell "No" in rows 1 to 19 and stops at the first hit.
    // It must lie below row 1, because the title lines come first.
    for (int r = 1; r < 20 && !headRow; ++r)
        if (book.cell(QStringLiteral("A%1").arg(r)).text == QLatin1String("No"))
            headRow = r;
    QVERIFY(headRow > 1);
    // Exactly the table's columns, side by side: no empty column made by a text outside the table.
    const QStringList tableColumns{"No", "Kode MK", "Matakuliah", "Kelas", "SKS", "Dosen", "Peserta", "Sudah Isi",
                                   "Skor Nilai"};
    QStringList headings;
    for (auto it = book.cells.begin(); it != book.cells.end(); ++it) {
        const QString ref = it.key();
        // A cell reference such as "C7" is a column letter and a row. A second character that
        // isn't a digit means a two-letter column, which is left out.
        if (ref.mid(1).toInt() != headRow || !ref.at(1).isDigit())
            continue;
        const int col = ref.at(0).unicode() - 'A';
        // Fills gaps with empty strings, so a column without a heading shows up in the comparison
        // instead of closing up unnoticed.
        while (headings.size() <= col)
            headings << QString();
        headings[col] = it.value().text;
    }
    QCOMPARE(headings, tableColumns);
    QVERIFY(!book.columnWidths.isEmpty());
    for (auto w = book.columnWidths.begin(); w != book.columnWidths.end(); ++w) {
        // Longest line in the column from the heading row down, in characters. The limit below
        // follows from it: 20 characters allow a width of 22 + 1 = 23, and 3 characters allow 6 +
        // 1 = 7 because of the minimum of 6. A column sized to a long title line would exceed
        // that.
        int widest = 0;
        for (auto it = book.cells.begin(); it != book.cells.end(); ++it) {
            const QString ref = it.key();
            if (ref.at(0).unicode() - 'A' == w.key() && ref.at(1).isDigit() && ref.mid(1).toInt() >= headRow)
                for (const QString &line : it.value().text.split(u'\n'))
                    widest = std::max(widest, int(line.size()));
        }
        // The file stores a width with the spreadsheet's padding (6 is 6.71).
        QVERIFY2(w.value() <= std::max(widest + 2, 6) + 1,
                 qPrintable(QStringLiteral("column %1: %2 for a widest cell of %3").arg(w.key()).arg(w.value()).arg(widest)));
    }
    // The separated text: the same headings.
    QFile csv(dir.filePath("rekap3.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // The byte order mark is removed first, or it would stick to the first field of the text.
    const auto rows = testsupport::readSeparatedText(QString::fromUtf8(csv.readAll()).remove(QChar(0xFEFF)));
    bool headingsSeen = false;
    for (const QStringList &row : rows)
        if (row.value(0) == QLatin1String("No")) {
            QCOMPARE(row, tableColumns);
            headingsSeen = true;
        }
    // Without this the loop would pass even if no row began with "No".
    QVERIFY(headingsSeen);
    // PDF and text: two pages.
    QProcess info;
    // Needs the pdfinfo tool on the machine; if it can't be started, waitForFinished returns false
    // and the test fails here.
    info.start("pdfinfo", {dir.filePath("rekap1.pdf")});
    QVERIFY(info.waitForFinished(-1));
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+2\\n")));
    QFile txt(dir.filePath("rekap2.txt"));
    QVERIFY(txt.open(QIODevice::ReadOnly));
    // A form feed separates the pages, so two pages contain one, with none after the last.
    QCOMPARE(QString::fromUtf8(txt.readAll()).count(u'\f'), 1);

    // Both rich-text kinds: one page break where the preview breaks, the signature on the
    // preview's second page at the preview's height.
    const plat::ReportItem *signature = itemOf(*doc, "Dekan,");
    QVERIFY(signature);
    for (const char *name : {"rekap5.rtf", "rekap6.rtf"}) {
        const bool framed = QLatin1String(name) == QLatin1String("rekap6.rtf");
        QFile file(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const testsupport::RtfDocument rtf = testsupport::readRtf(file.readAll());
        QVERIFY2(rtf.error.isEmpty(), qPrintable(rtf.error));
        const QStringList texts = rtf.text.split(u'\f');
        QCOMPARE(texts.size(), 2);
        for (int i = 0; i < 2; ++i) {
            // Just the number of words is compared with the preview's page. Words may come in
            // another order, but a page that lost or gained some fails.
            const QString words = texts.at(i).simplified();
            QVERIFY2(words.split(u' ').size() == pageWords(*doc, i).split(u' ').size(), name);
        }
        QVERIFY(texts.at(1).contains("Dekan,") && !texts.at(0).contains("Dekan,"));
        // Where each paragraph starts on its page, in twips from the paper's top.
        int top = rtf.topMargin, page = 0;
        int signatureTop = -1, signaturePageRead = -1;
        for (const testsupport::RtfParagraph &para : rtf.paragraphs) {
            // A new page starts again at the top margin; without the reset, heights would add up
            // across both pages.
            if (para.page != page) {
                page = para.page;
                top = rtf.topMargin;
            }
            int at;
            if (para.frameTop >= 0) {
                // A framed paragraph carries its own position on the page and doesn't push the
                // following text down, so the running height stays as it is.
                at = para.frameTop;
                QVERIFY2(at + para.frameHeight <= rtf.paperHeight, name);
            } else {
                // Every piece at a stop within the text's width: a stop beyond it puts the piece
                // on a line of its own or off the page.
                for (int stop : para.tabStops)
                    QVERIFY2(stop <= rtf.paperWidth - rtf.leftMargin - rtf.rightMargin,
                             qPrintable(QStringLiteral("%1: a tab stop at %2 mm of a %3 mm line in \"%4\"").arg(name)
                                            .arg(stop / kTwipsPerMm).arg((rtf.paperWidth - rtf.leftMargin - rtf.rightMargin) / kTwipsPerMm)
                                            .arg(para.text)));
                // Text outside frames is stacked: with top at 1000, 100 before the paragraph and
                // two lines of 240, it starts at 1100 and the next one begins from 1580.
                at = top + para.spaceBefore;
                top = at + para.lines * para.lineHeight;
                QVERIFY2(top <= rtf.paperHeight - rtf.bottomMargin, qPrintable(QStringLiteral("%1: page %2 runs over at \"%3\"")
                                                                                   .arg(name).arg(page + 1).arg(para.text)));
            }
            if (para.text.trimmed() == QLatin1String("Dekan,")) {
                signatureTop = at;
                signaturePageRead = para.page;
            }
        }
        QCOMPARE(signaturePageRead, signaturePage);
        // Allows 2 mm, about 113 twips, between the computed height and the preview's.
        QVERIFY2(qAbs(signatureTop - signature->rect.top() * kTwipsPerMm) < 2 * kTwipsPerMm,
                 qPrintable(QStringLiteral("%1: the signature at %2 mm, the preview's at %3 mm").arg(name)
                                .arg(signatureTop / kTwipsPerMm).arg(signature->rect.top())));
        // The two kinds differ in how they place text: the extended one puts it into frames, the
        // plain one must not contain a single frame.
        if (framed)
            QVERIFY(rtf.frames > 30);
        else
            QCOMPARE(rtf.frames, 0);
    }
}

void TestEdomResults::ticksByClickAndSpacePrintOnlyThoseRows()
{
    // Three answered classes; the first and the third are ticked by hand, one by click, one by Space.
    QStringList classes;
    for (int i = 0; i < 3; ++i) {
        classes << newClass("TI", 1);
        // newClass copies the same class each time with section 'E'; B, C and D make the three
        // different.
        f.db->exec(QStringLiteral("update tbl_jadwal set f_kelas = '%1' where f_jadwal_id = %2").arg(QChar('B' + i)).arg(classes.last()));
        // Each class needs an answer and a stored score, because the batch print skips a ticked
        // row whose answered count is 0.
        answer(classes.last(), studentsOf(classes.last()).first(), {"A1=3"});
        f.scalar("select fn_edom_hitungskor(" + classes.last() + ", " + lecturer() + ")");
    }
    auto *w = browse("TI");
    w->resize(1400, 700);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(gridinput::tickCell(w->Grid, TfrmEDOMBrowse::ColCetak, rowOf(w, classes[0])));
    // The last argument ticks by the Space key instead of a click. The second class is clicked
    // twice below, so it must end up unticked.
    QVERIFY(gridinput::tickCell(w->Grid, TfrmEDOMBrowse::ColCetak, rowOf(w, classes[2]), true));
    QVERIFY(gridinput::tickCell(w->Grid, TfrmEDOMBrowse::ColCetak, rowOf(w, classes[1])));
    QVERIFY(gridinput::tickCell(w->Grid, TfrmEDOMBrowse::ColCetak, rowOf(w, classes[1])));  // and off again
    QStringList ticked;
    for (int r = 1; r < w->Grid->rowCount(); ++r)
        if (w->Grid->isChecked(TfrmEDOMBrowse::ColCetak, r))
            ticked << w->Grid->cell(TfrmEDOMBrowse::ColJadwalId, r);
    QCOMPARE(ticked, (QStringList{classes[0], classes[2]}));
    // Each ticked row's detail asks for its print in a menu: the first print is chosen.
    QTimer chooser;
    // The menu appears while trigger() is still running, so the test can't answer it in sequence.
    // The timer looks for an open popup every 20 ms and has to be started before the first print.
    chooser.setInterval(20);
    QObject::connect(&chooser, &QTimer::timeout, &chooser, [] {
        if (QWidget *menu = QApplication::activePopupWidget()) {
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        }
    });
    chooser.start();
    testsupport::RecordingPrinter printer;
    w->CetakHasilPenilaianDosen1->trigger();  // the browse's menu item
    // jobs keeps growing over both prints, so the count after the first is kept and subtracted
    // later.
    const qsizetype two = printer.jobs.size();
    // The third unticked by Space: half as many prints.
    QVERIFY(gridinput::tickCell(w->Grid, TfrmEDOMBrowse::ColCetak, rowOf(w, classes[2]), true));
    w->CetakHasilPenilaianDosen1->trigger();
    // Stopped so that no later popup gets these keys.
    chooser.stop();
    QCOMPARE(f.dialogs->errors(), QStringList());
    QVERIFY(two > 0);
    QCOMPARE(printer.jobs.size() - two, two / 2);
    // two / 2 is an integer division: 3 jobs followed by 1 would pass the line above, so the first
    // count must also be even.
    QCOMPARE(two % 2, 0);
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestEdomResults)
#include "test_edom_results.moc"
