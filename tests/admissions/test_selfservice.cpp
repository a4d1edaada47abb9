// Admissions after the entry: the applicants' own biodata form (search by form number and
// intake, the required fields, what a save keeps), the test card and exemption letter, and the
// acceptance screen with its score entry and acceptance run.

#include "admissions/camaruscores.h"
#include "admissions/intakeoffice.h"
#include "admissions/registerforms.h"
#include "admissions/unitCamaruByCalon.h"
#include "admissions/unitCamaruCetakKartuUjian.h"
#include "admissions/unitCamaruNilai.h"
#include "core/fieldslots.h"
#include "core/fillers.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "lookup/lookupregistry.h"
#include "platform/columncombo.h"
#include "platform/dberror.h"
#include "platform/query.h"
#include "tests/refdata/refdatafixture.h"
#include "tests/support/keyboard.h"
#include "tests/support/photoshell.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/shots.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// The intake the windows are expected to open with. completeApplicant and the default years of
// idOf and find spell 2026 out on their own, so a change here has to be made there too.
const QString kSelfServiceIntake = QStringLiteral("2026");

// The text of a printed page with the server's date standing as [TANGGAL], against its
// reference file (RUV_WRITE_REFERENCE rewrites the file).
void compareSlipWithReference(QString text, const QString &file)
{
    // The date is replaced both when the reference is written and when it is compared, so the
    // stored file does not go stale the next day.
    text.replace(fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY"), ServerNow()), QStringLiteral("[TANGGAL]"));
    QFile reference(QStringLiteral(RUV_TEST_SOURCE_DIR "/data/") + file);
    // In write mode the run goes on to read back what it has just written. The close is needed
    // first, because QFile refuses to open a file that is already open.
    if (qEnvironmentVariableIsSet("RUV_WRITE_REFERENCE")) {
        QVERIFY(reference.open(QIODevice::WriteOnly));
        reference.write(text.toUtf8());
        reference.close();
    }
    QVERIFY(reference.open(QIODevice::ReadOnly));
    // The file is opened without text translation, so line endings and trailing blanks count as
    // differences. A failed check returns from this helper only; the calling test is marked as
    // failed but runs on.
    QCOMPARE(text, QString::fromUtf8(reference.readAll()));
}

// Types into a grid cell as the operator does and leaves it with Enter.
void typeIntoSelfServiceCell(plat::StringGrid *grid, int col, int row, const QString &keys)
{
    grid->setCurrentCell(col, row);
    // The grid takes the column first and the model takes the row first, so the two calls name the
    // same cell in opposite order.
    grid->edit(grid->model()->index(row, col));
    // The open cell editor is a child of the viewport. The search takes the first line edit it
    // finds, so it relies on no earlier editor still being there.
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->selectAll();
    // With everything selected, the first typed key replaces the old text. An empty text has no
    // first key, so Backspace has to remove the selection; otherwise Enter would commit the old
    // value.
    if (keys.isEmpty())
        QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, keys);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    // A view disposes of a closed editor with deleteLater, and processEvents alone need not carry
    // that out. Forcing it here keeps the next call from finding the old editor.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Drives the admissions windows against a fixture database and checks each step twice: in the
// dialogs and print jobs that were recorded, and in the rows the server then holds. A test usually
// seeds applicants with completeApplicant, opens a window through the fixture, and either calls
// its handlers directly or sends real key events where typing itself matters. Several tests change
// a row behind an open window to prove that a save touches only what its user decided. Fixture,
// photo folder and shell are set up anew around each test and each data row, so no test may count
// on what another one left.
class TestSelfService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once for the whole class, before the first init, whereas the fixture is set up again
    // for each data row.
    void initTestCase() { RegisterAdmissionsForms(); }
    void init();
    void cleanup();

    // Own biodata
    void searchByNumberAndIntake_data();
    void searchByNumberAndIntake();
    void changingTheNumberDropsTheApplicant();
    void requiredFields_data();
    void requiredFields();
    void saveKeepsWhatTheFormDoesNotShow();
    void saveKeepsAnOfficeChangeMadeMeanwhile();
    // Test card and exemption letter
    void exemptionAcceptsAndPrintsTheLetter();
    void testCardWritesRoomAndDate();
    void acceptedAndStudentsGetNoCard_data();
    void acceptedAndStudentsGetNoCard();
    // Scores and acceptance
    void nameFilterNeedsThreeCharacters();
    void classListShowsItsNameAndOpensWhole();
    void acceptanceRunWritesOnlyChangedDecisions();
    void acceptanceIsStoredOnlyOverTheLoadedFlag_data();
    void acceptanceIsStoredOnlyOverTheLoadedFlag();
    void acceptanceRunPassesOverAnApplicantReRegisteredMeanwhile_data();
    void acceptanceRunPassesOverAnApplicantReRegisteredMeanwhile();
    void studentsKeepTheirAcceptance();
    void scoresAreStoredAsTyped();
    void scoresShowForTheApplicantChosen_data();
    void scoresShowForTheApplicantChosen();
    void pictures();

private:
    // An applicant of the 2026 intake with everything the own form requires; returns its id.
    QString completeApplicant(const QString &number, const QString &more = {}, const QString &values = {});
    // The intake belongs to the key, since a form number is looked up within its year. Both values
    // are put into the SQL text, the year without quotes, so it has to be a plain number.
    QString idOf(const QString &number, const QString &year = QStringLiteral("2026")) const
    {
        return f.scalar(QStringLiteral("select f_camaru_id from tbl_camaru where f_nomorformulir = '%1' and "
                                       "f_angkatan = %2")
                            .arg(number, year));
    }
    // Takes any SQL expression over the applicant's row, so a test can compare many columns in one
    // string with concat_ws. That function skips nulls without leaving a separator, so a null
    // column shifts the rest of the string.
    QString column(const QString &id, const QString &expression) const
    {
        return f.scalar(QStringLiteral("select %1 from tbl_camaru where f_camaru_id = %2").arg(expression, id));
    }
    TfrmCamaruByCalon *openOwnForm();
    // Leaves the form as after a search by hand: intake first, then number, then OK. The number
    // has to be set before OK, because changing it afterwards drops the applicant that was found.
    void find(TfrmCamaruByCalon *form, const QString &number, const QString &year = QStringLiteral("2026"));
    // Opens the acceptance window as the supervisor, whose name and id are set before the window
    // is created, then lists class list 1 with the given filter. A filter under three characters
    // is refused, and the window comes back with an empty list.
    TfrmCamaruNilai *openAcceptance(const QString &filter);

    RefdataFixture f;
    testsupport::PhotoShell m_shell{QStringLiteral(RUV_TEST_SOURCE_DIR "/../../app/bitmap/header.jpg")};
    // Holds the photo folder that gFotoDir points into. Each init makes a new one, so photo files
    // do not carry over between tests.
    std::unique_ptr<QTemporaryDir> m_root;
};

void TestSelfService::init()
{
    f.setUp();
    m_root = std::make_unique<QTemporaryDir>();
    QDir root(m_root->path());
    root.mkpath(QStringLiteral("foto"));
    gFotoDir = m_root->filePath(QStringLiteral("foto")) + QLatin1Char('/');
    gReportDir = QStringLiteral(RUV_TEST_SOURCE_DIR "/../../report/");
    // Mixed case on purpose: searchByNumberAndIntake expects the form to show the name in
    // capitals.
    gUniversityName = QStringLiteral("Universitas Ruvolinta");
    SetShell(&m_shell);
}

void TestSelfService::cleanup()
{
    // The shell pointer is withdrawn before the fixture is taken down, and the folder goes last,
    // so gFotoDir still names an existing place while the fixture closes.
    SetShell(nullptr);
    f.tearDown();
    m_root.reset();
}

// Inserts one row that passes all the required-field checks of the own form. Extra columns come in
// pairs: more "f_statusterima" with values "1" appends ", f_statusterima" to the column list and
// ", 1" to the values. Both lists need the same length and order, and a column already in the
// statement cannot be named again, which is why tests change the wave with a later update.
QString TestSelfService::completeApplicant(const QString &number, const QString &more, const QString &values)
{
    // The three cities get different ids, 12, 13 and 14, so a form that mixes them up is noticed.
    // The school major is picked from those belonging to the type of school 4, so that school and
    // major agree.
    f.db->exec(QStringLiteral(
                   "insert into tbl_camaru (f_nomorformulir, f_nama, f_progdi_id, f_angkatan, f_daftarkelas_id, "
                   "f_jalurmasuk, f_kurikulum, f_gelombang, f_tglbeliformulir, f_hargabeli, f_kabupaten_id, "
                   "f_alamat, f_norumah, f_kodert, f_koderw, f_kotacamaru, f_telepon, f_namaayah, f_namaibu, "
                   "f_alamatortu, f_norumahortu, f_kodertortu, f_koderwortu, f_kotaorangtua, f_teleponortu, "
                   "f_smu_id, f_jurusansmu_id, f_thnlulussmu, f_jumlahsttb, f_pelajaransttbsmu, f_noijasahsmu, "
                   "f_tglijasahsmu, f_nemsmu, f_pelajarannemsmu, f_statusterdaftarpts, f_relasiruvo, "
                   "f_pilihancarabayar, f_fotocamaru%1) "
                   "values ('%2', 'CALON MANDIRI', 1, 2026, 1, '0', 2024, 2, '2026-02-10', 350000, 12, 'JL. ASIA "
                   "AFRIKA', '12', '003', '004', 13, '0224201234', 'AYAH MANDIRI', 'IBU MANDIRI', 'JL. ASIA AFRIKA', "
                   "'12', '003', '004', 14, '0224201234', 4, (select min(f_jurusansmu_id) from tbl_jurusansmu where "
                   "f_jenissmu_id = (select f_jenissmu_id from tbl_smu where f_smu_id = 4)), 2025, '81', 12, "
                   "'DN-02 Ma 0001', '2025-06-02', '48', 6, 2, 3, 6, decode('ffd8ffe0', 'hex')%3)")
                   .arg(more.isEmpty() ? QString() : QStringLiteral(", ") + more, number,
                        values.isEmpty() ? QString() : QStringLiteral(", ") + values));
    // Looks the row up with idOf's default year, which has to match the 2026 in the insert above.
    return idOf(number);
}

TfrmCamaruByCalon *TestSelfService::openOwnForm()
{
    auto *form = f.open<TfrmCamaruByCalon>();
    form->resize(1000, 700);
    form->show();
    return form;
}

void TestSelfService::find(TfrmCamaruByCalon *form, const QString &number, const QString &year)
{
    // Choosing the year in code does not stand for the operator's click, so the click handler is
    // called after it.
    SelectComboByText(form->lblAngkatan, year);
    form->lblAngkatanClick();
    form->edtNoPendaftaran->setText(number);
    form->btnOKClick();
}

// ---- own biodata

void TestSelfService::searchByNumberAndIntake_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("name");  // empty: not found
    QTest::newRow("a number of this intake") << "8801" << "2026" << "CALON MANDIRI";
    QTest::newRow("a number of another intake, in this one") << "8802" << "2026" << "";
    QTest::newRow("the same number with its own year") << "8802" << "2025" << "CALON LAMA";
    QTest::newRow("an unknown number") << "99999" << "2026" << "";
    // The field drops the letters, so "88a0x1" becomes 8801 and finds the first applicant.
    QTest::newRow("letters are not typed") << "88a0x1" << "2026" << "CALON MANDIRI";
}

void TestSelfService::searchByNumberAndIntake()
{
    QFETCH(QString, typed);
    QFETCH(QString, year);
    QFETCH(QString, name);
    const QString own = completeApplicant(QStringLiteral("8801"));
    // Only four columns are filled: a bare row must be found as well, since completeness is
    // checked on saving and not on searching.
    f.db->exec(QStringLiteral("insert into tbl_camaru (f_nomorformulir, f_nama, f_progdi_id, f_angkatan) "
                              "values ('8802', 'CALON LAMA', 1, 2025)"));
    auto *form = openOwnForm();
    QCOMPARE(form->lblAngkatan->currentText(), kSelfServiceIntake);
    QCOMPARE(form->lblUniversitas->text(), QStringLiteral("UNIVERSITAS RUVOLINTA"));
    QVERIFY(!form->boxPendaftaran->isEnabled());

    SelectComboByText(form->lblAngkatan, year);
    form->lblAngkatanClick();
    QCOMPARE(form->edtTahunmasuk->text(), year);
    // Sent as key events, because setText would bypass the field's input filter and the row with
    // letters would prove nothing.
    QTest::keyClicks(form->edtNoPendaftaran, typed);
    form->btnOKClick();
    if (name.isEmpty()) {
        // A failed search must leave the form ready for another try: OK stays enabled, the biodata
        // box stays locked, and no applicant id is kept.
        QCOMPARE(f.dialogs->messages(),
                 QStringList{QStringLiteral("NOMOR PENDAFTARAN  TIDAK ADA DALAM DATABASE \r\nCOBA LAGI ...")});
        QVERIFY(!form->boxPendaftaran->isEnabled());
        QVERIFY(form->btnOK->isEnabled());
        QCOMPARE(form->ApplicantId(), QString());
        QCOMPARE(form->edtNama->text(), QString());
        return;
    }
    QCOMPARE(f.dialogs->messages(), QStringList());
    QCOMPARE(form->edtNama->text(), name);
    // Uses the text left in the field instead of the typed one, since "88a0x1" itself is no form
    // number.
    QCOMPARE(form->ApplicantId(), idOf(form->edtNoPendaftaran->text(), year));
    QVERIFY(form->boxPendaftaran->isEnabled());
    // After a hit the search controls are locked, so the applicant cannot be swapped while his
    // data is being edited.
    QVERIFY(!form->btnOK->isEnabled());
    QVERIFY(!form->edtNoPendaftaran->isEnabled());
    QVERIFY(!form->lblAngkatan->isEnabled());
    // The academic data is shown but cannot be changed.
    for (QWidget *academic : std::initializer_list<QWidget *>{form->cmbJurusan, form->cmbGelombang, form->edtKurikulum,
                                                             form->cmbJalurMasuk, form->edtTglFormulir})
        QVERIFY(!academic->isEnabled());
    QVERIFY(form->edtAlamatTinggal->isEnabled());
    // Only the complete applicant has these values; the 2025 row was inserted without a wave and
    // without cities.
    if (year == kSelfServiceIntake) {
        QCOMPARE(form->ApplicantId(), own);
        QCOMPARE(form->cmbGelombang->currentText(), QStringLiteral("2"));
        // A lookup field keeps the id of the chosen record in its tag; 14 is the parents' city
        // that completeApplicant stored.
        QCOMPARE(FieldTag(form->edtKotaOrtu), 14);
        QCOMPARE(form->edtStatusDiTerima->text(), QStringLiteral("BELUM DITERIMA"));
    }
}

void TestSelfService::changingTheNumberDropsTheApplicant()
{
    completeApplicant(QStringLiteral("8801"));
    auto *form = openOwnForm();
    find(form, QStringLiteral("8801"));
    QVERIFY(!form->ApplicantId().isEmpty());
    // The search has locked the field, so the test unlocks it by hand to reach the reaction to a
    // changed number.
    form->edtNoPendaftaran->setEnabled(true);
    form->edtNoPendaftaran->setText(QStringLiteral("8802"));
    QCOMPARE(form->ApplicantId(), QString());
    QCOMPARE(form->edtNama->text(), QString());
    // Tag 0 means that no city is chosen. The id has to go together with the visible text, or the
    // previous applicant's city would stay behind in an empty-looking field.
    QCOMPARE(FieldTag(form->edtKotaLahir), 0);
    QVERIFY(!form->boxPendaftaran->isEnabled());

    // "&Batal" goes back to the search too.
    form->edtNoPendaftaran->setText(QStringLiteral("8801"));
    form->btnOKClick();
    QVERIFY(!form->ApplicantId().isEmpty());
    form->btnKeluarClick();
    QCOMPARE(form->edtNoPendaftaran->text(), QString());
    QCOMPARE(form->ApplicantId(), QString());
    QVERIFY(form->btnOK->isEnabled());
    QVERIFY(form->edtNoPendaftaran->isEnabled());
    QVERIFY(form->lblAngkatan->isEnabled());
}

void TestSelfService::requiredFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");  // "tag0": a lookup without a choice
    QTest::addColumn<QString>("refusal");
    // Each entry pairs a field with the start of its refusal. The spaces count: "NAMA ANDA " ends
    // in one, so its message reads "NAMA ANDA  WAJIB DIISI " with two in the middle.
    const std::pair<const char *, const char *> edits[] = {
        {"edtNama", "NAMA ANDA "},
        {"edtAlamatTinggal", "ALAMAT TEMPAT TINGGAL "},
        {"edtNoTinggal", "NO RUMAH TEMPAT TINGGAL"},
        {"edtRTTinggal", "RT TEMPAT TINGGAL"},
        {"edtRWTinggal", "RW TEMPAT TINGGAL"},
        {"edtTeleponTinggal", "NO TELEPON TEMPAT TINGGAL"},
        {"edtNamaAyah", "NAMA AYAH"},
        {"edtNamaIbu", "NAMA IBU"},
        {"edtAlamatOrtu", "ALAMAT ORANG TUA"},
        {"edtNoOrtu", "NO RUMAH ORTU"},
        {"edtRTOrtu", "NO RT ORTU"},
        {"edtRWortu", "NO RW ORTU"},
        {"edtTeleponOrtu", "NO TELEPON ORANG TUA"},
        {"edtThnLulusSMU", "TAHUN LULUS SMU"},
        {"edtSTTBNilai", "NILAI STTB"},
        {"edtMPSTTB", "JUMLAH MATA PELAJARAN STTB"},
        {"edtNoIjazahSMU", "NO IJAZAH SMU"},
        {"edtNilaiNEMSMU", "NILAI NEM SMU"},
        {"edtMPNEMSMU", "JUMLAH MATAPELAJARAN NEM SMU"},
    };
    for (const auto &[field, hint] : edits) {
        QTest::addRow("%s empty", field) << field << "" << QString::fromLatin1(hint) + " WAJIB DIISI ";
        // A zero counts as not filled in, even with blanks around it. With the row above, each of
        // the 19 fields is tested twice.
        QTest::addRow("%s \"0\"", field) << field << " 0 " << QString::fromLatin1(hint) + " WAJIB DIISI ";
    }
    // For these fields the id in the tag decides, not the text, so the test takes the choice away
    // by setting the tag to 0.
    const std::pair<const char *, const char *> lookups[] = {
        {"edtKotaLahir", "KOTA LAHIR"},
        {"edtKotaTinggal", "KOTA TEMPAT TINGGAL"},
        {"edtKotaOrtu", "KOTA  ORANGTUA TINGGAL"},
        {"edtSMU", "SMU ASAL"},
    };
    for (const auto &[field, hint] : lookups)
        QTest::addRow("%s not chosen", field) << field << "tag0" << QString::fromLatin1(hint) + " WAJIB DIISI ";
    QTest::newRow("school major \"-\"") << "cmbJurusanSMU" << "-" << "JURUSAN SMU WAJIB DIISI ";
    // Today and yesterday are the two sides of the limit: a diploma has to be dated before the
    // current day.
    QTest::newRow("diploma dated today") << "edtTanggalIjazahSMU" << "today" << "TANGGAL IJAZAH WAJIB DIISI ";
    QTest::newRow("diploma dated yesterday") << "edtTanggalIjazahSMU" << "yesterday" << "";
    // The value is the position in the combo: 1 stands for never registered elsewhere, 0 for
    // registered. Transfer data is left out only when this goes together with entry path 0, which
    // completeApplicant stores.
    QTest::newRow("path 0, never registered: no transfer data") << "cmbPindahanPTAsal" << "1" << "";
    QTest::newRow("registered elsewhere: the university first") << "cmbPindahanPTAsal" << "0"
                                                                << "PERGURUAN TINGGI ASAL WAJIB DIISI ";
    // The entry path alone is enough to ask for the transfer data, although the applicant is still
    // marked as never registered elsewhere.
    QTest::newRow("another path: the university first") << "cmbJalurMasuk" << "3" << "PERGURUAN TINGGI ASAL WAJIB DIISI ";
    // "transfer" is no widget name but a mark for the branch in requiredFields that fills in all
    // the transfer fields except the one named in the second column.
    QTest::newRow("transfer without its department") << "transfer" << "department"
                                                     << "JURUSAN ASAL PINDAHAN WAJIB DIISI ";
    QTest::newRow("transfer NIM \"0\"") << "transfer" << "nim" << "NIM ASAL PT PINDAHAN WAJIB DIISI ";
    QTest::newRow("transfer without the entry year") << "transfer" << "year" << "TAHUN MASUK PADA PT PINDAHAN WAJIB DIISI ";
    QTest::newRow("transfer without the diploma") << "transfer" << "diploma" << "NO IJAZAH ASAL PT WAJIB DIISI ";
    QTest::newRow("transfer complete") << "transfer" << "" << "";
}

void TestSelfService::requiredFields()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, refusal);
    // Adds a major named "-" for the type of school 4, so that the row "school major" has such an
    // entry to choose.
    f.db->exec(QStringLiteral("insert into tbl_jurusansmu (f_jenissmu_id, f_kodejurusan, f_namajurusan) "
                              "select f_jenissmu_id, 'XX', '-' from tbl_smu where f_smu_id = 4"));
    const QString id = completeApplicant(QStringLiteral("8801"));
    // The update time serves as proof of a save: it must change when the data is taken and stay
    // the same when it is refused.
    const QString before = column(id, QStringLiteral("f_tanggalupdate"));
    auto *form = openOwnForm();
    find(form, QStringLiteral("8801"));
    // Finds nothing for "transfer", so the pointer is null until that branch sets it. In the
    // complete case it stays null, which does no harm because the accepting path returns before
    // using it.
    QWidget *target = form->findChild<QWidget *>(field);
    if (field == QLatin1String("transfer")) {
        form->cmbPindahanPTAsal->setCurrentIndex(0);
        SetFieldTag(form->edtNamaPTAsal, 1);
        // Every transfer field but the one under test gets a good value, so only one refusal is
        // possible. With "nim", for example, the NIM becomes "0" while university, department,
        // year and diploma are filled.
        SetFieldTag(form->edtJurusanPTAsal, value == QLatin1String("department") ? 0 : 1);
        form->edtNIMPT->setText(value == QLatin1String("nim") ? QStringLiteral("0") : QStringLiteral("1124007"));
        form->edtThnMasukPTAsal->setText(value == QLatin1String("year") ? QString() : QStringLiteral("2024"));
        form->edtNoIjazahPTAsal->setText(value == QLatin1String("diploma") ? QString() : QStringLiteral("PT-1"));
        const std::pair<QString, QWidget *> missing[] = {{QStringLiteral("department"), form->edtJurusanPTAsal},
                                                         {QStringLiteral("nim"), form->edtNIMPT},
                                                         {QStringLiteral("year"), form->edtThnMasukPTAsal},
                                                         {QStringLiteral("diploma"), form->edtNoIjazahPTAsal}};
        for (const auto &[which, w] : missing)
            if (which == value)
                target = w;
    } else if (field == QLatin1String("cmbPindahanPTAsal")) {
        form->cmbPindahanPTAsal->setCurrentIndex(value.toInt());
        // The focus is expected on the first field that is missing, not on the combo that made it
        // required.
        target = form->edtNamaPTAsal;
    } else if (field == QLatin1String("cmbJalurMasuk")) {
        SelectColumnComboByKey(form->cmbJalurMasuk, value);  // as if the staff had entered another path
        target = form->edtNamaPTAsal;
    } else if (field == QLatin1String("cmbJurusanSMU")) {
        // The enter handler runs first, as it would when the operator moves into the combo. Column
        // 2 then confirms that the last entry really is the "-" added above.
        form->cmbJurusanSMUEnter();
        form->cmbJurusanSMU->setCurrentIndex(form->cmbJurusanSMU->count() - 1);
        QCOMPARE(form->cmbJurusanSMU->columnText(2), value);
    } else if (field == QLatin1String("edtTanggalIjazahSMU")) {
        form->edtTanggalIjazahSMU->setDate(QDate::currentDate().addDays(value == QLatin1String("today") ? 0 : -1));
    } else if (value == QLatin1String("tag0")) {
        SetFieldTag(target, 0);
    } else {
        // The cast holds because the remaining rows of the data table all name line edits. A new
        // row for another kind of widget needs its own branch above.
        static_cast<QLineEdit *>(target)->setText(value);
    }
    form->btnSimpanClick();
    if (refusal.isEmpty()) {
        QCOMPARE(f.dialogs->messages(), QStringList());
        // A completed save asks one question, whether to go on editing; a refused one gives only
        // the refusal.
        QCOMPARE(f.recorded(QStringLiteral("question")).size(), 1);
        QVERIFY(column(id, QStringLiteral("f_tanggalupdate")) != before);
        return;
    }
    QCOMPARE(f.dialogs->messages(), QStringList{refusal});
    // This asks the form for its own focus widget, which Qt keeps even when the window is not the
    // active one, so the check does not depend on the desktop.
    QCOMPARE(form->focusWidget(), target);
    QVERIFY(form->boxPendaftaran->isEnabled());  // still editing
    QCOMPARE(column(id, QStringLiteral("f_tanggalupdate")), before);
}

void TestSelfService::saveKeepsWhatTheFormDoesNotShow()
{
    // A wave the intake no longer offers and a reduction: neither can be shown, both stay.
    f.db->exec(QStringLiteral("insert into tbl_reduksi values (5, 'REDUKSI ALUMNI', 10, 0)"));
    const QString id = completeApplicant(QStringLiteral("8801"), QStringLiteral("f_reduksi_id, f_jurusanasalpts, f_userinput"),
                                         QStringLiteral("5, 'TEKNIK MESIN', 'petugas'"));
    // The wave is already in the insert's column list, so it can only be changed afterwards.
    f.db->exec(QStringLiteral("update tbl_camaru set f_gelombang = 7, f_statusterima = 1 where f_camaru_id = ") + id);
    // The columns the applicant has no say in, joined into one string, so that a single comparison
    // covers them after each save.
    const QString kept = QStringLiteral(
        "concat_ws('|', f_nomorformulir, f_progdi_id, f_daftarkelas_id, f_semestermasuk, f_angkatan, f_jalurmasuk, "
        "f_kurikulum, f_lokasikampus_id, f_waktukuliah, f_lokasidaftar_id, f_gelombang, f_tglbeliformulir, f_hargabeli, "
        "f_relasiruvo, f_pilihancarabayar, f_reduksi_id, f_userinput, f_statusterima, encode(f_fotocamaru, 'hex'))");
    const QString before = column(id, kept);
    // Makes sure that the seeded values really are in the string. Otherwise nulls, which concat_ws
    // skips, would compare equal before and after and prove nothing.
    QVERIFY(before.contains(QStringLiteral("|7|2026-02-10|350000|3|6|5|petugas|1|ffd8ffe0")));
    auto *form = openOwnForm();
    find(form, QStringLiteral("8801"));
    // Wave 7 has no entry in the combo, so nothing is selected. The save must not take this for a
    // cleared wave.
    QCOMPARE(form->cmbGelombang->currentIndex(), -1);
    form->edtNamaAyah->setText(QStringLiteral("AYAH BARU"));
    form->edtEmail->clear();
    // The answer has to be queued before the save, because the question is asked while the handler
    // is still running.
    f.dialogs->questionAnswers.enqueue(true);  // OK: go on changing
    form->btnSimpanClick();
    QCOMPARE(f.dialogs->messages(), QStringList());
    QCOMPARE(f.recorded(QStringLiteral("question")),
             QStringList{QStringLiteral("Terima Kasih, Biodata Anda Telah DiSimpan \r Apakah Anda Ingin Merubah Data "
                                        "ini Lagi ?")});
    QCOMPARE(f.dialogs->entries.last().buttons, QStringLiteral("OK/No"));
    QCOMPARE(column(id, kept), before);
    // The cleared e-mail is stored as "0", and so is the former department, as this applicant
    // counts as never registered elsewhere. The save also stamps workstation and user, while
    // f_userinput, compared above, keeps the name of the one who entered the applicant.
    QCOMPARE(column(id, QStringLiteral("concat_ws('|', f_namaayah, f_email, f_jurusanasalpts, f_komputer, f_username)")),
             QStringLiteral("AYAH BARU|0|0|WS-TEST-07|tester"));
    QCOMPARE(form->ApplicantId(), id);
    QVERIFY(form->boxPendaftaran->isEnabled());

    // No: the form is ready for the next applicant.
    f.dialogs->questionAnswers.enqueue(false);
    form->btnSimpanClick();
    QCOMPARE(form->ApplicantId(), QString());
    QCOMPARE(form->edtNoPendaftaran->text(), QString());
    QVERIFY(!form->boxPendaftaran->isEnabled());
    QVERIFY(form->btnOK->isEnabled());
    QCOMPARE(column(id, kept), before);
}

void TestSelfService::saveKeepsAnOfficeChangeMadeMeanwhile()
{
    const QString id = completeApplicant(QStringLiteral("8801"));
    auto *form = openOwnForm();
    find(form, QStringLiteral("8801"));
    // While the applicant types, the office moves him to another programme, path and wave.
    const QString academic = QStringLiteral("concat_ws('|', f_progdi_id, f_jalurmasuk, f_gelombang, f_daftarkelas_id)");
    f.db->exec(QStringLiteral("update tbl_camaru set f_progdi_id = (select max(f_progdi_id) from tbl_progdi), "
                              "f_jalurmasuk = '1', f_gelombang = 3 where f_camaru_id = ") + id);
    // Read back from the row, because the update chose the programme with max() and the test does
    // not know its id. The form still holds programme 1, path 0 and wave 2; writing those would
    // undo the move.
    const QString moved = column(id, academic);
    form->edtNamaAyah->setText(QStringLiteral("AYAH BARU"));
    f.dialogs->questionAnswers.enqueue(false);
    form->btnSimpanClick();
    QCOMPARE(f.dialogs->messages(), QStringList());
    QCOMPARE(column(id, QStringLiteral("f_namaayah")), QStringLiteral("AYAH BARU"));
    QCOMPARE(column(id, academic), moved);
}

// ---- test card and exemption letter

void TestSelfService::exemptionAcceptsAndPrintsTheLetter()
{
    // Has to exist before the print button is used, since it collects the pages the test reads
    // afterwards.
    testsupport::RecordingPrinter printer;
    const QString id = completeApplicant(QStringLiteral("8801"));
    auto *d = f.open<TfrmCamaruCetakKartuUjian>();
    QCOMPARE(d->lblAngkatan->currentText(), kSelfServiceIntake);
    QVERIFY(d->rbBebas->isChecked());
    // Asks whether the group would show together with its dialog, so the answer does not depend on
    // the dialog being on screen.
    QVERIFY(!d->GrpUjian->isVisibleTo(d));
    QVERIFY(!d->btnCetak->isEnabled());
    d->edtCariFormulir->setText(QStringLiteral("8801"));
    d->btnCariClick();
    QCOMPARE(f.dialogs->messages(), QStringList());
    QCOMPARE(d->lblNama->text(), QStringLiteral("CALON MANDIRI"));
    QCOMPARE(d->lblGelombang->text(), QStringLiteral("2"));
    QCOMPARE(d->ApplicantId(), id);
    QVERIFY(d->btnCetak->isEnabled());
    d->btnCetakClick();
    // An exemption also accepts the applicant at once. An applicant who gets a test card ends with
    // "2|0" in the same columns, as testCardWritesRoomAndDate shows.
    QCOMPARE(column(id, QStringLiteral("concat_ws('|', f_jalurbebas, f_statusterima)")), QStringLiteral("1|1"));
    QCOMPARE(f.recorded(QStringLiteral("print")).size(), 1);
    QCOMPARE(printer.jobs.size(), 1);
    const QString letter = printer.jobs[0].pageTexts.join(QLatin1Char('\n'));
    QVERIFY2(letter.contains(QStringLiteral("Dinyatakan Bebas Mengikuti UMPTS-RUVO, Gel-2")), qPrintable(letter));
    QVERIFY(letter.contains(QStringLiteral("ditetapkan <RUVO> KOTA HARAPAN")));
    compareSlipWithReference(letter, QStringLiteral("rptPMB-bebas.txt"));

    // Accepted now: a second search stops there.
    d->btnCariClick();
    // The list of messages is not cleared in between, so a single entry also shows that the search
    // and the print before it gave none.
    QCOMPARE(f.dialogs->messages(), QStringList{QStringLiteral("CALON MAHASISWA TELAH DITERIMA")});
    QVERIFY(!d->btnCetak->isEnabled());
}

void TestSelfService::testCardWritesRoomAndDate()
{
    testsupport::RecordingPrinter printer;
    const QString id = completeApplicant(QStringLiteral("8801"));
    f.db->exec(QStringLiteral("update tbl_camaru set f_gelombang = 1 where f_camaru_id = ") + id);
    auto *d = f.open<TfrmCamaruCetakKartuUjian>();
    d->edtCariFormulir->setText(QStringLiteral("8801"));
    d->btnCariClick();
    d->rbUjian->setChecked(true);
    // setChecked does not emit the clicked signal, so the handler that shows the room and date
    // fields is called by hand.
    d->rbUjianClick();
    QVERIFY(d->GrpUjian->isVisibleTo(d));
    d->cmbRuang->setCurrentIndex(1);
    // Column 0 of the combo is the room's id, which is what the row stores. The printed card shows
    // the room's code instead, so the test looks that up from the id.
    const QString room = d->cmbRuang->columnText(0);
    d->edtTglUjian->setDate(QDate(2026, 6, 13));
    d->btnCetakClick();
    QCOMPARE(column(id, QStringLiteral("concat_ws('|', f_jalurbebas, f_statusterima, f_ruangujian, f_tgltest)")),
             QStringLiteral("2|0|%1|2026-06-13").arg(room));
    const QString card = printer.jobs.value(0).pageTexts.join(QLatin1Char('\n'));
    const QString code = f.scalar(QStringLiteral("select f_koderuang from tbl_ruang where f_ruang_id = ") + room);
    // The weekday is worked out from the date and written in Indonesian: 13 June 2026 is a
    // Saturday, "Sabtu".
    QVERIFY2(card.contains(QStringLiteral("JADWAL UMPTS : Sabtu 13 Juni 2026 RUANG : ") + code), qPrintable(card));
    QVERIFY(card.contains(QStringLiteral("GELOMBANG KE - 1")));
    compareSlipWithReference(card, QStringLiteral("rptPMB-ujian.txt"));

    // A reprint overwrites room and date; typing after the search disables "Cetak".
    d->edtTglUjian->setDate(QDate(2026, 6, 20));
    d->btnCetakClick();
    QCOMPARE(column(id, QStringLiteral("f_tgltest")), QStringLiteral("2026-06-20"));
    // One more typed digit makes the number 88012, so the applicant on display no longer belongs
    // to it and has to go.
    QTest::keyClicks(d->edtCariFormulir, QStringLiteral("2"));
    QVERIFY(!d->btnCetak->isEnabled());
    QCOMPARE(d->lblNama->text(), QString());
    QCOMPARE(d->ApplicantId(), QString());
}

void TestSelfService::acceptedAndStudentsGetNoCard_data()
{
    QTest::addColumn<QString>("more");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("accepted") << "f_statusterima" << "1" << "CALON MAHASISWA TELAH DITERIMA";
    QTest::newRow("a student") << "f_npm" << "'2600120001'"
                               << "CALON MAHASISWA SUDAH MENJADI MAHASISWA DENGAN NIM 2600120001";
    // With no extra column the seeded applicant stays valid, and the test searches for 8809, which
    // it has not inserted.
    QTest::newRow("unknown number") << "" << "" << "DATA CALON MAHASISWA TIDAK DITEMUKAN DENGAN NO FORMULIR = 8809";
}

void TestSelfService::acceptedAndStudentsGetNoCard()
{
    QFETCH(QString, more);
    QFETCH(QString, values);
    QFETCH(QString, refusal);
    testsupport::RecordingPrinter printer;
    const QString id = completeApplicant(QStringLiteral("8801"), more, values);
    auto *d = f.open<TfrmCamaruCetakKartuUjian>();
    d->edtCariFormulir->setText(more.isEmpty() ? QStringLiteral("8809") : QStringLiteral("8801"));
    d->btnCariClick();
    QCOMPARE(f.dialogs->messages(), QStringList{refusal});
    QVERIFY(!d->btnCetak->isEnabled());
    d->btnCetakClick();  // a disabled button's handler does nothing either
    QCOMPARE(printer.jobs.size(), 0);
    // The applicant's own row must stay as it was, even in the case where another number was
    // searched for.
    QCOMPARE(column(id, QStringLiteral("f_jalurbebas")), QStringLiteral("0"));
}

// ---- scores and acceptance

TfrmCamaruNilai *TestSelfService::openAcceptance(const QString &filter)
{
    // Every class list and programme (the lists of other users are the fillers' own matter).
    gUserName = QStringLiteral("supervisor");
    gUserId = QStringLiteral("0");
    gUserName = QStringLiteral("supervisor");
    gUserId = QStringLiteral("0");
    auto *n = f.open<TfrmCamaruNilai>();
    // completeApplicant puts its applicants into class list 1, so they appear here.
    SelectColumnComboByKey(n->cmbDaftarKelas, QStringLiteral("1"));
    n->edtFilterNama->setText(filter);
    n->btnBrowseClick();
    return n;
}

void TestSelfService::nameFilterNeedsThreeCharacters()
{
    completeApplicant(QStringLiteral("8801"));
    completeApplicant(QStringLiteral("7788"));
    // "880" now stands in the name of one applicant and in the number of the other. Both being
    // listed shows that the filter looks at both columns.
    f.db->exec(QStringLiteral("update tbl_camaru set f_nama = 'ANI 880' where f_nomorformulir = '7788'"));
    auto *n = openAcceptance(QStringLiteral("88"));
    QCOMPARE(f.dialogs->messages(), QStringList{QStringLiteral("MINIMAL 3 KARAKTER")});
    QCOMPARE(dataRows(n->Grid), 0);
    QCOMPARE(n->Grid->colCount(), 14);
    QVERIFY(n->fotoMhs == nullptr);
    n->edtFilterNama->setText(QStringLiteral("880"));
    n->btnBrowseClick();
    QCOMPARE(columnTexts(n->Grid, TfrmCamaruNilai::FormNumberCol),
             (QStringList{QStringLiteral("7788"), QStringLiteral("8801")}));
    QCOMPARE(columnTexts(n->Grid, TfrmCamaruNilai::StatusCol),
             (QStringList{QStringLiteral("BELUM DITERIMA"), QStringLiteral("BELUM DITERIMA")}));

    // A refused filter after a list: the old applicants, their ticks and scores are gone, so the
    // acceptance run has nothing to write.
    n->Grid->setChecked(TfrmCamaruNilai::TickCol, 1, true);
    // Loads the scores of the ticked applicant, so there is something for the refused filter to
    // clear.
    n->GridClick();
    QVERIFY(n->GridNilai->rowCount() > 2);
    f.dialogs->clear();
    n->edtFilterNama->setText(QStringLiteral("88"));
    n->btnBrowseClick();
    QCOMPARE(f.dialogs->messages(), QStringList{QStringLiteral("MINIMAL 3 KARAKTER")});
    QCOMPARE(dataRows(n->Grid), 0);
    // Two rows are the empty state: the header and one blank row, because the grid does not shrink
    // to its header alone.
    QCOMPARE(n->GridNilai->rowCount(), 2);
    n->btnSimpanClick();
    QCOMPARE(f.scalar(QStringLiteral("select count(*) from tbl_camaru where f_statusterima = 1 and "
                                     "f_nomorformulir in ('7788', '8801')")),
             QStringLiteral("0"));
}

void TestSelfService::acceptanceRunWritesOnlyChangedDecisions()
{
    const QString accepted = completeApplicant(QStringLiteral("8801"), QStringLiteral("f_statusterima"), QStringLiteral("1"));
    const QString toAccept = completeApplicant(QStringLiteral("8802"));
    const QString exemptMeanwhile = completeApplicant(QStringLiteral("8803"));
    auto *n = openAcceptance(QStringLiteral("880"));
    QCOMPARE(dataRows(n->Grid), 3);
    // Rows are looked up by the applicant's id, so the test does not depend on how the list is
    // sorted.
    const int acceptedRow = rowOfKey(n->Grid, accepted);
    QVERIFY(n->Grid->isChecked(TfrmCamaruNilai::TickCol, acceptedRow));
    QVERIFY(!n->Grid->isChecked(TfrmCamaruNilai::TickCol, rowOfKey(n->Grid, toAccept)));
    QVERIFY(n->GridCanEditCell(TfrmCamaruNilai::TickCol, acceptedRow));
    QVERIFY(!n->GridCanEditCell(TfrmCamaruNilai::NameCol, acceptedRow));

    // Another workstation exempts (and so accepts) an applicant after the list was loaded.
    f.db->exec(QStringLiteral("update tbl_camaru set f_jalurbebas = 1, f_statusterima = 1 where f_camaru_id = ") +
               exemptMeanwhile);
    n->Grid->setChecked(TfrmCamaruNilai::TickCol, acceptedRow, false);
    // One applicant loses the tick, one gets it, and the third is left alone. His row was loaded
    // as not accepted and is still unticked, so it counts as unchanged; writing every row would
    // set his new flag back to 0.
    n->Grid->setChecked(TfrmCamaruNilai::TickCol, rowOfKey(n->Grid, toAccept), true);
    n->btnSimpanClick();
    QCOMPARE(f.dialogs->messages(), QStringList{QStringLiteral("DATA CAMARU TELAH DISIMPAN ")});
    QCOMPARE(column(accepted, QStringLiteral("f_statusterima")), QStringLiteral("0"));
    QCOMPARE(column(toAccept, QStringLiteral("f_statusterima")), QStringLiteral("1"));
    QCOMPARE(column(exemptMeanwhile, QStringLiteral("f_statusterima")), QStringLiteral("1"));
    QCOMPARE(column(accepted, QStringLiteral("coalesce(f_komputer, '-')")), QStringLiteral("-"));  // the flag only

    // The empty list's hidden row is no applicant.
    f.dialogs->clear();
    n->edtFilterNama->setText(QStringLiteral("TIDAK ADA"));
    n->btnBrowseClick();
    QCOMPARE(dataRows(n->Grid), 0);
    n->btnSimpanClick();
    // Trying to store the blank row, which has no applicant id, would show up here as an error.
    QCOMPARE(f.dialogs->errors(), QStringList());
    QCOMPARE(f.dialogs->messages(), QStringList{QStringLiteral("DATA CAMARU TELAH DISIMPAN ")});
}

void TestSelfService::acceptanceIsStoredOnlyOverTheLoadedFlag_data()
{
    QTest::addColumn<QString>("stored");  // the flag the row holds when the decision is stored
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("hasNim");
    QTest::addColumn<bool>("written");
    QTest::newRow("accepted as loaded") << "0" << false << true << false << true;
    QTest::newRow("rejected as loaded") << "1" << true << false << false << true;
    // Both users wanted the same result, but the flag is no longer the loaded 0, so nothing is
    // written and the 1 from the other workstation stays.
    QTest::newRow("accepted elsewhere meanwhile") << "1" << false << true << false << false;
    QTest::newRow("rejected elsewhere meanwhile") << "0" << true << false << false << false;
    // The flag is still the loaded 0, so only the student number stands in the way of the write.
    QTest::newRow("re-registered meanwhile") << "0" << false << true << true << false;
}

void TestSelfService::acceptanceIsStoredOnlyOverTheLoadedFlag()
{
    QFETCH(QString, stored);
    QFETCH(bool, loaded);
    QFETCH(bool, accepted);
    QFETCH(bool, hasNim);
    QFETCH(bool, written);
    const QString id = completeApplicant(QStringLiteral("8801"), QStringLiteral("f_statusterima"), stored);
    if (hasNim)
        f.db->exec(QStringLiteral("update tbl_camaru set f_npm = '2699001' where f_camaru_id = ") + id);
    plat::Query q(DM->ZDBConn);
    // The new decision comes before the loaded flag. Both are bool, so swapping them would compile
    // without a warning. The result tells whether the row was written.
    QCOMPARE(StoreAcceptance(q, id, accepted, loaded), written);
    // A decision that is not written must leave the stored flag alone. In "rejected elsewhere
    // meanwhile" the loaded flag is 1, the row holds 0, and 0 is what remains.
    QCOMPARE(column(id, QStringLiteral("f_statusterima")), written ? QString::number(accepted ? 1 : 0) : stored);
}

void TestSelfService::acceptanceRunPassesOverAnApplicantReRegisteredMeanwhile_data()
{
    QTest::addColumn<int>("reRegistered");  // which of the three listed applicants
    QTest::newRow("first in the list") << 0;
    QTest::newRow("in the middle") << 1;
    QTest::newRow("last in the list") << 2;
}

// One applicant whose flag may no longer change must not stop the run for the others. The three
// positions matter, since a run that broke off at him would still look right when he is last.
void TestSelfService::acceptanceRunPassesOverAnApplicantReRegisteredMeanwhile()
{
    QFETCH(int, reRegistered);
    QStringList ids;
    for (const QString &number : {QStringLiteral("8801"), QStringLiteral("8802"), QStringLiteral("8803")})
        ids << completeApplicant(number, QStringLiteral("f_statusterima"), QStringLiteral("1"));
    auto *n = openAcceptance(QStringLiteral("880"));
    // Fixes the order of the list, so that index 0, 1 and 2 really mean first, middle and last.
    QCOMPARE(columnTexts(n->Grid, TfrmCamaruNilai::FormNumberCol),
             (QStringList{QStringLiteral("8801"), QStringLiteral("8802"), QStringLiteral("8803")}));
    // Another workstation re-registers one of them after the list was loaded; all three are unticked.
    f.db->exec(QStringLiteral("update tbl_camaru set f_npm = '2600120009' where f_camaru_id = ") + ids[reRegistered]);
    for (const QString &id : ids)
        n->Grid->setChecked(TfrmCamaruNilai::TickCol, rowOfKey(n->Grid, id), false);
    n->btnSimpanClick();
    // The server refuses to change the flag of a student, so an empty error list shows that the
    // run passes him over instead of running into that refusal.
    QCOMPARE(f.dialogs->errors(), QStringList());
    QCOMPARE(f.dialogs->messages(), QStringList{QStringLiteral("DATA CAMARU TELAH DISIMPAN ")});
    // Only the re-registered applicant keeps his 1; the other two are set to 0.
    for (int i = 0; i < ids.size(); ++i)
        QCOMPARE(column(ids[i], QStringLiteral("f_statusterima")), i == reRegistered ? QStringLiteral("1")
                                                                                      : QStringLiteral("0"));
}

void TestSelfService::studentsKeepTheirAcceptance()
{
    const QString student = completeApplicant(QStringLiteral("8801"), QStringLiteral("f_statusterima, f_npm"),
                                              QStringLiteral("1, '2600120001'"));
    auto *n = openAcceptance(QStringLiteral("880"));
    const int row = rowOfKey(n->Grid, student);
    QCOMPARE(n->Grid->cell(TfrmCamaruNilai::NimCol, row), QStringLiteral("2600120001"));
    QVERIFY(!n->GridCanEditCell(TfrmCamaruNilai::TickCol, row));
    // The form's rule and the grid's own answer are checked separately, since the grid is what
    // decides whether the operator can click the tick.
    QVERIFY(!n->Grid->canEdit(TfrmCamaruNilai::TickCol, row));
    // Setting the tick in code gets past the editing rule, so what follows tests the save alone.
    n->Grid->setChecked(TfrmCamaruNilai::TickCol, row, false);  // whatever the cell shows
    n->btnSimpanClick();
    QCOMPARE(column(student, QStringLiteral("f_statusterima")), QStringLiteral("1"));
    // Nobody else may change it either.
    QVERIFY_THROWS_EXCEPTION(plat::Error, ExecuteStatement(QStringLiteral("update tbl_camaru set f_statusterima = 0 "
                                                                          "where f_camaru_id = cast(:id as bigint)"),
                                                           {{QStringLiteral("id"), student}}));
    QCOMPARE(column(student, QStringLiteral("f_statusterima")), QStringLiteral("1"));
    // Writing the same flag, or other columns, goes through.
    ExecuteStatement(QStringLiteral("update tbl_camaru set f_statusterima = 1, f_telepon = '1' where f_camaru_id = "
                                    "cast(:id as bigint)"),
                     {{QStringLiteral("id"), student}});
}

void TestSelfService::scoresShowForTheApplicantChosen_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("listed");
    QTest::newRow("one applicant") << "8801" << 1;
    QTest::newRow("several applicants") << "880" << 3;
}

// The list filled, its first applicant's scores show at once; Down shows the next one's; Tab
// goes on into the scores, where the arrows and typed keys enter a score as a click does.
void TestSelfService::scoresShowForTheApplicantChosen()
{
    QFETCH(QString, filter);
    QFETCH(int, listed);
    const QString subject = f.scalar(QStringLiteral("select f_materiujiancamaru_id from tbl_materiujiancamaru "
                                                    "where f_namamateriujian = 'BAHASA INGGRIS'"));
    QStringList ids;
    for (const char *number : {"8801", "8802", "8803"}) {
        ids << completeApplicant(QLatin1String(number));
        // The scores become 61, 62 and 63, because the list already contains the new id when its
        // size is taken. Different values make it visible when the wrong applicant's scores are
        // shown.
        CallServerFunction(QStringLiteral("select fn_prosesnilaiujiancamaru(:c, :m, :n)"),
                           {{QStringLiteral("c"), ids.last()}, {QStringLiteral("m"), subject},
                            {QStringLiteral("n"), QString::number(60 + ids.size())}});
    }
    auto *n = openAcceptance(filter);
    n->resize(1200, 700);
    n->show();
    n->activateWindow();
    // Key events follow the focus, which works reliably only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(n));
    QCOMPARE(dataRows(n->Grid), listed);
    plat::StringGrid *g = n->GridNilai;
    const auto shownScore = [&] {
        const int row = rowOfKey(g, subject);
        // Without the subject's row the text "no scores" is returned, so a comparison fails with a
        // readable message instead of reading a cell outside the list.
        return row < 0 ? QStringLiteral("no scores") : g->cell(TCamaruScores::ScoreCol, row);
    };
    const auto storedScore = [&](const QString &id) {
        return f.scalar(QStringLiteral("select fn_nilaiujiancamaru(%1, %2)").arg(id, subject));
    };
    // No click comes before this: filling the list alone has to load the first applicant's scores.
    QCOMPARE(shownScore(), storedScore(n->CurrentKey()));
    n->Grid->setFocus(Qt::OtherFocusReason);
    if (listed > 1) {
        const QString first = n->CurrentKey();
        QTest::keyClick(n->Grid, Qt::Key_Down);
        QVERIFY(n->CurrentKey() != first);
        QCOMPARE(shownScore(), storedScore(n->CurrentKey()));
    }

    // By keys into the scores: Tab, up from the average to the subject, right to its score, typed.
    const QString applicant = n->CurrentKey();
    QTest::keyClick(n->Grid, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
    // The limit of ten steps ends the loop when Up no longer moves the selection; the check after
    // it then fails instead of the test hanging.
    for (int i = 0; i < 10 && g->currentRow() != rowOfKey(g, subject); ++i)
        QTest::keyClick(g, Qt::Key_Up);
    QCOMPARE(g->currentRow(), rowOfKey(g, subject));
    QTest::keyClick(g, Qt::Key_Right);
    QCOMPARE(g->currentCol(), int(TCamaruScores::ScoreCol));
    // No widget is named, so the keys go to whatever has the focus. The digits have to open the
    // cell's editor by themselves, and the line end commits the score.
    keyboard::type(QStringLiteral("91.5\n"));
    QCOMPARE(f.dialogs->errors(), QStringList());
    QCOMPARE(storedScore(applicant), QStringLiteral("91.5"));
    QCOMPARE(shownScore(), QStringLiteral("91.5"));
}

void TestSelfService::scoresAreStoredAsTyped()
{
    const QString id = completeApplicant(QStringLiteral("8801"));
    const QString subject = f.scalar(QStringLiteral("select f_materiujiancamaru_id from tbl_materiujiancamaru "
                                                    "where f_namamateriujian = 'BAHASA INGGRIS'"));
    auto *n = openAcceptance(QStringLiteral("8801"));
    n->show();
    QVERIFY(selectKey(n->Grid, id));
    n->GridClick();
    plat::StringGrid *g = n->GridNilai;
    const int subjects = f.count(QStringLiteral("select count(*) from v_materiujiancamaru"));
    // One row for each subject and a last one for the average, which therefore sits at row
    // subjects + 1 below the header.
    QCOMPARE(dataRows(g), subjects + 1);
    QCOMPARE(g->cell(TCamaruScores::ScoreCol, subjects + 1), QStringLiteral("0"));
    QVERIFY(!n->GridNilaiCanEditCell(TCamaruScores::ScoreCol, subjects + 1));  // the average
    QVERIFY(!n->GridNilaiCanEditCell(TCamaruScores::SubjectCol, 1));
    const int row = rowOfKey(g, subject);
    QVERIFY(n->GridNilaiCanEditCell(TCamaruScores::ScoreCol, row));
    QCOMPARE(g->cell(TCamaruScores::ScoreCol, row), QString());  // not scored yet: an empty cell

    // The average divides by all subjects, not only by those already scored. If there were five,
    // 78.5 would give 15.70 right after the edit and 15.7 once the scores are loaded again.
    typeIntoSelfServiceCell(g, TCamaruScores::ScoreCol, row, QStringLiteral("78.5"));
    QCOMPARE(f.dialogs->errors(), QStringList());
    QCOMPARE(f.scalar(QStringLiteral("select fn_nilaiujiancamaru(%1, %2)").arg(id, subject)), QStringLiteral("78.5"));
    // The average after an edit has two decimals; the one loaded has the general form.
    QCOMPARE(g->cell(TCamaruScores::ScoreCol, subjects + 1),
             QString::number(78.5 / subjects, 'f', 2));
    n->LoadScores();
    QCOMPARE(g->cell(TCamaruScores::ScoreCol, subjects + 1), QString::number(78.5 / subjects, 'g', 15));

    // A text that is no number reaches the error dialog and nothing changes.
    typeIntoSelfServiceCell(g, TCamaruScores::ScoreCol, row, QStringLiteral("abc"));
    QCOMPARE(f.dialogs->errors().size(), 1);
    QVERIFY2(f.dialogs->errors().constFirst().contains(QStringLiteral("BUKAN ANGKA")), qPrintable(f.dialogs->errors().constFirst()));
    QCOMPARE(f.scalar(QStringLiteral("select fn_nilaiujiancamaru(%1, %2)").arg(id, subject)), QStringLiteral("78.5"));
    // The refused text does not stay in the cell; the stored score is shown again.
    QCOMPARE(g->cell(TCamaruScores::ScoreCol, row), QStringLiteral("78.5"));
    // Empty removes the score.
    typeIntoSelfServiceCell(g, TCamaruScores::ScoreCol, row, QString());
    // An empty entry deletes the row instead of storing a zero, so "not scored" and a score of 0
    // remain different.
    QCOMPARE(f.scalar(QStringLiteral("select count(*) from tbl_nilaiujiancamaru where f_camaru_id = ") + id),
             QStringLiteral("0"));

    // The server refuses what the screen cannot check.
    const auto call = [&](const QString &camaru, const QString &materi, const QString &score) {
        // Goes straight to the server function with the score as text, so none of the window's own
        // checks take part.
        CallServerFunction(QStringLiteral("select fn_prosesnilaiujiancamaru(:c, :m, :n)"),
                           {{QStringLiteral("c"), camaru}, {QStringLiteral("m"), materi}, {QStringLiteral("n"), score}});
    };
    // 100.01 and -1 lie outside the range. "1e2" would be 100 and "7,5" uses a decimal comma, so
    // these two are refused for the way they are written.
    for (const QString &bad : {QStringLiteral("100.01"), QStringLiteral("-1"), QStringLiteral("1e2"), QStringLiteral("7,5")})
        QVERIFY_THROWS_EXCEPTION(plat::Error, call(id, subject, bad));
    // Just above 100 the refusal names the range, and no score is stored.
    try {
        // Caught by hand, because the macro used above only checks the type of the exception and
        // the wording is what counts here.
        call(id, subject, QStringLiteral("100.5"));
        QFAIL("100.5 was taken");
    } catch (const plat::Error &e) {
        QVERIFY2(e.message().contains(QStringLiteral("DI LUAR RENTANG 0 - 100")), qPrintable(e.message()));
    }
    // An applicant and then a subject that do not exist, each with a score that would be valid
    // otherwise.
    QVERIFY_THROWS_EXCEPTION(plat::Error, call(QStringLiteral("999999"), subject, QStringLiteral("50")));
    QVERIFY_THROWS_EXCEPTION(plat::Error, call(id, QStringLiteral("999"), QStringLiteral("50")));
    // Blanks around the number are ignored, and both ends of the range, 100 and 0, are allowed.
    // The second call replaces the score of the first.
    call(id, subject, QStringLiteral(" 100 "));
    call(id, subject, QStringLiteral("0"));
    QCOMPARE(f.scalar(QStringLiteral("select fn_nilaiujiancamaru(%1, %2)").arg(id, subject)), QStringLiteral("0"));
    // Two decimals are kept, rounded half away from zero; one that rounds past 100 is refused.
    const auto stored = [&](const QString &typed) {
        call(id, subject, typed);
        return f.scalar(QStringLiteral("select fn_nilaiujiancamaru(%1, %2)").arg(id, subject));
    };
    QCOMPARE(stored(QStringLiteral("85.555")), QStringLiteral("85.56"));
    QCOMPARE(stored(QStringLiteral("85.554")), QStringLiteral("85.55"));
    // The range is judged after rounding: 100.004 becomes 100.00 and is stored, while 100.005
    // becomes 100.01 and is refused.
    QCOMPARE(stored(QStringLiteral("100.004")), QStringLiteral("100"));
    QVERIFY_THROWS_EXCEPTION(plat::Error, call(id, subject, QStringLiteral("100.005")));
    // Removing one score leaves the applicant's other subjects and the other applicants' scores.
    const QString other = f.scalar(QStringLiteral("select min(f_materiujiancamaru_id) from v_materiujiancamaru "
                                                  "where f_materiujiancamaru_id <> ") + subject);
    call(id, other, QStringLiteral("60"));
    // The list is sorted inside string_agg, since without an order the server could return the
    // same rows in another sequence and the comparison would fail for no reason.
    const QString everyoneElse = QStringLiteral("select string_agg(concat_ws(' ', f_camaru_id, f_materiujiancamaru_id, "
                                                "f_nilai), ',' order by f_camaru_id, f_materiujiancamaru_id) from "
                                                "tbl_nilaiujiancamaru where f_camaru_id <> ") + id;
    const QString before = f.scalar(everyoneElse);
    // Without any scores of other applicants, the comparison at the end would hold even if a
    // delete had hit too many rows.
    QVERIFY(!before.isEmpty());
    call(id, subject, QString());
    QCOMPARE(f.scalar(QStringLiteral("select fn_nilaiujiancamaru(%1, %2)").arg(id, subject)), QString());
    QCOMPARE(f.scalar(QStringLiteral("select fn_nilaiujiancamaru(%1, %2)").arg(id, other)), QStringLiteral("60"));
    QCOMPARE(f.scalar(everyoneElse), before);
}

void TestSelfService::pictures()
{
    const QString number = QStringLiteral("202600003");  // a demo applicant with a photo and scores
    auto *form = openOwnForm();
    form->resize(1100, 760);
    find(form, number);
    QVERIFY(!form->ApplicantId().isEmpty());
    QVERIFY(form->FotoCamaru->pixmap().width() > 0);
    QVERIFY(testsupport::saveShot(form->grab(), QStringLiteral("admission-selfservice.png"), m_root->path()));

    gUserName = QStringLiteral("supervisor");
    gUserId = QStringLiteral("0");
    auto *n = f.open<TfrmCamaruNilai>();
    // The demo applicant's class list is looked up in the database, because the one used by
    // openAcceptance need not be his.
    SelectColumnComboByKey(n->cmbDaftarKelas,
                           f.scalar(QStringLiteral("select f_daftarkelas_id from tbl_camaru where f_nomorformulir = '%1'")
                                        .arg(number)));
    n->resize(1400, 640);
    n->show();
    n->edtFilterNama->setText(QStringLiteral("2026"));
    n->btnBrowseClick();
    QVERIFY(selectKey(n->Grid, idOf(number)));
    n->GridClick();
    QVERIFY(n->GridNilai->width() > 200);
    QVERIFY(testsupport::saveShot(n->grab(), QStringLiteral("admission-acceptance.png"), m_root->path()));
}

// Only defines main. The tests run in the order in which the class declares its slots, so a test
// body may stand below this line.
QTEST_MAIN(TestSelfService)
// "Program Perkuliahan" of "Nilai Camaru" reads as the class list's name, and a click opens its
// list with every class list, each row its own height.
void TestSelfService::classListShowsItsNameAndOpensWhole()
{
    gUserName = QStringLiteral("supervisor");
    gUserId = QStringLiteral("0");
    auto *n = f.open<TfrmCamaruNilai>();
    n->resize(1400, 600);
    n->show();
    QVERIFY(QTest::qWaitForWindowExposed(n));
    const int lists = f.scalar("select count(*) from tbl_daftarkelas").toInt();
    // The Down key further on needs a second class list to move to.
    QVERIFY(lists > 1);
    QCOMPARE(n->cmbDaftarKelas->count(), lists);
    // Column 0 of the combo is the class list's id. The box has to show the name that belongs to
    // it.
    QCOMPARE(n->cmbDaftarKelas->shownText(),
             f.scalar("select f_namakelas from tbl_daftarkelas where f_daftarkelas_id = " + n->cmbDaftarKelas->columnText(0)));
    QTest::mouseClick(n->cmbDaftarKelas, Qt::LeftButton);
    QAbstractItemView *list = n->cmbDaftarKelas->view();
    QTRY_VERIFY(list->isVisible());
    // A combo shows at most maxVisibleItems rows and scrolls the rest. With 12 lists and a limit
    // of 10, the popup only has to be ten rows high.
    const int shown = std::min(lists, n->cmbDaftarKelas->maxVisibleItems());
    const int rowHeight = list->sizeHintForRow(0);
    // Two pixels are allowed for rounding and frames: ten rows of 20 pixels need a height of at
    // least 198. A popup that is too low would cut off rows.
    QVERIFY2(list->viewport()->height() >= shown * rowHeight - 2,
             qPrintable(QStringLiteral("%1 px for %2 rows of %3").arg(list->viewport()->height()).arg(shown).arg(rowHeight)));
    // Down and Enter choose the next class list, and the box names it.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
    // The box opens on its first entry, so one step down has to end at index 1.
    QCOMPARE(n->cmbDaftarKelas->currentIndex(), 1);
    QCOMPARE(n->cmbDaftarKelas->shownText(),
             f.scalar("select f_namakelas from tbl_daftarkelas where f_daftarkelas_id = " + n->cmbDaftarKelas->columnText(0)));
}

#include "test_selfservice.moc"
