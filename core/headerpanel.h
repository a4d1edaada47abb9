#pragma once
#include <QString>

class QFrame;
class QHBoxLayout;
class QLabel;
class QWidget;

// The top panel of a list screen: the main window's header picture with a row of controls
// laid over its bottom edge. Controls are added to `row`.
QFrame *MakeHeaderPanel(QWidget *form, QLabel *&image, QHBoxLayout *&row);
// A caption in the header panel (white on the picture).
QLabel *MakePanelLabel(const QString &text, QWidget *parent);
