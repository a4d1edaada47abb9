#pragma once
// Adds an authority group; the opener reloads its groups (the opening's saved).

#include "core/editoropening.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class TfrmGroupOtoritas : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGroupOtoritas(EditorOpening opening, QWidget *parent = nullptr);

    QLineEdit *edtGroup;
    QPushButton *btnOK;
    QPushButton *btnCancel;

    void FormCreate() {}
    void btnOKClick();

private:
    EditorOpening m_opening;
};
