// The curriculum conversion windows driven through their handlers against the demo database:
// the cohort conversion, the old-curriculum re-sync with its sheet, the recap, and one
// student's conversion. Demo: Teknik Informatika cohort 2020 has 202001951-953 in curriculum
// 2020 and 202001961-962 moved to 2024 and re-synced; 202101901 was moved from 2020 to 2024.

#include "platform/report.h"
#include "platform/serverwait.h"
#include "platform/stringgrid.h"
#include "tests/support/rawconnection.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/shots.h"
#include "tests/support/waitingperson.h"
#include "tests/transcripts/transcriptfixture.h"
#include "transcripts/registerforms.h"
#include "transcripts/unitEntriKonversiBedaKurikulum.h"
#include "transcripts/unitEntriKonversiKurikulum.h"
#include "transcripts/unitSyncKonversiKurikulum.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

namespace {
using Cohort = TfrmEntriKonversiKurikulum;
using Sync = TfrmSyncKonversiKurikulum;
using Recap = TfrmRekapKonversi;
using One = TfrmEntriKonversiBedaKurikulum;

// Row 0 is the header, so the search starts at 1. The result is -1 when the student is not listed,
// which tests use to check that someone is absent.
int rowOfNim(const plat::StringGrid *g, const QString &nim)
{
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->cell(TConversionWindow::ColNim, r) == nim)
            return r;
    return -1;
}

// The students must be in the list, since the row is not checked here. An empty list of numbers
// ticks nothing.
void tick(plat::StringGrid *g, const QStringList &nims)
{
    for (const QString &nim : nims)
        g->setChecked(TConversionWindow::ColPilih, rowOfNim(g, nim), true);
}

// The cells may carry blanks around the code, so they are trimmed before a comparison.
QStringList conversionCodes(const plat::StringGrid *g, int col)
{
    QStringList out = columnTexts(g, col);
    for (QString &s : out)
        s = s.trimmed();
    return out;
}
} // namespace

// Opens the real windows, sets their combos and calls the handlers directly, then checks three
// things: the grids, the dialogs the fixture recorded, and the rows in tbl_transkrip. A
// confirmation takes its answer from the queue confirmAnswers and is accepted when the queue is
// empty, so a test enqueues false just where it wants a refusal. The database is set up for each
// test and each data row, so a test may change students freely, but it has to do so before the
// window reads its list.
class TestConversionForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Done once, before the first window is opened.
    void initTestCase() { RegisterTranscriptsForms(); }
    void init()
    {
        fx.setUp();
        gReportDir = QStringLiteral(RUV_TEST_SOURCE_DIR "/../../report/");
        gReportAddress = QStringLiteral("Jl. Ujicoba No. 1, Kota Harapan");
    }
    void cleanup() { fx.tearDown(); }

    void cohortTargetListNewestFirst();
    void cohortRun_data();
    void cohortRun();
    void cohortRunShowsTheStudentsGrids();
    void cohortRunBatalStopsBetweenStudents();
    void cohortResetLeavesTheEqualCurriculumStudent();
    void cohortPrintsTickedRows();
    void resyncListsByStatus_data();
    void resyncListsByStatus();
    void resyncSelectsTheFirstRowAndPreviewDoesNotResync();
    void resyncSheetMatchesTheReference();
    void recapListsEarlierCohortsWithTheirFigures();
    void oneStudentAnswersEveryRow();
    void oneStudentWithoutOtherCurricula();

private:
    QString q(const QString &sql) const { return fx.scalar(sql); }
    // Converted rows of 2024 per NIM, "nim:count" for each NIM given.
    QString converted(const QStringList &nims) const
    {
        // Counts rows with f_jenisnilai 2 on courses of curriculum 2024, so grades of another kind
        // in that curriculum are left out. The result follows the order of the numbers given, as
        // in "202001951:6 202001953:0", and a student with no such row still appears with 0.
        QStringList out;
        for (const QString &nim : nims)
            out << nim + QLatin1Char(':')
                       + q(QStringLiteral("select count(*) from tbl_transkrip t join tbl_mahasiswa s using (f_mahasiswa_id) "
                                          "join tbl_matakuliah c using (f_matakuliah_id) where s.f_npm = '%1' and "
                                          "c.f_kurikulum = 2024 and t.f_jenisnilai = 2")
                             .arg(nim));
        return out.join(QLatin1Char(' '));
    }
    // Opens the cohort window on programme 1 and class list 1 with its list loaded. The
    // programme's handler has to run before Browse, because it empties the grids and sets the
    // target back to the newest curriculum.
    Cohort *cohort(const QString &angkatan = QStringLiteral("2020"))
    {
        auto *f = fx.open<Cohort>();
        SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
        f->cmbJurusanClick();
        SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("1"));
        // findText gives -1 for a year that is not offered, which would leave the combo without a
        // choice.
        f->cmbAngkatan->setCurrentIndex(f->cmbAngkatan->findText(angkatan));
        f->btnBrowseClick();
        return f;
    }
    // The same steps for another window type that has these combos, with the cohort fixed at 2020.
    // The target curriculum is left as the window chose it.
    template <class W>
    W *syncWindow()
    {
        auto *f = fx.open<W>();
        SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
        f->cmbJurusanClick();
        SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("1"));
        f->cmbAngkatan->setCurrentIndex(f->cmbAngkatan->findText(QStringLiteral("2020")));
        f->btnBrowseClick();
        return f;
    }
    TranscriptFixture fx;
};

// ---- cohort conversion

void TestConversionForms::cohortTargetListNewestFirst()
{
    // Nothing beyond the helper's choices is set before the first checks, so they show the
    // window's own defaults.
    auto *f = cohort();
    QCOMPARE(f->cmbKurikulumBaru->count(), 3);
    QCOMPARE(f->cmbKurikulumBaru->itemText(0), QStringLiteral("2024"));
    QCOMPARE(f->cmbKurikulumBaru->currentText(), QStringLiteral("2024"));
    QCOMPARE(f->cmbStatusAkademik->currentIndex(), 1);
    QVERIFY(f->cekPreview->isChecked());
    QCOMPARE(conversionCodes(f->Grid, Cohort::ColNim),
             QStringList({"202001951", "202001952", "202001953", "202001961", "202001962"}));
    // A width of 0 hides the column while its cells still hold the student's id for the handlers.
    QCOMPARE(f->Grid->colWidth(Cohort::ColIdMhs), 0);
    QCOMPARE(f->Grid->cell(Cohort::ColKurikulum, 1), QStringLiteral("2020"));
    QCOMPARE(f->Grid->cell(Cohort::ColKodePeminatan, 1), QStringLiteral("JKD"));
    QVERIFY(f->Grid->canEdit(Cohort::ColPilih, 1));
    QVERIFY(!f->Grid->canEdit(Cohort::ColNama, 1));
    // "Pilih Mahasiswa" ticks and unticks every row.
    f->cekAll->setChecked(true);
    // The box is set in code, so the handler is called by hand. Rows 1 and 5 are the first and the
    // last of the five.
    f->cekAllClick();
    QVERIFY(f->IsTicked(1) && f->IsTicked(5));
    f->cekAll->setChecked(false);
    f->cekAllClick();
    QVERIFY(!f->IsTicked(1) && !f->IsTicked(5));
    // The programme and cohort choices keep the newest year chosen and empty the lists.
    f->cmbKurikulumBaru->setCurrentIndex(2);
    // The target was moved to the last entry just before, so finding 2024 again shows that the
    // handler put it back.
    f->cmbJurusanClick();
    QCOMPARE(f->cmbKurikulumBaru->currentText(), QStringLiteral("2024"));
    QVERIFY(f->Grid->isEmptyList());
}

// The column `converted` has the form that the helper of that name returns. It gives the expected
// counts and, by its numbers, also says which students to count.
void TestConversionForms::cohortRun_data()
{
    QTest::addColumn<QString>("cohortYear");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QString>("converted");
    QTest::addColumn<QStringList>("messages");

    // In the first case the rows are worked in list order: 202001951 gets his 6 rows, 202001952
    // already has 2024 and raises the message, and 202001953 is not reached and keeps 0. What was
    // converted before the stop stays.
    const QStringList cohort{"202001951", "202001952", "202001953"};
    // 202001952 is put in 2024 for these cases.
    QTest::newRow("a ticked student already in the target stops the run")
        << "2020" << cohort << "202001951:6 202001952:0 202001953:0"
        << QStringList{"[2024] KURIKULUM BARU HARUS LEBIH BESAR DARI KURIKULUM LAMA [2024]"};  // message boxes show capitals
    // The student already in 2024 is passed over because he is not ticked, so the run reaches
    // 202001953, who gets 3 rows.
    QTest::newRow("an unticked one does not")
        << "2020" << QStringList{"202001951", "202001953"} << "202001951:6 202001952:0 202001953:3" << QStringList{};
    // Nothing is converted and no message appears, but the confirmation is still asked, as the
    // count of two in the test shows.
    QTest::newRow("an empty list ends at once") << "2019" << QStringList{} << "202001951:0" << QStringList{};
}

// Presses the button twice, first with a refused confirmation and then with an accepted one, so
// each data row also checks that refusing changes nothing.
void TestConversionForms::cohortRun()
{
    QFETCH(QString, cohortYear);
    QFETCH(QStringList, ticked);
    QFETCH(QString, converted);
    QFETCH(QStringList, messages);
    // Has to come before the window is opened, which reads the students' curricula into its list.
    fx.db->exec(QStringLiteral("update tbl_mahasiswa set f_kurikulum = 2024 where f_npm = '202001952'"));
    auto *f = cohort(cohortYear);
    tick(f->Grid, ticked);
    // Serves the first click alone; the second finds the queue empty and is accepted.
    fx.dialogs->confirmAnswers.enqueue(false);
    f->btnProsesClick();
    // The fetched variable `converted` hides the method of the same name, hence this->.
    QCOMPARE(this->converted({"202001951"}), QStringLiteral("202001951:0"));  // cancelled
    f->btnProsesClick();
    QCOMPARE(fx.recorded(QStringLiteral("confirm")).size(), 2);
    QVERIFY(fx.recorded(QStringLiteral("confirm")).at(0).startsWith(
        QStringLiteral("PROSES INI UNTUK KONVERSI NILAI DARI KURIKULUM LAMA KE KURIKULUM BARU  \r\n\r\n")));
    QStringList nims;
    // Takes the part before each colon, so "202001951:6" gives 202001951.
    for (const QString &p : converted.split(QLatin1Char(' ')))
        nims << p.section(QLatin1Char(':'), 0, 0);
    QCOMPARE(this->converted(nims), converted);
    QCOMPARE(fx.dialogs->messages(), messages);
    // The controls are back, whichever way the run ended.
    QVERIFY(f->btnProses->isEnabled() && f->btnBrowse->isEnabled() && f->Grid->isEnabled());
    QVERIFY(f->GridSumber->isEnabled() && f->GridTranskrip->isEnabled());
}

// Follows one student through a run, then checks how the grids react to the selection and how the
// panels react to the header.
void TestConversionForms::cohortRunShowsTheStudentsGrids()
{
    auto *f = cohort();
    // Wide enough for the third panel: after the first two, 315 and 400, there remain 785.
    f->resize(1500, 760);
    tick(f->Grid, {"202001951"});
    f->btnProsesClick();
    // The working student is current; his source rows (what converted) and his 2024 rows show.
    QCOMPARE(f->Grid->currentRow(), 1);
    // The source rows do not come in code order, whereas the 2024 rows below ascend by code.
    QCOMPARE(conversionCodes(f->GridSumber, Cohort::CColKodeMk),
             QStringList({"TIF2524", "TIF2312", "TIF2103", "TIF2208", "TIF2206", "TIF2207"}));
    QCOMPARE(conversionCodes(f->GridTranskrip, Cohort::CColKodeMk), QStringList({"TIF4103", "TIF4206", "TIF4207", "TIF4208", "TIF4312", "TIF4524"}));
    // The grades stand in the order of the codes above, so TIF4103 has B and TIF4206 has A-.
    QCOMPARE(columnTexts(f->GridTranskrip, Cohort::CColNilai), QStringList({"B", "A-", "C", "B+", "A", "B"}));
    QCOMPARE(f->GridSumber->colWidth(Cohort::CColIdTk), 0);
    // The arguments are column, then row: row 1 is shaded and row 2 is white.
    QCOMPARE(f->GridTranskrip->cellStyle(3, 1).background, QColor(233, 233, 233));
    QCOMPARE(f->GridTranskrip->cellStyle(3, 2).background, QColor(Qt::white));
    // Selecting another student empties both; a double-click fills them again.
    f->Grid->setCurrentCell(Cohort::ColNim, 2);
    QVERIFY(f->GridSumber->isEmptyList() && f->GridTranskrip->isEmptyList());
    f->Grid->setCurrentCell(Cohort::ColNim, 1);
    // The selection is back on the first student, but it is the double-click that loads his rows;
    // the count of 6 matches the run.
    f->GridDblClick();
    QCOMPARE(dataRows(f->GridTranskrip), 6);
    // Sizes are settled once the window is shown and its events have run, so the wait belongs
    // before the width checks.
    f->show();
    QTest::qWait(50);
    // The panels follow the header's sections; the last takes the rest.
    QCOMPARE(f->panelMahasiswa->width(), 315);
    QCOMPARE(f->HeaderControl1->sectionSize(2), f->width() - 315 - 400);
    f->HeaderControl1->resizeSection(0, 500);
    QCOMPARE(f->panelMahasiswa->width(), 500);
    // The widened first section takes its extra 185 from the last one, which shrinks from 785 to
    // 600 at a width of 1500.
    QCOMPARE(f->HeaderControl1->sectionSize(2), f->width() - 500 - 400);
    // Puts the usual width back so that the picture shows the normal layout.
    f->HeaderControl1->resizeSection(0, 315);
    f->Grid->horizontalScrollBar()->setValue(0);
    QTest::qWait(20);
    testsupport::saveShot(f->grab(), QStringLiteral("conversion-cohort.png"), fx.root->path());
}

// Holds the first conversion in a database wait, presses Batal during that wait and then lets the
// conversion go on. This makes the moment of the click certain, which a timer could not.
void TestConversionForms::cohortRunBatalStopsBetweenStudents()
{
    // The list ends with the second ticked student: the step count takes the last row too.
    fx.db->exec(QStringLiteral("update tbl_mahasiswa set f_statusaktif = 2 where f_npm in ('202001961', '202001962')"));
    auto *f = cohort();
    QCOMPARE(f->Grid->cell(Cohort::ColNim, f->Grid->rowCount() - 1), QStringLiteral("202001953"));
    // 202001952 lies between the two and is not ticked, so the progress line must say 2 students
    // and not 3.
    tick(f->Grid, {"202001951", "202001953"});
    // The first student's conversion waits for the transcript another session holds.
    testsupport::RawConnection holder(fx.db->name()), watcher(fx.db->name());
    // A share lock lets others read the table but makes their writes wait until this transaction
    // ends. The lock query below goes through a connection of its own, since the one doing the
    // conversion is stuck in its wait.
    holder.run(QStringLiteral("begin; lock table tbl_transkrip in share mode"));
    QString line, current;
    bool clicked = false, released = false;
    // Called repeatedly while the run waits; returning false asks for another call and true ends
    // it. The first useful call clicks, a later one releases the lock.
    testsupport::WaitingPerson person([&] {
        QWidget *window = plat::ServerWait::window();
        // A visible window is not enough: a lock request on tbl_transkrip must also be waiting,
        // which proves that the first student's conversion has reached its write. Until then
        // nothing is clicked.
        if (!clicked) {
            if (!window || !window->isVisible()
                || watcher.run(QStringLiteral("select count(*) from pg_locks where not granted and relation = "
                                              "'tbl_transkrip'::regclass")) == QLatin1String("0"))
                return false;
            // The progress line and the current row are kept for the checks after the run, because
            // both may change as soon as it goes on.
            line = window->findChild<QLabel *>(QStringLiteral("lblPesan"))->text();
            current = f->Grid->cell(Cohort::ColNim, f->Grid->currentRow());
            QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnBatal")), Qt::LeftButton);
            clicked = true;
            // The lock is kept until a later call, so the click is in place before the conversion
            // can finish.
            return false;
        }
        // Ending the transaction frees the table and the waiting write goes through.
        holder.run(QStringLiteral("commit"));
        released = true;
        return true;
    });
    // Returns when the run has ended; the steps above happen while it waits.
    f->btnProsesClick();
    // If the steps did not get to the end, the transaction is still open. It is closed before the
    // checks, since a failed check leaves the test at once and the lock would stay.
    if (!released)
        holder.run(QStringLiteral("rollback"));
    QVERIFY(clicked);
    QCOMPARE(line, QStringLiteral("Mahasiswa 1 dari 2"));
    QCOMPARE(current, QStringLiteral("202001951"));
    // The student in work is converted whole; the next one is not started; the person is told.
    QCOMPARE(converted({"202001951", "202001953"}), QStringLiteral("202001951:6 202001953:0"));
    QCOMPARE(fx.dialogs->messages(),
             QStringList{QStringLiteral("Proses dihentikan atas permintaan: 1 dari 2 mahasiswa sudah dikonversi dan "
                                        "tetap tersimpan; 1 mahasiswa berikutnya tidak diproses.")});
    QVERIFY(f->btnProses->isEnabled() && f->Grid->isEnabled());
}

// Resets two ticked students, one converted here and one whose own curriculum is already the
// target, and expects the second to keep his rows.
void TestConversionForms::cohortResetLeavesTheEqualCurriculumStudent()
{
    auto *f = cohort();
    tick(f->Grid, {"202001951"});
    f->btnProsesClick();
    QCOMPARE(converted({"202001951", "202001961"}), QStringLiteral("202001951:6 202001961:4"));
    // 202001951 is still ticked from the run, so the reset covers both students.
    tick(f->Grid, {"202001961"});
    fx.dialogs->confirmAnswers.enqueue(false);
    f->btnResetClick();
    QCOMPARE(fx.recorded(QStringLiteral("confirm")).last(),
             QStringLiteral("PERHATIAN : \r ANDA AKAN MENGHAPUS NILAI MAHASISWA PADA KURIKULUM  2024\r JIKA ANDA YAKIN "
                            "SILAHKAN KLIK OK "));
    // The refused confirmation has deleted nothing.
    QCOMPARE(converted({"202001951"}), QStringLiteral("202001951:6"));
    f->btnResetClick();
    // The 6 rows of the first student are gone. The 4 of the second stay, because 2024 is his own
    // curriculum and they are not a trial conversion into a newer one.
    QCOMPARE(converted({"202001951", "202001961"}), QStringLiteral("202001951:0 202001961:4"));
    QVERIFY(f->btnProses->isEnabled() && f->GridSumber->isEmptyList() && f->GridTranskrip->isEmptyList());
}

// Covers the three ways to a sheet: straight to the printer, a preview per ticked student, and a
// preview of the current row.
void TestConversionForms::cohortPrintsTickedRows()
{
    // Leaves 202001953 without a single grade, which gives the case where no average can be
    // computed.
    fx.db->exec(QStringLiteral("delete from tbl_transkrip where f_mahasiswa_id = (select f_mahasiswa_id from "
                               "tbl_mahasiswa where f_npm = '202001953')"));
    auto *f = cohort();
    tick(f->Grid, {"202001951", "202001953"});
    f->btnProsesClick();
    {
        // Straight to the printer without "Preview": one sheet per ticked student.
        testsupport::RecordingPrinter printer;
        f->cekPreview->setChecked(false);
        f->btnCetakClick();
        // Two students are ticked, so two print jobs are recorded, in list order.
        QCOMPARE(printer.jobs.size(), 2);
        const QString first = printer.jobs.at(0).pageTexts.join(QLatin1Char('\n'));
        QVERIFY(first.contains(QStringLiteral("ANDI PRATAMA")));
        QVERIFY(first.contains(QStringLiteral("Kalkulus I")));
        QVERIFY(printer.jobs.at(1).pageTexts.join(QLatin1Char('\n')).contains(QStringLiteral("DEWI LESTARI")));
        QVERIFY(!first.contains(QStringLiteral("SITI RAHMAWATI")));
        // Without "Preview" no window may open in between.
        QCOMPARE(fx.recorded(QStringLiteral("modal")).size(), 0);
        // A student without a grade: both GPAs print empty, not as a number.
        QCOMPARE(f->frReport1->variable(QStringLiteral("ipk_lama")).toString(), QString());
        // The report keeps the variables of the sheet printed last, here that of 202001953, whose
        // grades were deleted at the start.
        QCOMPARE(f->frReport1->variable(QStringLiteral("ipk_baru")).toString(), QString());
        QCOMPARE(f->frReport1->variable(QStringLiteral("jabatan")).toString(), QStringLiteral("Dekan"));
    }
    QCOMPARE(gReportFile, QStringLiteral("rptCetakKurikulum.frf"));
    QCOMPARE(gCdsFile, QStringLiteral("rptKurikulum.cds"));
    // The report's data file has to be on disk under the directory and name held in the two
    // globals.
    QVERIFY(QFile::exists(gCdsDir + gCdsFile));
    // With "Preview", each sheet is previewed; "Preview Nilai" previews the current row.
    f->cekPreview->setChecked(true);
    f->btnCetakClick();
    QCOMPARE(fx.recorded(QStringLiteral("modal")).size(), 2);
    f->Grid->setCurrentCell(Cohort::ColNim, 1);
    // Goes by the current row and not by the ticks, so it adds one preview to the two before.
    f->PreviewNilai1Click();
    QCOMPARE(fx.recorded(QStringLiteral("modal")).size(), 3);
    QCOMPARE(f->frReport1->variable(QStringLiteral("nim")).toString(), QStringLiteral("202001951"));
    QCOMPARE(f->frReport1->variable(QStringLiteral("ipk_lama")).toString(), QStringLiteral("3.21"));
    QCOMPARE(f->frReport1->variable(QStringLiteral("sks_baru")).toString(), QStringLiteral("18"));
    QCOMPARE(f->RsReport->recordCount(), 37);
}

// ---- re-sync and recap

void TestConversionForms::resyncListsByStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("listed");
    // The loop covers the statuses 0 to 7, and the expected result is worked out in the row
    // itself: 1, 2 and 6 are listed and the other five are not.
    for (int s = 0; s <= 7; ++s)
        QTest::addRow("status %d", s) << s << (s == 1 || s == 2 || s == 6);
}

void TestConversionForms::resyncListsByStatus()
{
    QFETCH(int, status);
    QFETCH(bool, listed);
    // One student changes his status and 202001961 keeps his, so an empty list for some other
    // reason would be noticed.
    fx.db->exec(QStringLiteral("update tbl_mahasiswa set f_statusaktif = %1 where f_npm = '202001962'").arg(status));
    auto *f = syncWindow<Sync>();
    // Only the programme's newest curriculum is offered.
    QCOMPARE(f->cmbKurikulumBaru->count(), 1);
    QCOMPARE(f->cmbKurikulumBaru->currentText(), QStringLiteral("2024"));
    QCOMPARE(rowOfNim(f->Grid, QStringLiteral("202001962")) > 0, listed);
    // Stays in the first row whatever the other student's status is.
    QCOMPARE(rowOfNim(f->Grid, QStringLiteral("202001961")), 1);
    QCOMPARE(rowOfNim(f->Grid, QStringLiteral("202001951")), -1);  // still in 2020
    QVERIFY(f->btnSync->isEnabled());
    // The column shows the curriculum he came from, not the 2024 he is in now.
    QCOMPARE(f->Grid->cell(Sync::ColKurikulumLama, 1), QStringLiteral("2020"));
}

// Deletes the converted rows of one student twice and watches which action brings them back: the
// re-sync and printing do, a preview does not.
void TestConversionForms::resyncSelectsTheFirstRowAndPreviewDoesNotResync()
{
    const QString dropConverted = QStringLiteral(
        "delete from tbl_transkrip where f_jenisnilai = 2 and f_mahasiswa_id = (select f_mahasiswa_id from tbl_mahasiswa "
        "where f_npm = '202001962')");
    fx.db->exec(dropConverted);
    auto *f = syncWindow<Sync>();
    QVERIFY(!f->cmbDaftarKelas->isHidden());
    // Moves the selection away from row 1, so that finding it there after the run shows that the
    // run set it.
    f->Grid->setCurrentCell(Sync::ColNim, 2);
    tick(f->Grid, {"202001962"});
    f->btnSyncClick();
    // The three rows deleted above have been made again.
    QCOMPARE(converted({"202001962"}), QStringLiteral("202001962:3"));
    QCOMPARE(f->Grid->currentRow(), 1);
    QVERIFY(f->btnSync->isEnabled() && f->btnBrowse->isEnabled() && f->Grid->isEnabled());
    // The source grid: his counting rows after validation (the 2020 rows now beaten by 2024).
    f->Grid->setCurrentCell(Sync::ColNim, 2);
    f->GridDblClick();
    QCOMPARE(conversionCodes(f->GridSumber, Sync::CColKodeMk), QStringList({"TIF4208", "TIF4207", "TIF4104"}));

    // Clears the rows once more; if the preview re-synced, the count after it would be 3 and not
    // 0.
    fx.db->exec(dropConverted);
    f->PreviewNilai1Click();
    QCOMPARE(fx.recorded(QStringLiteral("modal")).size(), 1);
    QCOMPARE(converted({"202001962"}), QStringLiteral("202001962:0"));
    // Printing re-syncs each ticked student first.
    f->btnCetakClick();
    // One window came from the preview and one from printing the single ticked student.
    QCOMPARE(fx.recorded(QStringLiteral("modal")).size(), 2);
    QCOMPARE(converted({"202001962"}), QStringLiteral("202001962:3"));
    // A later empty list leaves the button enabled.
    f->cmbAngkatan->setCurrentIndex(f->cmbAngkatan->findText(QStringLiteral("2019")));
    f->btnBrowseClick();
    QVERIFY(f->Grid->isEmptyList());
    QVERIFY(f->btnSync->isEnabled());
}

// Compares the sheet's text with a stored reference, so a change in layout or figures shows up as
// a difference in that file.
void TestConversionForms::resyncSheetMatchesTheReference()
{
    auto *f = syncWindow<Sync>();
    f->Grid->setCurrentCell(Sync::ColNim, 1);
    // Fills the report for the student in row 1; the variables and the exported text below come
    // from this call.
    f->PreviewNilai1Click();
    QCOMPARE(f->frReport1->variable(QStringLiteral("sks_lama")).toString(), QStringLiteral("12"));
    QCOMPARE(f->frReport1->variable(QStringLiteral("ipk_lama")).toString(), QStringLiteral("3.56"));
    const QString path = fx.root->filePath(QStringLiteral("sheet.txt"));
    f->frReport1->exportText(path);
    QFile out(path);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(out.readAll());
    // The date changes from day to day, so it is replaced by a fixed mark that the reference holds
    // as well. It is taken from the report's own variable, which avoids formatting it a second
    // time here.
    text.replace(f->frReport1->variable(QStringLiteral("tanggal")).toString().trimmed(), QStringLiteral("<TANGGAL>"));
    const QString refPath = QStringLiteral(RUV_TEST_SOURCE_DIR "/data/rptCetakKurikulum.txt");
    // With this variable set, the reference is overwritten with the present output and the
    // comparison below cannot fail. Set it when the sheet is meant to change, and read the new
    // file before keeping it.
    if (qEnvironmentVariableIsSet("RUV_WRITE_REFERENCE")) {
        QFile ref(refPath);
        QVERIFY(ref.open(QIODevice::WriteOnly));
        // This ref ends with the block, which closes the file and writes it out before it is
        // opened again for reading.
        ref.write(text.toUtf8());
    }
    QFile ref(refPath);
    QVERIFY(ref.open(QIODevice::ReadOnly));
    QCOMPARE(text, QString::fromUtf8(ref.readAll()));
}

void TestConversionForms::recapListsEarlierCohortsWithTheirFigures()
{
    // A 2022 student in 2024 without any grade, and a 2024 student: only the first is listed.
    fx.db->exec(QStringLiteral("insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_semestermasuk, f_angkatan, "
                               "f_kurikulum, f_daftarkelas_id, f_statusaktif) values ('202209901', 'TANPA NILAI', 1, 1, "
                               "2022, 2024, 1, 4)"));
    auto *f = fx.open<Recap>();
    SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
    f->cmbJurusanClick();
    // The recap spans the cohorts of the programme, so the class list and the cohort are not asked
    // for.
    QVERIFY(f->cmbDaftarKelas->isHidden() && f->cmbAngkatan->isHidden() && f->cekPreview->isHidden());
    QCOMPARE(f->cekAll->text(), QStringLiteral("Pilih Semua"));
    f->btnBrowseClick();
    QVERIFY(rowOfNim(f->Grid, QStringLiteral("202001961")) > 0);
    QVERIFY(rowOfNim(f->Grid, QStringLiteral("202101901")) > 0);
    // He belongs to cohort 2024 itself, which is not earlier than the curriculum.
    QCOMPARE(rowOfNim(f->Grid, QStringLiteral("202401002")), -1);
    const int r = rowOfNim(f->Grid, QStringLiteral("202001961"));
    // mid takes the cells from ColSksLama to the end of the row, four of them. The first two, 12
    // and 3.56, are the values the sheet test reads for its first student as sks_lama and
    // ipk_lama.
    QCOMPARE(f->Grid->rowTexts(r).mid(Recap::ColSksLama),
             QStringList({"12", "3.56", "12", "3.56"}));
    const int empty = rowOfNim(f->Grid, QStringLiteral("202209901"));
    QVERIFY(empty > 0);
    // Without grades the credits are 0 while the averages stay empty, since there is nothing to
    // divide by.
    QCOMPARE(f->Grid->rowTexts(empty).mid(Recap::ColSksLama), QStringList({"0", "", "0", ""}));
    // The same re-sync as the re-sync window; the first row selected afterwards.
    fx.db->exec(QStringLiteral("delete from tbl_transkrip where f_jenisnilai = 2 and f_mahasiswa_id = (select "
                               "f_mahasiswa_id from tbl_mahasiswa where f_npm = '202001961')"));
    tick(f->Grid, {"202001961"});
    f->btnSyncClick();
    // His four rows were deleted just before, so a count of 4 shows that the run made them again.
    QCOMPARE(converted({"202001961"}), QStringLiteral("202001961:4"));
    QCOMPARE(f->Grid->currentRow(), 1);
    // The source grid reads his own specialisation code from the server.
    f->Grid->setCurrentCell(Recap::ColNim, r);
    f->GridDblClick();
    QVERIFY(conversionCodes(f->GridSumber, Recap::CColKodeMk).contains(QStringLiteral("TIF4416")));
}

// ---- one student

void TestConversionForms::oneStudentAnswersEveryRow()
{
    // Adds a row with an empty grade, so that the case of a course without a grade is among the
    // answers.
    fx.db->exec(QStringLiteral("insert into tbl_transkrip (f_mahasiswa_id, f_matakuliah_id, f_nilaihuruf, f_jenisnilai) "
                               "select s.f_mahasiswa_id, c.f_matakuliah_id, '', 1 from tbl_mahasiswa s, tbl_matakuliah c "
                               "where s.f_npm = '202101901' and c.f_progdi_id = 1 and c.f_kurikulum = 2020 and "
                               "c.f_kodemk = 'TIF2102'"));
    auto *f = fx.openOn<One>(kMoved);
    // Opening the window with a number does not load the student yet; that takes the Return key
    // below.
    QCOMPARE(f->StudentId(), QString());
    // Drops what was recorded while opening, so the next check sees the button's dialogs alone.
    fx.dialogs->clear();
    f->btnProsesClick();  // no student: nothing asked
    QVERIFY(fx.dialogs->entries.isEmpty());
    f->edtNIMKeyPress(Qt::Key_Return);
    QCOMPARE(f->InfoValue(One::Kurikulum), QStringLiteral("2024"));
    QCOMPARE(f->BoxKeterangan->cell(0, One::SaldoAkhir), QStringLiteral("SALDO AKHIR"));
    // Every row of other curricula, the red elective and the ungraded one included.
    QCOMPARE(dataRows(f->Grid), 8);
    QCOMPARE(f->Grid->colCount(), 11);
    QCOMPARE(f->GridResult->colCount(), 10);
    QCOMPARE(dataRows(f->GridResult), 6);
    f->btnProsesClick();
    QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("PROSES KONVERSI NILAI ANTAR KURIKULUM TELAH SELESAI")});
    // Maps each source course to the answer in its row. The size of 8 checked below equals the
    // number of rows, so no code occurs twice and no answer hides another.
    QMap<QString, QString> answers;
    for (int r = 1; r <= dataRows(f->Grid); ++r)
        answers.insert(f->Grid->cell(One::ColKodeMk, r).trimmed(), f->Grid->cell(One::ColPesan, r));
    // The answers fall into three kinds: no counterpart in the target, no grade to convert, and
    // converted with the new course named.
    QCOMPARE(answers.value(QStringLiteral("TIF2101")), QStringLiteral("TIDAK ADA PADANAN DI KURIKULUM 2024"));
    QCOMPARE(answers.value(QStringLiteral("TIF2102")), QStringLiteral("BELUM ADA NILAI TIF2102"));
    QCOMPARE(answers.value(QStringLiteral("TIF2525")), QStringLiteral("DIKONVERSI KE TIF4525 Grafika Komputer"));
    QCOMPARE(answers.value(QStringLiteral("TIF2206")), QStringLiteral("DIKONVERSI KE TIF4206 Matematika Diskrit"));
    QCOMPARE(answers.size(), 8);
    for (const QString &a : answers)
        QVERIFY(!a.isEmpty());
    // The hand-entered row of his curriculum stays.
    QCOMPARE(q(QStringLiteral("select t.f_nilaihuruf || ':' || t.f_jenisnilai from tbl_transkrip t join tbl_matakuliah c "
                              "using (f_matakuliah_id) join tbl_mahasiswa s using (f_mahasiswa_id) where s.f_npm = "
                              "'202101901' and c.f_kodemk = 'TIF4209'")),
             QStringLiteral("B-:4"));
}

// The student exists but has no transcript, unlike the case above where no student is loaded and
// the button stays silent.
void TestConversionForms::oneStudentWithoutOtherCurricula()
{
    const QString nim = fx.studentWithoutTranscript();
    auto *f = fx.openOn<One>(nim);
    f->edtNIMKeyPress(Qt::Key_Return);
    QVERIFY(!f->StudentId().isEmpty());
    QVERIFY(f->Grid->isEmptyList());
    f->btnProsesClick();
    // An empty list still counts as a finished run, so the closing message appears.
    QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("PROSES KONVERSI NILAI ANTAR KURIKULUM TELAH SELESAI")});
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_transkrip t join tbl_mahasiswa s using (f_mahasiswa_id) where "
                              "s.f_npm = '%1'")
                   .arg(nim)),
             QStringLiteral("0"));
    // A change of the NIM empties the window.
    f->edtNIM->setText(QStringLiteral("X"));
    // Changing the text is enough; no key is pressed here, so the old student cannot be processed
    // under a new number.
    QVERIFY(f->StudentId().isEmpty());
}

QTEST_MAIN(TestConversionForms)
#include "test_conversion_forms.moc"
