/*
 * Keeps a table behind a combo box: the model holds the texts, m_columns the widths and looks, and
 * the view which columns are hidden. Column changes go through applyColumns, which copies widths
 * to the view and picks the column of the closed box; shownText, sizeHint and the painting read
 * the hidden state back from there. Items may bring more columns than were defined, and these
 * count as plain ones 64 wide. Final list widths are worked out in showPopup, each time the list
 * opens.
 */
#include "platform/columncombo.h"

#include "platform/dberror.h"
#include "platform/misuse.h"
#include "platform/stringgridstyle.h"

#include <QDebug>
#include <QHeaderView>
#include <algorithm>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStandardItemModel>
#include <QTableView>

namespace plat {

namespace {
const QString kShownColumnsGap = QStringLiteral(" - ");
} // namespace

// Items keep only their texts; colours, fonts and alignment come from their column.
class ColumnComboModel : public QStandardItemModel {
public:
    explicit ColumnComboModel(ColumnComboBox *box) : QStandardItemModel(box), m_box(box) {}

    QVariant data(const QModelIndex &index, int role) const override
    {
        switch (role) {
        case Qt::BackgroundRole:
        case Qt::ForegroundRole:
        case Qt::FontRole:
        case Qt::TextAlignmentRole:
            // Looks are asked of the box whenever the view draws, so redefining columns needs no
            // change to the items.
            return m_box->columnData(index.column(), role);
        default:
            return QStandardItemModel::data(index, role);
        }
    }

private:
    ColumnComboBox *m_box;
};

ColumnComboBox::ColumnComboBox(QWidget *parent)
    : QComboBox(parent), m_model(new ColumnComboModel(this)), m_view(new QTableView(this))
{
    setModel(m_model);
    m_view->horizontalHeader()->hide();
    m_view->verticalHeader()->hide();
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setShowGrid(false);
    m_view->setWordWrap(false);
    m_view->setTextElideMode(Qt::ElideNone);
    // With the style's own minimum, a narrow column would come out wider than asked.
    m_view->horizontalHeader()->setMinimumSectionSize(0);
    m_view->verticalHeader()->setMinimumSectionSize(0);
    m_view->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setView(m_view);
}

void ColumnComboBox::clearColumns()
{
    clear();
    m_columns.clear();
    m_model->setColumnCount(0);
    applyColumns();
}

int ColumnComboBox::addColumn(const Column &column)
{
    m_columns.push_back(column);
    // The model only grows here, because items may already have made it wider and shrinking would
    // drop their texts. With one defined column and three in the model, the new definition takes
    // over column 1.
    if (m_model->columnCount() < int(m_columns.size()))
        m_model->setColumnCount(int(m_columns.size()));
    applyColumns();
    return int(m_columns.size()) - 1;
}

int ColumnComboBox::addColumn(int width, Qt::Alignment alignment, const QColor &background,
                              const QColor &foreground, bool bold)
{
    return addColumn(Column{width, alignment, background, foreground, bold});
}

ColumnComboBox::Column ColumnComboBox::column(int col) const
{
    return col >= 0 && col < columnCount() ? m_columns[size_t(col)] : Column();
}

void ColumnComboBox::setColumnWidth(int col, int width)
{
    if (!checkThere(this, "setColumnWidth", "column", col, columnCount()))
        return;
    m_columns[size_t(col)].width = std::max(width, 0);
    applyColumns();
}

void ColumnComboBox::setDropDownWidth(int width)
{
    m_dropDownWidth = std::max(width, 0);
}

void ColumnComboBox::setDisplayColumn(int col)
{
    // -1 is "the first two shown"; the items may bring columns beyond the defined ones. The
    // choice outlives refills, so it may be made while the box has no columns yet.
    const int columns = std::max(columnCount(), m_model->columnCount());
    // With no columns yet, any number is kept and applyColumns clamps it for now: a choice of 2
    // shows column 0 in an empty box, 1 once there are two columns, and 2 when the third arrives.
    if (col != -1 && columns > 0 && !checkThere(this, "setDisplayColumn", "column", col, columns))
        return;
    m_displayColumn = col;
    applyColumns();
}

void ColumnComboBox::addItem(const QStringList &texts)
{
    // Texts beyond the defined columns get plain columns of their own.
    if (m_model->columnCount() < texts.size()) {
        m_model->setColumnCount(int(texts.size()));
        applyColumns();
    }
    QList<QStandardItem *> row;
    row.reserve(m_model->columnCount());
    // A row shorter than the model is filled up with empty texts.
    for (int c = 0; c < m_model->columnCount(); ++c) {
        auto *item = new QStandardItem(c < texts.size() ? texts.at(c) : QString());
        item->setEditable(false);
        row << item;
    }
    m_model->appendRow(row);
    updateGeometry();
}

void ColumnComboBox::clear()
{
    // Only rows are removed; QStandardItemModel::clear would take the columns too.
    m_model->removeRows(0, m_model->rowCount());
    setCurrentIndex(-1);
}

int ColumnComboBox::selectByKey(int col, const QString &text)
{
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (columnText(col, r) == text) {
            setCurrentIndex(r);
            return r;
        }
    setCurrentIndex(-1);
    return -1;
}

QString ColumnComboBox::columnText(int col) const
{
    return columnText(col, currentIndex());
}

// Throws only for an empty list. When there are items but none is chosen, the result is an empty
// text, which the caller has to deal with.
QString ColumnComboBox::chosenKey(int col) const
{
    if (count() == 0) {
        // A list no filler named is the calling form's mistake, said as every other one is.
        if (m_choiceName.isEmpty())
            qWarning().noquote() << QStringLiteral("ColumnComboBox \"%1\": chosenKey: the list has no choice name")
                                        .arg(objectName());
        throw ChoiceMissing(m_choiceName);
    }
    return columnText(col);
}

QString ColumnComboBox::columnText(int col, int row) const
{
    if (row < 0 || row >= m_model->rowCount() || col < 0 || col >= m_model->columnCount())
        return {};
    return m_model->item(row, col)->text();
}

// Counts visible columns from the left. With widths 0, 40 and 200 the second visible one is column
// 2; a named display column or fewer than two visible ones gives -1.
int ColumnComboBox::secondShownColumn() const
{
    if (m_displayColumn >= 0)
        return -1;
    int shown = 0;
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (!m_view->isColumnHidden(c) && ++shown == 2)
            return c;
    return -1;
}

QString ColumnComboBox::shownText(int row) const
{
    const QString first = columnText(modelColumn(), row);
    const int second = secondShownColumn();
    // Without the row test, a box with nothing chosen would show a bare separator. A chosen item
    // with "05" and "Teknik" reads "05 - Teknik".
    if (second < 0 || row < 0)
        return first;
    return first + kShownColumnsGap + columnText(second, row);
}

void ColumnComboBox::paintEvent(QPaintEvent *event)
{
    // An editable box shows its text in a line edit, so the joined label does not apply.
    if (isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    // QComboBox's own painting, with both shown columns as the label.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText = shownText();
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        opt.palette.setBrush(QPalette::ButtonText, opt.palette.placeholderText());
        opt.currentText = placeholderText();
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

QSize ColumnComboBox::sizeHint() const
{
    // Wide enough for the longest item as the closed box shows it.
    QSize hint = QComboBox::sizeHint();
    // QComboBox measures the model column alone, which is enough when one column is shown.
    if (secondShownColumn() < 0 || isEditable())
        return hint;
    int widest = 0;
    for (int r = 0; r < m_model->rowCount(); ++r)
        widest = std::max(widest, fontMetrics().horizontalAdvance(shownText(r)));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QSize wanted = style()->sizeFromContents(QStyle::CT_ComboBox, &opt,
                                                   QSize(widest, fontMetrics().height()), this);
    // The style has added frame and arrow to the longest joined text; the result may widen the
    // base hint but never narrows it.
    hint.setWidth(std::max(hint.width(), wanted.width()));
    return hint;
}

void ColumnComboBox::showPopup()
{
    // A column is as wide as asked, or as its longest text where that is wider.
    int w = 0;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (m_view->isColumnHidden(c))
            continue;
        const int asked = c < columnCount() ? m_columns[size_t(c)].width : 64;
        // The cast is needed because QTableView makes sizeHintForColumn protected while its base
        // class has it public. A column asked at 40 whose longest text needs 75 becomes 75.
        m_view->setColumnWidth(c, std::max(asked, static_cast<QAbstractItemView *>(m_view)->sizeHintForColumn(c)));
        w += m_view->columnWidth(c);
    }
    // The list is as wide as asked, and never narrower than the box.
    const int frame = 2 * m_view->frameWidth();
    const int wanted = std::max(m_dropDownWidth, w + frame);
    // Columns of 75 and 200 with a frame of 2 need 277. A drop-down width of 300 raises that to
    // 300, a box 350 wide to 350, and the screen's available width caps the result.
    int widest = std::max(wanted, width());
    if (const QScreen *s = screen())
        widest = std::min(widest, s->availableGeometry().width());
    m_view->setMinimumWidth(widest);
    QComboBox::showPopup();
}

QVariant ColumnComboBox::columnData(int col, int role) const
{
    // Columns that only the items brought have no definition; an invalid value leaves them to the
    // view's defaults.
    if (col < 0 || col >= columnCount())
        return {};
    const Column &c = m_columns[size_t(col)];
    switch (role) {
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole:
        return cellStyleData(CellStyle{c.background, c.foreground, c.bold}, role, font());
    case Qt::TextAlignmentRole:
        // Only the horizontal part of the asked alignment counts; texts are always centred
        // vertically.
        return int((c.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    default:
        return {};
    }
}

void ColumnComboBox::applyColumns()
{
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const int w = c < columnCount() ? m_columns[size_t(c)].width : 64;
        m_view->setColumnHidden(c, w == 0);
        if (w > 0)
            m_view->setColumnWidth(c, w);
    }
    int shown = m_displayColumn;
    // With no column named, the closed box starts at the first defined column of non-zero width,
    // or at column 0 when all are hidden.
    if (shown < 0) {
        shown = 0;
        for (int c = 0; c < columnCount(); ++c)
            if (m_columns[size_t(c)].width > 0) {
                shown = c;
                break;
            }
    }
    // The chosen row is remembered and set again, so changing columns does not change the choice.
    const int index = currentIndex();
    setModelColumn(std::clamp(shown, 0, std::max(m_model->columnCount() - 1, 0)));
    setCurrentIndex(index);
}

} // namespace plat
