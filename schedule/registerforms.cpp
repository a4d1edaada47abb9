#include "schedule/registerforms.h"

#include "core/formregistry.h"
#include "schedule/unitJadwal.h"
#include "schedule/unitReportRuang.h"
#include "schedule/unitRuang.h"
#include "schedule/unitRuangBrowse.h"

void RegisterScheduleForms()
{
    RegisterFormClass(QStringLiteral("TfrmRuang"), &CreateRefForm<TfrmRuang>);
    RegisterFormClass(QStringLiteral("TfrmRuangBrowse"), &CreateRefForm<TfrmRuangBrowse>);
    RegisterFormClass(QStringLiteral("TfrmReportRuang"), &CreateRefForm<TfrmReportRuang>);
    RegisterFormClass(QStringLiteral("TfrmJadwal"), &CreateRefForm<TfrmJadwal>);
}
