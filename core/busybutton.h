#pragma once
#include <functional>

class QWidget;

// Runs `run` with `button` disabled, enabling it again however `run` ends (a "&Browse" that
// must not be pressed twice while its list loads).
void RunWithButtonDisabled(QWidget *button, const std::function<void()> &run);
