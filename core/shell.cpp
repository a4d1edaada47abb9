/*
 * Gives callers one access point to the shell's services, reports the build's version numbers and
 * turns a JPEG into a thumbnail file.
 */
#include "core/shell.h"

#include "platform/dberror.h"
#include "platform/errortext.h"
#include "platform/safefile.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QWidget>

namespace {
ShellServices g_none;
ShellServices *g_shell = nullptr;
} // namespace

void ShellServices::showMdiChild(QWidget *form) { form->show(); }

// With no shell set, callers get the default services object and need no null check. The pointer
// is not owned, so SetShell(nullptr) must come before the shell is destroyed.
ShellServices &Shell() { return g_shell ? *g_shell : g_none; }

void SetShell(ShellServices *shell) { g_shell = shell; }

void GetFileVersion(quint16 &major, quint16 &minor, quint16 &release, quint16 &build)
{
    major = RUV_VERSION_MAJOR;
    minor = RUV_VERSION_MINOR;
    release = RUV_VERSION_PATCH;
    build = RUV_VERSION_TWEAK;
}

void MakeThumbnail(QString &path)
{
    QImageReader reader(path, "jpeg");
    QImage picture = reader.read();
    if (picture.isNull())
        throw plat::Error(QStringLiteral("Cannot read the picture \"%1\": %2").arg(path, reader.errorString()));

    QImage thumb(200, 265, QImage::Format_RGB32);
    thumb.fill(Qt::white);
    {
        QPainter p(&thumb);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Stretches the picture to 200 by 265 without keeping its proportions.
        p.drawImage(thumb.rect(), picture);
    }

    const QFileInfo info(path);
    // Cuts the suffix and its dot: "a.jpeg" loses 4 + 1 characters and becomes "a_thumb.JPG".
    const QString base = info.suffix().isEmpty() ? path : path.left(path.size() - info.suffix().size() - 1);
    const QString target = base + QStringLiteral("_thumb.JPG");
    plat::SafeFile file(target);
    QImageWriter writer(file.device(), "jpeg");
    if (!writer.write(thumb))
        throw plat::Error(plat::CannotCreateFileText(target, writer.errorString()));
    file.commit();
    // The caller's path changes only after the commit, so a throw leaves it as it was.
    path = target;
}
