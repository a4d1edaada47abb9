#pragma once
#include "curriculum/equivalence.h"

class TfrmPeminatanSetara;

// The specialisations of the target year; one of them at most is ticked.
class TfrmPeminatanSetara1 : public TEquivalenceDialog {
    Q_OBJECT
public:
    enum Column { ColNo, ColId, ColPilih, ColKode, ColNama, ColFlag };

    explicit TfrmPeminatanSetara1(TfrmPeminatanSetara *browse);

private:
    FormInstance<TfrmPeminatanSetara1> m_instance;
};

extern TfrmPeminatanSetara1 *frmPeminatanSetara1;
