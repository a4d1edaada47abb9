#pragma once
// Included ahead of every test source (see tests/CMakeLists.txt). QTest reports an exception
// that leaves a test function, then rethrows it and the program ends, hiding every later
// result. Here QTEST_MAIN runs the test object so that such an exception fails its function
// and the other functions still run and report.

#include <QApplication>
#include <QCoreApplication>
#include <QtTest/qtest.h>

namespace testsupport {
int RunTestsGuarded(QObject *test, int argc, char **argv);
}

#undef QTEST_MAIN
#define QTEST_MAIN(TestObject)                                      \
    int main(int argc, char *argv[])                                \
    {                                                               \
        QApplication app(argc, argv);                               \
        app.setAttribute(Qt::AA_Use96Dpi, true);                    \
        TestObject tc;                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                  \
        return testsupport::RunTestsGuarded(&tc, argc, argv);       \
    }

#undef QTEST_GUILESS_MAIN
#define QTEST_GUILESS_MAIN(TestObject)                              \
    int main(int argc, char *argv[])                                \
    {                                                               \
        QCoreApplication app(argc, argv);                           \
        TestObject tc;                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                  \
        return testsupport::RunTestsGuarded(&tc, argc, argv);       \
    }
