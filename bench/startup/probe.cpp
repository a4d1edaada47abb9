// Preloaded into a Qt program by bench_startup: ends the program as soon as its first window
// has been shown and painted, so the program's run time is its time to the first window.

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <cstdio>
#include <unistd.h>

namespace {

class FirstWindow : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && !m_seen) {
            auto *window = qobject_cast<QWindow *>(watched);
            if (window && window->isExposed()) {
                m_seen = true;
                // Named on standard output, so the timer can tell which window it was.
                std::printf("first window: %s\n", qPrintable(window->title()));
                // Queued: the window paints while handling this event; end after that.
                QMetaObject::invokeMethod(qApp, [] {
                    std::fflush(stdout);
                    _exit(0);
                }, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    bool m_seen = false;
};

void watchFirstWindow() { qApp->installEventFilter(new FirstWindow); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstWindow)
