#pragma once
// The one-student finance screens laid out in Designer get the list screens' header panel on
// top of their own layout, with the list taking the spare height.

class QBoxLayout;
class QLabel;
class QWidget;

// Puts the header panel at the top of `layout` and answers its picture label.
QLabel *AddScreenHeader(QWidget *form, QBoxLayout *layout, QWidget *list);
