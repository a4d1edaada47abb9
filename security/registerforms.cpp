/*
 * Ties the class names of the security forms to functions that create them, so that a form can be
 * made from its name alone.
 */
#include "security/registerforms.h"

#include "core/formregistry.h"
#include "security/unitEnterPassword.h"
#include "core/forminstance.h"
#include "security/unitCariPasswordMhs.h"
#include "security/unitOtoritas.h"
#include "security/unitPasswordOrtu.h"
#include "security/unitSetupUser.h"
#include "security/unitUbahPassword.h"
#include "security/unitUser1.h"
#include "security/unitUserMhs.h"
#include "security/unitUserMhs1.h"

void RegisterSecurityForms()
{
    RegisterFormClass(QStringLiteral("TPasswordDlg"), [] { return new TPasswordDlg(); });
    // The name and the template argument must be changed together: the compiler does not compare
    // them, and a mismatch would open another form under this name.
    RegisterFormClass(QStringLiteral("TfrmOtoritas"), &CreateRefForm<TfrmOtoritas>);
    RegisterFormClass(QStringLiteral("TfrmSetupUser"), &CreateRefForm<TfrmSetupUser>);
    RegisterFormClass(QStringLiteral("TfrmUserMhs"), &CreateRefForm<TfrmUserMhs>);
    RegisterFormClass(QStringLiteral("TfrmCariPasswordMhs"), &CreateRefForm<TfrmCariPasswordMhs>);
    RegisterFormClass(QStringLiteral("TfrmUbahPassword"), &CreateRefForm<TfrmUbahPassword>);
    RegisterFormClass(QStringLiteral("TfrmPasswordOrtu"), &CreateRefForm<TfrmPasswordOrtu>);
}
