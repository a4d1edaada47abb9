#pragma once
#include "core/refedit.h"
#include "ui_unitPeminatan1.h"

class TfrmPeminatan;

// A specialisation, saved under the programme chosen in the browse and the curriculum year it
// was listed under: it never moves to another programme or year.
class TfrmPeminatan1 : public TRefEdit, public Ui::TfrmPeminatan1 {
    Q_OBJECT
public:
    explicit TfrmPeminatan1(TfrmPeminatan *browse);

    void FormCreate() override;

protected:
    void BindValues(plat::Query &q) override;

private:
    TfrmPeminatan *m_browse;
    FormInstance<TfrmPeminatan1> m_instance;
};

extern TfrmPeminatan1 *frmPeminatan1;
