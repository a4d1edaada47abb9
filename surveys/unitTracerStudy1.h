#pragma once
#include "core/editoropening.h"
#include "core/forminstance.h"
#include "ui_unitTracerStudy1.h"

#include <QDialog>

// One question of the tracer study, added with the next free number or edited: the
// questionnaire's current row (the opening's key). The number is never changed here.
class TfrmTracerStudi1 : public QDialog, public Ui::TfrmTracerStudi1 {
    Q_OBJECT
public:
    explicit TfrmTracerStudi1(EditorOpening opening, QWidget *parent = nullptr);

    void FormCreate();
    void Button1Click() { SaveQuestion(); }
    void Button2Click() { reject(); }
    void SaveQuestion();

private:
    QString m_id;
    EditorOpening m_opening;
    FormInstance<TfrmTracerStudi1> m_instance;
};

extern TfrmTracerStudi1 *frmTracerStudi1;
