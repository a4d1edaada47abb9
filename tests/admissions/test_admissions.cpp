// Admissions: the current intake and its dialog, the applicant entry dialog writing and reading
// all 79 columns with their codings and the transfer rule, the form-number counter, the
// applicant browse (filters, cached photos, delete, scores) and the form-fee receipts.

#include "admissions/camarurecord.h"
#include "admissions/camaruscores.h"
#include "admissions/registerforms.h"
#include "admissions/unitCamaru.h"
#include "admissions/unitCamaru1.h"
#include "admissions/unitPeriodePMB.h"
#include "core/fieldslots.h"
#include "core/fillers.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/recordphoto.h"
#include "core/shell.h"
#include "lookup/lookupregistry.h"
#include "lookup/searchdialog.h"
#include "platform/dberror.h"
#include "platform/indonesian.h"
#include "tests/refdata/refdatafixture.h"
#include "tests/support/photoshell.h"
#include "tests/support/rawconnection.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/shots.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace {

constexpr int kTI = 1;  // Teknik Informatika: active curriculum 2024, form 350,000
constexpr int kMI = 3;  // Manajemen Informatika: no active curriculum, form 300,000
// The intake as the year lists show it. The SQL in the tests and in insertApplicant() writes 2026
// out, so a new demo intake has to be changed there as well.
const QString kAdmissionsIntake = QStringLiteral("2026");

using testsupport::SamePicture;

// Answers a modal lookup without a user: when the named form opens, its caller code goes to
// pick(), and the result is delivered to the field that asked. The handler returns 1 if the
// delivery succeeded and 0 otherwise. It stays registered after this call, so whatever pick
// captures by reference must outlive the last lookup.
void scriptPick(testsupport::ScriptedDialogs &dialogs, const QString &formName, Lookup lookup,
                std::function<LookupPick(quint8)> pick)
{
    dialogs.modalHandlers.insert(formName, [lookup, pick](QWidget *w) {
        // The cast is unchecked, so formName must belong to a form derived from
        // lookup::SearchDialog.
        const quint8 code = static_cast<lookup::SearchDialog *>(w)->CallerCode();
        return DeliverLookupPick(lookup, code, pick(code)) ? 1 : 0;
    });
}

// A readable picture padded to exactly `size` bytes (the reader stops at its end marker).
QByteArray pictureOfSize(int size)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // Zero bytes after the PNG fill it up to the wanted length. A size below the PNG's own length
    // appends nothing and the result is longer than asked, which is why the caller compares the
    // length.
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

} // namespace

// The forms are registered once, while the fixture, the photo folders and the shell are set up
// anew for each test and data row. Most tests insert applicants by SQL, open the browse and call
// its handlers directly. Dialogs are modal, so what should happen in them is registered first and
// runs inside the call that opens them; the results are then read from the database, the grid and
// the recorded messages.
class TestAdmissions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterAdmissionsForms(); }
    void init();
    void cleanup();

    // Server
    void formNumbersComeFromTheLockedCounter();
    void applicantRowRules();
    // Current intake
    void intakeDialogShowsAndSavesTheOneRow();
    void intakeDialogRefusesAnUnlistedYear();
    // Entry dialog
    void applicantWithAll79ValuesIsAddedReadBackAndEdited();
    void emptyValuesAreCoded_data();
    void emptyValuesAreCoded();
    void transferRule_data();
    void transferRule();
    void vanishedApplicantIsReportedOnSave();
    void aNewFormIsBoughtTodayAndTakesATypedDate_data();
    void aNewFormIsBoughtTodayAndTakesATypedDate();
    // Browse
    void nameOrNumberFilter();
    void otherFiltersAndTheMissingIntake();
    void photosAreCachedByFormNumber_data();
    void photosAreCachedByFormNumber();
    void deleteOnlyWithoutNim();
    void scoresAndTheirAverage();
    void tickedRowsPrintOneReceiptEach();
    void pictures();

private:
    TfrmCamaru *openBrowse(int classList = 1);
    // `more` names extra columns and `values` holds their SQL literals in the same order; give
    // both or neither.
    QString insertApplicant(const QString &number, const QString &name, const QString &more = {},
                            const QString &values = {});
    // Opens the entry dialog on the listed applicant with this form number and drives it.
    void editApplicant(TfrmCamaru *b, const QString &number, std::function<void(TfrmCamaru1 *)> drive);
    // Adds an applicant through the dialog: the name, then whatever drive sets.
    void addApplicant(TfrmCamaru *b, std::function<void(TfrmCamaru1 *)> drive);
    // Searches by form number alone, across all intakes, so it suits numbers that occur once in
    // the table.
    QString idOf(const QString &number) const
    {
        return f.scalar(QStringLiteral("select f_camaru_id from tbl_camaru where f_nomorformulir = '%1'").arg(number));
    }

    RefdataFixture f;
    testsupport::PhotoShell m_shell{QStringLiteral(RUV_TEST_SOURCE_DIR "/../../app/bitmap/header.jpg")};
    // Deleting the QTemporaryDir removes its folder with the cached photos, so each test begins
    // with an empty photo folder.
    std::unique_ptr<QTemporaryDir> m_root;
};

void TestAdmissions::init()
{
    f.setUp();
    m_root = std::make_unique<QTemporaryDir>();
    QDir root(m_root->path());
    root.mkpath(QStringLiteral("foto"));
    root.mkpath(QStringLiteral("cds"));
    // The trailing slash belongs to the value: file names are appended to it directly, as in
    // gFotoDir + "4001.jpg".
    gFotoDir = m_root->filePath(QStringLiteral("foto")) + QLatin1Char('/');
    gCdsDir = m_root->filePath(QStringLiteral("cds")) + QLatin1Char('/');
    gReportDir = QStringLiteral(RUV_TEST_SOURCE_DIR "/../../report/");
    SetShell(&m_shell);
}

void TestAdmissions::cleanup()
{
    // The global shell pointer is withdrawn first. The folders go last, so gFotoDir and gCdsDir
    // still name existing folders while the fixture is being taken down.
    SetShell(nullptr);
    f.tearDown();
    m_root.reset();
}

// Opens the browse and selects the class list by its key. The list is still empty at this point;
// the caller sets a filter and calls btnBrowseClick() to fill it.
TfrmCamaru *TestAdmissions::openBrowse(int classList)
{
    auto *b = f.open<TfrmCamaru>();
    SelectColumnComboByKey(b->cmbDaftarKelas, QString::number(classList));
    return b;
}

QString TestAdmissions::insertApplicant(const QString &number, const QString &name, const QString &more,
                                        const QString &values)
{
    // Programme 1, intake 2026 and class list 1 match what openBrowse() shows by default, so the
    // new row can be listed at once. The texts are pasted between quotes without escaping, so a
    // name with an apostrophe would break the statement. The multi-argument arg() fills all places
    // in one pass, so a "%1" inside a value is left alone.
    f.db->exec(QStringLiteral("insert into tbl_camaru (f_nomorformulir, f_nama, f_progdi_id, f_angkatan, "
                              "f_daftarkelas_id%1) values ('%2', '%3', 1, 2026, 1%4)")
                   .arg(more.isEmpty() ? QString() : QStringLiteral(", ") + more, number, name,
                        values.isEmpty() ? QString() : QStringLiteral(", ") + values));
    return idOf(number);
}

// Finds the applicant through the form-number filter and opens the dialog with the Return key;
// drive runs while GridKeyDown() is still executing. The applicant must belong to the intake and
// class list selected in the browse. A failed QVERIFY here leaves just this helper: the failure is
// recorded, but the calling test goes on.
void TestAdmissions::editApplicant(TfrmCamaru *b, const QString &number, std::function<void(TfrmCamaru1 *)> drive)
{
    b->cmbFilter->setCurrentIndex(0);
    b->cmbFilterClick();
    b->edtFilterNama->setText(number);
    b->btnBrowseClick();
    // The filter matches the beginning of a number, so several rows may be listed; the id picks
    // the right one.
    QVERIFY(selectKey(b->Grid, idOf(number)));
    // Without this flag, a dialog that never opened would skip all checks in drive and the test
    // would still pass.
    bool opened = false;
    f.onDialog<TfrmCamaru1>(QStringLiteral("frmCamaru1"), [&](TfrmCamaru1 *d) {
        opened = true;
        drive(d);
    });
    b->GridKeyDown(Qt::Key_Return);
    QVERIFY(opened);
}

void TestAdmissions::addApplicant(TfrmCamaru *b, std::function<void(TfrmCamaru1 *)> drive)
{
    bool opened = false;
    f.onDialog<TfrmCamaru1>(QStringLiteral("frmCamaru1"), [&](TfrmCamaru1 *d) {
        opened = true;
        // The name is set before drive runs, so drive may replace it, as the typed-date test does
        // to find its row again.
        d->edtNama->setText(QStringLiteral("CALON BARU"));
        drive(d);
    });
    b->btnTambahClick();
    QVERIFY(opened);
}

// ---- server

void TestAdmissions::formNumbersComeFromTheLockedCounter()
{
    // A number in use is skipped and consumed numbers are never given again: the counter's next
    // number taken by hand, the two after it proposed.
    const int last = f.scalar(QStringLiteral("select coalesce(max(f_nomor), 0) from tbl_nomorurut where f_jenis = "
                                             "'FORMULIR' and f_kunci = '2026'")).toInt();
    // Year plus a five-digit running number. The demo counter stands at 80, so number(1) is
    // 202600081 and number(4) is 202600084.
    const auto number = [last](int n) { return QStringLiteral("2026%1").arg(last + n, 5, 10, QLatin1Char('0')); };
    insertApplicant(number(1), QStringLiteral("SUDAH ADA"));
    // A form number changed by hand after the insert keeps its old test number: still in use.
    const QString changed = insertApplicant(QStringLiteral("LAMA"), QStringLiteral("DIUBAH"));
    // This row keeps LAMA as its test number and has 202600082 as its form number, so the counter
    // must look at the form numbers too, not just at the test numbers.
    f.db->exec(QStringLiteral("update tbl_camaru set f_nomorformulir = '%1' where f_camaru_id = %2").arg(number(2), changed));
    // 81 and 82 are taken, so 83 comes first. The second call gives 84 although no applicant was
    // saved with 83: asking for a number already uses it up.
    QCOMPARE(f.scalar(QStringLiteral("select fn_nomorformulir(2026)")), number(3));
    QCOMPARE(f.scalar(QStringLiteral("select fn_nomorformulir(2026)")), number(4));
    // An intake without a counter begins at 1.
    QCOMPARE(f.scalar(QStringLiteral("select fn_nomorformulir(2031)")), QStringLiteral("203100001"));

    // Two workstations at once: the second waits for the first and gets the next number.
    testsupport::RawConnection a(f.db->name()), b(f.db->name());
    // The transaction stays open after the number is taken, so the first workstation holds the
    // counter until its commit.
    a.run(QStringLiteral("begin"));
    const QString first = a.run(QStringLiteral("select fn_nomorformulir(2026)"));
    // Sent without waiting for the answer. A blocking call would never return, because the commit
    // that releases the second workstation comes later in this same thread.
    b.send(QStringLiteral("select fn_nomorformulir(2026)"));
    // Makes sure the second request is really blocked before the commit. Otherwise it might arrive
    // after the commit, and the test would pass even without a lock.
    testsupport::waitUntilWaiting([this](const QString &sql) { return f.scalar(sql); }, b.pid());
    a.run(QStringLiteral("commit"));
    const QString second = b.result();
    // 83 and 84 were used up above, so the waiting pair gets 85 and 86, each once.
    QCOMPARE(first, QStringLiteral("202600085"));
    QCOMPARE(second, QStringLiteral("202600086"));

    // A two-digit year is refused with an error and no number is built from it.
    QVERIFY_THROWS_EXCEPTION(plat::Error, CallServerFunction(QStringLiteral("select fn_nomorformulir(cast(:t as integer))"),
                                                              {{QStringLiteral("t"), 26}}));
}

void TestAdmissions::applicantRowRules()
{
    const QString id = insertApplicant(QStringLiteral("777"), QStringLiteral("ATURAN"));
    // The test number is the form number, given at the insert.
    QCOMPARE(f.scalar(QStringLiteral("select f_nomorujian from tbl_camaru where f_camaru_id = ") + id), QStringLiteral("777"));
    // The insert names no acceptance, so this is how the column's initial value reads.
    QCOMPARE(f.scalar(QStringLiteral("select fn_statusterima(f_statusterima) from tbl_camaru where f_camaru_id = ") + id),
             QStringLiteral("BELUM DITERIMA"));
    QCOMPARE(f.scalar(QStringLiteral("select fn_statusterima(1)")), QStringLiteral("DITERIMA"));
    // The same form number in another intake is another applicant; in the same one it is refused.
    f.db->exec(QStringLiteral("insert into tbl_camaru (f_nomorformulir, f_nama, f_progdi_id, f_angkatan) "
                              "values ('778', 'LAIN', 1, 2025)"));
    // ATURAN already holds 777 in intake 2026, so this second one must fail.
    QVERIFY_THROWS_EXCEPTION(std::exception, f.db->exec(QStringLiteral(
        "insert into tbl_camaru (f_nomorformulir, f_nama, f_progdi_id, f_angkatan) values ('777', 'KEMBAR', 1, 2026)")));
    // No NIM is NULL, never '' (reports count f_npm is not null).
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             f.db->exec(QStringLiteral("update tbl_camaru set f_npm = '' where f_camaru_id = ") + id));
    // Once re-registered, the acceptance stays as it was: a change is refused.
    f.db->exec(QStringLiteral("update tbl_camaru set f_statusterima = 1, f_npm = '2699901' where f_camaru_id = ") + id);
    QVERIFY_THROWS_EXCEPTION(std::exception, f.db->exec(QStringLiteral("update tbl_camaru set f_statusterima = 0 "
                                                                       "where f_camaru_id = ") + id));
    QCOMPARE(f.scalar(QStringLiteral("select f_statusterima from tbl_camaru where f_camaru_id = ") + id), QStringLiteral("1"));
    // Payer lookups of the bank gateway by test number.
    QCOMPARE(f.scalar(QStringLiteral("select fn_namamahasiswa('777')")), QStringLiteral("ATURAN"));
    // Compared with the name function for programme 1, which insertApplicant() assigns, so no
    // programme name is written here.
    QCOMPARE(f.scalar(QStringLiteral("select fn_namaprogdi_bynim('777')")), f.scalar(QStringLiteral("select fn_namaprogdi_jenjang(1)")));
    QCOMPARE(f.scalar(QStringLiteral("select fn_kodefakultas_bynim('777')")), QStringLiteral("FT"));
    QCOMPARE(f.scalar(QStringLiteral("select fn_camaru_keterangan('777')")), QStringLiteral("PMB 2026 777 ATURAN"));
    QCOMPARE(f.scalar(QStringLiteral("select fn_pin_keterangan('nobody')")), QString());
    // The intake row cannot be removed.
    QVERIFY_THROWS_EXCEPTION(std::exception, f.db->exec(QStringLiteral("delete from tbl_angkatanpmb")));
    // A second intake row is refused as well. With exactly one row, the table can be read and
    // updated without a where clause, as the tests here do.
    QVERIFY_THROWS_EXCEPTION(std::exception, f.db->exec(QStringLiteral("insert into tbl_angkatanpmb values (2, 2027, 1, 0)")));
}

// ---- current intake

void TestAdmissions::intakeDialogShowsAndSavesTheOneRow()
{
    auto *d = f.open<TfrmPeriodePMB>();
    QCOMPARE(d->cmbAngkatan->currentText(), kAdmissionsIntake);
    QCOMPARE(d->cmbSemester->columnText(0), QStringLiteral("1"));
    SelectComboByText(d->cmbAngkatan, QStringLiteral("2027"));
    SelectColumnComboByKey(d->cmbSemester, QStringLiteral("2"));
    d->btnSimpanClick();
    QCOMPARE(f.dialogs->messages(), QStringList{QStringLiteral("DATA TELAH DIUPDATE")});
    // string_agg runs over the whole table, so one comparison checks the saved values and also
    // that no second row was added.
    QCOMPARE(f.scalar(QStringLiteral("select string_agg(f_angkatan || '/' || f_semester, ',') from tbl_angkatanpmb")),
             QStringLiteral("2027/2"));
    // Every applicant screen now starts on that intake.
    auto *b = openBrowse();
    QCOMPARE(b->cmbAngkatan->currentText(), QStringLiteral("2027"));
}

void TestAdmissions::intakeDialogRefusesAnUnlistedYear()
{
    // The year list begins at 1985, so 1984 has no entry and the dialog opens with nothing
    // selected.
    f.db->exec(QStringLiteral("update tbl_angkatanpmb set f_angkatan = 1984"));
    auto *d = f.open<TfrmPeriodePMB>();
    QCOMPARE(d->cmbAngkatan->currentIndex(), -1);
    d->btnSimpanClick();
    QCOMPARE(f.dialogs->messages(), QStringList{QStringLiteral("PERIODE PMB BELUM DIPILIH")});
    // The refusal leaves the stored year as it was; saving without a choice must not overwrite it.
    QCOMPARE(f.scalar(QStringLiteral("select f_angkatan from tbl_angkatanpmb")), QStringLiteral("1984"));
    // The other screens fall back to the first year of the list.
    auto *b = openBrowse();
    QCOMPARE(b->cmbAngkatan->currentText(), QStringLiteral("1985"));
}

// ---- entry dialog

void TestAdmissions::applicantWithAll79ValuesIsAddedReadBackAndEdited()
{
    // Adds the reduction with key 5 that the dialog selects further down; it has to exist before
    // the dialog fills its list.
    f.db->exec(QStringLiteral("insert into tbl_reduksi values (5, 'REDUKSI ALUMNI', 10, 0)"));
    const QString smaId = QStringLiteral("4");
    const QString ptId = f.scalar(QStringLiteral("select min(f_pt_id) from tbl_perguruantinggi"));
    const QString ptjId = f.scalar(QStringLiteral("select min(f_perguruantinggijurusan_id) from tbl_perguruantinggi_jurusan"));
    const QString placeId = f.scalar(QStringLiteral("select f_lokasidaftarpmb_id from tbl_lokasidaftarpmb where f_kodelokasidaftarpmb = '02'"));
    const auto name = [this](const QString &sql) { return f.scalar(sql); };
    // The birth city, the home city and the parents' city share one search form and differ in the
    // caller code. Different ids make a mix-up of the three columns visible in the stored row.
    scriptPick(*f.dialogs, QStringLiteral("frmSearchKota"), Lookup::City, [&](quint8 code) {
        const QString id = QString::number(10 + code);  // 12, 13, 14: one city per field
        return LookupPick{id, {}, name(QStringLiteral("select fn_namakota(%1)").arg(id))};
    });
    scriptPick(*f.dialogs, QStringLiteral("frmSearchSMU"), Lookup::School,
               [&](quint8) { return LookupPick{smaId, {}, name(QStringLiteral("select fn_namasmu(4)"))}; });
    scriptPick(*f.dialogs, QStringLiteral("frmSearchPT"), Lookup::University,
               [&](quint8) { return LookupPick{ptId, {}, name(QStringLiteral("select fn_namapt(%1)").arg(ptId))}; });
    scriptPick(*f.dialogs, QStringLiteral("frmSearchJurusanPT"), Lookup::Department, [&](quint8) {
        return LookupPick{ptjId, {}, name(QStringLiteral("select fn_namaptjurusan(%1)").arg(ptjId))};
    });

    auto *b = openBrowse();
    // Registered before the button is clicked: btnTambahClick() opens the dialog, and the whole
    // block runs inside that call.
    f.onDialog<TfrmCamaru1>(QStringLiteral("frmCamaru1"), [&](TfrmCamaru1 *d) {
        // The proposals of a new form.
        QCOMPARE(d->edtNoDaftar->text(), QStringLiteral("202600081"));
        QCOMPARE(d->edtTahunmasuk->text(), kAdmissionsIntake);
        QCOMPARE(d->cmbSemesterMasuk->currentIndex(), 0);  // the intake's semester
        QCOMPARE(d->cmbJurusan->columnText(0), QString::number(kTI));
        QCOMPARE(d->edtKurikulum->text(), QStringLiteral("2024"));
        // The price comes from the proposed programme, 350,000 for kTI.
        QCOMPARE(d->edtHargaFormulir->text(), QStringLiteral("350000"));
        QCOMPARE(d->cmbGelombang->count(), 3);
        // Position 1 means not registered at a university before, so a new form does not start
        // with the transfer fields required.
        QCOMPARE(d->cmbPindahanPTAsal->currentIndex(), 1);
        QVERIFY(d->FotoCamaru->isHidden());
        d->edtNama->setText(QStringLiteral("RANI KUSUMAWATI"));
        d->cmbSemesterMasuk->setCurrentIndex(1);
        SelectColumnComboByKey(d->cmbJalurMasuk, QStringLiteral("3"));
        // Lists without a key column are stored as their position plus one: position 2 here
        // becomes 3 in the row, and no choice, position -1, becomes 0. Lists with a key column
        // store the key, like path 3 above.
        d->cmbWaktukuliah->setCurrentIndex(2);
        SelectColumnComboByKey(d->cmbLokasiDaftar, placeId);
        d->cmbBiayaStudi->setCurrentIndex(3);
        d->cmbPekerjaan->setCurrentIndex(5);
        d->cmbStatusNIkah->setCurrentIndex(1);
        d->cmbGelombang->setCurrentIndex(1);
        d->cmbTempatTinggal->setCurrentIndex(4);
        d->cmbOlahraga->setCurrentIndex(1);
        d->cmbKesenian->setCurrentIndex(2);
        d->cmbJenisKelamin->setCurrentIndex(1);
        d->edtTanggalLahir->setDate(QDate(2007, 3, 14));
        d->SpeedButton1Click();
        d->cmbWargaNegara->setCurrentIndex(0);
        d->cmbAgama->setCurrentIndex(4);
        d->edtTglFormulir->setDate(QDate(2026, 2, 5));
        d->edtEmail->setText(QStringLiteral("rani@mail.example.id"));
        d->edtNoKTP->setText(QStringLiteral("3273015403070002"));
        d->edtAlamatTinggal->setText(QStringLiteral("JL. DAGO"));
        d->edtNoTinggal->setText(QStringLiteral("21B"));
        d->edtRTTinggal->setText(QStringLiteral("004"));
        d->edtRWTinggal->setText(QStringLiteral("009"));
        d->edtKodepos->setText(QStringLiteral("40135"));
        d->SpeedButton2Click();
        d->edtTeleponTinggal->setText(QStringLiteral("0222509876"));
        d->edtHPTinggal->setText(QStringLiteral("081322223333"));
        d->edtNamaAyah->setText(QStringLiteral("DEDI KUSUMA"));
        d->cmbPekerjaanAyah->setCurrentIndex(4);
        d->cmbKeadaanAyah->setCurrentIndex(0);
        d->cmbPendidikanAyah->setCurrentIndex(6);
        d->edtNamaIbu->setText(QStringLiteral("NENENG"));
        d->cmbPekerjaanIbu->setCurrentIndex(5);
        d->cmbKeadaanIbu->setCurrentIndex(1);
        d->cmbPendidikanIbu->setCurrentIndex(3);
        d->SpeedButton3Click();
        d->edtAlamatOrtu->setText(QStringLiteral("KP. CIKUTRA"));
        d->edtNoOrtu->setText(QStringLiteral("9"));
        d->edtRTOrtu->setText(QStringLiteral("002"));
        d->edtRWortu->setText(QStringLiteral("003"));
        d->edtKodeposOrtu->setText(QStringLiteral("40124"));
        d->edtTeleponOrtu->setText(QStringLiteral("0227003344"));
        d->edtEmailOrtu->setText(QStringLiteral("dedi@mail.example.id"));
        d->SpeedButton4Click();
        // The majors on offer depend on the type of the chosen school, so the school has to be
        // picked before this list is entered.
        d->cmbJurusanSMUEnter();
        d->cmbJurusanSMU->setCurrentIndex(1);
        d->edtThnLulusSMU->setText(QStringLiteral("2025"));
        d->edtNilaiNEMSMU->setText(QStringLiteral("475"));
        d->edtMPNEMSMU->setText(QStringLiteral("6"));
        d->edtSTTBNilai->setText(QStringLiteral("825"));
        d->edtMPSTTB->setText(QStringLiteral("12"));
        d->edtNoIjazahSMU->setText(QStringLiteral("DN-02 Ma 0054321"));
        d->edtTanggalIjazahSMU->setDate(QDate(2025, 6, 2));
        // Position 0 means registered before, which makes university, department, NIM, entry year
        // and diploma number compulsory. All five are given before the save.
        d->cmbPindahanPTAsal->setCurrentIndex(0);
        d->edtThnMasukPTAsal->setText(QStringLiteral("2024"));
        d->edtNoIjazahPTAsal->setText(QStringLiteral("PT-991"));
        d->SpeedButton5Click();
        d->SpeedButton6Click();
        d->edtNIMPT->setText(QStringLiteral("1124007"));
        SelectColumnComboByKey(d->cmbDaftarkelas, QStringLiteral("3"));
        SelectColumnComboByKey(d->cmbLokasiKampus, QStringLiteral("2"));
        d->edtJabatan->setText(QStringLiteral("STAF ADMINISTRASI"));
        d->edtPekerjaanLain->setText(QStringLiteral("PENULIS"));
        d->edtNamaKantor->setText(QStringLiteral("CV SEJAHTERA"));
        d->edtAlamatKantor->setPlainText(QStringLiteral("JL. BRAGA 5\nBANDUNG"));
        d->edtTeleponKantor->setText(QStringLiteral("0224201111"));
        d->edtFaxKantor->setText(QStringLiteral("0224201112"));
        SelectColumnComboByKey(d->cmbRelasi, QStringLiteral("3"));
        SelectColumnComboByKey(d->cmbCaraBayar, QStringLiteral("6"));
        SelectColumnComboByKey(d->cmbReduksi, QStringLiteral("5"));
        // The lookup leaves the chosen id in the field's tag: 10 plus caller code 2. The tag is
        // what goes into the row, not the city name.
        QCOMPARE(FieldTag(d->edtKotaLahir), 12);
        d->btnSimpanClick();
        // A refused save leaves the result at 0, so this shows that the dialog closed by saving.
        QCOMPARE(d->result(), int(QDialog::Accepted));
    });
    b->btnTambahClick();
    QCOMPARE(f.recorded(QStringLiteral("message")), QStringList());
    QCOMPARE(f.recorded(QStringLiteral("error")), QStringList());

    // The second major, by id, for the type of school 4. That is the entry chosen with position 1
    // in the dialog.
    const QString majorId = f.scalar(QStringLiteral("select f_jurusansmu_id from tbl_jurusansmu where f_jenissmu_id = "
                                                    "(select f_jenissmu_id from tbl_smu where f_smu_id = 4) "
                                                    "order by f_jurusansmu_id offset 1 limit 1"));
    // Every one of the 79 columns as written, in statement order.
    QStringList columns;
    // The select list is built from the same column table the program uses, so it follows the
    // statement order. Dates are formatted explicitly, which keeps the text independent of the
    // server's date style.
    for (const BiodataColumn &c : CamaruColumns())
        if (c.WrittenBy(true))
            columns << (c.coding == BiodataCoding::Date ? QStringLiteral("to_char(%1, 'DD/MM/YYYY')").arg(c.column) : c.column);
    // A column added to the table stops the test here, before the long comparison; the expected
    // row then needs a value at the same position.
    QCOMPARE(columns.size(), 79);
    // concat_ws leaves nulls out without a gap, so a column stored as null shows up as a missing
    // field and fails the comparison.
    const QString rowSql = QStringLiteral("select concat_ws('|', %1) from tbl_camaru where f_nomorformulir = '202600081'")
                               .arg(columns.join(QStringLiteral(", ")));
    // The four places take ids read from the demo data: registration place, school major,
    // university and department. The other values are those entered above, after coding.
    const QString expected = QStringLiteral(
        "202600081|RANI KUSUMAWATI|1|2|2026|3|2024|3|%1|4|6|2|2|5|2|3|2|14/03/2007|12|1|5|05/02/2026|350000|"
        "rani@mail.example.id|3273015403070002|JL. DAGO|21B|004|009|40135|13|0222509876|081322223333|DEDI KUSUMA|5|1|7|"
        "NENENG|6|2|4|14|KP. CIKUTRA|9|002|003|40124|0227003344|dedi@mail.example.id|4|%2|2025|475|6|825|12|"
        "DN-02 Ma 0054321|02/06/2025|1|2024|PT-991|%3|%4|1124007|tester|WS-TEST-07|tester|0|3|2|STAF ADMINISTRASI|"
        "PENULIS|CV SEJAHTERA|JL. BRAGA 5\nBANDUNG|0224201111|0224201112|3|6|5")
                                 .arg(placeId, majorId, ptId, ptjId);
    QCOMPARE(f.scalar(rowSql), expected);
    QCOMPARE(f.scalar(QStringLiteral("select f_nomorujian from tbl_camaru where f_nomorformulir = '202600081'")),
             QStringLiteral("202600081"));

    // The browse lists the new number alone, under the dialog's programme and class list.
    QCOMPARE(b->cmbFilter->currentIndex(), 0);
    QCOMPARE(b->edtFilterNama->text(), QStringLiteral("202600081"));
    QCOMPARE(b->cmbJurusan->columnText(0), QString::number(kTI));
    // The browse was opened on class list 1 and the applicant saved under 3. If the browse did not
    // follow, the new row would not be listed.
    QCOMPARE(b->cmbDaftarKelas->columnText(0), QStringLiteral("3"));
    QCOMPARE(columnTexts(b->Grid, TfrmCamaru::FormNumberCol), QStringList{QStringLiteral("202600081")});

    // Read back, the programme changed (its curriculum proposed, the price kept) and saved.
    editApplicant(b, QStringLiteral("202600081"), [&](TfrmCamaru1 *d) {
        // The dialog keeps the id of the record being edited in the hint of the name field.
        QCOMPARE(FieldHint(d->edtNama), idOf(QStringLiteral("202600081")));
        QCOMPARE(d->edtStatusDiTerima->text(), QStringLiteral("BELUM DITERIMA"));
        QCOMPARE(d->cmbSemesterMasuk->currentIndex(), 1);
        // The wave was stored as 2, which is position 1 in the list and reads as "2".
        QCOMPARE(d->cmbGelombang->currentText(), QStringLiteral("2"));
        QCOMPARE(d->cmbLokasiDaftar->columnText(0), placeId);
        QCOMPARE(d->cmbAgama->currentIndex(), 4);
        QCOMPARE(d->edtTanggalLahir->date(), QDate(2007, 3, 14));
        QCOMPARE(d->edtKotaTinggal->text(), f.scalar(QStringLiteral("select fn_namakota(13)")));
        QCOMPARE(FieldTag(d->edtKotaOrtu), 14);
        QCOMPARE(d->cmbJurusanSMU->columnText(0), majorId);
        QCOMPARE(d->edtJurusanPTAsal->text(), f.scalar(QStringLiteral("select fn_namaptjurusan(%1)").arg(ptjId)));
        QCOMPARE(d->edtAlamatKantor->toPlainText(), QStringLiteral("JL. BRAGA 5\nBANDUNG"));
        QCOMPARE(d->cmbReduksi->columnText(0), QStringLiteral("5"));
        QCOMPARE(d->edtHargaFormulir->text(), QStringLiteral("350000"));
        QVERIFY(d->FotoCamaru->isVisibleTo(d));
        // Changing the selection and running the click handler are two steps here; the handler
        // brings in what depends on the programme.
        SelectColumnComboByKey(d->cmbJurusan, QString::number(kMI));
        d->cmbJurusanClick();
        // This programme has no active curriculum, so the current year is proposed.
        QCOMPARE(d->edtKurikulum->text(), QDate::currentDate().toString(QStringLiteral("yyyy")));
        // The new programme's form costs 300,000, but this applicant has already bought one for
        // 350,000, and an edit must not change that.
        QCOMPARE(d->edtHargaFormulir->text(), QStringLiteral("350000"));
        d->edtNama->setText(QStringLiteral("RANI KUSUMA"));
        d->cmbPendidikanIbu->setCurrentIndex(8);
        d->btnSimpanClick();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    });
    // The expected row is derived from the first one. The replaced pieces span several
    // neighbouring fields because a lone "1" or "4" would match in many places. Position 8 for the
    // mother's education is stored as 9.
    QCOMPARE(f.scalar(rowSql),
             QString(expected)
                 .replace(QStringLiteral("RANI KUSUMAWATI|1|2|2026|3|2024|"),
                          QStringLiteral("RANI KUSUMA|%1|2|2026|3|%2|").arg(kMI).arg(QDate::currentDate().year()))
                 .replace(QStringLiteral("NENENG|6|2|4|"), QStringLiteral("NENENG|6|2|9|")));
    // The update kept who entered the row and its acceptance, and stamped the time.
    QCOMPARE(f.scalar(QStringLiteral("select f_tanggalupdate > now() - interval '1 minute' from tbl_camaru "
                                     "where f_nomorformulir = '202600081'")),
             QStringLiteral("t"));
    // Opened once more to see that the edit is read back, and left without saving.
    editApplicant(b, QStringLiteral("202600081"), [&](TfrmCamaru1 *d) {
        QCOMPARE(d->edtNama->text(), QStringLiteral("RANI KUSUMA"));
        QCOMPARE(d->cmbPendidikanIbu->currentIndex(), 8);
        d->btnKeluarClick();
    });
}

void TestAdmissions::emptyValuesAreCoded_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");  // the text of an edit or memo; a list's current index
    // An empty text is stored as "0" and comes back as "0" in the field, not as an empty one.
    QTest::newRow("empty e-mail") << "f_email" << "edtEmail" << "0" << "0";
    QTest::newRow("empty KTP number") << "f_noktp" << "edtNoKTP" << "0" << "0";
    QTest::newRow("empty employer") << "f_namakantor" << "edtNamaKantor" << "0" << "0";
    QTest::newRow("empty employer's address") << "f_alamatkantor" << "edtAlamatKantor" << "0" << "0";
    // Position -1 plus one is stored as 0, and 0 minus one gives -1 again, so no choice survives
    // the round trip.
    QTest::newRow("no entry semester: 0, no choice") << "f_semestermasuk" << "cmbSemesterMasuk" << "0" << "-1";
    QTest::newRow("no waves: wave 0") << "f_gelombang" << "cmbGelombang" << "0" << "-1";
    // An id of 0 means nothing was looked up; the name field stays empty when it is read back.
    QTest::newRow("no school: id 0") << "f_smu_id" << "edtSMU" << "0" << "";
}

void TestAdmissions::emptyValuesAreCoded()
{
    QFETCH(QString, column);
    QFETCH(QString, component);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    // Set before the browse and the dialog open, so the dialog builds its wave list from 0 and has
    // no entry to select.
    f.db->exec(QStringLiteral("update tbl_angkatanpmb set f_jumlahgelombang = 0"));
    auto *b = openBrowse();
    addApplicant(b, [](TfrmCamaru1 *d) {
        QCOMPARE(d->cmbGelombang->count(), 0);
        d->cmbSemesterMasuk->setCurrentIndex(-1);
        d->btnSimpanClick();
    });
    QCOMPARE(f.dialogs->messages(), QStringList());
    // After a save, the browse puts the new form number into its filter. That is how the test
    // learns which number was given.
    const QString number = b->edtFilterNama->text();
    QCOMPARE(f.scalar(QStringLiteral("select %1 from tbl_camaru where f_nomorformulir = '%2'").arg(column, number)), stored);
    editApplicant(b, number, [&](TfrmCamaru1 *d) {
        QWidget *w = d->findChild<QWidget *>(component);
        QVERIFY(w);
        // The shown value is read according to the kind of field. Whatever is neither a line edit
        // nor a memo is taken for a combo box without a check, so a data row for another kind of
        // widget needs its own branch.
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            QCOMPARE(edit->text(), shown);
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            QCOMPARE(memo->toPlainText(), shown);
        else
            QCOMPARE(QString::number(static_cast<QComboBox *>(w)->currentIndex()), shown);
    });
}

void TestAdmissions::transferRule_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("history");  // list position: 0 registered before, 1 "2-Tidak Terdaftar"
    // The count is cumulative in this order: 3 means that university, department and NIM are
    // given, while year and diploma are missing.
    QTest::addColumn<int>("given");    // how many of university, department, NIM, year, diploma are given
    QTest::addColumn<QString>("zero"); // a field of those given that holds "0"
    QTest::addColumn<QString>("refusal");
    // In the zero column an empty text means that no field is set to "0"; in the refusal column it
    // means that the save must succeed.
    const QString none;
    QTest::newRow("path 0, not registered: nothing needed") << "0" << 1 << 0 << none << none;
    QTest::newRow("another path needs the university") << "3" << 1 << 0 << none << "PT ASAL WAJIB DIISI ";
    // Either condition is enough to require the transfer fields: a path other than 0, or having
    // been registered before.
    QTest::newRow("registered before needs it on path 0 too") << "0" << 0 << 0 << none << "PT ASAL WAJIB DIISI ";
    QTest::newRow("then the department") << "3" << 1 << 1 << none << "JURUSAN ASAL PINDAHAN WAJIB DIISI ";
    QTest::newRow("then the NIM") << "3" << 0 << 2 << none << "NIM ASAL PT PINDAHAN WAJIB DIISI ";
    // Three fields are given, but the NIM holds "0", so the check stops at the NIM and does not go
    // on to the missing year.
    QTest::newRow("a NIM of 0 is empty") << "3" << 0 << 3 << "edtNIMPT" << "NIM ASAL PT PINDAHAN WAJIB DIISI ";
    QTest::newRow("then the year") << "3" << 2 << 3 << none << "TAHUN MASUK WAJIB DIISI ";
    QTest::newRow("then the diploma") << "3" << 2 << 4 << none << "NO IJAZAH WAJIB DIISI ";
    QTest::newRow("a diploma of 0 is empty") << "3" << 2 << 5 << "edtNoIjazahPTAsal" << "NO IJAZAH WAJIB DIISI ";
    QTest::newRow("everything given") << "3" << 0 << 5 << none << none;
}

void TestAdmissions::transferRule()
{
    QFETCH(QString, path);
    QFETCH(int, history);
    QFETCH(int, given);
    QFETCH(QString, zero);
    QFETCH(QString, refusal);
    const int before = f.count(QStringLiteral("select count(*) from tbl_camaru"));
    auto *b = openBrowse();
    QWidget *focused = nullptr;
    // Starts at a value that is neither 0 nor Accepted, so the later comparison with 0 proves that
    // the dialog was driven.
    int result = -1;
    addApplicant(b, [&](TfrmCamaru1 *d) {
        SelectColumnComboByKey(d->cmbJalurMasuk, path);
        d->cmbPindahanPTAsal->setCurrentIndex(history);
        // The tag holds the id a lookup would have left, so setting it stands for a choice without
        // opening the search form.
        if (given > 0)
            SetFieldTag(d->edtNamaPTAsal, 1);
        if (given > 1)
            SetFieldTag(d->edtJurusanPTAsal, 1);
        if (given > 2)
            d->edtNIMPT->setText(QStringLiteral("1124007"));
        if (given > 3)
            d->edtThnMasukPTAsal->setText(QStringLiteral("2024"));
        if (given > 4)
            d->edtNoIjazahPTAsal->setText(QStringLiteral("PT-1"));
        // Runs after the fields are filled, because it has to overwrite one of the values set just
        // above.
        if (!zero.isEmpty())
            d->findChild<QLineEdit *>(zero)->setText(QStringLiteral("0"));
        d->btnSimpanClick();
        focused = d->focusWidget();
        result = d->result();
    });
    // No refusal means exactly one new applicant and no message. Otherwise there is exactly one
    // message and the number of applicants stays the same.
    if (refusal.isEmpty()) {
        QCOMPARE(f.dialogs->messages(), QStringList());
        QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_camaru")), before + 1);
        return;
    }
    QCOMPARE(f.dialogs->messages(), QStringList{refusal});
    QCOMPARE(result, 0);  // the dialog stays open
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_camaru")), before);
    Q_UNUSED(focused);
}

void TestAdmissions::aNewFormIsBoughtTodayAndTakesATypedDate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("with slashes") << "14/12/2026" << "2026-12-14";
    QTest::newRow("digits only") << "14122026" << "2026-12-14";
    // Day first: 5/3 is the fifth of March.
    QTest::newRow("one-digit parts") << "5/3/2026" << "2026-03-05";
}

void TestAdmissions::aNewFormIsBoughtTodayAndTakesATypedDate()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    plat::UseIndonesianWidgets(qApp);
    auto *b = openBrowse();
    addApplicant(b, [&](TfrmCamaru1 *d) {
        QCOMPARE(d->edtTglFormulir->date(), QDate::currentDate());
        // The birth date proposed is 9000 days back, between 24 and 25 years.
        QCOMPARE(d->edtTanggalLahir->date(), QDate::currentDate().addDays(-9000));
        // Focus and typed keys need a window that is really on screen, so the dialog is shown and
        // its exposure awaited before anything is typed.
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        d->edtNama->setText(QStringLiteral("TANGGAL KETIK"));
        d->edtTglFormulir->setFocus();
        QTest::keyClicks(d->edtTglFormulir, typed);
        // Leaving the field with Tab ends the typing before the save, as a user would do.
        QTest::keyClick(d->edtTglFormulir, Qt::Key_Tab);
        d->btnSimpanClick();
    });
    QCOMPARE(f.dialogs->messages(), QStringList());
    // The cast drops a time of day, so the date alone is compared.
    QCOMPARE(f.scalar(QStringLiteral("select f_tglbeliformulir::date from tbl_camaru where f_nama = 'TANGGAL KETIK'")),
             stored);
}

void TestAdmissions::vanishedApplicantIsReportedOnSave()
{
    auto *b = openBrowse();
    // Path '0' and status 2, not registered before, require none of the transfer fields. With
    // other values the save could be refused by that rule and never reach the missing record.
    const QString id = insertApplicant(QStringLiteral("9001"), QStringLiteral("HILANG"),
                                       QStringLiteral("f_jalurmasuk, f_statusterdaftarpts"), QStringLiteral("'0', 2"));
    editApplicant(b, QStringLiteral("9001"), [&](TfrmCamaru1 *d) {
        // Removes the row while the dialog is open on it, as another workstation could.
        f.db->exec(QStringLiteral("delete from tbl_camaru where f_camaru_id = ") + id);
        d->btnSimpanClick();
        QCOMPARE(d->result(), 0);
    });
    // The update finds no row, and the user is told so; the dialog does not report a successful
    // save.
    QCOMPARE(f.dialogs->messages(),
             QStringList{QStringLiteral("NOMOR ID RECORD TIDAK ADA DALAM DATABASE \r\nSEGERA HUBUNGI TEMARO ")});
}

// ---- browse

void TestAdmissions::nameOrNumberFilter()
{
    // With the filter "12", 1201 matches by its beginning and "Cici 12" by name. 9912 merely ends
    // in 12, and 1202 is moved to class list 2, so neither of them may appear.
    insertApplicant(QStringLiteral("1201"), QStringLiteral("ANA"));
    insertApplicant(QStringLiteral("9912"), QStringLiteral("BUDI"));
    insertApplicant(QStringLiteral("5555"), QStringLiteral("Cici 12"));
    insertApplicant(QStringLiteral("1202"), QStringLiteral("DEDI"));
    f.db->exec(QStringLiteral("update tbl_camaru set f_daftarkelas_id = 2 where f_nomorformulir = '1202'"));
    auto *b = openBrowse();
    QCOMPARE(dataRows(b->Grid), 0);  // nothing until "&Browse"
    QCOMPARE(b->Grid->colCount(), 18);
    QCOMPARE(b->cmbAngkatan->currentText(), kAdmissionsIntake);
    QVERIFY(b->edtFilterNama->isVisibleTo(b));
    QVERIFY(!b->edtTanggal->isVisibleTo(b));
    b->edtFilterNama->setText(QStringLiteral("12"));
    b->btnBrowseClick();
    // Form numbers beginning with "12", names containing it; one intake and class list.
    QCOMPARE(columnTexts(b->Grid, TfrmCamaru::FormNumberCol), (QStringList{QStringLiteral("1201"), QStringLiteral("5555")}));
    QCOMPARE(b->Grid->colWidth(1), 0);
    // Cells are addressed column first, then row: this is the running number in column 0 of the
    // second listed applicant.
    QCOMPARE(b->Grid->cell(0, 2), QStringLiteral("2"));
    // An empty filter lists the whole intake and class list.
    b->edtFilterNama->clear();
    b->btnBrowseClick();
    QCOMPARE(dataRows(b->Grid),
             f.count(QStringLiteral("select count(*) from tbl_camaru where f_angkatan = 2026 and f_daftarkelas_id = 1")));
    // The password column tells only whether one is stored.
    const int row = rowOfKey(b->Grid, idOf(QStringLiteral("202600003")));
    // The demo applicant has a password stored, the one inserted above has none. The grid shows a
    // mark and never the value itself.
    QCOMPARE(b->Grid->cell(TfrmCamaru::PasswordCol, row), QStringLiteral("ADA"));
    QCOMPARE(b->Grid->cell(TfrmCamaru::PasswordCol, rowOfKey(b->Grid, idOf(QStringLiteral("1201")))), QString());
    QCOMPARE(b->Grid->cell(TfrmCamaru::PriceCol, row),
             FormatThousands(f.scalar(QStringLiteral("select f_hargabeli from tbl_camaru where f_nomorformulir = '202600003'"))));
    // Choosing a class list goes back to the current intake and empties the list.
    SelectComboByText(b->cmbAngkatan, QStringLiteral("2020"));
    b->cmbDaftarKelasClick();
    QCOMPARE(b->cmbAngkatan->currentText(), kAdmissionsIntake);
    QCOMPARE(dataRows(b->Grid), 0);
}

void TestAdmissions::otherFiltersAndTheMissingIntake()
{
    insertApplicant(QStringLiteral("3001"), QStringLiteral("TES PAGI"), QStringLiteral("f_tgltest"), QStringLiteral("'2026-06-13'"));
    insertApplicant(QStringLiteral("3002"), QStringLiteral("TES LAIN"), QStringLiteral("f_tgltest"), QStringLiteral("'2026-06-14'"));
    auto *b = openBrowse();
    // Position 1 filters by test date and position 2 by programme. The click handler swaps the
    // input field, so it has to follow each change of position.
    b->cmbFilter->setCurrentIndex(1);
    b->cmbFilterClick();
    QVERIFY(b->edtTanggal->isVisibleTo(b));
    QVERIFY(!b->edtFilterNama->isVisibleTo(b));
    b->edtTanggal->setDate(QDate(2026, 6, 13));
    b->btnBrowseClick();
    QCOMPARE(dataRows(b->Grid), f.count(QStringLiteral("select count(*) from tbl_camaru where f_angkatan = 2026 and "
                                                       "f_daftarkelas_id = 1 and f_tgltest = '2026-06-13'")));
    // Row 0 is the heading, so a listed applicant has a row above 0; a negative result means that
    // the key is not in the grid.
    QVERIFY(rowOfKey(b->Grid, idOf(QStringLiteral("3001"))) > 0);
    QVERIFY(rowOfKey(b->Grid, idOf(QStringLiteral("3002"))) < 0);

    b->cmbFilter->setCurrentIndex(2);
    b->cmbFilterClick();
    QVERIFY(b->cmbJurusan->isVisibleTo(b));
    SelectColumnComboByKey(b->cmbJurusan, QString::number(kMI));
    b->btnBrowseClick();
    QCOMPARE(dataRows(b->Grid), f.count(QStringLiteral("select count(*) from tbl_camaru where f_angkatan = 2026 and "
                                                       "f_daftarkelas_id = 1 and f_progdi_id = 3")));
    // Two empty results would also satisfy the comparison above, so at least one applicant of the
    // programme must be listed.
    QVERIFY(dataRows(b->Grid) > 0);

    b->cmbAngkatan->setCurrentIndex(-1);
    b->btnBrowseClick();
    // The list holds this one message, so the two earlier loads raised none.
    QCOMPARE(f.dialogs->messages(),
             QStringList{QStringLiteral("ANGKATAN BELUM TERDEFINISI, HUBUNGI TEMARO UNTUK PERBAIKAN")});
}

void TestAdmissions::photosAreCachedByFormNumber_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("ownPicture");
    // The limit lies between these two rows: 500 bytes still count as no picture and 501 as one.
    QTest::newRow("500 bytes: the default photo") << 500 << false;
    QTest::newRow("501 bytes: the file") << 501 << true;
    QTest::newRow("no photo: an empty file, the default photo") << 0 << false;
}

void TestAdmissions::photosAreCachedByFormNumber()
{
    QFETCH(int, size);
    QFETCH(bool, ownPicture);
    const QString id = insertApplicant(QStringLiteral("4001"), QStringLiteral("FOTO"));
    // With size 0 no photo is written to the row, which covers the applicant without a picture.
    if (size > 0) {
        const QByteArray photo = pictureOfSize(size);
        QCOMPARE(photo.size(), size);
        // The bytes travel as hex text and are decoded on the server, so the zero padding cannot
        // cut the statement short.
        f.db->exec(QStringLiteral("update tbl_camaru set f_fotocamaru = decode('%1', 'hex') where f_camaru_id = %2")
                       .arg(QString::fromLatin1(photo.toHex()), id));
    }
    auto *b = openBrowse();
    b->edtFilterNama->setText(QStringLiteral("4001"));
    b->btnBrowseClick();
    const QString path = gFotoDir + QStringLiteral("4001.jpg");
    QVERIFY(QFileInfo::exists(path));
    // The folder holds the photo of each listed applicant and nothing else.
    QStringList listed;
    for (int r = b->Grid->fixedRows(); r < b->Grid->rowCount(); ++r)
        listed << b->Grid->cell(TfrmCamaru::FormNumberCol, r) + QStringLiteral(".jpg");
    QCOMPARE(QDir(gFotoDir).entryList(QDir::Files), listed);
    QCOMPARE(QFileInfo(path).size(), qint64(size));
    // Emptied first, so the picture compared below must come from selecting the row.
    b->fotoMhs->clear();
    b->GridSelectCell(1, rowOfKey(b->Grid, id));
    // When the applicant's own picture is expected, the cached file must be readable as an image;
    // otherwise the comparison would be against an empty pixmap.
    QVERIFY(!QPixmap(path).isNull() || !ownPicture);
    QVERIFY(SamePicture(b->fotoMhs->pixmap(), ownPicture ? QPixmap(path) : m_shell.defaultPhoto()));
    // A second load leaves an unchanged file as it is.
    const QDateTime written = QFileInfo(path).lastModified();
    // Puts some time between the two loads, so that a rewritten file would carry a later time than
    // the first one.
    QTest::qWait(20);
    b->btnBrowseClick();
    QCOMPARE(QFileInfo(path).lastModified(), written);
}

void TestAdmissions::deleteOnlyWithoutNim()
{
    const QString free = insertApplicant(QStringLiteral("5001"), QStringLiteral("BELUM"));
    const QString student = insertApplicant(QStringLiteral("5002"), QStringLiteral("SUDAH"), QStringLiteral("f_npm"),
                                            QStringLiteral("'2600199001'"));
    auto *b = openBrowse();
    // Both numbers begin with 500, so this lists the two applicants and no others.
    b->edtFilterNama->setText(QStringLiteral("500"));
    b->btnBrowseClick();
    QCOMPARE(dataRows(b->Grid), 2);

    QVERIFY(selectKey(b->Grid, student));
    b->GridKeyDown(Qt::Key_Delete);
    // An applicant with a NIM is refused before the question is asked, so there is a message and
    // no confirmation.
    QCOMPARE(f.recorded(QStringLiteral("confirm")), QStringList());
    QCOMPARE(f.dialogs->messages(), QStringList{QStringLiteral("MAHASISWA SUDAH DITERIMA\r\nDATA TIDAK BOLEH DIHAPUS")});
    QCOMPARE(dataRows(b->Grid), 2);

    // The recorded dialogs are emptied, so the next check sees just those of the second deletion.
    f.dialogs->clear();
    QVERIFY(selectKey(b->Grid, free));
    b->GridKeyDown(Qt::Key_Delete);
    QCOMPARE(f.recorded(QStringLiteral("confirm")), QStringList{QStringLiteral("Apakah Data Akan DiHapus ?")});
    QCOMPARE(dataRows(b->Grid), 1);
    // The remaining row moves up and its running number becomes 1 again.
    QCOMPARE(b->Grid->cell(0, 1), QStringLiteral("1"));
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_camaru where f_camaru_id = ") + free), 0);

    // The server refuses too, whoever asks.
    QVERIFY_THROWS_EXCEPTION(plat::Error, ExecuteStatement(QStringLiteral("delete from tbl_camaru where f_camaru_id = "
                                                                          "cast(:id as bigint)"),
                                                           {{QStringLiteral("id"), student}}));
    // The row is counted again after the error, which shows that the refused statement removed
    // nothing.
    QCOMPARE(f.count(QStringLiteral("select count(*) from tbl_camaru where f_camaru_id = ") + student), 1);
}

void TestAdmissions::scoresAndTheirAverage()
{
    f.db->exec(QStringLiteral("update tbl_materiujiancamaru set f_aktif = 0 where f_namamateriujian = 'POTENSI AKADEMIK'"));
    const QString id = insertApplicant(QStringLiteral("6001"), QStringLiteral("NILAI"));
    // The inactive subject gets a score too. If it were counted, it would appear as a fourth
    // subject and raise the average.
    f.db->exec(QStringLiteral("insert into tbl_nilaiujiancamaru (f_camaru_id, f_materiujiancamaru_id, f_nilai) "
                              "select %1, f_materiujiancamaru_id, case f_namamateriujian when 'BAHASA INGGRIS' then 80 "
                              "else 65.5 end from tbl_materiujiancamaru where f_namamateriujian in "
                              "('BAHASA INGGRIS', 'MATEMATIKA DASAR', 'POTENSI AKADEMIK')")
                   .arg(id));
    auto *b = openBrowse();
    b->edtFilterNama->setText(QStringLiteral("6001"));
    b->btnBrowseClick();
    QVERIFY(b->GridNilai->isHidden());
    QCOMPARE(b->cekNilai->palette().color(QPalette::WindowText), QColor(Qt::white));  // light on the dark band
    b->cekNilai->setChecked(true);
    // setChecked() changes the tick and the handler then shows the score grid; the test calls
    // both, as a user's click would do in one go.
    b->cekNilaiClick();
    QVERIFY(b->GridNilai->isVisibleTo(b));
    QVERIFY(selectKey(b->Grid, id));
    b->GridClick();
    const plat::StringGrid *g = b->GridNilai;
    QCOMPARE(columnTexts(g, TCamaruScores::SubjectCol),
             (QStringList{QStringLiteral(" BAHASA INDONESIA"), QStringLiteral(" BAHASA INGGRIS"),
                          QStringLiteral(" MATEMATIKA DASAR"), QStringLiteral("    Rata - Rata : ")}));
    // A subject without a score counts as 0: (0 + 80 + 65.5) / 3 = 48.5. Over the two scored
    // subjects alone it would be 72.75, and with the inactive one as a fourth 52.75.
    QCOMPARE(columnTexts(g, TCamaruScores::ScoreCol),
             (QStringList{QString(), QStringLiteral("80"), QStringLiteral("65.5"), QStringLiteral("48.5")}));
    // Row 0 is the heading and rows 1 to 3 are the subjects, so row 4 is the average.
    QCOMPARE(g->currentRow(), 4);
    QCOMPARE(g->colWidth(TCamaruScores::IdCol), 0);

    // Without a subject the average reads 0.
    f.db->exec(QStringLiteral("update tbl_materiujiancamaru set f_aktif = 0"));
    // With no active subject there is nothing to divide by; the grid keeps the average row alone
    // and shows 0 in it.
    b->LoadScores();
    QCOMPARE(columnTexts(g, TCamaruScores::ScoreCol), QStringList{QStringLiteral("0")});
}

void TestAdmissions::tickedRowsPrintOneReceiptEach()
{
    // Takes the print jobs as text for as long as it lives, so it is created before the first
    // print.
    testsupport::RecordingPrinter printer;
    // Entered in mixed case on purpose: the receipt is expected to print the name in capitals.
    insertApplicant(QStringLiteral("7001"), QStringLiteral("Ayu Lestari"), QStringLiteral("f_hargabeli"), QStringLiteral("350000"));
    insertApplicant(QStringLiteral("7002"), QStringLiteral("BAYU"), QStringLiteral("f_hargabeli"), QStringLiteral("300000"));
    insertApplicant(QStringLiteral("7003"), QStringLiteral("CANDRA"), QStringLiteral("f_hargabeli"), QStringLiteral("1250000"));
    insertApplicant(QStringLiteral("7004"), QStringLiteral("DIMAS"), QStringLiteral("f_hargabeli"), QStringLiteral("350000"));
    auto *b = openBrowse();
    b->edtFilterNama->setText(QStringLiteral("700"));
    b->btnBrowseClick();
    // No tick prints nothing.
    b->btnCetakClick();
    QCOMPARE(printer.jobs.size(), 0);
    // Three of the four listed applicants are ticked; the fourth shows that printing goes by the
    // ticks and not by the whole list.
    for (int row : {1, 2, 3})
        b->Grid->setChecked(TfrmCamaru::TickCol, row, true);
    b->btnCetakClick();
    QCOMPARE(f.recorded(QStringLiteral("print")).size(), 3);  // a printer dialog for each
    QCOMPARE(printer.jobs.size(), 3);
    // The date is taken from the server's clock, as on the receipt, so a workstation with another
    // date does not fail the test.
    const QString today = fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY"), ServerNow());
    const QStringList names{QStringLiteral("AYU LESTARI"), QStringLiteral("BAYU"), QStringLiteral("CANDRA")};
    for (int i = 0; i < 3; ++i) {
        const QString text = printer.jobs[i].pageTexts.join(QLatin1Char('\n'));
        QVERIFY2(text.contains(names[i]), qPrintable(text));
        // The jobs come in grid order, so job i belongs to form number 7001 + i and to names[i].
        QVERIFY(text.contains(QStringLiteral("700%1").arg(i + 1)));
        QVERIFY(text.contains(QStringLiteral("2026/2027")));
        QVERIFY(text.contains(today));
    }
    // The ticks stay.
    QVERIFY(b->Grid->isChecked(TfrmCamaru::TickCol, 3));
    QVERIFY(!b->Grid->isChecked(TfrmCamaru::TickCol, 4));

    // The third receipt as printed, against its reference (the server's date stands as [TANGGAL]).
    QString third = printer.jobs[2].pageTexts.join(QLatin1Char('\n'));
    // The day's date is swapped for a fixed mark; without that the reference would match on a
    // single day.
    third.replace(today, QStringLiteral("[TANGGAL]"));
    QFile reference(QStringLiteral(RUV_TEST_SOURCE_DIR "/data/rptPMBUang.txt"));
    // With this variable set, the reference is rewritten from the current output and then compared
    // with itself, so such a run passes whatever was printed. Read the new file before keeping it.
    if (qEnvironmentVariableIsSet("RUV_WRITE_REFERENCE")) {
        QVERIFY(reference.open(QIODevice::WriteOnly));
        reference.write(third.toUtf8());
        reference.close();
    }
    QVERIFY(reference.open(QIODevice::ReadOnly));
    QCOMPARE(third, QString::fromUtf8(reference.readAll()));
}

void TestAdmissions::pictures()
{
    const QString number = QStringLiteral("202600003");  // a photo and test scores
    // The browse opens on this applicant's own class list; under another one the number would not
    // be found.
    auto *b = openBrowse(f.scalar(QStringLiteral("select f_daftarkelas_id from tbl_camaru where f_nomorformulir = '%1'")
                                      .arg(number)).toInt());
    QCOMPARE(f.scalar(QStringLiteral("select f_fotocamaru is not null from tbl_camaru where f_nomorformulir = '%1'").arg(number)),
             QStringLiteral("t"));
    b->resize(1400, 640);
    b->show();
    b->cekNilai->setChecked(true);
    b->cekNilaiClick();
    b->btnBrowseClick();
    QVERIFY(selectKey(b->Grid, idOf(number)));
    // Selecting the cell brings up the photo and the click after it the scores, so both are in the
    // picture when it is taken.
    b->GridSelectCell(1, b->Grid->currentRow());
    b->GridClick();
    // Guards against a score grid squeezed to a sliver in the saved picture.
    QVERIFY(b->GridNilai->width() > 200);
    QVERIFY(testsupport::saveShot(b->grab(), QStringLiteral("admission-browse.png"), m_root->path()));
    editApplicant(b, number, [&](TfrmCamaru1 *d) {
        d->resize(900, 680);
        // Each entry pairs the handler that shows a page with the name used for its picture file.
        // The fourth button comes before the third, so the order of the pages is not that of the
        // button numbers.
        const std::pair<void (TfrmCamaru1::*)(), const char *> pages[] = {
            {&TfrmCamaru1::Button1Click, "akademik"},
            {&TfrmCamaru1::Button2Click, "pribadi"},
            {&TfrmCamaru1::Button4Click, "keluarga"},
            {&TfrmCamaru1::Button3Click, "histori"}};
        for (const auto &[show, name] : pages) {
            (d->*show)();
            QVERIFY(testsupport::saveShot(d->grab(), QStringLiteral("admission-entry-%1.png").arg(QString::fromLatin1(name)),
                                          m_root->path()));
        }
    });
}

// Supplies main() with a QApplication, which the widgets need. The moc include below it is
// required because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestAdmissions)
#include "test_admissions.moc"
