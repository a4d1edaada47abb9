#include "students/registerforms.h"

#include "core/formregistry.h"
#include "students/unitEditFotoMhs.h"
#include "students/unitMahasiswa.h"
#include "students/unitMahasiswa1.h"
#include "students/unitMahasiswaStatusAkademikRegister.h"
#include "students/advisorsregister.h"
#include "students/studentreportsregister.h"
#include "students/unitMahasiswaBrowse.h"
#include "students/unitMahasiswaNilai.h"

void RegisterStudentsForms()
{
    // Student record
    RegisterFormClass(QStringLiteral("TfrmMahasiswa"), &CreateRefForm<TfrmMahasiswa>);
    RegisterFormClass(QStringLiteral("TfrmEditFotoMhs"), &CreateRefForm<TfrmEditFotoMhs>);
    // Academic status and graduation
    RegisterAcademicStatusForms();
    // Advisors, specialisation changes and the ticked-student bulk edits
    RegisterAdvisorForms();
    // Problem reports, identity cards and the registry reports
    RegisterStudentReportForms();
    // Student search and the academic record viewer
    RegisterFormClass(QStringLiteral("TfrmMahasiswaBrowse"), &CreateRefForm<TfrmMahasiswaBrowse>);
    RegisterFormClass(QStringLiteral("TfrmMahasiswaNilai"), &CreateRefForm<TfrmMahasiswaNilai>);
}
