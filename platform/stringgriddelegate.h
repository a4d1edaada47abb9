/*
 * Connects a grid's cells to Qt's item painting and editing; the overrides look up tick boxes,
 * editor kinds and texts in the grid and hand changes back to it, so no cell state is kept here.
 */
#pragma once
// The string grid's item delegate: centred tick boxes, and the editors a column asks for.

#include <QStyledItemDelegate>

namespace plat {

class StringGrid;

class StringGridDelegate : public QStyledItemDelegate {
public:
    StringGridDelegate(StringGrid *grid, QObject *parent) : QStyledItemDelegate(parent), m_grid(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override;
    static QRect checkRect(const QStyleOptionViewItem &opt);

private:
    // Not owned and used without a null check, so the grid must outlive every call made here.
    StringGrid *m_grid;
};

} // namespace plat
