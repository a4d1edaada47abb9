/*
 * Turns the program's directory into the session's global folder paths, each ending in a slash,
 * and creates the two that are written to.
 */
#include "core/folders.h"

#include "core/profiles.h"
#include "core/session.h"

#include <QDir>

void InitProgramFolders(const QString &programDir)
{
    QString dir = QDir::cleanPath(programDir);
    // cleanPath drops a trailing slash except at a root such as C:/, where a second one must not
    // be added.
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    gProgramDir = dir;
    gLibraryDir = dir + QStringLiteral("library/");
    gProfileDir = gLibraryDir;
    gCdsDir = dir + QStringLiteral("cds/");
    gFotoDir = dir + QStringLiteral("foto/");
    gReportDir = dir + QStringLiteral("report/");
    gBitmapDir = dir + QStringLiteral("bitmap/");
    gJointProgdiId = QStringLiteral("0");
    gBaseYear = 1985;
    gAppVersion = QStringLiteral("4.4.2");
    gSettingKey = ReadProgramSettings(gLibraryDir).settingKey;
    // Snapshots and cached photos are written here on every print and view.
    QDir().mkpath(gCdsDir);
    QDir().mkpath(gFotoDir);
}
