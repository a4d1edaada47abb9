#include "app/singleinstance.h"

#include "platform/guard.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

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
}
