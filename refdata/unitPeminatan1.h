#pragma once
#include "core/refedit.h"
#include "ui_unitPeminatan1.h"

// A specialisation, saved under the programme chosen in the browse and the curriculum year it
// was listed under: it never moves to another programme or year.
class TfrmPeminatan1 : public TRefEdit, public Ui::TfrmPeminatan1 {
    Q_OBJECT
public:
    // year: the curriculum year chosen in the browse, for a new specialisation
    TfrmPeminatan1(EditorOpening opening, const QString &year);

    void FormCreate() override;

protected:
    void BindValues(plat::Query &q) override;

private:
    QString m_year;
    FormInstance<TfrmPeminatan1> m_instance;
};

extern TfrmPeminatan1 *frmPeminatan1;
