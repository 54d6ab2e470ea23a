// Every call a simulated family module receives is counted (for unit tests that load it
// directly) and recorded in the game host's event log (nothing is recorded without the host).
#pragma once

#include "sim/siblings/sibling_counters.h"

#include <cstdint>

struct IDirect3DDevice9;

const SimSiblingCounters& SiblingCounters();

// The sibling exports.
void NoteExportOpen(const char* exportName, float x, float y);
void NoteExportClose(const char* exportName);
void NoteModInfoQuery();
void NoteLowFpsQuery(bool result);

// The functions of the module's own identity record.
void NoteRecordOpen(float x, float y);
void NoteRecordClose();
void NoteRecordOpenQuery(bool open);
void NoteRecordDrawIcon(IDirect3DDevice9* device, float cx, float cy, uint32_t color);
