// The advisor windows driven through their handlers against the demo database: choosing a
// lecturer by NIP, assigning and clearing advisors of ticked students, and the advisee print
// (lecturer range and counts, the advisee list per status choice, the printed pages).

#include "core/fillers.h"
#include "core/formregistry.h"
#include "core/session.h"
#include "core/shell.h"
#include "lookup/fieldslots.h"
#include "lookup/lookupregistry.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/guard.h"
#include "platform/report.h"
#include "platform/stringgrid.h"
#include "students/registerforms.h"
#include "students/unitCetakMhsWali.h"
#include "students/unitPAMahasiswa.h"
#include "tests/refdata/refdatafixture.h"
#include "tests/students/advisorstestutil.h"
#include "tests/support/gridinput.h"
#include "tests/support/photoshell.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/shots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using advisorstest::column;
using advisorstest::ticks;

class TestAdvisors : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Once for the whole run, before init() and before a test opens a window.
    void initTestCase() { RegisterStudentsForms(); }
    void init();
    void cleanup();

    void lecturerIsVerifiedAtTheNinthCharacterOrOnEnter_data();
    void lecturerIsVerifiedAtTheNinthCharacterOrOnEnter();
    void staffLookupChoosesTheLecturer();
    void changeWritesOnlyTickedRowsAndNothingWithoutALecturer();
    void resetAsksAndClearsOnlyAfterOk();
    void filterChangeEmptiesTheList();
    void assignmentWindowPicture();

    void lecturerRangeIncludesBothEndsComparedAsText();
    void countIsPerProgrammeAndClassListWhileThePrintCoversAll_data();
    void countIsPerProgrammeAndClassListWhileThePrintCoversAll();
    void adviseeReportMatchesItsReference();
    void adviseePrintTakesTheSemesterByItsCode();
    void printAsksAndPrintsOneJobPerTickedLecturer();

private:
    // Writes as well as reads, through the connection of the fixture.
    QString q(const QString &sql) const { return fx.scalar(sql); }
    QString advisorOf(const QString &nim) const
    {
        // Answers the advisor's f_pegawai_id as text; "0" is what the tests expect for a student
        // without an advisor.
        return q(QStringLiteral("select f_dosenpembimbing_id_1 from tbl_mahasiswa where f_npm = '%1'").arg(nim));
    }
    QString staffId(const QString &nip) const
    {
        return q(QStringLiteral("select f_pegawai_id from tbl_pegawai where f_nip = '%1'").arg(nip));
    }
    // The filter matches the four students made in init(), so grid rows 1 to 4 are P001 to P004;
    // row 0 holds the headings. The tests tick rows by these numbers.
    TfrmPAMahasiswa *openAssignment()
    {
        auto *f = fx.open<TfrmPAMahasiswa>();
        SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
        SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("1"));
        SelectComboByText(f->cmbAngkatan, QStringLiteral("2019"));
        f->btnBrowseClick();
        return f;
    }
    // The status is the position in the combo box: 0 for "Aktif", 1 for "Semuanya".
    TfrmCetakMhsWali *openPrint(const QString &from, const QString &to, int status)
    {
        auto *f = fx.open<TfrmCetakMhsWali>();
        SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
        SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("1"));
        f->cmbDaftarKelasClick();
        f->cmbStatusAkademik->setCurrentIndex(status);
        // The first NIP must be set before the second: a change of edtPA1 is copied into edtPA2
        // and would overwrite the upper end. It also empties the list, so loading comes last.
        f->edtPA1->setText(from);
        f->edtPA2->setText(to);
        f->btnBrowseClick();
        return f;
    }

    RefdataFixture fx;
    testsupport::PhotoShell m_shell{QStringLiteral(RUV_TEST_SOURCE_DIR "/../../app/bitmap/header.jpg")};
    // A fresh directory per test for the snapshot and export files, so that a file left by one
    // test can't be read by the next.
    std::unique_ptr<QTemporaryDir> m_root;
};

void TestAdvisors::init()
{
    // The fixture comes first, because the inserts below already run through it.
    fx.setUp();
    gUserName = QStringLiteral("supervisor");
    m_root = std::make_unique<QTemporaryDir>();
    // The slash belongs to the value: file paths are built by plain joining, as in gCdsDir +
    // gCdsFile further down.
    gCdsDir = m_root->path() + QLatin1Char('/');
    gFotoDir = m_root->path() + QLatin1Char('/');
    // Report layouts are read from the source tree, unlike the data files, which go to the
    // temporary directory.
    gReportDir = QStringLiteral(RUV_TEST_SOURCE_DIR "/../../report/");
    SetShell(&m_shell);
    // Two lecturers (a nine-character NIP and a short one), a member of the administration,
    // and four students of programme 1, class list 1, intake 2019 without an advisor.
    q(QStringLiteral(
        "insert into tbl_pegawai (f_nip, f_nama, f_progdi_id, f_kelompokpegawai_id) values "
        "('900000001', 'DOSEN SATU', 1, (select f_kelompokpegawai_id from tbl_kelompokpegawai where f_kode = 'A')), "
        "('90001', 'DOSEN PENDEK', 1, (select f_kelompokpegawai_id from tbl_kelompokpegawai where f_kode = 'A')), "
        "('800000001', 'STAF TATA USAHA', 1, (select min(f_kelompokpegawai_id) from tbl_kelompokpegawai where f_kode = ''))"));
    q(QStringLiteral("insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan) values "
                     "('P001', 'PA SATU', 1, 1, 2019), ('P002', 'PA DUA', 1, 1, 2019), ('P003', 'PA TIGA', 1, 1, 2019), "
                     "('P004', 'PA EMPAT', 1, 1, 2019)"));
}

void TestAdvisors::cleanup()
{
    // Unregisters the shell object, then closes the fixture, and removes the directory last, when
    // the windows that use it are done.
    SetShell(nullptr);
    fx.tearDown();
    m_root.reset();
}

// ---- choosing the lecturer

void TestAdvisors::lecturerIsVerifiedAtTheNinthCharacterOrOnEnter_data()
{
    QTest::addColumn<QString>("typed");
    // Whether Enter follows the typing; without it only the length of the text can start the
    // verification.
    QTest::addColumn<bool>("enter");
    QTest::addColumn<QString>("name");
    // The leading space is part of the name shown after verification. A name chosen through the
    // staff lookup has none, see staffLookupChoosesTheLecturer().
    QTest::addColumn<QString>("nip");  // whose id the hint holds; empty for none
    QTest::addColumn<bool>("refused");
    QTest::newRow("ninth character") << "900000001" << false << " DOSEN SATU" << "900000001" << false;
    // The one row where nothing is verified: no name, no refusal, and the earlier choice stays in
    // place.
    QTest::newRow("eight characters wait") << "90000000" << false << "" << "" << false;
    QTest::newRow("Enter verifies a shorter NIP") << "90001" << true << " DOSEN PENDEK" << "90001" << false;
    // This NIP exists in tbl_pegawai but belongs to another staff group than the two lecturers, so
    // finding the person is not enough.
    QTest::newRow("not a lecturer") << "800000001" << false << "" << "" << true;
    QTest::newRow("unknown NIP") << "999999999" << false << "" << "" << true;
    // Enter verifies whatever length was typed, so a short NIP can be refused too.
    QTest::newRow("unknown NIP on Enter") << "123" << true << "" << "" << true;
}

void TestAdvisors::lecturerIsVerifiedAtTheNinthCharacterOrOnEnter()
{
    QFETCH(QString, typed);
    QFETCH(bool, enter);
    QFETCH(QString, name);
    QFETCH(QString, nip);
    QFETCH(bool, refused);
    auto *f = fx.open<TfrmPAMahasiswa>();
    // A lecturer chosen before is forgotten by every verification.
    f->txtNamaDosen->setText(QStringLiteral("LAMA"));
    // The chosen lecturer's id is kept as the hint of the name label, and LecturerId() answers it.
    // 77 is an arbitrary old value that shows whether a verification has replaced it.
    SetFieldHint(f->txtNamaDosen, QStringLiteral("77"));
    // Typed key by key, so the field passes through each shorter length first. A verification
    // before the ninth character would add a refusal message and fail the check at the end.
    QTest::keyClicks(f->edtNIP, typed);
    if (enter)
        f->edtNIPKeyPress(Qt::Key_Return);
    // A found lecturer and a refusal both end a verification, so both must have replaced the old
    // name and id. A refusal leaves the two empty, which keeps a later change from using the
    // lecturer chosen before.
    if (!name.isEmpty() || refused) {
        QCOMPARE(f->txtNamaDosen->text(), name);
        QCOMPARE(f->LecturerId(), nip.isEmpty() ? QString() : staffId(nip));
    } else {
        QCOMPARE(f->LecturerId(), QStringLiteral("77"));  // nothing verified yet
    }
    // The whole list is compared, so a second message for one typed NIP would fail as well.
    QCOMPARE(fx.dialogs->messages(),
             refused ? QStringList{QStringLiteral("DOSEN TIDAK DIKETEMUKAN / BUKAN DOSEN ")} : QStringList{});
}

void TestAdvisors::staffLookupChoosesTheLecturer()
{
    auto *f = fx.open<TfrmPAMahasiswa>();
    // The picked row is id, NIP and name in this order. The window has to be open already, as the
    // pick is delivered to it.
    QVERIFY(DeliverLookupPick(Lookup::Staff, 12, {staffId(QStringLiteral("90001")), QStringLiteral("90001"),
                                                  QStringLiteral("DOSEN PENDEK")}));
    QCOMPARE(f->txtNamaDosen->text(), QStringLiteral("DOSEN PENDEK"));
    // The id comes straight from the pick; no NIP is typed and no Enter is pressed.
    QCOMPARE(f->LecturerId(), staffId(QStringLiteral("90001")));
}

// ---- assigning and clearing

void TestAdvisors::changeWritesOnlyTickedRowsAndNothingWithoutALecturer()
{
    auto *f = openAssignment();
    // Also proves the row numbers used below: row 1 is P001 and row 3 is P003.
    QCOMPARE(column(f->Grid, TfrmPAMahasiswa::ColNIM), (QStringList{"P001", "P002", "P003", "P004"}));
    QCOMPARE(column(f->Grid, TfrmPAMahasiswa::ColDosen), (QStringList{"", "", "", ""}));
    f->Grid->setChecked(TfrmPAMahasiswa::ColPilih, 1, true);
    f->Grid->setChecked(TfrmPAMahasiswa::ColPilih, 3, true);
    // No lecturer: nothing happens, the ticks stay.
    f->btnUbahClick();
    // P001 is ticked, so an update without a lecturer would show here first.
    QCOMPARE(advisorOf(QStringLiteral("P001")), QStringLiteral("0"));
    QCOMPARE(ticks(f->Grid, TfrmPAMahasiswa::ColPilih), (QList<bool>{true, false, true, false}));

    // Nine characters, so the typing alone verifies the lecturer. The ticks set before are still
    // there and apply to the next click.
    QTest::keyClicks(f->edtNIP, QStringLiteral("900000001"));
    f->btnUbahClick();
    const QString lecturer = staffId(QStringLiteral("900000001"));
    // Checked in the database as well as in the grid below, because the grid could show names that
    // were never saved. P002 and P004 were not ticked and keep 0.
    QCOMPARE((QStringList{advisorOf("P001"), advisorOf("P002"), advisorOf("P003"), advisorOf("P004")}),
             (QStringList{lecturer, "0", lecturer, "0"}));
    // The reloaded list shows the names and no ticks.
    QCOMPARE(column(f->Grid, TfrmPAMahasiswa::ColDosen), (QStringList{"DOSEN SATU", "", "DOSEN SATU", ""}));
    QCOMPARE(ticks(f->Grid, TfrmPAMahasiswa::ColPilih), (QList<bool>{false, false, false, false}));
    // Neither a question nor a message appears: assigning does not ask first, unlike clearing.
    QVERIFY(fx.dialogs->entries.isEmpty());
}

void TestAdvisors::resetAsksAndClearsOnlyAfterOk()
{
    const QString lecturer = staffId(QStringLiteral("900000001"));
    // All four start with the advisor, so that clearing too many rows would be noticed as much as
    // clearing too few.
    q(QStringLiteral("update tbl_mahasiswa set f_dosenpembimbing_id_1 = %1 where f_npm like 'P00%'").arg(lecturer));
    auto *f = openAssignment();
    f->Grid->setChecked(TfrmPAMahasiswa::ColPilih, 2, true);
    f->Grid->setChecked(TfrmPAMahasiswa::ColPilih, 4, true);
    // Queued for the first question only. The second click finds the queue empty, and the test
    // relies on the question then being answered with yes.
    fx.dialogs->confirmAnswers.enqueue(false);
    f->btnResetClick();
    QCOMPARE(fx.recorded(QStringLiteral("confirm")),
             QStringList{QStringLiteral("Anda Yakin Dosen PA Mahasiswa Yang Dipilih Akan Dihapus ?")});
    // All four are still assigned after the refusal, the two ticked ones included.
    QCOMPARE(q(QStringLiteral("select count(*) from tbl_mahasiswa where f_npm like 'P00%' and f_dosenpembimbing_id_1 = %1")
                   .arg(lecturer)),
             QStringLiteral("4"));
    // A refusal keeps the advisors but loses the ticks, so the rows have to be ticked again before
    // the second attempt.
    QCOMPARE(ticks(f->Grid, TfrmPAMahasiswa::ColPilih), (QList<bool>{false, false, false, false}));

    f->Grid->setChecked(TfrmPAMahasiswa::ColPilih, 2, true);
    f->Grid->setChecked(TfrmPAMahasiswa::ColPilih, 4, true);
    f->btnResetClick();
    // Rows 2 and 4 were ticked, so P002 and P004 go back to 0 while the other two keep the
    // lecturer.
    QCOMPARE((QStringList{advisorOf("P001"), advisorOf("P002"), advisorOf("P003"), advisorOf("P004")}),
             (QStringList{lecturer, "0", lecturer, "0"}));
    QCOMPARE(column(f->Grid, TfrmPAMahasiswa::ColDosen), (QStringList{"DOSEN SATU", "", "DOSEN SATU", ""}));
}

void TestAdvisors::filterChangeEmptiesTheList()
{
    auto *f = openAssignment();
    // The heading row is part of rowCount(), hence the minus one.
    QCOMPARE(f->Grid->rowCount() - 1, 4);
    // The handler alone empties the list, even though the year itself was not changed. Rows loaded
    // for another filter can then not be ticked by mistake.
    f->cmbAngkatanClick();
    QVERIFY(f->Grid->isEmptyList());
    // Emptying removes the students but leaves the heading row.
    QCOMPARE(f->Grid->cell(TfrmPAMahasiswa::ColNama, 0), QStringLiteral("N A M A "));
}

void TestAdvisors::assignmentWindowPicture()
{
    auto *f = fx.open<TfrmPAMahasiswa>();
    f->resize(1280, 560);
    SelectColumnComboByKey(f->cmbJurusan, QStringLiteral("1"));
    SelectColumnComboByKey(f->cmbDaftarKelas, QStringLiteral("1"));
    // The students of this intake come from the demo data; the four made in init() belong to 2019.
    SelectComboByText(f->cmbAngkatan, QStringLiteral("2024"));
    f->btnBrowseClick();
    // The heading row counts too, so more than 4 means that at least four students are there and
    // row 4 can be ticked and selected below.
    QVERIFY(f->Grid->rowCount() > 4);
    QTest::keyClicks(f->edtNIP, QStringLiteral("900000001"));
    for (int r : {1, 2, 4})
        f->Grid->setChecked(TfrmPAMahasiswa::ColPilih, r, true);
    f->Grid->setCurrentCell(TfrmPAMahasiswa::ColNIM, 4);
    const QPixmap shot = f->grab();
    QVERIFY(!shot.isNull());
    QVERIFY(testsupport::saveShot(shot, QStringLiteral("advisor_assignment.png")));
}

// ---- the advisee print

void TestAdvisors::lecturerRangeIncludesBothEndsComparedAsText()
{
    // The numbers are chosen so that text order differs from number order: W10 sorts between W1
    // and W2.
    q(QStringLiteral("insert into tbl_pegawai (f_nip, f_nama) values ('W1', 'WALI A'), ('W10', 'WALI B'), "
                     "('W2', 'WALI C'), ('W3', 'WALI D')"));
    auto *f = fx.open<TfrmCetakMhsWali>();
    // Printing is possible only after a load, so there is nothing to print in a new window.
    QVERIFY(!f->btnCetak->isEnabled());
    f->edtPA1->setText(QStringLiteral("W1"));
    QCOMPARE(f->edtPA2->text(), QStringLiteral("W1"));  // the first NIP is copied into the second
    f->btnBrowseClick();
    // The grid puts a space before the NIP and the name; expected cells must carry it.
    QCOMPARE(column(f->Grid, TfrmCetakMhsWali::ColNIP), QStringList{" W1"});
    QVERIFY(f->btnCetak->isEnabled());
    // The "S/D" NIP, filled from the first, is replaced by what the person types after a click.
    f->show();
    // Focus and real mouse input need a window that is actually on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(f));
    // The click goes near the right edge, past the short text. A click that only set the cursor
    // there would make typing append to W1.
    QTest::mouseClick(f->edtPA2, Qt::LeftButton, {}, QPoint(f->edtPA2->width() - 4, f->edtPA2->height() / 2));
    // Waits until the field has the focus and its text is selected. Typing earlier could add to
    // the old NIP instead of replacing it.
    QTRY_VERIFY(f->edtPA2->hasFocus() && f->edtPA2->hasSelectedText());
    QTest::keyClicks(f->edtPA2, QStringLiteral("W2"));
    QCOMPARE(f->edtPA2->text(), QStringLiteral("W2"));
    f->btnBrowseClick();
    // W10 is inside the range from W1 to W2 because the comparison is by text; by number it would
    // lie outside. W1 and W2 themselves belong to the range, W3 does not.
    QCOMPARE(column(f->Grid, TfrmCetakMhsWali::ColNIP), (QStringList{" W1", " W10", " W2"}));
    QCOMPARE(column(f->Grid, TfrmCetakMhsWali::ColNama), (QStringList{" WALI A", " WALI B", " WALI C"}));
    // A new first NIP empties the list and disables printing until the next load.
    f->edtPA1->setText(QStringLiteral("W3"));
    // The shown lecturers no longer fit the range, so they must not stay printable.
    QVERIFY(f->Grid->isEmptyList());
    QVERIFY(!f->btnCetak->isEnabled());
}

void TestAdvisors::countIsPerProgrammeAndClassListWhileThePrintCoversAll_data()
{
    QTest::addColumn<int>("status");
    // What the grid shows, limited to programme 1 and class list 1; "printed" has the advisees of
    // other programmes and class lists too.
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("printed");
    // Advisees of W1: statuses 0-2 are still studying; 4 has graduated, 5 dropped out.
    QTest::newRow("Aktif") << 0 << "2" << QStringList{"A001", "A003", "A004", "A005"};
    // The count takes A001, A002 and A005, the three in programme 1 and class list 1. With "Aktif"
    // A002 drops out for its status 4, which leaves 2.
    QTest::newRow("Semuanya") << 1 << "3" << QStringList{"A001", "A002", "A003", "A004", "A005", "A006"};
}

void TestAdvisors::countIsPerProgrammeAndClassListWhileThePrintCoversAll()
{
    QFETCH(int, status);
    QFETCH(QString, count);
    QFETCH(QStringList, printed);
    q(QStringLiteral("insert into tbl_pegawai (f_nip, f_nama) values ('W1', 'WALI A')"));
    // Inserted out of NIM order: the print orders by NIM.
    q(QStringLiteral("insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan, f_statusaktif, "
                     "f_dosenpembimbing_id_1) select v.npm, v.nama, v.p, v.k, 2022, v.s, (select f_pegawai_id from tbl_pegawai "
                     "where f_nip = 'W1') from (values ('A005', 'WALI LIMA', 1, 1, 0), ('A001', 'WALI SATU', 1, 1, 1), "
                     "('A002', 'WALI DUA', 1, 1, 4), ('A003', 'WALI TIGA', 2, 1, 1), ('A004', 'WALI EMPAT', 1, 2, 2), "
                     "('A006', 'WALI ENAM', 2, 1, 5)) v (npm, nama, p, k, s)"));
    // Opened after the inserts, because the helper loads the list at once.
    auto *f = openPrint(QStringLiteral("W1"), QStringLiteral("W1"), status);
    QCOMPARE(column(f->Grid, TfrmCetakMhsWali::ColJumlah), QStringList{count});
    // The argument is the grid row of the lecturer. The file name is left in gCdsFile, and the
    // file lies in the temporary directory.
    f->SaveAdviseeSnapshot(1);
    QCOMPARE(gCdsFile, QStringLiteral("rptMhsWali.cds"));
    plat::ClientDataset snapshot;
    // Reads the saved file back, so the test sees what the report will be given and not the state
    // of the window.
    snapshot.loadFromFile(gCdsDir + gCdsFile);
    QStringList nims;
    for (int r = 0; r < snapshot.rowCount(); ++r)
        nims << snapshot.text(r, snapshot.fieldIndex(QStringLiteral("f_npm")));
    // An ordered comparison: A005 was inserted first and must come last among the active ones.
    QCOMPARE(nims, printed);
}

// A class list of a three-block system: the print reads the chosen block's courses.
void TestAdvisors::adviseePrintTakesTheSemesterByItsCode()
{
    q(QStringLiteral("insert into tbl_jenisperkuliahan (f_kode, f_nama) values ('C', 'Blok'); "
                     "insert into tbl_detailjenisperkuliahan (f_kodejenis, f_kode, f_nama) values ('C', 1, 'Blok I'), "
                     "('C', 2, 'Blok II'), ('C', 3, 'Blok III'); "
                     "update tbl_daftarkelas set f_jenisperkuliahan = 'C' where f_daftarkelas_id = 1"));
    q(QStringLiteral("insert into tbl_pegawai (f_nip, f_nama) values ('W1', 'WALI A')"));
    q(QStringLiteral("insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan, f_statusaktif, "
                     "f_dosenpembimbing_id_1) select 'A001', 'WALI SATU', 1, 1, 2024, 1, f_pegawai_id from tbl_pegawai "
                     "where f_nip = 'W1'"));
    // Enters the student in a class of the demo schedule. The limit keeps it to one KRS row if the
    // course has several classes, as a single snapshot row is expected.
    q(QStringLiteral("insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, "
                     "f_perkuliahan) select s.f_mahasiswa_id, j.f_matakuliah_id, j.f_jadwal_id, j.f_thakad, j.f_semester, "
                     "j.f_perkuliahan from tbl_mahasiswa s, tbl_jadwal j join tbl_matakuliah m using (f_matakuliah_id) "
                     "where s.f_npm = 'A001' and m.f_kodemk = 'MNJ2630' and j.f_thakad = '2025/2026' and j.f_semester = 2 "
                     "and j.f_perkuliahan = 1 limit 1"));
    auto *f = openPrint(QStringLiteral("W1"), QStringLiteral("W1"), 0);
    SelectComboByText(f->cmbThakad, QStringLiteral("2025/2026"));
    // Position 1 carries the code 2, as the next check confirms. The course lies in semester 2, so
    // a print that took the zero-based position for the semester would not find it.
    f->cmbSemester->setCurrentIndex(1);
    QCOMPARE(f->cmbSemester->columnText(0).trimmed(), QStringLiteral("2"));
    f->cmbPerkuliahan->setCurrentIndex(0);
    f->SaveAdviseeSnapshot(1);
    plat::ClientDataset snapshot;
    snapshot.loadFromFile(gCdsDir + gCdsFile);
    // One student with one course makes one row; the course must have been found in the chosen
    // block.
    QCOMPARE(snapshot.rowCount(), 1);
    QCOMPARE(snapshot.text(0, snapshot.fieldIndex(QStringLiteral("f_matakuliahsemester"))), QStringLiteral("MNJ2630"));
}

void TestAdvisors::adviseeReportMatchesItsReference()
{
    q(QStringLiteral("insert into tbl_pegawai (f_nip, f_nama) values ('W1', 'WALI A')"));
    // Mixed on purpose: out of NIM order, different intakes, and A003 with status 4, which the
    // "Aktif" choice of this test leaves out.
    q(QStringLiteral("insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan, f_semestermasuk, "
                     "f_statusaktif, f_ipk, f_dosenpembimbing_id_1) select v.npm, v.nama, 1, 1, v.a, 1, v.s, v.ipk, "
                     "(select f_pegawai_id from tbl_pegawai where f_nip = 'W1') from (values "
                     "('A002', 'WALI DUA', 2023, 2, '3.12'), ('A001', 'WALI SATU', 2024, 1, '2.50'), "
                     "('A003', 'WALI TIGA', 2020, 4, '3.40')) v (npm, nama, a, s, ipk)"));
    // Only A001 gets an f_peminatan_id, so the report is made with both a filled and an empty one.
    q(QStringLiteral("update tbl_mahasiswa set f_peminatan_id = (select min(f_peminatan_id) from tbl_peminatan where "
                     "f_progdi_id = 1) where f_npm = 'A001'"));
    // A001 takes two courses in the printed period (listed by code, whatever the insert order);
    // A002's course of another semester is not his this period.
    q(QStringLiteral("insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, "
                     "f_perkuliahan) select s.f_mahasiswa_id, j.f_matakuliah_id, j.f_jadwal_id, j.f_thakad, j.f_semester, "
                     "j.f_perkuliahan from (values ('A001', 'MNJ2630', 2), ('A001', 'MNJ2627', 2), ('A002', 'AKT4101', 1)) "
                     "v (npm, kode, sem) join tbl_mahasiswa s on s.f_npm = v.npm join tbl_matakuliah m on m.f_kodemk = "
                     "v.kode join tbl_jadwal j on j.f_matakuliah_id = m.f_matakuliah_id and j.f_thakad = '2025/2026' and "
                     "j.f_semester = v.sem and j.f_perkuliahan = 1"));
    // The period is chosen after loading the list; the snapshot reads the combo boxes when it is
    // saved.
    auto *f = openPrint(QStringLiteral("W1"), QStringLiteral("W1"), 0);
    SelectComboByText(f->cmbThakad, QStringLiteral("2025/2026"));
    SelectColumnComboByKey(f->cmbSemester, QStringLiteral("2"));
    f->cmbPerkuliahan->setCurrentIndex(0);
    // Saved before printing, since the report is built from this file.
    f->SaveAdviseeSnapshot(1);
    f->PrintAdvisees(1, true);
    QCOMPARE(gReportFile, QStringLiteral("rptMhsWali.frf"));
    // The true passed above asks for the preview, which is recorded as one modal window instead of
    // waiting for a person.
    QCOMPARE(fx.recorded(QStringLiteral("modal")).size(), 1);  // the preview window
    // Both grid cells start with a space, so joining " W1" and " WALI A" with one more gives the
    // two spaces in the middle.
    QCOMPARE(f->frReport1->variable(QStringLiteral("pa")).toString(), QStringLiteral(" W1  WALI A"));
    QCOMPARE(f->frReport1->variable(QStringLiteral("semester")).toString(), QStringLiteral("GENAP - REGULER"));

    const QString out = m_root->filePath(QStringLiteral("wali.csv"));
    f->frReport1->exportCsv(out);
    // Compares the exported report with the stored reference, so a change of layout or wording in
    // the report needs a new reference file.
    QVERIFY(advisorstest::matchesReference(out, QStringLiteral(RUV_TEST_SOURCE_DIR "/data/rptMhsWali.csv")));
}

void TestAdvisors::printAsksAndPrintsOneJobPerTickedLecturer()
{
    q(QStringLiteral("insert into tbl_pegawai (f_nip, f_nama) values ('W1', 'WALI A'), ('W2', 'WALI B'), ('W3', 'WALI C')"));
    // W1 gets two advisees and W3 none, which lets the text of the two print jobs be told apart.
    q(QStringLiteral("update tbl_mahasiswa set f_dosenpembimbing_id_1 = (select f_pegawai_id from tbl_pegawai where "
                     "f_nip = 'W1') where f_npm in ('P001', 'P002')"));
    // Has to exist before the print button is clicked, because it collects the jobs that are
    // checked below.
    testsupport::RecordingPrinter printer;
    auto *f = openPrint(QStringLiteral("W1"), QStringLiteral("W3"), 0);
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QVERIFY(gridinput::tickCell(f->Grid, TfrmCetakMhsWali::ColPrint, 1));
    // Row 2 stays unticked between two ticked rows, so the printing has to skip it and go on to
    // row 3.
    QVERIFY(gridinput::tickCell(f->Grid, TfrmCetakMhsWali::ColPrint, 3, true));
    QVERIFY(gridinput::tickCell(f->Grid, TfrmCetakMhsWali::ColPrint, 2));
    QVERIFY(gridinput::tickCell(f->Grid, TfrmCetakMhsWali::ColPrint, 2, true));  // and off again
    // Refuses the first question only; the second click is answered with yes without a queued
    // answer.
    fx.dialogs->confirmAnswers.enqueue(false);
    f->btnCetakClick();
    QCOMPARE(fx.recorded(QStringLiteral("confirm")),
             QStringList{QStringLiteral("Anda Yakin Ingin Mencetak Semua Record Yang Dipilih  ?")});
    QVERIFY(printer.jobs.isEmpty());
    // The rows are not ticked again: unlike in the assignment window, a refusal here keeps the
    // ticks.
    f->btnCetakClick();
    // Row 2 was ticked and cleared again, so W2 gets no job. W3 gets one although no student is
    // assigned to it.
    QCOMPARE(printer.jobs.size(), 2);
    QVERIFY(printer.jobs.at(0).pageTexts.join(QLatin1Char('\n')).contains(QStringLiteral("PA DUA")));
    QVERIFY(printer.jobs.at(0).pageTexts.join(QLatin1Char('\n')).contains(QStringLiteral("W1  WALI A")));
    QVERIFY(printer.jobs.at(1).pageTexts.join(QLatin1Char('\n')).contains(QStringLiteral("W3  WALI C")));
    // Each job must read its own snapshot: the advisees of W1 must not reappear under W3.
    QVERIFY(!printer.jobs.at(1).pageTexts.join(QLatin1Char('\n')).contains(QStringLiteral("PA DUA")));
    QVERIFY(fx.recorded(QStringLiteral("modal")).isEmpty());  // straight to the printer
}

QTEST_MAIN(TestAdvisors)
#include "test_advisors.moc"
