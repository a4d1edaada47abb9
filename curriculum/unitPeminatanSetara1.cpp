#include "curriculum/unitPeminatanSetara1.h"

#include "curriculum/unitPeminatanSetara.h"

TfrmPeminatanSetara1 *frmPeminatanSetara1 = nullptr;

TfrmPeminatanSetara1::TfrmPeminatanSetara1(TfrmPeminatanSetara *browse)
    : TEquivalenceDialog(browse, nullptr), m_instance(frmPeminatanSetara1, this)
{
}
