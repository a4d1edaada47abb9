/*
 * Signs an account in and prepares the session around it. The OK handler saves the chosen route,
 * lets the server judge the name and password, acts on the version, account and permission
 * answers, and fills the global session values that later steps read. It then fetches the clock,
 * photo and institution, registers the user and opens the group choice as a modal window. The
 * statements mostly share the one query DM->ZQueryRs, so values must be copied out of a row before
 * the next step closes it. gSessionOpen decides what closing this window does: at 0 it ends the
 * program.
 */
#include "security/unitLogin.h"

#include "core/formats.h"
#include "core/helpers.h"
#include "core/profiles.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/waitcursor.h"
#include "security/radiogroup.h"
#include "security/unitConnection.h"
#include "security/unitLoginOtorisasi.h"
#include "security/workstation.h"

#include "ui_unitLogin.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScopeGuard>

#include <exception>
#include <memory>

// Set by the first window constructed while it is null, and cleared again by that same window's
// destructor.
TfrmLogin *frmLogin = nullptr;

namespace {
// The server checks the password (bcrypt, or an older md5 digest that it then rehashes),
// records a refusal and slows down a name with many; the hash never comes back. fn_login runs
// once, before the account row is read.
const char kLogin[] =
    "with login as materialized (select fn_login(:username, :password, :komputer) as id) "
    "select p.f_password_id, p.f_username, p.f_nama, p.f_userid, p.f_statusaktif, p.f_lastlogin, "
    "fn_canlogin(p.f_password_id), fn_version(1, :version), fn_version_release(1, :release) "
    "from login join tbl_password p on p.f_password_id = login.id";
const char kGender[] = "select f_jeniskelamin from v_passwordpegawai where f_password_id = :id";
const char kLastLogin[] = "update tbl_password set f_lastlogin = now() where f_username = :username";
// readServerClock reads these six columns by position, not by alias, so their order from year down
// to second must stay as it is.
const char kServerClock[] =
    " select to_char(now(),'YYYY') as Thn, to_char(now(),'MM') as Bln,  to_char(now(),'DD') as tgl,  "
    "to_char(now(),'HH24') as hour,  to_char(now(),'MI') as mnt,  to_char(now(),'SS') as dtk";
const char kStaffPhoto[] = "select f_foto from tbl_pegawai where f_nip = :username";
// "The first row": in key order, and the plain-semester system first, so every workstation
// reads the same row.
const char kInstitution[] = "select * from tbl_universitas order by f_universitas_id LIMIT 1 OFFSET 0";
const char kActivePeriod[] =
    "SELECT f_thakad, f_semester, f_perkuliahan FROM tbl_periodeaktif order by f_jenisperkuliahan limit 1";
const char kClientAddress[] = "select inet_client_addr()";
const char kOnlineUser[] = "select fn_prosesonlineuser(:username,:nama, :komputer, :ipaddress)";
const char kLoginLog[] =
    "INSERT INTO tbl_login_log(      f_username, f_nama, f_source_aplikasi, f_ip_address,  f_hostname, f_tanggal_login, "
    "f_mac_address)   VALUES (:username, :nama, :source_aplikasi, :ip_address,  :hostname, now(), :mac_address) ";
// The release is recorded only with a supervisor's password, checked by the server; '' when
// the row changed.
const char kRecordRelease[] = "select fn_updaterelease(:password, :release, :komputer)";
// The cast matters: PostgreSQL turns a boolean into the word true or false, and
// warnWhenFailuresAreNotKept compares with "true".
const char kFailuresKept[] = "select fn_loginlog_tersedia()::text";
} // namespace

TfrmLogin::TfrmLogin(QWidget *parent) : QWidget(parent, Qt::Window), ui(new Ui::TfrmLogin)
{
    ui->setupUi(this);
    edtUsername = ui->edtUsername;
    edtPassword = ui->edtPassword;
    btnOK = ui->btnOK;
    btnCancel = ui->btnCancel;
    btnSetting = ui->btnSetting;
    btnVersion = ui->btnVersion;
    rbKoneksi = ui->rbKoneksi;
    lblEdisi = ui->lblEdisi;
    // The order of the two items carries meaning: index 0 is the local route and 1 the internet
    // route, both for FormCreate and for the index handed to RewriteRouteProfile.
    rbKoneksi->setColumns(2);
    rbKoneksi->addItem(QStringLiteral("Lokal"));
    rbKoneksi->addItem(QStringLiteral("Internet"));
    if (!frmLogin)
        frmLogin = this;
    plat::connectGuarded(btnOK, &QPushButton::clicked, this, &TfrmLogin::btnOKClick);
    plat::connectGuarded(btnCancel, &QPushButton::clicked, this, &TfrmLogin::btnCancelClick);
    plat::connectGuarded(btnSetting, &QPushButton::clicked, this, &TfrmLogin::btnSettingClick);
    plat::connectGuarded(btnVersion, &QPushButton::clicked, this, &TfrmLogin::btnVersionClick);
    // The window sees the key presses of both edits before the edits do, which lets eventFilter
    // swallow some of them.
    edtUsername->installEventFilter(this);
    edtPassword->installEventFilter(this);
    // Comes last because it uses rbKoneksi and lblEdisi, which are assigned above.
    FormCreate();
}

TfrmLogin::~TfrmLogin()
{
    // Another instance may own the global pointer, so only the registered window clears it.
    if (frmLogin == this)
        frmLogin = nullptr;
    delete ui;
}

void TfrmLogin::FormCreate()
{
    // Preselects the route from the active profile: the exact name "lokal" gives index 0, and
    // every other name, an empty one included, gives 1.
    const ActiveProfile profile = ReadActiveProfile(DM);
    rbKoneksi->setItemIndex(profile.name == QLatin1String("lokal") ? 0 : 1);
    quint16 major = 0, minor = 0, release = 0, build = 0;
    GetFileVersion(major, minor, release, build);
    gAppRelease = QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(release).arg(build);
    QDateTime created, accessed, written;
    GetFileTimes(QCoreApplication::applicationFilePath(), created, accessed, written);
    lblEdisi->setText(QStringLiteral("Edisi  ") + fmt::FormatDateTime(QStringLiteral("DD MMMM YYYY HH:mm"), written)
                      + QStringLiteral(" Build ") + gAppRelease);
    // No session yet: closing the window from here on ends the program through closeEvent.
    gSessionOpen = 0;
    if (QWidget *main = Shell().mainWindow())
        main->setWindowState(Qt::WindowMaximized);
}

// Common end for rejected input. It must enable OK itself, because btnOKClick has disabled the
// button and its scope guard acts only when an exception leaves the handler.
void TfrmLogin::refuse(QLineEdit *edit, const QString &text)
{
    ShowMessageBox(text, 0);
    edit->selectAll();
    edit->setFocus();
    btnOK->setEnabled(true);
}

// The callers that have more steps below return straight after this, so nothing further of the
// login runs if the call comes back.
void TfrmLogin::endProgram() { workstation().terminate(); }

void TfrmLogin::btnOKClick()
{
    // The route is saved before any query of this handler, and therefore also when the input is
    // refused just below.
    RewriteRouteProfile(rbKoneksi->itemIndex());
    btnOK->setEnabled(false);
    // A refusal of the server (one starting up, a read-only standby) ends this handler in the
    // error dialog: the person may try again.
    const int failing = std::uncaught_exceptions();
    // Tells a throw from a normal return by comparing counts: entered with 0 exceptions in flight,
    // a throw makes it 1 > 0 and OK is enabled again. On a normal return the button stays as that
    // path left it.
    const auto again = qScopeGuard([&] {
        if (std::uncaught_exceptions() > failing)
            btnOK->setEnabled(true);
    });
    // Trimming serves only the emptiness test. A name of three blanks is refused, but an accepted
    // name is sent exactly as typed.
    if (edtUsername->text().trimmed().isEmpty()) {
        refuse(edtUsername, QStringLiteral("Username harus dimasukkan "));
        return;
    }
    if (edtPassword->text().trimmed().isEmpty()) {
        refuse(edtPassword, QStringLiteral("Password harus dimasukkan "));
        return;
    }

    plat::Query *q = DM->ZQueryRs;
    q->close();
    q->setSql(QString::fromLatin1(kLogin));
    q->param(QStringLiteral("username")).setValue(edtUsername->text());
    q->param(QStringLiteral("password")).setValue(edtPassword->text());
    // The same cut to 50 characters is used for gComputerName below, so the server gets one
    // spelling of the host in the login and in the online list.
    q->param(QStringLiteral("komputer")).setValue(workstation().hostName().left(50));
    q->param(QStringLiteral("version")).setValue(gAppVersion);
    q->param(QStringLiteral("release")).setValue(gAppRelease);
    {
        // The inner block ends the wait cursor before any of the message boxes below can appear.
        plat::WaitCursor wait;
        q->open();
    }

    // A refused login shows up as no row: kLogin joins the id from fn_login to tbl_password, and a
    // null or unknown id matches nothing.
    if (q->isEmpty()) {
        ShowMessageBox(QStringLiteral("Error Login, Silahkan Coba Lagi ? "), 0);
        ++gLoginFailures;
        q->close();
        // The third failure closes the window, and with gSessionOpen still 0 closeEvent turns that
        // into the end of the program. The first and second failures just enable OK for another
        // try.
        if (gLoginFailures == 3) {
            ShowMessageBox(QStringLiteral("Silahkan Menghubungi Ka.BAAK Untuk Mendapatkan Password Baru"), 0);
            close();
        }
        btnOK->setEnabled(true);
        return;
    }

    // An empty text means the version is accepted; any other text is shown as the reason and ends
    // the program. The release answer further down uses the same convention but is only a notice,
    // after which the login goes on.
    const QString versionRefusal = q->field(QStringLiteral("fn_version")).asString();
    if (!versionRefusal.isEmpty()) {
        ShowMessageBox(versionRefusal, 0);
        q->close();
        endProgram();
        return;
    }
    const QString releaseNotice = q->field(QStringLiteral("fn_version_release")).asString();
    if (!releaseNotice.isEmpty())
        ShowMessageBox(releaseNotice, 0);

    if (q->field(QStringLiteral("f_statusaktif")).asString() == QLatin1String("0")) {
        ShowMessageBox(QStringLiteral("MAAF !!! ACCOUNT ANDA TIDAK AKTIF \r\nSILAHKAN HUBUNGI TEMARO UNTUK PENGAKTIFAN KEMBALI "), 0);
        q->close();
        endProgram();
        return;
    }

    // The session values are copied while the row is still open, because q is closed and reused
    // for other statements below. Names and ids are cut to 20 characters, the full name and
    // computer name to 50.
    gUserName = q->field(QStringLiteral("f_username")).asString().left(20);
    gUserFullName = q->field(QStringLiteral("f_nama")).asString().left(50);
    gComputerName = workstation().hostName().left(50);
    gUserId = q->field(QStringLiteral("f_userid")).asString().left(20);
    // Read before kLastLogin overwrites the column with now(), so the greeting in the group window
    // can show the earlier login. An account without a valid time gets an empty text.
    const QDateTime lastLogin = q->field(QStringLiteral("f_lastlogin")).asDateTime();
    gLastLoginText = lastLogin.isValid() ? fmt::FormatDateTime(QStringLiteral("DDDD DD MMMM YYYY HH:mm"), lastLogin).left(50) : QString();
    gPasswordId = int(q->field(QStringLiteral("f_password_id")).asInteger());
    // Fetched here although it is tested later, since the field is gone once the query is closed.
    const qint64 canLogin = q->field(QStringLiteral("fn_canlogin")).asInteger();
    // The lock screen asks the server (fn_cekpassword); no copy of the password stays here.
    gEncryptedPassword.clear();
    Shell().setStatusText(5, gUserName);

    if (canLogin == 0) {
        q->close();
        ShowMessageBox(QStringLiteral("MAAF !!! ANDA DILARANG MEMAKAI APLIKASI INI"), 0);
        endProgram();
        return;
    }
    q->close();

    // Two thresholds depend on this number. Id 25 has its gender looked up; id 10 skips the lookup
    // but keeps its own name; id 7 skips it and becomes "supervisor" with id "0".
    const qint64 userId = StrToIntOrZero(gUserId);
    QString gender;
    if (userId > 10)
        QueryScalar(QString::fromLatin1(kGender), gender, {{QStringLiteral("id"), gPasswordId}});
    // Every account below 10 is a supervisor; 10 itself keeps its own name and id.
    if (userId < 10) {
        gUserId = QStringLiteral("0");
        gUserName = QStringLiteral("supervisor");
    }
    // Only the code "2" gives IBU. An empty gender, as for ids up to 10 where no lookup was made,
    // gives BAPAK.
    gSalutation = gender == QLatin1String("2") ? QStringLiteral("IBU") : QStringLiteral("BAPAK");

    q->close();
    q->setSql(QString::fromLatin1(kLastLogin));
    // Uses the typed name and not gUserName, which by now reads "supervisor" for ids below 10 and
    // would no longer identify the account that logged in.
    q->param(QStringLiteral("username")).setValue(edtUsername->text());
    q->execute();
    q->close();
    QCoreApplication::processEvents();

    // These steps need the final gUserName. The photo in particular must be cached before the
    // group window is constructed, because its FormCreate looks for the file under that name.
    readServerClock();
    cacheStaffPhoto();
    readInstitution();

    // Open only for the steps up to the group window: constructing that window sets the flag back
    // to 0, and choosing a group there sets it to 1 again.
    gSessionOpen = 1;
    RegisterOnlineUser();
    Shell().reloadAnnouncements();
    Shell().reloadOnlineUsers();
    if (userId < 10)
        warnWhenFailuresAreNotKept();
    // Hiding sends no close event, so closeEvent does not run and the program goes on.
    hide();

    TfrmLoginOtorisasi groups;
    if (groups.ended())
        return;
    // Connected before showModal, which blocks until the choice is over. The signal arrives after
    // gSessionOpen has become 1, so this close does not end the program.
    connect(&groups, &TfrmLoginOtorisasi::sessionOpened, this, &QWidget::close);
    if (QWidget *main = Shell().mainWindow())
        groups.move(main->frameGeometry().center() - QPoint(groups.width() / 2, groups.height() / 2));
    plat::dialogs().showModal(&groups);
}

// The server records failed logins through a connection to itself; where it refuses that
// connection they are counted in the caller's transaction only, and a rollback hides them.
void TfrmLogin::warnWhenFailuresAreNotKept()
{
    // Stays empty if the query yields nothing, and the warning is then shown too, because only
    // "true" counts as available.
    QString kept;
    QueryScalar(QString::fromLatin1(kFailuresKept), kept);
    if (kept != QLatin1String("true"))
        ShowMessageBox(QStringLiteral("Pencatat percobaan login di server tidak tersedia, sehingga login yang gagal "
                                      "hanya dihitung di dalam transaksi pemanggil dan hilang bila transaksi itu "
                                      "dibatalkan."),
                       0);
}

void TfrmLogin::readServerClock()
{
    plat::Query *q = DM->ZQueryRs;
    q->close();
    q->setSql(QString::fromLatin1(kServerClock));
    q->open();
    // The digits are taken as local wall time without any zone conversion: hour '07', minute '05'
    // and second '30' give 07:05:30, with milliseconds at 0.
    const QDate date(int(q->field(0).asInteger()), int(q->field(1).asInteger()), int(q->field(2).asInteger()));
    const QTime time(int(q->field(3).asInteger()), int(q->field(4).asInteger()), int(q->field(5).asInteger()), 0);
    q->close();
    // Aligned with the server where the process may set the clock; silent otherwise.
    workstation().setLocalClock(QDateTime(date, time));
}

// Looks the photo up with gUserName as the staff number. An account without a matching row leaves
// the photo cache untouched.
void TfrmLogin::cacheStaffPhoto()
{
    plat::Query *q = DM->ZQueryRs;
    q->close();
    q->setSql(QString::fromLatin1(kStaffPhoto));
    q->param(QStringLiteral("username")).setValue(gUserName);
    q->open();
    // Storing the photo can throw, and the query is shared with the later steps, so it is closed
    // before the exception travels on to the guarded handler.
    try {
        if (!q->isEmpty())
            CacheStaffPhoto(gUserName, q->field(QStringLiteral("f_foto")).asBytes());
    } catch (...) {
        q->close();
        throw;
    }
    q->close();
}

// Fills the global institution and period values. A table without rows leaves the corresponding
// globals at their former values.
void TfrmLogin::readInstitution()
{
    plat::Query *q = DM->ZQueryRs;
    q->close();
    q->setSql(QString::fromLatin1(kInstitution));
    q->open();
    if (!q->isEmpty()) {
        gUniversityName = q->field(QStringLiteral("f_namauniversitas")).asString();
        gReportAddress = q->field(QStringLiteral("f_alamatreport")).asString();
    }
    q->close();
    q->setSql(QString::fromLatin1(kActivePeriod));
    q->open();
    if (!q->isEmpty()) {
        // The cut to 9 characters just fits a text such as "2030/2031". The semester and lecture
        // kind are narrowed to one byte each.
        gActiveAcademicYear = q->field(QStringLiteral("f_thakad")).asString().left(9);
        gActiveSemester = quint8(q->field(QStringLiteral("f_semester")).asInteger());
        gActiveLectureKind = quint8(q->field(QStringLiteral("f_perkuliahan")).asInteger());
    }
    q->close();
}

// Enters the user in the online list and appends a line to the login log. It depends on gUserName,
// gUserFullName and gComputerName, so it may run only after btnOKClick has set them; a supervisor
// is therefore recorded under the replaced name.
void TfrmLogin::RegisterOnlineUser()
{
    QString address;
    // The address as the server sees this connection, not one read from the local network card.
    QueryScalar(QString::fromLatin1(kClientAddress), address);
    plat::Query *q = DM->ZQueryRs;
    q->close();
    q->setSql(QString::fromLatin1(kOnlineUser));
    q->param(QStringLiteral("username")).setValue(gUserName);
    q->param(QStringLiteral("nama")).setValue(gUserFullName);
    q->param(QStringLiteral("komputer")).setValue(gComputerName);
    q->param(QStringLiteral("ipaddress")).setValue(address);
    q->execute();
    q->close();
    q->setSql(QString::fromLatin1(kLoginLog));
    q->param(QStringLiteral("username")).setValue(gUserName);
    q->param(QStringLiteral("nama")).setValue(gUserFullName);
    q->param(QStringLiteral("source_aplikasi")).setValue(QStringLiteral("Desktop"));
    q->param(QStringLiteral("ip_address")).setValue(address);
    q->param(QStringLiteral("hostname")).setValue(gComputerName);
    q->param(QStringLiteral("mac_address")).setValue(Shell().macAddress());
    q->execute();
    q->close();
}

void TfrmLogin::btnCancelClick() { endProgram(); }

void TfrmLogin::btnSettingClick()
{
    if (OpenConnectionManagerGate())
        ShowConnectionManager();
}

// The server alone decides whether the password fits. An empty answer means the release was
// recorded, any other text is the refusal to show, and a missing row is treated as a refusal with
// a fixed text.
void TfrmLogin::btnVersionClick()
{
    const std::optional<QString> password =
        plat::dialogs().inputText(QStringLiteral("Version"), QStringLiteral("Password Supervisor"), QString(), true);
    if (!password || password->isEmpty())
        return;
    plat::Query *q = DM->ZQueryRs;
    q->close();
    q->setSql(QString::fromLatin1(kRecordRelease));
    q->param(QStringLiteral("password")).setValue(*password);
    q->param(QStringLiteral("release")).setValue(gAppRelease);
    q->param(QStringLiteral("komputer")).setValue(workstation().hostName().left(50));
    q->open();
    // The answer is copied first, because the query is closed and the connection dropped before
    // the message appears.
    const QString answer = q->isEmpty() ? QStringLiteral("Versi tidak diubah") : q->field(0).asString();
    q->close();
    DM->ZDBConn->disconnectFromServer();
    if (!answer.isEmpty()) {
        ShowMessageBox(answer, 0);
        return;
    }
    ShowMessageBox(QStringLiteral("Versi sudah di Update"), 1);
}

void TfrmLogin::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Before the session is open, closing the login ends the program; after, it only hides.
    if (gSessionOpen == 0)
        endProgram();
}

// Returning true keeps a key from the edit. A quote is discarded that way, while the backtick
// toggles the two extra buttons and returns false, so it is still passed on. Return moves the
// focus instead of being typed.
bool TfrmLogin::edtUsernameKeyPress(QKeyEvent *key)
{
    if (key->text() == QLatin1String("'"))
        return true;
    if (key->text() == QLatin1String("`")) {
        btnSetting->setHidden(!btnSetting->isHidden());
        btnVersion->setHidden(!btnVersion->isHidden());
        return false;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        focusNextChild();
        return true;
    }
    return false;
}

bool TfrmLogin::edtPasswordKeyPress(QKeyEvent *key)
{
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Also after a failed statement left the button disabled.
        btnOKClick();
        return true;
    }
    return false;
}

bool TfrmLogin::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        bool swallowed = false;
        // Exceptions of the login must not pass through Qt's event dispatch, so they are handled
        // inside the guard. The assignment is then skipped, swallowed stays false and the key
        // follows its normal course.
        plat::runGuarded([&] {
            if (watched == edtUsername)
                swallowed = edtUsernameKeyPress(key);
            else if (watched == edtPassword)
                swallowed = edtPasswordKeyPress(key);
        });
        if (swallowed)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
