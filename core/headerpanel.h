#pragma once
#include <QRect>
#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;
namespace plat {
class ColumnComboBox;
}

// The top panel of a list screen: the main window's header picture as a banner across the
// panel, and below it, on the picture's own colour, a row of controls. The two never share
// space, so no control covers the picture's title at any window width. Controls are added to
// `row`.
QFrame *MakeHeaderPanel(QWidget *form, QLabel *&image, QHBoxLayout *&row);
// A caption in the header panel (white on the panel's colour).
QLabel *MakePanelLabel(const QString &text, QWidget *parent);
// The panel's hint ("lblKeterangan"): white, wrapping on a narrow window so the buttons stay
// in view, taking the row's spare width once added with stretch.
QLabel *MakePanelHint(const QString &text, QWidget *parent);
// A button of the panel named `name` ("btnBrowse").
QPushButton *MakePanelButton(const QString &name, const QString &caption, QWidget *parent);
// A list of the panel named `name`: plain, or of columns and at least `minimumWidth` wide.
QComboBox *MakePanelList(const QString &name, QWidget *parent);
plat::ColumnComboBox *MakePanelColumnList(const QString &name, int minimumWidth, QWidget *parent);
// The list screen's layout: the panel on top, the grid (or any list) taking the rest.
void StackPanelOverList(QWidget *form, QWidget *panel, QWidget *list);
// A check box in the header panel, its caption white like the labels'.
QCheckBox *MakePanelCheckBox(const QString &name, const QString &text, QWidget *parent);
// Where the picture shows within the panel.
QRect HeaderBannerRect(const QWidget *panel);
