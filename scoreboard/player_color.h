// Player colours as the client hands them out (RGBA, red in the top byte) turned into what the
// panel draws with.
#pragma once

#include <cstdint>

// Opaque ARGB for a client RGBA colour, the server's colour unchanged (a dark one included: with
// "Readable Colors" on, player_marks.h lifts the name's colour). 0 (no colour set) gives the
// default row colour.
uint32_t ToDisplayColor(uint32_t clientColor);
