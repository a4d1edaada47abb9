/*
 * Builds the course dialog read-only; destroying an older instance leaves a newer one's global
 * pointer in place.
 */
#include "curriculum/unitMatakuliah1Browse.h"

TfrmMatakuliah1Browse *frmMatakuliah1Browse = nullptr;

TfrmMatakuliah1Browse::TfrmMatakuliah1Browse(CourseDialogScope scope) : TfrmMatakuliah1(std::move(scope), true)
{
    frmMatakuliah1Browse = this;
}

TfrmMatakuliah1Browse::~TfrmMatakuliah1Browse()
{
    if (frmMatakuliah1Browse == this)
        frmMatakuliah1Browse = nullptr;
}
