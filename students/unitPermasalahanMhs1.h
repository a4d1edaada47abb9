#pragma once
#include "core/editoropening.h"
#include "core/forminstance.h"
#include "ui_unitPermasalahanMhs1.h"

#include <QDialog>

// The answer to the report selected in the problem-report list (the opening's key): written or
// rewritten, then sent with the server's date and the answering user. Sent or closed, the
// opening's saved() runs (the list reloads).
class TfrmPermasalahanMhs1 : public QDialog, public Ui::TfrmPermasalahanMhs1 {
    Q_OBJECT
public:
    explicit TfrmPermasalahanMhs1(EditorOpening opening, QWidget *parent = nullptr);

    void FormCreate();
    void btnKirimClick();
    void btnTutupClick();

    QString ReportId() const { return m_id; }

private:
    EditorOpening m_opening;
    QString m_id;
    FormInstance<TfrmPermasalahanMhs1> m_instance;
};

extern TfrmPermasalahanMhs1 *frmPermasalahanMhs1;
