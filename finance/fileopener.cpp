/*
 * Hands a finished file to the desktop's default program through a replaceable opener, and shows
 * the path in a message when that opener reports failure.
 */
#include "finance/fileopener.h"

#include "core/helpers.h"

#include <QDesktopServices>
#include <QUrl>

namespace file_opener {
class DesktopOpener : public FileOpener {
public:
    bool open(const QString &path) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
};
DesktopOpener desktop;
FileOpener *current = nullptr;
} // namespace file_opener

FileOpener &Opener() { return file_opener::current ? *file_opener::current : file_opener::desktop; }

// Keeps the bare pointer without owning it, so the opener must outlive its use here.
void SetFileOpener(FileOpener *opener) { file_opener::current = opener; }

const QString kFileSaved = QStringLiteral("File Telah Disimpan di ");

void OpenOrTellWhere(const QString &path)
{
    if (!Opener().open(path))
        ShowMessageWithPath(kFileSaved, path, 1);
}
