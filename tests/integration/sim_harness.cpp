/*
 * Turns a RunSetup into a finished run and gives tests the means to question its log. RunScenario
 * drives the path: PrepareRunFolder fills an emptied folder, WriteScenarioFile adds the scenario,
 * LaunchHost blocks until the host ends or is stopped, and ReadEventLog then turns the log into
 * Event records. A failure on the way shows as exit code 0xFFFFFFFF, not as an exception. Nothing
 * is kept in memory between runs, but two setups of one name use the same folder, so the later one
 * wipes the earlier one's files. The Event and RunResult methods only search the records already
 * read.
 */
#include "sim_harness.h"

#include <tlhelp32.h>
#include <wincodec.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace sim {

// Paths relative to the bin folder. PrepareRunFolder keeps only the file name in the run folder,
// so "probe/SimProbe.asi" arrives as "SimProbe.asi". The extern declarations in the header give
// these constants external linkage; const alone would make them local to this source.
const char* const pluginModule = "Scoreboard.asi";
const char* const probeModule = "probe/SimProbe.asi";

namespace {

// Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so a bare name comes back
// whole.
std::string FileNameOf(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }

std::string WindowsPath(std::string path)
{
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

// `folder` must end with a backslash, since "*" and the names found are appended directly.
// Deleting a hard-linked module removes only this name for it; the build's own file stays.
void DeleteFolderContents(const std::string& folder)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = found.cFileName;
        // These two entries stand for the folder itself and its parent: recursing into them would
        // delete outside the run folder.
        if (name == "." || name == "..")
            continue;
        const std::string path = folder + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            DeleteFolderContents(path + "\\");
            RemoveDirectoryA(path.c_str());
        } else {
            DeleteFileA(path.c_str());
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

// The run folder's modules are hard links to the build's where the file system has them: no run
// writes into a module, and a copy of the dozen megabytes of each run's modules cost a second or
// two a run in the emulated VM.
bool CopyInto(const std::string& folder, const std::string& source, const std::string& name)
{
    const std::string target = folder + name;
    // The link fails across volumes or on file systems without hard links, and only then is the
    // file copied. CreateHardLinkA also fails when the target exists, one reason why the folder is
    // emptied first.
    return CreateHardLinkA(target.c_str(), source.c_str(), nullptr) != 0 ||
           CopyFileA(source.c_str(), target.c_str(), FALSE) != 0;
}

// Reads a JSON string starting at text[i] == '"'; leaves i after the closing quote.
std::string ReadJsonString(const std::string& text, size_t& i)
{
    std::string value;
    for (++i; i < text.size() && text[i] != '"'; ++i) {
        // A backslash that is the very last character has nothing to escape and is kept as it
        // stands.
        if (text[i] != '\\' || i + 1 >= text.size()) {
            value += text[i];
            continue;
        }
        const char escaped = text[++i];
        if (escaped == 'u' && i + 4 < text.size()) {
            value += static_cast<char>(strtol(text.substr(i + 1, 4).c_str(), nullptr, 16));
            i += 4;
        } else if (escaped == 'n') {
            value += '\n';
        } else if (escaped == 't') {
            value += '\t';
        } else {
            value += escaped;
        }
    }
    // When the closing quote is missing, i ends up one beyond text.size(), so callers must compare
    // with < or >= and not with ==.
    ++i;
    return value;
}

// The host's process handle, or null when it did not start. environment: a CreateProcess
// block, or null for the harness's own.
HANDLE StartHost(const std::string& folder, char* environment)
{
    // The quotes keep a folder with spaces in one argument. CreateProcessA takes a non-const
    // buffer, hence a local string passed as &commandLine[0].
    std::string commandLine = "\"" + folder + "gta_sa.exe\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, environment,
                        folder.c_str(), &startup, &process))
        return nullptr;
    // Only the process handle is waited on. It passes to the caller, which must close it, as
    // LaunchHost does.
    CloseHandle(process.hThread);
    return process.hProcess;
}

// The harness's environment with each NAME=VALUE of `variables` in place of one of that name.
std::string EnvironmentBlock(const std::vector<std::string>& variables)
{
    // Builds the layout CreateProcess expects: NAME=VALUE strings, each with its own null, then
    // one more null to end the block.
    std::string block;
    char* strings = GetEnvironmentStringsA();
    for (const char* entry = strings; *entry != '\0'; entry += strlen(entry) + 1) {
        const char* equals = strchr(entry + 1, '=');  // entry + 1: "=C:=C:\..." names start with '='
        // The length includes the '=', so a variable "TEMP=x" replaces the entry "TEMP=..." but
        // leaves "TEMPDIR=..." alone. Case is ignored, as Windows does for variable names.
        const size_t nameLength = equals != nullptr ? equals - entry + 1 : 0;
        bool replaced = false;
        for (const std::string& variable : variables)
            replaced = replaced || (nameLength > 0 && _strnicmp(variable.c_str(), entry, nameLength) == 0);
        if (!replaced)
            block.append(entry, strlen(entry) + 1);
    }
    FreeEnvironmentStringsA(strings);
    for (const std::string& variable : variables)
        block.append(variable.c_str(), variable.size() + 1);
    return block + '\0';
}

// Wine's ntdll exports this function and the one of Windows does not.
bool IsUnderWine() { return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr; }

std::vector<DWORD> HostProcessIds()
{
    std::vector<DWORD> ids;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return ids;
    PROCESSENTRY32 entry = {};
    // Process32First fails unless dwSize is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (_stricmp(entry.szExeFile, "gta_sa.exe") == 0)
            ids.push_back(entry.th32ProcessID);
    CloseHandle(snapshot);
    return ids;
}

// Under Wine a program takes its locale, and with it the ANSI code page, from the Unix
// environment its process starts with, and a program started by another inherits that one
// whatever block CreateProcess is given. A Unix program started through CreateProcess gets the
// block as its environment, so the host is started by `env wine gta_sa.exe`. Wine hands back no
// handle for a Unix program: the host is the gta_sa.exe process that was not there before (runs
// never overlap). A host that ends before it is seen counts as one that did not start.
HANDLE StartHostThroughUnix(const std::string& folder, std::string& environment)
{
    constexpr DWORD startLimitMs = 120000;  // a new Wine process in the emulated VM: seconds
    // Must be taken before the launch, or the new host would count as an old process and never be
    // picked.
    const std::vector<DWORD> before = HostProcessIds();
    // Z: is Wine's usual drive for the Unix root, so this runs /usr/bin/env, which finds wine
    // through the PATH of the block.
    std::string commandLine = "Z:\\usr\\bin\\env wine \"" + folder + "gta_sa.exe\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION launcher = {};
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, &environment[0],
                        folder.c_str(), &startup, &launcher))
        return nullptr;
    for (HANDLE handle : {launcher.hThread, launcher.hProcess})
        if (handle != nullptr)
            CloseHandle(handle);
    // The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
    // 0x20, 32 ms.
    for (const DWORD start = GetTickCount(); GetTickCount() - start < startLimitMs; Sleep(10)) {
        for (const DWORD id : HostProcessIds()) {
            if (std::find(before.begin(), before.end(), id) != before.end())
                continue;
            // The rights are those LaunchHost needs: to wait, to read the exit code and to
            // terminate. If the process cannot be opened, the next look tries again.
            if (HANDLE host = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE,
                                          FALSE, id))
                return host;
        }
    }
    return nullptr;
}

// The run's wall time beside its log, for the slowest runs that `make test` reports.
void WriteRunTime(const std::string& folder, DWORD ms)
{
    std::ofstream file(folder + "run-time-ms.txt", std::ios::binary);
    file << ms << "\n";
}

}  // namespace

std::string Event::Text(const std::string& key) const
{
    // An absent key and an empty value both give ""; Has() tells them apart.
    const auto found = fields.find(key);
    return found != fields.end() ? found->second : "";
}

int64_t Event::Int(const std::string& key) const
{
    const std::string text = Text(key);
    // "0x1F" gives 31. Hex is read as unsigned, so a full 64-bit value is not clamped:
    // 0xFFFFFFFFFFFFFFFF becomes -1. Other text is read in base 10, so "010" is 10 and "true" is
    // 0.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return static_cast<int64_t>(strtoull(text.c_str() + 2, nullptr, 16));
    return strtoll(text.c_str(), nullptr, 10);
}

std::vector<Event> RunResult::Events(const std::string& type) const
{
    std::vector<Event> matching;
    for (const Event& event : events)
        if (event.type == type)
            matching.push_back(event);
    return matching;
}

// The pointer leads into `events`: it is good only while this RunResult lives and its events are
// not changed.
const Event* RunResult::First(const std::string& type) const
{
    for (const Event& event : events)
        if (event.type == type)
            return &event;
    return nullptr;
}

std::string RunResult::Screenshot(const std::string& name) const
{
    // In the window of steps "rows" the shot "open" is looked up as "rows.open". Records without
    // ok are passed over, so a later successful shot of the same name is still found.
    const std::string shot = steps.empty() ? name : steps + "." + name;
    for (const Event& event : events)
        if (event.type == "screenshot" && event.Text("name") == shot && event.Bool("ok"))
            return event.Text("path");
    return "";
}

int64_t ActionFrame(const RunResult& run, const std::string& text, int64_t after, int nth)
{
    // The order of the conditions matters: --nth runs only for an event that passed all the
    // others. With nth = 2 the first match brings it to 1 and the second to 0, which returns. The
    // default after = -1 lets frame 0 match.
    for (const Event& event : run.events)
        if (event.type == "action" && event.frame > after && event.Text("text") == text && --nth == 0)
            return event.frame;
    return -1;
}

std::vector<Event> EventsBetween(const RunResult& run, const std::string& type, int64_t from, int64_t to)
{
    std::vector<Event> found;
    // The end is left out so that neighbouring ranges, such as [10, 20) and [20, 30), never count
    // an event twice.
    for (const Event& event : run.events)
        if (event.type == type && event.frame >= from && event.frame < to)
            found.push_back(event);
    return found;
}

std::string RunResult::Describe() const
{
    std::ostringstream text;
    text << "run " << folder << (steps.empty() ? "" : ", steps " + steps) << ": exit code " << exitCode
         << (timedOut ? " (stopped by the harness)" : "") << ", " << events.size() << " events";
    if (const Event* crash = First("crash"))
        text << "; crash " << crash->Text("code") << " at " << crash->Text("address") << " in "
             << crash->Text("module");
    // Goes back from the end, newest first. The three frequent types are skipped without being
    // counted, so they cannot crowd out the 12 events shown.
    size_t shown = 0;
    for (auto event = events.rbegin(); event != events.rend() && shown < 12; ++event) {
        if (event->type == "frame_fn" || event->type == "probe_frame" || event->type == "game_write")
            continue;
        text << "\n  frame " << event->frame << " " << event->type;
        ++shown;
    }
    return text.str();
}

std::string BinFolder()
{
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

std::string PrepareRunFolder(const RunSetup& setup)
{
    const std::string runs = BinFolder() + "..\\out\\sim-runs\\";
    const std::string folder = runs + setup.name + "\\";
    // CreateDirectoryA makes one level at a time, so parents come first. Its result is ignored
    // because the folders usually exist already; a real failure shows up in the copying below.
    CreateDirectoryA((BinFolder() + "..\\out").c_str(), nullptr);
    CreateDirectoryA(runs.c_str(), nullptr);
    CreateDirectoryA(folder.c_str(), nullptr);
    DeleteFolderContents(folder);
    const std::string bin = BinFolder();
    // From here on `copied` stays false after the first failure, and the && then skips the
    // remaining copies.
    bool copied = CopyInto(folder, bin + "gta_sa.exe", "gta_sa.exe") &&
                  CopyInto(folder, bin + "sim_foreign_hooks.dll", "sim_foreign_hooks.dll");
    if (!setup.client.empty())
        copied = copied && CopyInto(folder, bin + "clients\\" + setup.client + "\\samp.dll", "samp.dll");
    // The simulated family members, for runs whose `sibling` lines copy them under their names.
    if (setup.scenario.find("sibling ") != std::string::npos) {
        CreateDirectoryA((folder + "siblings").c_str(), nullptr);
        for (const char* sibling : {"SimSibling.dll", "SimSiblingBeaconry.dll"})
            copied = copied && CopyInto(folder, bin + "siblings\\" + sibling, std::string("siblings\\") + sibling);
    }
    // The other mods that subclass the game window, for runs whose `subclasser` lines copy them.
    if (setup.scenario.find("subclasser ") != std::string::npos) {
        CreateDirectoryA((folder + "subclassers").c_str(), nullptr);
        for (const char* image : {"SimSubclass.dll", "SimSubclassLeaving.dll"})
            copied = copied && CopyInto(folder, bin + "subclassers\\" + image, std::string("subclassers\\") + image);
    }
    // Must come before the modules and files, which may go into it. The name needs its trailing
    // backslash, because "scripts\\" and "SimProbe.asi" are simply joined.
    if (!setup.moduleFolder.empty())
        CreateDirectoryA((folder + setup.moduleFolder).c_str(), nullptr);
    for (const std::string& module : setup.modules)
        copied = copied && CopyInto(folder, WindowsPath(bin + module), setup.moduleFolder + FileNameOf(module));
    for (const auto& file : setup.files) {
        // A stream does not create folders: a path in a folder not made above fails to open and
        // makes the whole preparation fail.
        std::ofstream out(folder + file.first, std::ios::binary);
        out << file.second;
        copied = copied && static_cast<bool>(out);
    }
    return copied ? folder : "";
}

bool WriteScenarioFile(const std::string& folder, const std::string& text)
{
    // Binary mode keeps the "\n" line ends as the test wrote them.
    std::ofstream file(folder + "scenario.txt", std::ios::binary);
    file << text;
    return static_cast<bool>(file);
}

DWORD LaunchHost(const std::string& folder, DWORD timeoutMs, bool& timedOut,
                 const std::vector<std::string>& environment)
{
    timedOut = false;
    std::string block = EnvironmentBlock(environment);
    // With no variables the host gets a null block and inherits the harness's environment.
    // Otherwise the block goes to it directly on Windows, or by way of env under Wine.
    HANDLE host = environment.empty() ? StartHost(folder, nullptr)
                  : IsUnderWine()     ? StartHostThroughUnix(folder, block)
                                      : StartHost(folder, &block[0]);
    if (host == nullptr)
        return 0xFFFFFFFF;
    // A host that had to be stopped reports exit code 0xDEAD, which sets it apart from its own
    // codes.
    if (WaitForSingleObject(host, timeoutMs) != WAIT_OBJECT_0) {
        timedOut = true;
        TerminateProcess(host, 0xDEAD);
        // TerminateProcess returns before the process is gone. Without this wait the exit code
        // could still read as STILL_ACTIVE, and the log could still be open.
        WaitForSingleObject(host, 10000);
    }
    DWORD exitCode = 0xFFFFFFFF;
    GetExitCodeProcess(host, &exitCode);
    CloseHandle(host);
    return exitCode;
}

// Reads one flat JSON object, with no nested objects or arrays.
// {"ev":"action","frame":12,"ok":true} gives type "action", frame 12 and all three pairs in
// `fields`. Text before the '{' and after the '}' is ignored, and of a repeated key the last value
// stays.
bool ParseEventLine(const std::string& line, Event& event)
{
    event = Event{};
    size_t i = line.find('{');
    if (i == std::string::npos)
        return false;
    ++i;
    while (i < line.size() && line[i] != '}') {
        if (line[i] == ',' || line[i] == ' ') {
            ++i;
            continue;
        }
        if (line[i] != '"')
            return false;
        const std::string key = ReadJsonString(line, i);
        if (i >= line.size() || line[i] != ':')
            return false;
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            value = ReadJsonString(line, i);
        } else {
            // With no ',' or '}' left, end is npos: substr then takes the rest of the line, and i
            // = npos ends the loop.
            const size_t end = line.find_first_of(",}", i);
            value = line.substr(i, end - i);
            i = end;
        }
        event.fields[key] = value;
    }
    event.type = event.Text("ev");
    event.frame = event.Int("frame");
    event.ms = event.Int("ms");
    // A record without "ev" is refused, so every event in a log has a type.
    return !event.type.empty();
}

// Lines that do not parse are dropped, and a missing file gives an empty list. One Event can serve
// all lines because ParseEventLine resets it first.
std::vector<Event> ReadEventLog(const std::string& path)
{
    std::vector<Event> events;
    std::ifstream file(path, std::ios::binary);
    std::string line;
    Event event;
    while (std::getline(file, line))
        if (ParseEventLine(line, event))
            events.push_back(event);
    return events;
}

RunResult RunScenario(const RunSetup& setup)
{
    RunResult result;
    result.folder = PrepareRunFolder(setup);
    // When the preparation failed, folder stays "" and the host is not started.
    if (result.folder.empty() || !WriteScenarioFile(result.folder, setup.scenario)) {
        result.exitCode = 0xFFFFFFFF;
        return result;
    }
    const DWORD start = GetTickCount();
    result.exitCode = LaunchHost(result.folder, setup.timeoutMs, result.timedOut, setup.environment);
    WriteRunTime(result.folder, GetTickCount() - start);
    // Read only after the host has ended, and also after a timeout or crash, so that Describe()
    // can show the last events.
    result.events = ReadEventLog(result.folder + "events.jsonl");
    return result;
}

RunResult RunModule(const std::string& name, const std::string& client, const std::string& module,
                    const std::string& scenario, const TextFiles& files, const std::string& moduleFolder)
{
    RunSetup setup;
    setup.name = name;
    setup.client = client;
    // An empty string in `modules` would be taken for a file to copy, so "" must leave the list
    // empty.
    if (!module.empty())
        setup.modules = {module};
    setup.moduleFolder = moduleFolder;
    setup.files = files;
    setup.scenario = scenario;
    return RunScenario(setup);
}

std::string Line(const char* format, int a, int b, int c)
{
    // Longer lines are cut at 159 characters. The format may hold only int conversions; arguments
    // it does not use are ignored.
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

bool ReadPngPixel(const std::string& path, int x, int y, uint32_t& rgb, int* width, int* height)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    IWICImagingFactory* factory = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICFormatConverter* converter = nullptr;
    std::wstring widePath(path.begin(), path.end());
    UINT w = 0, h = 0;
    BYTE pixel[4] = {};
    // The chain stops at the first failure, and the pointers not reached stay null, which the
    // release loop below relies on.
    bool read =
        SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_PPV_ARGS(&factory))) &&
        SUCCEEDED(factory->CreateDecoderFromFilename(widePath.c_str(), nullptr, GENERIC_READ,
                                                     WICDecodeMetadataCacheOnDemand, &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(&w, &h)) &&
        SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
        SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppBGRA,
                                        WICBitmapDitherTypeNone, nullptr, 0,
                                        WICBitmapPaletteTypeCustom));
    // A pixel outside the image gives false, yet width and height are still reported.
    if (read && x >= 0 && y >= 0 && static_cast<UINT>(x) < w && static_cast<UINT>(y) < h) {
        const WICRect rect = {x, y, 1, 1};
        // The converter works on demand, so only this one pixel is copied: 4 bytes a row into a
        // 4-byte buffer.
        read = SUCCEEDED(converter->CopyPixels(&rect, 4, 4, pixel));
    } else {
        read = false;
    }
    for (IUnknown* object : {static_cast<IUnknown*>(converter), static_cast<IUnknown*>(frame),
                             static_cast<IUnknown*>(decoder), static_cast<IUnknown*>(factory)})
        if (object != nullptr)
            object->Release();
    // The bytes come as blue, green, red, alpha: 10 20 30 FF in hex becomes 0x302010.
    rgb = (pixel[2] << 16) | (pixel[1] << 8) | pixel[0];
    if (width != nullptr)
        *width = static_cast<int>(w);
    if (height != nullptr)
        *height = static_cast<int>(h);
    return read;
}

}  // namespace sim
