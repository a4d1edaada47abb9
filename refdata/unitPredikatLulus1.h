#pragma once
#include "core/refedit.h"
#include "ui_unitPredikatLulus1.h"

class TfrmPredikatLulus;

// A predicate is saved under the level chosen in the browse, on insert and on edit; an edit
// leaves the time of insertion.
class TfrmPredikatLulus1 : public TRefEdit, public Ui::TfrmPredikatLulus1 {
    Q_OBJECT
public:
    explicit TfrmPredikatLulus1(TfrmPredikatLulus *browse);

    void FormCreate() override;

protected:
    void ShowRecord(const plat::Query &q) override;

private:
    FormInstance<TfrmPredikatLulus1> m_instance;
};

extern TfrmPredikatLulus1 *frmPredikatLulus1;
