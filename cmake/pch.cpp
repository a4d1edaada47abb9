// Builds the shared precompiled header (see the top CMakeLists.txt); no code of its own.
