#pragma once

class TfrmUtama;

// The program: regional formats, the single copy, the data module, the main window with the
// login, the balloon, the short help and the announcements window; then the message loop.
int RunProgram(int argc, char **argv);

// Creates the announcements window as an MDI child at the right of the main window.
void CreateInformationWindow(TfrmUtama *main);
