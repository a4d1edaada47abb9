#include "core/formregistry.h"

#include <QHash>

namespace {
QHash<QString, FormFactory> &registry()
{
    static QHash<QString, FormFactory> forms;
    return forms;
}
} // namespace

void RegisterFormClass(const QString &className, FormFactory factory)
{
    registry().insert(className, std::move(factory));
}

FormFactory FindFormClass(const QString &className)
{
    return registry().value(className);
}

QStringList RegisteredFormClasses()
{
    return registry().keys();
}
