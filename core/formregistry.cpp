#include "core/formregistry.h"

#include "core/keyfilters.h"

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
    // Every window the menu opens gets the Browse road, so none can be left out.
    registry().insert(className, [factory = std::move(factory)]() -> QWidget * {
        QWidget *form = factory();
        if (form)
            BrowseLeavesFocusOnList(form);
        return form;
    });
}

FormFactory FindFormClass(const QString &className)
{
    return registry().value(className);
}

QStringList RegisteredFormClasses()
{
    return registry().keys();
}
