#pragma once
// The field slots live in core/ (the biodata forms of several subsystems read them).
#include "core/fieldslots.h"
