#include "platform/serverwait.h"

#include "platform/dialogs.h"
#include "platform/guard.h"

#include <QApplication>
#include <QBasicTimer>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <utility>

#include <poll.h>

#include <cerrno>

namespace plat {

namespace {

ServerWait::Gate *gCurrent = nullptr;
// Statements being waited for on this thread (a long job's gate may be up between them).
thread_local int tStatements = 0;

// Held back: timers and posted calls, while a statement or a long job runs.
bool holding() { return gCurrent != nullptr; }

} // namespace

// The wait window: only its button ends the wait (no Escape, no closing it, and no minimising,
// which would leave the program with every input blocked and no button). Not file-local: the
// gate, a class of the header, holds one.
class WaitWindow : public QDialog {
public:
    explicit WaitWindow(QWidget *parent)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setObjectName(QStringLiteral("frmMenunggu"));
        setWindowTitle(QStringLiteral("Menunggu Server"));
        setWindowModality(Qt::ApplicationModal);
        auto *layout = new QVBoxLayout(this);
        layout->setSizeConstraint(QLayout::SetNoConstraint);  // a fixed small window
        lblPesan = new QLabel(QStringLiteral("Menunggu jawaban server ..."), this);
        lblPesan->setObjectName(QStringLiteral("lblPesan"));
        lblDetik = new QLabel(this);
        lblDetik->setObjectName(QStringLiteral("lblDetik"));
        btnBatal = new QPushButton(QStringLiteral("Batal"), this);
        btnBatal->setObjectName(QStringLiteral("btnBatal"));
        // A key typed into the form meanwhile must not cancel a save: the button takes clicks only.
        btnBatal->setAutoDefault(false);
        btnBatal->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(lblPesan);
        layout->addWidget(lblDetik);
        layout->addWidget(btnBatal, 0, Qt::AlignHCenter);
        resize(320, sizeHint().height());
    }
    void reject() override {}
    void showSeconds(qint64 ms) { lblDetik->setText(QStringLiteral("%1 detik").arg(ms / 1000)); }

    QLabel *lblPesan;
    QLabel *lblDetik;
    QPushButton *btnBatal;

protected:
    void closeEvent(QCloseEvent *e) override { e->ignore(); }
    void changeEvent(QEvent *e) override
    {
        QDialog::changeEvent(e);
        // A window manager may minimise or maximise it all the same (a key, a menu of its own).
        if (e->type() == QEvent::WindowStateChange && (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
            QMetaObject::invokeMethod(this, [this] {
                setWindowState(Qt::WindowNoState);
                show();
                raise();
                activateWindow();
            }, Qt::QueuedConnection);
    }
};

namespace {

// Timers that fired during a wait, run once each when no wait is going on any more.
struct DeferredTimer {
    QPointer<QObject> receiver;
    int id;
};

QList<DeferredTimer> &deferredTimers()
{
    static QList<DeferredTimer> list;
    return list;
}

// Calls posted through postCall, in the order they were posted; held while a wait goes on.
struct HeldCall {
    QPointer<QObject> context;
    std::function<void()> call;
};

QList<HeldCall> &heldCalls()
{
    static QList<HeldCall> list;
    return list;
}

class CallEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = QEvent::Type(QEvent::User + 482);
    CallEvent(QObject *context, std::function<void()> call) : QEvent(kType), held{context, std::move(call)} {}
    HeldCall held;
};

class TimerReplay : public QObject {
public:
    static constexpr QEvent::Type kReplay = QEvent::Type(QEvent::User + 481);
    static TimerReplay *instance()
    {
        static QPointer<TimerReplay> replay;
        if (!replay)
            replay = new TimerReplay(QCoreApplication::instance());
        return replay;
    }
    static void schedule() { QCoreApplication::postEvent(instance(), new QEvent(kReplay)); }

protected:
    void customEvent(QEvent *e) override
    {
        if (e->type() == CallEvent::kType)
            heldCalls().append(std::move(static_cast<CallEvent *>(e)->held));
        else if (e->type() != kReplay)
            return;
        // A wait that started meanwhile schedules them again when it ends.
        if (holding())
            return;
        if (e->type() == kReplay) {
            const QList<DeferredTimer> due = std::exchange(deferredTimers(), {});
            for (const DeferredTimer &t : due) {
                if (!t.receiver)
                    continue;
                QTimerEvent fired(t.id);
                QCoreApplication::sendEvent(t.receiver, &fired);
            }
        }
        // One at a time: a call's own statement may wait, and calls that come due meanwhile
        // queue up behind the ones still here; so do calls that come due inside a call's own
        // event loop (a modal dialog it opens): the call running goes on with them once it ends.
        if (m_running)
            return;
        m_running = true;
        const auto done = qScopeGuard([this] { m_running = false; });
        while (!holding() && !heldCalls().isEmpty()) {
            HeldCall next = heldCalls().takeFirst();
            if (next.context)
                plat::runGuarded(next.call);
        }
    }

private:
    using QObject::QObject;
    bool m_running = false;  // a held call is running
};

bool isMouseEvent(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

bool isKeyEvent(QEvent::Type t)
{
    return t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride || t == QEvent::Shortcut
        || t == QEvent::InputMethod;
}

// The top-level widget an event is for (events reach a window's QWindow before its widgets).
QWidget *windowOf(QObject *obj)
{
    if (obj->isWidgetType())
        return static_cast<QWidget *>(obj)->window();
    if (obj->isWindowType()) {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->windowHandle() == obj)
                return w;
    }
    return nullptr;
}

bool pollFor(int fd, bool write, const QDeadlineTimer &deadline)
{
    pollfd pfd{fd, short(write ? POLLOUT : POLLIN), 0};
    const qint64 left = deadline.isForever() ? -1 : deadline.remainingTime();
    const int rc = poll(&pfd, 1, int(left < 0 ? 60000 : std::min<qint64>(left, 60000)));
    // A failed poll is reported by libpq when the caller reads the socket.
    return rc > 0 || (rc < 0 && errno != EINTR);
}

} // namespace

class ServerWait::Gate : public QObject {
public:
    // job: a long job's gate, whose "Batal" stops the job between steps (cancel tells it).
    Gate(std::function<void()> cancel, const QElapsedTimer &since, bool job = false)
        : job(job), m_cancel(std::move(cancel)), m_modalAtStart(QApplication::activeModalWidget()), m_since(since)
    {
        QWidget *asker = QApplication::activeModalWidget();
        if (!asker)
            asker = QApplication::activeWindow();
        m_asker = asker;
        m_tick.start(100, this);
        qApp->installEventFilter(this);
        gCurrent = this;
    }
    ~Gate() override
    {
        // Input that reached the program meanwhile is dropped here too, not handed on afterwards.
        QCoreApplication::processEvents();
        gCurrent = nullptr;
        qApp->removeEventFilter(this);
        m_tick.stop();
        if (m_window) {
            // The window that asked gets the keyboard back, as it had it before the wait.
            const bool wasActive = m_window->isActiveWindow();
            m_window->hide();
            delete m_window.data();
            if (wasActive && m_asker)
                m_asker->activateWindow();
        }
        if (!deferredTimers().isEmpty() || !heldCalls().isEmpty())
            TimerReplay::schedule();
    }

    void setJobText(const QString &text)
    {
        m_jobText = text;
        if (m_window && !cancelled)
            m_window->lblPesan->setText(text);
    }

    const bool job;
    bool cancelled = false;
    QPointer<WaitWindow> m_window;

protected:
    void timerEvent(QTimerEvent *e) override
    {
        if (e->timerId() != m_tick.timerId())
            return;
        const qint64 ms = m_since.elapsed();
        if (!m_window && ms >= ServerWait::kShowAfterMs)
            showWindow();
        if (m_window)
            m_window->showSeconds(ms);
    }

    bool eventFilter(QObject *obj, QEvent *e) override
    {
        const QEvent::Type t = e->type();
        if (t == QEvent::Timer) {
            // Timers of the program's own (QTimer, QTimer::singleShot) would start statements of
            // their own: they run when the wait is over.
            if (obj != this && (qobject_cast<QTimer *>(obj) || obj->inherits("QSingleShotTimer"))) {
                const int id = static_cast<QTimerEvent *>(e)->timerId();
                auto &list = deferredTimers();
                const bool known = std::any_of(list.cbegin(), list.cend(), [&](const DeferredTimer &d) {
                    return d.receiver == obj && d.id == id;
                });
                if (!known)
                    list.append({obj, id});
                return true;
            }
            return false;
        }
        if (isMouseEvent(t))
            return !mayUse(obj, false);
        if (isKeyEvent(t))
            return !mayUse(obj, true);
        if (t == QEvent::Close && e->spontaneous() && !mayUse(obj, true)) {
            e->ignore();
            return true;
        }
        return false;
    }

private:
    // Only the wait window's button, and a window that a statement's own handling opened
    // meanwhile (a message box), take input during a wait.
    bool mayUse(QObject *obj, bool keys) const
    {
        QWidget *target = windowOf(obj);
        if (!target)
            return false;
        if (m_window && target == m_window)
            return !keys;
        QWidget *modal = QApplication::activeModalWidget();
        return modal && modal != m_modalAtStart && modal != m_window && target == modal;
    }

    void showWindow()
    {
        m_window = new WaitWindow(m_asker);
        QObject::connect(m_window->btnBatal, &QPushButton::clicked, m_window, [this] {
            if (cancelled)
                return;
            cancelled = true;
            m_window->btnBatal->setEnabled(false);
            m_window->lblPesan->setText(job ? QStringLiteral("Menghentikan proses setelah langkah yang sedang berjalan ...")
                                            : QStringLiteral("Membatalkan perintah ..."));
            m_cancel();
        });
        if (job && !m_jobText.isEmpty())
            m_window->lblPesan->setText(m_jobText);
        m_window->showSeconds(m_since.elapsed());
        m_window->show();
        m_window->activateWindow();
    }

    std::function<void()> m_cancel;
    QString m_jobText;
    QPointer<QWidget> m_modalAtStart;
    QPointer<QWidget> m_asker;
    QElapsedTimer m_since;
    QBasicTimer m_tick;
};

ServerWait::ServerWait(std::function<void()> cancel)
{
    // A wait inside a wait (or one without a way to cancel) stays a plain one.
    if (cancel && !gCurrent && qobject_cast<QApplication *>(QCoreApplication::instance())
        && QThread::currentThread() == QCoreApplication::instance()->thread())
        m_cancel = std::move(cancel);
    m_inJob = gCurrent && gCurrent->job;
    m_since.start();
    ++tStatements;
}

ServerWait::~ServerWait() { --tStatements; }

bool ServerWait::waitReadable(int fd, const QDeadlineTimer &deadline) { return waitFor(fd, false, deadline); }

bool ServerWait::waitWritable(int fd, const QDeadlineTimer &deadline) { return waitFor(fd, true, deadline); }

bool ServerWait::waitFor(int fd, bool write, const QDeadlineTimer &deadline)
{
    if (m_inJob && gCurrent) {
        // The job's gate keeps the windows alive; its "Batal" lets this statement end.
        const QDeadlineTimer plain(std::max<qint64>(kKeepAliveAfterMs - m_since.elapsed(), 0));
        if (!deadline.isForever() && deadline.deadline() <= plain.deadline())
            return pollFor(fd, write, deadline);
        if (pollFor(fd, write, plain))
            return true;
        return waitGated(fd, write, deadline, *gCurrent, false);
    }
    if (!m_gate) {
        const qint64 plainLeft = m_cancel ? kKeepAliveAfterMs - m_since.elapsed() : -1;
        if (!m_cancel || plainLeft > 0) {
            const QDeadlineTimer plain(plainLeft);
            return pollFor(fd, write,
                           m_cancel && (deadline.isForever() || plain.deadline() < deadline.deadline()) ? plain
                                                                                                     : deadline);
        }
        if (gCurrent)  // a wait already keeps the windows alive
            return pollFor(fd, write, deadline);
        m_gate = std::make_unique<Gate>(m_cancel, m_since);
    }
    return waitGated(fd, write, deadline, *m_gate, true);
}

bool ServerWait::waitGated(int fd, bool write, const QDeadlineTimer &deadline, Gate &gate, bool endOnCancel)
{
    QSocketNotifier notifier(qintptr(fd), write ? QSocketNotifier::Write : QSocketNotifier::Read);
    bool ready = false;
    QObject::connect(&notifier, &QSocketNotifier::activated, &notifier, [&] {
        ready = true;
        notifier.setEnabled(false);
    });
    const bool wasCancelled = gate.cancelled;
    // The gate's tick wakes the loop at least every 100 ms, so the deadline is kept.
    while (!ready && !deadline.hasExpired() && (!endOnCancel || gate.cancelled == wasCancelled))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return ready;
}

bool ServerWait::cancelled() const { return m_gate && m_gate->cancelled; }

bool ServerWait::waiting() { return gCurrent != nullptr && (!gCurrent->job || tStatements > 0); }

QWidget *ServerWait::window() { return gCurrent ? gCurrent->m_window.data() : nullptr; }

LongJob::LongJob(int steps, const QString &noun, const QString &doneWords)
    : m_steps(steps), m_noun(noun), m_doneWords(doneWords)
{
    m_since.start();
    if (!gCurrent && qobject_cast<QApplication *>(QCoreApplication::instance())
        && QThread::currentThread() == QCoreApplication::instance()->thread())
        m_gate = std::make_unique<ServerWait::Gate>([this] { m_stop = true; }, m_since, true);
}

LongJob::~LongJob() = default;

bool LongJob::next()
{
    if (m_gate)
        QCoreApplication::processEvents();  // a click on "Batal" made meanwhile counts
    if (m_stop) {
        m_stopped = true;
        return false;
    }
    ++m_started;
    if (m_gate) {
        m_gate->setJobText(QStringLiteral("%1 %2 dari %3").arg(m_noun.left(1).toUpper() + m_noun.mid(1)).arg(m_started).arg(m_steps));
        QCoreApplication::processEvents();
    }
    return true;
}

QString LongJob::stoppedSentence() const
{
    if (!m_stopped)
        return {};
    return QStringLiteral("Proses dihentikan atas permintaan: %1 dari %2 %3 %4; %5 %3 berikutnya tidak diproses.")
        .arg(m_started)
        .arg(m_steps)
        .arg(m_noun, m_doneWords)
        .arg(m_steps - m_started);
}

void LongJob::sayIfStopped()
{
    if (!m_stopped)
        return;
    m_gate.reset();
    dialogs().message(QStringLiteral("Informasi"), stoppedSentence(), MessageIcon::Information);
}

void postCall(QObject *context, std::function<void()> call)
{
    if (!QCoreApplication::instance()) {
        if (context)
            plat::runGuarded(call);
        return;
    }
    QCoreApplication::postEvent(TimerReplay::instance(), new CallEvent(context, std::move(call)));
}

} // namespace plat
