#pragma once
// Rows a test makes for itself (a student, a course and its class, a ledger line), so that it
// names no demo row by id and keeps working when the demo grows. Written as plain inserts by the
// test database's superuser; the server's own triggers do the rest, as for a row the program
// writes.

#include "scratchdb/testdb.h"

#include <QString>

namespace testsupport {

// A programme with credit bands and a class list whose students register in a regular period
// (the programme's own active period, else the institution's), with its active curriculum:
// found by these properties, not by id.
struct Programme {
    QString id;
    QString classList;
    QString studyType;   // f_jenisperkuliahan of the class list
    QString curriculum;  // the programme's active curriculum year
    QString thakad;      // its active period
    QString semester;
    QString perkuliahan;
    // "'2026/2027', 1, 1": the period as three SQL values
    QString period() const { return QStringLiteral("'%1', %2, %3").arg(thakad, semester, perkuliahan); }
};
Programme FindProgramme(const TestDatabase &db);
// The statement that finds it, for callers with a connection of their own (the semester walk):
// one row of f_progdi_id, f_daftarkelas_id, thakad, semester, perkuliahan, f_kurikulumaktif,
// f_jenisperkuliahan.
extern const QString kRegularProgramme;

// An active student of the programme, in its class list and curriculum, of the given cohort; his
// id. nim must be free (the tests' own NIMs start with a letter, which no demo NIM does).
QString MakeStudent(const TestDatabase &db, const Programme &p, const QString &nim,
                    const QString &cohort = QStringLiteral("2026"));

// A course of the programme's active curriculum with its own UKV tariff (0: none), and a class of
// it in the programme's active period; the class's id (tbl_jadwal).
QString MakeClass(const TestDatabase &db, const Programme &p, const QString &code, int credits,
                  qint64 tariff = 0, const QString &kelas = QStringLiteral("A"));

// An open ledger line of the student in the programme's active period; its id.
QString MakeLine(const TestDatabase &db, const Programme &p, const QString &student, int billType,
                 qint64 amount);

} // namespace testsupport
