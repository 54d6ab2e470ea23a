/*
 * Storage for findings about the scoreboard routine; the addresses start at zero.
 */
#include "client/scoreboard_routine.h"

uintptr_t ScoreboardRefreshCall;
BitStreamCalls bitStreamCalls = {0, 0, 0, 969, false};
void* volatile clientScoreboardObject;
