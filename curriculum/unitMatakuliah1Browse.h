#pragma once
#include "curriculum/unitMatakuliah1.h"

// A course as the course editor shows it, with nothing to change: the field panel is
// disabled, there is no "&Simpan" and no lecturer choice, and the trimester shows.
class TfrmMatakuliah1Browse : public TfrmMatakuliah1 {
    Q_OBJECT
public:
    explicit TfrmMatakuliah1Browse(CourseDialogScope scope);
    ~TfrmMatakuliah1Browse() override;
};

extern TfrmMatakuliah1Browse *frmMatakuliah1Browse;
