#pragma once
// Opens a file the program has just written (a workbook) with the desktop's default program.
// Tests put a recorder in its place.

#include <QString>

class FileOpener {
public:
    virtual ~FileOpener() = default;
    // False when no program took the file.
    virtual bool open(const QString &path) = 0;
};

extern const QString kFileSaved;  // "File Telah Disimpan di " + the path

FileOpener &Opener();
// Opens the file; when no program does, says where it is.
void OpenOrTellWhere(const QString &path);
// nullptr: the desktop's own again.
void SetFileOpener(FileOpener *opener);
