#pragma once
// The hour-glass for the length of a scope (a long query, a grid being filled), where there is
// a screen to show it on.

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace plat {

class WaitCursor {
public:
    explicit WaitCursor(bool on = true)
        : m_on(on && qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_on)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (m_on)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_on;
};

} // namespace plat
