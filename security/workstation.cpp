#include "security/workstation.h"

#include <QCoreApplication>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QProcess>

#include <ctime>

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

    QList<QByteArray> adapterAddresses() override
    {
        QList<QByteArray> out;
        for (const QNetworkInterface &nic : QNetworkInterface::allInterfaces()) {
            QByteArray raw;
            for (const QString &part : nic.hardwareAddress().split(QLatin1Char(':'), Qt::SkipEmptyParts))
                raw.append(char(part.toUInt(nullptr, 16)));
            if (raw.size() >= 6)
                out << raw;
        }
        return out;
    }

    QString hostName() override { return QHostInfo::localHostName(); }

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
