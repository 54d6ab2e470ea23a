/*
 * Plays a scenario's timeline against the running game. RunDueActions starts each action whose
 * frame has come, and RunAction picks its handler by the first word and logs it. A wait holds
 * everything behind it: each call spent waiting adds one to the delay, which shifts all later
 * actions. A handler that returns false ends the run as failed, while a wait that times out is
 * only logged. Screenshots are just queued by their action and are written by SaveDueScreenshots.
 */
#include "sim/host/timeline.h"

#include "sim/common/event_sink.h"
#include "sim/host/event_log.h"
#include "sim/host/game_calls.h"
#include "sim/host/game_clock.h"
#include "sim/host/game_device.h"
#include "sim/host/game_environment.h"
#include "sim/host/game_memory_map.h"
#include "sim/host/game_window.h"
#include "sim/host/input_driver.h"
#include "sim/host/modules.h"
#include "sim/host/other_window.h"
#include "sim/host/text_recorder.h"

#include <cctype>
#include <cstring>

namespace {

void RecordClipboard();
bool RecordGameFile(const std::string& name);
bool WriteGameFile(const std::string& name, const std::string& text);
bool IsSafeFileName(const std::string& name);

// Used when a `wait-for` gives no timeout-ms, so that an event that never comes cannot hold the
// run for good.
constexpr DWORD defaultEventWaitMs = 60000;

using Words = std::vector<std::string>;

std::string JoinWords(const Words& words)
{
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

// The action's words from the `first`th on, joined again: its free text.
std::string RestOf(const Words& words, size_t first)
{
    // `first` may equal the number of words, which gives an empty text: `write-file a.txt` has two
    // words and asks for the rest from 2.
    return JoinWords(Words(words.begin() + first, words.end()));
}

// False for a missing word as well as a malformed one, so callers need no separate length check.
bool Number(const Words& words, size_t index, int64_t& value)
{
    return index < words.size() && ParseInteger(words[index], value);
}

bool SendKeyAction(const Words& words)
{
    // 0 stands for a name that is not a key, and fails the action.
    const WORD key = VirtualKeyOf(words[1]);
    if (key == 0)
        return false;
    // `key` passes both tests and so sends a press followed by a release; the other two names send
    // one half each.
    if (words[0] != "key-up")
        SendKey(key, true);
    if (words[0] != "key-down")
        SendKey(key, false);
    return true;
}

// The byte a plug-in sets to keep the player still while it takes the keyboard.
bool FreezeControlsAction(const std::string& value)
{
    if (value != "0" && value != "1")
        return false;
    // ReadPlayerKeys reads this same byte and records no movement while it is not 0.
    GameVariable<uint8_t>(GAME_CONTROLS_FROZEN) = value == "1" ? 1 : 0;
    return true;
}

bool PointerAction(const Words& words)
{
    int64_t x = 0, y = 0;
    // The comma expression runs the call only once both numbers have parsed, then yields true
    // whatever the call returns. The same form is used for `wheel`, `reset` and `env`.
    if (words[0] == "mouse-move")
        return Number(words, 1, x) && Number(words, 2, y) && (MovePointerTo(GameWindow(), x, y), true);
    if (words[0] == "point-at") {
        // Needs an earlier `record-text` that caught a text with this beginning; otherwise the
        // action fails. The pointer goes to the middle of the box: left 100 and right 140 give x
        // 120.
        RECT box = {};
        if (!FindRecordedText(RestOf(words, 1).c_str(), box))
            return false;
        MovePointerTo(GameWindow(), (box.left + box.right) / 2, (box.top + box.bottom) / 2);
        return true;
    }
    if (words[0] == "wheel")
        return Number(words, 1, x) && (SendWheel(static_cast<int>(x)), true);
    const bool click = words[0] == "click";
    // The button's name is optional and comes after the coordinates in `click`, but directly after
    // the action's name otherwise.
    const size_t buttonIndex = click ? 3 : 1;
    const std::string button = words.size() > buttonIndex ? words[buttonIndex] : "left";
    if (!click)
        return SendButton(button, words[0] == "mouse-down");
    if (!Number(words, 1, x) || !Number(words, 2, y))
        return false;
    MovePointerTo(GameWindow(), x, y);
    // Press and release are sent within one action, with no frame between them. To hold a button
    // over several frames, use `mouse-down` and `mouse-up`.
    return SendButton(button, true) && SendButton(button, false);
}

// The reset comes last because a Direct3D 9 back buffer takes a new size only through one; by then
// the window and the requested size already agree. The event is logged before the reset, so it
// precedes whatever the reset records.
void ResizeAction(const Scenario& scenario, int width, int height)
{
    ResizeGameWindow(width, height);
    SetBackBufferSize(width, height);
    RecordSimEvent("resize", EventFields().Int("width", width).Int("height", height));
    ResetThroughPair(scenario.resizePair);
}

bool WindowAction(GameTimeline& timeline, const Words& words)
{
    int64_t a = 0, b = 0;
    // Indexes 0 to 12, the same range the set-up accepts for `resize-pair`.
    if (words[0] == "reset")
        return Number(words, 1, a) && a >= 0 && a < 13 && (ResetThroughPair(static_cast<int>(a)), true);
    if (words[0] == "resize") {
        if (!Number(words, 1, a) || !Number(words, 2, b) || a < 64 || b < 64)
            return false;
        ResizeAction(*timeline.scenario, static_cast<int>(a), static_cast<int>(b));
        return true;
    }
    if (words[0] == "minimize") {
        ShowWindow(GameWindow(), SW_MINIMIZE);
        return true;
    }
    // Only `restore` is left here. It also takes the foreground and the focus, so that keyboard
    // input goes to the game window again.
    ShowWindow(GameWindow(), SW_RESTORE);
    SetForegroundWindow(GameWindow());
    SetFocus(GameWindow());
    return true;
}

bool ClientAction(GameTimeline& timeline, const Words& words)
{
    const SimClientApi* client = timeline.client;
    // Without a client the action is logged and counts as done, so one timeline can run with and
    // without a client.
    if (client == nullptr) {
        RecordSimEvent("action_without_client", EventFields().Str("action", words[0]));
        return true;
    }
    // -1 is what `fault` passes when no id is given, the same value the set-up's `fault` stores.
    int64_t id = -1, score = 0, ping = 0;
    if (words[0] == "chat") {
        client->typeChat(words[1].c_str());
    } else if (words[0] == "player") {
        // Starts from zeros, so options left out are 0, the colour included. The text in `error`
        // is dropped: a bad option shows only as the failed action.
        SimPlayerSpec spec = {};
        std::string error;
        if (!Number(words, 1, id) || id < 0 || id >= simMaxPlayers || !ParsePlayerSpec(words, 3, spec, error))
            return false;
        spec.id = static_cast<int32_t>(id);
        strncpy(spec.name, words[2].c_str(), simMaxNameLength);
        client->setPlayer(&spec);
    } else if (words[0] == "remove-player") {
        if (!Number(words, 1, id))
            return false;
        client->removePlayer(static_cast<int32_t>(id));
    } else if (words[0] == "score") {
        if (!Number(words, 1, id) || !Number(words, 2, score) || !Number(words, 3, ping))
            return false;
        client->setScoreAndPing(static_cast<int32_t>(id), static_cast<int32_t>(score),
                                static_cast<int32_t>(ping));
    } else if (words[0] == "server-name") {
        client->setServerName(words[1].c_str());
    } else if (words[0] == "reconnect") {
        client->reconnect();
    } else {  // fault
        if (words.size() > 2 && !Number(words, 2, id))
            return false;
        // An unknown target is logged with ok false but does not fail the scenario; only a
        // malformed id does.
        const bool known = client->injectFault(words[1].c_str(), static_cast<int32_t>(id)) != 0;
        RecordSimEvent("fault", EventFields().Str("target", words[1]).Int("id", id).Bool("ok", known));
    }
    return true;
}

// clock stop | clock go | clock forward MS | clock counter-step MS
bool ClockAction(const Words& words)
{
    // Each form checks its own range before the cast to 32 bits: `forward` takes 0 to 0x7FFFFFFF,
    // `counter-step` 1 to 60000. Any other word fails.
    int64_t ms = 0;
    if (words[1] == "forward")
        return Number(words, 2, ms) && ms >= 0 && ms <= 0x7FFFFFFF && ForwardGameClock(static_cast<uint32_t>(ms));
    if (words[1] == "counter-step")
        return Number(words, 2, ms) && ms > 0 && ms <= 60000 && StepPerformanceCounter(static_cast<uint32_t>(ms));
    return words[1] == "stop" ? StopGameClock() : words[1] == "go" && RunGameClock();
}

// wait-for TYPE [key=value]... [timeout-ms=N]
bool StartWait(GameTimeline& timeline, const Words& words)
{
    // Built aside and stored only once all arguments are good, so a bad line leaves the timeline's
    // wait as it was.
    PendingWait wait;
    wait.active = true;
    int64_t ms = 0;
    if (words[0] == "wait-ms") {
        if (!Number(words, 1, ms) || ms < 0)
            return false;
        wait.until = GetTickCount() + static_cast<DWORD>(ms);
        timeline.wait = wait;
        return true;
    }
    wait.forEvent = true;
    wait.type = words[1];
    wait.deadline = GetTickCount() + defaultEventWaitMs;
    for (size_t i = 2; i < words.size(); ++i) {
        // Splits at the first '=', so a value may contain more of them. `timeout-ms` and `new` are
        // settings of the wait and cannot be used as conditions on an event's fields.
        const size_t equals = words[i].find('=');
        if (equals == std::string::npos)
            return false;
        const std::string key = words[i].substr(0, equals);
        const std::string value = words[i].substr(equals + 1);
        if (key == "timeout-ms") {
            if (!ParseInteger(value, ms) || ms < 0)
                return false;
            wait.deadline = GetTickCount() + static_cast<DWORD>(ms);
        } else if (key == "new") {
            // With new=1 the search starts at the current end of the log, so an event from before
            // the wait does not satisfy it. Otherwise the whole log counts and the wait may end at
            // once.
            wait.firstRecord = value == "1" ? RecordedEventCount() : 0;
        } else {
            wait.conditions.push_back({key, value});
        }
    }
    timeline.wait = wait;
    return true;
}

// Logs the action before carrying it out, so the events it causes follow it in the log. The fixed
// indexes into `words` rely on the minimums checked when the scenario was parsed. False marks the
// whole scenario as failed.
bool RunAction(GameTimeline& timeline, const ScenarioAction& action)
{
    const Words& words = action.words;
    const std::string& name = words[0];
    RecordSimEvent("action", EventFields().Int("line", action.line).Str("text", JoinWords(words)));
    if (name == "key-down" || name == "key-up" || name == "key")
        return SendKeyAction(words);
    if (name == "type") {
        TypeText(RestOf(words, 1));
        return true;
    }
    if (name == "freeze-controls")
        return FreezeControlsAction(words[1]);
    if (name == "mouse-move" || name == "mouse-down" || name == "mouse-up" || name == "click" ||
        name == "wheel" || name == "point-at")
        return PointerAction(words);
    if (name == "reset" || name == "resize" || name == "minimize" || name == "restore")
        return WindowAction(timeline, words);
    if (name == "foreground") {
        if (words[1] != "other" && words[1] != "game")
            return false;
        // Recorded either way: a window manager that refuses the foreground is not a bad scenario.
        words[1] == "other" ? BringOtherWindowToFront() : BringGameWindowToFront();
        return true;
    }
    if (name == "screenshot") {
        // Only queued, since the frame's picture may not be drawn yet. The name is checked when
        // the file is saved.
        timeline.dueScreenshots.push_back(words[1]);
        return true;
    }
    if (name == "wait-ms" || name == "wait-for")
        return StartWait(timeline, words);
    if (name == "record-text") {
        int64_t frames = 0;
        return Number(words, 1, frames) && frames > 0 && StartTextRecording(GameDevice(), frames);
    }
    if (name == "sibling-command")
        return RunSiblingCommand(words[1], RestOf(words, 2));
    if (name == "env") {
        EnvironmentChange change;
        return ParseEnvironmentChange(words, change) && (ApplyEnvironmentChange(change), true);
    }
    if (name == "clock")
        return ClockAction(words);
    if (name == "record-file")
        return RecordGameFile(words[1]);
    if (name == "write-file")
        return WriteGameFile(words[1], RestOf(words, 2));
    if (name == "record-clipboard") {
        RecordClipboard();
        return true;
    }
    if (name == "unload-plugins") {
        UnloadAsiModules();
        return true;
    }
    if (name == "unload-module")
        return UnloadAsiModule(words[1]);
    if (name == "load-sibling")
        return LoadSiblingModule(words[1]);
    if (name == "quit") {
        timeline.quit = true;
        return true;
    }
    // Nothing but its `action` event: where one test's steps begin in a run that several share.
    if (name == "mark")
        return true;
    // What remains needs the client: chat, player, remove-player, score, server-name, reconnect
    // and fault.
    return ClientAction(timeline, words);
}

// The text on the clipboard (CF_TEXT), as a player would paste it (`clipboard`: `text`, `opened`).
void RecordClipboard()
{
    std::string text;
    // Fails while another window holds the clipboard open; `opened` lets a reader of the log tell
    // that from an empty clipboard.
    const bool opened = OpenClipboard(nullptr) != FALSE;
    if (opened) {
        if (HANDLE data = GetClipboardData(CF_TEXT)) {
            if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
                // Stops at the terminator or at 4096 bytes, whichever comes first. The handle
                // stays the clipboard's own, so it is unlocked but not freed.
                text.assign(bytes, strnlen(bytes, 4096));
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
    }
    RecordSimEvent("clipboard", EventFields().Str("text", text).Bool("opened", opened));
}

// A file of the game folder as it is now (`file`: `name`, `found`, `text`, its first 64 KB), for
// what a plug-in wrote beside itself mid-run. False for a name that is not a plain file name.
bool RecordGameFile(const std::string& name)
{
    if (!IsSafeFileName(name))
        return false;
    std::string text;
    // Sharing for writing lets the file be opened while a plug-in still has it open for writing. A
    // missing file is not a failure: it is logged with found false.
    HANDLE file = CreateFileA((HostFolder() + name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool found = file != INVALID_HANDLE_VALUE;
    if (found) {
        char buffer[65536];
        DWORD read = 0;
        if (ReadFile(file, buffer, sizeof buffer, &read, nullptr))
            text.assign(buffer, read);
        CloseHandle(file);
    }
    RecordSimEvent("file", EventFields().Str("name", name).Bool("found", found).Str("text", text));
    return true;
}

// TEXT of `write-file` with its escapes taken: \r, \n, \t, \\ and \xHH (two hex digits); any
// other backslash stays as it is.
std::string UnescapeFileText(const std::string& text)
{
    // A quoted word has already lost one layer of backslashes in SplitScenarioLine, so a line
    // break is written "a\\nb" there but a\nb without quotes.
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] != '\\' || next == '\0') {
            bytes += text[i];
        } else if (next == 'r' || next == 'n' || next == 't' || next == '\\') {
            bytes += next == 'r' ? '\r' : next == 'n' ? '\n' : next == 't' ? '\t' : '\\';
            ++i;
        } else if (next == 'x' && i + 3 < text.size() && isxdigit(static_cast<unsigned char>(text[i + 2])) &&
                   isxdigit(static_cast<unsigned char>(text[i + 3]))) {
            // Needs both digits: `\x41` gives A, while `\x4` at the end of the text stays as three
            // characters. The result may hold zero bytes, so its length counts, not a terminator.
            bytes += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}

// A file of the game folder written over as another program would while the game runs (a player
// in an editor, a mod manager, a second game): `file_written` (`name`, `ok`, `bytes`). False for
// a name that is not a plain file name, or a write that failed.
bool WriteGameFile(const std::string& name, const std::string& text)
{
    if (!IsSafeFileName(name))
        return false;
    const std::string bytes = UnescapeFileText(text);
    // CREATE_ALWAYS empties an existing file first, so a shorter text leaves nothing of the old
    // one behind.
    HANDLE file = CreateFileA((HostFolder() + name).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    bool ok = file != INVALID_HANDLE_VALUE;
    if (ok) {
        // An empty text needs no write, as creating the file already left it empty. Fewer bytes
        // written than asked for counts as a failure.
        ok = bytes.empty() || (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                               written == bytes.size());
        CloseHandle(file);
    }
    RecordSimEvent("file_written", EventFields().Str("name", name).Bool("ok", ok).Int("bytes", written));
    return ok;
}

// True once the wait no longer holds the timeline.
bool FinishWait(GameTimeline& timeline)
{
    PendingWait& wait = timeline.wait;
    const DWORD now = GetTickCount();
    if (!wait.forEvent) {
        // The signed difference stays right when the tick count wraps: with now 0xFFFFFFF0 and
        // until 0x10 it is -32, so the wait goes on. This holds for spans below 2^31 ms, about 24
        // days.
        if (static_cast<LONG>(now - wait.until) < 0)
            return false;
    } else if (!HasRecordedEvent(wait.type, wait.conditions, wait.firstRecord)) {
        if (static_cast<LONG>(now - wait.deadline) < 0)
            return false;
        // A timeout lets the timeline go on. The log then shows wait_timeout followed by
        // wait_done, and only the first tells it from a wait that was met.
        RecordSimEvent("wait_timeout", EventFields().Str("type", wait.type));
    }
    wait.active = false;
    RecordSimEvent("wait_done");
    return true;
}

// Neither a separator nor a drive colon gets through, so the name cannot lead into another folder
// by a path.
bool IsSafeFileName(const std::string& name)
{
    return !name.empty() && name.find_first_not_of(
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.") == std::string::npos;
}

}  // namespace

// Meant to be called once per frame, as the delay counts calls as frames. False means stop:
// `failed` is set after a bad action, `quit` after the quit action.
bool RunDueActions(GameTimeline& timeline)
{
    if (timeline.wait.active && !FinishWait(timeline)) {
        // Example: a wait started at frame 10 and held for five calls makes the delay 5, so an
        // action written for frame 12 runs at 17. The distances between later actions stay as
        // written.
        ++timeline.delay;
        return true;
    }
    const std::vector<ScenarioAction>& actions = timeline.scenario->timeline;
    while (timeline.next < actions.size() &&
           actions[timeline.next].frame + timeline.delay <= timeline.frame) {
        // `next` moves on before the action runs, so no action is started twice, even one that
        // fails.
        const ScenarioAction& action = actions[timeline.next++];
        if (!RunAction(timeline, action)) {
            RecordSimEvent("action_failed", EventFields().Int("line", action.line)
                                                .Str("text", JoinWords(action.words)));
            timeline.failed = true;
            return false;
        }
        if (timeline.quit)
            return false;
        // Actions written for the same frame after a wait are held too; they become due in the
        // call that ends it.
        if (timeline.wait.active)
            break;
    }
    return true;
}

// Has to run once the frame is drawn, as it saves the back buffer. A refused name or a failed save
// is logged with ok false and does not fail the scenario.
void SaveDueScreenshots(GameTimeline& timeline)
{
    for (const std::string& name : timeline.dueScreenshots) {
        const std::string path = timeline.screenshotFolder + name + ".png";
        // CreateDirectoryA also fails when the folder already exists, so its result is ignored; a
        // folder that is really absent shows up as a failed save. A refused name skips both steps.
        const bool saved = IsSafeFileName(name) &&
                           (CreateDirectoryA(timeline.screenshotFolder.c_str(), nullptr), true) &&
                           SaveBackBufferPng(path);
        RecordSimEvent("screenshot", EventFields().Str("name", name).Str("path", path).Bool("ok", saved));
    }
    timeline.dueScreenshots.clear();
}
