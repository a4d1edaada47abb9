#pragma once

// The program: regional formats, folders, data module, active profile, first window.
int RunProgram(int argc, char **argv);
