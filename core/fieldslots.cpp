/*
 * Stores a number and a string on a field as Qt dynamic properties; a null field reads as 0 or
 * empty, and writes to it are ignored.
 */
#include "core/fieldslots.h"

#include <QObject>
#include <QVariant>

namespace {
const char *const kTag = "tag";
const char *const kHint = "hint";
} // namespace

int FieldTag(const QObject *field) { return field ? field->property(kTag).toInt() : 0; }

void SetFieldTag(QObject *field, int tag)
{
    if (field)
        field->setProperty(kTag, tag);
}

QString FieldHint(const QObject *field) { return field ? field->property(kHint).toString() : QString(); }

void SetFieldHint(QObject *field, const QString &hint)
{
    if (field)
        field->setProperty(kHint, hint);
}
