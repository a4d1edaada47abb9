// The register sheet and the registration reports driven through their windows against the
// database, each compared with a reference file of its separated-text export.

#include "core/fillers.h"
#include "core/session.h"
#include "platform/columncombo.h"
#include "platform/dataset.h"
#include "platform/report.h"
#include "platform/reportpreview.h"
#include "students/registerforms.h"
#include "students/unitReportBukuInduk.h"
#include "students/unitReportRangkingMhs.h"
#include "students/unitReportRekapStatusAkademik.h"
#include "students/unitReportStatusAkademik.h"
#include "tests/refdata/refdatafixture.h"
#include "tests/students/advisorstestutil.h"
#include "tests/support/photoshell.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <QtTest>

namespace {
// The seeded history rows and the year chosen in run() both take this value, so the two have to
// agree for the seeded students to be found. variablesFollowTheChoices spells the year out in its
// expected texts, so a change here has to be repeated there.
const QString kPeriod = QStringLiteral("2027/2028");
const QString kPrintedAt = QStringLiteral("01 Jan 2030 10:00");  // in place of the server's time
}

class TestStudentRegistryReports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first init(), so the forms are registered by the time a test opens
    // one.
    void initTestCase() { RegisterStudentsForms(); }
    void init();
    void cleanup();

    void statusListKeepsTheAddressAndPhoneLineClear_data();
    void statusListKeepsTheAddressAndPhoneLineClear();
    void reportMatchesItsReference_data();
    void reportMatchesItsReference();
    void variablesFollowTheChoices();
    void listLevelEnablesTheFacultyOrProgrammeList();

private:
    // Institution, Faculty and Programme are three levels of the same window,
    // TfrmReportStatusAkademik, while each other kind has a window of its own. The data table
    // carries the kind as an int, which reportMatchesItsReference casts back.
    enum Kind { Register, Institution, Faculty, Programme, Recap, Ranking };
    QString q(const QString &sql) const { return fx.scalar(sql); }
    // A second history row of the student for the period, as an older database may hold (the
    // period's status functions then see two rows: only the lists read it).
    void addSecondHistoryRow(const QString &nim) const;
    // The window of `kind` with its choices set and "&Browse" pressed.
    TReportWindow *run(Kind kind, int status, const QString &key, const QString &cohort, const QString &classList);

    RefdataFixture fx;
    testsupport::PhotoShell m_shell{QStringLiteral(RUV_TEST_SOURCE_DIR "/../../app/bitmap/header.jpg")};
    // Held by pointer so that init() can make a new directory for each test. Resetting it deletes
    // the directory with the snapshots and exports inside.
    std::unique_ptr<QTemporaryDir> m_root;
};

void TestStudentRegistryReports::init()
{
    // The database has to be up before the q() calls further down can insert anything.
    fx.setUp();
    gUserName = QStringLiteral("supervisor");
    gUniversityName = QStringLiteral("Universitas Uji Coba");
    gReportAddress = QStringLiteral("Jl. Kampus No. 1");
    m_root = std::make_unique<QTemporaryDir>();
    // The trailing slash matters here and in gReportDir: file names are appended to both as plain
    // text, as in gCdsDir + snapshot.
    gCdsDir = m_root->path() + QLatin1Char('/');
    gReportDir = QStringLiteral(RUV_TEST_SOURCE_DIR "/../../report/");
    SetShell(&m_shell);
    // Programme 1, class list 1, intakes 2027 and 2028; R008 of programme 2. Ties on 3.25 are
    // told apart by NIM, whatever the names and the order they were entered in.
    q(QStringLiteral(
        "insert into tbl_mahasiswa (f_npm, f_nama, f_progdi_id, f_daftarkelas_id, f_angkatan, f_ipk) values "
        "('R001', 'RINA', 1, 1, 2028, '3.50'), ('R003', 'ANI', 1, 1, 2028, '3.25'), "
        "('R002', 'ZAKI', 1, 1, 2028, '3.25'), ('R004', 'BUDI', 1, 1, 2028, '3.00'), "
        "('R005', 'CICI', 1, 1, 2028, NULL), ('R006', 'DODI', 1, 1, 2027, '2.90'), "
        "('R007', 'EKO', 1, 1, 2028, '1.50'), ('R008', 'FANI', 2, 1, 2028, '3.90'), "
        "('R009', 'GITA', 1, 1, 2028, NULL), ('R010', 'HADI', 1, 1, 2027, NULL)"));
    // Of the students above, R006 and R010 match the register test's choices (programme 1, class
    // list 1, intake 2027). Only R006 gets personal details, so the sheet covers a filled record
    // and a bare one. The coalesce gives 0 when tbl_jurusansmu is empty, since min() over no rows
    // is null.
    q(QStringLiteral(
        "update tbl_mahasiswa set f_nirm = 'NIRM-06', f_tanggallahir = '2009-05-17', f_warganegara = 1, "
        "f_alamat = 'Jl. Cemara', f_norumah = '8', f_kodert = '1', f_koderw = '2', f_kodepos = '50123', "
        "f_namaayah = 'AYAH DODI', f_namaibu = 'IBU DODI', f_thnlulussmu = 2027, f_semestermasuk = 1, "
        "f_jurusansmu_id = coalesce((select min(f_jurusansmu_id) from tbl_jurusansmu), 0) where f_npm = 'R006'"));
    // One history row per student: status 5 for R007, 2 for R009 and R010, 1 for the other seven.
    // Semester 1 and f_perkuliahan 1 go with the choices made by the period helper in run(). arg()
    // leaves the doubled percent sign as it is, and to LIKE two wildcards match the same as one.
    q(QStringLiteral(
        "insert into tbl_mahasiswahistori (f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, f_registrasi) "
        "select f_mahasiswa_id, '%1', 1, 1, case f_npm when 'R007' then 5 when 'R009' then 2 when 'R010' then 2 "
        "else 1 end from tbl_mahasiswa where f_npm like 'R0%%'").arg(kPeriod));
}

void TestStudentRegistryReports::addSecondHistoryRow(const QString &nim) const
{
    q(QStringLiteral("do $$ declare c text; begin select conname into c from pg_constraint where conrelid = "
                     "'tbl_mahasiswahistori'::regclass and contype = 'u'; execute format('alter table "
                     "tbl_mahasiswahistori drop constraint %I', c); end $$"));
    q(QStringLiteral("insert into tbl_mahasiswahistori (f_mahasiswa_id, f_thakad, f_semester, f_perkuliahan, "
                     "f_registrasi) select f_mahasiswa_id, '%1', 1, 1, 2 from tbl_mahasiswa where f_npm = '%2'")
          .arg(kPeriod, nim));
}

void TestStudentRegistryReports::cleanup()
{
    // The shell is detached before the fixture goes down, and the directory is removed last, so
    // files in it still exist during the teardown.
    SetShell(nullptr);
    fx.tearDown();
    m_root.reset();
}

// Choices are set from code, which does not make a QComboBox emit activated(), so the click
// handlers that matter are called by hand. The tests use the returned window without deleting it.
// Arguments that a kind has no box for are ignored, such as the status for Register or the cohort
// for Recap.
TReportWindow *TestStudentRegistryReports::run(Kind kind, int status, const QString &key, const QString &cohort,
                                               const QString &classList)
{
    // Shared by the windows that ask for an academic period. The class list's handler runs before
    // the year, semester and perkuliahan are set, so nothing it does can undo those choices.
    const auto period = [](TStudentReportWindow *f, const QString &classList) {
        SelectColumnComboByKey(f->cmbDaftarKelas, classList);
        f->cmbDaftarKelasClick();
        SelectComboByText(f->cmbThakad, kPeriod);
        SelectColumnComboByKey(f->cmbSemester, QStringLiteral("1"));
        f->cmbPerkuliahan->setCurrentIndex(0);
    };
    switch (kind) {
    case Register: {
        auto *f = fx.open<TfrmReportBukuInduk>();
        SelectColumnComboByKey(f->cmbJurusan, key);
        SelectColumnComboByKey(f->cmbDaftarKelas, classList);
        SelectComboByText(f->cmbAngkatan, cohort);
        f->btnBrowseClick();
        return f;
    }
    case Institution:
    case Faculty:
    case Programme: {
        // Added before Browse, so that the list is built while R009 has two rows. The other kinds
        // keep one row per student, because the status functions they depend on expect that.
        if (kind == Programme)
            addSecondHistoryRow(QStringLiteral("R009"));
        auto *f = fx.open<TfrmReportStatusAkademik>();
        // The level comes before the key: its handler fills cmbFakultas with faculties at index 1
        // and with programmes at index 2, so key "1" means a different thing at each level. At
        // institution level the box is disabled and no key is chosen.
        f->cmbPilihan->setCurrentIndex(kind == Institution ? 0 : kind == Faculty ? 1 : 2);
        f->cmbPilihanClick();
        if (kind != Institution)
            SelectColumnComboByKey(f->cmbFakultas, key);
        period(f, classList);
        f->cmbStatusAkademik->setCurrentIndex(status);
        f->btnBrowseClick();
        // Replaced after Browse, so that Browse cannot overwrite it, and before the caller exports
        // the report. Without a fixed time the export would differ from its reference at each run.
        f->frReport1->setVariable(QStringLiteral("tglcetak"), kPrintedAt);
        return f;
    }
    case Recap: {
        auto *f = fx.open<TfrmReportRekapStatusAkademik>();
        SelectColumnComboByKey(f->cmbJurusan, key);
        period(f, classList);
        f->cmbStatusAkademik->setCurrentIndex(status);
        f->btnBrowseClick();
        f->frReport1->setVariable(QStringLiteral("tglcetak"), kPrintedAt);
        return f;
    }
    // The ranking is chosen by cohort instead of by academic period, so the period helper is not
    // used. Its print time is held in "tanggal", not in "tglcetak" as in the other two reports.
    case Ranking: {
        auto *f = fx.open<TfrmReportRangkingMhs>();
        SelectColumnComboByKey(f->cmbJurusan, key);
        SelectColumnComboByKey(f->cmbDaftarKelas, classList);
        f->cmbStatusAkademik->setCurrentIndex(status);
        SelectComboByText(f->cmbAngkatan, cohort);
        f->btnBrowseClick();
        f->frReport1->setVariable(QStringLiteral("tanggal"), kPrintedAt);
        return f;
    }
    }
    // Reached only for a value outside the enum, since each case returns.
    return nullptr;
}

// The key is a programme or faculty id, depending on the kind, and stays empty at institution
// level. The snapshot is the file Browse leaves in gCdsDir; rows may share its name, because each
// test has its own directory, but each row has its own reference.
void TestStudentRegistryReports::reportMatchesItsReference_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("cohort");
    QTest::addColumn<QString>("classList");
    QTest::addColumn<QString>("snapshot");
    QTest::addColumn<QString>("reference");
    QTest::newRow("register sheet") << int(Register) << 0 << "1" << "2027" << "1" << "rptBukuInduk.cds"
                                    << "rptBukuInduk.csv";
    // All seeded students are in class list 1, so class list 2 leaves the sheet without any of
    // them.
    QTest::newRow("register sheet without students") << int(Register) << 0 << "1" << "2028" << "2"
                                                     << "rptBukuInduk.cds" << "rptBukuInduk_empty.csv";
    // Of the seeded students with status 1, six are in programme 1 (R001 to R006) and one is in
    // programme 2 (R008).
    QTest::newRow("institution: every programme but 0, also with 0")
        << int(Institution) << 1 << "" << "" << "1" << "rptMhsCutiFakultas.cds" << "rptMhsCutiFakultas_institut.csv";
    QTest::newRow("faculty: its programmes") << int(Faculty) << 1 << "1" << "" << "1" << "rptMhsCutiFakultas.cds"
                                             << "rptMhsCutiFakultas_fakultas.csv";
    // Status 2 belongs to R009 and R010. R009 has two matching rows by then and has to be listed
    // once.
    QTest::newRow("programme: a student once despite two history rows")
        << int(Programme) << 2 << "1" << "" << "1" << "rptMhsCutiJurusan.cds" << "rptMhsAktifJurusan.csv";
    // With status 1 in programme 1, the seeded students give one for cohort 2027 (R006) and five
    // for 2028 (R001 to R005).
    QTest::newRow("recap: per cohort, by cohort") << int(Recap) << 1 << "1" << "" << "1" << "rptRekapMhsAktif.cds"
                                                  << "rptRekapMhsAktif.csv";
    QTest::newRow("recap: status 5-DO prints DO") << int(Recap) << 5 << "1" << "" << "1" << "rptRekapMhsAktif.cds"
                                                  << "rptRekapMhsAktif_do.csv";
    // Among the seeded 2028 students with status 1 the order is R001 (3.50), R002 and R003 (both
    // 3.25), R004 (3.00), then R005 without a value. R003 was inserted before R002 and its name
    // sorts first, so only the NIM puts R002 ahead. The snapshot's name has "Ranking", the
    // reference's "Rangking".
    QTest::newRow("ranking: by value, ungraded last, ties by NIM")
        << int(Ranking) << 1 << "1" << "2028" << "1" << "rptDaftarRankingMhs.cds" << "rptDaftarRangkingMhs.csv";
}

void TestStudentRegistryReports::reportMatchesItsReference()
{
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(QString, key);
    QFETCH(QString, cohort);
    QFETCH(QString, classList);
    QFETCH(QString, snapshot);
    QFETCH(QString, reference);
    TReportWindow *f = run(Kind(kind), status, key, cohort, classList);
    // run() has already pressed Browse, so the snapshot must be on disk by now. gCdsFile holds the
    // bare name, without the directory.
    QVERIFY(QFileInfo::exists(gCdsDir + snapshot));
    QCOMPARE(gCdsFile, snapshot);
    QVERIFY(f->frPreview1->pageCount() >= 1);
    const QString out = m_root->filePath(QStringLiteral("out.csv"));
    f->frReport1->exportCsv(out);
    QVERIFY(advisorstest::matchesReference(out, QStringLiteral(RUV_TEST_SOURCE_DIR "/data/") + reference));
}

void TestStudentRegistryReports::variablesFollowTheChoices()
{
    auto *list = static_cast<TfrmReportStatusAkademik *>(run(Faculty, 5, QStringLiteral("1"), {}, QStringLiteral("1")));
    const auto var = [](TReportWindow *f, const char *name) {
        return f->frReport1->variable(QLatin1String(name)).toString();
    };
    QCOMPARE(var(list, "jenis"), QStringLiteral("DO"));
    QCOMPARE(var(list, "program"), QStringLiteral("REGULER PAGI"));
    // init() sets this name in mixed case; the report shows it in capitals.
    QCOMPARE(var(list, "universitas"), QStringLiteral("UNIVERSITAS UJI COBA"));
    QCOMPARE(var(list, "thakad"), QStringLiteral("GANJIL - REGULER - TAHUN 2027/2028"));
    QCOMPARE(var(list, "fakultas"), QStringLiteral("FT - Fakultas Teknik"));

    auto *recap = run(Recap, 2, QStringLiteral("1"), {}, QStringLiteral("1"));
    QCOMPARE(var(recap, "status"), QStringLiteral("CUTI"));
    // The same period as in the list above, but the recap words it in its own order and case.
    QCOMPARE(var(recap, "thakad"), QStringLiteral("2027/2028 Ganjil Reguler"));
    QCOMPARE(var(recap, "jurusan"), QStringLiteral("TI - Teknik Informatika"));

    auto *sheet = run(Register, 0, QStringLiteral("1"), QStringLiteral("2027"), QStringLiteral("1"));
    // Compared with the database function's own answer, so the test does not depend on which
    // accreditation the reference data gives programme 1.
    QCOMPARE(var(sheet, "akreditasi"), q(QStringLiteral("select fn_namaakreditasi(f_akreditasi_id) from tbl_progdi "
                                                        "where f_progdi_id = 1")));
    QCOMPARE(var(sheet, "angkatan"), QStringLiteral("2027"));
    // Every column of the record, the photo included, and the four names.
    for (const char *field : {"f_foto", "f_nama", "kotalahir", "wn", "namasmu", "namajurusansmu"})
        QVERIFY2(sheet->RsReport->fieldIndex(QLatin1String(field)) >= 0, field);
}

void TestStudentRegistryReports::listLevelEnablesTheFacultyOrProgrammeList()
{
    auto *f = fx.open<TfrmReportStatusAkademik>();
    QCOMPARE(f->cmbPilihan->currentText(), QStringLiteral("Tingkat Institut"));
    QVERIFY(!f->cmbFakultas->isEnabled());
    f->cmbPilihan->setCurrentIndex(1);
    f->cmbPilihanClick();
    QVERIFY(f->cmbFakultas->isEnabled());
    // The record with id 0 is left out of the choices, here and in the programme count below.
    QCOMPARE(f->cmbFakultas->count(), q(QStringLiteral("select count(*) from tbl_fakultas where f_fakultas_id <> 0")).toInt());
    f->cmbPilihan->setCurrentIndex(2);
    f->cmbPilihanClick();
    QCOMPARE(f->cmbFakultas->count(), q(QStringLiteral("select count(*) from tbl_progdi where f_progdi_id <> 0")).toInt());
    QCOMPARE(f->cmbStatusAkademik->currentText(), QStringLiteral("0-Non Aktif"));
}

// This only needs the class declaration, so member definitions may still follow. The moc include
// at the end is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestStudentRegistryReports)
void TestStudentRegistryReports::statusListKeepsTheAddressAndPhoneLineClear_data()
{
    QTest::addColumn<QString>("templateFile");
    QTest::newRow("one programme") << "rptMhsAktifJurusan.frf";
    QTest::newRow("institution or faculty") << "rptMhsCutiFakultas.frf";
}

// The registration list's head with the institution's two-line address (street, then phone):
// both lines inside the address's box, and the title below it.
void TestStudentRegistryReports::statusListKeepsTheAddressAndPhoneLineClear()
{
    QFETCH(QString, templateFile);
    const QString address = q("select f_alamatreport from tbl_universitas order by f_namauniversitas limit 1");
    // With a one-line address the height check below would prove little, so the test insists on a
    // line break in the data.
    QVERIFY(address.contains('\n'));
    plat::Report report;
    QVERIFY(report.loadFromFile(gReportDir + templateFile));
    report.setVariable("address", address);
    report.setVariable("jenis", "AKTIF");
    const auto doc = report.prepare();
    QVERIFY(!doc->pages.isEmpty());
    const plat::ReportItem *shown = nullptr, *title = nullptr;
    // The pointers refer to items inside doc, which has to stay alive until the last check. If
    // several items match, the last one on the page is kept.
    for (const plat::ReportItem &it : doc->pages.first().items) {
        if (it.text.contains("Telp."))
            shown = &it;
        if (it.text.startsWith("DAFTAR REGISTRASI"))
            title = &it;
    }
    QVERIFY(shown && title);
    // An image of 72 dots per inch (72 / 0.0254, rounded to 2835 per metre) makes one pixel one
    // point. The font is then measured in points, whatever the screen's resolution.
    QImage points(1, 1, QImage::Format_RGB32);
    points.setDotsPerMeterX(int(std::lround(72 / 0.0254)));
    points.setDotsPerMeterY(int(std::lround(72 / 0.0254)));
    const QFontMetricsF metrics(doc->styles.at(shown->style).font, &points);
    const int lines = int(QString(shown->text).remove('\r').split('\n').size());
    // Points to millimetres: two lines with a spacing of 12 points need 24 * 25.4 / 72, about 8.47
    // mm. The 0.01 in the checks allows for rounding.
    const double needed = metrics.lineSpacing() * lines * 25.4 / 72;
    QVERIFY2(needed <= shown->rect.height() + 0.01,
             qPrintable(QStringLiteral("%1 lines need %2 mm of %3").arg(lines).arg(needed).arg(shown->rect.height())));
    QVERIFY(shown->rect.bottom() <= title->rect.top() + 0.01);
}

#include "test_studentreports_registry.moc"
