#include "security/workstation.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSysInfo>

#include <algorithm>
#include <ctime>
#include <ifaddrs.h>
#include <netpacket/packet.h>

namespace {

class RealWorkstation : public Workstation {
public:
    bool setLocalClock(const QDateTime &local) override
    {
        // Only a process with the right to set the clock succeeds; others keep their time.
        const qint64 secs = local.toSecsSinceEpoch();
        timespec ts{};
        ts.tv_sec = time_t(secs);
        ts.tv_nsec = 0;
        return clock_settime(CLOCK_REALTIME, &ts) == 0;
    }

    // The interfaces' hardware addresses in the system's order, as QNetworkInterface lists
    // them, and the host name as QHostInfo gives it: read here so that QtNetwork, which brings
    // Kerberos and a proxy library, stays out of the program's start.
    QList<QByteArray> adapterAddresses() override
    {
        QList<QByteArray> out;
        ifaddrs *list = nullptr;
        if (getifaddrs(&list) != 0)
            return out;
        for (const ifaddrs *a = list; a; a = a->ifa_next) {
            if (!a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET)
                continue;
            const auto *link = reinterpret_cast<const sockaddr_ll *>(a->ifa_addr);
            const int length = std::min<int>(link->sll_halen, int(sizeof link->sll_addr));
            if (length >= 6)
                out << QByteArray(reinterpret_cast<const char *>(link->sll_addr), length);
        }
        freeifaddrs(list);
        return out;
    }

    QString hostName() override { return QSysInfo::machineHostName(); }

    bool startDetached(const QString &program) override { return QProcess::startDetached(program, {}); }

    void terminate() override
    {
        // exit() ends the loops running now; the queued quit ends one that has not started yet.
        QCoreApplication::exit(0);
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    }
};

Workstation *g_double = nullptr;

} // namespace

Workstation &workstation()
{
    static RealWorkstation real;
    return g_double ? *g_double : real;
}

void setWorkstation(Workstation *w) { g_double = w; }

QString FirstAdapterAddress(const QList<QByteArray> &adapters)
{
    static const QString zeros = QStringLiteral("00-00-00-00-00-00");
    QString text;
    for (const QByteArray &raw : adapters) {
        if (raw.size() < 6)
            break;
        QStringList parts;
        for (int i = 0; i < 6; ++i)
            parts << QStringLiteral("%1").arg(quint8(raw.at(i)), 2, 16, QLatin1Char('0')).toUpper();
        text = parts.join(QLatin1Char('-'));
        if (text != zeros)
            break;
    }
    return text;
}
