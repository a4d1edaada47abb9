#pragma once
#include <QString>

// Sets gProgramDir and the folders beside the program (library/, cds/, foto/, report/, bitmap/),
// and reads the cipher's key word from the program settings.
void InitProgramFolders(const QString &programDir);
