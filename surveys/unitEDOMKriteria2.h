#pragma once
#include "core/editoropening.h"
#include "core/forminstance.h"
#include "ui_unitEDOMKriteria2.h"

#include <QDialog>

// Copies another programme's questionnaire over the browse's programme (the opening's filter
// key); the server refuses (and the dialog shows why) the same programme or a questionnaire
// that has answers.
class TfrmEDOMKriteria2 : public QDialog, public Ui::TfrmEDOMKriteria2 {
    Q_OBJECT
public:
    explicit TfrmEDOMKriteria2(EditorOpening opening, QWidget *parent = nullptr);

    void FormCreate();
    void btnSalinClick();
    void LMDButton2Click() { reject(); }

private:
    EditorOpening m_opening;
    FormInstance<TfrmEDOMKriteria2> m_instance;
};

extern TfrmEDOMKriteria2 *frmEDOMKriteria2;
