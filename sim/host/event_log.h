// The host's event log: one JSON object per line, {"frame":N,"ms":T,"ev":"type",...fields},
// flushed line by line so that a crash still leaves everything before it. Every module of the
// world writes here through the exported "SimRecordEvent" (sim/common/event_sink.h).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

bool OpenRunLog(const char* path);
void CloseRunLog();
void SetEventFrame(int64_t frame);  // stamped on every record from now on

// Whether a record of this type, whose fields hold every key=value pair, was written so far
// (from record number `first` on). Values match JSON text: a number, true/false, or a string's
// contents.
bool HasRecordedEvent(const std::string& type,
                      const std::vector<std::pair<std::string, std::string>>& conditions, size_t first = 0);
size_t RecordedEventCount();

extern "C" __declspec(dllexport) void SimRecordEvent(const char* type, const char* fields);
