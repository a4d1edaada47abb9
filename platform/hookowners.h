#pragma once
// The windows' grid hooks are lambdas that read the window's own members. A window is destroyed
// from its own class down to Qt's: QWidget's part, which runs last, still hides a shown window,
// and the grid's header then asks the hooks again, after the members they read are gone.
// HookOwners tells a grid when that has begun for any object above it: that object's class (its
// metaObject, which C++ answers with the class whose destructor is running) has become a base
// class of what it was. A class without Q_OBJECT counts as its nearest base that has one.

#include <QObject>

#include <utility>
#include <vector>

namespace plat {

class HookOwners {
public:
    explicit HookOwners(const QObject *holder) : m_holder(holder) {}
    // False from the moment an object above the holder has started being destroyed.
    bool intact();

private:
    const QObject *m_holder;
    std::vector<std::pair<const QObject *, const QMetaObject *>> m_seen;  // the parents, nearest first
    bool m_broken = false;
};

} // namespace plat
