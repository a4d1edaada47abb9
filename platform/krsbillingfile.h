#pragma once
// The KRS billing file a peer program reads byte for byte: fields joined by ";", a field
// quoted only when it holds ";" (inner quotes kept as they are, a CR LF inside reduced to LF),
// every line ended by CR LF with no empty last line, no byte-order mark, in Windows-1252 (a
// character outside it written as "?"). Written whole or not at all; a failure throws
// plat::Error ("Cannot Create file <path>").

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace plat {

// The text in Windows-1252; a character the code page lacks becomes "?".
QByteArray toWindows1252(const QString &text);
// The file's bytes for these rows (the heading row first).
QByteArray krsBillingFileBytes(const QList<QStringList> &rows);
void writeKrsBillingFile(const QString &path, const QList<QStringList> &rows);

} // namespace plat
