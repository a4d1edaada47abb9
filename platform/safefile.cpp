#include "platform/safefile.h"

#include "platform/dberror.h"
#include "platform/errortext.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace plat {

namespace {

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Empty once the folder's entries (a name just given) are on the disk, else why not. A folder
// the process may write but not read (a drop box) cannot be opened to be synced: its file is
// written and renamed, and nothing the person could do would sync it.
QString syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES ? QString() : errnoText(errno);
    // EINVAL: a file system that has nothing to sync, as for the file itself.
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error == 0 || error == EINVAL ? QString() : errnoText(error);
}

bool renamed(const QString &from, const QString &to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

// Remembers the first write that did not take all its bytes or ended with an error: QSaveFile
// forgets an error that the next write clears, and a short direct write sets none.
class SafeFile::Device : public QSaveFile {
public:
    explicit Device(const QString &path) : QSaveFile(path) {}

    QString failure;

protected:
    qint64 writeData(const char *data, qint64 len) override
    {
        const qint64 written = QSaveFile::writeData(data, len);
        if (failure.isEmpty() && (written != len || error() != QFileDevice::NoError))
            failure = error() != QFileDevice::NoError ? errorString() : QStringLiteral("write cut short");
        return written;
    }
};

SafeFile::SafeFile(const QString &path, QFileDevice::Permissions permissions)
    : SafeFile(path, path, permissions)
{
}

SafeFile::SafeFile(const QString &path, const QString &shownAs, QFileDevice::Permissions permissions)
    : m_path(shownAs), m_file(std::make_unique<Device>(path))
{
    // The sentence alone, as before: a folder that is not there says so itself.
    if (!m_file->open(QIODevice::WriteOnly)) {
        m_file.reset();
        throw Error(CannotCreateFileText(shownAs));
    }
    if (permissions && !m_file->setPermissions(permissions))
        fail(m_file->errorString());
}

SafeFile::~SafeFile() = default;   // QSaveFile removes a temporary file it did not commit

QIODevice *SafeFile::device()
{
    return m_file.get();
}

void SafeFile::write(const QByteArray &bytes)
{
    if (m_file->write(bytes) != bytes.size())
        fail(m_file->failure.isEmpty() ? m_file->errorString() : m_file->failure);
}

void SafeFile::check()
{
    if (!m_file)
        fail(QStringLiteral("file not open"));
    if (!m_file->failure.isEmpty())
        fail(m_file->failure);
    // What is still buffered: the write a plain commit would not report.
    if (!m_file->flush() || m_file->error() != QFileDevice::NoError)
        fail(m_file->errorString());
    // A file system that takes the bytes and fails only when they go to the disk.
    if (::fsync(m_file->handle()) != 0 && errno != EINVAL)
        fail(errnoText(errno));
}

void SafeFile::finish()
{
    check();
    if (!m_file->commit())
        fail(m_file->errorString());
    m_file.reset();
}

void SafeFile::commit()
{
    finish();
    const QString unsynced = syncFolder(QFileInfo(m_path).absolutePath());
    if (!unsynced.isEmpty())
        throw Error(CannotCreateFileText(m_path, unsynced));
}

void SafeFile::fail(QString reason)
{
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset();
    }
    throw Error(CannotCreateFileText(m_path, reason));
}

SafeFileSet::SafeFileSet(const QString &folder) : m_folder(folder) {}

SafeFileSet::~SafeFileSet() = default;   // the hidden folder goes with what is still in it

QString SafeFileSet::add(const QString &name, const QByteArray &bytes)
{
    const QString target = QDir(m_folder).filePath(name);
    if (!m_staging) {
        auto staging = std::make_unique<QTemporaryDir>(QDir(m_folder).filePath(QStringLiteral(".ruvolinta-XXXXXX")));
        if (!staging->isValid())
            throw Error(CannotCreateFileText(target, staging->errorString()));
        m_staging = std::move(staging);
    }
    Entry entry{target, m_staging->filePath(QString::number(m_entries.size())), {}};
    // A new file keeps an older one's permissions, as one saved over in place does.
    const QFileInfo older(target);
    SafeFile file(entry.staged, target, older.isFile() ? older.permissions() : QFileDevice::Permissions());
    file.write(bytes);
    file.finish();
    m_entries.push_back(std::move(entry));
    return target;
}

void SafeFileSet::commit()
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Entry &e = m_entries[i];
        // Only a file is moved aside: a folder of that name would go with the hidden one.
        if (QFileInfo(e.target).isDir())
            undo(i, errnoText(EISDIR));
        const QString aside = e.staged + QStringLiteral(".older");
        if (renamed(e.target, aside))
            e.older = aside;
        else if (errno != ENOENT)
            undo(i, errnoText(errno));
        if (!renamed(e.staged, e.target))
            undo(i, errnoText(errno));
        e.placed = true;
    }
    const QString unsynced = syncFolder(m_folder);
    if (!unsynced.isEmpty())
        throw Error(CannotCreateFileText(m_entries.front().target, unsynced));
}

void SafeFileSet::undo(std::size_t failed, const QString &reason)
{
    bool restored = true;
    for (std::size_t i = failed + 1; i-- > 0;) {
        const Entry &e = m_entries[i];
        // The older file over the new one, or the new one away where there was none.
        if (!e.older.isEmpty())
            restored = renamed(e.older, e.target) && restored;
        else if (e.placed)
            restored = renamed(e.target, e.staged) && restored;
    }
    QString why = reason;
    if (!restored) {
        // What could not go back stays rather than going with the hidden folder.
        m_staging->setAutoRemove(false);
        why += QStringLiteral("; older files kept in ") + QDir::toNativeSeparators(m_staging->path());
    }
    syncFolder(m_folder);   // the folder as it was, as far as the disk lets it be
    throw Error(CannotCreateFileText(m_entries[failed].target, why));
}

void writeWholeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions)
{
    SafeFile file(path, permissions);
    file.write(bytes);
    file.commit();
}

} // namespace plat
