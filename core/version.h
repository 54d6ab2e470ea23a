// The plug-in's version: CMakeLists.txt's project VERSION, the one number that also makes the
// file's version resource and the zip's name. A string literal, so that texts can be joined to
// it where they are written.
#pragma once

#ifndef SCOREBOARD_VERSION
#error "SCOREBOARD_VERSION comes from the build (CMakeLists.txt)"
#endif

constexpr char pluginVersion[] = SCOREBOARD_VERSION;
