#include "krs/registerforms.h"

#include "core/formregistry.h"
#include "core/refform.h"
#include "krs/unitMaxSKSAmbil.h"
#include "krs/unitPembukaanKRS.h"

void RegisterKrsForms()
{
    RegisterFormClass(QStringLiteral("TfrmMaxSKSAmbil"), &CreateRefForm<TfrmMaxSKSAmbil>);
    RegisterFormClass(QStringLiteral("TfrmPembukaanKRS"), &CreateRefForm<TfrmPembukaanKRS>);
}
