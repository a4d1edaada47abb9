/*
 * Edits profiles stored as sections of setting.ini, each with six enciphered values, and the
 * default profile's name in environment.ini. Each action opens the ini file anew and saves it
 * itself, so the files hold the state and the window only shows it. After a profile is added or
 * deleted, fillProfiles rebuilds the list and LoadProfile then reads the selected section into the
 * edits. FormCreate sets gProfileDir first, since both file paths are built from it.
 */
#include "security/unitConnection.h"

#include "core/profiles.h"
#include "core/session.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "security/workstation.h"

#include "ui_unitConnection.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {
const QString kSetting = QStringLiteral("setting");
const QString kProfileKey = QStringLiteral("profile");
// The order matches edits() and the lists of default values: "1" is the server, "2" the user, "3"
// the password, "4" the database, "5" the FTP host, "6" the port. Reordering one of them alone
// would put stored values into the wrong fields.
const char *const kKeys[6] = {"1", "2", "3", "4", "5", "6"};

// The six keys of a profile, each value enciphered; the file is written at once.
void writeProfile(IniFile &settings, const QString &profile, const QStringList &values)
{
    // values must hold at least six entries, in the order of kKeys.
    for (int i = 0; i < 6; ++i)
        settings.setValue(profile, QLatin1String(kKeys[i]), EncodeSettingValue(values.at(i), gSettingKey));
    settings.save();
}

void plainMessage(const QString &text)
{
    plat::dialogs().message(QApplication::applicationName(), text, plat::MessageIcon::None);
}
} // namespace

bool OpenConnectionManagerGate()
{
    const ProgramSettings settings = ReadProgramSettings(gLibraryDir);
    const QString prompt = DecodeSettingValue(settings.connectionManagerPrompt, gSettingKey);
    const std::optional<QString> typed = plat::dialogs().inputText(prompt, prompt, QString(), true);
    // No code set: the gate stays shut (an empty answer must not open it).
    if (settings.connectionManagerCode.isEmpty())
        return false;
    // The stored code is not deciphered: the typed text is enciphered with the same key and the
    // two results are compared. This needs equal texts to encipher equally. Cancel counts as an
    // empty text.
    return EncodeSettingValue(typed.value_or(QString()), gSettingKey) == settings.connectionManagerCode;
}

void ShowConnectionManager()
{
    TfrmConnection form;
    // Half the form's size is taken off the centre point: with the centre at x 960, a form 400
    // wide starts at x 760. Without a screen the form keeps its own position.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        form.move(screen->availableGeometry().center() - QPoint(form.width() / 2, form.height() / 2));
    plat::dialogs().showModal(&form);
}

TfrmConnection::TfrmConnection(QWidget *parent) : QDialog(parent), ui(new Ui::TfrmConnection)
{
    ui->setupUi(this);
    cmbProfile = ui->cmbProfile;
    edtIPServer = ui->edtIPServer;
    edtUsername = ui->edtUsername;
    edtPassword = ui->edtPassword;
    edtDatabase = ui->edtDatabase;
    edtFTP = ui->edtFTP;
    edtPort = ui->edtPort;
    txtProfile = ui->txtProfile;
    plat::connectGuarded(ui->btnNew, &QPushButton::clicked, this, &TfrmConnection::btnNewClick);
    plat::connectGuarded(ui->btnSave, &QPushButton::clicked, this, &TfrmConnection::btnSaveClick);
    plat::connectGuarded(ui->btnDelete, &QPushButton::clicked, this, &TfrmConnection::btnDeleteClick);
    plat::connectGuarded(ui->Button1, &QPushButton::clicked, this, &TfrmConnection::Button1Click);
    plat::connectGuarded(ui->btnOK, &QPushButton::clicked, this, &TfrmConnection::btnOKClick);
    // Needed for cmbProfileExit: the filter watches for the box losing the focus.
    cmbProfile->installEventFilter(this);
    plat::runGuarded([this] { FormCreate(); });
}

TfrmConnection::~TfrmConnection() { delete ui; }

QString TfrmConnection::settingPath() const { return gProfileDir + QStringLiteral("setting.ini"); }
QString TfrmConnection::environmentPath() const { return gProfileDir + QStringLiteral("environment.ini"); }

QList<QLineEdit *> TfrmConnection::edits() const
{
    return {edtIPServer, edtUsername, edtPassword, edtDatabase, edtFTP, edtPort};
}

void TfrmConnection::announceIfMissing(const QString &path, const QString &file) const
{
    if (!QFile::exists(path))
        plainMessage(QStringLiteral("File ") + gProfileDir + file + QStringLiteral(" tidak diketemukan"));
}

void TfrmConnection::FormCreate()
{
    // Must come first: settingPath() and environmentPath() both start with gProfileDir.
    gProfileDir = gLibraryDir;
    announceIfMissing(environmentPath(), QStringLiteral("environment.ini"));
    // A missing key gives the name "default", which fillProfiles then tries to select.
    gDefaultProfile = IniFile(environmentPath()).value(kSetting, kProfileKey, QStringLiteral("default"));
    announceIfMissing(settingPath(), QStringLiteral("setting.ini"));
    fillProfiles(gDefaultProfile);
    txtProfile->setText(gDefaultProfile);
}

void TfrmConnection::fillProfiles(const QString &select)
{
    cmbProfile->clear();
    const QStringList sections = IniFile(settingPath()).sections();
    cmbProfile->addItems(sections);
    // Stays -1 when no section matches, which leaves the box without a selection. Case is ignored,
    // so "Main" selects a section "main"; the first match wins.
    int index = -1;
    for (int i = 0; i < sections.size(); ++i)
        if (sections.at(i).compare(select, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    cmbProfile->setCurrentIndex(index);
}

void TfrmConnection::LoadProfile()
{
    const QString profile = cmbProfile->currentText();
    if (profile.isEmpty())
        return;
    announceIfMissing(settingPath(), QStringLiteral("setting.ini"));
    const IniFile settings(settingPath());
    const QString loopback = QStringLiteral("127.0.0.1");
    const QStringList defaults = {loopback, QStringLiteral("username"), QStringLiteral("pwd"), QStringLiteral("db"),
                                  loopback, QStringLiteral("5432")};
    const QList<QLineEdit *> fields = edits();
    for (int i = 0; i < 6; ++i) {
        const QString key = QLatin1String(kKeys[i]);
        // The test is for the key, not for an empty value, and is made per field: a profile that
        // lacks only "6" shows port 5432 beside its own five other values, while a key stored
        // empty is still read from the file.
        fields.at(i)->setText(settings.hasKey(profile, key) ? DecodeSettingValue(settings.value(profile, key), gSettingKey)
                                                            : defaults.at(i));
    }
}

void TfrmConnection::cmbProfileExit() { LoadProfile(); }

void TfrmConnection::btnNewClick()
{
    const std::optional<QString> name = plat::dialogs().inputText(QStringLiteral("Nama Profile"), QStringLiteral("Ketik Nama Profile"),
                                                                  QString(), false);
    // Cancel gives no value and OK on a blank box an empty one; neither creates a profile.
    if (!name || name->isEmpty())
        return;
    announceIfMissing(settingPath(), QStringLiteral("setting.ini"));
    IniFile settings(settingPath());
    // A name already in the file is left alone, so its values are not overwritten with the
    // starting ones.
    if (settings.hasSection(*name))
        return;
    const QString loopback = QStringLiteral("127.0.0.1");
    const QStringList values = {loopback, QStringLiteral("username"), QStringLiteral("password"), QStringLiteral("database"),
                                loopback, QStringLiteral("5432")};
    writeProfile(settings, *name, values);
    // Selects the new section first, because LoadProfile reads whichever profile the box shows.
    fillProfiles(*name);
    LoadProfile();
}

void TfrmConnection::btnSaveClick()
{
    const QString profile = cmbProfile->currentText();
    if (profile.isEmpty())
        return;
    announceIfMissing(settingPath(), QStringLiteral("setting.ini"));
    IniFile settings(settingPath());
    // Saving only updates: a name without a section in the file writes nothing and shows no
    // success message.
    if (!settings.hasSection(profile))
        return;
    QStringList values;
    for (const QLineEdit *edit : edits())
        values << edit->text();
    writeProfile(settings, profile, values);
    plainMessage(QStringLiteral("Data berhasil diupdate"));
}

void TfrmConnection::Button1Click()
{
    const QString profile = cmbProfile->currentText();
    if (profile.isEmpty())
        return;
    announceIfMissing(environmentPath(), QStringLiteral("environment.ini"));
    IniFile env(environmentPath());
    env.setValue(kSetting, kProfileKey, profile);
    // Keeps the shown default in step with the file; btnDeleteClick compares against this label.
    txtProfile->setText(profile);
    env.save();
}

void TfrmConnection::btnDeleteClick()
{
    const QString profile = cmbProfile->currentText();
    // The default profile is kept, since environment.ini refers to it by name.
    if (profile == txtProfile->text()) {
        plainMessage(QStringLiteral("Default Profile tidak Dapat dihapus"));
        return;
    }
    if (profile.isEmpty())
        return;
    announceIfMissing(settingPath(), QStringLiteral("setting.ini"));
    IniFile settings(settingPath());
    if (!settings.hasSection(profile))
        return;
    settings.removeSection(profile);
    settings.save();
    plainMessage(QStringLiteral("Profile berhasil dihapus"));
    // The deleted name can no longer be selected, so the default takes its place and its values
    // replace those of the deleted profile in the edits.
    fillProfiles(txtProfile->text());
    LoadProfile();
}

void TfrmConnection::btnOKClick()
{
    plainMessage(QStringLiteral("Aplikasi Akan Kami tutup karena perubahan koneksi data"));
    workstation().terminate();
    // Closes the dialog as well, should terminate() return.
    accept();
}

bool TfrmConnection::eventFilter(QObject *watched, QEvent *event)
{
    // Loading on leaving the box replaces whatever was typed in the edits and not yet saved. The
    // event still goes on to the base class.
    if (watched == cmbProfile && event->type() == QEvent::FocusOut)
        plat::runGuarded([this] { cmbProfileExit(); });
    return QDialog::eventFilter(watched, event);
}
