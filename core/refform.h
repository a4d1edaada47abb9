#pragma once
#include "core/forminstance.h"
