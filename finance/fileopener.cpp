#include "finance/fileopener.h"

#include <QDesktopServices>
#include <QUrl>

namespace file_opener {
class DesktopOpener : public FileOpener {
public:
    void open(const QString &path) override { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
};
DesktopOpener desktop;
FileOpener *current = nullptr;
} // namespace file_opener

FileOpener &Opener() { return file_opener::current ? *file_opener::current : file_opener::desktop; }

void SetFileOpener(FileOpener *opener) { file_opener::current = opener; }
