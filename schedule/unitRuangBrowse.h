#pragma once
#include "schedule/ruanglist.h"

// The rooms of one faculty, to look at only.
class TfrmRuangBrowse : public TRuangList {
    Q_OBJECT
public:
    explicit TfrmRuangBrowse(QWidget *parent = nullptr);

protected:
    TRefEdit *NewDialog() override { return nullptr; }

private:
    FormInstance<TfrmRuangBrowse> m_instance;
};

extern TfrmRuangBrowse *frmRuangBrowse;
