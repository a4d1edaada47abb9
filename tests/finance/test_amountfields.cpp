// What the finance screens' amount and count fields take, key by key over every printable
// character and over generated pastes, against the plain rule: an amount field keeps the
// digits 0 to 9 typed and the digits and "," pasted; a digits-only field keeps only the digits
// of a paste; a NIM box shows capitals. No database needed.

#include "finance/inputfields.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QtTest>

class TestAmountFields : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typedKeysKeepTheDigits();
    void pastesKeepWhatTheFieldShows();
    void nimBoxShowsCapitals();
};

void TestAmountFields::typedKeysKeepTheDigits()
{
    for (const bool digitsOnly : {false, true}) {
        QLineEdit edit;
        digitsOnly ? AttachDigitsOnly(&edit) : AttachAmountFilter(&edit);
        QString typed, kept;
        for (char16_t c = 0x20; c < 0x7f; ++c) {
            typed += QChar(c);
            if (c >= u'0' && c <= u'9')
                kept += QChar(c);
        }
        QTest::keyClicks(&edit, typed);
        // Letters and digits of other scripts are no digits here.
        for (const QChar c : QStringLiteral("éü½٣")) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&edit, &press);
        }
        QCOMPARE(edit.text(), kept);
        // Backspace still edits.
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), kept.chopped(1));
    }
}

void TestAmountFields::pastesKeepWhatTheFieldShows()
{
    QRandomGenerator rng(946);
    static const QString kPool = QStringLiteral("0123456789,.- aRp");
    for (int n = 0; n < 200; ++n) {
        QString paste;
        for (int i = 0, len = 1 + int(rng.bounded(12)); i < len; ++i)
            paste += kPool.at(rng.bounded(int(kPool.size())));
        QString digits = paste;
        digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        QGuiApplication::clipboard()->setText(paste);

        QLineEdit digitsField;
        AttachDigitsOnly(&digitsField);
        digitsField.paste();
        QVERIFY2(digitsField.text() == digits, qPrintable(paste + QStringLiteral(": ") + digitsField.text()));

        // An amount field takes a paste only when it is all digits and separators it shows.
        QLineEdit amountField;
        AttachAmountFilter(&amountField);
        amountField.paste();
        const bool shown = QRegularExpression(QStringLiteral("^[0-9,]*$")).match(paste).hasMatch();
        QVERIFY2(amountField.text() == (shown ? paste : QString()), qPrintable(paste + QStringLiteral(": ") + amountField.text()));
    }
}

void TestAmountFields::nimBoxShowsCapitals()
{
    for (const QString &text : {QStringLiteral(""), QStringLiteral("2023ti001"), QStringLiteral("ABC"), QStringLiteral("aB1-c")}) {
        QLineEdit edit;
        edit.setText(text);
        edit.setCursorPosition(int(text.size()) / 2);
        const bool unchanged = KeepUpperCase(&edit);
        QCOMPARE(unchanged, text == text.toUpper());
        QCOMPARE(edit.text(), text.toUpper());
        QCOMPARE(edit.cursorPosition(), int(text.size()) / 2);
    }
}

QTEST_MAIN(TestAmountFields)
#include "test_amountfields.moc"
