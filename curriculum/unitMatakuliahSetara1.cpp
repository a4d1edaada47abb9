#include "curriculum/unitMatakuliahSetara1.h"

TfrmMatakuliahSetara1 *frmMatakuliahSetara1 = nullptr;

TfrmMatakuliahSetara1::TfrmMatakuliahSetara1(TEquivalenceBrowse *browse)
    : TEquivalenceDialog(browse, nullptr), m_instance(frmMatakuliahSetara1, this)
{
}
