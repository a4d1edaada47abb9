#pragma once
// The workstation double of the shell's tests: records what the program would have done to
// the machine, does none of it. Installed for the lifetime of the object.

#include "security/workstation.h"

#include <QStringList>

class FakeWorkstation : public Workstation {
public:
    FakeWorkstation() { setWorkstation(this); }
    ~FakeWorkstation() override { setWorkstation(nullptr); }

    QList<QDateTime> clockSet;
    QList<QByteArray> adapters;
    QString host = QStringLiteral("ws-test-01");
    QStringList started;
    int terminations = 0;

    bool setLocalClock(const QDateTime &local) override
    {
        clockSet << local;
        return false;
    }
    QList<QByteArray> adapterAddresses() override { return adapters; }
    QString hostName() override { return host; }
    bool startDetached(const QString &program) override
    {
        started << program;
        return true;
    }
    void terminate() override { ++terminations; }
};
