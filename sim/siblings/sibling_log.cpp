/*
 * Keeps one module-wide tally of the calls a simulated sibling receives and passes them on as
 * named events. The Note functions share one pattern: raise a counter, store the latest arguments
 * in some cases, then hand RecordSimEvent the fields, starting with the module's file name. The
 * export pair and the record pair drive the same settingsOpen flag, so the latest open or close
 * through either route decides it.
 */
#include "sim/siblings/sibling_log.h"

#include "sim/common/event_sink.h"
#include "sim/siblings/sibling_identity.h"

#include <cstring>

namespace {

SimSiblingCounters counters;

// Puts the module field first, so events from copies running under different names can be told
// apart.
EventFields ModuleFields()
{
    return EventFields().Str("module", OwnIdentity().fileName);
}

void CopyExportName(char* out, const char* exportName)
{
    // strncpy leaves out the terminator when the name fills the limit, so the last byte is set by
    // hand; longer names are cut.
    strncpy(out, exportName, simSiblingExportNameSize - 1);
    out[simSiblingExportNameSize - 1] = '\0';
}

}  // namespace

const SimSiblingCounters& SiblingCounters() { return counters; }

void NoteExportOpen(const char* exportName, float x, float y)
{
    ++counters.opens;
    CopyExportName(counters.lastOpenExport, exportName);
    counters.lastX = x;
    counters.lastY = y;
    counters.settingsOpen = true;
    RecordSimEvent("sibling_open", ModuleFields().Str("export", exportName).Float("x", x).Float("y", y));
}

void NoteExportClose(const char* exportName)
{
    ++counters.closes;
    CopyExportName(counters.lastCloseExport, exportName);
    counters.settingsOpen = false;
    RecordSimEvent("sibling_close", ModuleFields().Str("export", exportName));
}

void NoteModInfoQuery()
{
    ++counters.queries;
    RecordSimEvent("sibling_query", ModuleFields());
}

void NoteLowFpsQuery(bool result)
{
    ++counters.lowFpsQueries;
    RecordSimEvent("sibling_low_fps", ModuleFields().Bool("result", result));
}

void NoteRecordOpen(float x, float y)
{
    ++counters.recordOpens;
    counters.recordLastX = x;
    counters.recordLastY = y;
    counters.settingsOpen = true;
    RecordSimEvent("record_open", ModuleFields().Float("x", x).Float("y", y));
}

void NoteRecordClose()
{
    ++counters.recordCloses;
    counters.settingsOpen = false;
    RecordSimEvent("record_close", ModuleFields());
}

void NoteRecordOpenQuery(bool open)
{
    ++counters.recordOpenQueries;
    // The answer goes only into the event; the counters keep just the number of queries.
    RecordSimEvent("record_query", ModuleFields().Bool("open", open));
}

void NoteRecordDrawIcon(IDirect3DDevice9* device, float cx, float cy, uint32_t color)
{
    ++counters.recordDrawIcons;
    counters.iconLastX = cx;
    counters.iconLastY = cy;
    counters.iconLastColor = color;
    // Kept as a number, so no reference to the device is held.
    counters.iconLastDevice = reinterpret_cast<uintptr_t>(device);
    RecordSimEvent("record_draw_icon", ModuleFields().Float("cx", cx).Float("cy", cy)
                                           .Hex("color", color).Bool("device", device != nullptr));
}
