/*
 * Paints tick-box cells and handles their clicks, and gives other cells the editor their column
 * asks for. Cell texts and settings stay with the grid: painting asks it for the tick state, and a
 * click or the space bar goes back to it as a toggle. An edit runs through createEditor,
 * setEditorData and setModelData in that order, with the text read from the grid's cell and
 * returned through commitEdit.
 */
#include "platform/stringgriddelegate.h"

#include "platform/stringgrid.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace plat {

namespace {

// Upper-case entry: every typed or pasted letter becomes a capital.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // The input is rewritten in place and then accepted, so nothing typed is refused: "ab1"
    // becomes "AB1".
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

// A tick-box cell is drawn in two layers: first the normal item without text, so background,
// selection and focus look like any other cell, then the indicator on top.
void StringGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!m_grid->hasCheckBox(index.column(), index.row())) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    opt.text.clear();
    const QWidget *w = opt.widget;
    QStyle *style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);

    // Copied from the item's option so that the enabled state and palette carry over. Focus is
    // removed because the item drawn beneath has already dealt with it for the whole cell.
    QStyleOptionViewItem box(opt);
    box.rect = checkRect(opt);
    box.state &= ~QStyle::State_HasFocus;
    box.state |= m_grid->isChecked(index.column(), index.row()) ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, w);
}

// Tickable cells never reach the base class. Events not used here, such as the mouse press, return
// false, which tells the view they were not handled.
bool StringGridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    const int c = index.column();
    const int r = index.row();
    if (!m_grid->canTick(c, r))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(event);
        // The test is against the whole cell, not checkRect, so a click beside the indicator ticks
        // too. A release outside the cell changes nothing.
        if (me->button() != Qt::LeftButton || !option.rect.contains(me->position().toPoint()))
            return false;
        m_grid->onCheckBoxToggled(c, r);
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Select) {
            m_grid->onCheckBoxToggled(c, r);
            return true;
        }
    }
    return false;
}

QWidget *StringGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    const int c = index.column();
    emit m_grid->editorOpened(c, index.row());
    switch (m_grid->columnEditor(c)) {
    case CellEditor::DropDown: {
        auto *box = new QComboBox(parent);
        box->addItems(m_grid->columnEditorItems(c));
        return box;
    }
    case CellEditor::Digits: {
        auto *edit = new QLineEdit(parent);
        // The pattern must match the whole text, so "12a", "-5" and "1.5" are refused, while an
        // empty text passes and the cell can be cleared. The editor is the validator's parent and
        // deletes it.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        QObject::connect(edit, &QLineEdit::inputRejected, edit, [] { QApplication::beep(); });
        edit->setFrame(false);
        return edit;
    }
    case CellEditor::UpperCase: {
        auto *edit = new QLineEdit(parent);
        edit->setValidator(new UpperCaseValidator(edit));
        edit->setFrame(false);
        return edit;
    }
    case CellEditor::Text:
        break;
    }
    auto *edit = new QLineEdit(parent);
    edit->setFrame(false);
    Q_UNUSED(option);
    return edit;
}

// A drop-down text that is not among the items gives index -1, which leaves the box with nothing
// chosen.
void StringGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = m_grid->cell(index.column(), index.row());
    if (auto *box = qobject_cast<QComboBox *>(editor))
        box->setCurrentIndex(box->findText(text));
    else if (auto *edit = qobject_cast<QLineEdit *>(editor))
        edit->setText(text);
}

// The model argument is not used: the text goes to commitEdit, so the grid decides what is stored.
void StringGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    QString text;
    if (auto *box = qobject_cast<QComboBox *>(editor))
        text = box->currentText();
    else if (auto *edit = qobject_cast<QLineEdit *>(editor))
        text = edit->text();
    m_grid->commitEdit(index.column(), index.row(), text);
}

// The style's indicator size, centred in the cell. A 13 by 13 indicator in a 64 by 25 cell at (0,
// 0) lands at x = 32 - 6 = 26, y = 12 - 6 = 6.
QRect StringGridDelegate::checkRect(const QStyleOptionViewItem &opt)
{
    const QWidget *w = opt.widget;
    QStyle *style = w ? w->style() : QApplication::style();
    const int iw = style->pixelMetric(QStyle::PM_IndicatorWidth, &opt, w);
    const int ih = style->pixelMetric(QStyle::PM_IndicatorHeight, &opt, w);
    return QStyle::alignedRect(opt.direction, Qt::AlignCenter, QSize(iw, ih), opt.rect);
}

} // namespace plat
