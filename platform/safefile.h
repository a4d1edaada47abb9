#pragma once
// The one road every file the program writes takes: into a temporary file beside the target,
// each write's result, the flush and the sync checked, then renamed over the target. A failure
// anywhere throws plat::Error with the sentence of a file that cannot be made (errortext.h) and
// leaves the target as it was (an older file under that name stays) and no temporary file.
// QSaveFile alone does not do: a write it only buffers fails at its commit, which still says
// true (Qt 6.4), and a short direct write sets no error.

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <memory>

class QIODevice;

namespace plat {

class SafeFile {
public:
    // Opens the temporary file; throws when it cannot be made. Permissions, when given, are the
    // new file's (whatever the umask); otherwise it gets what the process gives any new file.
    explicit SafeFile(const QString &path, QFileDevice::Permissions permissions = {});
    // Not committed: the temporary file goes, the target stays as it was.
    ~SafeFile();
    SafeFile(const SafeFile &) = delete;
    SafeFile &operator=(const SafeFile &) = delete;

    // For writers that stream (a PDF, a picture, a data stream).
    QIODevice *device();
    void write(const QByteArray &bytes);
    // Throws unless everything written so far is on the disk; the temporary file is then gone.
    void check();
    // check(), then the file takes its name.
    void commit();
    const QString &path() const { return m_path; }

private:
    class Device;
    [[noreturn]] void fail(const QString &reason);

    QString m_path;
    std::unique_ptr<Device> m_file;
};

// The bytes as the whole file at path, through SafeFile.
void writeWholeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions = {});

} // namespace plat
