/*
 * Fills the application's form registry with the exam windows. Each entry pairs a class name, kept
 * as text, with the address of a CreateRefForm instantiation for that class, so registering builds
 * no window; it only records how one can be made later. The slot dialog TfrmJadwalUjian1 has no
 * entry here, because TfrmJadwalUjian constructs it directly and hands itself over as the list to
 * work on.
 */
#include "exams/registerforms.h"

#include "core/formregistry.h"
#include "core/refform.h"
#include "exams/unitBatasCetakKPU.h"
#include "exams/unitCetakKPUBelumLunas.h"
#include "exams/unitCetakKPULunas.h"
#include "exams/unitDPMKUjian.h"
#include "exams/unitDPMKUjianLunas.h"
#include "exams/unitDPMKUjianLunasTL.h"
#include "exams/unitDispensasiKPU.h"
#include "exams/unitJadwalDuduk.h"
#include "exams/unitJadwalUjian.h"
#include "exams/unitJadwalUjianBrowse.h"
#include "exams/unitJadwalUjianMonitor.h"
#include "exams/unitReportJadwalUjian.h"
#include "exams/unitReportRekapPesertaUjian.h"

// The compiler checks the template argument but not the text beside it, so a misspelt name still
// builds and registers the form under the wrong key. Change both together when a class is renamed.
void RegisterExamsForms()
{
    // Exam timetable and seats, the participant recap, the exam-card print window and dispensation
    RegisterFormClass(QStringLiteral("TfrmJadwalUjian"), &CreateRefForm<TfrmJadwalUjian>);
    RegisterFormClass(QStringLiteral("TfrmJadwalDuduk"), &CreateRefForm<TfrmJadwalDuduk>);
    RegisterFormClass(QStringLiteral("TfrmReportRekapPesertaUjian"), &CreateRefForm<TfrmReportRekapPesertaUjian>);
    RegisterFormClass(QStringLiteral("TfrmBatasCetakKPU"), &CreateRefForm<TfrmBatasCetakKPU>);
    RegisterFormClass(QStringLiteral("TfrmDispensasiKPU"), &CreateRefForm<TfrmDispensasiKPU>);
    // Timetable browse, print and monitor; attendance lists; exam cards
    RegisterFormClass(QStringLiteral("TfrmJadwalUjianBrowse"), &CreateRefForm<TfrmJadwalUjianBrowse>);
    RegisterFormClass(QStringLiteral("TfrmReportJadwalUjian"), &CreateRefForm<TfrmReportJadwalUjian>);
    RegisterFormClass(QStringLiteral("TfrmJadwalUjianMonitor"), &CreateRefForm<TfrmJadwalUjianMonitor>);
    RegisterFormClass(QStringLiteral("TfrmDPMKUjianLunas"), &CreateRefForm<TfrmDPMKUjianLunas>);
    RegisterFormClass(QStringLiteral("TfrmDPMKUjianLunasTL"), &CreateRefForm<TfrmDPMKUjianLunasTL>);
    RegisterFormClass(QStringLiteral("TfrmDPMKUjian"), &CreateRefForm<TfrmDPMKUjian>);
    RegisterFormClass(QStringLiteral("TfrmCetakKPULunas"), &CreateRefForm<TfrmCetakKPULunas>);
    RegisterFormClass(QStringLiteral("TfrmCetakKPUBelumLunas"), &CreateRefForm<TfrmCetakKPUBelumLunas>);
}
