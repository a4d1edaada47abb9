#pragma once
// A string grid's title rows: one as the platform draws it, or two rows and merged titles drawn
// here.

#include <QHeaderView>

namespace plat {

class StringGrid;

class StringGridHeader : public QHeaderView {
public:
    StringGridHeader(StringGrid *grid, QWidget *parent) : QHeaderView(Qt::Horizontal, parent), m_grid(grid) {}

protected:
    void paintSection(QPainter *painter, const QRect &rect, int col) const override;

private:
    StringGrid *m_grid;
};

} // namespace plat
