#include "refdata/refdata.h"

#include "core/formregistry.h"
#include "refdata/unitAkreditasi.h"
#include "refdata/unitJenisSMU.h"
#include "refdata/unitJenjang.h"
#include "refdata/unitJurusanSMU.h"
#include "refdata/unitKabupaten.h"
#include "refdata/unitPejabat.h"
#include "refdata/unitPejabat1.h"
#include "refdata/unitPengumuman.h"
#include "refdata/unitPredikatLulus.h"
#include "refdata/unitPropinsi.h"
#include "refdata/unitSMU.h"

void RegisterRefdataForms()
{
    RegisterFormClass(QStringLiteral("TfrmPropinsi"), &CreateRefForm<TfrmPropinsi>);
    RegisterFormClass(QStringLiteral("TfrmKabupaten"), &CreateRefForm<TfrmKabupaten>);
    RegisterFormClass(QStringLiteral("TfrmPejabat"), &CreateRefForm<TfrmPejabat>);
    RegisterFormClass(QStringLiteral("TfrmJenjang"), &CreateRefForm<TfrmJenjang>);
    RegisterFormClass(QStringLiteral("TfrmPredikatLulus"), &CreateRefForm<TfrmPredikatLulus>);
    RegisterFormClass(QStringLiteral("TfrmAkreditasi"), &CreateRefForm<TfrmAkreditasi>);
    RegisterFormClass(QStringLiteral("TfrmJenisSMU"), &CreateRefForm<TfrmJenisSMU>);
    RegisterFormClass(QStringLiteral("TfrmJurusanSMU"), &CreateRefForm<TfrmJurusanSMU>);
    RegisterFormClass(QStringLiteral("TfrmSMU"), &CreateRefForm<TfrmSMU>);
    RegisterFormClass(QStringLiteral("TfrmPengumuman"), &CreateRefForm<TfrmPengumuman>);
    RegisterPejabatLookup();
}
