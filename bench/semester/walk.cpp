// The walk's runner: statements as the program sends them, the refused calls' fingerprints and
// the invariants after every step.

#include "bench/semester/walk.h"

#include "bench/semester/walk_grades.h"

#include "platform/dberror.h"
#include "platform/query.h"
#include "scratchdb/testdb.h"

#include <QElapsedTimer>

#include <exception>

namespace semester {

namespace {

// Tables a refused call must leave as they were, unless the call names its own.
const QStringList kWatchedTables = {
    "tbl_camaru", "tbl_mahasiswa", "tbl_statusmahasiswaperiode", "tbl_keuangan", "tagihan", "detil_tagihan",
    "tbl_krs", "tbl_password",
};

void bindAll(plat::Query &q, const Walk::Params &params)
{
    for (const auto &[name, v] : params)
        q.bind(name, v);
}

void execute(plat::Connection &conn, const QString &sql, const Walk::Params &params)
{
    plat::Query q(&conn);
    q.setSql(sql);
    bindAll(q, params);
    q.execute();
}

} // namespace

Walk::Walk(testsupport::TestDatabase &database, int size) : db(database), applicants(size)
{
    // As the program connects: the application role, with exactly its grants.
    conn.host = testsupport::TestDatabase::host();
    conn.port = testsupport::TestDatabase::port();
    conn.user = testsupport::TestDatabase::appUser();
    conn.password = testsupport::TestDatabase::appPassword();
    conn.database = database.name();
    conn.busyCursor = false;
    conn.statementTimeoutSeconds = 0;  // the benchmark's cohort-wide calls run long
    admin.host = conn.host;
    admin.port = conn.port;
    admin.user = testsupport::TestDatabase::user();  // its password comes from the environment
    admin.database = conn.database;
    admin.busyCursor = false;
    addInvariant("money", checkMoney);
    addInvariant("KRS", checkKrs);
    addGradeInvariants(*this);
}

Walk::~Walk() = default;

QString Walk::value(const QString &sql, const Params &params)
{
    plat::Query q(&conn);
    q.setSql(sql);
    bindAll(q, params);
    q.open();
    return q.isEmpty() ? QString() : q.field(0).asString();
}

QList<QStringList> Walk::rows(const QString &sql, const Params &params)
{
    plat::Query q(&conn);
    q.setSql(sql);
    bindAll(q, params);
    q.open();
    QList<QStringList> out;
    for (int r = 0; r < q.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < q.fieldCount(); ++c)
            row << q.text(r, c);
        out << row;
    }
    return out;
}

void Walk::run(const QString &sql, const Params &params) { execute(conn, sql, params); }

void Walk::bank(const QString &sql, const Params &params) { execute(admin, sql, params); }

void Walk::fixture(const QString &sql, const Params &params) { execute(admin, sql, params); }

QString idArray(const QList<qint64> &ids)
{
    QStringList parts;
    for (qint64 id : ids)
        parts << QString::number(id);
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

Walk::Params periodParams(const WalkState &s)
{
    return {{QStringLiteral("thakad"), s.thakad},
            {QStringLiteral("semester"), s.semester},
            {QStringLiteral("perkuliahan"), s.perkuliahan}};
}

QString Walk::refusedCall(const QString &what, const QString &sql, const Params &params,
                          const QStringList &watched)
{
    // Every watched table's rows as one digest: what the call wrote, whatever it answered.
    const QStringList tables = watched.isEmpty() ? kWatchedTables : watched;
    QStringList parts;
    for (const QString &t : tables)
        parts << QStringLiteral("(select coalesce(md5(string_agg(x::text, ',' order by x::text)), '') from %1 x)").arg(t);
    const QString digestSql = "select " + parts.join(" || ");
    const QString before = db.scalar(digestSql);
    QString answer;
    bool refused = true;
    try {
        answer = value(sql, params);
        refused = !answer.trimmed().isEmpty();
    } catch (const plat::DbError &e) {
        answer = e.message();
    }
    s.refused << currentStep + ": " + what;
    if (!refused)
        broken << currentStep + ": " + what + " was not refused";
    if (db.scalar(digestSql) != before)
        broken << currentStep + ": " + what + " was refused (" + answer + ") but wrote rows";
    return answer;
}

bool step(Walk &w, const char *name, const Step &fn)
{
    const int before = w.broken.size();
    w.currentStep = QString::fromUtf8(name);
    QElapsedTimer t;
    t.start();
    try {
        fn(w);
    } catch (const std::exception &e) {
        w.broken << w.currentStep + ": " + QString::fromUtf8(e.what());
    }
    w.times.append({w.currentStep, t.nsecsElapsed() / 1e6});
    t.restart();
    for (const QString &found : checkInvariants(w))
        w.broken << w.currentStep + ": " + found;
    w.checkTimes.append(t.nsecsElapsed() / 1e6);
    w.currentStep.clear();
    return w.broken.size() == before;
}

const QList<NamedStep> &walkSteps()
{
    static const QList<NamedStep> steps = [] {
        QList<NamedStep> all = {
            {"intake", stepIntake},
            {"scores and acceptance", stepScores},
            {"applicant bills", stepApplicantBills},
            {"re-registration", stepReRegistration},
            {"KRS window", stepKrsWindow},
            {"KRS entry", stepKrsEntry},
            {"UKV bills", stepUkvBills},
        };
        for (const auto &[name, fn] : gradeSteps())
            all.append({name, fn});
        return all;
    }();
    return steps;
}

QStringList checkInvariants(Walk &w)
{
    QStringList out;
    for (const auto &[name, check] : w.invariants) {
        try {
            for (const QString &found : check(w))
                out << name + ": " + found;
        } catch (const std::exception &e) {
            out << name + ": " + QString::fromUtf8(e.what());
        }
    }
    return out;
}

} // namespace semester
