#pragma once
// A person at the workstation while the program waits for the server: `step` runs every 20 ms
// until it answers true. It rides a plain object timer, which a wait does not hold back as it
// holds back the program's QTimers, so it can click and type while a statement runs.

#include <QObject>
#include <QTimerEvent>

#include <functional>

namespace testsupport {

class WaitingPerson : public QObject {
public:
    explicit WaitingPerson(std::function<bool()> step) : m_step(std::move(step)) { m_timer = startTimer(20); }

protected:
    void timerEvent(QTimerEvent *e) override
    {
        if (m_timer && e->timerId() == m_timer && m_step()) {
            killTimer(m_timer);
            m_timer = 0;
        }
    }

private:
    std::function<bool()> m_step;
    int m_timer = 0;
};

} // namespace testsupport
