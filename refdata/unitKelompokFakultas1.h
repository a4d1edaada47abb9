#pragma once
#include "core/refedit.h"
#include "ui_unitKelompokFakultas1.h"

// A faculty group: an edit takes its code and position from the browse row, not the database;
// the browse hands them over with the row's key.
class TfrmKelompokFakultas1 : public TRefEdit, public Ui::TfrmKelompokFakultas1 {
    Q_OBJECT
public:
    TfrmKelompokFakultas1(EditorOpening opening, const QString &code, const QString &position);

    void LoadRecord() override;

private:
    QString m_code;
    QString m_position;
    FormInstance<TfrmKelompokFakultas1> m_instance;
};

extern TfrmKelompokFakultas1 *frmKelompokFakultas1;
