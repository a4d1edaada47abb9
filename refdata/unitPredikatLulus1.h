#pragma once
#include "core/refedit.h"
#include "ui_unitPredikatLulus1.h"

// A predicate is saved under the level chosen in the browse (its key, and its name shown here),
// on insert and on edit; an edit leaves the time of insertion.
class TfrmPredikatLulus1 : public TRefEdit, public Ui::TfrmPredikatLulus1 {
    Q_OBJECT
public:
    TfrmPredikatLulus1(EditorOpening opening, const QString &level);

    void FormCreate() override;

protected:
    void ShowRecord(const plat::Query &q) override;

private:
    QString m_level;
    FormInstance<TfrmPredikatLulus1> m_instance;
};

extern TfrmPredikatLulus1 *frmPredikatLulus1;
