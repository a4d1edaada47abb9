#include "security/registerforms.h"

#include "core/formregistry.h"
#include "security/unitEnterPassword.h"

void RegisterSecurityForms()
{
    RegisterFormClass(QStringLiteral("TPasswordDlg"), [] { return new TPasswordDlg(); });
}
