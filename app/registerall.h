#pragma once
// The forms of the shell itself (the about box).
void RegisterShellForms();
// The shell's forms and those of every subsystem in the build.
void RegisterAllForms();
