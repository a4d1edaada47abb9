// The typing rules of edit fields by real key presses into a shown window: a digits-only field
// swallows the characters it does not take, and every key that types nothing (Tab, Shift+Tab,
// Escape, Delete, the arrows, Home/End, Ctrl+A, Ctrl+C) acts as in any field; a paste keeps only
// the digits. No database needed.

#include "core/keyfilters.h"
#include "tests/support/keyboard.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

class TestKeyFilters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void digitsField_data();
    void digitsField();
    void enterRunsItsHandlerOnly();
};

namespace keyfilters_test {
// Runs a script of keys: words are keys ("Tab", "Backtab", "Esc", "Del", "Bksp", "Home", "End",
// "Left", "C-a", "C-c", "C-v", "S-Ins"), anything else is typed as it stands.
void play(const QString &script)
{
    static const QHash<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
        {QStringLiteral("Tab"), {Qt::Key_Tab, Qt::NoModifier}},
        {QStringLiteral("Backtab"), {Qt::Key_Backtab, Qt::ShiftModifier}},
        {QStringLiteral("Esc"), {Qt::Key_Escape, Qt::NoModifier}},
        {QStringLiteral("Del"), {Qt::Key_Delete, Qt::NoModifier}},
        {QStringLiteral("Bksp"), {Qt::Key_Backspace, Qt::NoModifier}},
        {QStringLiteral("Home"), {Qt::Key_Home, Qt::NoModifier}},
        {QStringLiteral("End"), {Qt::Key_End, Qt::NoModifier}},
        {QStringLiteral("Left"), {Qt::Key_Left, Qt::NoModifier}},
        {QStringLiteral("C-a"), {Qt::Key_A, Qt::ControlModifier}},
        {QStringLiteral("C-c"), {Qt::Key_C, Qt::ControlModifier}},
        {QStringLiteral("C-v"), {Qt::Key_V, Qt::ControlModifier}},
        {QStringLiteral("S-Ins"), {Qt::Key_Insert, Qt::ShiftModifier}},
    };
    for (const QString &word : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const auto key = keys.constFind(word);
        if (key != keys.constEnd())
            keyboard::press(key->first, key->second);
        else
            keyboard::type(word);
    }
}
} // namespace keyfilters_test

void TestKeyFilters::digitsField_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");      // the digits field's text afterwards
    QTest::addColumn<QString>("focus");     // who has the focus afterwards ("" the window is gone)

    QTest::newRow("digits typed") << "" << "45" << "12345" << "digits";
    QTest::newRow("letters and signs swallowed") << "" << "a-B.:x" << "123" << "digits";
    QTest::newRow("Tab leaves") << "" << "Tab" << "123" << "after";
    QTest::newRow("Shift+Tab leaves backwards") << "" << "Backtab" << "123" << "before";
    QTest::newRow("Tab, typing goes on in the next field") << "" << "Tab 9" << "123" << "after";
    QTest::newRow("Home, Delete") << "" << "Home Del" << "23" << "digits";
    QTest::newRow("Left, Backspace") << "" << "Left Bksp" << "13" << "digits";
    QTest::newRow("Home, digit") << "" << "Home 7" << "7123" << "digits";
    QTest::newRow("Ctrl+A, Delete") << "" << "C-a Del" << "" << "digits";
    QTest::newRow("Ctrl+A, digit replaces") << "" << "C-a 9" << "9" << "digits";
    QTest::newRow("Ctrl+A, Ctrl+C, End, Ctrl+V") << "" << "C-a C-c End C-v" << "123123" << "digits";
    QTest::newRow("paste keeps the digits") << "4a5-6 " << "C-v" << "123456" << "digits";
    QTest::newRow("Shift+Insert pastes the same way") << "1.500.000" << "C-a S-Ins" << "1500000" << "digits";
    QTest::newRow("Escape reaches the window") << "" << "Esc" << "123" << "";
}

void TestKeyFilters::digitsField()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QString, focus);
    QDialog window;
    auto *layout = new QVBoxLayout(&window);
    for (const char *name : {"before", "digits", "after"}) {
        auto *edit = new QLineEdit(&window);
        edit->setObjectName(QLatin1String(name));
        layout->addWidget(edit);
    }
    auto *digits = window.findChild<QLineEdit *>(QStringLiteral("digits"));
    AllowOnly(digits, kDigits);
    digits->setText(QStringLiteral("123"));
    QGuiApplication::clipboard()->setText(clipboard);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    digits->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(digits->hasFocus());
    digits->deselect();
    digits->end(false);
    keyfilters_test::play(keys);
    QCOMPARE(digits->text(), text);
    if (focus.isEmpty()) {
        QVERIFY(!window.isVisible());
    } else {
        QVERIFY(window.isVisible());
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    }
    if (keys.contains(QLatin1String("C-c")))
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("123"));
}

void TestKeyFilters::enterRunsItsHandlerOnly()
{
    QDialog window;
    auto *layout = new QVBoxLayout(&window);
    auto *digits = new QLineEdit(&window);
    layout->addWidget(digits);
    int runs = 0;
    AllowOnly(digits, kDigits, [&] { ++runs; });
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    digits->setFocus();
    keyfilters_test::play(QStringLiteral("2026"));
    keyboard::press(Qt::Key_Return);
    QCOMPARE(runs, 1);
    QCOMPARE(digits->text(), QStringLiteral("2026"));
    QVERIFY(window.isVisible());  // the window's default button never saw the Enter
}

QTEST_MAIN(TestKeyFilters)
#include "test_keyfilters.moc"
