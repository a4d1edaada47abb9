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

// The announcements window and its online-user sweep (the run's first statement) follow the
// login window's first paint: the login appears without waiting for the server, and the sweep
// still comes before anyone can log in.
void CreateInformationWindowOnceLoginShows(TfrmUtama *main);
