#pragma once
#include "krs/unitKRS.h"

// Registration with the prerequisites not applied and without the admission question: any
// loaded student may be given classes, whether loaded by Enter or by "&Browse"; its picker
// registers through the bypass function. Everything else is the entry window's.
class TfrmKRSBebasSyarat : public TfrmKRS {
    Q_OBJECT
public:
    explicit TfrmKRSBebasSyarat(QWidget *parent = nullptr);

    void FormCreate() override;
    TfrmKRSJadwal *CreatePicker() override;

protected:
    bool LoadAllowsAdding() const override { return true; }

private:
    FormInstance<TfrmKRSBebasSyarat> m_instance;
};

extern TfrmKRSBebasSyarat *frmKRSBebasSyarat;
