// Participant lists, timetables and recaps on a small programme of their own (faculty "FUJ",
// programme "ZZ", three classes, four students, two lecturers): host against member lists,
// the cohort choice and its count, the batch printing only ticked rows, the lecturer recap's
// lines, a host's student recap, two teaching-load builds at once, the not-yet-passed counts;
// every template's text export against its reference.

#include "core/fillers.h"
#include "core/formregistry.h"
#include "core/session.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/guard.h"
#include "platform/report.h"
#include "platform/stringgrid.h"
#include "schedule/unitCetakDPMK.h"
#include "schedule/unitJadwalBelumDiAmbil.h"
#include "schedule/unitLaporanRekapMengajarDosen.h"
#include "schedule/unitRekapKehadiranSiswa.h"
#include "schedule/unitRekapMengajarDosenFakultas.h"
#include "schedule/unitReportAbsensiDosen.h"
#include "schedule/unitReportJadwal.h"
#include "schedule/unitReportJadwalRuang.h"
#include "tests/schedule/schedulefixture.h"
#include "tests/support/rawconnection.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/gridinput.h"
#include "tests/support/shots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QFile>
#include <QTemporaryDir>

// Runs the report windows on a small programme that init() inserts for each test, in the period of
// the demo class TIF2101 A. The expected numbers all follow from that data: class A of ZZ101 has
// three students and two lecturers, class B one student and one lecturer, and ZZ102 one of each. A
// test opens a window, makes the choices, runs its handlers and reads the grid or the report's
// dataset. compareExport() then checks the printed text, for which init() has to point the report
// globals at the right folders first.
class TestAttendanceReports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterScheduleForms(); }
    void init();
    void cleanup()
    {
        // notYetPassedCounts() replaces this function with a fixed day; it is put back after every
        // test, as it belongs to the class and not to one window.
        TfrmJadwalBelumDiAmbil::Today() = [] { return QDate::currentDate(); };
        f.tearDown();
    }

    void participantListsOfHostAndMember();
    void cohortNarrowsTheListAndItsCount();
    void batchPrintsOnlyTickedRows();
    void ticksByClickAndSpacePrintOnlyThoseRows();
    void lecturerRecapHasALinePerLecturerAndClass();
    void studentRecapOfAHostListsItsMembersStudents();
    void twoTeachingLoadBuildsAtOnceLeaveOneSet();
    void notYetPassedCounts_data();
    void notYetPassedCounts();
    void teachingListByProgrammeAndOrder();
    void timetablesAndRoomUsage();
    void dpmkHeaderHoldsEveryControlAt1600Pixels();

private:
    QString q(const QString &sql) const { return f.scalar(sql); }
    void exec(const QString &sql) const { f.db->exec(sql); }
    // Puts a window's period combos on the fixture's period.
    void selectPeriod(QComboBox *thakad, plat::ColumnComboBox *semester, QComboBox *perkuliahan) const
    {
        SelectComboByText(thakad, m_thakad);
        // A null semester combo leaves that choice to the caller, as the room report's test does.
        if (semester)
            semester->selectByKey(0, m_semester);
        // The lecture kinds count from 1 and the combo's entries from 0, so kind 1 is entry 0.
        perkuliahan->setCurrentIndex(m_perkuliahan - 1);
    }
    // The text export of a report with its print time fixed, against data/<name>.txt.
    void compareExport(plat::Report *report, const QString &name)
    {
        // The date of printing would differ from day to day, so a fixed mark takes its place. A
        // report without that variable is left as it is.
        for (const char *v : {"tanggal"})
            if (report->variable(QString::fromLatin1(v)).isValid())
                report->setVariable(QString::fromLatin1(v), QStringLiteral("<TANGGAL>"));
        const QString out = cds.filePath(name + ".txt");
        report->exportText(out);
        QFile got(out), want(QStringLiteral(RUV_TEST_SOURCE_DIR "/data/") + name + ".txt");
        // A failed check here leaves only this helper. The test that called it is marked as failed
        // but goes on with its next line.
        QVERIFY(got.open(QIODevice::ReadOnly));
        const QByteArray text = got.readAll();
        // With this variable set the export becomes the new reference and nothing is compared.
        // Such a run says nothing about the text, so the changed files need to be read before they
        // are kept.
        if (qEnvironmentVariableIsSet("RUV_WRITE_REFERENCE")) {
            QVERIFY(want.open(QIODevice::WriteOnly));
            want.write(text);
            return;
        }
        QVERIFY2(want.open(QIODevice::ReadOnly), qPrintable(name));
        QCOMPARE(QString::fromUtf8(text), QString::fromUtf8(want.readAll()));
    }
    // Opens the list on class list 1 and the fixture's period. The search comes last, because a
    // change of the choices empties the list again.
    TfrmCetakDPMK *openDpmk(const QString &progdi)
    {
        auto *w = static_cast<TfrmCetakDPMK *>(FindFormClass(QStringLiteral("TfrmCetakDPMK"))());
        f.forms << w;
        w->cmbJurusan->selectByKey(0, progdi);
        w->cmbDaftarKelas->selectByKey(0, QStringLiteral("1"));
        plat::runGuarded([&] { w->cmbDaftarKelasClick(); });
        selectPeriod(w->cmbThakad, w->cmbSemester, w->cmbPerkuliahan);
        plat::runGuarded([&] { w->btnBrowseClick(); });
        return w;
    }

    ScheduleFixture f;
    // The reports write their data files and text exports here; the folder is deleted together
    // with the test object.
    QTemporaryDir cds;
    QString m_thakad, m_semester;
    // A number, unlike the other period values, since the combos need it less one.
    int m_perkuliahan = 1;
    // m_a and m_b are classes A and B of ZZ101, m_c is class A of ZZ102; m_l1 and m_l2 are the two
    // lecturers. They are database keys kept as text.
    QString m_fak, m_zz, m_zz101, m_zz102, m_a, m_b, m_c, m_l1, m_l2, m_room;
    QStringList m_mhs;
};

void TestAttendanceReports::init()
{
    // Must come first: it opens the database that all the inserts below go to.
    f.setUp();
    gCdsDir = cds.path() + QLatin1Char('/');
    gReportDir = QStringLiteral(RUV_TEST_SOURCE_DIR "/../../report/");
    // Fixed texts, so a report that prints the address or the university gives the same export in
    // every run.
    gReportAddress = QStringLiteral("Jl. Uji No. 1");
    gUniversityName = QStringLiteral("Universitas Uji");
    // Only the period and a course to copy are taken from this demo class; the classes under test
    // are new rows.
    const QString ti = f.schedule("TI", "TIF2101", 2020, "A");
    m_thakad = q("select f_thakad from tbl_jadwal where f_jadwal_id = " + ti);
    m_semester = q("select f_semester from tbl_jadwal where f_jadwal_id = " + ti);
    m_perkuliahan = q("select f_perkuliahan from tbl_jadwal where f_jadwal_id = " + ti).toInt();
    // The group is borrowed from an existing faculty, so the new row refers to something that
    // exists.
    m_fak = q("insert into tbl_fakultas (f_kodefakultas, f_namafakultas, f_kelompok_id, f_urutanfakultas) select 'FUJ', "
              "'Fakultas Uji', f_kelompok_id, 99 from tbl_fakultas order by f_fakultas_id desc limit 1 returning f_fakultas_id");
    m_zz = q("insert into tbl_progdi (f_kodeprogdi, f_namaprogdi, f_fakultas_id, f_jenjang_id) select 'ZZ', 'Teknik Uji', " +
             m_fak + ", f_jenjang_id from tbl_progdi where f_kodeprogdi = 'TI' returning f_progdi_id");
    const QString course = q("select f_matakuliah_id from tbl_jadwal where f_jadwal_id = " + ti);
    // Copies a whole course row and changes only the named columns. The row becomes jsonb, the
    // right side of || wins over the copied values, and jsonb_populate_record turns the result
    // back into a row. Columns not named here, the curriculum year for one, keep the template's
    // values, so a new column in the table needs no change here.
    auto mk = [&](const QString &kode, const QString &nama, int sks, int smt, const QString &lulus) {
        return q(QStringLiteral("insert into tbl_matakuliah select (jsonb_populate_record(null::tbl_matakuliah, to_jsonb(m) "
                                "|| jsonb_build_object('f_matakuliah_id', nextval('tbl_matakuliah_f_matakuliah_id_seq'), "
                                "'f_progdi_id', %1, 'f_kodemk', '%2', 'f_namamk', '%3', 'f_sks', %4, 'f_semester', %5, "
                                "'f_nilailulus', '%6'))).* from tbl_matakuliah m where f_matakuliah_id = %7 "
                                "returning f_matakuliah_id")
                     .arg(m_zz, kode, nama)
                     .arg(sks)
                     .arg(smt)
                     .arg(lulus, course));
    };
    m_zz101 = mk("ZZ101", "Kalkulus", 3, 1, "");
    m_zz102 = mk("ZZ102", "Fisika Dasar", 2, 2, "C");
    // Every class goes into class list 1 and the fixture's period, the choices that openDpmk()
    // makes.
    auto jadwal = [&](const QString &matakuliah, const QString &kelas) {
        return q(QStringLiteral("insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, f_thakad, "
                                "f_semester, f_perkuliahan, f_kelas, f_kapasitas) values (%1, %2, 1, '%3', %4, %5, '%6', 40) "
                                "returning f_jadwal_id")
                     .arg(matakuliah, m_zz, m_thakad, m_semester)
                     .arg(m_perkuliahan)
                     .arg(kelas));
    };
    m_a = jadwal(m_zz101, "A");
    m_b = jadwal(m_zz101, "B");
    m_c = jadwal(m_zz102, "A");
    m_l1 = q("select f_pegawai_id from tbl_pegawai where f_nip = '199002282018032001'");
    m_l2 = q("select f_pegawai_id from tbl_pegawai where f_nip = '197710082003121001'");
    // Class A has both lecturers, B the first alone and ZZ102 the second alone. That makes four
    // pairs of lecturer and class, the 4 that the lecturer recap and the teaching load expect.
    exec(QStringLiteral("insert into tbl_jadwaldosen (f_jadwal_id, f_pegawai_id, f_urutandosen) values (%1, %4, 1), "
                        "(%1, %5, 2), (%2, %4, 1), (%3, %5, 1)")
             .arg(m_a, m_b, m_c, m_l1, m_l2));
    // An active room with a code of its own, so the room report can list this programme's classes
    // and nothing else.
    m_room = q("insert into tbl_ruang (f_koderuang, f_kapasitas, f_fakultas_id, f_aktif) values ('R.UJI', 40, "
               + m_fak + ", 1) returning f_ruang_id");
    // A and B use the room on Monday and Tuesday, while ZZ102 has none on Wednesday. A timetable
    // therefore shows three meetings and the room's usage two.
    exec(QStringLiteral("insert into tbl_jadwalpertemuan (f_jadwal_id, f_hari, f_jammulai, f_jamselesai, f_ruang_id) values "
                        "(%1, 1, '08:00', '09:40', %4), (%2, 2, '10:00', '11:40', %4), (%3, 3, '13:00', '14:40', null)")
             .arg(m_a, m_b, m_c, m_room));
    // Taken from the database's clock, because the cohorts have to move with the year: three
    // students of last year, the fourth of this year.
    const int y = q("select extract(year from now())::int").toInt();
    for (const auto &[npm, nama, angkatan] :
         {std::tuple{"ZZ0001", "Ani Uji", y - 1}, std::tuple{"ZZ0002", "Budi Uji", y - 1},
          std::tuple{"ZZ0003", "Citra Uji", y - 1}, std::tuple{"ZZ0004", "Dodi Uji", y}})
        m_mhs << q(QStringLiteral("insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan, "
                                  "f_kurikulum) values ('%1', '%2', %3, 1, %4, 2020) returning f_mahasiswa_id")
                       .arg(QString::fromLatin1(npm), QString::fromLatin1(nama), m_zz)
                       .arg(angkatan));
    auto krs = [&](int s, const QString &jadwal, const QString &mk, const QString &absen) {
        exec(QStringLiteral("insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, "
                            "f_perkuliahan, f_nilaiabsen) values (%1, %2, %3, '%4', %5, %6, %7)")
                 .arg(m_mhs.at(s), mk, jadwal, m_thakad, m_semester)
                 .arg(m_perkuliahan)
                 .arg(absen));
    };
    // A gets students 1, 2 and 4, B student 3, and ZZ102 student 1 once more. Narrowing A to last
    // year's cohort thus has to drop exactly one of three.
    krs(0, m_a, m_zz101, "12");
    krs(1, m_a, m_zz101, "10");
    krs(3, m_a, m_zz101, "14");
    krs(2, m_b, m_zz101, "9");
    krs(0, m_c, m_zz102, "11");
    // Recorded meetings: ZZ101 A twice by its main lecturer, once by the second (sick).
    for (int n : {1, 2})
        QCOMPARE(q(QStringLiteral("select fn_prosesabsendosen(%1::bigint, %2, '0%3/12/2026', '08:00', '09:40', 0, 'u', 'k', %3)")
                       .arg(m_a, m_l1)
                       .arg(n)),
                 QString());
    // Status 1 counts as sick for a lecturer. The second lecturer has this one record for A and
    // none for ZZ102, so one of his lines shows a sick meeting and the other only zeros.
    exec(QStringLiteral("insert into tbl_absendosen (f_jadwal_id, f_pertemuanke, f_pegawai_id, f_absen, f_tanggal) values "
                        "(%1, 3, %2, 1, '2026-12-03'), (%3, 1, %4, 0, '2026-12-01')")
             .arg(m_a, m_l2, m_b, m_l1));
}

void TestAttendanceReports::participantListsOfHostAndMember()
{
    // A joint host of the demo with one member of programme ZZ: the host lists the member's
    // students, the member under ZZ only its own.
    exec("update tbl_jadwal set f_jadwalgabungan_id = " + f.schedule("00", "UMU101", 2020, "A") + " where f_jadwal_id = " + m_b);
    const QString host = f.schedule("00", "UMU101", 2020, "A");
    // Opened after the class was made a member, since the search reads the link from the table.
    auto *w = openDpmk(m_zz);
    // The codes stand in the grid with a leading space. ZZ102 comes before ZZ101, so the rows do
    // not follow the code; later tests rely on this order of printing.
    QCOMPARE(columnTexts(w->Grid, TfrmCetakDPMK::ColKode), (QStringList{" ZZ102", " ZZ101", " ZZ101"}));
    const int member = rowOfKey(w->Grid, m_b);
    // Row 0 is the header, so a valid row is above it; the check also catches a key that was not
    // found.
    QVERIFY(member > 0);
    QCOMPARE(w->Grid->cell(TfrmCetakDPMK::ColGabungan, member), host);
    // A member's row is coloured to tell it from an ordinary class.
    QCOMPARE(w->Grid->cellStyle(2, member).background, QColor(Qt::cyan));
    QVERIFY(w->btnCetak->isEnabled());
    // Fills the report's dataset and the participant count for one row. For a member these are its
    // own students only, here the one student of class B.
    plat::runGuarded([&] { w->WriteParticipantSnapshot(member); });
    QCOMPARE(w->Participants(), 1);
    QCOMPARE(w->RsReport->field("f_npm").asString(), QStringLiteral("ZZ0003"));

    auto *h = openDpmk(gJointProgdiId);
    const int hostRow = rowOfKey(h->Grid, host);
    QVERIFY(hostRow > 0);
    plat::runGuarded([&] { h->WriteParticipantSnapshot(hostRow); });
    // The expected number is counted in the database because the demo host may have members of its
    // own besides class B.
    QCOMPARE(h->Participants(), q("select count(*) from tbl_krs k join tbl_jadwal j using (f_jadwal_id) where "
                                  "j.f_jadwalgabungan_id = " + host).toInt());
    // Keeps the comparison above from passing on zero against zero; class B alone brings one
    // student.
    QVERIFY(h->Participants() >= 1);
    // Any change of a choice empties the list and disables "Cetak".
    plat::runGuarded([&] { h->cmbThakadClick(); });
    // The handler empties the list even though the chosen year is the same as before, so an old
    // list can never be printed under new choices.
    QCOMPARE(dataRows(h->Grid), 0);
    QVERIFY(!h->btnCetak->isEnabled());
}

void TestAttendanceReports::cohortNarrowsTheListAndItsCount()
{
    const int y = q("select extract(year from now())::int").toInt();
    testsupport::RecordingPrinter printer;  // nothing reaches a paper printer
    // Two lecturers and two meetings a week, the first without a room: each day prints on the
    // line of its time and its room.
    exec("update tbl_jadwalpertemuan set f_ruang_id = null where f_jadwal_id = " + m_a);
    // Class A now meets on Monday at 08:00 without a room and on Thursday at 10:00 in R.UJI.
    exec(QStringLiteral("insert into tbl_jadwalpertemuan (f_jadwal_id, f_hari, f_jammulai, f_jamselesai, f_ruang_id) "
                        "values (%1, 4, '10:00', '11:40', %2)").arg(m_a, m_room));
    auto *w = openDpmk(m_zz);
    const int row = rowOfKey(w->Grid, m_a);
    // The grid's count covers the whole class; the cohort chosen further down narrows the printed
    // list, not this column.
    QCOMPARE(w->Grid->cell(TfrmCetakDPMK::ColPeserta, row), QStringLiteral("3"));
    for (int layout = 0; layout < 3; ++layout) {
        w->cmbLaporan->setCurrentIndex(layout);
        plat::runGuarded([&] { w->WriteParticipantSnapshot(row); w->PrintList(row, false); });
    }
    // Last year's cohort has three students, but one of them is in class B, and A's third student
    // is of this year. Two remain.
    SelectComboByText(w->cmbAngkatan, QString::number(y - 1));
    w->cmbLaporan->setCurrentIndex(0);
    // The cohort takes effect here, when the snapshot is written, so the snapshot has to be
    // repeated after each change and before PrintList() uses it.
    plat::runGuarded([&] { w->WriteParticipantSnapshot(row); });
    QCOMPARE(w->Participants(), 2);
    plat::runGuarded([&] { w->PrintList(row, false); });
    // The printed number must follow the narrowed list and not the class's total of 3.
    QCOMPARE(w->frReport1->variable("peserta").toInt(), 2);
    QCOMPARE(w->frReport1->variable("matakuliah").toString(), QStringLiteral("Kalkulus /  ZZ101 / 1"));
    QCOMPARE(w->frReport1->variable("jam").toString(), QStringLiteral("08:00-09:40\n10:00-11:40"));
    // The empty first line stands for the meeting without a room. Without it R.UJI would print
    // beside 08:00-09:40, the wrong meeting.
    QCOMPARE(w->frReport1->variable("ruang").toString(), QStringLiteral("\nR.UJI"));
    compareExport(w->frReport1, "rptDPMKv");
    // The other layouts on all participants.
    w->cmbAngkatan->setCurrentIndex(0);
    // Each layout has its own template and so its own reference text. The first layout was
    // compared above on the narrowed list.
    for (const auto &[layout, name] : {std::pair{1, "rptDPMKh"}, std::pair{2, "rptDPMKPeminatan"}}) {
        w->cmbLaporan->setCurrentIndex(layout);
        plat::runGuarded([&] { w->WriteParticipantSnapshot(row); w->PrintList(row, false); });
        QCOMPARE(w->Participants(), 3);
        compareExport(w->frReport1, QString::fromLatin1(name));
    }
}

void TestAttendanceReports::batchPrintsOnlyTickedRows()
{
    auto *w = openDpmk(m_zz);
    QCOMPARE(dataRows(w->Grid), 3);
    // Catches the print jobs and their page texts as long as it lives, so it is made before the
    // first print.
    testsupport::RecordingPrinter printer;
    // Cancelled: nothing printed, the list still reloaded.
    w->cekAll->setChecked(true);
    plat::runGuarded([&] { w->cekAllClick(); });
    // A refusal for the first confirmation only; the second print finds no queued answer and is
    // accepted.
    f.dialogs->confirmAnswers.enqueue(false);
    plat::runGuarded([&] { w->btnCetakClick(); });
    QCOMPARE(printer.jobs.size(), 0);
    // The reload builds the rows anew, so the ticks are gone although the box for all is still
    // checked. That is why its handler runs again below.
    QVERIFY(!w->Grid->isChecked(TfrmCetakDPMK::ColPrint, 1));
    // All ticked, then one unticked by hand: the others in grid order.
    plat::runGuarded([&] { w->cekAllClick(); });
    // The row is looked up by key, which holds whatever order the reload gave.
    w->Grid->setChecked(TfrmCetakDPMK::ColPrint, rowOfKey(w->Grid, m_a), false);
    plat::runGuarded([&] { w->btnCetakClick(); });
    QCOMPARE(printer.jobs.size(), 2);
    QVERIFY(printer.jobs.at(0).pageTexts.join("").contains("Fisika Dasar"));
    // A and B have the same course name, so a student who is only in B proves which of the two was
    // printed.
    QVERIFY(printer.jobs.at(1).pageTexts.join("").contains("CITRA UJI"));
    QCOMPARE(f.recorded("confirm").last(), QStringLiteral("Anda Yakin Ingin Mencetak Semua Record   ? \n"
                                                          "Program Hanya Mencetak Record Terpilih   "));
}

void TestAttendanceReports::ticksByClickAndSpacePrintOnlyThoseRows()
{
    auto *w = openDpmk(m_zz);
    // Wide enough to bring the tick column into view, as the ticks are made by real mouse and key
    // input at the cell's place.
    w->resize(1600, 800);
    w->show();
    // Input sent before the window is on screen could get lost.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(dataRows(w->Grid), 3);
    // B by a click, C by Space, A ticked and unticked again by two clicks.
    QVERIFY(gridinput::tickCell(w->Grid, TfrmCetakDPMK::ColPrint, rowOfKey(w->Grid, m_b)));
    // The last argument makes the tick with Space instead of a click.
    QVERIFY(gridinput::tickCell(w->Grid, TfrmCetakDPMK::ColPrint, rowOfKey(w->Grid, m_c), true));
    QVERIFY(gridinput::tickCell(w->Grid, TfrmCetakDPMK::ColPrint, rowOfKey(w->Grid, m_a)));
    QVERIFY(w->Grid->isChecked(TfrmCetakDPMK::ColPrint, rowOfKey(w->Grid, m_a)));
    // The second click on the same cell takes the tick away, so A must not be printed.
    QVERIFY(gridinput::tickCell(w->Grid, TfrmCetakDPMK::ColPrint, rowOfKey(w->Grid, m_a)));
    QVERIFY(!w->Grid->isChecked(TfrmCetakDPMK::ColPrint, rowOfKey(w->Grid, m_a)));
    testsupport::RecordingPrinter printer;
    // A real click, not a call of the handler, so the button's connection is tested as well.
    QTest::mouseClick(w->btnCetak, Qt::LeftButton);
    // No guard wraps the click here, so a failure would show up only in this list.
    QCOMPARE(f.dialogs->errors(), QStringList());
    QCOMPARE(printer.jobs.size(), 2);
    // Class B was ticked first, yet ZZ102 prints first: jobs follow the rows of the grid and not
    // the order of ticking.
    QVERIFY(printer.jobs.at(0).pageTexts.join("").contains("Fisika Dasar"));
    QVERIFY(printer.jobs.at(1).pageTexts.join("").contains("CITRA UJI"));
}

void TestAttendanceReports::lecturerRecapHasALinePerLecturerAndClass()
{
    auto *w = static_cast<TfrmReportAbsensiDosen *>(FindFormClass(QStringLiteral("TfrmReportAbsensiDosen"))());
    f.forms << w;
    w->cmbJurusan->selectByKey(0, m_zz);
    w->cmbDaftarKelas->selectByKey(0, QStringLiteral("1"));
    selectPeriod(w->cmbThakad, w->cmbSemester, w->cmbPerkuliahan);
    plat::runGuarded([&] { w->btnBrowseClick(); });
    QCOMPARE(gCdsFile, QStringLiteral("rptKehadiranDosen.cds"));
    QStringList lines;
    // Joins course, class, meetings held and meetings missed through sickness into one text, so a
    // line can be checked whatever its place in the dataset.
    for (w->RsReport->first(); !w->RsReport->eof(); w->RsReport->next())
        lines << QStringList{w->RsReport->field("f_kodemk").asString(), w->RsReport->field("f_kelas").asString(),
                             w->RsReport->field("hadir").asString(), w->RsReport->field("sakit").asString()}
                     .join(' ');
    // The main lecturer of two classes on two lines; the second lecturer of A with his own counts.
    const QString l1 = q("select f_nama from tbl_pegawai where f_pegawai_id = " + m_l1);
    QCOMPARE(q("select count(*) from tbl_pegawai where f_pegawai_id in (" + m_l1 + ", " + m_l2 + ")"), QStringLiteral("2"));
    // Two lines for class A, one for B and one for ZZ102.
    QCOMPARE(lines.size(), 4);
    // The main lecturer's two meetings from fn_prosesabsendosen; his one meeting of class B stays
    // on a line of its own and is not added here.
    QVERIFY(lines.contains("ZZ101 A 2 0"));
    QVERIFY(lines.contains("ZZ101 B 1 0"));
    QVERIFY(lines.contains("ZZ101 A 0 1"));
    // A class without any recorded meeting still has its line, with zeros.
    QVERIFY(lines.contains("ZZ102 A 0 0"));
    QCOMPARE(w->frReport1->variable("bulan").toString(), QStringLiteral("SEMUA"));
    Q_UNUSED(l1);
    compareExport(w->frReport1, "rptKehadiranDosen");
}

void TestAttendanceReports::studentRecapOfAHostListsItsMembersStudents()
{
    const QString host = f.schedule("00", "UMU101", 2020, "A");
    exec("update tbl_jadwal set f_jadwalgabungan_id = " + host + " where f_jadwal_id = " + m_b);
    exec("insert into tbl_bobotnilai (f_jadwal_id, f_jumlahkehadiran) values (" + m_a + ", 16) on conflict (f_jadwal_id) "
         "do update set f_jumlahkehadiran = 16");
    auto *w = static_cast<TfrmRekapKehadiranSiswa *>(FindFormClass(QStringLiteral("TfrmRekapKehadiranSiswa"))());
    f.forms << w;
    // This window has plain combos for semester and lecture kind, so both are set by position,
    // value less one. The programme's handler runs before the period is chosen.
    auto browse = [&](const QString &progdi) {
        w->cmbJurusan->selectByKey(0, progdi);
        plat::runGuarded([&] { w->cmbJurusanClick(); });
        SelectComboByText(w->cmbThakad, m_thakad);
        w->cmbSemester->setCurrentIndex(m_semester.toInt() - 1);
        w->cmbPerkuliahan->setCurrentIndex(m_perkuliahan - 1);
        plat::runGuarded([&] { w->btnBrowseClick(); });
    };
    browse(m_zz);
    // Every schedule of the programme, the joint member included.
    QCOMPARE(dataRows(w->Grid), 3);
    // Found by key, since the order of the rows is not what is tested here.
    const int a = rowOfKey(w->Grid, m_a);
    // The planned number of meetings comes from the class's own row in tbl_bobotnilai, set to 16
    // above.
    QCOMPARE(w->Grid->cell(7, a), QStringLiteral("16"));
    // Sorted by a header: numbers stay 1..n, Enter prints the row under the cursor.
    w->Grid->sortByColumn(3, Qt::DescendingOrder);
    // Sorting moves the row numbers along with their rows; this handler writes them anew from the
    // top.
    w->GridClickSort();
    QCOMPARE(columnTexts(w->Grid, 0), (QStringList{"1", "2", "3"}));
    f.dialogs->modalHandlers[QStringLiteral("")] = [](QWidget *) { return 0; };
    // The row is looked up again because the sort may have moved it; the value found before must
    // not be used here.
    w->Grid->setCurrentCell(2, rowOfKey(w->Grid, m_a));
    plat::runGuarded([&] { w->GridKeyDown(Qt::Key_Return); });
    QCOMPARE(gCdsFile, QStringLiteral("rekapitulasikehadiranmhs.cds"));
    // Students 1, 2 and 4 of class A.
    QCOMPARE(w->RsReport->recordCount(), 3);
    QCOMPARE(w->frReport1->variable("kehadiran").toString(), QStringLiteral("16"));
    compareExport(w->frReport1, "rptRekapKehadiranMhs");

    browse(gJointProgdiId);
    const int h = rowOfKey(w->Grid, host);
    QVERIFY(h > 0);
    w->Grid->setCurrentCell(2, h);
    // A double click has to print just as Enter did for class A.
    plat::runGuarded([&] { w->GridDblClick(); });
    const int members = q("select count(*) from tbl_krs k join tbl_jadwal j using (f_jadwal_id) where "
                          "j.f_jadwalgabungan_id = " + host).toInt();
    // A host's recap holds the students of all its members, counted in the database because the
    // demo may have more members than class B.
    QCOMPARE(w->RsReport->recordCount(), members);
    QStringList nims;
    for (w->RsReport->first(); !w->RsReport->eof(); w->RsReport->next())
        nims << w->RsReport->field("f_nim").asString();
    // The one student of class B, who can only have come in through the member.
    QVERIFY(nims.contains("ZZ0003"));
    // The header row prints nothing.
    w->Grid->setCurrentCell(2, 0);
    const QString before = gCdsFile;
    // Cleared so that a print started by mistake would show: printing sets this name again.
    gCdsFile.clear();
    plat::runGuarded([&] { w->GridDblClick(); });
    QVERIFY(gCdsFile.isEmpty());
    gCdsFile = before;
}

void TestAttendanceReports::twoTeachingLoadBuildsAtOnceLeaveOneSet()
{
    // The procedure that the window runs, called directly so two connections can run it side by
    // side.
    const QString call = QStringLiteral("select fn_report_rekal_bebanmengajardosen(%1, '%2', %3, %4)")
                             .arg(m_fak, m_thakad, m_semester)
                             .arg(m_perkuliahan);
    // A class of the other semester of the year is no load of this period.
    const QString other = q(QStringLiteral("insert into tbl_jadwal (f_matakuliah_id, f_progdi_id, f_daftarkelas_id, "
                                           "f_thakad, f_semester, f_perkuliahan, f_kelas) values (%1, %2, 1, '%3', %4, "
                                           "%5, 'A') returning f_jadwal_id")
                                .arg(m_zz101, m_zz, m_thakad)
                                .arg(3 - m_semester.toInt())
                                .arg(m_perkuliahan));
    // The same lecturer in a class with the same course and letter; 3 less the semester turns 1
    // into 2 and 2 into 1. Only the semester keeps this class out, and a build that ignored it
    // would give five rows.
    exec(QStringLiteral("insert into tbl_jadwaldosen (f_jadwal_id, f_pegawai_id, f_urutandosen) values (%1, %2, 1)")
             .arg(other, m_l1));
    // Two separate connections, as the first has to keep its transaction open while the second one
    // runs.
    testsupport::RawConnection a(f.db->name()), b(f.db->name());
    a.run(QStringLiteral("begin"));
    QCOMPARE(a.run(call), QString());
    // Sends the call without waiting for its end, which could not come before the first connection
    // commits.
    b.send(call);
    // Commits only once the second build is known to wait. Without this the first could be
    // finished before the second began, and the two would never have met.
    testsupport::waitUntilWaiting([this](const QString &sql) { return q(sql); }, b.pid());  // on the faculty's lock
    a.run(QStringLiteral("commit"));
    QCOMPARE(b.result(), QString());
    // The four pairs of lecturer and class from init(), once. Two builds that each left their own
    // set would give eight.
    QCOMPARE(q("select count(*) from rpt_skepdosen where f_fakultas_id = " + m_fak), QStringLiteral("4"));

    auto *w = static_cast<TfrmRekapMengajarDosenFakultas *>(
        FindFormClass(QStringLiteral("TfrmRekapMengajarDosenFakultas"))());
    f.forms << w;
    QVERIFY(w->cmbJurusan->selectByKey(0, m_fak) >= 0);
    SelectComboByText(w->cmbThakad, m_thakad);
    w->cmbSemester->setCurrentIndex(m_semester.toInt() - 1);
    w->cmbPerkuliahan->setCurrentIndex(m_perkuliahan - 1);
    plat::runGuarded([&] { w->btnBrowseClick(); });
    // The window's search builds the set a third time and must replace the old rows, not add to
    // them.
    QCOMPARE(w->RsReport->recordCount(), 4);
    QCOMPARE(q("select count(*) from rpt_skepdosen where f_fakultas_id = " + m_fak), QStringLiteral("4"));
    // Faculty 1 is never offered.
    QCOMPARE(w->cmbJurusan->selectByKey(0, QStringLiteral("1")), -1);
    compareExport(w->frReport1, "rptRekapBebanMengajarDosen");
}

void TestAttendanceReports::notYetPassedCounts_data()
{
    QTest::addColumn<QString>("letters");   // ZZ101 letter of students 1..4 ("-" none)
    QTest::addColumn<QString>("expected");  // ZZ101 counts Y, Y-1 .. Y-4
    // The starting point of all cases: one student of this year and three of last year, nobody
    // having passed.
    QTest::newRow("none graded") << "- - - -" << "1 3 0 0 0";
    // Students 1 and 2 are both of last year, so its count falls from 3 to 1.
    QTest::newRow("D passes by default") << "D D - -" << "1 1 0 0 0";
    QTest::newRow("E never passes") << "E E E E" << "1 3 0 0 0";
    // Students 1 and 3 pass, again two of last year's three.
    QTest::newRow("A and C") << "A - C -" << "1 1 0 0 0";
    QTest::newRow("identical course passed") << "identik" << "1 2 0 0 0";
    QTest::newRow("graduate left out") << "lulus" << "1 2 0 0 0";
    // The extra student belongs to this year's cohort; if he were counted, the first number would
    // be 2.
    QTest::newRow("another curriculum's student left out") << "kurikulum" << "1 3 0 0 0";
}

void TestAttendanceReports::notYetPassedCounts()
{
    QFETCH(QString, letters);
    QFETCH(QString, expected);
    // The three words stand for other changes to the data than letters, so they are handled before
    // the text is split into four.
    if (letters == "identik") {
        // Student 2 passed an identical course of another programme (its class of the demo).
        const QString other = q("select f_matakuliah_id from tbl_jadwal where f_jadwal_id = " +
                                f.schedule("TI", "TIF2101", 2020, "A"));
        // Links ZZ101 to the demo course, so that a pass in the demo course should count for ZZ101
        // too.
        exec("insert into tbl_matakuliahidentik (f_matakuliah_id, f_matakuliah_id_identik) values (" + m_zz101 + ", " + other + ")");
        // The registration is copied from one class of the demo course, the one with the lowest
        // key, and given the letter B. Student 2 thereby leaves last year's count, 3 - 1 = 2.
        exec(QStringLiteral("insert into tbl_krs (f_mahasiswa_id, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, "
                            "f_perkuliahan, f_nilaihuruf) select %1, f_matakuliah_id, f_jadwal_id, f_thakad, f_semester, "
                            "f_perkuliahan, 'B' from tbl_jadwal where f_matakuliah_id = %2 order by f_jadwal_id limit 1")
                 .arg(m_mhs.at(1), other));
    } else if (letters == "lulus") {
        // Student 3 becomes a graduate and falls out of last year's count although he never passed
        // ZZ101.
        exec("update tbl_mahasiswa set f_statusaktif = 3 where f_mahasiswa_id = " + m_mhs.at(2));
    } else if (letters == "kurikulum") {
        exec(QStringLiteral("insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan, "
                            "f_kurikulum) values ('ZZ0005', 'Eka Uji', %1, 1, extract(year from now())::int, 2024)")
                 .arg(m_zz));
    } else {
        // One letter per student in the order of their numbers. The update goes by student and
        // course, so student 3 is reached in class B as well.
        const QStringList l = letters.split(' ');
        for (int s = 0; s < 4; ++s)
            if (l.at(s) != "-")
                exec(QStringLiteral("update tbl_krs set f_nilaihuruf = '%1' where f_mahasiswa_id = %2 and f_matakuliah_id = %3")
                         .arg(l.at(s), m_mhs.at(s), m_zz101));
    }
    // Student 3 has ZZ101 only in class B; give every student a row so 'E' covers them all.
    auto *w = static_cast<TfrmJadwalBelumDiAmbil *>(FindFormClass(QStringLiteral("TfrmJadwalBelumDiAmbil"))());
    f.forms << w;
    const int y = q("select extract(year from now())::int").toInt();
    // The columns are years counted back from this day, so it is fixed inside the database's year,
    // which also set the cohorts. The year is captured by value since the function stays in place
    // after this test has ended.
    TfrmJadwalBelumDiAmbil::Today() = [y] { return QDate(y, 6, 1); };
    w->cmbJurusan->selectByKey(0, m_zz);
    plat::runGuarded([&] { w->cmbJurusanClick(); });
    QCOMPARE(w->cmbKurikulum->count(), 1);  // a programme with one curriculum offers that one
    // The result rows are stored under the user's id, so it has to be set before the search.
    gUserId = QStringLiteral("77");
    plat::runGuarded([&] { w->btnBrowseClick(); });
    // Columns 6 to 10 are headed by the years from the current one back to four years before.
    QCOMPARE(w->Grid->cell(6, 0), QString::number(y));
    QCOMPARE(w->Grid->cell(10, 0), QString::number(y - 4));
    QCOMPARE(columnTexts(w->Grid, 2), (QStringList{" ZZ101", " ZZ102"}));
    const int row = rowOfKey(w->Grid, m_zz101);
    // The five year columns of the ZZ101 row as one text, in the form of the expected column.
    QCOMPARE(w->Grid->rowTexts(row).mid(6, 5).join(' '), expected);
    // Rows of another user do not mix in.
    gUserId = QStringLiteral("78");
    // The second user gets two rows of his own, one for each course. The first user's two must
    // neither be replaced nor counted again.
    plat::runGuarded([&] { w->btnBrowseClick(); });
    QCOMPARE(q("select count(*) from rpt_jadwalbelumdiambil where f_userid = '77'"), QStringLiteral("2"));
    QCOMPARE(q("select count(*) from rpt_jadwalbelumdiambil where f_userid = '78'"), QStringLiteral("2"));
}

void TestAttendanceReports::teachingListByProgrammeAndOrder()
{
    auto *w = static_cast<TfrmLaporanRekapMengajarDosen *>(FindFormClass(QStringLiteral("TfrmLaporanRekapMengajarDosen"))());
    f.forms << w;
    QCOMPARE(w->cmbJurusan->selectByKey(0, QStringLiteral("1")), -1);  // faculty 1 never offered
    SelectComboByText(w->cmbThakad, m_thakad);
    w->cmbSemester->setCurrentIndex(m_semester.toInt() - 1);
    w->cmbPerkuliahan->setCurrentIndex(m_perkuliahan - 1);
    QVERIFY(w->cmbJurusan->selectByKey(0, m_fak) >= 0);
    plat::runGuarded([&] { w->btnBrowseClick(); });
    // One line per class with its main lecturer; the second lecturer of class A has none, or there
    // would be four.
    QCOMPARE(dataRows(w->Grid), 3);
    const QString l1 = q("select f_nama from tbl_pegawai where f_pegawai_id = " + m_l1);
    // The first lecturer leads classes A and B.
    QCOMPARE(columnTexts(w->Grid, 1).count(l1), 2);
    // The programme mode lists programmes and binds the programme.
    w->cmbPilihan->setCurrentIndex(1);
    // Refills the combo, which held faculties until now, with programmes; only then can ZZ be
    // chosen.
    plat::runGuarded([&] { w->cmbPilihanClick(); });
    QVERIFY(w->cmbJurusan->selectByKey(0, m_zz) >= 0);
    w->cmbOrderBy->setCurrentIndex(1);
    plat::runGuarded([&] { w->cmbPilihanClick(); });
    QCOMPARE(w->cmbJurusan->columnText(0), m_zz);  // the order does not reset the programme
    // A class without a main lecturer is left out.
    exec("delete from tbl_jadwaldosen where f_jadwal_id = " + m_c);
    f.dialogs->modalHandlers[QStringLiteral("")] = [](QWidget *) { return 0; };
    // Printing reads the list anew: the grid checked next has lost ZZ102, whose only lecturer was
    // just removed, without another search.
    plat::runGuarded([&] { w->btnCetakClick(); });
    QCOMPARE(columnTexts(w->Grid, 2), (QStringList{"Kalkulus", "Kalkulus"}));
    QCOMPARE(w->Grid->cell(5, 1), QStringLiteral("I-A"));
    compareExport(w->frReport1, "rptRekapMengajarDosen");
}

void TestAttendanceReports::timetablesAndRoomUsage()
{
    auto *w = static_cast<TfrmReportJadwal *>(FindFormClass(QStringLiteral("TfrmReportJadwal"))());
    f.forms << w;
    w->cmbJurusan->selectByKey(0, m_zz);
    plat::runGuarded([&] { w->cmbJurusanClick(); });
    // The courses were copied from a 2020 one, so this year must be offered and chosen by the
    // programme's handler alone.
    QCOMPARE(w->cmbKurikulum->currentText(), QStringLiteral("2020"));
    w->cmbDaftarKelas->selectByKey(0, QStringLiteral("1"));
    selectPeriod(w->cmbThakad, w->cmbSemester, w->cmbPerkuliahan);
    // The two choices share one data file but have a template and a reference text each.
    for (const auto &[pilihan, name] : {std::pair{0, "rptDaftarJadwal"}, std::pair{1, "rptDaftarJadwal1"}}) {
        w->cmbPilihan->setCurrentIndex(pilihan);
        w->cmbSort->setCurrentIndex(1);
        plat::runGuarded([&] { w->btnBrowseClick(); });
        QCOMPARE(gCdsFile, QStringLiteral("rptDaftarJadwal.cds"));
        QCOMPARE(w->RsReport->recordCount(), 3);
        // "Tanpa Syarat" keeps the participant count twice.
        int counts = 0;
        // Adds 1 for each field of that name, so the first choice has to give 1 and the second 2.
        for (const auto &field : w->RsReport->fields())
            counts += field.name == "fn_pesertajadwal";
        QCOMPARE(counts, pilihan + 1);
        compareExport(w->frReport1, QString::fromLatin1(name));
    }
    // Hari - Jam: Rabu before Selasa before Senin as text? Ordered by the day name as text.
    QCOMPARE(w->RsReport->field("f_kodemk").asString(), QStringLiteral("ZZ102"));

    auto *r = static_cast<TfrmReportJadwalRuang *>(FindFormClass(QStringLiteral("TfrmReportJadwalRuang"))());
    f.forms << r;
    QVERIFY(r->cmbRuang->selectByKey(0, m_room) >= 0);
    // Every active room, by code whatever its faculty (the database sorts by code point here).
    QStringList rooms;
    // Column 1 of the combo's rows holds the room code; column 0 is the key used for choosing.
    for (int i = 0; i < r->cmbRuang->count(); ++i)
        rooms << r->cmbRuang->columnText(1, i);
    QCOMPARE(rooms.size(), q("select count(*) from tbl_ruang where f_aktif = 1").toInt());
    // Without active rooms in at least two faculties the test could not tell a list of all rooms
    // from a list of one faculty's.
    QVERIFY(q("select count(distinct f_fakultas_id) from tbl_ruang where f_aktif = 1").toInt() > 1);
    QStringList byCode = rooms;
    byCode.sort();
    QCOMPARE(rooms, byCode);
    // Null for the semester, which is chosen by its key on the next line.
    selectPeriod(r->cmbThakad, nullptr, r->cmbPerkuliahan);
    r->cmbSemester->selectByKey(0, m_semester);
    plat::runGuarded([&] { r->btnBrowseClick(); });
    // Classes A and B; ZZ102 has no room and does not belong here.
    QCOMPARE(r->RsReport->recordCount(), 2);
    QCOMPARE(r->frReport1->variable("koderuang").toString(), QStringLiteral("R.UJI"));
    compareExport(r->frReport1, "rptDaftarJadwalRuang");
    // An inactive room is not offered.
    exec("update tbl_ruang set f_aktif = 0 where f_ruang_id = " + m_room);
    // The rooms are read when the window is made, so a new window is needed to see the change.
    auto *r2 = static_cast<TfrmReportJadwalRuang *>(FindFormClass(QStringLiteral("TfrmReportJadwalRuang"))());
    f.forms << r2;
    QCOMPARE(r2->cmbRuang->selectByKey(0, m_room), -1);
}

QTEST_MAIN(TestAttendanceReports)
// "Cetak DPMK" 1600 pixels wide, as the office's screens are: every choice and button inside the
// window, each caption just left of the box it names. A picture of the header.
void TestAttendanceReports::dpmkHeaderHoldsEveryControlAt1600Pixels()
{
    auto *w = static_cast<TfrmCetakDPMK *>(FindFormClass(QStringLiteral("TfrmCetakDPMK"))());
    f.forms << w;
    w->resize(1600, 600);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The layout could force the window wider than asked for, and the limits checked below would
    // then mean nothing.
    QCOMPARE(w->width(), 1600);
    const QList<QWidget *> controls{w->cmbJurusan, w->cmbDaftarKelas, w->cmbThakad, w->cmbSemester, w->cmbPerkuliahan,
                                    w->cmbLaporan, w->cmbAngkatan, w->cekAll, w->btnBrowse, w->btnCetak, w->btnKeluar};
    for (QWidget *c : controls) {
        // The controls may lie inside panels, so their place is converted to the window's own
        // coordinates before it is compared.
        const QRect r(c->mapTo(w, QPoint(0, 0)), c->size());
        // right() is the last pixel that belongs to the control, so in a window of 1600 it may be
        // 1599 at most. The minimum width catches a control that is inside the window but
        // squeezed.
        QVERIFY2(c->isVisible() && r.left() >= 0 && r.right() < w->width() && c->width() >= c->minimumSizeHint().width(),
                 qPrintable(c->objectName() + QStringLiteral(" at %1..%2").arg(r.left()).arg(r.right())));
    }
    // Buttons have to reach their preferred width, a stricter limit than the minimum used above,
    // so that the text fits.
    for (QPushButton *b : {w->btnBrowse, w->btnCetak, w->btnKeluar})
        QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
    // Each caption and the box right after it.
    const QList<QPair<QString, QWidget *>> captions{{"Jurusan", w->cmbJurusan},
                                                     {"Program Perkuliahan", w->cmbDaftarKelas},
                                                     {"Periode", w->cmbThakad},
                                                     {"Laporan", w->cmbLaporan},
                                                     {"Angkatan", w->cmbAngkatan}};
    for (const auto &[caption, box] : captions) {
        QLabel *label = nullptr;
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->text() == caption)
                label = l;
        // The label is found by its exact text, so a changed caption fails here with its name
        // before the pointer is used.
        QVERIFY2(label, qPrintable(caption));
        const QRect lr(label->mapTo(w, QPoint(0, 0)), label->size());
        const QRect br(box->mapTo(w, QPoint(0, 0)), box->size());
        // The box must begin to the right of the label, less than 20 pixels after it, with the two
        // centres less than 10 pixels apart in height. Touching or overlapping counts as a failure
        // too.
        QVERIFY2(br.left() > lr.right() && br.left() - lr.right() < 20 && qAbs(br.center().y() - lr.center().y()) < 10,
                 qPrintable(caption + " is not beside " + box->objectName()));
    }
    QWidget *panel = w->findChild<QWidget *>(QStringLiteral("Panel1"));
    QVERIFY(panel);
    // Only the header panel is drawn, so the picture does not depend on what the grid below it
    // holds.
    QVERIFY(testsupport::saveShot(panel->grab(), QStringLiteral("dpmk-header-1600.png")));
}

#include "test_attendance_reports.moc"
