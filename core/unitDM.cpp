/*
 * Sets up the program's one connection and the shared queries on it, and closes that connection
 * between uses. Closing ZQueryRs or ZQueryRs2 leads to ZQueryRsAfterClose, which disconnects
 * unless m_holds is above 0; the end of the last Hold makes up for a disconnect put off that way.
 * Connection events update m_busy and are passed on as signals.
 */
#include "core/unitDM.h"

#include "core/serversentences.h"
#include "core/session.h"

#include <QGuiApplication>

TDM *DM = nullptr;

TDM::TDM(QObject *parent) : QObject(parent)
{
    InstallServerSentences();
    ZDBConn = new plat::Connection(this);
    ZDBConn->protocol = QStringLiteral("postgresql-8");
    ZDBConn->port = 5432;
    ZDBConn->transactionSettings = &ActingUserSettings;
    ZQueryRs = new plat::Query(ZDBConn, this);
    ZRs = new plat::ClientDataset(this);
    ZRs->setProvider(ZQueryRs);
    ZQueryRx = new plat::Query(ZDBConn, this);
    ZQueryRe = new plat::Query(ZDBConn, this);
    ZQuerySQL = new plat::Query(ZDBConn, this);
    ZQueryRs2 = new plat::Query(ZDBConn, this);
    ZRs2 = new plat::ClientDataset(this);
    ZRs2->setProvider(ZQueryRs2);

    connect(ZDBConn, &plat::Connection::beforeConnect, this, &TDM::ZDBConnBeforeConnect);
    connect(ZDBConn, &plat::Connection::afterConnect, this, &TDM::ZDBConnAfterConnect);
    connect(ZDBConn, &plat::Connection::afterDisconnect, this, &TDM::ZDBConnAfterDisconnect);
    connect(ZDBConn, &plat::Connection::reachabilityChanged, this,
            [this](bool reachable) { Q_EMIT connectionFailureChanged(!reachable); });
    // Only these two queries are wired, so closing ZQueryRx, ZQueryRe or ZQuerySQL does not
    // disconnect through this handler.
    for (plat::Query *q : {ZQueryRs, ZQueryRs2}) {
        connect(q, &plat::Query::afterOpen, this, &TDM::ZQueryRsAfterOpen);
        connect(q, &plat::Query::afterClose, this, &TDM::ZQueryRsAfterClose);
    }
    // The first instance becomes DM; a later one leaves it, and the destructor resets it only for
    // its own instance.
    if (!DM)
        DM = this;
}

TDM::~TDM()
{
    ZDBConn->disconnectFromServer();
    // Queries detach from the connection as they go, so they go first.
    for (QObject *o : std::initializer_list<QObject *>{ZRs, ZRs2, ZQueryRs, ZQueryRs2, ZQueryRx, ZQueryRe, ZQuerySQL})
        delete o;
    delete ZDBConn;
    if (DM == this)
        DM = nullptr;
}

void TDM::ZDBConnBeforeConnect()
{
    // The handler runs again at each reconnect, so the test keeps the property from being added
    // twice.
    if (!ZDBConn->properties.contains(QStringLiteral("oidasblob=yes")))
        ZDBConn->properties << QStringLiteral("oidasblob=yes");
}

void TDM::ZDBConnAfterConnect()
{
    m_busy = true;
    Q_EMIT connectionLightChanged(true);
}

void TDM::ZDBConnAfterDisconnect()
{
    m_busy = false;
    Q_EMIT connectionLightChanged(false);
}

void TDM::ZQueryRsAfterOpen()
{
    // The cursor is set back by the connection itself once the driver is done.
}

void TDM::ZQueryRsAfterClose()
{
    if (m_holds == 0)
        ZDBConn->disconnectFromServer();
}

TDM::Hold::Hold(TDM *dm) : m_dm(dm)
{
    if (m_dm)
        ++m_dm->m_holds;
}

// With two nested holds the inner end takes m_holds from 2 to 1 and returns; the outer one reaches
// 0 and may disconnect.
TDM::Hold::~Hold()
{
    if (!m_dm || --m_dm->m_holds > 0)
        return;
    // A general query still open keeps the connection until it closes, as without a hold.
    if (!m_dm->ZQueryRs->isActive() && !m_dm->ZQueryRs2->isActive())
        m_dm->ZDBConn->disconnectFromServer();
}

void TDM::SaveSnapshot(const QString &cdsFile)
{
    ZRs->close();
    ZRs->open();
    ZRs->saveToFile(gCdsDir + cdsFile);
    ZRs->close();
    // Comes after the save because this close also ends the connection, unless a Hold is alive.
    ZQueryRs->close();
}
