#include "admissions/registerforms.h"

#include "admissions/unitCamaru.h"
#include "admissions/unitCamaru1.h"
#include "admissions/unitCamaruByCalon.h"
#include "admissions/unitCamaruCetakKartuUjian.h"
#include "admissions/unitCamaruNilai.h"
#include "admissions/unitPeriodePMB.h"
#include "core/formregistry.h"

void RegisterAdmissionsForms()
{
    // Current intake, applicant entry and browse
    RegisterFormClass(QStringLiteral("TfrmPeriodePMB"), &CreateRefForm<TfrmPeriodePMB>);
    RegisterFormClass(QStringLiteral("TfrmCamaru"), &CreateRefForm<TfrmCamaru>);
    RegisterCamaru1Lookups();
    // Self-service biodata, test cards, scores and acceptance
    RegisterFormClass(QStringLiteral("TfrmCamaruByCalon"), &CreateRefForm<TfrmCamaruByCalon>);
    RegisterFormClass(QStringLiteral("TfrmCamaruCetakKartuUjian"), &CreateRefForm<TfrmCamaruCetakKartuUjian>);
    RegisterFormClass(QStringLiteral("TfrmCamaruNilai"), &CreateRefForm<TfrmCamaruNilai>);
    RegisterCamaruByCalonLookups();
}
