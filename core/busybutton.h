#pragma once
#include <functional>

class QWidget;

// Runs `run` with `button` disabled, enabling it again however `run` ends (a "&Browse" that
// must not be pressed twice while its list loads).
void RunWithButtonDisabled(QWidget *button, const std::function<void()> &run);
// The same, the focus then on `filled`, the list the run filled: Alt+B leaves the focus in a box
// above, where the next arrow would choose something else and empty the list again.
void RunWithButtonDisabled(QWidget *button, const std::function<void()> &run, QWidget *filled);
