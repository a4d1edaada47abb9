#pragma once
#include "curriculum/equivalence.h"

// The specialisations of the target year; one of them at most is ticked.
class TfrmPeminatanSetara1 : public TEquivalenceDialog {
    Q_OBJECT
public:
    enum Column { ColNo, ColId, ColPilih, ColKode, ColNama, ColFlag };

    // browse: the equivalence list that opens it (its choices and current row).
    explicit TfrmPeminatanSetara1(TEquivalenceBrowse *browse);

private:
    FormInstance<TfrmPeminatanSetara1> m_instance;
};

extern TfrmPeminatanSetara1 *frmPeminatanSetara1;
