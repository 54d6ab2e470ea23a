// gta_sa.exe, the simulated game: reads the scenario, runs the game session, exits with its
// outcome. See sim/README.md.
#include "sim/common/event_sink.h"
#include "sim/host/event_log.h"
#include "sim/host/game_session.h"
#include "sim/host/modules.h"
#include "sim/host/scenario.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Printed whole by main, both for --help and after a command-line error. It is passed as a `%s`
// argument, never as the format string itself, so a percent sign added here would print as it
// stands.
const char helpText[] =
    "gta_sa.exe - the simulated game host\n"
    "\n"
    "usage: gta_sa.exe [--scenario FILE] [-e LINE]... [--log FILE] [--shots DIR] [--help]\n"
    "\n"
    "  --scenario FILE  scenario to run (default: scenario.txt beside the exe, if present)\n"
    "  -e LINE          one more scenario line, after the file's (repeatable)\n"
    "  --log FILE       event log, JSON lines (default: events.jsonl beside the exe)\n"
    "  --shots DIR      screenshot folder (default: screenshots\\ beside the exe)\n"
    "\n"
    "Scenario lines (# starts a comment; \"quotes\" group words):\n"
    "  build VARIANT           client from clients\\VARIANT\\samp.dll: 1 2 3a 3b 4a 4b 5 6 0,\n"
    "                          or none; default: samp.dll beside the exe if present\n"
    "  window W H              client area (default 1920 1080); window-pos X Y\n"
    "  client-delay-ms N       load samp.dll N ms after start (default 0)\n"
    "  input-delay-ms N        the client's input object appears N ms after it starts\n"
    "  local ID NAME [score N] [ping N] [color 0xRRGGBBAA]   the local player; no-local\n"
    "  players N               N generated remote players\n"
    "  player ID NAME [score N] [ping N] [color 0xRRGGBBAA] [hidden]\n"
    "  server-name TEXT        colour codes such as {FF0000} allowed\n"
    "  frames N  timeout-ms N  fps N  double-click-ms N\n"
    "  draw-every-frame        the scene drawn and presented in every frame (default: for screenshots)\n"
    "  foreign-chain PAIR...|all   a foreign module chains into these reset pairs first\n"
    "  resize-pair N           reset pair used on resize (default 0)\n"
    "  nop-call-site frame|before PAIR|after PAIR   that call becomes NOPs before plug-ins load\n"
    "  sibling NAME [beaconry-only]   siblings\\SimSibling.dll (or SimSiblingBeaconry.dll) copied\n"
    "                          to NAME in the game folder before the plug-ins load\n"
    "  subclasser NAME [leaves]   subclassers\\SimSubclass.dll (or SimSubclassLeaving.dll) copied\n"
    "                          to NAME: it subclasses the game window at its first frame\n"
    "  env NAME [VALUE]        set (no value: remove) an environment variable of the game\n"
    "  at FRAME ACTION ...     a timeline action:\n"
    "    key-down KEY | key-up KEY | key KEY        (tab, enter, escape, backspace, pageup,\n"
    "                           pagedown, home, end, a..z, f1..f12, code)\n"
    "    type TEXT              each character's key down and up, through the keyboard layout\n"
    "    freeze-controls 1|0    the game's controls byte 0xB73562, as a plug-in sets it\n"
    "    point-at TEXT          pointer to the middle of the last recorded text starting with TEXT\n"
    "    mouse-move X Y | mouse-down [left|right] | mouse-up [left|right] | click X Y [button]\n"
    "    wheel DELTA            (+120: one notch away from the user)\n"
    "    chat TEXT              typed into the chat box, e.g. \"/modtab\"\n"
    "    reset PAIR | resize W H | minimize | restore\n"
    "    foreground other|game  another program's window in front of the game, or the game again\n"
    "    screenshot NAME        PNG of this frame\n"
    "    wait-ms N | wait-for EVENT [key=value]... [timeout-ms=N] [new=1]\n"
    "    player ID NAME [...] | remove-player ID | score ID SCORE PING | server-name TEXT\n"
    "    reconnect              the client connects again: no remote players, a new player pool\n"
    "    fault TARGET [ID]      see sim/README.md\n"
    "    record-text N          record the text drawn through D3DX in N frames (text)\n"
    "    record-clipboard | record-file NAME   the clipboard's text, a file of the game folder\n"
    "    write-file NAME TEXT   a file of the game folder written over (escapes \\r \\n \\t \\\\ \\xHH)\n"
    "    unload-plugins         FreeLibrary every plug-in now, the game runs on\n"
    "    unload-module NAME     FreeLibrary one loaded plug-in now\n"
    "    load-sibling NAME      siblings\\SimSibling.dll copied to NAME and loaded now\n"
    "    sibling-command NAME TEXT   SimSiblingCommand(TEXT) of the loaded module NAME,\n"
    "                           e.g. use-family Scoreboard.asi open 200 150\n"
    "    env NAME [VALUE]       set (no value: remove) an environment variable\n"
    "    clock stop | clock go  GetTickCount of the process stands still / runs on from there\n"
    "    clock forward MS       GetTickCount moves MS ahead at once\n"
    "    clock counter-step MS  QueryPerformanceCounter moves exactly MS a frame from now on\n"
    "    mark NAME              nothing but its action event: where a test's steps begin\n"
    "    quit\n";

// Last stop for an exception that no other handler took: it names the module holding the faulting
// instruction, finishes the log and ends the process with exitCrashed, so whoever started the run
// can tell a crash from other outcomes by the exit code.
LONG WINAPI RecordCrash(EXCEPTION_POINTERS* exception)
{
    // The address of the faulting instruction, not of the data it touched. ModuleNameOf gives ""
    // when that address lies in no module.
    const uintptr_t address = reinterpret_cast<uintptr_t>(exception->ExceptionRecord->ExceptionAddress);
    RecordSimEvent("crash", EventFields().Hex("code", exception->ExceptionRecord->ExceptionCode)
                                .Hex("address", address).Str("module", ModuleNameOf(address)));
    // ExitProcess below never returns to main, so main's own CloseRunLog would not be reached and
    // the log has to be closed here, after the crash event is in it.
    CloseRunLog();
    // Does not return; the return statement after it only satisfies the filter's signature.
    ExitProcess(exitCrashed);
    return EXCEPTION_EXECUTE_HANDLER;
}

// A call into code that is gone (a freed module's window procedure, say) crashes the real game;
// under Wine a fault inside a window procedure is swallowed by the message dispatch and the game
// runs on, so the first-chance fault is recorded here (`stray_call`, the first 16 of them): an
// access violation whose instruction lies in no module and on no committed page.
LONG WINAPI RecordStrayCall(EXCEPTION_POINTERS* exception)
{
    // Counts across the whole run, so code that keeps faulting cannot flood the log.
    static int recorded = 0;
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    const uintptr_t address = reinterpret_cast<uintptr_t>(record.ExceptionAddress);
    // The module test matters because plug-ins and system DLLs may raise access violations that
    // they handle themselves. An address with a module name is such a case, or an ordinary crash
    // that RecordCrash reports.
    if (record.ExceptionCode != EXCEPTION_ACCESS_VIOLATION || recorded >= 16 || !ModuleNameOf(address).empty())
        return EXCEPTION_CONTINUE_SEARCH;
    MEMORY_BASIC_INFORMATION page = {};
    // Committed memory outside every module can be code made at run time, such as a hook's
    // trampoline, and a fault there is not a jump into nothing. When VirtualQuery fails the
    // address describes no usable page, so the fault still counts as stray.
    if (VirtualQuery(record.ExceptionAddress, &page, sizeof page) != 0 && page.State == MEM_COMMIT)
        return EXCEPTION_CONTINUE_SEARCH;
    ++recorded;
    RecordSimEvent("stray_call", EventFields().Hex("address", address));
    // The handler only observes. The search goes on to the other handlers, so a fault nobody takes
    // is logged twice: as `stray_call` here and as `crash` by RecordCrash.
    return EXCEPTION_CONTINUE_SEARCH;
}

// Binary mode leaves line ends as they are in the file, so the text may contain \r\n. An empty
// file gives true and an empty text; when the file cannot be opened, `text` keeps its old content.
bool ReadFileText(const std::string& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return true;
}

// The parsed arguments. After ReadCommandLine, logPath and shotFolder are filled in and shotFolder
// ends with a separator, while scenarioPath stays empty when none was given, which main takes as
// the cue to look for the default file. An empty `error` means that the arguments were understood.
struct CommandLine {
    std::string scenarioPath;
    std::string extraLines;
    std::string logPath;
    std::string shotFolder;
    bool help = false;
    std::string error;
};

// Parsing does not stop at a bad argument, so a later --help still takes effect; with several bad
// ones, the last is the one reported.
CommandLine ReadCommandLine(int argc, char** argv)
{
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // An option that needs a value but stands last fails its test and falls through to the
        // error branch: a final `--log` gives "unknown or incomplete argument: --log". The next
        // argument is taken as the value whatever it looks like, so `--log --help` logs to a file
        // named --help.
        const bool hasValue = i + 1 < argc;
        if (argument == "--help" || argument == "-h" || argument == "/?")
            line.help = true;
        else if (argument == "--scenario" && hasValue)
            line.scenarioPath = argv[++i];
        else if (argument == "-e" && hasValue)
            line.extraLines += std::string(argv[++i]) + "\n";
        else if (argument == "--log" && hasValue)
            line.logPath = argv[++i];
        else if (argument == "--shots" && hasValue)
            line.shotFolder = argv[++i];
        else
            line.error = "unknown or incomplete argument: " + argument;
    }
    if (line.logPath.empty())
        line.logPath = HostFolder() + "events.jsonl";
    if (line.shotFolder.empty())
        line.shotFolder = HostFolder() + "screenshots";
    // back() needs a non-empty string, which the default just above guarantees. Callers can then
    // append a file name directly: `--shots out` becomes out\.
    if (line.shotFolder.back() != '\\' && line.shotFolder.back() != '/')
        line.shotFolder += '\\';
    return line;
}

}  // namespace

// Sets up crash handling first, then reads arguments, scenario text and log in that order, so each
// failure ends the run before the next step has effects. The session's own result becomes the exit
// code.
int main(int argc, char** argv)
{
    // Keeps Windows from opening a dialog for a fault or a critical error, which would hold up an
    // unattended run until somebody closed it.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    SetUnhandledExceptionFilter(RecordCrash);
    // The 1 puts this handler ahead of the vectored handlers already registered, so it sees a
    // fault at first chance, before any frame handler can swallow it.
    AddVectoredExceptionHandler(1, RecordStrayCall);
    const CommandLine commandLine = ReadCommandLine(argc, argv);
    // Help wins over an error: with both, the text goes to stdout and the exit code is exitOk.
    if (commandLine.help || !commandLine.error.empty()) {
        fprintf(commandLine.help ? stdout : stderr, "%s%s%s", commandLine.error.c_str(),
                commandLine.error.empty() ? "" : "\n\n", helpText);
        return commandLine.help ? exitOk : exitBadScenario;
    }
    std::string text;
    std::string scenarioPath = commandLine.scenarioPath;
    // The default file is optional: when it is absent the path stays empty and the scenario
    // consists of the -e lines alone. A path given by --scenario is not checked here, so a missing
    // file is reported as an error below.
    if (scenarioPath.empty() && GetFileAttributesA((HostFolder() + "scenario.txt").c_str()) != INVALID_FILE_ATTRIBUTES)
        scenarioPath = HostFolder() + "scenario.txt";
    if (!scenarioPath.empty() && !ReadFileText(scenarioPath, text)) {
        fprintf(stderr, "cannot read %s\n", scenarioPath.c_str());
        return exitBadScenario;
    }
    Scenario scenario;
    std::string error;
    // The newline between the two parts keeps the first -e line from joining the file's last line
    // when that has no line end. For example, a file ending in `fps 60` and `-e "frames 10"`
    // remain two lines.
    if (!ParseScenarioText(text + "\n" + commandLine.extraLines, scenario, error)) {
        fprintf(stderr, "%s\n", error.c_str());
        return exitBadScenario;
    }
    // Opened only once the scenario has parsed, so a mistake in the scenario does not touch the
    // log at that path.
    if (!OpenRunLog(commandLine.logPath.c_str())) {
        fprintf(stderr, "cannot write %s\n", commandLine.logPath.c_str());
        return exitBadScenario;
    }
    const int exitCode = RunGameSession(scenario, commandLine.shotFolder);
    CloseRunLog();
    return exitCode;
}
