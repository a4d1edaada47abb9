#pragma once
#include "curriculum/equivalence.h"

class TfrmMatakuliahSetara;

// The courses of the target year, ticked where recorded as equivalent to the browse's course.
class TfrmMatakuliahSetara1 : public TEquivalenceDialog {
    Q_OBJECT
public:
    enum Column { ColNo, ColId, ColPilih, ColKode, ColNama, ColSks, ColFlag, ColKonsentrasi };

    explicit TfrmMatakuliahSetara1(TfrmMatakuliahSetara *browse);

private:
    FormInstance<TfrmMatakuliahSetara1> m_instance;
};

extern TfrmMatakuliahSetara1 *frmMatakuliahSetara1;
