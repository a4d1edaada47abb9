#pragma once
// The two places a form keeps a record id beside the text a field shows: the field's integer
// tag and its text hint. Both are dynamic properties of the field ("tag", "hint"), so any
// widget carries them; the lookups write them and the openers read them back.

#include <QString>

class QObject;

int FieldTag(const QObject *field);  // 0 when never set
void SetFieldTag(QObject *field, int tag);
QString FieldHint(const QObject *field);  // empty when never set
void SetFieldHint(QObject *field, const QString &hint);
