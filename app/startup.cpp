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
#include "security/unitLogin.h"

#include <QMdiSubWindow>

namespace {
const char kMutexName[] = "RUVOLINTA";
const char kTitle[] = "RUVOLINTA v.4";
} // namespace

void CreateInformationWindow(TfrmUtama *main)
{
    auto *info = new TfrmInformasi();
    QMdiSubWindow *sub = main->mdiArea->addSubWindow(info);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    info->setAttribute(Qt::WA_DeleteOnClose);
    sub->resize(400, 520);
    sub->move(main->width() - 420, 5);
    sub->show();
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
    TfrmUtama main;
    TOffice97Balloon balloon;
    TfrmHelp help;
    // The first statement of the run: the online-user sweep, before anyone has logged in.
    plat::runGuarded([&] { CreateInformationWindow(&main); });
    const int rc = app.exec();
    // The login window lives for the whole run, beside the main window.
    delete frmLogin;
    return rc;
}
