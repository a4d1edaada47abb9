/*
 * Makes the student report windows known to the form registry, pairing each class name as text
 * with a CreateRefForm function for that class.
 */
#include "students/studentreportsregister.h"

#include "core/formregistry.h"
#include "students/unitCetakKTM.h"
#include "students/unitCetakKTM1.h"
#include "students/unitPermasalahMahasiswa.h"
#include "students/unitReportBukuInduk.h"
#include "students/unitReportRangkingMhs.h"
#include "students/unitReportRekapStatusAkademik.h"
#include "students/unitReportStatusAkademik.h"

// A new report window needs a line here and its header above, because the template is instantiated
// with the class itself. The text has to match the name by which the form is asked for.
void RegisterStudentReportForms()
{
    RegisterFormClass(QStringLiteral("TfrmPermasalahMahasiswa"), &CreateRefForm<TfrmPermasalahMahasiswa>);
    RegisterFormClass(QStringLiteral("TfrmCetakKTM"), &CreateRefForm<TfrmCetakKTM>);
    RegisterFormClass(QStringLiteral("TfrmCetakKTM1"), &CreateRefForm<TfrmCetakKTM1>);
    RegisterFormClass(QStringLiteral("TfrmReportBukuInduk"), &CreateRefForm<TfrmReportBukuInduk>);
    RegisterFormClass(QStringLiteral("TfrmReportStatusAkademik"), &CreateRefForm<TfrmReportStatusAkademik>);
    RegisterFormClass(QStringLiteral("TfrmReportRekapStatusAkademik"), &CreateRefForm<TfrmReportRekapStatusAkademik>);
    RegisterFormClass(QStringLiteral("TfrmReportRangkingMhs"), &CreateRefForm<TfrmReportRangkingMhs>);
}
