#pragma once
// Adds an authority group.

#include <QDialog>

class QLineEdit;
class QPushButton;

class TfrmGroupOtoritas : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGroupOtoritas(QWidget *parent = nullptr);

    QLineEdit *edtGroup;
    QPushButton *btnOK;
    QPushButton *btnCancel;

    void FormCreate() {}
    void btnOKClick();
};
