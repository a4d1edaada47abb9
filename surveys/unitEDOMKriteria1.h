#pragma once
#include "core/forminstance.h"
#include "ui_unitEDOMKriteria1.h"

#include <QDialog>

// Adds a criterion to the browse's programme and group (gCallerCode 0) or edits the browse's
// current one (1): number, text and status; programme and group stay.
class TfrmEDOMKriteria1 : public QDialog, public Ui::TfrmEDOMKriteria1 {
    Q_OBJECT
public:
    explicit TfrmEDOMKriteria1(QWidget *parent = nullptr);

    void FormCreate();
    void LoadCriterion();
    void SaveCriterion();
    void btnSimpanClick() { SaveCriterion(); }
    void btnTutupClick() { reject(); }

private:
    FormInstance<TfrmEDOMKriteria1> m_instance;
};

extern TfrmEDOMKriteria1 *frmEDOMKriteria1;
