#include "tests/support/guardedmain.h"
#include "scratchdb/testdb.h"

#include <QMetaMethod>
#include <QRegularExpression>
#include <QThread>

#include <cstdio>
#include <exception>
#include <vector>

namespace testsupport {

namespace {

// The test functions of the object in declaration order: private slots without arguments, but
// the fixture's own and the data functions.
QStringList TestFunctions(const QObject *test)
{
    static const QStringList fixture = {QStringLiteral("initTestCase"), QStringLiteral("cleanupTestCase"),
                                        QStringLiteral("init"), QStringLiteral("cleanup")};
    QStringList names;
    const QMetaObject *mo = test->metaObject();
    for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        const QString name = QString::fromLatin1(m.name());
        if (m.methodType() != QMetaMethod::Slot || m.access() != QMetaMethod::Private || m.parameterCount() != 0
            || fixture.contains(name) || name.endsWith(QLatin1String("_data")))
            continue;
        names << name;
    }
    return names;
}

QtMessageHandler gTestLogHandler = nullptr;

// Every warning but what the offscreen platform says of itself.
const QRegularExpression kUndeclared(QStringLiteral("^(?!This plugin does not support ).*"),
                                     QRegularExpression::DotMatchesEverythingOption);

// Any warning a test did not declare with QTest::ignoreMessage fails the test function it came
// in; RUV_TEST_ALLOW_WARNINGS=1 turns that off for a run (to see every warning of a program at
// once). QTest's own handler tries the declared messages first and then the fail-on-warning
// patterns, which it forgets at the end of every function: so the pattern is laid down here, in
// front of it, as each warning arrives.
void FailOnUndeclaredWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    static const bool failing = qEnvironmentVariableIntValue("RUV_TEST_ALLOW_WARNINGS") == 0;
    if (failing && type == QtWarningMsg && QTest::currentTestFunction() && QCoreApplication::instance()
        && QThread::currentThread() == QCoreApplication::instance()->thread())
        QTest::failOnWarning(kUndeclared);
    gTestLogHandler(type, context, message);
}

// qExec taken apart, so the handler above can sit in front of the one QTest installs.
int RunWithWarningsFailing(QObject *test, const QStringList &args)
{
    QList<QByteArray> bytes;
    std::vector<char *> argv;
    for (const QString &a : args)
        bytes << a.toLocal8Bit();
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    QTest::qInit(test, int(bytes.size()), argv.data());
    gTestLogHandler = qInstallMessageHandler(FailOnUndeclaredWarning);
    // An exception out of qRun has run qCleanup, which put back the handler from before qInit.
    const int result = QTest::qRun();
    qInstallMessageHandler(gTestLogHandler);
    QTest::qCleanup();
    return result;
}

// One run; an escaping exception counts as one failure, with its text.
int RunOnce(QObject *test, const QStringList &args)
{
    try {
        return RunWithWarningsFailing(test, args);
    } catch (const std::exception &e) {
        std::fprintf(stdout, "FAIL!  : exception left the test function: %s\n", e.what());
    } catch (...) {
        std::fprintf(stdout, "FAIL!  : exception of unknown type left the test function\n");
    }
    std::fflush(stdout);
    return -1;
}

int RunAll(QObject *test, int argc, char **argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const int result = RunOnce(test, args);
    if (result >= 0)
        return result;
    // Which function threw is not known once QTest has rethrown; with no functions named on
    // the command line, run each one alone so that every function reports its own result.
    if (args.size() > 1)
        return 1;
    std::fprintf(stdout, "Running each test function alone after the exception above.\n");
    std::fflush(stdout);
    int failed = 0;
    for (const QString &name : TestFunctions(test)) {
        const int r = RunOnce(test, {args.first(), name});
        failed += r < 0 ? 1 : r;
    }
    return qMax(failed, 1);
}

} // namespace

int RunTestsGuarded(QObject *test, int argc, char **argv)
{
    const int result = RunAll(test, argc, argv);
    // While main still runs: at exit the crypto library may already be gone under a copy
    // being made.
    StopCopyPool();
    return result;
}

} // namespace testsupport
