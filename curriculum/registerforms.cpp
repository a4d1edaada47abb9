/*
 * Enters the curriculum forms in the form registry, pairing each class name as text with the
 * CreateRefForm function for that class.
 */
#include "curriculum/registerforms.h"

#include "core/formregistry.h"
#include "core/refform.h"
#include "curriculum/unitBatasInputKurikulum.h"
#include "curriculum/unitJenisMatakuliah.h"
#include "curriculum/unitKBK.h"
#include "curriculum/unitKBKMatriks.h"
#include "curriculum/unitKBKMatriksKajian.h"
#include "curriculum/unitMatakuliah.h"
#include "curriculum/unitMatakuliah1.h"
#include "curriculum/unitMatakuliahBrowse.h"
#include "curriculum/unitMatakuliahHapus.h"
#include "curriculum/unitMatakuliahSetara.h"
#include "curriculum/unitPeminatanSetara.h"
#include "curriculum/unitMatakuliahKBK.h"

// Only function pointers are handed over, so no form is constructed here. A new form needs its
// header above and a line of its own below.
void RegisterCurriculumForms()
{
    // The text and the template argument name the same class, but the compiler checks only the
    // latter. After a class is renamed the old text would still compile, so change the two
    // together, along with whatever looks the form up by that text.
    RegisterFormClass(QStringLiteral("TfrmJenisMatakuliah"), &CreateRefForm<TfrmJenisMatakuliah>);
    RegisterFormClass(QStringLiteral("TfrmBatasInputKurikulum"), &CreateRefForm<TfrmBatasInputKurikulum>);
    RegisterFormClass(QStringLiteral("TfrmMatakuliah"), &CreateRefForm<TfrmMatakuliah>);
    RegisterFormClass(QStringLiteral("TfrmMatakuliahBrowse"), &CreateRefForm<TfrmMatakuliahBrowse>);
    // The competence-based curriculum: competences and materials, course methods, matrices.
    RegisterFormClass(QStringLiteral("TfrmKBK"), &CreateRefForm<TfrmKBK>);
    RegisterFormClass(QStringLiteral("TfrmMatakuliahKBK"), &CreateRefForm<TfrmMatakuliahKBK>);
    RegisterFormClass(QStringLiteral("TfrmKBKMatriks"), &CreateRefForm<TfrmKBKMatriks>);
    RegisterFormClass(QStringLiteral("TfrmKBKMatriksKajian"), &CreateRefForm<TfrmKBKMatriksKajian>);
    // Course relations: removal, equivalences between years (the course window makes its
    // prerequisite and identical-course dialogs itself, with the course).
    RegisterFormClass(QStringLiteral("TfrmMatakuliahHapus"), &CreateRefForm<TfrmMatakuliahHapus>);
    RegisterFormClass(QStringLiteral("TfrmMatakuliahSetara"), &CreateRefForm<TfrmMatakuliahSetara>);
    RegisterFormClass(QStringLiteral("TfrmPeminatanSetara"), &CreateRefForm<TfrmPeminatanSetara>);
}
