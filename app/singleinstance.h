#pragma once
// One running copy per user: the first start listens on a local socket named after the mutex
// name; a later start asks it to come forward and ends.

#include <QObject>
#include <QString>

#include <memory>

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString &name, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when another copy runs: it has been asked to come forward (if it answered at all).
    // Otherwise this copy starts listening and becomes the one others find.
    bool anotherIsRunning();

    // The server name for a mutex name: per user (the real user id), so two users on one
    // machine do not meet.
    static QString serverName(const QString &name);
    // The socket file of a mutex name, in a folder only the user can enter; empty when there is
    // no such folder (the copy then runs unguarded).
    static QString socketPath(const QString &name);

Q_SIGNALS:
    // A later start asked this copy to come forward.
    void comeForward();

private:
    // Answers one caller on its connected socket.
    void listenTo(int peer);

    struct Listener;
    QString m_name;
    std::unique_ptr<Listener> m_listener;
};

// Shows the application's window in front: the modal window if there is one, else the main
// window when it is shown, else the first visible window (the login).
void BringApplicationForward();
