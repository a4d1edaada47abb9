#include "students/unitMahasiswaStatusAkademikRegister.h"

#include "core/formregistry.h"
#include "core/forminstance.h"
#include "lookup/lookupregistry.h"
#include "students/unitMahasiswaDO.h"
#include "students/unitMahasiswaPostingCTL.h"
#include "students/unitMahasiswaStatusAkademik.h"
#include "students/unitMahasiswaStatusAkademikBrowse.h"
#include "students/unitMahasiswaStatusAkademikLulus.h"

#include <QLineEdit>

namespace {
template <class Form>
void registerHistoryWindow(const QString &className, quint8 callerCode, Form *&instance)
{
    RegisterFormClass(className, &CreateRefForm<Form>);
    // The pick only fills the NIM; Enter or "&Browse" then finds the student.
    RegisterLookupField(Lookup::Student, callerCode, [&instance] { return instance ? instance->edtNIM : nullptr; },
                        PickText::Number, PickId::None);
}
} // namespace

void RegisterAcademicStatusForms()
{
    registerHistoryWindow(QStringLiteral("TfrmMahasiswaStatusAkademik"), 17, frmMahasiswaStatusAkademik);
    registerHistoryWindow(QStringLiteral("TfrmMahasiswaStatusAkademikBrowse"), 18, frmMahasiswaStatusAkademikBrowse);
    registerHistoryWindow(QStringLiteral("TfrmMahasiswaStatusAkademikLulus"), 19, frmMahasiswaStatusAkademikLulus);
    RegisterFormClass(QStringLiteral("TfrmMahasiswaDO"), &CreateRefForm<TfrmMahasiswaDO>);
    RegisterFormClass(QStringLiteral("TfrmMahasiswaPostingCTL"), &CreateRefForm<TfrmMahasiswaPostingCTL>);
}
