#pragma once
// A captioned group of radio buttons addressed by position, in a given number of columns.

#include <QGroupBox>
#include <QList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget *parent = nullptr);

    void setColumns(int columns) { m_columns = columns; }
    void addItem(const QString &text);
    void clearItems();
    int count() const { return int(m_buttons.size()); }
    QString itemText(int index) const;
    QRadioButton *button(int index) const { return m_buttons.value(index); }
    int itemIndex() const;        // -1 when none is selected
    void setItemIndex(int index);

Q_SIGNALS:
    void clicked(int index);

private:
    QGridLayout *m_layout;
    QButtonGroup *m_group;
    QList<QRadioButton *> m_buttons;
    int m_columns = 1;
};
