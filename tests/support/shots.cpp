/*
 * Both saveShot overloads pass through one template, so images and pixmaps follow the same rules.
 */
#include "tests/support/shots.h"

#include <QDir>
#include <QImage>
#include <QPixmap>

namespace testsupport {

namespace {
template <class Picture>
bool save(const Picture &picture, const QString &name, const QString &fallback)
{
    if (picture.isNull())
        return false;
    const QString dir = shotDir(fallback);
    // The folder is not created here, so a path that does not exist makes the save fail.
    return dir.isEmpty() || picture.save(QDir(dir).filePath(name));
}
} // namespace

QString shotDir(const QString &fallback)
{
    // A variable set to an empty text still overrides the fallback.
    return qEnvironmentVariable("RUV_SHOT_DIR", fallback);
}

bool saveShot(const QImage &picture, const QString &name, const QString &fallback)
{
    return save(picture, name, fallback);
}

bool saveShot(const QPixmap &picture, const QString &name, const QString &fallback)
{
    return save(picture, name, fallback);
}

} // namespace testsupport
