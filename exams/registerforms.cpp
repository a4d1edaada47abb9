#include "exams/registerforms.h"

#include "core/formregistry.h"
#include "core/refform.h"
#include "exams/unitBatasCetakKPU.h"
#include "exams/unitDispensasiKPU.h"
#include "exams/unitJadwalDuduk.h"
#include "exams/unitJadwalUjian.h"
#include "exams/unitReportRekapPesertaUjian.h"
#include "lookup/lookupregistry.h"

void RegisterExamsForms()
{
    // Exam timetable and seats, the participant recap, the exam-card print window and dispensation
    RegisterFormClass(QStringLiteral("TfrmJadwalUjian"), &CreateRefForm<TfrmJadwalUjian>);
    RegisterFormClass(QStringLiteral("TfrmJadwalDuduk"), &CreateRefForm<TfrmJadwalDuduk>);
    RegisterFormClass(QStringLiteral("TfrmReportRekapPesertaUjian"), &CreateRefForm<TfrmReportRekapPesertaUjian>);
    RegisterFormClass(QStringLiteral("TfrmBatasCetakKPU"), &CreateRefForm<TfrmBatasCetakKPU>);
    RegisterFormClass(QStringLiteral("TfrmDispensasiKPU"), &CreateRefForm<TfrmDispensasiKPU>);
    RegisterLookupField(Lookup::Student, 13,
                        [] { return frmDispensasiKPU ? static_cast<QWidget *>(frmDispensasiKPU->edtSearch) : nullptr; },
                        PickText::Number, PickId::None);
}
