#pragma once
// Keys as a keyboard sends them: a character typed with Shift (":" and the capitals on the usual
// layout) comes with Shift pressed before it and released after it, and every key goes to the
// widget that has the focus at that moment, so a Tab moves the rest of the typing on. Between
// keys the program handles what they set going, as it does for a person who types.

#include <QApplication>
#include <QString>
#include <QWidget>
#include <QtTest/qtest.h>

namespace keyboard {

inline bool needsShift(QChar c)
{
    return c.isUpper() || QStringLiteral("~!@#$%^&*()_+{}|:\"<>?").contains(c);
}

// The focus widget, or the active window when nothing has the focus.
inline QWidget *receiver()
{
    QWidget *w = QApplication::focusWidget();
    return w ? w : QApplication::activeWindow();
}

// Types `text` into whatever has the focus, one key at a time ("\t" is Tab, "\n" Enter).
inline void type(const QString &text)
{
    for (const QChar c : text) {
        QWidget *w = receiver();
        if (!w)
            return;
        if (c == QLatin1Char('\t'))
            QTest::keyClick(w, Qt::Key_Tab);
        else if (c == QLatin1Char('\n'))
            QTest::keyClick(w, Qt::Key_Return);
        else
            QTest::keyClick(w, c.toLatin1(), needsShift(c) ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::processEvents();
    }
}

// One key (Tab, Escape, an arrow ...) to whatever has the focus.
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (QWidget *w = receiver())
        QTest::keyClick(w, key, modifiers);
    QCoreApplication::processEvents();
}

} // namespace keyboard
