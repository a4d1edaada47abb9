#pragma once
// The runner of the semester walk: the connection the steps talk through, the state they share,
// and the invariants checked after every step. A step is a function of Walk&; it throws (any
// std::exception) when something it needs fails, and the runner names the step.

#include "platform/connection.h"
#include "bench/semester/semesterwalk.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <utility>

namespace testsupport {
class TestDatabase;
}

namespace semester {

struct Walk;
using Step = std::function<void(Walk &)>;
// An invariant: the sentences of what it found broken, none when it holds.
using Check = std::function<QStringList(Walk &)>;

struct Walk {
    // `applicants`: the intake's size (the suite ~20, the benchmark 2,000).
    Walk(testsupport::TestDatabase &db, int applicants);
    ~Walk();
    Walk(const Walk &) = delete;
    Walk &operator=(const Walk &) = delete;

    testsupport::TestDatabase &db;
    plat::Connection conn;   // the application role, as the program connects
    plat::Connection admin;  // the superuser: fixtures, and the bank's rows
    WalkState s;
    int applicants;
    int sectionSeats = 40;  // a class seats this many; a course has as many sections as it needs

    // Every invariant, by name; the constructor adds both halves' (addInvariant).
    QList<std::pair<QString, Check>> invariants;
    // What went wrong so far, each "step: sentence"; empty while the walk holds.
    QStringList broken;
    // Each step's time in milliseconds, in walk order, and that of the invariants after it (the
    // benchmark prints them).
    QList<std::pair<QString, double>> times;
    QList<double> checkTimes;

    // Statements as the program sends them: SQL with :name parameters, values bound as text.
    // value(): the first field of the first row ('' without rows); rows(): every row's fields;
    // run(): no rows expected. A refused statement throws plat::DbError.
    using Params = QList<std::pair<QString, QVariant>>;
    QString value(const QString &sql, const Params &params = {});
    QList<QStringList> rows(const QString &sql, const Params &params = {});
    void run(const QString &sql, const Params &params = {});
    // A statement as the bank sends it: the gateway tables have no writer role of their own, so
    // the bank writes as the superuser.
    void bank(const QString &sql, const Params &params = {});
    // A fixture's statement (the NIM counter, the sections' class codes), as the superuser.
    void fixture(const QString &sql, const Params &params = {});

    // A call the walk expects to be refused (a full class, the credit limit, a missing
    // prerequisite, an exam card while owing): runs it, and answers the refusal (the function's
    // answer, or the server's error text). The call is listed in s.refused; when it was not
    // refused, or it changed any of `watched` tables (default: the applicant, student, status,
    // ledger, gateway bill, KRS and account tables), that goes into `broken` under the current
    // step.
    QString refusedCall(const QString &what, const QString &sql, const Params &params = {},
                        const QStringList &watched = {});

    void addInvariant(const QString &name, const Check &check) { invariants.append({name, check}); }

    QString currentStep;  // set by step() while a step runs
};

// Runs one step, then every invariant; what broke is added to w.broken as "<name>: ...". A
// step that throws is reported the same way and the invariants still run. Answers whether the
// walk still holds after it.
bool step(Walk &w, const char *name, const Step &fn);

// Ids as an array literal, for "= any(cast(:ids as bigint[]))".
QString idArray(const QList<qint64> &ids);
// The walked period as the statements' :thakad, :semester and :perkuliahan.
Walk::Params periodParams(const WalkState &s);

// Every invariant's findings ("<invariant>: sentence").
QStringList checkInvariants(Walk &w);

// Every step of the walk, by name, in walk order: the suite's test and the benchmark run these.
struct NamedStep {
    const char *name;
    Step fn;
};
const QList<NamedStep> &walkSteps();

// The first half's steps, in walk order (the runner calls them through step()).
void stepIntake(Walk &w);          // the intake and its applicants
void stepScores(Walk &w);          // test scores and acceptance
void stepApplicantBills(Walk &w);  // applicant bills posted, paid through the gateway
void stepReRegistration(Walk &w);  // students with their NIMs
void stepKrsWindow(Walk &w);       // the KRS opening window
void stepKrsEntry(Walk &w);        // KRS entry, with the refused calls
void stepUkvBills(Walk &w);        // UKV lines, the bill sent to the bank, paid but two

// The first half's invariants (Walk's constructor adds them).
QStringList checkMoney(Walk &w);   // ledger paid = bank paid; UKV line = charges less payments
QStringList checkKrs(Walk &w);     // every KRS row charged; no class above its seats

} // namespace semester
