#include "app/singleinstance.h"

#include "platform/guard.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#ifdef RUV_HAVE_XCB
#include <QGuiApplication>
#include <xcb/xcb.h>
#endif

// The socket is a plain Unix socket file in a folder only the user can enter, and the exchange is
// the two lines a QLocalSocket would send. Not QtNetwork's local socket: that library brings
// Kerberos and a proxy library to the program's start.

namespace {
const QByteArray kForward = "forward\n";
const QByteArray kDone = "ok\n";
const int kWaitMs = 1000;

const size_t kAddressRoom = sizeof(sockaddr_un::sun_path);

// A folder only this user can enter: a folder itself (not a symbolic link to one), owned by the
// real user, closed to group and others. Another user cannot plant or replace a socket there.
bool privateFolder(const QByteArray &dir)
{
    struct stat st;
    return ::lstat(dir.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid()
           && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// Where the socket of a name lives: the runtime folder, else a folder of the user's own in the
// temporary folder (made when missing; checked either way). A path too long for a socket
// address takes a short name made from the name; a folder too long for that, the next folder.
// Empty only when no folder passes the check.
QByteArray socketFile(const QString &name)
{
    const QString uid = QString::number(::getuid());
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QStringList folders;
    if (!runtime.isEmpty())
        folders << runtime;
    folders << QDir::tempPath() + QStringLiteral("/ruvolinta-") + uid;
    if (QDir::tempPath() != QLatin1String("/tmp"))
        folders << QStringLiteral("/tmp/ruvolinta-") + uid;
    const QByteArray shortName =
        "ruv-" + QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    for (const QString &folder : folders) {
        const QByteArray dir = QFile::encodeName(folder);
        if (folder != runtime)
            (void)::mkdir(dir.constData(), S_IRWXU);  // one already there is checked like any
        if (!privateFolder(dir)) {
            qWarning("%s: not a folder of this user's alone, not used for the single-instance socket",
                     dir.constData());
            continue;
        }
        for (const QByteArray &file : {QFile::encodeName(name), shortName}) {
            const QByteArray path = dir + '/' + file;
            if (size_t(path.size()) < kAddressRoom)
                return path;
        }
    }
    return {};
}

// Whether the other end of a connected socket runs as this user.
bool peerIsThisUser(int fd)
{
    ucred cred{};
    socklen_t len = sizeof cred;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && len == sizeof cred && cred.uid == ::getuid();
}

bool makeAddress(const QByteArray &path, sockaddr_un *addr)
{
    std::memset(addr, 0, sizeof *addr);
    addr->sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof addr->sun_path)
        return false;
    std::memcpy(addr->sun_path, path.constData(), size_t(path.size()));
    return true;
}

bool waitFor(int fd, short events, int ms)
{
    QDeadlineTimer deadline(ms);
    pollfd p{fd, events, 0};
    for (;;) {
        const int ready = ::poll(&p, 1, int(deadline.remainingTime()));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

struct OwnedFd {
    explicit OwnedFd(int f) : fd(f) {}
    ~OwnedFd()
    {
        if (fd >= 0)
            ::close(fd);
    }
    OwnedFd(const OwnedFd &) = delete;
    OwnedFd &operator=(const OwnedFd &) = delete;
    int release() { return std::exchange(fd, -1); }
    int fd;
};
} // namespace

struct SingleInstance::Listener {
    // Like QLocalServer's close: the socket file goes with the listener, when it is still this
    // copy's own.
    ~Listener()
    {
        struct stat st;
        if (::lstat(path.constData(), &st) == 0 && st.st_dev == dev && st.st_ino == ino)
            ::unlink(path.constData());
    }
    int fd = -1;
    QByteArray path;
    dev_t dev = 0;
    ino_t ino = 0;
};

SingleInstance::SingleInstance(const QString &name, QObject *parent) : QObject(parent), m_name(serverName(name)) {}

SingleInstance::~SingleInstance()
{
    // Each socket goes with its notifier: the listener's and a caller's still connected.
    for (QSocketNotifier *n : findChildren<QSocketNotifier *>(Qt::FindDirectChildrenOnly)) {
        const int fd = int(n->socket());
        delete n;
        ::close(fd);
    }
}

QString SingleInstance::serverName(const QString &name)
{
    return name + QLatin1Char('-') + QString::number(::getuid());
}

QString SingleInstance::socketPath(const QString &name)
{
    return QFile::decodeName(socketFile(serverName(name)));
}

bool SingleInstance::anotherIsRunning()
{
    const QByteArray path = socketFile(m_name);
    sockaddr_un addr;
    if (path.isEmpty() || !makeAddress(path, &addr)) {
        qWarning("No folder of this user's alone for the single-instance socket: this copy runs unguarded");
        return false;
    }
    // The name is looked at and taken under a lock of its own: of two copies started together
    // one takes it and the other finds it taken, and none removes a socket another just made.
    OwnedFd lock(::open((path + ".lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR));
    int locked;
    while ((locked = lock.fd < 0 ? -1 : ::flock(lock.fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
        qWarning("%s: cannot be locked, this copy runs unguarded", path.constData());
        return false;
    }
    {
        OwnedFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (socket.fd >= 0) {
            const int rc = ::connect(socket.fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr);
            // EAGAIN: the running copy's queue of callers is full; it is there all the same. A
            // socket of another user is no copy of this program: it is replaced below.
            if ((rc == 0 && peerIsThisUser(socket.fd)) || (rc != 0 && errno == EAGAIN)) {
                // Someone holds the name; whether it answers or not, this copy ends.
                if (rc == 0 && waitFor(socket.fd, POLLOUT, kWaitMs)
                    && ::send(socket.fd, kForward.constData(), size_t(kForward.size()), MSG_NOSIGNAL) > 0
                    && waitFor(socket.fd, POLLIN, kWaitMs)) {
                    char answer[16];
                    (void)::recv(socket.fd, answer, sizeof answer, 0);
                }
                return true;
            }
        }
    }
    // Nobody of this user answers: a name left behind by a copy that did not end cleanly (or
    // planted) is taken over. The folder is the user's alone, so the socket is reached by
    // nobody else even before its own mode is set.
    ::unlink(path.constData());
    OwnedFd listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    struct stat st;
    if (listener.fd < 0 || ::bind(listener.fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) != 0
        || ::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(listener.fd, SOMAXCONN) != 0
        || ::lstat(path.constData(), &st) != 0)
        return false;
    m_listener = std::make_unique<Listener>();
    m_listener->fd = listener.release();
    m_listener->path = path;
    m_listener->dev = st.st_dev;
    m_listener->ino = st.st_ino;
    auto *incoming = new QSocketNotifier(qintptr(m_listener->fd), QSocketNotifier::Read, this);
    plat::connectGuarded(incoming, &QSocketNotifier::activated, this, [this] {
        int peer;
        while ((peer = ::accept4(m_listener->fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0) {
            if (peerIsThisUser(peer))
                listenTo(peer);
            else
                ::close(peer);  // another user has nothing to ask of this copy
        }
    });
    return false;
}

void SingleInstance::listenTo(int peer)
{
    auto *readable = new QSocketNotifier(qintptr(peer), QSocketNotifier::Read, this);
    auto received = std::make_shared<QByteArray>();
    plat::connectGuarded(readable, &QSocketNotifier::activated, this, [this, readable, peer, received] {
        char chunk[256];
        ssize_t n;
        while ((n = ::recv(peer, chunk, sizeof chunk, 0)) > 0)
            received->append(chunk, n);
        const bool asked = received->contains(kForward.trimmed());
        if (asked)
            (void)::send(peer, kDone.constData(), size_t(kDone.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        // Answered, gone, or more than a caller ever says: the connection ends.
        if (asked || n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR) || received->size() > 1024) {
            readable->setEnabled(false);
            readable->setParent(nullptr);   // no longer among the sockets the destructor closes
            readable->deleteLater();
            ::close(peer);
        }
        if (asked)
            Q_EMIT comeForward();
    });
}

#ifdef RUV_HAVE_XCB
namespace {
// A window manager refuses an application's own activation request that carries an old user
// time (the running copy has had no input for a while). Asked as a pager asks, with the
// server's current time, it brings the window forward; without such a manager the window is
// raised and given the focus directly.
void activateUnderX(QWidget *w)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !w->isVisible())
        return;
    xcb_connection_t *c = x11->connection();
    const auto win = xcb_window_t(w->winId());
    const char name[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (atom && screen) {
        xcb_client_message_event_t ev;
        std::memset(&ev, 0, sizeof ev);
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = win;
        ev.type = atom->atom;
        ev.data.data32[0] = 2;  // source: a pager
        ev.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&ev));
    }
    free(atom);
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c, win, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, win, XCB_CURRENT_TIME);
    xcb_flush(c);
}
} // namespace
#endif

void BringApplicationForward()
{
    QWidget *target = QApplication::activeModalWidget();
    if (!target) {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == QLatin1String("frmUtama")) {
                target = w;
                break;
            }
    }
    if (!target) {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isWindow() && !(w->windowFlags() & Qt::ToolTip)) {
                target = w;
                break;
            }
    }
    if (!target)
        return;
    if (target->isMinimized())
        target->showNormal();
    target->raise();
    target->activateWindow();
#ifdef RUV_HAVE_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        activateUnderX(target);
#endif
}
