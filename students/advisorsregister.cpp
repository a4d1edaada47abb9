/*
 * Enters the advisor, specialisation and credit edit windows in the form registry, pairing a class
 * name with a function that creates the form.
 */
#include "students/advisorsregister.h"

#include "core/formregistry.h"
#include "students/unitCetakMhsWali.h"
#include "students/unitEditPeminatanMhs.h"
#include "students/unitEditPeminatanMhs2.h"
#include "students/unitEditSKSLulus.h"
#include "students/unitGantiKonsentrasi.h"
#include "students/unitPAMahasiswa.h"

void RegisterAdvisorForms()
{
    // The text is the key the form is registered under, so renaming a class means changing both
    // the string and the template argument.
    RegisterFormClass(QStringLiteral("TfrmPAMahasiswa"), &CreateRefForm<TfrmPAMahasiswa>);
    RegisterFormClass(QStringLiteral("TfrmCetakMhsWali"), &CreateRefForm<TfrmCetakMhsWali>);
    RegisterFormClass(QStringLiteral("TfrmGantiKonsentrasi"), &CreateRefForm<TfrmGantiKonsentrasi>);
    RegisterFormClass(QStringLiteral("TfrmEditPeminatanMhs2"), &CreateRefForm<TfrmEditPeminatanMhs2>);
    RegisterFormClass(QStringLiteral("TfrmEditPeminatanMhs"), &CreateRefForm<TfrmEditPeminatanMhs>);
    RegisterFormClass(QStringLiteral("TfrmEditSKSLulus"), &CreateRefForm<TfrmEditSKSLulus>);
}
