/*
 * Ties the class names of five student forms to the functions that create them, so that a form can
 * be opened by code that knows only its name.
 */
#include "students/unitMahasiswaStatusAkademikRegister.h"

#include "core/formregistry.h"
#include "core/forminstance.h"
#include "students/unitMahasiswaDO.h"
#include "students/unitMahasiswaPostingCTL.h"
#include "students/unitMahasiswaStatusAkademik.h"
#include "students/unitMahasiswaStatusAkademikBrowse.h"
#include "students/unitMahasiswaStatusAkademikLulus.h"

void RegisterAcademicStatusForms()
{
    // The text must equal the name under which the form is asked for; the compiler cannot check it
    // against the class.
    RegisterFormClass(QStringLiteral("TfrmMahasiswaStatusAkademik"), &CreateRefForm<TfrmMahasiswaStatusAkademik>);
    RegisterFormClass(QStringLiteral("TfrmMahasiswaStatusAkademikBrowse"),
                      &CreateRefForm<TfrmMahasiswaStatusAkademikBrowse>);
    RegisterFormClass(QStringLiteral("TfrmMahasiswaStatusAkademikLulus"),
                      &CreateRefForm<TfrmMahasiswaStatusAkademikLulus>);
    RegisterFormClass(QStringLiteral("TfrmMahasiswaDO"), &CreateRefForm<TfrmMahasiswaDO>);
    RegisterFormClass(QStringLiteral("TfrmMahasiswaPostingCTL"), &CreateRefForm<TfrmMahasiswaPostingCTL>);
}
