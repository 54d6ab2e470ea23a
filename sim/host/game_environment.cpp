/*
 * Sets or deletes one variable of the process's environment and records its name, any new value
 * and whether Windows accepted the change.
 */
#include "sim/host/game_environment.h"

#include "sim/common/event_sink.h"

#include <windows.h>

void ApplyEnvironmentChange(const EnvironmentChange& change)
{
    // A null value pointer makes Windows delete the variable.
    const bool ok = SetEnvironmentVariableA(change.name.c_str(),
                                            change.remove ? nullptr : change.value.c_str()) != 0;
    EventFields fields;
    fields.Str("name", change.name);
    if (!change.remove)
        fields.Str("value", change.value);
    RecordSimEvent("env", fields.Bool("removed", change.remove).Bool("ok", ok));
}
