#include "grades/registerforms.h"

#include "core/formregistry.h"
#include "core/forminstance.h"
#include "grades/unitBatasInputNilai.h"
#include "grades/unitBobotNilaiProgdi.h"
#include "grades/unitEntriNilaiKBK.h"

void RegisterGradesForms()
{
    RegisterFormClass(QStringLiteral("TfrmBatasInputNilai"), &CreateRefForm<TfrmBatasInputNilai>);
    RegisterFormClass(QStringLiteral("TfrmBobotNilaiProgdi"), &CreateRefForm<TfrmBobotNilaiProgdi>);
    RegisterFormClass(QStringLiteral("TfrmEntriNilaiKBK"), &CreateRefForm<TfrmEntriNilaiKBK>);
}
