#pragma once
#include "refdata/unitUniversitas.h"
#include "ui_unitBadanHukum.h"

// The legal body that runs the institution; everything typed turns upper case.
class TfrmBadanHukum : public TProfileForm, public Ui::TfrmBadanHukum {
    Q_OBJECT
public:
    explicit TfrmBadanHukum(QWidget *parent = nullptr);
    void dateTglBerdiriChange() { PickerChanged(dateTglBerdiri); }
    void dateTglSKChange() { PickerChanged(dateTglSK); }
    void dateSahChange() { PickerChanged(dateSah); }

private:
    FormInstance<TfrmBadanHukum> m_instance;
};

extern TfrmBadanHukum *frmBadanHukum;
