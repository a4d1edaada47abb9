#pragma once
#include "curriculum/equivalence.h"

namespace plat {
class ClientDataset;
class Report;
}

// The courses of a later curriculum year recorded as equivalent to each course of an earlier
// one, with the printed list.
class TfrmMatakuliahSetara : public TEquivalenceBrowse {
    Q_OBJECT
public:
    enum Column { ColNo, ColId, ColKode, ColNama, ColSks, ColKonsentrasi, ColSetara };

    explicit TfrmMatakuliahSetara(QWidget *parent = nullptr);

    plat::ClientDataset *RsReport;
    plat::Report *frReport1;

    void btnPreviewClick();

protected:
    void OpenDialog() override;

private:
    FormInstance<TfrmMatakuliahSetara> m_instance;
};

extern TfrmMatakuliahSetara *frmMatakuliahSetara;
