#pragma once
// The forms the main menu opens, registered by each subsystem from its own folder under the
// form's class name ("TfrmPropinsi"). The menu knows only class names; a class nobody has
// registered yet leaves its menu item disabled.

#include "core/forminstance.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class QWidget;

using FormFactory = std::function<QWidget *()>;

// The factory creates the form without a parent; it must set the form's object name to the
// class name without its leading "T" ("frmPropinsi"), which the menu's open test looks for.
void RegisterFormClass(const QString &className, FormFactory factory);
FormFactory FindFormClass(const QString &className);
QStringList RegisteredFormClasses();

// A form that its opener hands what it works on (a scope struct: the opener's selection and
// what to run on the opener afterwards) is found by class name too, and made with that scope.
// Each scope type has a registry of its own, so a form is only ever made with the scope it
// was registered for.
template <class Scope>
using ScopedFormFactory = std::function<QWidget *(Scope)>;

template <class Scope>
QHash<QString, ScopedFormFactory<Scope>> &ScopedFormRegistry()
{
    static QHash<QString, ScopedFormFactory<Scope>> forms;
    return forms;
}

template <class Scope>
void RegisterScopedFormClass(const QString &className, ScopedFormFactory<Scope> factory)
{
    ScopedFormRegistry<Scope>().insert(className, std::move(factory));
}

template <class Scope>
ScopedFormFactory<Scope> FindScopedFormClass(const QString &className)
{
    return ScopedFormRegistry<Scope>().value(className);
}

// Registers Form both ways: made by its opener with the opener's scope, and opened by name
// alone (the menu's registry) with an empty scope, as when nothing is chosen.
template <class Form, class Scope>
void RegisterScopedForm(const QString &className)
{
    RegisterFormClass(className, [] { return CreateRefForm<Form>(Scope{}); });
    RegisterScopedFormClass<Scope>(className, [](Scope scope) { return CreateRefForm<Form>(std::move(scope)); });
}
