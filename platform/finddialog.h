#pragma once
// The grids' find dialog ("Cari"): a text, a case switch, "&Berikutnya" / "&Sebelumnya" and a
// status line; the grid supplies the search.

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace plat {

// Finds the text from the current cell onwards (forward) or backwards; true when found.
using FindFunction = std::function<bool(const QString &text, bool forward, Qt::CaseSensitivity cs)>;

// A hidden, modeless dialog owned by `parent`; show it to search.
QDialog *MakeFindDialog(QWidget *parent, FindFunction find);
// Shows it, with its text selected for typing.
void OpenFindDialog(QDialog *dialog);

} // namespace plat
