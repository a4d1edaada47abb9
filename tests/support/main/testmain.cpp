// main of every test program: a folder's tests are one program, and ctest names the test to run
// (see guardedmain.h). Its own library, so the benchmarks, which link the test support, keep
// their own main.
#include "tests/support/guardedmain.h"

#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace testsupport {

namespace {

struct RegisteredTest {
    TestFactory create;
    bool gui;
};

std::map<std::string, RegisteredTest> &Registry()
{
    static std::map<std::string, RegisteredTest> tests;
    return tests;
}

} // namespace

int RegisterTestObject(const char *sourceFile, TestFactory create, bool gui)
{
    const std::string name = QFileInfo(QString::fromLocal8Bit(sourceFile)).completeBaseName().toStdString();
    Registry()[name] = RegisteredTest{create, gui};
    return 0;
}

} // namespace testsupport

int main(int argc, char *argv[])
{
    using testsupport::Registry;
    // The test to run: the first argument, or the only one the program holds. The rest goes to
    // QTest as usual (function names, -o, -v2 ...).
    auto chosen = Registry().end();
    if (argc > 1)
        chosen = Registry().find(argv[1]);
    if (chosen != Registry().end()) {
        for (int i = 1; i + 1 < argc; ++i)
            argv[i] = argv[i + 1];
        --argc;
    } else if (Registry().size() == 1 && (argc == 1 || argv[1][0] == '-')) {
        chosen = Registry().begin();
    } else {
        std::fprintf(stderr, "usage: %s <test> [QTest options and functions]\ntests:\n", argv[0]);
        for (const auto &entry : Registry())
            std::fprintf(stderr, "  %s\n", entry.first.c_str());
        return 2;
    }
    // Fonts first (fontconfig reads its configuration once): the machine's own with the report
    // templates' family names led astray, so a print relies on the families it pins (see
    // support/fonts/). RUV_TEST_FONTCONFIG names another configuration for a child process.
    const QByteArray fonts = qgetenv("RUV_TEST_FONTCONFIG");
    qputenv("FONTCONFIG_FILE", fonts.isEmpty() ? QByteArray(RUV_TEST_FONTS_DIR "/trap.conf") : fonts);
    std::unique_ptr<QCoreApplication> app;
    if (chosen->second.gui) {
        app = std::make_unique<QApplication>(argc, argv);
        app->setAttribute(Qt::AA_Use96Dpi, true);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    int result = 0;
    {
        std::unique_ptr<QObject> test(chosen->second.create());
        result = testsupport::RunTestsGuarded(test.get(), argc, argv);
    }
    return result;
}
