// The Connection Manager over a library folder of its own: the access gate, new, save, set
// default, delete, and the end of the program on OK.

#include "core/folders.h"
#include "core/profiles.h"
#include "core/session.h"
#include "security/unitConnection.h"
#include "tests/security/fakeworkstation.h"
#include "tests/support/scripteddialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::ScriptedDialogs;

namespace {
// Written to program.ini as plain decimal text, and passed to every encode and decode here, so the
// tests never depend on gSettingKey having been loaded.
const quint16 kKey = 23174;
const QString kCode = QStringLiteral("Rahasia#2026");
} // namespace

// Qt Test runs init() and cleanup() around each test function and each data row, so files written
// by one test never reach the next. A test writes its ini files, builds the form, calls the click
// and exit handlers directly, then checks the recorded dialogs, the widgets and the ini files read
// again from disk.
class TestConnection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void gate_data();
    void gate();
    void opensWithProfilesAndDefault();
    void missingFilesAreAnnounced();
    void loadShowsDecodedValuesAndDefaultsForMissingKeys();
    void newProfileGetsDefaultValues();
    void newWithExistingNameChangesNothing();
    void saveWritesEditsEnciphered();
    void saveOfUnknownProfileWritesNothing();
    void setDefaultWritesEnvironment();
    void deleteRefusesTheDefault();
    void deleteWithNothingChosenAndNoDefaultIsRefused();
    void deleteRemovesProfileAndReloadsDefault();
    void okEndsProgram();

private:
    void writeProgramIni(const QString &code);
    void writeProfiles();
    // The name is joined on without a separator, so gLibraryDir has to end in one. It is read at
    // each call, which makes the result usable only after InitProgramFolders().
    QString path(const char *file) const { return gLibraryDir + QLatin1String(file); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<FakeWorkstation> m_ws;
};

void TestConnection::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(m_dir->path() + QStringLiteral("/library")));
    // Called twice: path() needs gLibraryDir before program.ini can be written, and the second
    // call runs with that file in place, after which gSettingKey must equal kKey.
    InitProgramFolders(m_dir->path());
    writeProgramIni(EncodeSettingValue(kCode, kKey));
    InitProgramFolders(m_dir->path());
    QCOMPARE(gSettingKey, kKey);
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_ws = std::make_unique<FakeWorkstation>();
}

void TestConnection::cleanup()
{
    // Torn down in reverse order of creation; the folder goes last, and its files with it.
    m_ws.reset();
    m_dialogs.reset();
    m_dir.reset();
}

// `code` is stored exactly as given, so the caller enciphers it; the prompt is enciphered here.
void TestConnection::writeProgramIni(const QString &code)
{
    IniFile ini(path("program.ini"));
    ini.setValue(QStringLiteral("cipher"), QStringLiteral("key"), QString::number(kKey));
    ini.setValue(QStringLiteral("connection-manager"), QStringLiteral("code"), code);
    ini.setValue(QStringLiteral("connection-manager"), QStringLiteral("prompt"), EncodeSettingValue(QStringLiteral("Kode Akses"), kKey));
    ini.save();
}

void TestConnection::writeProfiles()
{
    // Keys 1 to 6 hold a profile's fields by position: the later tests find 1 in the server box, 3
    // in the password, 4 in the database and 6 in the port.
    IniFile settings(path("setting.ini"));
    const QStringList lokal = {"10.0.0.5", "ruvo", "s3cret", "akademik", "10.0.0.6", "5432"};
    for (int i = 0; i < 6; ++i)
        settings.setValue(QStringLiteral("lokal"), QString::number(i + 1), EncodeSettingValue(lokal.at(i), kKey));
    // Only key 1 is written, so the other five fields of this profile have to come from the form's
    // defaults.
    settings.setValue(QStringLiteral("internet"), QStringLiteral("1"), EncodeSettingValue(QStringLiteral("203.0.113.7"), kKey));
    settings.save();
    IniFile env(path("environment.ini"));
    // Stored unenciphered, and in capitals although the section is "lokal", so the default is
    // found only if letter case is ignored.
    env.setValue(QStringLiteral("setting"), QStringLiteral("profile"), QStringLiteral("LOKAL"));
    env.save();
}

void TestConnection::gate_data()
{
    QTest::addColumn<bool>("codeSet");
    // An optional without a value stands for a cancelled input box; one holding an empty string is
    // an answer confirmed with nothing typed.
    QTest::addColumn<std::optional<QString>>("typed");
    QTest::addColumn<bool>("opens");
    QTest::newRow("right code") << true << std::optional<QString>(kCode) << true;
    QTest::newRow("other letter case") << true << std::optional<QString>(kCode.toLower()) << false;
    QTest::newRow("cancelled") << true << std::optional<QString>() << false;
    QTest::newRow("no code set, empty answer") << false << std::optional<QString>(QString()) << false;
}

void TestConnection::gate()
{
    QFETCH(bool, codeSet);
    QFETCH(std::optional<QString>, typed);
    QFETCH(bool, opens);
    // init() has already stored the right code; this overwrites it with an empty one.
    if (!codeSet)
        writeProgramIni(QString());
    // Queued first, because the gate asks for its answer during the call.
    m_dialogs->inputAnswers.enqueue(typed);
    if (OpenConnectionManagerGate())
        ShowConnectionManager();
    QCOMPARE(m_dialogs->entries.first().kind, QStringLiteral("input"));
    QCOMPARE(m_dialogs->entries.first().caption, QStringLiteral("Kode Akses"));
    bool shown = false;
    // The whole list is searched, since messages may be recorded as well as the form itself.
    for (const auto &e : std::as_const(m_dialogs->entries))
        shown = shown || (e.kind == QLatin1String("modal") && e.caption == QLatin1String("frmConnection"));
    QCOMPARE(shown, opens);
    // A wrong code is not announced.
    QVERIFY(m_dialogs->messages().isEmpty() || opens);
}

void TestConnection::opensWithProfilesAndDefault()
{
    writeProfiles();
    TfrmConnection form;
    QCOMPARE(gDefaultProfile, QStringLiteral("LOKAL"));
    QCOMPARE(form.txtProfile->text(), QStringLiteral("LOKAL"));
    QCOMPARE(form.cmbProfile->count(), 2);
    QCOMPARE(form.cmbProfile->currentText(), QStringLiteral("lokal"));
    // Selecting the default in the list does not load its values; that waits for cmbProfileExit().
    QVERIFY(form.edtIPServer->text().isEmpty());
    QVERIFY(m_dialogs->entries.isEmpty());
}

void TestConnection::missingFilesAreAnnounced()
{
    TfrmConnection form;
    QCOMPARE(m_dialogs->messages(), (QStringList{QStringLiteral("File ") + gLibraryDir + QStringLiteral("environment.ini tidak diketemukan"),
                                                 QStringLiteral("File ") + gLibraryDir + QStringLiteral("setting.ini tidak diketemukan")}));
    QCOMPARE(m_dialogs->entries.first().caption, QCoreApplication::applicationName());
    // Without environment.ini the default's name falls back to "default", and without setting.ini
    // there is no profile to select.
    QCOMPARE(form.txtProfile->text(), QStringLiteral("default"));
    QCOMPARE(form.cmbProfile->currentIndex(), -1);
}

void TestConnection::loadShowsDecodedValuesAndDefaultsForMissingKeys()
{
    writeProfiles();
    TfrmConnection form;
    // Called directly because no focus moves in the test; this is the step that fills the edit
    // boxes.
    form.cmbProfileExit();
    QCOMPARE(form.edtIPServer->text(), QStringLiteral("10.0.0.5"));
    QCOMPARE(form.edtPassword->text(), QStringLiteral("s3cret"));
    QCOMPARE(form.edtPort->text(), QStringLiteral("5432"));
    form.cmbProfile->setCurrentIndex(1);
    form.cmbProfileExit();
    QCOMPARE(form.edtIPServer->text(), QStringLiteral("203.0.113.7"));
    QCOMPARE(form.edtUsername->text(), QStringLiteral("username"));
    // Defaults for keys missing on load differ from those given to a new profile: "pwd" and "db"
    // here, "password" and "database" there.
    QCOMPARE(form.edtPassword->text(), QStringLiteral("pwd"));
    QCOMPARE(form.edtDatabase->text(), QStringLiteral("db"));
    QCOMPARE(form.edtFTP->text(), QStringLiteral("127.0.0.1"));
    QCOMPARE(form.edtPort->text(), QStringLiteral("5432"));
}

void TestConnection::newProfileGetsDefaultValues()
{
    writeProfiles();
    TfrmConnection form;
    m_dialogs->inputAnswers.enqueue(QStringLiteral("kampus2"));
    form.btnNewClick();
    QCOMPARE(m_dialogs->entries.last().caption, QStringLiteral("Nama Profile"));
    QCOMPARE(m_dialogs->entries.last().text, QStringLiteral("Ketik Nama Profile"));
    QCOMPARE(form.cmbProfile->currentText(), QStringLiteral("kampus2"));
    QCOMPARE(form.edtUsername->text(), QStringLiteral("username"));
    QCOMPARE(form.edtPassword->text(), QStringLiteral("password"));
    QCOMPARE(form.edtDatabase->text(), QStringLiteral("database"));
    const IniFile settings(path("setting.ini"));
    QCOMPARE(settings.sections(), (QStringList{"lokal", "internet", "kampus2"}));
    QCOMPARE(DecodeSettingValue(settings.value(QStringLiteral("kampus2"), QStringLiteral("6")), kKey), QStringLiteral("5432"));
    // Compares the raw stored text, to show that the password was not written as typed.
    QVERIFY(settings.value(QStringLiteral("kampus2"), QStringLiteral("3")) != QLatin1String("password"));
}

void TestConnection::newWithExistingNameChangesNothing()
{
    writeProfiles();
    QFile before(path("setting.ini"));
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray text = before.readAll();
    // Closed so that the second open() succeeds and reads from the start of the file.
    before.close();
    TfrmConnection form;
    // Differs from the stored "internet" only in its capital, so names must be compared without
    // regard to case; the file has to stay byte for byte the same.
    m_dialogs->inputAnswers.enqueue(QStringLiteral("Internet"));
    form.btnNewClick();
    QVERIFY(before.open(QIODevice::ReadOnly));
    QCOMPARE(before.readAll(), text);
    QCOMPARE(m_dialogs->messages(), QStringList());
}

void TestConnection::saveWritesEditsEnciphered()
{
    writeProfiles();
    TfrmConnection form;
    // Loads the stored values first, so that the save writes back the untouched fields too; the
    // password is checked for this below.
    form.cmbProfileExit();
    // The blanks around the address and the letter in the port must come back unchanged: saving
    // neither trims nor validates.
    form.edtIPServer->setText(QStringLiteral(" 10.0.0.9 "));
    form.edtPort->setText(QStringLiteral("6543x"));
    form.btnSaveClick();
    QCOMPARE(m_dialogs->messages(), QStringList{QStringLiteral("Data berhasil diupdate")});
    const IniFile settings(path("setting.ini"));
    QCOMPARE(DecodeSettingValue(settings.value(QStringLiteral("lokal"), QStringLiteral("1")), kKey), QStringLiteral(" 10.0.0.9 "));
    QCOMPARE(DecodeSettingValue(settings.value(QStringLiteral("lokal"), QStringLiteral("6")), kKey), QStringLiteral("6543x"));
    QCOMPARE(DecodeSettingValue(settings.value(QStringLiteral("lokal"), QStringLiteral("3")), kKey), QStringLiteral("s3cret"));
}

void TestConnection::saveOfUnknownProfileWritesNothing()
{
    writeProfiles();
    TfrmConnection form;
    // Made editable so that the box can hold a name that is not in its list. The save is then
    // refused without any message.
    form.cmbProfile->setEditable(true);
    form.cmbProfile->setEditText(QStringLiteral("kantor"));
    form.btnSaveClick();
    QVERIFY(m_dialogs->entries.isEmpty());
    QVERIFY(!IniFile(path("setting.ini")).hasSection(QStringLiteral("kantor")));
}

void TestConnection::setDefaultWritesEnvironment()
{
    writeProfiles();
    TfrmConnection form;
    form.cmbProfile->setCurrentIndex(1);
    form.Button1Click();
    QCOMPARE(form.txtProfile->text(), QStringLiteral("internet"));
    QCOMPARE(IniFile(path("environment.ini")).value(QStringLiteral("setting"), QStringLiteral("profile")), QStringLiteral("internet"));
}

void TestConnection::deleteRefusesTheDefault()
{
    writeProfiles();
    TfrmConnection form;
    form.cmbProfile->setCurrentIndex(1);
    // Makes "internet" the default first, so the selected profile and the default are the same
    // when delete is called.
    form.Button1Click();
    form.btnDeleteClick();
    QCOMPARE(m_dialogs->messages(), QStringList{QStringLiteral("Default Profile tidak Dapat dihapus")});
    QVERIFY(IniFile(path("setting.ini")).hasSection(QStringLiteral("internet")));
}

void TestConnection::deleteWithNothingChosenAndNoDefaultIsRefused()
{
    TfrmConnection form;
    // Drops the two missing-file messages from the constructor, leaving only the refusal to
    // compare.
    m_dialogs->clear();
    // With no profile selected and this box cleared, both names are empty, and delete must still
    // refuse.
    form.txtProfile->clear();
    form.btnDeleteClick();
    QCOMPARE(m_dialogs->messages(), QStringList{QStringLiteral("Default Profile tidak Dapat dihapus")});
}

void TestConnection::deleteRemovesProfileAndReloadsDefault()
{
    writeProfiles();
    TfrmConnection form;
    form.cmbProfile->setCurrentIndex(1);
    form.btnDeleteClick();
    QCOMPARE(m_dialogs->messages(), QStringList{QStringLiteral("Profile berhasil dihapus")});
    QCOMPARE(IniFile(path("setting.ini")).sections(), QStringList{QStringLiteral("lokal")});
    QCOMPARE(form.cmbProfile->currentText(), QStringLiteral("lokal"));
    // The fields were never loaded in this test, so this value shows that deleting also loads the
    // default profile, not just selects it.
    QCOMPARE(form.edtDatabase->text(), QStringLiteral("akademik"));
}

void TestConnection::okEndsProgram()
{
    writeProfiles();
    TfrmConnection form;
    form.btnOKClick();
    QCOMPARE(m_dialogs->messages(), QStringList{QStringLiteral("Aplikasi Akan Kami tutup karena perubahan koneksi data")});
    // The fake counts the request to end the program, so the test process carries on and can check
    // it.
    QCOMPARE(m_ws->terminations, 1);
}

// Supplies main() with the application object that the widgets need. The moc file is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestConnection)
#include "test_connection.moc"
