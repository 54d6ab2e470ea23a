// Modules of the simulated world (client builds, probe, foreign hook module) record their
// events in the game host's log through the host's exported "SimRecordEvent". In a process
// without the host (a unit test that only loads a client build) nothing is recorded.
#pragma once

#include "sim/common/event_fields.h"

// Signature of the host export: type of the event, then its fields (inside of a JSON object).
using SimRecordEventFn = void (*)(const char* type, const char* fields);

void RecordSimEvent(const char* type, const EventFields& fields = EventFields());
