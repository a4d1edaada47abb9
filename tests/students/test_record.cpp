// The student record: the list of a programme, class list and intake with its search rules and
// cached photos; the biodata editor writing and reading all 77 columns with their codings;
// the mends (print while adding, a vanished record, a duplicate NIM); the photo road of
// "Edit Foto Mahasiswa"; the biodata sheet against its reference output.

#include "core/fillers.h"
#include "core/recordphoto.h"
#include "core/shell.h"
#include "lookup/fieldslots.h"
#include "lookup/lookupregistry.h"
#include "lookup/searchdialog.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/guard.h"
#include "platform/report.h"
#include "students/registerforms.h"
#include "students/studentrecord.h"
#include "students/unitEditFotoMhs.h"
#include "students/unitMahasiswa.h"
#include "students/unitMahasiswa1.h"
#include "tests/refdata/refdatafixture.h"
#include "tests/support/photoshell.h"
#include "tests/support/shots.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

namespace {

constexpr int kTI = 1;        // Teknik Informatika
constexpr int kMI = 3;        // Manajemen Informatika
constexpr int kPagi = 1;      // Reguler Pagi
const QString kWithPhoto = QStringLiteral("202301001");     // TI, Reguler Pagi, 2023, has a photo
const QString kWithoutPhoto = QStringLiteral("202301002");  // TI, Reguler Pagi, 2023, no photo

using testsupport::SamePicture;

// The operator's pick in a lookup: the row of this id, code and name for whatever code asked.
void scriptPick(testsupport::ScriptedDialogs &dialogs, const QString &formName, Lookup lookup,
                std::function<LookupPick(quint8)> pick)
{
    // Runs in place of the modal dialog registered under this name. It asks the dialog which field
    // opened it, delivers the matching pick and returns 1 (accepted) or 0 as the modal result. The
    // cast is only valid for names that belong to a SearchDialog. "pick" is copied in, but it may
    // itself refer to locals of the test, which have to outlive the lookups.
    dialogs.modalHandlers.insert(formName, [lookup, pick](QWidget *w) {
        const quint8 code = static_cast<lookup::SearchDialog *>(w)->CallerCode();
        return DeliverLookupPick(lookup, code, pick(code)) ? 1 : 0;
    });
}

// Writes a picture of one colour and returns its path, so it can be used inside a list. The fill
// is needed because a new QImage holds undefined pixels.
QString writeJpeg(const QString &path, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(30, 90, 160));
    picture.save(path, "JPEG");
    return path;
}

} // namespace

class TestRecord : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterStudentsForms(); }
    void init();
    void cleanup();

    void browseStartsOnTheLatestYearAndListsNothing();
    void searchText_data();
    void searchText();
    void allYearsOrdersByIntakeThenNim();
    void listedPhotosAreCachedAndPreviewed_data();
    void listedPhotosAreCachedAndPreviewed();
    void studentWithAll77FieldsIsAddedReadBackAndEdited();
    void codedColumnsLoadAndSave_data();
    void codedColumnsLoadAndSave();
    void emptyTextsSaveZeroAndScoresLoadCut();
    void keyFiltersLetOnlyTheirCharactersThrough_data();
    void keyFiltersLetOnlyTheirCharactersThrough();
    void schoolMajorsRefillWhenTheirListGetsTheFocus();
    void requiredFieldsInOrderOnTheAcademicPage_data();
    void requiredFieldsInOrderOnTheAcademicPage();
    void printIsDisabledWhileAdding();
    void vanishedRecordIsReportedOnSaveAndTheDialogStays();
    void duplicateNimIsRefusedKeepingTheDialogAndTheList();
    void storedPhotoIsTheThumbnailWhateverThePicture();
    void cancellingThePictureChangesNothing();
    void photoScreenFindsOnlyStudentsOfTheChosenProgrammeAndClass();
    void sheetTextsAgreeWithTheFixedLists();
    void biodataSheetMatchesReference();
    void browseAndEditorPictures();

private:
    // Opens the browse and sets its three filters without loading. A caller that needs rows has to
    // call btnBrowseClick() itself, or go through editStudent().
    TfrmMahasiswa *openBrowse(int programme = kTI, const QString &year = QStringLiteral("Semua Angkatan"));
    // The record id as text, which is what selectKey() and rowOfKey() look for in the grid. It is
    // empty when the NIM does not exist.
    QString studentId(const QString &nim) const
    {
        return f.scalar(QStringLiteral("select f_mahasiswa_id from tbl_mahasiswa where f_npm = '%1'").arg(nim));
    }
    // Opens the editor on the student with this NIM (listed first) and drives it.
    void editStudent(TfrmMahasiswa *b, const QString &nim, std::function<void(TfrmMahasiswa1 *)> drive);

    RefdataFixture f;
    testsupport::PhotoShell m_shell{QStringLiteral(RUV_TEST_SOURCE_DIR "/../../app/bitmap/header.jpg")};
    // The temporary folder of one test, with the photo cache, the report snapshots and any
    // pictures the test writes. cleanup() deletes it.
    std::unique_ptr<QTemporaryDir> m_root;
};

void TestRecord::init()
{
    f.setUp();
    gUserName = QStringLiteral("supervisor");  // every class list to choose from
    m_root = std::make_unique<QTemporaryDir>();
    QDir root(m_root->path());
    // The photo cache gets a folder of its own because one test compares its complete listing with
    // the students in the grid. A stray file in there would fail it.
    root.mkpath(QStringLiteral("foto"));
    root.mkpath(QStringLiteral("cds"));
    // The closing slash is part of the value: paths are built by plain concatenation, as in
    // gCdsDir followed by "rptMahasiswa.cds".
    gFotoDir = m_root->filePath(QStringLiteral("foto")) + QLatin1Char('/');
    gCdsDir = m_root->filePath(QStringLiteral("cds")) + QLatin1Char('/');
    // The report folder points into the source tree, unlike the other two, which belong to the
    // temporary folder.
    gReportDir = QStringLiteral(RUV_TEST_SOURCE_DIR "/../../report/");
    SetShell(&m_shell);
}

void TestRecord::cleanup()
{
    // Same order as in init() reversed: the shell is withdrawn, the fixture torn down, and the
    // folder removed when nothing of the test should need it any more.
    SetShell(nullptr);
    f.tearDown();
    m_root.reset();
}

TfrmMahasiswa *TestRecord::openBrowse(int programme, const QString &year)
{
    auto *b = f.open<TfrmMahasiswa>();
    SelectColumnComboByKey(b->cmbJurusan, QString::number(programme));
    SelectColumnComboByKey(b->cmbDaftarKelas, QString::number(kPagi));
    SelectComboByText(b->cmbAngkatan, year);
    return b;
}

// Filters by the NIM, selects the row by its id and opens the editor with Return. The student must
// fall within the programme, class list and year already set on the browse. A QVERIFY that fails
// in here leaves this helper only; the test is marked failed but carries on after the call.
void TestRecord::editStudent(TfrmMahasiswa *b, const QString &nim, std::function<void(TfrmMahasiswa1 *)> drive)
{
    b->edtFilterNama->setText(nim);
    b->btnBrowseClick();
    QVERIFY(selectKey(b->Grid, studentId(nim)));
    // Tells whether the editor came up at all. Without it, checks inside "drive" that were not
    // reached would pass unnoticed.
    bool opened = false;
    // Registered before the key is sent, because the editor is modal and is driven while
    // GridKeyDown() is still running.
    f.onDialog<TfrmMahasiswa1>(QStringLiteral("frmMahasiswa1"), [&](TfrmMahasiswa1 *d) {
        opened = true;
        drive(d);
    });
    b->GridKeyDown(Qt::Key_Return);
    QVERIFY(opened);
}

void TestRecord::browseStartsOnTheLatestYearAndListsNothing()
{
    // Opened directly and not through openBrowse(), which would replace the very defaults under
    // test.
    auto *b = f.open<TfrmMahasiswa>();
    // The year is taken from the server's clock. With a server year of 2025 the box has to start
    // on 2027.
    const int year = f.scalar(QStringLiteral("select extract(year from now())")).toInt();
    QCOMPARE(b->cmbAngkatan->itemText(0), QStringLiteral("Semua Angkatan"));
    QCOMPARE(b->cmbAngkatan->currentText(), QString::number(year + 2));
    QCOMPARE(dataRows(b->Grid), 0);
    QCOMPARE(b->Grid->colCount(), 10);
    // Column 1 is present but has no width. The column numbers used in these tests count it, so
    // the NIM is 2 and the specialisation 5.
    QCOMPARE(b->Grid->colWidth(1), 0);
}

void TestRecord::searchText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refused");
    // An SQL condition that searchText() puts into its own query: "true" stands for the whole
    // class list and "false" for nobody. It stays empty for refused texts, which do not get that
    // far.
    QTest::addColumn<QString>("expected");  // the students of TI, Reguler Pagi matching
    QTest::newRow("empty lists all") << QString() << QString() << QStringLiteral("true");
    QTest::newRow("two characters") << QStringLiteral("20") << QStringLiteral("MINIMAL 3 KARAKTER") << QString();
    // Three characters long, but blanks do not count towards the minimum.
    QTest::newRow("three blanks") << QStringLiteral("   ") << QStringLiteral("MINIMAL 3 KARAKTER") << QString();
    QTest::newRow("three letters anywhere in the name") << QStringLiteral("ANI") << QString()
                                                        << QStringLiteral("f_nama like '%ANI%'");
    QTest::newRow("lower case is upper-cased") << QStringLiteral("siti") << QString()
                                               << QStringLiteral("f_nama like '%SITI%'");
    QTest::newRow("digits are a NIM prefix") << QStringLiteral("2023") << QString() << QStringLiteral("f_npm like '2023%'");
    // 301 does occur inside 202301001, but not at its start. Searching for digits anywhere in the
    // NIM would wrongly list that student.
    QTest::newRow("digits inside a NIM do not match") << QStringLiteral("301") << QString() << QStringLiteral("false");
}

void TestRecord::searchText()
{
    QFETCH(QString, text);
    QFETCH(QString, refused);
    QFETCH(QString, expected);
    auto *b = openBrowse();
    b->edtFilterNama->setText(text);
    b->btnBrowseClick();
    // Compares the complete list of messages, so a search that is accepted must not say anything
    // either.
    QCOMPARE(f.dialogs->messages(), refused.isEmpty() ? QStringList() : QStringList{refused});
    if (!refused.isEmpty()) {
        QCOMPARE(dataRows(b->Grid), 0);
        return;
    }
    // The expected NIMs come from the same table and in the order the browse promises. When nobody
    // matches, string_agg gives null; SkipEmptyParts then makes an empty list of it instead of a
    // list with one empty text.
    const QStringList want = f.scalar(QStringLiteral("select string_agg(f_npm, ',' order by f_angkatan, f_npm) from tbl_mahasiswa "
                                                     "where f_progdi_id = %1 and f_daftarkelas_id = %2 and (%3)")
                                          .arg(kTI)
                                          .arg(kPagi)
                                          .arg(expected))
                                 .split(QLatin1Char(','), Qt::SkipEmptyParts);
    QCOMPARE(columnTexts(b->Grid, 2), want);
}

void TestRecord::allYearsOrdersByIntakeThenNim()
{
    // A NIM from 2024 with the intake 2000. Sorted by NIM alone this student would come after
    // those of 2023; sorted by intake he has to lead.
    f.db->exec("update tbl_mahasiswa set f_angkatan = 2000 where f_npm = '202401003'");
    auto *b = openBrowse();
    b->btnBrowseClick();
    const QStringList nims = columnTexts(b->Grid, 2);
    QCOMPARE(nims.first(), QStringLiteral("202401003"));  // the earliest intake first, whatever its NIM
    // The other students have NIMs that begin with their intake year, so ordering by intake and
    // then NIM gives the same result as sorting the NIMs.
    QStringList rest = nims.mid(1);
    QStringList sorted = rest;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(rest, sorted);
    // One year: only that intake.
    SelectComboByText(b->cmbAngkatan, QStringLiteral("2023"));
    b->btnBrowseClick();
    for (const QString &nim : columnTexts(b->Grid, 2))
        QVERIFY(nim.startsWith(QLatin1String("2023")));
    // The loop above would also pass on an empty grid. The count makes sure that the whole intake
    // of 2023 is listed.
    QCOMPARE(dataRows(b->Grid), f.count(QStringLiteral("select count(*) from tbl_mahasiswa where f_progdi_id = 1 and "
                                                       "f_daftarkelas_id = 1 and f_angkatan = 2023")));
    // cell() takes the column before the row, so this is the specialisation of the first listed
    // student. The grid shows its name where the table has an id.
    QCOMPARE(b->Grid->cell(5, 1), f.scalar(QStringLiteral("select fn_peminatan(f_peminatan_id) from tbl_mahasiswa "
                                                          "where f_npm = '%1'").arg(b->Grid->cell(2, 1))));
}

void TestRecord::listedPhotosAreCachedAndPreviewed_data()
{
    // True when the preview has to show the student's own picture, false when the default photo
    // takes its place.
    QTest::addColumn<QString>("nim");
    QTest::addColumn<bool>("ownPicture");
    QTest::newRow("stored photo") << kWithPhoto << true;
    QTest::newRow("no photo: an empty cache file, the default photo") << kWithoutPhoto << false;
    QTest::newRow("a photo of 500 bytes: the default photo") << QStringLiteral("202301003") << false;
}

void TestRecord::listedPhotosAreCachedAndPreviewed()
{
    QFETCH(QString, nim);
    QFETCH(bool, ownPicture);
    // Gives the student a complete photo first and then cuts it to 500 bytes. That makes a photo
    // that is stored and cached but must not be shown, a different case from having none.
    f.db->exec("update tbl_mahasiswa set f_foto = (select f_foto from tbl_mahasiswa where f_npm = '" + kWithPhoto +
               "') where f_npm = '202301003'");
    f.db->exec("update tbl_mahasiswa set f_foto = substring(f_foto from 1 for 500) where f_npm = '202301003'");
    auto *b = openBrowse();
    b->btnBrowseClick();
    const QString path = StudentPhotoPath(nim);
    // The cache file has to exist for every row of the data, including the student without a
    // photo.
    QVERIFY(QFileInfo::exists(path));
    // The folder holds the photo of each listed student (NIM in column 2) and nothing else.
    QStringList listed;
    for (int r = b->Grid->fixedRows(); r < b->Grid->rowCount(); ++r)
        listed << QFileInfo(StudentPhotoPath(b->Grid->cell(2, r))).fileName();
    // The grid is ordered by intake and NIM, while the folder is listed by name, so the names are
    // sorted before they are compared.
    listed.sort();
    QCOMPARE(QDir(gFotoDir).entryList(QDir::Files, QDir::Name), listed);
    // The cached file has the same length as the stored photo: 0 bytes where there is none, 500
    // for the shortened one.
    QCOMPARE(QFileInfo(path).size(),
             f.scalar(QStringLiteral("select coalesce(length(f_foto), 0) from tbl_mahasiswa where f_npm = '%1'").arg(nim)).toLongLong());
    // Empties the preview, so the picture checked below can only come from selecting the row.
    b->fotoMhs->clear();
    QVERIFY(selectKey(b->Grid, studentId(nim)));
    const QPixmap shown = b->fotoMhs->pixmap();
    QVERIFY(SamePicture(shown, ownPicture ? QPixmap(path) : m_shell.defaultPhoto()));
    // A second load leaves unchanged cache files as they are.
    const QDateTime written = QFileInfo(path).lastModified();
    // Lets the clock move on. Otherwise a file written a second time could carry the same time and
    // look untouched.
    QTest::qWait(20);
    b->btnBrowseClick();
    QCOMPARE(QFileInfo(path).lastModified(), written);
}

// Fills every field with a value that can be told apart, saves, and compares the whole row in one
// text. The record is then opened, changed in two places and compared again, which shows that
// loading and saving leave the other columns alone. A third opening reads the two changes back.
void TestRecord::studentWithAll77FieldsIsAddedReadBackAndEdited()
{
    const QString advisor = f.scalar(QStringLiteral("select f_pegawai_id from tbl_pegawai where f_progdi_id = 1 order by 1 limit 1"));
    // The second staff member, so that adviser and thesis supervisor differ. If the two fields
    // were swapped, the comparison of the row would show it.
    const QString supervisor = f.scalar(QStringLiteral("select f_pegawai_id from tbl_pegawai where f_progdi_id = 1 order by 1 offset 1 limit 1"));
    const QString smaId = QStringLiteral("4");  // an SMK: its type has majors of its own
    const QString ptId = f.scalar(QStringLiteral("select min(f_pt_id) from tbl_perguruantinggi"));
    const QString ptjId = f.scalar(QStringLiteral("select min(f_perguruantinggijurusan_id) from tbl_perguruantinggi_jurusan"));
    const auto name = [this](const QString &sql) { return f.scalar(sql); };
    // One dialog serves two fields. Code 10 is the adviser's field, and the other code gets the
    // supervisor.
    scriptPick(*f.dialogs, QStringLiteral("frmSearchPegawai"), Lookup::Staff, [&](quint8 code) {
        const QString id = code == 10 ? advisor : supervisor;
        return LookupPick{id, {}, name(QStringLiteral("select fn_namadosen(%1)").arg(id))};
    });
    // The three city fields call with the codes 8, 9 and 10. Each gets a city of its own, so a
    // pick that lands in the wrong field is noticed.
    scriptPick(*f.dialogs, QStringLiteral("frmSearchKota"), Lookup::City, [&](quint8 code) {
        const QString id = QString::number(10 + code);  // 18, 19, 20: one city per field
        return LookupPick{id, {}, name(QStringLiteral("select fn_namakota(%1)").arg(id))};
    });
    // This lookup, like the two after it, serves a single field here, so the calling code does not
    // matter.
    scriptPick(*f.dialogs, QStringLiteral("frmSearchSMU"), Lookup::School,
               [&](quint8) { return LookupPick{smaId, {}, name(QStringLiteral("select fn_namasmu(4)"))}; });
    scriptPick(*f.dialogs, QStringLiteral("frmSearchPT"), Lookup::University,
               [&](quint8) { return LookupPick{ptId, {}, name(QStringLiteral("select fn_namapt(%1)").arg(ptId))}; });
    scriptPick(*f.dialogs, QStringLiteral("frmSearchJurusanPT"), Lookup::Department, [&](quint8) {
        return LookupPick{ptjId, {}, name(QStringLiteral("select fn_namaptjurusan(%1)").arg(ptjId))};
    });

    auto *b = openBrowse(kTI, QStringLiteral("2025"));
    // Only registers what to do with the dialog. It runs when btnTambahClick() opens the editor
    // further down.
    f.onDialog<TfrmMahasiswa1>(QStringLiteral("frmMahasiswa1"), [&](TfrmMahasiswa1 *d) {
        QCOMPARE(d->edtAngkatan->text(), QStringLiteral("2025"));
        // Intake and curriculum year are both proposed from the year chosen in the browse. The
        // test overwrites the curriculum year with 2024 so that the two columns differ.
        QCOMPARE(d->edtKurikulum->text(), QStringLiteral("2025"));
        QVERIFY(d->FotoMhs->isHidden());
        d->edtNIM->setText(QStringLiteral("202501099"));
        d->edtNama->setText(QStringLiteral("GILANG PERMANA PUTRA"));
        SelectColumnComboByKey(d->cmbJurusan, QStringLiteral("1"));
        d->cmbSemesterMasuk->setCurrentIndex(0);
        d->edtKurikulum->setText(QStringLiteral("2024"));
        SelectColumnComboByKey(d->cmbJalurMasuk, QStringLiteral("2"));
        // Boxes with fixed lists are stored as the index plus one: index 2 becomes 3 in the row,
        // and index 3 on the next line becomes 4. Zero is left for "no choice". Boxes chosen by
        // key store the key itself.
        d->cmbWaktukuliah->setCurrentIndex(2);
        d->cmbBiayaStudi->setCurrentIndex(3);
        d->cmbPekerjaan->setCurrentIndex(5);
        d->cmbStatusNIkah->setCurrentIndex(1);
        d->cmbTempatTinggal->setCurrentIndex(4);
        d->cmbOlahraga->setCurrentIndex(1);
        d->cmbKesenian->setCurrentIndex(2);
        d->cmbJenisKelamin->setCurrentIndex(0);
        d->edtTanggalLahir->setDate(QDate(2006, 3, 14));
        // Opens a lookup that the scripts above answer at once. The name goes into the field's
        // text and the id into its tag, and the tag is what gets saved.
        d->SpeedButton1Click();
        d->cmbWargaNegara->setCurrentIndex(0);
        d->cmbAgama->setCurrentIndex(4);
        d->edtEmail->setText(QStringLiteral("gilang@mail.example.id"));
        d->edtNoKTP->setText(QStringLiteral("3273011403060001"));
        d->edtAlamatTinggal->setText(QStringLiteral("JL. SEKELOA"));
        d->edtNoTinggal->setText(QStringLiteral("12A"));
        d->edtRTTinggal->setText(QStringLiteral("003"));
        d->edtRWTinggal->setText(QStringLiteral("011"));
        d->edtKodepos->setText(QStringLiteral("40134"));
        d->SpeedButton2Click();
        d->edtTeleponTinggal->setText(QStringLiteral("0222501234"));
        d->edtHPTinggal->setText(QStringLiteral("081220001111"));
        d->edtNamaAyah->setText(QStringLiteral("ASEP PERMANA"));
        d->cmbPekerjaanAyah->setCurrentIndex(4);
        d->cmbKeadaanAyah->setCurrentIndex(0);
        d->cmbPendidikanAyah->setCurrentIndex(6);
        d->edtNamaIbu->setText(QStringLiteral("IMAS MASITOH"));
        d->cmbPekerjaanIbu->setCurrentIndex(5);
        d->cmbKeadaanIbu->setCurrentIndex(1);
        d->cmbPendidikanIbu->setCurrentIndex(3);
        d->SpeedButton3Click();
        d->edtAlamatOrtu->setText(QStringLiteral("KP. CIBODAS"));
        d->edtNoOrtu->setText(QStringLiteral("7"));
        d->edtRTOrtu->setText(QStringLiteral("001"));
        d->edtRWortu->setText(QStringLiteral("002"));
        d->edtKodeposOrtu->setText(QStringLiteral("40391"));
        d->edtTeleponOrtu->setText(QStringLiteral("0227001122"));
        d->edtEmailOrtu->setText(QStringLiteral("asep@mail.example.id"));
        d->SpeedButton4Click();
        // Entering the list fills it with the majors for the type of the school just picked. It
        // has to run after the school lookup and before the index is set; index 1 is then the
        // second major, the one the query for majorId finds.
        d->cmbJurusanSMUEnter();
        d->cmbJurusanSMU->setCurrentIndex(1);
        d->edtThnLulusSMU->setText(QStringLiteral("2024"));
        d->edtNilaiNEMSMU->setText(QStringLiteral("48.5"));
        d->edtMPNEMSMU->setText(QStringLiteral("6"));
        d->edtSTTBNilai->setText(QStringLiteral("8.25"));
        d->edtMPSTTB->setText(QStringLiteral("12"));
        d->edtNoIjazahSMU->setText(QStringLiteral("DN-02 Dd 0012345"));
        d->edtTanggalIjazahSMU->setDate(QDate(2024, 6, 3));
        d->cmbPindahanPTAsal->setCurrentIndex(0);
        d->edtThnMasukPTAsal->setText(QStringLiteral("2023"));
        d->edtNoIjazahPTAsal->setText(QStringLiteral("PT-778"));
        d->SpeedButton5Click();
        d->SpeedButton8Click();
        d->edtNIMPT->setText(QStringLiteral("1123001"));
        SelectColumnComboByKey(d->cmbDaftarkelas, QStringLiteral("1"));
        // Campuses are offered by their number, the main campus first.
        QCOMPARE(d->cmbLokasiKampus->columnText(1, 0), QStringLiteral("KAMPUS PUSAT - JL. DIPATIUKUR"));
        SelectColumnComboByKey(d->cmbLokasiKampus, QStringLiteral("3"));
        d->edtJabatan->setText(QStringLiteral("STAF IT"));
        d->edtPekerjaanLain->setText(QStringLiteral("FREELANCE"));
        d->edtNamaKantor->setText(QStringLiteral("PT MAJU"));
        // Two lines, to check that the break reaches the column and comes back unchanged.
        d->edtAlamatKantor->setPlainText(QStringLiteral("JL. ASIA AFRIKA 8\nBANDUNG"));
        d->edtTeleponKantor->setText(QStringLiteral("0224200000"));
        d->edtFaxKantor->setText(QStringLiteral("0224200001"));
        d->SpeedButton6Click();
        d->SpeedButton7Click();
        d->edtNIRM->setText(QStringLiteral("NIRM-2025-099"));
        d->edtBebanSKS->setText(QStringLiteral("144"));
        d->edtTahunBatas->setText(QStringLiteral("2032"));
        d->edtSemesterBatas->setText(QStringLiteral("2"));
        // Code 8 gives city 18. Text and tag are checked apart, because the text alone would not
        // show which id is going to be saved.
        QCOMPARE(FieldTag(d->edtKotaLahir), 18);
        QCOMPARE(d->edtKotaLahir->text(), f.scalar(QStringLiteral("select fn_namakota(18)")));
        QCOMPARE(FieldTag(d->edtDosenTA), supervisor.toInt());
        d->btnSimpanClick();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    });
    b->btnTambahClick();
    // Nothing was reported during the whole entry, so the record was accepted without a warning or
    // a server error.
    QCOMPARE(f.recorded(QStringLiteral("message")), QStringList());
    QCOMPARE(f.recorded(QStringLiteral("error")), QStringList());

    // Type 2 is the type of school 4. The offset of 1 matches the index chosen in the dialog.
    const QString majorId = f.scalar(QStringLiteral("select f_jurusansmu_id from tbl_jurusansmu where f_jenissmu_id = 2 "
                                                    "order by f_jurusansmu_id offset 1 limit 1"));
    // Every one of the 77 columns as written, in statement order (the server's time aside).
    QStringList columns;
    // The columns come from the program's own table, so the expected text below follows its order
    // and has to change with it. Dates are formatted explicitly, so the result does not depend on
    // the server's date style.
    for (const StudentColumn &c : StudentColumns())
        if (c.coding != StudentCoding::Server)
            columns << (c.coding == StudentCoding::Date ? QStringLiteral("to_char(%1, 'DD/MM/YYYY')").arg(c.column) : c.column);
    // concat_ws leaves nulls out without a gap. A column that was saved as null would shift the
    // rest and fail the comparison.
    const QString rowSql = QStringLiteral("select concat_ws('|', %1) from tbl_mahasiswa where f_npm = '202501099'")
                               .arg(columns.join(QStringLiteral(", ")));
    // Workstation and user name appear here although nobody typed them in the dialog: saving adds
    // them. The numbers that depend on the demo data are filled in from the queries above.
    const QString expected = QStringLiteral(
        "202501099|GILANG PERMANA PUTRA|1|1|2025|2|2024|3|4|6|2|5|2|3|1|14/03/2006|18|1|5|gilang@mail.example.id|"
        "3273011403060001|JL. SEKELOA|12A|003|011|40134|19|0222501234|081220001111|ASEP PERMANA|5|1|7|IMAS MASITOH|6|2|4|"
        "20|KP. CIBODAS|7|001|002|40391|0227001122|asep@mail.example.id|4|%1|2024|48.5|6|8.25|12|DN-02 Dd 0012345|"
        "03/06/2024|1|2023|PT-778|%2|%3|1123001|1|3|WS-TEST-07|supervisor|STAF IT|FREELANCE|PT MAJU|"
        "JL. ASIA AFRIKA 8\nBANDUNG|0224200000|0224200001|%4|%5|NIRM-2025-099|144|2032|2")
                                 .arg(majorId, ptId, ptjId, advisor, supervisor);
    QCOMPARE(f.scalar(rowSql), expected);
    // One less than the 77 columns, because the server's time is left out. A new column changes
    // this number together with the expected text.
    QCOMPARE(columns.size(), 76);
    // The browse listed again with its filters: the new student is there.
    QVERIFY(rowOfKey(b->Grid, studentId(QStringLiteral("202501099"))) > 0);

    // Read back by the editor, changed and saved.
    editStudent(b, QStringLiteral("202501099"), [&](TfrmMahasiswa1 *d) {
        // The id of the open record is kept as the hint of the name field.
        QCOMPARE(FieldHint(d->edtNama), studentId(QStringLiteral("202501099")));
        QCOMPARE(d->cmbJalurMasuk->columnText(0), QStringLiteral("2"));
        QCOMPARE(d->cmbWaktukuliah->currentIndex(), 2);
        QCOMPARE(d->cmbAgama->currentIndex(), 4);
        QCOMPARE(d->edtTanggalLahir->date(), QDate(2006, 3, 14));
        QCOMPARE(d->edtKotaTinggal->text(), f.scalar(QStringLiteral("select fn_namakota(19)")));
        QCOMPARE(FieldTag(d->edtKotaOrtu), 20);
        QCOMPARE(d->cmbJurusanSMU->columnText(0), majorId);
        QCOMPARE(d->edtJurusanPTAsal->text(), f.scalar(QStringLiteral("select fn_namaptjurusan(%1)").arg(ptjId)));
        QCOMPARE(FieldTag(d->edtDosenPA), advisor.toInt());
        QCOMPARE(d->edtAlamatKantor->toPlainText(), QStringLiteral("JL. ASIA AFRIKA 8\nBANDUNG"));
        QCOMPARE(d->cmbLokasiKampus->columnText(0), QStringLiteral("3"));
        // Asks whether the photo would show inside the dialog, whatever page is in front. While
        // adding it was hidden outright.
        QVERIFY(d->FotoMhs->isVisibleTo(d));
        d->edtNama->setText(QStringLiteral("GILANG PERMANA"));
        d->cmbPendidikanIbu->setCurrentIndex(8);
        d->btnSimpanClick();
    });
    // Only the name and the mother's education may differ: index 8 was chosen, so 4 becomes 9. The
    // text around the number is part of the pattern because a plain 4 occurs in other columns too.
    // The remaining 74 columns have to come through loading and saving unchanged.
    QCOMPARE(f.scalar(rowSql),
             QString(expected).replace(QStringLiteral("GILANG PERMANA PUTRA"), QStringLiteral("GILANG PERMANA"))
                 .replace(QStringLiteral("IMAS MASITOH|6|2|4|"), QStringLiteral("IMAS MASITOH|6|2|9|")));
    editStudent(b, QStringLiteral("202501099"), [&](TfrmMahasiswa1 *d) {
        QCOMPARE(d->edtNama->text(), QStringLiteral("GILANG PERMANA"));
        QCOMPARE(d->cmbPendidikanIbu->currentIndex(), 8);
    });
}

void TestRecord::codedColumnsLoadAndSave_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("component");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("saved");
    // The three numbers of a row are the code in the table, the index the box shows for it, and
    // the code after saving without a change. A stored 9 shows as index 8 and is saved as 9 again.
    QTest::newRow("0 shows no choice") << "f_agama" << 0 << "cmbAgama" << -1 << 0;
    // The gender list has no third item, so the box shows no choice. Saving then replaces the
    // unknown code by 0 and does not keep it.
    QTest::newRow("beyond the list shows none, saves 0") << "f_jeniskelamin" << 3 << "cmbJenisKelamin" << -1 << 0;
    QTest::newRow("the last item") << "f_pendidikanayah" << 9 << "cmbPendidikanAyah" << 8 << 9;
    QTest::newRow("a list without numbers") << "f_waktukuliah" << 2 << "cmbWaktukuliah" << 1 << 2;
    QTest::newRow("history beyond") << "f_statusterdaftarpts" << 4 << "cmbPindahanPTAsal" << -1 << 0;
}

void TestRecord::codedColumnsLoadAndSave()
{
    QFETCH(QString, column);
    QFETCH(int, stored);
    QFETCH(QString, component);
    QFETCH(int, shown);
    QFETCH(int, saved);
    // Written straight to the table, since the editor itself offers no way to choose a code
    // outside its lists.
    f.db->exec(QStringLiteral("update tbl_mahasiswa set %1 = %2 where f_npm = '%3'").arg(column).arg(stored).arg(kWithoutPhoto));
    auto *b = openBrowse();
    editStudent(b, kWithoutPhoto, [&](TfrmMahasiswa1 *d) {
        // The component is found by its object name, so the name in the data has to match the form
        // exactly.
        QCOMPARE(d->findChild<QComboBox *>(component)->currentIndex(), shown);
        d->btnSimpanClick();
    });
    QCOMPARE(f.scalar(QStringLiteral("select %1 from tbl_mahasiswa where f_npm = '%2'").arg(column, kWithoutPhoto)).toInt(), saved);
}

void TestRecord::emptyTextsSaveZeroAndScoresLoadCut()
{
    // Prepares a record the editor would not write: empty texts, scores with too many decimals, a
    // campus that is not in the list and an entry path that is no number.
    f.db->exec("update tbl_mahasiswa set f_email = '', f_nirm = '', f_kabupaten_id = 0, f_nemsmu = '48.755', "
               "f_jumlahsttb = '8.333', f_lokasikampus_id = 99, f_jalurmasuk = 'X' where f_npm = '" + kWithoutPhoto + "'");
    auto *b = openBrowse();
    editStudent(b, kWithoutPhoto, [&](TfrmMahasiswa1 *d) {
        QCOMPARE(d->edtEmail->text(), QString());
        // The score is cut and not rounded; rounding 48.755 to one decimal would give 48.8. Both
        // scores end up four characters long.
        QCOMPARE(d->edtNilaiNEMSMU->text(), QStringLiteral("48.7"));
        QCOMPARE(d->edtSTTBNilai->text(), QStringLiteral("8.33"));
        QCOMPARE(d->cmbLokasiKampus->itemIndex(), -1);
        // A field that had a text and is emptied by hand has to be saved like the ones that were
        // empty from the start.
        d->edtTeleponTinggal->clear();
        d->btnSimpanClick();
    });
    // Empty texts and choices that were not found are all saved as 0. The scores are written back
    // in their shortened form, so opening and saving such a record drops the extra decimals for
    // good.
    QCOMPARE(f.scalar("select concat_ws('|', f_email, f_nirm, f_telepon, f_kabupaten_id, f_nemsmu, f_jumlahsttb, "
                      "f_lokasikampus_id, f_jalurmasuk) from tbl_mahasiswa where f_npm = '" + kWithoutPhoto + "'"),
             QStringLiteral("0|0|0|0|48.7|8.33|0|0"));
    // The 0 is not turned back into an empty field on loading: from now on the operator sees it as
    // text.
    editStudent(b, kWithoutPhoto, [&](TfrmMahasiswa1 *d) { QCOMPARE(d->edtEmail->text(), QStringLiteral("0")); });
}

void TestRecord::keyFiltersLetOnlyTheirCharactersThrough_data()
{
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // The characters are judged one at a time: 0, a and 3 are dropped, and the 1 at the end is
    // kept.
    QTest::newRow("study-limit semester: 1 or 2") << "edtSemesterBatas" << "0a31" << "1";
    QTest::newRow("study-limit semester: 2") << "edtSemesterBatas" << "2" << "2";
    QTest::newRow("NIM: digits") << "edtNIM" << "20-25a01" << "202501";
    QTest::newRow("intake: digits") << "edtAngkatan" << "x2025" << "2025";
    // The comma is dropped and not changed into a point, so 8,25 becomes 825.
    QTest::newRow("STTB: digits and point") << "edtSTTBNilai" << "8,25" << "825";
    QTest::newRow("NEM: digits and point") << "edtNilaiNEMSMU" << "4a.5" << "4.5";
    QTest::newRow("parents' post code") << "edtKodeposOrtu" << "40-391" << "40391";
    QTest::newRow("study load") << "edtBebanSKS" << "14 4" << "144";
    QTest::newRow("names take anything") << "edtNama" << "Ma'ruf 2" << "Ma'ruf 2";
}

void TestRecord::keyFiltersLetOnlyTheirCharactersThrough()
{
    QFETCH(QString, component);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    auto *b = openBrowse();
    f.onDialog<TfrmMahasiswa1>(QStringLiteral("frmMahasiswa1"), [&](TfrmMahasiswa1 *d) {
        auto *edit = d->findChild<QLineEdit *>(component);
        // Some fields start with a proposal, such as the intake year. It is removed so that only
        // the typed characters are compared.
        edit->clear();
        // Sends real key events. setText() would put the text in without passing the key filter.
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), kept);
    });
    b->btnTambahClick();
}

void TestRecord::schoolMajorsRefillWhenTheirListGetsTheFocus()
{
    auto *b = openBrowse();
    editStudent(b, kWithoutPhoto, [&](TfrmMahasiswa1 *d) {
        // The type is looked up through the student's own school, so the test does not depend on
        // which school the demo data gives him.
        const QString schoolType = f.scalar("select s.f_jenissmu_id from tbl_smu s join tbl_mahasiswa m on m.f_smu_id = "
                                            "s.f_smu_id where m.f_npm = '" + kWithoutPhoto + "'");
        QCOMPARE(d->cmbJurusanSMU->count(), f.count("select count(*) from tbl_jurusansmu where f_jenissmu_id = " + schoolType));
        // Changes the school the way a lookup does, but without entering the list of majors. The
        // count on the next line shows that the old majors stay until then.
        SetFieldTag(d->edtSMU, 4);  // an SMK, of another type
        QCOMPARE(d->cmbJurusanSMU->count(), f.count("select count(*) from tbl_jurusansmu where f_jenissmu_id = " + schoolType));
        // The focus event is sent directly, so the test does not need an active window to move the
        // focus in.
        QFocusEvent focus(QEvent::FocusIn);
        QApplication::sendEvent(d->cmbJurusanSMU, &focus);
        QCOMPARE(d->cmbJurusanSMU->count(), f.count("select count(*) from tbl_jurusansmu where f_jenissmu_id = 2"));
        // After the refill the first major of the new type is the current one, and no choice from
        // the old type is left over.
        QCOMPARE(d->cmbJurusanSMU->columnText(0),
                 f.scalar("select min(f_jurusansmu_id) from tbl_jurusansmu where f_jenissmu_id = 2"));
    });
}

void TestRecord::requiredFieldsInOrderOnTheAcademicPage_data()
{
    // The message is compared exactly, including the blank at its end.
    QTest::addColumn<QString>("empty");
    QTest::addColumn<QString>("message");
    QTest::newRow("NIM") << "edtNIM" << "NPM MAHASISWA REQUIRED ";
    QTest::newRow("name") << "edtNama" << "NAMA MAHASISWA REQUIRED ";
    QTest::newRow("curriculum") << "edtKurikulum" << "KURIKULUM MAHASISWA REQUIRED ";
    QTest::newRow("study load") << "edtBebanSKS" << "BEBAN STUDI MAHASISWA REQUIRED ";
    QTest::newRow("study-limit year") << "edtTahunBatas" << "TAHUN BATAS STUDI MAHASISWA REQUIRED ";
    QTest::newRow("study-limit semester") << "edtSemesterBatas" << "BATAS SEMESTER STUDI MAHASISWA REQUIRED ";
}

void TestRecord::requiredFieldsInOrderOnTheAcademicPage()
{
    QFETCH(QString, empty);
    QFETCH(QString, message);
    // The order in which saving checks the fields. For the row "curriculum", NIM and name are
    // filled with 1 while the curriculum and the three after it hold only blanks. The one message
    // expected is the curriculum's, so the check has to stop at the first missing field.
    const QStringList order{"edtNIM", "edtNama", "edtKurikulum", "edtBebanSKS", "edtTahunBatas", "edtSemesterBatas"};
    const int before = f.count(QStringLiteral("select count(*) from tbl_mahasiswa"));
    auto *b = openBrowse();
    f.onDialog<TfrmMahasiswa1>(QStringLiteral("frmMahasiswa1"), [&](TfrmMahasiswa1 *d) {
        // Every field before the empty one filled, every one after it empty too.
        for (const QString &name : order)
            d->findChild<QLineEdit *>(name)->setText(order.indexOf(name) < order.indexOf(empty) ? QStringLiteral("1") : QStringLiteral("  "));
        // Turns to a different page before saving, so the editor has to bring the academic page
        // back to the front by itself.
        d->Button3Click();
        d->btnSimpanClick();
        QCOMPARE(d->BookCamaru->currentWidget(), d->Akademik);
        // focusWidget() names the field that would have the focus within the dialog, so this also
        // works when the window is not active.
        QCOMPARE(d->focusWidget(), d->findChild<QLineEdit *>(empty));
        QVERIFY(d->result() != QDialog::Accepted);
    });
    b->btnTambahClick();
    // Exactly one message, although the fields after it are empty as well, and below that the
    // number of students is unchanged.
    QCOMPARE(f.dialogs->messages(), QStringList{message});
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_mahasiswa")), before);
}

void TestRecord::printIsDisabledWhileAdding()
{
    auto *b = openBrowse();
    b->btnBrowseClick();
    QVERIFY(dataRows(b->Grid) > 0);
    b->Grid->setCurrentCell(2, 1);  // someone else's record under the cursor
    // Button5 prints the biodata sheet. It must be off here although the browse has a current
    // record, and on again when that same screen opens a student for editing.
    f.onDialog<TfrmMahasiswa1>(QStringLiteral("frmMahasiswa1"), [&](TfrmMahasiswa1 *d) { QVERIFY(!d->Button5->isEnabled()); });
    b->btnTambahClick();
    editStudent(b, kWithoutPhoto, [&](TfrmMahasiswa1 *d) { QVERIFY(d->Button5->isEnabled()); });
}

void TestRecord::vanishedRecordIsReportedOnSaveAndTheDialogStays()
{
    auto *b = openBrowse();
    // The record disappears between loading and saving, so the editor still holds its id while the
    // update finds no row.
    editStudent(b, kWithoutPhoto, [&](TfrmMahasiswa1 *d) {
        // Gone as if by another hand: its ledger and history are skipped, not deleted first.
        f.db->exec("set session_replication_role = replica; delete from tbl_mahasiswa where f_npm = '" + kWithoutPhoto
                   + "'; set session_replication_role = origin");
        // Changed after the deletion, to see that the operator's input is still in the dialog once
        // saving has been turned down.
        d->edtNama->setText(QStringLiteral("NANDA SINAGA"));
        d->btnSimpanClick();
        QVERIFY(d->result() != QDialog::Accepted);
        QCOMPARE(d->edtNama->text(), QStringLiteral("NANDA SINAGA"));
    });
    // Compared to the character, with the line break and the blanks before it and at the end.
    QCOMPARE(f.dialogs->messages(),
             QStringList{QStringLiteral("NOMOR ID RECORD TIDAK ADA DALAM DATABASE \r\nSEGERA HUBUNGI TEMARO ")});
    // Saving must not bring the vanished student back as a new record.
    QCOMPARE(f.count("select count(*) from tbl_mahasiswa where f_npm = '" + kWithoutPhoto + "'"), 0);
}

void TestRecord::duplicateNimIsRefusedKeepingTheDialogAndTheList()
{
    auto *b = openBrowse();
    b->btnBrowseClick();
    // Marks a cell on the screen only. Any reload would overwrite the mark, so finding it later
    // shows that the list was left alone.
    b->Grid->setCell(3, 1, QStringLiteral("NOT RELOADED"));
    const int before = f.count(QStringLiteral("select count(*) from tbl_mahasiswa"));
    f.onDialog<TfrmMahasiswa1>(QStringLiteral("frmMahasiswa1"), [&](TfrmMahasiswa1 *d) {
        // The number belongs to an existing student. The other required fields are filled, so the
        // refusal comes from the server and not from the check for empty fields.
        d->edtNIM->setText(kWithPhoto);
        d->edtNama->setText(QStringLiteral("KEMBARAN"));
        d->edtKurikulum->setText(QStringLiteral("2024"));
        d->edtAngkatan->setText(QStringLiteral("2024"));
        d->edtBebanSKS->setText(QStringLiteral("144"));
        d->edtTahunBatas->setText(QStringLiteral("2031"));
        d->edtSemesterBatas->setText(QStringLiteral("1"));
        // Guarded inside the dialog's handler, so the server's error becomes a dialog entry and
        // the checks after it still run with the editor open.
        plat::runGuarded([d] { d->btnSimpanClick(); });
        QVERIFY(d->result() != QDialog::Accepted);
        QCOMPARE(d->edtNama->text(), QStringLiteral("KEMBARAN"));
    });
    b->btnTambahClick();
    QCOMPARE(f.dialogs->errors().size(), 1);
    // Looks for a word of PostgreSQL's English message, so the test server has to report in
    // English.
    QVERIFY(f.dialogs->errors().first().contains(QLatin1String("duplicate")));
    QCOMPARE(b->Grid->cell(3, 1), QStringLiteral("NOT RELOADED"));
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_mahasiswa")), before);
}

void TestRecord::storedPhotoIsTheThumbnailWhateverThePicture()
{
    // One picture is larger than the stored size and the other smaller, and both are wider than
    // high. The result has to be 200 by 265 in either case, so it is enlarged or reduced and made
    // upright as needed.
    const QStringList pictures{writeJpeg(m_root->filePath(QStringLiteral("big.jpg")), {1600, 1200}),
                               writeJpeg(m_root->filePath(QStringLiteral("tiny.jpg")), {40, 30})};
    // Created outside the fixture's open(), so the test owns the form and it is destroyed at the
    // end of the function.
    std::unique_ptr<QWidget> form(CreateRefForm<TfrmEditFotoMhs>());
    auto *d = static_cast<TfrmEditFotoMhs *>(form.get());
    SelectColumnComboByKey(d->cmbJurusan, QString::number(kTI));
    SelectColumnComboByKey(d->cmbDaftarKelas, QString::number(kPagi));
    d->edtCari->setText(kWithoutPhoto);
    d->btnCariClick();
    QVERIFY(d->GroupFoto->isEnabled());
    QCOMPARE(d->edtNama->text(), f.scalar("select f_nama from tbl_mahasiswa where f_npm = '" + kWithoutPhoto + "'"));
    for (const QString &picture : pictures) {
        // Forgets the entries of the previous round, so each picture is checked against its own
        // single message. The file answer has to be queued after this.
        f.dialogs->clear();
        f.dialogs->fileAnswers.enqueue(picture);
        d->FotoMhsDblClick();
        QCOMPARE(f.dialogs->messages(), QStringList{QStringLiteral("FOTO SUDAH DI SIMPAN")});
        // Fetched as hex text, because the fixture hands every value over as a string.
        const QString hex = f.scalar("select encode(f_foto, 'hex') from tbl_mahasiswa where f_npm = '" + kWithoutPhoto + "'");
        // Read strictly as JPEG. Any other content gives an empty image, and the size check below
        // fails.
        const QImage stored = QImage::fromData(QByteArray::fromHex(hex.toLatin1()), "JPEG");
        QCOMPARE(stored.size(), QSize(200, 265));
        // The thumbnail is also left next to the chosen picture: big.jpg gets a big_thumb.JPG
        // beside it.
        QVERIFY(QFileInfo::exists(QString(picture).replace(QLatin1String(".jpg"), QLatin1String("_thumb.JPG"))));
    }
    // The picture dialog opens in the user's home folder.
    QCOMPARE(f.recorded(QStringLiteral("open")), QStringList{QDir::homePath()});
    // A new search leaves the found student.
    d->edtCari->setText(QStringLiteral("2023"));
    // Changing the search text is enough, without searching. The id kept as the hint of the NIM
    // field is dropped, so a photo can no longer go to the student found before.
    QVERIFY(!d->GroupFoto->isEnabled());
    QCOMPARE(FieldHint(d->edtNIM), QString());
}

void TestRecord::cancellingThePictureChangesNothing()
{
    const QString before = f.scalar("select md5(f_foto) from tbl_mahasiswa where f_npm = '" + kWithPhoto + "'");
    auto *b = openBrowse();
    editStudent(b, kWithPhoto, [&](TfrmMahasiswa1 *d) {
        // No file answer is queued, which counts as closing the dialog without a choice.
        d->FotoMhsDblClick();  // the picture dialog cancelled
        QVERIFY(SamePicture(d->FotoMhs->pixmap(), QPixmap::fromImage(QImage::fromData(d->photo->Photo()))));
        d->btnKeluarClick();
    });
    QCOMPARE(f.scalar("select md5(f_foto) from tbl_mahasiswa where f_npm = '" + kWithPhoto + "'"), before);
    // Shows that the picture dialog did open. Without this, a double click that did nothing would
    // pass as a cancelled one.
    QCOMPARE(f.recorded(QStringLiteral("open")).size(), 1);
}

void TestRecord::photoScreenFindsOnlyStudentsOfTheChosenProgrammeAndClass()
{
    std::unique_ptr<QWidget> form(CreateRefForm<TfrmEditFotoMhs>());
    auto *d = static_cast<TfrmEditFotoMhs *>(form.get());
    // The class list is right and only the programme is wrong. Further down it is the other way
    // round, so each of the two filters has to work by itself.
    SelectColumnComboByKey(d->cmbJurusan, QString::number(kMI));
    SelectColumnComboByKey(d->cmbDaftarKelas, QString::number(kPagi));
    d->edtCari->setText(kWithPhoto);
    d->btnCariClick();
    QVERIFY(!d->GroupFoto->isEnabled());
    QCOMPARE(d->edtNIM->text(), QString());
    SelectColumnComboByKey(d->cmbJurusan, QString::number(kTI));
    SelectColumnComboByKey(d->cmbDaftarKelas, QStringLiteral("2"));
    d->btnCariClick();
    QVERIFY(!d->GroupFoto->isEnabled());
    // The student lookup writes the NIM it picks into the search field, longer ones too.
    scriptPick(*f.dialogs, QStringLiteral("frmSearchMahasiswa"), Lookup::Student,
               [](quint8) { return LookupPick{QStringLiteral("1"), QStringLiteral("202301001234"), QStringLiteral("X")}; });
    // The picked NIM has twelve characters and is taken in full.
    d->SpeedButton1Click();
    QCOMPARE(d->edtCari->text(), QStringLiteral("202301001234"));
    d->edtCari->clear();
    // Thirteen characters are typed and ten are kept. The limit holds for typing only, since the
    // lookup above could write twelve into the same field.
    QTest::keyClicks(d->edtCari, QStringLiteral("2023010012345"));
    QCOMPARE(d->edtCari->text(), QStringLiteral("2023010012"));
    // The right programme and class list: found, photo shown.
    d->edtCari->setText(kWithPhoto);
    SelectColumnComboByKey(d->cmbDaftarKelas, QString::number(kPagi));
    // Return starts the search as the button does, and now both filters fit the student.
    QTest::keyClick(d->edtCari, Qt::Key_Return);
    QVERIFY(d->GroupFoto->isEnabled());
    QCOMPARE(d->edtNIM->text(), kWithPhoto);
    QVERIFY(!d->FotoMhs->pixmap().isNull());
}

void TestRecord::sheetTextsAgreeWithTheFixedLists()
{
    // Pairs the name a list has in the server function fn_pilihan with the function that fills the
    // box on the screen. The texts exist in both places and have to be changed together.
    const std::pair<const char *, void (*)(QComboBox *)> lists[] = {
        {"semester", FillOddEvenCombo},       {"agama", FillReligions},         {"pekerjaan", FillParentJobs},
        {"kelamin", FillGenders},             {"warganegara", FillCitizenships}, {"nikah", FillMaritalStatus},
        {"riwayat", FillRegistrationHistory}, {"pendidikan", FillEducationLevels}, {"keadaan", FillAliveDeceased},
        {"kegiatan", FillActivityLevels},     {"biaya", FillFundingSources},     {"waktukuliah", FillClassTimes},
        {"tempattinggal", FillResidenceKinds}};
    for (const auto &[name, fill] : lists) {
        QComboBox box;
        fill(&box);
        // Puts an empty text at position 0, so the position in this list is the stored code. A box
        // with two items gives four entries: empty, first, second, empty.
        QStringList items{QString()};  // code 0: no text
        for (int i = 0; i < box.count(); ++i)
            items << box.itemText(i);
        items << QString();  // beyond the list
        // Asks for the codes from 0 to one past the last item. fn_pilihan has to answer an empty
        // text at both ends: string_agg would leave a null out, and its separator with it.
        const QString sql = QStringLiteral("select string_agg(fn_pilihan('%1', i), '|' order by i) from generate_series(0, %2) i")
                                .arg(QString::fromLatin1(name))
                                .arg(box.count() + 1);
        QCOMPARE(f.scalar(sql), items.join(QLatin1Char('|')));
    }
    // The view names the coded columns by these lists.
    QCOMPARE(f.scalar("select concat_ws('|', jeniskelamin, agama, status, progdijenjang, namakelas) from v_mahasiswa where f_npm = '" +
                      kWithPhoto + "'"),
             QStringLiteral("2-Wanita|1-Islam|1-Aktif|S1 Teknik Informatika|Reguler Pagi"));
    // A student saved without a specialisation or a class list (0 for each) has none named on his sheet.
    const QString none = f.scalar("select min(f_npm) from tbl_mahasiswa where f_peminatan_id = 0");
    f.db->exec("update tbl_mahasiswa set f_daftarkelas_id = 0 where f_npm = '" + none + "'");
    // The brackets show that both names are empty texts and not null, since joining with a null
    // would make the whole result null.
    QCOMPARE(f.scalar("select '[' || peminatan || '|' || namakelas || ']' from v_mahasiswa where f_npm = '" + none + "'"),
             QStringLiteral("[|]"));
}

void TestRecord::biodataSheetMatchesReference()
{
    auto *b = openBrowse();
    QString text;
    editStudent(b, kWithPhoto, [&](TfrmMahasiswa1 *d) {
        // Writes the snapshot file and loads the report, both of which are examined while the
        // editor is still open.
        d->Button5Click();
        const QString snapshot = gCdsDir + QStringLiteral("rptMahasiswa.cds");
        QVERIFY(QFileInfo::exists(snapshot));
        // The snapshot holds what the sheet prints and nothing more, for its owner's eyes only.
        plat::ClientDataset saved;
        // Reads the file back to see which columns really reached the disk.
        saved.loadFromFile(snapshot);
        QStringList names;
        for (int c = 0; c < saved.fieldCount(); ++c)
            names << saved.fieldName(c);
        QVERIFY(!names.contains(QStringLiteral("f_passwordortu")));
        QVERIFY(!names.contains(QStringLiteral("f_mahasiswa_id")));
        // A fixed number of columns, so any field added to the snapshot has to be added here on
        // purpose.
        QCOMPARE(names.size(), 59);
        // The bits for group and others. Masking the file's permissions with them must leave
        // nothing.
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
        QCOMPARE(int(QFile::permissions(snapshot) & others), 0);
        QCOMPARE(gReportFile, QStringLiteral("rptBiodataMhs.frf"));
        QCOMPARE(d->frReport1->pageCount(), 1);
        const QString path = m_root->filePath(QStringLiteral("biodata.txt"));
        d->frReport1->exportText(path);
        QFile out(path);
        QVERIFY(out.open(QIODevice::ReadOnly));
        // Kept in a variable outside the handler, because the comparison takes place after the
        // editor has closed.
        text = QString::fromUtf8(out.readAll());
    });
    // The sheet carries the day it was printed. Replacing it lets the reference fit on any date.
    text.replace(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("<DATE>"));
    // With this variable set, the reference is rewritten from the current output and then compared
    // with itself. Such a run says nothing about changes in the sheet; the new file has to be
    // looked at by hand.
    if (qEnvironmentVariableIsSet("RUV_WRITE_REFERENCE")) {
        QFile out(QStringLiteral(RUV_TEST_SOURCE_DIR "/data/biodata.txt"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
    }
    QFile ref(QStringLiteral(RUV_TEST_SOURCE_DIR "/data/biodata.txt"));
    QVERIFY(ref.open(QIODevice::ReadOnly));
    QCOMPARE(text, QString::fromUtf8(ref.readAll()));
}

void TestRecord::browseAndEditorPictures()
{
    auto *b = openBrowse();
    // Fixed sizes here and for the editor, so the pictures can be compared from one run to the
    // next.
    b->resize(1280, 600);
    b->btnBrowseClick();
    QVERIFY(selectKey(b->Grid, studentId(kWithPhoto)));
    QVERIFY(testsupport::saveShot(b->grab(), QStringLiteral("student-browse.png"), m_root->path()));
    editStudent(b, kWithPhoto, [&](TfrmMahasiswa1 *d) {
        d->resize(900, 640);
        // The handlers that turn the pages, each with the name used for its picture. The button
        // numbers do not follow the order of the pages: Button4 shows the family page and Button3
        // the history.
        const std::pair<void (TfrmMahasiswa1::*)(), const char *> pages[] = {
            {&TfrmMahasiswa1::Button1Click, "akademik"},
            {&TfrmMahasiswa1::Button2Click, "pribadi"},
            {&TfrmMahasiswa1::Button4Click, "keluarga"},
            {&TfrmMahasiswa1::Button3Click, "histori"}};
        for (const auto &[show, name] : pages) {
            (d->*show)();
            QVERIFY(testsupport::saveShot(d->grab(), QStringLiteral("student-editor-%1.png").arg(QString::fromLatin1(name)),
                                          m_root->path()));
        }
    });
}

// As in the bulk tests, the generated .moc below belongs to the Q_OBJECT class declared in this
// .cpp file and has to stay after it.
QTEST_MAIN(TestRecord)
#include "test_record.moc"
