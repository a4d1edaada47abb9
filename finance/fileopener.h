#pragma once
// Opens a file the program has just written (a workbook) with the desktop's default program.
// Tests put a recorder in its place.

#include <QString>

class FileOpener {
public:
    virtual ~FileOpener() = default;
    virtual void open(const QString &path) = 0;
};

FileOpener &Opener();
// nullptr: the desktop's own again.
void SetFileOpener(FileOpener *opener);
