#pragma once
#include "platform/connection.h"
#include "platform/dataset.h"
#include "platform/query.h"

#include <QObject>
#include <QPointer>

class TDM;
extern TDM *DM;

// The data module: the program's one connection and the shared queries every form uses.
// Closing ZQueryRs or ZQueryRs2 disconnects; the next statement connects again.
class TDM : public QObject {
    Q_OBJECT
public:
    explicit TDM(QObject *parent = nullptr);
    ~TDM() override;

    plat::Connection *ZDBConn;
    plat::Query *ZQueryRs;      // general query of every form; source of report snapshots
    plat::ClientDataset *ZRs;   // fed by ZQueryRs
    plat::Query *ZQueryRx;      // the shared helper routines
    plat::Query *ZQueryRe;      // QueryScalar only
    plat::Query *ZQuerySQL;     // ad-hoc statements of a few forms
    plat::Query *ZQueryRs2;     // second general query (bank-partner report)
    plat::ClientDataset *ZRs2;  // fed by ZQueryRs2

    bool connectionBusy() const { return m_busy; }
    bool connectionFailed() const { return !ZDBConn->reachable(); }

    // Runs the snapshot road: ZQueryRs's SQL and parameters must be set; saves gCdsDir + file.
    void SaveSnapshot(const QString &cdsFile);

    void ZDBConnBeforeConnect();
    void ZDBConnAfterConnect();
    void ZDBConnAfterDisconnect();
    void ZQueryRsAfterOpen();
    void ZQueryRsAfterClose();

    // Keeps the connection across a run of statements (one per row or menu item), which would
    // otherwise each connect afresh. When the last hold ends the connection closes as a close
    // of the general query would have closed it.
    class Hold {
    public:
        explicit Hold(TDM *dm = DM);
        ~Hold();
        Q_DISABLE_COPY_MOVE(Hold)

    private:
        QPointer<TDM> m_dm;
    };

Q_SIGNALS:
    // The status bar's connection light: true = busy (connected), false = free.
    void connectionLightChanged(bool busy);
    // The light's failure mark: the last connect or statement could not reach the server;
    // cleared by the next statement that goes through.
    void connectionFailureChanged(bool failed);

private:
    bool m_busy = false;
    int m_holds = 0;
};

extern TDM *DM;
