#pragma once
// Effects on the workstation itself that a test must never perform for real: the clock, the
// network adapters, starting another program and ending this one. Tests install a double.

#include <QDateTime>
#include <QList>
#include <QString>

class Workstation {
public:
    virtual ~Workstation() = default;
    // Sets the local clock; false when the process may not (nothing is reported).
    virtual bool setLocalClock(const QDateTime &local) = 0;
    // Hardware addresses of the network adapters in the system's order (raw bytes).
    virtual QList<QByteArray> adapterAddresses() = 0;
    virtual QString hostName() = 0;
    // Starts a program detached from this one; false when it could not be started.
    virtual bool startDetached(const QString &program) = 0;
    // Ends the program: the event loops return as soon as control reaches them.
    virtual void terminate() = 0;
};

Workstation &workstation();
// Installs a double (tests); nullptr restores the real workstation.
void setWorkstation(Workstation *w);

// The address of the first adapter whose address is not all zeros, as "00-1A-2B-3C-4D-5E";
// all zeros when only such adapters answer, empty when none does.
QString FirstAdapterAddress(const QList<QByteArray> &adapters);
