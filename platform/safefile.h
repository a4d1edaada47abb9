#pragma once
// The one road every file the program writes takes: into a temporary file beside the target,
// each write's result, the flush and the sync checked, then renamed over the target and the
// folder synced, so a power cut after "saved" cannot bring the older file back. A failure
// anywhere throws plat::Error with the sentence of a file that cannot be made (errortext.h) and
// leaves the target as it was (an older file under that name stays) and no temporary file; only
// a folder that cannot be synced after the rename leaves the new file under its name, and is
// still said as a failure: the save may not survive a power cut, and saving elsewhere does.
// QSaveFile alone does not do: a write it only buffers fails at its commit, which still says
// true (Qt 6.4), and a short direct write sets no error.

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <memory>
#include <vector>

class QIODevice;
class QTemporaryDir;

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
    // check(), then the file takes its name and the folder is synced.
    void commit();
    const QString &path() const { return m_path; }

private:
    friend class SafeFileSet;
    class Device;
    // Writes to path; a failure names shownAs, the file the person asked for.
    SafeFile(const QString &path, const QString &shownAs, QFileDevice::Permissions permissions);
    // check(), then the file takes its name; the folder is not synced.
    void finish();
    // By value: the reason may live in the file that fail() destroys.
    [[noreturn]] void fail(QString reason);

    QString m_path;
    std::unique_ptr<Device> m_file;
};

// Files that take their names together or none (the pages of one picture save). Each is written,
// checked and closed at once in a hidden folder beside the targets, so no file stays open between
// them and their number is bound by the disk alone; commit() moves them onto their names, then
// syncs the folder. A failure throws as SafeFile does and leaves the folder as it was: no new
// file, every older file of those names back with its bytes, and no hidden folder.
class SafeFileSet {
public:
    explicit SafeFileSet(const QString &folder);
    ~SafeFileSet();
    SafeFileSet(const SafeFileSet &) = delete;
    SafeFileSet &operator=(const SafeFileSet &) = delete;

    // name: a file name in the folder. Returns the file's path.
    QString add(const QString &name, const QByteArray &bytes);
    void commit();

private:
    struct Entry {
        QString target;
        QString staged;    // the checked bytes until they take their name
        QString older;     // an older file of the name, moved aside while the set takes its names
        bool placed = false;
    };
    [[noreturn]] void undo(std::size_t failed, const QString &reason);

    QString m_folder;
    std::unique_ptr<QTemporaryDir> m_staging;
    std::vector<Entry> m_entries;
};

// The bytes as the whole file at path, through SafeFile.
void writeWholeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions = {});

} // namespace plat
