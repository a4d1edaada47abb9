#pragma once
// The forms the main menu opens, registered by each subsystem from its own folder under the
// form's class name ("TfrmPropinsi"). The menu knows only class names; a class nobody has
// registered yet leaves its menu item disabled.

#include "core/forminstance.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

using FormFactory = std::function<QWidget *()>;

// The factory creates the form without a parent; it must set the form's object name to the
// class name without its leading "T" ("frmPropinsi"), which the menu's open test looks for.
void RegisterFormClass(const QString &className, FormFactory factory);
FormFactory FindFormClass(const QString &className);
QStringList RegisteredFormClasses();
