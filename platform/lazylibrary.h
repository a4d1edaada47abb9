#pragma once
// Client libraries opened when the program first needs them rather than when it starts: each
// brings libraries of its own, and loading and relocating them before main() is time the login
// window waits for.

#include <QString>

namespace plat {

// Opens the library by its soname; nullptr with *failure set when it cannot be opened.
void *OpenLazyLibrary(const char *soname, QString *failure);

// The function `name` of an opened library; nullptr when it lacks it, noted in *failure unless
// an earlier problem is noted there already.
void *LazyLibraryFunction(void *library, const char *soname, const char *name, QString *failure);

} // namespace plat
