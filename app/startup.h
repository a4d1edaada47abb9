#pragma once

#include <functional>

class QWidget;
class TfrmUtama;

// The program: regional formats, the single copy, the data module, the main window with the
// login, the balloon, the short help and the announcements window; then the message loop.
int RunProgram(int argc, char **argv);

// Creates the announcements window as an MDI child at the right of the main window.
void CreateInformationWindow(TfrmUtama *main);

// Runs the action once the window has been painted for the first time (at once, from the event
// loop, when the window is not shown).
void AfterFirstPaint(QWidget *window, std::function<void()> action);

// What the login window does not show follows its first paint, still before anyone can log in:
// the main window's insides, the balloon, the short help, and the announcements window with the
// first statement of the run (the online-user sweep). The login window appears without waiting
// for them or for the server.
void BuildBehindLogin(TfrmUtama *main);
