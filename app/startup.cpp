#include "app/startup.h"

#include "app/UUtama.h"
#include "app/UnitHelp.h"
#include "app/balloon.h"
#include "app/registerall.h"
#include "app/singleinstance.h"
#include "app/unitInformasi.h"
#include "core/formats.h"
#include "core/unitDM.h"
#include "platform/application.h"
#include "platform/guard.h"
#include "platform/indonesian.h"
#include "platform/serverwait.h"
#include "security/unitLogin.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QPointer>

#include <memory>

namespace {
const char kMutexName[] = "RUVOLINTA";
const char kTitle[] = "RUVOLINTA v.4";
} // namespace

void CreateInformationWindow(TfrmUtama *main)
{
    main->buildFrame();
    auto *info = new TfrmInformasi();
    QMdiSubWindow *sub = main->mdiArea->addSubWindow(info);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    info->setAttribute(Qt::WA_DeleteOnClose);
    sub->resize(400, 520);
    sub->move(main->width() - 420, 5);
    sub->show();
}

namespace {
// Runs its action once, right after the window's first paint; nothing when the window goes first.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget *window, std::function<void()> action) : m_window(window), m_action(std::move(action))
    {
        window->installEventFilter(this);
        // A window gone unpainted (the program ending) takes the action with it.
        connect(window, &QObject::destroyed, this, &QObject::deleteLater);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // After the paint has reached the screen, not inside it; a window hidden unpainted
        // waits no longer.
        if (watched == m_window && (event->type() == QEvent::Paint || event->type() == QEvent::Hide))
            plat::postCall(this, [this] { fire(); });
        return false;
    }

private:
    void fire()
    {
        if (!m_action || !m_window)
            return;
        m_window->removeEventFilter(this);
        const std::function<void()> action = std::exchange(m_action, nullptr);
        deleteLater();
        action();
    }

    QPointer<QWidget> m_window;
    std::function<void()> m_action;
};
} // namespace

void AfterFirstPaint(QWidget *window, std::function<void()> action)
{
    if (!window || !window->isVisible()) {
        plat::postCall(qApp, std::move(action));
        return;
    }
    new FirstPaintWatch(window, std::move(action));
}

namespace {
// The hidden windows of the run, top-level as they have always been, gone with the main window.
class HiddenWindows : public QObject {
public:
    explicit HiddenWindows(QObject *owner) : QObject(owner) {}
    std::unique_ptr<TOffice97Balloon> balloon = std::make_unique<TOffice97Balloon>();
    std::unique_ptr<TfrmHelp> help = std::make_unique<TfrmHelp>();
};
} // namespace

void BuildBehindLogin(TfrmUtama *main)
{
    QPointer<TfrmUtama> target(main);
    AfterFirstPaint(frmLogin, [target] {
        if (!target)
            return;
        target->buildFrame();
        new HiddenWindows(target);
        // The first statement of the run: the online-user sweep.
        plat::runGuarded([&] { CreateInformationWindow(target); });
    });
}

int RunProgram(int argc, char **argv)
{
    plat::SetAllocatorPolicy();
    plat::Application app(argc, argv);
    fmt::ApplyRegionalFormats();

    SingleInstance guard(QString::fromLatin1(kMutexName));
    if (guard.anotherIsRunning())
        return 0;
    plat::connectGuarded(&guard, &SingleInstance::comeForward, &app, [] { BringApplicationForward(); });

    QApplication::setApplicationName(QString::fromLatin1(kTitle));
    plat::UseIndonesianWidgets(&app);
    plat::LoadQtIndonesian(&app);
    // The program ends by its own decisions (farewell, refusals), not when a window happens to
    // be the last one shown: the login hides before the main window appears.
    QApplication::setQuitOnLastWindowClosed(false);
    RegisterAllForms();

    TDM dm;
    TfrmUtama main(QString(), nullptr, TfrmUtama::Frame::Later);
    BuildBehindLogin(&main);
    const int rc = app.exec();
    // The login window lives for the whole run, beside the main window.
    delete frmLogin;
    return rc;
}
