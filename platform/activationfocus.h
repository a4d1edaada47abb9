#pragma once
// The field where a person starts typing gets the focus when its window opens and whenever the
// person brings that window in front in the main window's workspace. The main window being
// activated again (after a dialog, a message or a preview) moves nothing: a hook on every
// activation would pull its own window in front of the one the person works in.

class QWidget;

namespace plat {

// `target` lies inside `form`; the watch lives as long as the form.
void focusOnActivation(QWidget *form, QWidget *target);

} // namespace plat
