/*
 * Keeps each button's place in m_buttons, its id in the button group and its grid cell in step, so
 * one index serves them all.
 */
#include "security/radiogroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

RadioGroup::RadioGroup(QWidget *parent) : QGroupBox(parent)
{
    m_layout = new QGridLayout(this);
    m_group = new QButtonGroup(this);
    connect(m_group, &QButtonGroup::idClicked, this, &RadioGroup::clicked);
}

void RadioGroup::addItem(const QString &text)
{
    // Item texts come from data: an ampersand is shown, not taken as a shortcut.
    auto *b = new QRadioButton(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")), this);
    // The count before the insert is the new index: with 2 columns, item 3 goes to row 1, column
    // 1.
    const int i = int(m_buttons.size());
    m_group->addButton(b, i);
    m_layout->addWidget(b, i / m_columns, i % m_columns);
    m_buttons << b;
}

void RadioGroup::clearItems()
{
    for (QRadioButton *b : std::as_const(m_buttons)) {
        m_group->removeButton(b);
        delete b;
    }
    m_buttons.clear();
}

QString RadioGroup::itemText(int index) const
{
    // An index out of range gives null, hence an empty text; otherwise the ampersands doubled by
    // addItem are made single again.
    const QRadioButton *b = m_buttons.value(index);
    return b ? b->text().replace(QStringLiteral("&&"), QStringLiteral("&")) : QString();
}

int RadioGroup::itemIndex() const { return m_group->checkedId(); }

void RadioGroup::setItemIndex(int index)
{
    if (QRadioButton *b = m_buttons.value(index))
        b->setChecked(true);
}
