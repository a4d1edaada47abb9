#pragma once
// Rich text exports of prepared pages, for a word processor.
// - Plain: the page's texts as paragraphs in reading order, each row one paragraph with its
//   pieces at tab stops, their fonts kept; positions stretched 1.3 across (less where the
//   page's width would not hold them), 1 down; no frames, lines or pictures.
// - Extended: every text, picture and line where the page has it (positioned frames with their
//   borders, pictures as PNG, lines as drawing objects), written in reading order. (A word
//   processor's plain-text export leaves frames out: its text of this kind is empty.)
// Pages are separated by page breaks.

#include "platform/reportpages.h"

#include <QByteArray>

namespace plat {

enum class RtfExport { Plain, Extended };

// The save dialog's filter of each format (both write .rtf files).
QString rtfFileFilter(RtfExport kind);

// A text as RTF writes it (7-bit): "\\", "{" and "}" escaped, line breaks and tabs as control
// words, other control characters as \'hh, everything beyond ASCII as \uN?.
QByteArray rtfEscapedText(const QString &text);

QByteArray reportRtf(const PreparedReport &doc, RtfExport kind);
void writeReportRtf(const PreparedReport &doc, const QString &path, RtfExport kind);

} // namespace plat
