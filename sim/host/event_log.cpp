/*
 * Builds one JSON line per event, writes it to the run's file and keeps the type and fields text
 * in memory, so that the host can ask later what has already happened. One critical section guards
 * both the file handle and the list in memory. OpenRunLog has to come first, since it initialises
 * that lock and the start tick.
 */
#include "sim/host/event_log.h"

#include "sim/common/event_fields.h"

#include <windows.h>

#include <cstdio>

namespace {

struct RecordedEvent {
    std::string type;
    std::string fields;
};

CRITICAL_SECTION logLock;
FILE* logFile;
volatile int64_t eventFrame;
DWORD startTick;
std::vector<RecordedEvent> recorded;

// Searches the text instead of parsing it: key pair with value 7 is looked for as `"pair":7` and
// as `"pair":"7"`, which covers numbers and strings alike.
bool FieldsHold(const std::string& fields, const std::string& key, const std::string& value)
{
    std::string quotedKey;
    AppendJsonString(quotedKey, key.c_str());
    std::string quotedValue;
    AppendJsonString(quotedValue, value.c_str());
    for (const std::string& form : {quotedKey + ":" + value, quotedKey + ":" + quotedValue}) {
        const size_t at = fields.find(form);
        if (at == std::string::npos)
            continue;
        const size_t end = at + form.size();
        // A value must end at a comma or at the end of the text, or 1 would also match the start
        // of 12.
        if (end == fields.size() || fields[end] == ',')
            return true;
    }
    return false;
}

}  // namespace

bool OpenRunLog(const char* path)
{
    InitializeCriticalSection(&logLock);
    startTick = GetTickCount();
    logFile = fopen(path, "wb");
    return logFile != nullptr;
}

void CloseRunLog()
{
    EnterCriticalSection(&logLock);
    if (logFile != nullptr)
        fclose(logFile);
    // With the handle null, later events are still kept in memory and only the file write is
    // skipped.
    logFile = nullptr;
    LeaveCriticalSection(&logLock);
}

void SetEventFrame(int64_t frame) { eventFrame = frame; }

bool HasRecordedEvent(const std::string& type,
                      const std::vector<std::pair<std::string, std::string>>& conditions, size_t first)
{
    EnterCriticalSection(&logLock);
    bool found = false;
    for (size_t i = first; i < recorded.size(); ++i) {
        const RecordedEvent& event = recorded[i];
        if (event.type != type)
            continue;
        // The type alone is enough when there are no conditions; otherwise all of them must hold
        // in the same record.
        found = true;
        for (const auto& condition : conditions)
            found = found && FieldsHold(event.fields, condition.first, condition.second);
        if (found)
            break;
    }
    LeaveCriticalSection(&logLock);
    return found;
}

size_t RecordedEventCount()
{
    EnterCriticalSection(&logLock);
    const size_t count = recorded.size();
    LeaveCriticalSection(&logLock);
    return count;
}

void SimRecordEvent(const char* type, const char* fields)
{
    std::string line = "{\"frame\":" + std::to_string(eventFrame) +
                       ",\"ms\":" + std::to_string(GetTickCount() - startTick) + ",\"ev\":";
    AppendJsonString(line, type);
    if (fields != nullptr && fields[0] != '\0') {
        line += ',';
        line += fields;
    }
    line += "}\n";
    EnterCriticalSection(&logLock);
    recorded.push_back({type, fields != nullptr ? fields : ""});
    if (logFile != nullptr) {
        fwrite(line.data(), 1, line.size(), logFile);
        fflush(logFile);
    }
    LeaveCriticalSection(&logLock);
}
