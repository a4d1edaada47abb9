#include "app/singleinstance.h"

#include "platform/guard.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#ifdef RUV_HAVE_XCB
#include <QGuiApplication>
#include <xcb/xcb.h>
#include <cstring>
#endif

namespace {
const QByteArray kForward = "forward\n";
const QByteArray kDone = "ok\n";
const int kWaitMs = 1000;
} // namespace

SingleInstance::SingleInstance(const QString &name, QObject *parent) : QObject(parent), m_name(serverName(name)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName(const QString &name)
{
    const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    return user.isEmpty() ? name : name + QLatin1Char('-') + user;
}

bool SingleInstance::anotherIsRunning()
{
    {
        QLocalSocket socket;
        socket.connectToServer(m_name);
        if (socket.waitForConnected(kWaitMs)) {
            // Someone holds the name; whether it answers or not, this copy ends.
            socket.write(kForward);
            socket.waitForBytesWritten(kWaitMs);
            socket.waitForReadyRead(kWaitMs);
            return true;
        }
    }
    // Nobody answers: a name left behind by a copy that did not end cleanly is taken over.
    QLocalServer::removeServer(m_name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name))
        return false;
    plat::connectGuarded(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *peer = m_server->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            plat::connectGuarded(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (peer->readAll().contains(kForward.trimmed())) {
                    Q_EMIT comeForward();
                    peer->write(kDone);
                    peer->flush();
                }
            });
        }
    });
    return false;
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
