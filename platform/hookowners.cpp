#include "platform/hookowners.h"

namespace plat {

bool HookOwners::intact()
{
    if (m_broken)
        return false;
    size_t i = 0;
    for (const QObject *o = m_holder->parent(); o; o = o->parent(), ++i) {
        const QMetaObject *now = o->metaObject();
        if (i < m_seen.size() && m_seen[i].first == o) {
            const QMetaObject *was = m_seen[i].second;
            // Construction only ever makes a class more derived; a base class again is the
            // destructor at work.
            if (now != was && was->inherits(now)) {
                m_broken = true;
                return false;
            }
            m_seen[i].second = now;
        } else {
            m_seen.resize(i);
            m_seen.emplace_back(o, now);
        }
    }
    m_seen.resize(i);
    return true;
}

} // namespace plat
