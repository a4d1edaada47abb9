#pragma once
#include "core/refedit.h"
#include "ui_unitMaxSKSAmbil1.h"

// One GPA band of the programme chosen in the browse; the texts go to the database as typed,
// which refuses what is not a GPA of 0 to 4 or a whole number of credits.
class TfrmMaxSKSAmbil1 : public TRefEdit, public Ui::TfrmMaxSKSAmbil1 {
    Q_OBJECT
public:
    explicit TfrmMaxSKSAmbil1(EditorOpening opening);

private:
    FormInstance<TfrmMaxSKSAmbil1> m_instance;
};

extern TfrmMaxSKSAmbil1 *frmMaxSKSAmbil1;
