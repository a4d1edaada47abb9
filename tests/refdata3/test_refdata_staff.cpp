// Staff records: every field saved and read back, the city lookups, the photo stored, cached,
// previewed and shown, and photo files that stay inside the photo folder whatever the NIP holds.

#include "core/fillers.h"
#include "core/shell.h"
#include "lookup/fieldslots.h"
#include "lookup/unitSearchKota.h"
#include "refdata/refdata.h"
#include "refdata/unitPegawai.h"
#include "refdata/unitPegawai1.h"
#include "tests/refdata/refdatafixture.h"
#include "tests/support/photoshell.h"
#include "tests/support/shots.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace {

const QString kDemoNipWithPhoto = QStringLiteral("197203151998031002");  // Teknik Sipil, has a photo
const QString kDemoNipWithout = QStringLiteral("198509102012121003");    // Teknik Sipil, no photo


// The operator's part of the city lookups: search the name the caller code asks for,
// double-click its row.
void scriptCityPicks(testsupport::ScriptedDialogs &dialogs, const QStringList &namesByCode)
{
    // The handler stands in for the operator whenever a dialog with this object name opens. The
    // names are captured by value because it runs long after this function has returned.
    dialogs.modalHandlers.insert(QStringLiteral("frmSearchKota"), [namesByCode](QWidget *w) {
        auto *dialog = static_cast<TfrmSearchKota *>(w);
        // The caller code is used as an index: 0 for the place of birth, 1 for the home address. A
        // code beyond the list gives an empty name from value() instead of a crash.
        const QString name = namesByCode.value(dialog->CallerCode());
        dialog->edtCari->setText(name);
        dialog->btnSearchClick();
        // Starts at 1 because row 0 is the heading. The name must match in full, since a search
        // may list other cities too.
        for (int r = 1; r < dialog->Grid->rowCount(); ++r)
            if (dialog->Grid->cell(3, r) == name) {
                dialog->Grid->setCurrentCell(3, r);
                // The double-click handler accepts the dialog and sets its result, which is why
                // the result is read only afterwards.
                dialog->GridDblClick();
                return dialog->result();
            }
        // 0 is QDialog::Rejected: with no matching row the pick counts as cancelled, and the
        // caller's check of the city name fails.
        return 0;
    });
}

using testsupport::SamePicture;

} // namespace

// Tests drive the staff list and its modal dialog. A dialog blocks its caller, so its handler is
// always registered first and runs inside the call that opens it. Listing writes photo files into
// a temporary folder and the preview shows them, while the shell object supplies the default
// picture for staff without one.
class TestRefdataStaff : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterRefdataForms(); }
    void init();
    void cleanup();

    void staffRecordWithEveryFieldIsSavedAndReadBack();
    void datesNeverPickedStoreNoDate();
    void listWaitsForBrowseAndSearchesWithinTheProgramme();
    void listedPhotosAreCachedAndPreviewed();
    void newPhotoIsStoredAsThumbnailAndShown();
    void photoFileNeverLeavesThePhotoFolder_data();
    void photoFileNeverLeavesThePhotoFolder();
    void staffBrowseAndDialogPictures();

private:
    TfrmPegawai *openBrowse(const QString &programme);
    RefdataFixture f;
    // The path is joined from adjacent string literals by the compiler, so RUV_TEST_SOURCE_DIR
    // must be defined as a quoted string.
    testsupport::PhotoShell m_shell{QStringLiteral(RUV_TEST_SOURCE_DIR "/../../app/bitmap/header.jpg")};
    std::unique_ptr<QTemporaryDir> m_root;
};

// Gives every test a new temporary folder, so photo files cached by one test are not found by the
// next.
void TestRefdataStaff::init()
{
    f.setUp();
    gUserName = QStringLiteral("supervisor");  // every programme to choose from
    m_root = std::make_unique<QTemporaryDir>();
    // The photo folder lies one level below the temporary root, so a file written just above it
    // would land in the root, where the path test looks for strays.
    QDir(m_root->path()).mkpath(QStringLiteral("foto"));
    gFotoDir = m_root->filePath(QStringLiteral("foto")) + QLatin1Char('/');
    // The shell is passed as a plain pointer to a member of this object; cleanup() takes it back.
    SetShell(&m_shell);
}

// Undoes init() in reverse: the shell goes first, then the fixture with its forms, and the folder
// last, so that its files exist as long as a form might use them. Resetting m_root deletes the
// folder with everything in it.
void TestRefdataStaff::cleanup()
{
    SetShell(nullptr);
    f.tearDown();
    m_root.reset();
}

// Opens the staff list and picks a programme by its code, without loading any rows. Tests call
// btnBrowseClick() themselves, or go straight to adding a record.
TfrmPegawai *TestRefdataStaff::openBrowse(const QString &programme)
{
    auto *b = f.open<TfrmPegawai>();
    b->cmbJurusan->selectByKey(1, programme);
    return b;
}

// Adds a record through the dialog, compares the whole row in SQL, then opens it again and saves
// it unchanged. A field lost on the way in shows up in the first comparison, one lost on the way
// out in the second dialog or the last query.
void TestRefdataStaff::staffRecordWithEveryFieldIsSavedAndReadBack()
{
    auto *b = openBrowse(QStringLiteral("TI"));
    // Registered before the dialog opens: a handler must not change the table it runs from.
    scriptCityPicks(*f.dialogs, {QStringLiteral("KOTA MEDAN"), QStringLiteral("KOTA PADANG")});
    // The lambda runs inside btnTambahClick() below, so capturing locals by reference is fine. A
    // failed QCOMPARE in it leaves only the lambda, not the test function, though the test is
    // still marked as failed.
    f.onDialog<TfrmPegawai1>(QStringLiteral("frmPegawai1"), [&](TfrmPegawai1 *d) {
        d->edtNIP->setText(QStringLiteral("198801012020011001"));
        d->edtNama->setText(QStringLiteral("Bayu Aji Nugraha, S.Kom., M.T."));
        // Deliberately not the programme of the open list, which is TI; the empty list after
        // saving depends on this.
        d->cmbJurusan1->selectByKey(1, QStringLiteral("MI"));
        d->cmbPangkat->setCurrentIndex(5);  // "6-Lain" is stored as 5
        SelectColumnComboByKey(d->cmbJabatan, QStringLiteral("2"));
        // This list and the status, religion, sex, education and identity lists below are stored
        // one higher than their index, unlike cmbPangkat: index 8 becomes 9 here, and
        // cmbStatusDosen index 2 becomes 3.
        d->cmbGolongan->setCurrentIndex(8);
        d->cmbStatusPegNegeri->setCurrentIndex(1);
        d->edtNIPNegeri->setText(QStringLiteral("19880101 202001 1 001"));
        d->cmbStatusDosen->setCurrentIndex(2);
        d->cmbStatusAktif->setCurrentIndex(1);
        d->edtTglLAhir->setDate(QDate(1988, 1, 1));
        d->cmbAgama->setCurrentIndex(2);
        d->cmbJenisKelamin->setCurrentIndex(0);
        d->cmbStatusNikah->setCurrentIndex(1);
        d->edtAnak->setValue(2);
        d->edtAlamatRumah->setText(QStringLiteral("Jl. Riau No. 5"));
        d->edtKodepos->setText(QStringLiteral("40115"));
        d->edtTelepon->setText(QStringLiteral("(022) 4201234"));
        d->edtHP->setText(QStringLiteral("081299887766"));
        d->edtEmail->setText(QStringLiteral("bayu@unr.ac.id"));
        d->edtMulaiKerja->setDate(QDate(2020, 1, 1));
        d->edtTglSKAngkat->setDate(QDate(2020, 2, 14));
        d->edtNoSK->setText(QStringLiteral("045/SK/UNR/II/2020"));
        d->cmbPendidikanTerakhir->setCurrentIndex(7);
        d->edtNamaInstitusi->setText(QStringLiteral("Institut Teknologi Bandung"));
        d->edtNoIdentitas->setText(QStringLiteral("3273010101880001"));
        d->cmbJenisIdentitas->setCurrentIndex(0);
        d->edtPengKerja->setPlainText(QStringLiteral("2012-2019 PT Telkom\nProgrammer"));
        d->edtTambahan->setPlainText(QStringLiteral("Pembina UKM Robotika"));
        SelectColumnComboByKey(d->cmbKelompok, QStringLiteral("1"));
        d->edtNIDN->setText(QStringLiteral("0401018801"));
        // Opens the city search as a second modal dialog on top of this one; the scripted pick
        // answers it before the call returns.
        d->btnKotaLahirClick();
        d->btnKotaAlamatClick();
        QCOMPARE(d->edtKotaLahir->text(), QStringLiteral("KOTA MEDAN"));
        // The edit shows only the name; the id of the city travels in its field hint.
        QCOMPARE(FieldHint(d->edtKotaLahir), f.scalar(QStringLiteral("select f_kabupaten_id from tbl_kabupaten where f_namakabupaten = 'KOTA MEDAN'")));
        d->btnSimpanClick();
    });
    // Returns only after the dialog has closed, so the checks that follow see the finished save.
    b->btnTambahClick();
    QVERIFY(f.recorded(QStringLiteral("message")).isEmpty());

    // concat_ws skips nulls together with their separator, so a column left null shortens the text
    // and the comparison fails. The expected text follows the order of the columns in this query.
    const QString row = f.scalar(QStringLiteral(
        "select concat_ws('|', f_nama, fn_namaprogdi(f_progdi_id), f_pangkat, f_pangkatjabatan, f_golongan, f_pegawainegeri, "
        "f_nomorpegawainegeri, f_statusdosen, f_statusaktif, to_char(f_tanggallahir, 'DD/MM/YYYY'), fn_namakota(f_kotalahir), "
        "f_agama, f_jeniskelamin, f_statusnikah, f_jumlahanak, f_alamat, f_kodepos, fn_namakota(f_kotaalamat), f_telepon, "
        "f_hp, f_email, to_char(f_tglmulaimengajar, 'DD/MM/YYYY'), to_char(f_skpengangkatan, 'DD/MM/YYYY'), "
        "f_noskpengangkatan, f_pendidikanterakhir, f_namapendidikanterakhir, f_noidentitas, f_jenisnoidentitas, "
        "f_pengalamankerja, f_keterangan, f_kelompokpegawai_id, f_userinput, f_komputer, f_username, f_nidn) "
        "from tbl_pegawai where f_nip = '198801012020011001'"));
    QCOMPARE(row, QStringLiteral("Bayu Aji Nugraha, S.Kom., M.T.|Manajemen Informatika|5|2|9|2|19880101 202001 1 001|3|2|"
                                 "01/01/1988|KOTA MEDAN|3|1|2|2|Jl. Riau No. 5|40115|KOTA PADANG|(022) 4201234|"
                                 "081299887766|bayu@unr.ac.id|01/01/2020|14/02/2020|045/SK/UNR/II/2020|8|"
                                 "Institut Teknologi Bandung|3273010101880001|1|2012-2019 PT Telkom\nProgrammer|"
                                 "Pembina UKM Robotika|1|supervisor|WS-TEST-07|supervisor|0401018801"));
    // The browse looked for the new NIP within its own programme: Informatics, not his.
    QCOMPARE(b->edtSearch->text(), QStringLiteral("198801012020011001"));
    QCOMPARE(dataRows(b->Grid), 0);

    // Read back through the dialog.
    b->cmbJurusan->selectByKey(1, QStringLiteral("MI"));
    // The search box still holds the new NIP, so in his own programme the list contains exactly
    // his row.
    b->btnBrowseClick();
    QCOMPARE(dataRows(b->Grid), 1);
    // Column comes first, then row: row 1 is the first one below the heading.
    b->Grid->setCurrentCell(2, 1);
    // Set at the very end of the handler. Without it the test could pass although the dialog never
    // opened and none of the comparisons ran.
    bool checked = false;
    f.onDialog<TfrmPegawai1>(QStringLiteral("frmPegawai1"), [&](TfrmPegawai1 *d) {
        QCOMPARE(d->edtNama->text(), QStringLiteral("Bayu Aji Nugraha, S.Kom., M.T."));
        QCOMPARE(d->cmbJurusan1->columnText(1), QStringLiteral("MI"));
        QCOMPARE(d->cmbPangkat->currentIndex(), 5);
        QCOMPARE(d->cmbJabatan->columnText(0), QStringLiteral("2"));
        // The stored 9 has to turn back into index 8; a shift applied in one direction only would
        // show here.
        QCOMPARE(d->cmbGolongan->currentIndex(), 8);
        QCOMPARE(d->cmbStatusDosen->currentIndex(), 2);
        QCOMPARE(d->cmbStatusAktif->currentIndex(), 1);
        QCOMPARE(d->edtTglLAhir->date(), QDate(1988, 1, 1));
        QCOMPARE(d->edtTglSKAngkat->date(), QDate(2020, 2, 14));
        QCOMPARE(d->cmbAgama->currentIndex(), 2);
        QCOMPARE(d->edtAnak->value(), 2);
        QCOMPARE(d->edtKotaAlamat->text(), QStringLiteral("KOTA PADANG"));
        QCOMPARE(FieldHint(d->edtKotaAlamat), f.scalar(QStringLiteral("select f_kabupaten_id from tbl_kabupaten where f_namakabupaten = 'KOTA PADANG'")));
        QCOMPARE(d->edtPengKerja->toPlainText(), QStringLiteral("2012-2019 PT Telkom\nProgrammer"));
        QCOMPARE(d->cmbKelompok->columnText(0), QStringLiteral("1"));
        QCOMPARE(d->edtNIDN->text(), QStringLiteral("0401018801"));
        // Unchanged and saved again: the row stays as it was, with the update's audit values.
        d->btnSimpanClick();
        checked = true;
    });
    // Return on the current row opens the same dialog as adding does, this time filled from the
    // record.
    b->GridKeyDown(Qt::Key_Return);
    QVERIFY(checked);
    // Three values joined without separators: 5, then 19880101 202001 1 001, then 14/02/2020.
    QCOMPARE(f.scalar(QStringLiteral("select f_pangkat || f_nomorpegawainegeri || to_char(f_skpengangkatan, 'DD/MM/YYYY') from "
                                     "tbl_pegawai where f_nip = '198801012020011001'")),
             QStringLiteral("519880101 202001 1 00114/02/2020"));
}

// A picker always holds some date, so one particular value has to stand for no date. The test
// checks that this value becomes null when saved and comes back when the record is loaded.
void TestRefdataStaff::datesNeverPickedStoreNoDate()
{
    auto *b = openBrowse(QStringLiteral("TI"));
    f.onDialog<TfrmPegawai1>(QStringLiteral("frmPegawai1"), [&](TfrmPegawai1 *d) {
        // 30 December 1899 is what an untouched picker holds here.
        QCOMPARE(d->edtTglLAhir->date(), QDate(1899, 12, 30));
        d->edtNIP->setText(QStringLiteral("777"));
        // The same programme as the open list, so the new record appears in it as soon as the
        // dialog closes.
        d->cmbJurusan1->selectByKey(1, QStringLiteral("TI"));
        d->edtNama->setText(QStringLiteral("Tanpa Tanggal"));
        d->btnSimpanClick();
    });
    b->btnTambahClick();
    // Dates never picked are null, whereas cities never picked are stored as 0.
    QCOMPARE(f.scalar(QStringLiteral("select count(*) from tbl_pegawai where f_nip = '777' and f_tanggallahir is null and "
                                     "f_tglmulaimengajar is null and f_skpengangkatan is null and f_kotalahir = 0 and "
                                     "f_kotaalamat = 0")),
             QStringLiteral("1"));
    // Read back, a missing date shows the zero date again and saving keeps it missing.
    QCOMPARE(dataRows(b->Grid), 1);
    b->Grid->setCurrentCell(2, 1);
    f.onDialog<TfrmPegawai1>(QStringLiteral("frmPegawai1"), [&](TfrmPegawai1 *d) {
        QCOMPARE(d->edtMulaiKerja->date(), QDate(1899, 12, 30));
        d->btnSimpanClick();
    });
    b->GridKeyDown(Qt::Key_Return);
    QCOMPARE(f.scalar(QStringLiteral("select count(*) from tbl_pegawai where f_nip = '777' and f_tanggallahir is null")),
             QStringLiteral("1"));
}

void TestRefdataStaff::listWaitsForBrowseAndSearchesWithinTheProgramme()
{
    auto *b = openBrowse(QStringLiteral("TS"));
    // Choosing a programme does not load the list by itself.
    QCOMPARE(dataRows(b->Grid), 0);
    b->btnBrowseClick();
    // With an empty search box every member of the programme is listed; the expected number is
    // counted in the database and not fixed here.
    QCOMPARE(dataRows(b->Grid),
             f.count(QStringLiteral("select count(*) from tbl_pegawai where f_progdi_id = (select f_progdi_id from tbl_progdi "
                                    "where f_kodeprogdi = 'TS')")));
    QVERIFY(b->btnBrowse->isEnabled());
    b->edtSearch->setText(QStringLiteral("bambang"));  // the name, upper-cased, anywhere
    b->btnBrowseClick();
    // Comparing the whole NIP column proves that nobody else matched. The search is typed in lower
    // case and still finds the name.
    QCOMPARE(columnTexts(b->Grid, 2), QStringList{kDemoNipWithPhoto});
    b->edtSearch->setText(QStringLiteral("2012121"));  // part of a NIP
    b->btnBrowseClick();
    QCOMPARE(columnTexts(b->Grid, 2), QStringList{kDemoNipWithout});
    b->edtSearch->setText(QStringLiteral("Sri Wahyuni"));  // of another programme
    b->btnBrowseClick();
    QCOMPARE(dataRows(b->Grid), 0);
}

void TestRefdataStaff::listedPhotosAreCachedAndPreviewed()
{
    auto *b = openBrowse(QStringLiteral("TS"));
    b->btnBrowseClick();
    // The files are looked at after the list has loaded, because loading is what writes them.
    const QFileInfo with(StaffPhotoFile(kDemoNipWithPhoto));
    const QFileInfo without(StaffPhotoFile(kDemoNipWithout));
    QVERIFY(with.exists());
    // Tells a real picture from the empty file that a record without a photo gets.
    QVERIFY(with.size() > 500);
    QVERIFY(without.exists());
    // A record without a photo still gets a file, of zero length.
    QCOMPARE(without.size(), 0);

    QVERIFY(selectKey(b->Grid, f.scalar(QStringLiteral("select f_pegawai_id from tbl_pegawai where f_nip = '%1'").arg(kDemoNipWithPhoto))));
    // Selecting the row must show the same picture as the cached file holds.
    QVERIFY(SamePicture(b->fotoMhs->pixmap(), QPixmap(with.filePath())));
    QVERIFY(selectKey(b->Grid, f.scalar(QStringLiteral("select f_pegawai_id from tbl_pegawai where f_nip = '%1'").arg(kDemoNipWithout))));
    // For the empty file the preview falls back to the shell's default picture.
    QVERIFY(SamePicture(b->fotoMhs->pixmap(), m_shell.defaultPhoto()));
}

// Follows one picture from the chosen file to the thumbnail, the database column, the cached file
// and the preview.
void TestRefdataStaff::newPhotoIsStoredAsThumbnailAndShown()
{
    QImage picture(600, 800, QImage::Format_RGB32);
    picture.fill(QColor(30, 120, 200));
    const QString chosen = m_root->filePath(QStringLiteral("pasfoto.jpg"));
    QVERIFY(picture.save(chosen, "JPEG"));

    auto *b = openBrowse(QStringLiteral("TS"));
    b->btnBrowseClick();
    QVERIFY(selectKey(b->Grid, f.scalar(QStringLiteral("select f_pegawai_id from tbl_pegawai where f_nip = '%1'").arg(kDemoNipWithout))));
    // The answer to the file dialog must be queued before FotoDblClick() asks for it.
    f.dialogs->fileAnswers.enqueue(chosen);
    f.onDialog<TfrmPegawai1>(QStringLiteral("frmPegawai1"), [&](TfrmPegawai1 *d) {
        QVERIFY(SamePicture(d->Foto->pixmap(), m_shell.defaultPhoto()));
        d->FotoDblClick();
        // The thumbnail has this exact size: 600 by 800 scaled to a width of 200 would be about
        // 267 high, not 265.
        QCOMPARE(d->Foto->pixmap().size(), QSize(200, 265));
        d->btnKeluarClick();  // the photo is stored whether or not the record is saved
    });
    b->GridKeyDown(Qt::Key_Return);
    // The thumbnail is written beside the chosen picture. The extension is in capitals, which
    // matters on a case-sensitive file system.
    QVERIFY(QFileInfo::exists(m_root->filePath(QStringLiteral("pasfoto_thumb.JPG"))));
    QImage stored;
    // The column is binary but scalar() returns text, so the bytes travel as hex and are decoded
    // here. loadFromData() succeeds only if they form a readable image.
    QVERIFY(stored.loadFromData(QByteArray::fromHex(
        f.scalar(QStringLiteral("select encode(f_foto, 'hex') from tbl_pegawai where f_nip = '%1'").arg(kDemoNipWithout)).toLatin1())));
    QCOMPARE(stored.size(), QSize(200, 265));

    // The next list caches it and the preview shows it.
    b->btnBrowseClick();
    // The first browse left an empty file for this person, so the new size shows that listing
    // again replaced it. A new QFileInfo is used, since an existing one may keep the old size.
    QVERIFY(QFileInfo(StaffPhotoFile(kDemoNipWithout)).size() > 500);
    // Moving to the other person first makes the next selection a real change of row, which brings
    // up the new picture.
    QVERIFY(selectKey(b->Grid, f.scalar(QStringLiteral("select f_pegawai_id from tbl_pegawai where f_nip = '%1'").arg(kDemoNipWithPhoto))));
    QVERIFY(selectKey(b->Grid, f.scalar(QStringLiteral("select f_pegawai_id from tbl_pegawai where f_nip = '%1'").arg(kDemoNipWithout))));
    QCOMPARE(b->fotoMhs->pixmap().size(), QSize(200, 265));
}

// Each NIP would lead out of the folder, or into a subfolder, if it were used as a file name
// unchanged.
void TestRefdataStaff::photoFileNeverLeavesThePhotoFolder_data()
{
    QTest::addColumn<QString>("nip");
    QTest::newRow("parent folder") << QStringLiteral("../../escaped");
    QTest::newRow("two dots") << QStringLiteral("..");
    QTest::newRow("absolute path") << QStringLiteral("/tmp/escaped");
    QTest::newRow("slash inside") << QStringLiteral("1980/05/21");
    // A backslash separates folders on Windows but is an ordinary character in file names on
    // Linux.
    QTest::newRow("backslash") << QStringLiteral("..\\..\\escaped");
}

void TestRefdataStaff::photoFileNeverLeavesThePhotoFolder()
{
    QFETCH(QString, nip);
    // Quotes in the NIP are doubled for the SQL literal. Programme 3 has to be MI, the one listed
    // below. The photo is 600 identical bytes and no real image, so the size check shows that the
    // bytes are written as they are.
    f.db->exec(QStringLiteral("insert into tbl_pegawai (f_nip, f_nama, f_progdi_id, f_foto) values ('%1', 'Nip Aneh', 3, "
                              "decode(repeat('ff', 600), 'hex'))")
                   .arg(QString(nip).replace(QLatin1Char('\''), QStringLiteral("''"))));
    auto *b = openBrowse(QStringLiteral("MI"));
    b->btnBrowseClick();

    const QFileInfo file(StaffPhotoFile(nip));
    // Canonical paths have dots and links resolved, so this compares the real folders and not two
    // spellings.
    QCOMPARE(file.absoluteDir().canonicalPath(), QDir(gFotoDir).canonicalPath());
    QVERIFY(file.exists());
    QCOMPARE(file.size(), 600);
    // Nothing was written beside or above the photo folder.
    QCOMPARE(QDir(m_root->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("foto")});
    // Covers the absolute path, and also the parent folder row when the temporary root lies
    // directly in /tmp: two levels up from foto is then /tmp itself.
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/escaped.jpg")));
}

void TestRefdataStaff::staffBrowseAndDialogPictures()
{
    auto *b = openBrowse(QStringLiteral("TS"));
    // A fixed size keeps the saved picture comparable between runs.
    b->resize(1100, 420);
    b->btnBrowseClick();
    QVERIFY(selectKey(b->Grid, f.scalar(QStringLiteral("select f_pegawai_id from tbl_pegawai where f_nip = '%1'").arg(kDemoNipWithPhoto))));
    const QPixmap shot = b->grab();
    // Declared outside the handler because the picture is saved after the dialog has closed.
    QPixmap dialogShot;
    f.onDialog<TfrmPegawai1>(QStringLiteral("frmPegawai1"), [&](TfrmPegawai1 *d) {
        // Turns to the second page before the size is adjusted and the picture taken.
        d->PageControl1->setCurrentIndex(1);
        d->adjustSize();
        dialogShot = d->grab();
        QVERIFY(!d->Foto->pixmap().isNull());
        // The demo photo must really have been loaded; a default picture would pass the check
        // above.
        QVERIFY(!SamePicture(d->Foto->pixmap(), m_shell.defaultPhoto()));
    });
    b->GridKeyDown(Qt::Key_Return);
    QVERIFY(testsupport::saveShot(shot, QStringLiteral("refdata_staff_browse.png")));
    QVERIFY(testsupport::saveShot(dialogShot, QStringLiteral("refdata_staff_dialog.png")));
}

// Defines main() with the application object that widgets need, so each of these test files builds
// into a program of its own.
QTEST_MAIN(TestRefdataStaff)
#include "test_refdata_staff.moc"
