#pragma once
// A small cohort walked through one semester with the server functions the screens call and
// the subsystems' units for what no function stores. Each step reads what the earlier steps made from WalkState and adds its own
// keys; after every step the invariants that tie the subsystems together are checked, and a
// broken one names the step. The suite's walk and the benchmark share these steps.

#include <QList>
#include <QString>
#include <QStringList>

namespace semester {

// What the walk has made so far.
struct WalkState {
    // The semester walked, as the KRS functions take it.
    QString thakad;              // "2026/2027"
    int semester = 1;            // term within the academic year
    int perkuliahan = 1;
    int progdiId = 0;            // the cohort's programme
    int daftarkelasId = 0;       // the cohort's class list

    QList<qint64> camaruIds;     // the intake's applicants
    QList<qint64> mahasiswaIds;  // the students made by re-registration, NIM order
    QStringList nims;
    qint64 owingId = 0;          // leaves the UKV bill unpaid: no exam card
    qint64 dispensedId = 0;      // also owing, but given an exam-card dispensation
    qint64 droppingId = 0;       // drops a course after his bill went to the bank, which then asks less
    qint64 cashierId = 0;        // pays his UKV at the cashier; the bank collects the old bill all the same
    QList<qint64> jadwalIds;     // the classes the cohort registers in

    QStringList refused;         // refused calls so far ("step: call"), each must have written nothing
};

} // namespace semester
