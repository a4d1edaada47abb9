#pragma once
#include "core/refbrowse.h"

// Finance transaction types; the database keeps the three the programs use by id.
class TfrmJenisKeuangan : public TRefBrowse {
    Q_OBJECT
public:
    explicit TfrmJenisKeuangan(QWidget *parent = nullptr);
    void btnBrowseClick() { LoadGrid(); }

protected:
    TRefEdit *NewDialog() override;

private:
    FormInstance<TfrmJenisKeuangan> m_instance;
};

extern TfrmJenisKeuangan *frmJenisKeuangan;
