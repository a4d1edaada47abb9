#pragma once
// Colours and font of one cell of a grid or of a multi-column list.

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QVariant>

namespace plat {

struct CellStyle {
    QColor background;   // invalid: the platform's own (title row) or white
    QColor foreground;   // invalid: the normal text colour
    bool bold = false;
};

// The style as an item view asks for it by role; nothing where the default holds.
inline QVariant cellStyleData(const CellStyle &s, int role, const QFont &base)
{
    switch (role) {
    case Qt::BackgroundRole:
        return s.background.isValid() ? QVariant(QBrush(s.background)) : QVariant();
    case Qt::ForegroundRole:
        return s.foreground.isValid() ? QVariant(QBrush(s.foreground)) : QVariant();
    case Qt::FontRole:
        if (s.bold) {
            QFont f = base;
            f.setBold(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}

} // namespace plat
