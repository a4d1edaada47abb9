// Start-up: how much later the client's login window appears than a bare Qt window. Each run
// starts a program with a probe preloaded that ends it once its first window is shown and
// painted; the time is from starting the process to its end. The bare window is this program
// with --bare. Warm: one run of each first, not counted; then the runs alternate.
//   bench_startup [runs] [program]   runs defaults to 5, program to the client of this build
// QT_QPA_PLATFORM defaults to offscreen; pin the whole run with taskset for steadier figures.

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A copy that ends at once (another one holds the single-instance name, a missing library) would
// time nothing; each run must show the window it is meant to.
const QString kBareTitle = QStringLiteral("bare");
const QString kLoginTitle = QStringLiteral("Login");

// The programs' runtime and temporary folders: a place of their own, so another copy of the
// client (a test's, another user's) cannot hold the single-instance name they take.
QTemporaryDir *g_private = nullptr;

double runOnce(const QString &program, const QStringList &args, const QString &expectedTitle)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(RUV_STARTUP_PROBE));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), g_private->path());
    env.insert(QStringLiteral("TMPDIR"), g_private->path());
    if (env.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "bench_startup: %s did not end by its first window\n", qPrintable(program));
        std::exit(2);
    }
    const double ms = t.nsecsElapsed() / 1e6;
    const QString seen = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    if (seen != QStringLiteral("first window: ") + expectedTitle) {
        std::fprintf(stderr, "bench_startup: %s ended without showing \"%s\" (%s)\n", qPrintable(program),
                     qPrintable(expectedTitle), seen.isEmpty() ? "no window at all" : qPrintable(seen));
        std::exit(2);
    }
    return ms;
}

void print(const char *what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%-14s min %7.1f  median %7.1f  max %7.1f ms\n", what, ms.front(), ms[ms.size() / 2], ms.back());
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--bare") == 0) {
        QApplication app(argc, argv);
        QWidget window;
        window.setWindowTitle(kBareTitle);
        window.resize(400, 300);
        window.show();
        return app.exec();
    }
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const QString program = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(RUV_PROGRAM);
    const QString self = QString::fromLocal8Bit(argv[0]);
    QTemporaryDir privateDir;
    if (!privateDir.isValid()) {
        std::fprintf(stderr, "bench_startup: no private folder for the programs: %s\n",
                     qPrintable(privateDir.errorString()));
        return 2;
    }
    g_private = &privateDir;
    runOnce(self, {QStringLiteral("--bare")}, kBareTitle);
    runOnce(program, {}, kLoginTitle);
    std::printf("program's first window: %s\n", qPrintable(kLoginTitle));
    std::vector<double> bare, client, ratio;
    for (int r = 0; r < runs; ++r) {
        bare.push_back(runOnce(self, {QStringLiteral("--bare")}, kBareTitle));
        client.push_back(runOnce(program, {}, kLoginTitle));
        ratio.push_back(client.back() / bare.back());
    }
    std::printf("program: %s, %d runs\n", qPrintable(program), runs);
    print("bare window", bare);
    print("login window", client);
    std::sort(ratio.begin(), ratio.end());
    std::printf("ratio of medians %.2fx (goal <= 2x); per run min %.2fx max %.2fx\n", median(client) / median(bare),
                ratio.front(), ratio.back());
    return 0;
}
