#include "students/registerforms.h"

#include "core/formregistry.h"
#include "students/unitMahasiswaStatusAkademikRegister.h"

void RegisterStudentsForms()
{
    // Student record
    // Academic status and graduation
    RegisterAcademicStatusForms();
}
