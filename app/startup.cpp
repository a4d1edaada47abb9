#include "app/startup.h"

#include "core/folders.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/profiles.h"
#include "core/session.h"
#include "core/unitDM.h"
#include "platform/application.h"
#include "platform/guard.h"

#include <QLabel>
#include <QMainWindow>

int RunProgram(int argc, char **argv)
{
    plat::Application app(argc, argv);
    fmt::ApplyRegionalFormats();
    QApplication::setApplicationName(QStringLiteral("RUVOLINTA v.4"));
    InitProgramFolders(QCoreApplication::applicationDirPath());

    TDM dm;
    ReadActiveProfile(&dm);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("RUVOLINTA v.4"));
    auto *label = new QLabel(&window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(800, 500);
    window.show();
    plat::runGuarded([&] {
        QString name;
        QueryScalar(QStringLiteral("select f_nama from tbl_universitas order by f_universitas_id limit 1"), name);
        label->setText(name);
    });
    return app.exec();
}
