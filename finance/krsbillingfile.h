#pragma once
// The name of a KRS billing export: programme code + "_KRS_" + the academic year with "_" for
// "/" + "_" + the semester's list position + 1 + "_" + "DDMMYYHHmmSS" + ".txt". The code is made
// safe for a file name, so the file never leaves the export folder.

#include <QDateTime>
#include <QString>

QString KrsBillingFileName(const QString &programmeCode, const QString &thakad, int semesterNumber, const QDateTime &at);
