#include "krs/registerforms.h"

#include "core/formregistry.h"
#include "core/refform.h"
#include "krs/unitMaxSKSAmbil.h"
#include "krs/unitPembukaanKRS.h"
// KRS entry, its bypass twin and the per-student view
#include "krs/unitKRS.h"
#include "krs/unitKRSBebasSyarat.h"
#include "krs/unitKRSCetak.h"
#include "lookup/lookupregistry.h"

void RegisterKrsForms()
{
    RegisterFormClass(QStringLiteral("TfrmMaxSKSAmbil"), &CreateRefForm<TfrmMaxSKSAmbil>);
    RegisterFormClass(QStringLiteral("TfrmPembukaanKRS"), &CreateRefForm<TfrmPembukaanKRS>);
    // KRS entry, its bypass twin and the per-student view
    RegisterFormClass(QStringLiteral("TfrmKRS"), &CreateRefForm<TfrmKRS>);
    RegisterFormClass(QStringLiteral("TfrmKRSBebasSyarat"), &CreateRefForm<TfrmKRSBebasSyarat>);
    RegisterFormClass(QStringLiteral("TfrmKRSCetak"), &CreateRefForm<TfrmKRSCetak>);
    RegisterLookupField(Lookup::Student, 8, [] { return frmKRS ? static_cast<QWidget *>(frmKRS->edtNIM) : nullptr; },
                        PickText::Number, PickId::None);
    RegisterLookupField(Lookup::Student, 9,
                        [] { return frmKRSCetak ? static_cast<QWidget *>(frmKRSCetak->edtNIM) : nullptr; },
                        PickText::Number, PickId::None);
}
