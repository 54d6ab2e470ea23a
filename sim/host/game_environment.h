// The game process's environment variables, which family plug-ins share their state through.
#pragma once

#include "sim/host/scenario.h"

// Sets or removes the variable and records it (`env`).
void ApplyEnvironmentChange(const EnvironmentChange& change);
