#pragma once
// A person who closes each modal window with Escape once it is up, and notes how many came and
// the last one's owner. Lives as long as the scope it is made in.

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtTest/qtest.h>

namespace testsupport {

class ModalCloser {
public:
    ModalCloser()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            ++seen;
            owner = modal->parentWidget();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        m_timer.start();
    }

    int seen = 0;
    QPointer<QWidget> owner;

private:
    QTimer m_timer;
};

} // namespace testsupport
