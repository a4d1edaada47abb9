#pragma once
#include "curriculum/equivalence.h"

// The one specialisation of a later curriculum year recorded as equivalent to each
// specialisation of an earlier one.
class TfrmPeminatanSetara : public TEquivalenceBrowse {
    Q_OBJECT
public:
    enum Column { ColNo, ColId, ColKode, ColNama, ColSetara };

    explicit TfrmPeminatanSetara(QWidget *parent = nullptr);

protected:
    void OpenDialog() override;

private:
    FormInstance<TfrmPeminatanSetara> m_instance;
};

extern TfrmPeminatanSetara *frmPeminatanSetara;
