// The institution-wide student search and its read-only detail window: the search text rules,
// no programme restriction, the photo cache, Enter on the empty list, the detail window's pages,
// its read-only state, the scores shown whole, the department of origin by name, and a record
// deleted meanwhile.

#include "core/helpers.h"
#include "lookup/fieldslots.h"
#include "students/registerforms.h"
#include "students/unitMahasiswa2.h"
#include "students/unitMahasiswaBrowse.h"
#include "tests/students/recordviewfixture.h"

#include <QFileInfo>
#include <QToolButton>

namespace {
// The detail tests below open this record, so it must hold a photo and belong to programme 1; both
// are checked when the window is shown.
const QString kStudent = QStringLiteral("202301001");  // TI, has a photo
}

// Drives the search window by calling its handlers and compares what it lists with SQL run on the
// same database, so expectations follow the demo data. Tests go through search(), then
// openDetail() when they need the detail window; its checks run in a callback while that window is
// up. Setting changes to records or to the current user come before search().
class TestSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterStudentsForms(); }
    // Qt Test calls init and cleanup around each test function, and for searchText around each
    // data row.
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void searchStartsEmptyWithElevenColumns();
    void searchText_data();
    void searchText();
    void studentsOfEveryProgrammeAreFoundWhateverTheUsersProgrammes();
    void enterOnTheEmptyListOpensNothing();
    void detailShowsTheRecordOnFourPagesAndChangesNothing();
    void detailShowsScoresWholeAndTheDepartmentByName();
    void detailOfADeletedRecordWarnsWithEmptyFields();
    void searchAndDetailPictures();

private:
    // Calls the button's handler directly and returns the window whatever the outcome, so the
    // caller must check for a refusal or an empty list itself.
    TfrmMahasiswaBrowse *search(const QString &text)
    {
        auto *b = f.open<TfrmMahasiswaBrowse>();
        b->edtFilterNama->setText(text);
        b->btnBrowseClick();
        return b;
    }
    // Opens the detail window of the student and drives it while it is shown.
    bool openDetail(TfrmMahasiswaBrowse *b, const QString &nim, std::function<void(TfrmMahasiswa2 *)> drive)
    {
        // False when the student is not in the current list. The callback has then not run, which
        // is why callers wrap this in QVERIFY: its checks would otherwise be skipped without a
        // failure.
        if (!selectKey(b->Grid, f.studentId(nim)))
            return false;
        // A failed check inside the callback leaves only the callback; the test is marked failed
        // but the lines after openDetail still run.
        return f.whileShown<TfrmMahasiswa2>(QStringLiteral("frmMahasiswa2"), [b] { b->GridKeyDown(Qt::Key_Return); }, drive);
    }

    RecordViewFixture f;
};

void TestSearch::searchStartsEmptyWithElevenColumns()
{
    auto *b = f.open<TfrmMahasiswaBrowse>();
    // The titles sit in row 0 and are not counted here.
    QCOMPARE(dataRows(b->Grid), 0);
    QCOMPARE(b->Grid->rowTexts(0), (QStringList{"No", "ID MHS", "N I M", "N A M A", "Program Studi", "Konsentrasi",
                                                 "JalurMasuk", "Status Akademik", "User", "Komputer", "Tanggal"}));
    // The record id has no width but stays readable, and other tests take it from this column.
    QCOMPARE(b->Grid->colWidth(1), 0);
    // isHidden asks about the button itself, whereas isVisible would also depend on its parents
    // being shown.
    QVERIFY(b->btnTambah->isHidden());
}

void TestSearch::searchText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    // An SQL condition that searchText pastes behind "where"; "true" selects every student.
    // Refused rows leave it empty because the test returns before using it.
    QTest::addColumn<QString>("expected");  // the students listed, all programmes and class lists
    QTest::newRow("empty lists the whole institution") << QString() << false << QStringLiteral("true");
    QTest::newRow("four characters") << QStringLiteral("2023") << true << QString();
    // Long enough by length, yet it must be refused, and it must not pass for the empty text that
    // lists everyone.
    QTest::newRow("five blanks") << QStringLiteral("     ") << true << QString();
    QTest::newRow("five digits are a NIM prefix") << QStringLiteral("20230") << false << QStringLiteral("f_npm like '20230%'");
    QTest::newRow("five letters anywhere in the name, upper-cased") << QStringLiteral("antos") << false
                                                                    << QStringLiteral("f_nama like '%ANTOS%'");
}

void TestSearch::searchText()
{
    QFETCH(QString, text);
    QFETCH(bool, refused);
    QFETCH(QString, expected);
    auto *b = search(text);
    // An accepted search must stay silent, so the message list is compared in both cases.
    QCOMPARE(f.dialogs->messages(), refused ? QStringList{"MINIMAL 5 KARAKTER"} : QStringList());
    if (refused) {
        QCOMPARE(dataRows(b->Grid), 0);
        return;
    }
    // The sort order is part of the expectation, since the lists are compared in order. An empty
    // result splits into no parts and is caught by the next check instead of matching an empty
    // grid.
    const QStringList want = f.scalar(QStringLiteral("select string_agg(f_npm, ',' order by f_angkatan, f_npm, f_progdi_id) "
                                                     "from tbl_mahasiswa where %1").arg(expected))
                                 .split(QLatin1Char(','), Qt::SkipEmptyParts);
    QVERIFY(!want.isEmpty());
    QCOMPARE(columnTexts(b->Grid, 2), want);
    // Every listed photo is in the cache.
    for (const QString &nim : want)
        QVERIFY(QFileInfo::exists(StudentPhotoPath(nim)));
}

void TestSearch::studentsOfEveryProgrammeAreFoundWhateverTheUsersProgrammes()
{
    // A staff user assigned to three programmes only.
    gUserName = QStringLiteral("199307192020122004");
    // Needs the user name set just above, because the id is looked up by it.
    gUserId = f.scalar(QStringLiteral("select f_pegawai_id from tbl_pegawai where f_nip = '%1'").arg(gUserName));
    auto *b = search(QStringLiteral("SANTOSO"));
    // Programmes outside the user's own that have a matching student, as a list such as "2,5" that
    // is pasted into an "in (...)" below. An empty list would break that query and leave nothing
    // to prove, hence the check that follows.
    const QString programmes = f.scalar(QStringLiteral("select string_agg(distinct f_progdi_id::text, ',') from tbl_mahasiswa "
                                                       "where f_nama like '%SANTOSO%' and f_progdi_id not in "
                                                       "(select f_progdi_id from tbl_pegawailokasikerja where f_pegawai_id = %1)").arg(gUserId));
    QVERIFY(!programmes.isEmpty());
    // The count carries no programme condition, so a list narrowed to the user's programmes would
    // fall short.
    QCOMPARE(dataRows(b->Grid), f.count(QStringLiteral("select count(*) from tbl_mahasiswa where f_nama like '%SANTOSO%'")));
    const int r = rowOfKey(b->Grid, f.scalar(QStringLiteral("select min(f_mahasiswa_id) from tbl_mahasiswa where f_nama like "
                                                            "'%SANTOSO%' and f_progdi_id in (%1)").arg(programmes)));
    QVERIFY(r > 0);
    // Programme with its level, specialisation, admission path, status and audit columns.
    const QString id = b->Grid->cell(1, r);
    // Columns 4 to 7, from "Program Studi" to "Status Akademik". In SQL one null part would make
    // the whole joined text null.
    QCOMPARE(b->Grid->rowTexts(r).mid(4, 4),
             f.scalar(QStringLiteral("select fn_namaprogdi_jenjang(f_progdi_id) || '|' || fn_peminatan(f_peminatan_id) || '|' || "
                                     "fn_jalurmasuk(f_jalurmasuk) || '|' || fn_statusaktifmhs(f_statusaktif) from tbl_mahasiswa "
                                     "where f_mahasiswa_id = %1").arg(id))
                 .split(QLatin1Char('|')));
    QCOMPARE(b->Grid->cell(10, r), f.scalar(QStringLiteral("select to_char(f_tanggalupdate, 'DD/MM/YYYY HH24:MI') from "
                                                           "tbl_mahasiswa where f_mahasiswa_id = %1").arg(id)));
}

void TestSearch::enterOnTheEmptyListOpensNothing()
{
    auto *b = search(QStringLiteral("TIDAK ADA NAMA INI"));
    QCOMPARE(dataRows(b->Grid), 0);
    QVERIFY(f.dialogs->messages().isEmpty());
    // Puts the current cell where the first student would be, so the handlers meet a position
    // without a record behind it.
    b->Grid->setCurrentCell(2, 1);
    b->GridKeyDown(Qt::Key_Return);
    b->GridDblClick(2, 1);
    b->GridKeyDown(Qt::Key_Delete);
    QVERIFY(f.recorded(QStringLiteral("modal")).isEmpty());
    QVERIFY(f.recorded(QStringLiteral("confirm")).isEmpty());
}

void TestSearch::detailShowsTheRecordOnFourPagesAndChangesNothing()
{
    // A digest of the whole row as text, so a change in whichever column shows up in the
    // comparison at the end.
    const QString before = f.scalar(QStringLiteral("select md5(t::text) from tbl_mahasiswa t where f_npm = '%1'").arg(kStudent));
    auto *b = search(kStudent);
    QVERIFY(openDetail(b, kStudent, [&](TfrmMahasiswa2 *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Edit Mahasiswa"));
        QCOMPARE(d->edtNIM->text(), kStudent);
        QCOMPARE(d->edtNama->text(), f.scalar(QStringLiteral("select f_nama from tbl_mahasiswa where f_npm = '%1'").arg(kStudent)));
        QCOMPARE(d->cmbJurusan->columnText(0), QStringLiteral("1"));
        QVERIFY(!d->FotoMhs->pixmap().isNull());
        // Pages switch from the bar; nothing on them takes input.
        const std::pair<QPushButton *, QWidget *> pages[] = {
            {d->Button2, d->Pribadi}, {d->Button4, d->Orangtua}, {d->Button3, d->Histori}, {d->Button1, d->Akademik}};
        // The buttons are not numbered in page order. As the pages differ, a button without effect
        // leaves the previous page up and fails.
        for (const auto &[button, page] : pages) {
            button->click();
            QCOMPARE(d->BookCamaru->currentWidget(), page);
        }
        // Disabling the book disables the fields inside it. The page buttons must lie outside,
        // since a disabled button ignores click().
        QVERIFY(!d->BookCamaru->isEnabled());
        QVERIFY(!d->edtNama->isEnabled());
        // Nothing that writes, looks up or shows the study load, limits or former NIM.
        for (const char *name : {"btnSimpan", "Button5", "SpeedButton1", "SpeedButton4", "SpeedButton8", "edtNIMPT",
                                 "edtBebanSKS", "edtTahunBatas", "edtSemesterBatas"})
            QVERIFY2(!d->findChild<QWidget *>(QLatin1String(name)), name);
        QVERIFY(d->findChildren<QToolButton *>().isEmpty());
        QCOMPARE(d->GroupBox1->title(), QStringLiteral("STATUS PINDAHAN"));
        QVERIFY(d->GroupBox1->isAncestorOf(d->cmbPindahanPTAsal));
        QVERIFY(d->GroupBox1->isAncestorOf(d->edtNamaPTAsal));
    }));
    QCOMPARE(f.scalar(QStringLiteral("select md5(t::text) from tbl_mahasiswa t where f_npm = '%1'").arg(kStudent)), before);
}

void TestSearch::detailShowsScoresWholeAndTheDepartmentByName()
{
    const QString department = f.scalar(QStringLiteral("select min(f_perguruantinggijurusan_id) from tbl_perguruantinggi_jurusan"));
    // Values that reveal rounding or number conversion: 45.755 cut to two decimals would lose its
    // last digit, and 812.50 would come back as 812.5.
    f.db->exec(QStringLiteral("update tbl_mahasiswa set f_nemsmu = '45.755', f_jumlahsttb = '812.50', f_statusterdaftarpts = 1, "
                              "f_jurusanasalpts_id = %1 where f_npm = '%2'").arg(department, kStudent));
    auto *b = search(kStudent);
    QVERIFY(openDetail(b, kStudent, [&](TfrmMahasiswa2 *d) {
        QCOMPARE(d->edtNilaiNEMSMU->text(), QStringLiteral("45.755"));
        QCOMPARE(d->edtSTTBNilai->text(), QStringLiteral("812.50"));
        QCOMPARE(d->edtJurusanPTAsal->text(), f.scalar(QStringLiteral("select fn_namaptjurusan(%1)").arg(department)));
        // Keeps the comparison above from passing with two empty texts.
        QVERIFY(!d->edtJurusanPTAsal->text().isEmpty());
        QCOMPARE(d->cmbPindahanPTAsal->currentIndex(), 0);
    }));
}

void TestSearch::detailOfADeletedRecordWarnsWithEmptyFields()
{
    auto *b = search(kStudent);
    // Selected before the delete and without openDetail, which would look the id up by NIM when
    // the record is already gone.
    QVERIFY(selectKey(b->Grid, f.studentId(kStudent)));
    // The replica role makes PostgreSQL skip ordinary triggers and foreign key checks in this
    // session, so the row can go although other tables may refer to it.
    f.db->exec("set session_replication_role = replica; delete from tbl_mahasiswa where f_npm = '" + kStudent + "'");
    QVERIFY(f.whileShown<TfrmMahasiswa2>(QStringLiteral("frmMahasiswa2"), [b] { b->GridKeyDown(Qt::Key_Return); },
                                         [&](TfrmMahasiswa2 *d) {
                                             QVERIFY(d->edtNIM->text().isEmpty());
                                             QVERIFY(d->edtNama->text().isEmpty());
                                             QVERIFY(FieldHint(d->edtNama).isEmpty());
                                             // Entry 1 is what the window shows without a record;
                                             // the stored value 1 in the test above gives entry 0.
                                             QCOMPARE(d->cmbPindahanPTAsal->currentIndex(), 1);
                                         }));
    QCOMPARE(f.dialogs->messages(), QStringList{"NOMOR ID RECORD TIDAK ADA DALAM DATABASE \r\nSEGERA HUBUNGI TEMARO "});
}

void TestSearch::searchAndDetailPictures()
{
    const QString dir = f.shotsDir();
    auto *b = search(QStringLiteral("20230"));
    // A fixed size before the grab keeps the picture's dimensions the same from run to run.
    b->resize(1280, 560);
    QVERIFY(selectKey(b->Grid, f.studentId(kStudent)));
    QVERIFY(b->grab().save(dir + QStringLiteral("/student-search.png")));
    QVERIFY(openDetail(b, kStudent, [&](TfrmMahasiswa2 *d) {
        d->resize(900, 640);
        d->Button3Click();
        QVERIFY(d->grab().save(dir + QStringLiteral("/student-detail-histori.png")));
    }));
}

// Supplies main() with an application object. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestSearch)
#include "test_search.moc"
