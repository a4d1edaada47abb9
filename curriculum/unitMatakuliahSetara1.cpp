#include "curriculum/unitMatakuliahSetara1.h"

#include "curriculum/unitMatakuliahSetara.h"

TfrmMatakuliahSetara1 *frmMatakuliahSetara1 = nullptr;

TfrmMatakuliahSetara1::TfrmMatakuliahSetara1(TfrmMatakuliahSetara *browse)
    : TEquivalenceDialog(browse, nullptr), m_instance(frmMatakuliahSetara1, this)
{
}
