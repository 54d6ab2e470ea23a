/*
 * Forwards events to an export of the process's executable, looked up once and kept, even when
 * null.
 */
#include "sim/common/event_sink.h"

#include <windows.h>

void RecordSimEvent(const char* type, const EventFields& fields)
{
    static SimRecordEventFn record = reinterpret_cast<SimRecordEventFn>(
        GetProcAddress(GetModuleHandleW(nullptr), "SimRecordEvent"));
    if (record != nullptr)
        record(type, fields.text.c_str());
}
