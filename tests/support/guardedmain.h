#pragma once
// Included ahead of every test source (see tests/CMakeLists.txt). The tests of one folder are
// built into one program; QTEST_MAIN registers the file's test object with it instead of
// defining main, and the program runs the test named by its first argument (the file's name
// without extension), as ctest calls it. The object then runs so that an exception leaving a
// test function fails that function while the other functions still run and report (QTest
// itself rethrows it and the program ends, hiding every later result).

#include <QApplication>
#include <QCoreApplication>
#include <QtTest/qtest.h>

namespace testsupport {
using TestFactory = QObject *(*)();
// Registers the test object made by `create` under the base name of `sourceFile`; `gui`: it
// needs a QApplication rather than a QCoreApplication. Answers a value to initialise a static.
int RegisterTestObject(const char *sourceFile, TestFactory create, bool gui);
int RunTestsGuarded(QObject *test, int argc, char **argv);
}

#define RUV_TEST_JOIN2(a, b) a##b
#define RUV_TEST_JOIN(a, b) RUV_TEST_JOIN2(a, b)
#define RUV_REGISTER_TEST(TestObject, gui)                                                       \
    static const int RUV_TEST_JOIN(ruvRegisteredTest_, __COUNTER__) =                            \
        testsupport::RegisterTestObject(__FILE__, []() -> QObject * { return new TestObject; }, gui);

#undef QTEST_MAIN
#define QTEST_MAIN(TestObject) RUV_REGISTER_TEST(TestObject, true)
#undef QTEST_GUILESS_MAIN
#define QTEST_GUILESS_MAIN(TestObject) RUV_REGISTER_TEST(TestObject, false)
