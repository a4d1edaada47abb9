#pragma once
// Waiting for the database server without freezing the program. While a statement runs (or a
// connection is opened) on the GUI thread the windows keep painting, but the program takes no other input: clicks and keys
// are dropped (never replayed when the answer comes, so no save runs twice), timers that fire
// meanwhile and calls posted through postCall run after the wait, and a statement that has not answered after about a second
// shows a small modal window over the window that asked, with the seconds counting and a
// "Batal" button that asks the server to end the statement. Without a QApplication (tools,
// tests without windows) it is a plain wait on the socket.

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace plat {

class ServerWait {
public:
    // cancel asks the server to end the statement; run at most once, on "Batal".
    explicit ServerWait(std::function<void()> cancel);
    ~ServerWait();
    ServerWait(const ServerWait &) = delete;
    ServerWait &operator=(const ServerWait &) = delete;

    // Waits until fd has something to read, the deadline passes or "Batal" is pressed; true
    // when fd can be read.
    bool waitReadable(int fd, const QDeadlineTimer &deadline);
    // The same, until fd can be written (a connection being opened).
    bool waitWritable(int fd, const QDeadlineTimer &deadline);
    // "Batal" was pressed (the statement is being cancelled).
    bool cancelled() const;

    // Whether a statement is being waited for on this thread.
    static bool waiting();
    // The wait window while it is shown; nullptr otherwise.
    static QWidget *window();
    // After how many milliseconds of waiting the window shows.
    static constexpr int kShowAfterMs = 1000;
    // Most statements answer within this: until then the wait is a plain one, as it always was.
    static constexpr int kKeepAliveAfterMs = 100;

    class Gate;

private:
    bool waitFor(int fd, bool write, const QDeadlineTimer &deadline);
    static bool waitGated(int fd, bool write, const QDeadlineTimer &deadline, Gate &gate, bool endOnCancel);
    std::function<void()> m_cancel;  // empty: a plain wait throughout
    bool m_inJob = false;            // a long job keeps the windows alive around this wait
    QElapsedTimer m_since;
    std::unique_ptr<Gate> m_gate;    // while the windows are kept alive
};

// A long job of many steps, each its own statement or page (a cohort's bills sent one student at
// a time, a conversion student by student, a print page by page). For its whole run the windows
// keep painting and take no input, as during one statement; after about a second the wait
// window shows the step in work, and its "Batal" asks the job to stop before its next step:
// the statement under way runs to its end, and what was done stays done and is said. GUI
// thread only; without a QApplication, or inside another wait, it only counts.
class LongJob {
public:
    // steps: how many steps the job will take; noun names one ("mahasiswa", "halaman"), and
    // doneWords says what became of the steps done ("sudah diproses dan tetap tersimpan").
    LongJob(int steps, const QString &noun, const QString &doneWords);
    ~LongJob();
    LongJob(const LongJob &) = delete;
    LongJob &operator=(const LongJob &) = delete;

    // Before each step: false once "Batal" was pressed (the job stops there); otherwise the wait
    // window's line becomes the step's ("Mahasiswa 3 dari 800") and the windows paint.
    bool next();
    bool stopped() const { return m_stopped; }
    int done() const { return m_started; }  // steps begun (and, once the job ended, done)
    // Where the job was stopped, what was done and what was not, in words (empty otherwise).
    QString stoppedSentence() const;
    // The same as an information message, once the wait window is gone.
    void sayIfStopped();

private:
    int m_steps;
    QString m_noun;
    QString m_doneWords;
    int m_started = 0;
    bool m_stop = false;     // "Batal" was pressed
    bool m_stopped = false;  // and the job saw it
    QElapsedTimer m_since;
    std::unique_ptr<ServerWait::Gate> m_gate;
};

// Runs call from the event loop, as QTimer::singleShot(0, context, call) would, except that a
// call coming due while a statement is waited for runs when the wait is over (a queued call of
// Qt's own would run inside the wait, and the statement it starts would be refused). Calls run
// once each, in the order they were posted; none once context is gone. GUI thread only.
void postCall(QObject *context, std::function<void()> call);

} // namespace plat
