// What the refresh adds to the rows it has read, before they are sorted: which players are on
// the friend list, and the colour each name is drawn in when names show the player's colour.
#pragma once

#include <cstdint>

// The fill a name is checked against: the picked row's, the lighter of the two a name sits on
// (the table's 0xFF050509 and this one, both opaque whatever the panel's opacity), so a name
// that reads here reads on either.
uint32_t NameBackgroundColor();

// Sets isFriend and nameColor of the snapshot's rows from the friend list and the settings:
// with readableColors a colour that does not reach 4.5:1 on the row is lifted in its own hue
// (ui/readable_color.h), otherwise the name keeps the server's colour exactly; `color` always
// keeps it. The answers for a pool slot's name are kept (kept_slots.h) and asked again only when
// the name, the friend list or the colour changes, and the slot keeps the row's score and ping. No
// allocation; a few microseconds for a full server.
void MarkPlayerRows();
