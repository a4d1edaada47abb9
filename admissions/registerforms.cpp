#include "admissions/registerforms.h"

#include "admissions/unitCamaru.h"
#include "admissions/unitCamaru1.h"
#include "admissions/unitPeriodePMB.h"
#include "core/formregistry.h"

void RegisterAdmissionsForms()
{
    // Current intake, applicant entry and browse
    RegisterFormClass(QStringLiteral("TfrmPeriodePMB"), &CreateRefForm<TfrmPeriodePMB>);
    RegisterFormClass(QStringLiteral("TfrmCamaru"), &CreateRefForm<TfrmCamaru>);
    RegisterCamaru1Lookups();
}
