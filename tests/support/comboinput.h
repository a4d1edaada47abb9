#pragma once
// Choosing in a combo box as a person does: a click opens its list, the arrow keys walk to the
// item, Enter takes it, so the box reports the choice as the user's (`activated`). The box's
// window must be shown.

#include <QAbstractItemView>
#include <QComboBox>
#include <QtTest/qtest.h>

namespace comboinput {

// False when the list did not open or close, or the box did not end on `index`.
inline bool choose(QComboBox *box, int index)
{
    if (index < 0 || index >= box->count())
        return false;
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView *list = box->view();
    if (!QTest::qWaitFor([&] { return list->isVisible(); }, 2000))
        return false;
    for (int steps = 0; list->currentIndex().row() != index && steps <= box->count(); ++steps)
        QTest::keyClick(list, list->currentIndex().row() < index ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    return QTest::qWaitFor([&] { return !list->isVisible(); }, 2000) && box->currentIndex() == index;
}

// The item whose shown text is `text`.
inline bool chooseText(QComboBox *box, const QString &text)
{
    return choose(box, box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

} // namespace comboinput
