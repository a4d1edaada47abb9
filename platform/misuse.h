#pragma once
// A call that sets up a column, row or item a component does not have is a mistake in the
// calling form (often: set up before the columns exist), never something to pass over quietly.
// It is said with qWarning, naming the component, the call and the index; the tests fail on it.

class QObject;

namespace plat {

// `what` names the kind of index ("column", "row", "item"); `count` how many there are.
void warnNotThere(const QObject *component, const char *call, const char *what, int index, int count);

// True when 0 <= index < count; otherwise warns as above and answers false.
bool checkThere(const QObject *component, const char *call, const char *what, int index, int count);

} // namespace plat
