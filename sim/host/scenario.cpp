/*
 * Turns scenario text into a Scenario. ParseScenarioText cuts each line into words; a line
 * starting with `at` becomes a timeline entry, and other lines go to ParseSetting, which writes
 * straight into the Scenario. Parsing stops at the first bad line with a message, and whatever
 * earlier lines set stays set. For timeline actions only the name and the least number of words
 * are checked here; their values are judged when the action runs. The number, player and
 * environment parsers are shared with the running timeline.
 */
#include "sim/host/scenario.h"

#include "sim/common/generated_players.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

// Returns false so that callers can write `return Fail(...)`. ParseNamedPlayer passes `error` as
// the message too: the new text is built completely before it is assigned, so the old one is still
// whole when it is read.
bool Fail(std::string& error, int line, const std::string& message)
{
    error = "scenario line " + std::to_string(line) + ": " + message;
    return false;
}

// Keeps ids unique in scenario.players: a known id is overwritten in its old position, a new one
// is appended. So `players 3` followed by `player 1 Bob` still leaves three entries.
void PutPlayer(Scenario& scenario, const SimPlayerSpec& spec)
{
    for (SimPlayerSpec& player : scenario.players) {
        if (player.id == spec.id) {
            player = spec;
            return;
        }
    }
    scenario.players.push_back(spec);
}

// strncpy adds no terminator when the name reaches simMaxNameLength, and longer names are cut
// there. Zeroing the array first leaves zeros, not stale characters, in whatever the copy does not
// reach.
void CopyName(SimPlayerSpec& spec, const std::string& name)
{
    memset(spec.name, 0, sizeof spec.name);
    strncpy(spec.name, name.c_str(), simMaxNameLength);
}

// `count` includes the directive itself, hence the minus one in the message. words[0] has to
// exist, which holds because blank lines never get this far.
bool NeedWords(const std::vector<std::string>& words, size_t count, int line, std::string& error)
{
    if (words.size() >= count)
        return true;
    return Fail(error, line, "'" + words[0] + "' needs " + std::to_string(count - 1) + " argument(s)");
}

// Indexes without a bounds check, so callers put NeedWords before it in the same || chain.
bool ParseIntWord(const std::vector<std::string>& words, size_t index, int line, int64_t& value,
                  std::string& error)
{
    if (ParseInteger(words[index], value))
        return true;
    return Fail(error, line, "'" + words[index] + "' is not a number");
}

// `player ID NAME options` and `local ID NAME options`.
bool ParseNamedPlayer(const std::vector<std::string>& words, int line, SimPlayerSpec& spec,
                      std::string& error)
{
    int64_t id;
    if (!NeedWords(words, 3, line, error) || !ParseIntWord(words, 1, line, id, error))
        return false;
    // The range is tested on the 64-bit value, before the cast to 32 bits could fold a huge number
    // into a valid id. The limits in the message are written out and have to follow simMaxPlayers.
    if (id < 0 || id >= simMaxPlayers)
        return Fail(error, line, "player id out of 0..1003");
    // Starts from an empty spec. For `local` this drops the defaults in Scenario, so leaving out
    // the score does not keep the 12 given there.
    spec = SimPlayerSpec{};
    spec.id = static_cast<int32_t>(id);
    // Set before the options are read, so that a `color` option replaces it.
    spec.color = 0xE6E8EFFF;
    CopyName(spec, words[2]);
    // ParsePlayerSpec knows no line number; Fail wraps its message with one.
    if (!ParsePlayerSpec(words, 3, spec, error))
        return Fail(error, line, error);
    return true;
}

// A path inside the game folder: letters, digits, _ - . and folder separators, no "..".
bool IsGameFolderPath(const std::string& name)
{
    // A drive letter fails as well, since the colon is not in the set. The test for ".." covers
    // any position, so a name like "a..b" is refused too.
    return !name.empty() && name[0] != '\\' && name.find("..") == std::string::npos &&
           name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.\\") ==
               std::string::npos;
}

// `sibling NAME [beaconry-only]` and `subclasser NAME [leaves]`: the option picks the other image.
bool ParseModuleCopy(const std::vector<std::string>& words, int line, Scenario& scenario, std::string& error)
{
    const bool sibling = words[0] == "sibling";
    const char* option = sibling ? "beaconry-only" : "leaves";
    if (!NeedWords(words, 2, line, error))
        return false;
    SiblingCopy copy;
    copy.name = words[1];
    // Has to come before the check, which accepts only backslashes: "scripts/sx.asi" is stored as
    // "scripts\sx.asi".
    std::replace(copy.name.begin(), copy.name.end(), '/', '\\');
    if (!IsGameFolderPath(copy.name))
        return Fail(error, line, words[0] + " name '" + words[1] + "' is not a file of the game folder");
    // The option must match the directive: `leaves` after `sibling` is an error, not ignored.
    if (words.size() > 3 || (words.size() == 3 && words[2] != option))
        return Fail(error, line, "use: " + words[0] + " NAME [" + option + "]");
    const bool other = words.size() == 3;
    if (sibling)
        copy.image = other ? "siblings\\SimSiblingBeaconry.dll" : "siblings\\SimSibling.dll";
    else
        copy.image = other ? "subclassers\\SimSubclassLeaving.dll" : "subclassers\\SimSubclass.dll";
    scenario.siblings.push_back(copy);
    return true;
}

// Applies one set-up line. Single values overwrite what an earlier line set, while faults,
// siblings, environment changes and call sites add up in text order. Plain numeric settings are
// left to the table in the last branch.
bool ParseSetting(const std::vector<std::string>& words, int line, Scenario& scenario,
                  std::string& error)
{
    const std::string& name = words[0];
    int64_t a = 0, b = 0;
    if (name == "build") {
        if (!NeedWords(words, 2, line, error))
            return false;
        scenario.clientVariant = words[1];
    } else if (name == "window" || name == "window-pos") {
        if (!NeedWords(words, 3, line, error) || !ParseIntWord(words, 1, line, a, error) ||
            !ParseIntWord(words, 2, line, b, error))
            return false;
        // Only the size has limits; a position may be negative.
        if (name == "window") {
            if (a < 64 || b < 64 || a > 7680 || b > 4320)
                return Fail(error, line, "window size out of 64..7680 x 64..4320");
            scenario.width = static_cast<int32_t>(a);
            scenario.height = static_cast<int32_t>(b);
        } else {
            scenario.windowX = static_cast<int32_t>(a);
            scenario.windowY = static_cast<int32_t>(b);
        }
    } else if (name == "players") {
        if (!NeedWords(words, 2, line, error) || !ParseIntWord(words, 1, line, a, error))
            return false;
        if (a < 0 || a > simMaxPlayers)
            return Fail(error, line, "player count out of 0..1004");
        // Players are made at once, so the local player as known at this line decides which id is
        // skipped. A `local` line further down does not take its id out of the list again.
        AddGeneratedPlayers(scenario, static_cast<int32_t>(a));
    } else if (name == "player") {
        SimPlayerSpec spec;
        if (!ParseNamedPlayer(words, line, spec, error))
            return false;
        PutPlayer(scenario, spec);
    } else if (name == "local") {
        if (!ParseNamedPlayer(words, line, scenario.localPlayer, error))
            return false;
        scenario.hasLocalPlayer = true;
    } else if (name == "no-local") {
        scenario.hasLocalPlayer = false;
    } else if (name == "draw-every-frame") {
        scenario.drawEveryFrame = true;
    } else if (name == "server-name") {
        if (!NeedWords(words, 2, line, error))
            return false;
        scenario.serverName = words[1];
    } else if (name == "fault") {
        if (!NeedWords(words, 2, line, error))
            return false;
        // The second argument is optional and is stored as -1 when absent; `a` is used only if the
        // word was there.
        if (words.size() > 2 && !ParseIntWord(words, 2, line, a, error))
            return false;
        scenario.startFaults.push_back({words[1], words.size() > 2 ? static_cast<int32_t>(a) : -1});
    } else if (name == "sibling" || name == "subclasser") {
        return ParseModuleCopy(words, line, scenario, error);
    } else if (name == "env") {
        EnvironmentChange change;
        if (!ParseEnvironmentChange(words, change))
            return Fail(error, line, "use: env NAME [VALUE]");
        scenario.environment.push_back(change);
    } else if (name == "nop-call-site") {
        if (!NeedWords(words, 2, line, error))
            return false;
        // `frame` has no pair and stores 0 as a filler; `before` and `after` need a pair index
        // from 0 to 12.
        if (words[1] == "frame") {
            scenario.noppedCallSites.push_back({"frame", 0});
        } else if ((words[1] == "before" || words[1] == "after") && words.size() > 2 &&
                   ParseInteger(words[2], a) && a >= 0 && a < 13) {
            scenario.noppedCallSites.push_back({words[1], static_cast<int32_t>(a)});
        } else {
            return Fail(error, line, "nop-call-site takes 'frame', 'before PAIR' or 'after PAIR'");
        }
    } else if (name == "foreign-chain") {
        if (!NeedWords(words, 2, line, error))
            return false;
        for (size_t i = 1; i < words.size(); ++i) {
            if (words[i] == "all") {
                // Sets bits 0 to 12, 0x1FFF. Single indexes are or-ed in and add up over words and
                // lines: `foreign-chain 0 3` gives 1 | 8 = 9.
                scenario.foreignChainMask = (1u << 13) - 1;
            } else if (ParseInteger(words[i], a) && a >= 0 && a < 13) {
                scenario.foreignChainMask |= 1u << a;
            } else {
                return Fail(error, line, "foreign-chain takes pair indexes 0..12 or 'all'");
            }
        }
    } else {
        struct NumberSetting {
            const char* name;
            int64_t low, high;
        };
        // Name with its inclusive lowest and highest value. A new entry also needs its assignment
        // below, or the setting would be accepted and then dropped.
        static const NumberSetting numbers[] = {
            {"client-delay-ms", 0, 600000}, {"input-delay-ms", 0, 600000},
            {"frames", 1, 10000000},        {"timeout-ms", 1000, 3600000},
            {"fps", 0, 1000},               {"double-click-ms", 0, 5000},
            {"resize-pair", 0, 12},
        };
        const NumberSetting* setting = nullptr;
        for (const NumberSetting& n : numbers)
            if (name == n.name)
                setting = &n;
        // Tested before the argument count, so a misspelt directive is reported as unknown rather
        // than as short of arguments.
        if (setting == nullptr)
            return Fail(error, line, "unknown directive '" + name + "'");
        if (!NeedWords(words, 2, line, error) || !ParseIntWord(words, 1, line, a, error))
            return false;
        if (a < setting->low || a > setting->high)
            return Fail(error, line, name + " out of range");
        if (name == "client-delay-ms") scenario.clientDelayMs = static_cast<uint32_t>(a);
        if (name == "input-delay-ms") scenario.inputObjectDelayMs = static_cast<uint32_t>(a);
        if (name == "frames") scenario.maxFrames = a;
        if (name == "timeout-ms") scenario.timeoutMs = static_cast<uint32_t>(a);
        if (name == "fps") scenario.fpsCap = static_cast<int32_t>(a);
        if (name == "double-click-ms") scenario.doubleClickMs = static_cast<uint32_t>(a);
        if (name == "resize-pair") scenario.resizePair = static_cast<int32_t>(a);
    }
    return true;
}

struct ActionShape {
    const char* name;
    size_t minWords;  // the action's name included
};

// These minimums are what lets RunAction and its helpers index words[1] and further without
// checking. A name added here needs a branch there as well, because an unmatched name ends in the
// `fault` case of ClientAction.
const ActionShape actionShapes[] = {
    {"key-down", 2}, {"key-up", 2}, {"key", 2}, {"mouse-move", 3}, {"mouse-down", 1},
    {"mouse-up", 1}, {"click", 3}, {"wheel", 2}, {"chat", 2}, {"reset", 2}, {"resize", 3},
    {"minimize", 1}, {"restore", 1}, {"screenshot", 2}, {"wait-ms", 2}, {"wait-for", 2},
    {"player", 3}, {"remove-player", 2}, {"score", 4}, {"server-name", 2}, {"fault", 2},
    {"record-text", 2}, {"unload-plugins", 1}, {"quit", 1}, {"sibling-command", 3}, {"env", 2},
    {"clock", 2}, {"unload-module", 2}, {"load-sibling", 2}, {"type", 2}, {"freeze-controls", 2},
    {"record-clipboard", 1}, {"record-file", 2}, {"write-file", 2}, {"mark", 2}, {"foreground", 2},
    {"reconnect", 1}, {"point-at", 2},
};

// Only a lower bound: extra words pass, and a bad value shows up when the action runs.
bool CheckActionShape(const std::vector<std::string>& words, int line, std::string& error)
{
    for (const ActionShape& shape : actionShapes) {
        if (words[0] != shape.name)
            continue;
        if (words.size() < shape.minWords)
            return Fail(error, line, "'" + words[0] + "' needs " +
                                         std::to_string(shape.minWords - 1) + " argument(s)");
        return true;
    }
    return Fail(error, line, "unknown action '" + words[0] + "'");
}

}  // namespace

// Accepts decimal with an optional sign, or hex after 0x. The whole text must be used up: "12ms"
// stops at the m and fails. A leading zero does not mean octal, so "010" is 10. `value` may be
// overwritten even when the result is false.
bool ParseInteger(const std::string& text, int64_t& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    // A bare "0x" is too short to count as hex; read as decimal it stops at the x and is refused.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    value = hex ? static_cast<int64_t>(strtoull(text.c_str(), &end, 16))
                : strtoll(text.c_str(), &end, 10);
    return end != nullptr && *end == '\0';
}

// Shared by the set-up directive and the timeline action. A name containing '=' is refused because
// the system stores each variable as NAME=VALUE. Two words mean removal, while `env NAME ""` has
// three words and so sets an empty value instead.
bool ParseEnvironmentChange(const std::vector<std::string>& words, EnvironmentChange& change)
{
    if (words.size() < 2 || words[1].empty() || words[1].find('=') != std::string::npos)
        return false;
    change.name = words[1];
    change.remove = words.size() == 2;
    change.value.clear();
    for (size_t i = 2; i < words.size(); ++i)
        change.value += (i > 2 ? " " : "") + words[i];
    return true;
}

// Quotes and # count only at the start of a word. `a#b` is one word, and `key="a b"` splits at the
// blank, so such a pair has to be written as `"key=a b"`.
std::vector<std::string> SplitScenarioLine(const std::string& line)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // The carriage return counts as a blank, so text with Windows line ends gives the same
        // words.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string word;
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                // Inside quotes a backslash is dropped and the next character taken as it is, so
                // `\n` becomes a plain n. Outside quotes backslashes stay.
                if (line[i] == '\\' && i + 1 < line.size())
                    ++i;
                word += line[i];
            }
            // Steps over the closing quote. When it is missing, the word runs to the end of the
            // line and this only moves past the end, which stops the loop. An empty pair of quotes
            // still yields a word.
            ++i;
            words.push_back(word);
        } else {
            const size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                ++i;
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// Leaves fields without an option alone, so the caller sets the defaults first. Options may come
// in any order and the last of a repeated one wins. On failure the options before the bad one have
// already been applied.
bool ParsePlayerSpec(const std::vector<std::string>& words, size_t first, SimPlayerSpec& spec,
                     std::string& error)
{
    for (size_t i = first; i < words.size(); ++i) {
        int64_t value = 0;
        const std::string& option = words[i];
        if (option == "hidden") {
            spec.hidden = 1;
            continue;
        }
        // The number is checked before the option's name, so an unknown option that is the last
        // word is reported as needing a number.
        if (i + 1 >= words.size() || !ParseInteger(words[i + 1], value)) {
            error = "player option '" + option + "' needs a number";
            return false;
        }
        ++i;
        if (option == "score") {
            spec.score = static_cast<int32_t>(value);
        } else if (option == "ping") {
            spec.ping = static_cast<int32_t>(value);
        } else if (option == "color") {
            // Parsed as 64 bits and then narrowed, so that a colour above 0x7FFFFFFF keeps all its
            // bits.
            spec.color = static_cast<uint32_t>(value);
        } else {
            error = "unknown player option '" + option + "'";
            return false;
        }
    }
    return true;
}

// Ids are handed out from 0 upwards, passing over the local one: for a count of 3, local id 0
// gives 1, 2, 3, local id 2 gives 0, 1, 3, and no local player gives 0, 1, 2. An entry already
// present under such an id is replaced, so individual `player` lines belong after `players`.
void AddGeneratedPlayers(Scenario& scenario, int32_t count)
{
    int32_t id = 0;
    // `made` does not count the skipped id. The second limit ends the loop when ids run out: with
    // a local player, asking for simMaxPlayers makes one fewer.
    for (int32_t made = 0; made < count && id < simMaxPlayers; ++id) {
        if (scenario.hasLocalPlayer && id == scenario.localPlayer.id)
            continue;
        SimPlayerSpec spec = {};
        spec.id = id;
        // Id 0 is a remote player too when the local player has another id.
        CopyName(spec, sim::GeneratedPlayerName(id));
        spec.score = sim::GeneratedPlayerScore(id);
        spec.ping = sim::GeneratedPlayerPing(id);
        spec.color = sim::GeneratedPlayerColor(id);
        PutPlayer(scenario, spec);
        ++made;
    }
}

// Adds to the scenario it is given, so several texts can be applied in turn; line numbers start
// again at 1 for each. Blank and comment lines are counted too, so messages match the text.
bool ParseScenarioText(const std::string& text, Scenario& scenario, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::vector<std::string> words = SplitScenarioLine(line);
        if (words.empty())
            continue;
        if (words[0] != "at") {
            if (!ParseSetting(words, number, scenario, error))
                return false;
            continue;
        }
        int64_t frame;
        if (words.size() < 3 || !ParseInteger(words[1], frame) || frame < 0)
            return Fail(error, number, "use: at FRAME ACTION [ARGUMENTS]");
        // Drops `at` and the frame, so that word 0 is the action's name, as CheckActionShape and
        // RunAction expect.
        std::vector<std::string> action(words.begin() + 2, words.end());
        if (!CheckActionShape(action, number, error))
            return false;
        scenario.timeline.push_back({frame, action, number});
    }
    // RunDueActions walks the list by index and stops at the first action not yet due, so it must
    // be in frame order. A stable sort keeps actions of one frame as written, such as a key-down
    // before its key-up.
    std::stable_sort(scenario.timeline.begin(), scenario.timeline.end(),
                     [](const ScenarioAction& a, const ScenarioAction& b) { return a.frame < b.frame; });
    return true;
}
