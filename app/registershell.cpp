/*
 * Registers a factory making a new about box per call.
 */
#include "app/registerall.h"

#include "app/unitABout.h"
#include "core/formregistry.h"

void RegisterShellForms()
{
    RegisterFormClass(QStringLiteral("TAboutBox"), [] { return new TAboutBox(); });
}
