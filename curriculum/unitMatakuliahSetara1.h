#pragma once
#include "curriculum/equivalence.h"

// The courses of the target year, ticked where recorded as equivalent to the browse's course.
class TfrmMatakuliahSetara1 : public TEquivalenceDialog {
    Q_OBJECT
public:
    enum Column { ColNo, ColId, ColPilih, ColKode, ColNama, ColSks, ColFlag, ColKonsentrasi };

    // browse: the equivalence list that opens it (its choices and current row).
    explicit TfrmMatakuliahSetara1(TEquivalenceBrowse *browse);

private:
    FormInstance<TfrmMatakuliahSetara1> m_instance;
};

extern TfrmMatakuliahSetara1 *frmMatakuliahSetara1;
