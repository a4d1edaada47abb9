#include "core/shell.h"

#include "platform/dberror.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QWidget>

namespace {
ShellServices g_none;
ShellServices *g_shell = nullptr;
} // namespace

void ShellServices::showMdiChild(QWidget *form) { form->show(); }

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
        p.drawImage(thumb.rect(), picture);
    }

    const QFileInfo info(path);
    const QString base = info.suffix().isEmpty() ? path : path.left(path.size() - info.suffix().size() - 1);
    const QString target = base + QStringLiteral("_thumb.JPG");
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        throw plat::Error(QStringLiteral("Cannot create file \"%1\". %2").arg(target, file.errorString()));
    QImageWriter writer(&file, "jpeg");
    if (!writer.write(thumb) || !file.commit())
        throw plat::Error(QStringLiteral("Cannot write file \"%1\"").arg(target));
    path = target;
}
