#include "curriculum/unitPeminatanSetara1.h"

TfrmPeminatanSetara1 *frmPeminatanSetara1 = nullptr;

TfrmPeminatanSetara1::TfrmPeminatanSetara1(TEquivalenceBrowse *browse)
    : TEquivalenceDialog(browse, nullptr), m_instance(frmPeminatanSetara1, this)
{
}
