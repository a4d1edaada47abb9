#include "krs/registerforms.h"

#include "core/formregistry.h"
#include "core/refform.h"
#include "krs/unitMaxSKSAmbil.h"
#include "krs/unitPembukaanKRS.h"
// KRS entry, its bypass twin and the per-student view
#include "krs/unitKRS.h"
#include "krs/unitKRSBebasSyarat.h"
#include "krs/unitKRSCetak.h"
// Cohort list, dispensation and status reset, UKV charges, package KRS
#include "krs/unitDispensasiKRS.h"
#include "krs/unitKRSCetakAll.h"
#include "krs/unitKRSClearCetak.h"
#include "krs/unitKRSPaket.h"
#include "krs/unitKRSUKV.h"
// KRS copy, class move, restore of deleted KRS
#include "krs/unitKRSCopy.h"
#include "krs/unitKRSRestore.h"
#include "krs/unitPindahKelas.h"

void RegisterKrsForms()
{
    RegisterFormClass(QStringLiteral("TfrmMaxSKSAmbil"), &CreateRefForm<TfrmMaxSKSAmbil>);
    RegisterFormClass(QStringLiteral("TfrmPembukaanKRS"), &CreateRefForm<TfrmPembukaanKRS>);
    // KRS entry, its bypass twin and the per-student view
    RegisterFormClass(QStringLiteral("TfrmKRS"), &CreateRefForm<TfrmKRS>);
    RegisterFormClass(QStringLiteral("TfrmKRSBebasSyarat"), &CreateRefForm<TfrmKRSBebasSyarat>);
    RegisterFormClass(QStringLiteral("TfrmKRSCetak"), &CreateRefForm<TfrmKRSCetak>);
    // Cohort list, dispensation and status reset, UKV charges, package KRS
    RegisterFormClass(QStringLiteral("TfrmKRSCetakAll"), &CreateRefForm<TfrmKRSCetakAll>);
    RegisterFormClass(QStringLiteral("TfrmDispensasiKRS"), &CreateRefForm<TfrmDispensasiKRS>);
    RegisterFormClass(QStringLiteral("TfrmKRSClearCetak"), &CreateRefForm<TfrmKRSClearCetak>);
    RegisterFormClass(QStringLiteral("TfrmKRSUKV"), &CreateRefForm<TfrmKRSUKV>);
    RegisterFormClass(QStringLiteral("TfrmKRSPaket"), &CreateRefForm<TfrmKRSPaket>);
    // KRS copy, class move, restore of deleted KRS
    RegisterFormClass(QStringLiteral("TfrmKRSCopy"), &CreateRefForm<TfrmKRSCopy>);
    RegisterFormClass(QStringLiteral("TfrmPindahKelas"), &CreateRefForm<TfrmPindahKelas>);
    RegisterFormClass(QStringLiteral("TfrmKRSRestore"), &CreateRefForm<TfrmKRSRestore>);
}
