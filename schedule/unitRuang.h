#pragma once
#include "schedule/ruanglist.h"

// The rooms of one faculty with add, edit and delete.
class TfrmRuang : public TRuangList {
    Q_OBJECT
public:
    explicit TfrmRuang(QWidget *parent = nullptr);

protected:
    TRefEdit *NewDialog() override;

private:
    FormInstance<TfrmRuang> m_instance;
};

extern TfrmRuang *frmRuang;
