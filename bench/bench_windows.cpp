// The windows of a large university: a generated university (scratchdb/university.sql; 8
// programmes x 8 cohorts x N students, N = 800 by default: 51,200 students, with the bank's bill
// of every student and period) in a database of its own on the test cluster, ruv_univ_N, made
// from the template when it does not exist yet
// (the time it took is printed) and kept for later runs and for bench_krs's peak. Each list of
// scratchdb/listforms.h is then timed as its window runs it now and in the per-row form it
// replaced (the old functions in the schema ruv_sebelum), on one choice (programme 1's current
// or last graded period, cohort 2022): the median of 3 runs of the statement with its rows
// fetched (one run when the first takes over 20 s; a statement is given up after 300 s), and
// the two answers compared (not when the form before was given up). Exits 1 when
// an answer differs. Usage: bench_windows [N] [--drop] [WORD] (--drop: the database is dropped
// at the end; WORD: only the windows whose name holds it). Needs the test cluster
// (scripts/testenv.sh); pin its server to two cores for figures comparable with the goals
// (taskset -c 6,7 on pg_ctl start).

#include "bench/benchconnection.h"
#include "scratchdb/listforms.h"
#include "scratchdb/university.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {
constexpr int kGiveUpSeconds = 300;

// Median of 3 runs in ms (one when the first takes over 20 s); -1 when it was given up after
// kGiveUpSeconds.
double timed(BenchConnection &c, const QByteArray &sql, long &rows)
{
    std::vector<double> ms;
    c.rows(QByteArray("set statement_timeout = '") + QByteArray::number(kGiveUpSeconds) + "s'");
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        try {
            rows = c.rows(sql).count('\n');
        } catch (const std::exception &e) {
            if (!QByteArray(e.what()).contains("statement timeout"))
                throw;
            c.rows("reset statement_timeout");
            return -1;
        }
        ms.push_back(t.nsecsElapsed() / 1e6);
        if (ms.back() > 20000)
            break;
    }
    c.rows("reset statement_timeout");
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

long rowCount(BenchConnection &c, const QString &sql)
{
    return c.rows(QStringLiteral("select count(*) from (%1) x").arg(sql).toUtf8()).trimmed().chopped(1).toLong();
}

QByteArray shown(double ms)
{
    return ms < 0 ? QByteArray("> ") + QByteArray::number(kGiveUpSeconds * 1000) : QByteArray::number(ms, 'f', 1);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool drop = args.contains(QStringLiteral("--drop"));
    int perCohort = 800;
    QString only;
    for (const QString &a : args)
        if (a.toInt() > 0)
            perCohort = a.toInt();
        else if (!a.startsWith(QStringLiteral("--")))
            only = a;
    const QString name = QStringLiteral("ruv_univ_%1").arg(perCohort);
    try {
        {
            BenchConnection admin(QStringLiteral("postgres"));
            if (admin.rows(QStringLiteral("select 1 from pg_database where datname = '%1'").arg(name).toUtf8()).isEmpty()) {
                const QString tmpl = qEnvironmentVariable("RUV_TEMPLATE_DB", QStringLiteral("ruv_template"));
                admin.rows(QStringLiteral("create database %1 template %2").arg(name, tmpl).toUtf8());
                // A copy does not keep the template's rights on the database itself.
                admin.rows(QStringLiteral("revoke temporary on database %1 from public").arg(name).toUtf8());
                BenchConnection db(name);
                QElapsedTimer t;
                t.start();
                db.rows(testsupport::universitySql(perCohort, 40).toUtf8());
                std::printf("generated %s: %d students in %.0f s\n", qPrintable(name), perCohort * 64, t.elapsed() / 1000.0);
            }
        }
        BenchConnection db(name);
        db.rows(testsupport::kFunctionsBefore);
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        std::printf("%s: %s students, %s KRS rows, %s transcript rows, %s ledger lines, %s bank bills, %s\n",
                    qPrintable(name),
                    db.rows("select count(*) from tbl_mahasiswa").trimmed().chopped(1).constData(),
                    db.rows("select count(*) from tbl_krs").trimmed().chopped(1).constData(),
                    db.rows("select count(*) from tbl_transkrip").trimmed().chopped(1).constData(),
                    db.rows("select count(*) from tbl_keuangan").trimmed().chopped(1).constData(),
                    db.rows("select count(*) from tbl_h2h_tagihan").trimmed().chopped(1).constData(),
                    db.rows("select pg_size_pretty(pg_database_size(current_database()))").trimmed().chopped(1).constData());
        std::printf("%-62s %8s %12s %12s  %s\n", "window", "rows", "before ms", "now ms", "same answer");
        bool same = true;
        for (const testsupport::ListForm &f : testsupport::listForms()) {
            if (!QString::fromLatin1(f.name).contains(only))
                continue;
            const auto choices = testsupport::parseListChoices(
                QString::fromUtf8(db.rows(testsupport::listChoicesSql(f, QString::fromLatin1(f.sample)).toUtf8()).chopped(2)));
            if (choices.isEmpty())
                throw std::runtime_error(std::string("no choice for ") + f.name);
            const QString now = testsupport::bindLiterals(f.now, choices.first()),
                          before = testsupport::bindLiterals(f.before, choices.first());
            long rowsNow = 0, rowsBefore = 0;
            const double msNow = timed(db, now.toUtf8(), rowsNow), msBefore = timed(db, before.toUtf8(), rowsBefore);
            // Rows as the window gets them (a text may hold line breaks).
            rowsNow = rowCount(db, now);
            // The answers compared unless the form before was given up.
            const bool compared = msBefore >= 0;
            const bool equal = !compared || db.rows(testsupport::listRowsSql(now, f.columns).toUtf8())
                                                == db.rows(testsupport::listRowsSql(before, f.columns).toUtf8());
            same = same && equal;
            std::printf("%-62s %8ld %12s %12s  %s\n", f.name, rowsNow, shown(msBefore).constData(),
                        shown(msNow).constData(), !compared ? "(not compared)" : equal ? "yes" : "NO");
            std::fflush(stdout);
        }
        if (drop) {
            BenchConnection admin(QStringLiteral("postgres"));
            admin.rows(QStringLiteral("drop database %1").arg(name).toUtf8());
        }
        return same ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_windows: %s\n", e.what());
        return 2;
    }
}
