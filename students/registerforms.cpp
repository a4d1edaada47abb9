#include "students/registerforms.h"

#include "core/formregistry.h"

void RegisterStudentsForms()
{
    // Student record
    // Academic status and graduation
}
