#pragma once
#include "core/refedit.h"
#include "lookup/lookupregistry.h"
#include "ui_unitPejabat1.h"

// The official is picked with the staff lookup; the code may be changed on edit.
class TfrmPejabat1 : public TRefEdit, public Ui::TfrmPejabat1 {
    Q_OBJECT
public:
    explicit TfrmPejabat1(EditorOpening opening);

    void edtPejabatDblClick();

protected:
    void ShowRecord(const plat::Query &q) override;
    void BindValues(plat::Query &q) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FormInstance<TfrmPejabat1> m_instance;
    LookupTargets m_lookups;
};

extern TfrmPejabat1 *frmPejabat1;
