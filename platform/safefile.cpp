#include "platform/safefile.h"

#include "platform/dberror.h"
#include "platform/errortext.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace plat {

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
    : m_path(path), m_file(std::make_unique<Device>(path))
{
    // The sentence alone, as before: a folder that is not there says so itself.
    if (!m_file->open(QIODevice::WriteOnly)) {
        m_file.reset();
        throw Error(CannotCreateFileText(path));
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
        fail(QString::fromLocal8Bit(std::strerror(errno)));
}

void SafeFile::commit()
{
    check();
    if (!m_file->commit())
        fail(m_file->errorString());
    m_file.reset();
}

void SafeFile::fail(const QString &reason)
{
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset();
    }
    throw Error(CannotCreateFileText(m_path, reason));
}

void writeWholeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions)
{
    SafeFile file(path, permissions);
    file.write(bytes);
    file.commit();
}

} // namespace plat
