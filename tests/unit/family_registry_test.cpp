// The family registry against real modules: copies of the simulated family member loaded into
// this process under the names the registry looks for, each counting the calls it receives.
#include "family/family_discovery.h"
#include "family/loaded_modules.h"
#include "family/sibling_registry.h"
#include "family/sibling_tables.h"

#include "sim/siblings/sibling_counters.h"
#include "support/test_paths.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Ticks for the throttled calls: far from the machine's own, and always moving on.
uint32_t fakeTick = 0x40000000;
// Moves the clock on before returning it, so later calls give later ticks.
uint32_t TickAfter(uint32_t ms) { return fakeTick += ms; }
// A step of 100000 ms is far longer than the 350 ms wait, the 2500 ms cache and the largest offset
// a test adds to its own tick (10000), so nothing timed by an earlier call still holds.
uint32_t FreshTick() { return TickAfter(100000); }

class FamilyModules : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = BinFolder() + "family-unit\\";
        // The result is not checked because the call also fails when an earlier test has already
        // made the folder.
        CreateDirectoryA(folder_.c_str(), nullptr);
    }
    void TearDown() override
    {
        for (auto it = loaded_.rbegin(); it != loaded_.rend(); ++it)
            FreeLibrary(*it);
        // Environment variables belong to the whole process and would otherwise change how the
        // simulated members answer in the next test.
        SetEnvironmentVariableA("SIM_HUBRANA_LOW_FPS", nullptr);
        SetEnvironmentVariableA("SIM_SIBLING_FAULTS", nullptr);
        Discover(FreshTick());  // no cached entry outlives its module
    }

    // A copy of the simulated member (or of another image of bin/) loaded under `name`.
    HMODULE Load(const std::string& name, const std::string& image = "siblings\\SimSibling.dll")
    {
        const std::string path = folder_ + name;
        // The registry goes by file name, so the image is copied under the wanted one. FALSE lets
        // a later test overwrite the copy, but Windows refuses that while a module of that path is
        // still loaded, so a test reusing a name must free the old module first.
        CopyFileA((BinFolder() + image).c_str(), path.c_str(), FALSE);
        HMODULE module = LoadLibraryA(path.c_str());
        EXPECT_NE(module, nullptr) << name << ": error " << GetLastError();
        if (module != nullptr)
            loaded_.push_back(module);
        return module;
    }

    // Looks the export up in the given module, so each copy reports its own calls. The module must
    // be loaded and have the export, as the pointer is called unchecked, and the reference must
    // not be used once the module is freed.
    static const SimSiblingCounters& Counters(HMODULE module)
    {
        auto get = reinterpret_cast<SimSiblingGetCountersFn>(GetProcAddress(module, "SimSiblingGetCounters"));
        return *get();
    }

    // The process's modules as they are now, as one frame of the rail takes them.
    static const LoadedModules& Modules()
    {
        // One object serves every call and is listed again each time, so a reference from an
        // earlier call shows the newer state.
        static LoadedModules modules;
        ListLoadedModules(modules);
        return modules;
    }
    static HMODULE FindSibling(int32_t id) { return FindSiblingModuleIn(Modules(), id); }
    static bool IsPresent(int32_t id) { return IsSiblingPresentIn(Modules(), id); }

    static std::vector<FamilyMember> Discover(uint32_t now)
    {
        FamilyMember found[maxDiscoveredMods];
        const int count = DiscoverFamilyMods(Modules(), found, now);
        return std::vector<FamilyMember>(found, found + count);
    }

    // Compares module handles, not labels, so two members with the same text are still told apart.
    static bool Contains(const std::vector<FamilyMember>& list, HMODULE module)
    {
        for (const FamilyMember& entry : list)
            if (entry.module == module)
                return true;
        return false;
    }

    std::string folder_;
    // Modules still to be freed by TearDown, in load order. A test that frees one itself must also
    // remove it here, or it would be freed twice.
    std::vector<HMODULE> loaded_;
};

// A global because the callback is a plain function with no context argument; tests that check it
// set it to 0 first.
int closeOwnCalls;
void CountCloseOwn() { ++closeOwnCalls; }

TEST_F(FamilyModules, SiblingsAreFoundByTheirNamesInOrder)
{
    EXPECT_EQ(FindSibling(4), nullptr);
    HMODULE sx = Load("sx.asi");
    EXPECT_EQ(FindSibling(4), sx) << "a later watcher name";
    HMODULE sentrel = Load("sentrel.asi");
    // sx.asi was loaded first and still loses, so the order of the names decides and not the order
    // of loading.
    EXPECT_EQ(FindSibling(4), sentrel) << "the first name wins when both are loaded";

    HMODULE tovinar = Load("Tovinar.dll");
    EXPECT_EQ(FindSibling(1), tovinar) << "the second name, \"Tovinar\", finds Tovinar.dll";
    HMODULE hubrana = Load("Hubrana.asi");
    for (int32_t id : {11, 12, 13})
        EXPECT_EQ(FindSibling(id), hubrana) << id;
    // Ids with no sibling behind them, negative ones included, give null, so callers need not
    // check the range.
    for (int32_t id : {-1, 14, 15, 100})
        EXPECT_EQ(FindSibling(id), nullptr) << id;

    EXPECT_TRUE(IsPresent(4));
    EXPECT_FALSE(IsPresent(0));
    EXPECT_TRUE(IsPresent(DiscoveredModId));
}

TEST_F(FamilyModules, LowFpsRowFollowsHubranasAnswer)
{
    EXPECT_FALSE(IsPresent(lowFpsSiblingId)) << "no Hubrana";
    HMODULE hubrana = Load("Hubrana.asi");
    const int before = Counters(hubrana).lowFpsQueries;
    EXPECT_FALSE(IsPresent(lowFpsSiblingId));
    SetEnvironmentVariableA("SIM_HUBRANA_LOW_FPS", "1");
    EXPECT_TRUE(IsPresent(lowFpsSiblingId));
    SetEnvironmentVariableA("SIM_HUBRANA_LOW_FPS", "0");
    EXPECT_FALSE(IsPresent(lowFpsSiblingId));
    // Three questions, with the variable unset, "1" and "0", made three calls: the answer is asked
    // for each time and not remembered.
    EXPECT_EQ(Counters(hubrana).lowFpsQueries, before + 3);
    EXPECT_TRUE(IsPresent(12));

    // A module under Hubrana's name without the export: no low-FPS row.
    FreeLibrary(hubrana);
    // Freed by hand just above, so it leaves the list before TearDown. The free also has to come
    // before the next Load, which overwrites the same file.
    loaded_.pop_back();
    Load("Hubrana.asi", "sim_foreign_hooks.dll");
    EXPECT_TRUE(IsPresent(12));
    // The name alone is enough for row 12, but the low-FPS row also needs the export to be there
    // and to say yes.
    EXPECT_FALSE(IsPresent(lowFpsSiblingId));
}

TEST_F(FamilyModules, OpeningATableRowClosesOursThenOpensAtOurCorner)
{
    HMODULE velocan = Load("Velocan.asi");
    closeOwnCalls = 0;
    const uint32_t t = FreshTick();
    EXPECT_TRUE(OpenSiblingSettings(2, CountCloseOwn, 516.0f, 308.5f, t));
    EXPECT_EQ(closeOwnCalls, 1);
    EXPECT_EQ(Counters(velocan).opens, 1);
    EXPECT_STREQ(Counters(velocan).lastOpenExport, "Zavrin_OpenVeloSettings");
    // Exact comparison works because 516 and 308.5 have exact float representations and should
    // arrive unchanged.
    EXPECT_EQ(Counters(velocan).lastX, 516.0f);
    EXPECT_EQ(Counters(velocan).lastY, 308.5f);

    EXPECT_FALSE(OpenSiblingSettings(2, CountCloseOwn, 0, 0, t + 349)) << "within 350 ms";
    EXPECT_EQ(Counters(velocan).opens, 1);
    EXPECT_EQ(closeOwnCalls, 1) << "a refused open leaves our window alone";
    // Refused at 349 ms and accepted at 350 ms, which fixes the edge of the wait. The close
    // callback may be null.
    EXPECT_TRUE(OpenSiblingSettings(2, nullptr, 1, 2, t + 350));
    EXPECT_EQ(Counters(velocan).opens, 2);
}

TEST_F(FamilyModules, AFailedOpenDoesNotStartTheWait)
{
    Load("Parlane.asi", "sim_foreign_hooks.dll");  // loaded, but without Parlane's exports
    HMODULE edgeloft = Load("Edgeloft.asi");
    closeOwnCalls = 0;
    const uint32_t t = FreshTick();
    EXPECT_FALSE(OpenSiblingSettings(5, CountCloseOwn, 10, 10, t)) << "missing export";
    EXPECT_FALSE(OpenSiblingSettings(6, CountCloseOwn, 10, 10, t + 1)) << "not loaded";
    // Neither failure closed our window, so the module and its export must be found before the
    // callback runs; otherwise a failed open would leave the user with no window at all.
    EXPECT_EQ(closeOwnCalls, 0);
    // Only 2 ms after the first attempt: had either failure started the wait, this open would be
    // refused.
    EXPECT_TRUE(OpenSiblingSettings(9, CountCloseOwn, 10, 10, t + 2)) << "no 350 ms wait after failures";
    EXPECT_EQ(Counters(edgeloft).opens, 1);
}

TEST_F(FamilyModules, BeaconryIsOpenedAndClosedThroughWhicheverNamesItExports)
{
    struct Case {
        const char* image;
        const char* openExport;
        const char* closeExport;
    } cases[] = {
        {"siblings\\SimSibling.dll", "Zavrin_OpenMendxSettings", "Zavrin_CloseMendxSettings"},
        {"siblings\\SimSiblingBeaconry.dll", "Zavrin_OpenBeaconrySettings", "Zavrin_CloseBeaconrySettings"},
    };
    for (const Case& c : cases) {
        // Both rounds use the same file name and the same id 7; only the image, and with it the
        // exported names, differs.
        HMODULE beaconry = Load("Beaconry.asi", c.image);
        EXPECT_TRUE(OpenSiblingSettings(7, nullptr, 5, 6, FreshTick())) << c.image;
        EXPECT_STREQ(Counters(beaconry).lastOpenExport, c.openExport);
        CloseOtherSiblingSettings();
        EXPECT_EQ(Counters(beaconry).closes, 1) << c.image;
        EXPECT_STREQ(Counters(beaconry).lastCloseExport, c.closeExport);
        // Has to go before the next round can copy the other image over the same file.
        FreeLibrary(beaconry);
        loaded_.pop_back();
    }
}

TEST_F(FamilyModules, CloseSweepReachesEveryOtherMemberOnceAndSurvivesFaults)
{
    HMODULE arvelo = Load("Arvelo.asi");
    HMODULE hubrana = Load("Hubrana.asi");
    HMODULE sentrel = Load("sentrel.asi");
    HMODULE sx = Load("sx.asi");
    HMODULE more = Load("FamMore1.asi");
    HMODULE closeFault = Load("FamCloseFault1.asi");
    HMODULE main = Load("FamMain1.asi");
    // The sweep takes no module list, so a walk is made first for it to know the discovered
    // members.
    Discover(FreshTick());

    CloseOtherSiblingSettings();
    // closes counts calls through a known sibling's export and recordCloses calls through a
    // discovered member's record, so the two counters show which way each module was reached.
    EXPECT_EQ(Counters(arvelo).closes, 1);
    EXPECT_STREQ(Counters(arvelo).lastCloseExport, "Zavrin_CloseArvoSettings");
    EXPECT_EQ(Counters(hubrana).closes, 1) << "rows 11, 12 and 13 are one module, closed once";
    EXPECT_STREQ(Counters(hubrana).lastCloseExport, "Zavrin_CloseHubranaSettings");
    EXPECT_EQ(Counters(sentrel).closes, 1);
    EXPECT_EQ(Counters(sx).closes, 0) << "sibling 4 is sentrel.asi while both are loaded";
    EXPECT_EQ(Counters(more).recordCloses, 1);
    EXPECT_EQ(Counters(closeFault).recordCloses, 1) << "its close faulted, the sweep went on";
    EXPECT_EQ(Counters(main).recordCloses, 1);
    for (HMODULE known : {arvelo, hubrana, sentrel})
        EXPECT_EQ(Counters(known).recordCloses, 0) << "known members are closed through their exports only";
    // sx.asi is not sibling 4 while sentrel.asi is loaded: it is one more discovered member.
    EXPECT_EQ(Counters(sx).recordCloses, 1);
}

TEST_F(FamilyModules, DiscoveryListsValidRecordsOnlyAndContainsFaults)
{
    struct Case {
        const char* name;
        bool listed;
    } cases[] = {
        {"FamMain1.asi", true},  {"FamMore1.asi", true},    {"FamNoShort1.asi", true},
        {"FamNoIcon1.asi", true}, {"FamCloseFault1.asi", true}, {"FamFault1.asi", false},
        {"FamThrow1.asi", false}, {"FamV2.asi", false},     {"FamEmpty1.asi", false},
        {"FamNoOpen1.asi", false}, {"Arvelo.asi", false},   // a known sibling: from the tables only
    };
    std::vector<HMODULE> modules;
    // They are all copies of one image, so only the name each is loaded under sets them apart.
    for (const Case& c : cases)
        modules.push_back(Load(c.name));
    const std::vector<FamilyMember> found = Discover(FreshTick());
    for (size_t i = 0; i < modules.size(); ++i) {
        EXPECT_EQ(Contains(found, modules[i]), cases[i].listed) << cases[i].name;
        if (std::string(cases[i].name) != "Arvelo.asi") {
            // The modules after FamFault1 and FamThrow1 must have been asked too, which shows that
            // a fault in one member does not end the walk. Arvelo is left out, as it is not listed
            // from a record.
            EXPECT_EQ(Counters(modules[i]).queries, 1) << cases[i].name << ": asked once per walk";
        }
    }
    for (const FamilyMember& entry : found) {
        // The indexes follow the order of the cases table: 1 is FamMore1 and 2 is FamNoShort1.
        // Moving rows there means changing them here.
        if (entry.module == modules[1]) {
            EXPECT_TRUE(entry.inMoreSection);
            EXPECT_STREQ(entry.label, "FamMore1");
            EXPECT_STREQ(entry.shortLabel, "More1");
        }
        if (entry.module == modules[2]) {
            EXPECT_STREQ(entry.shortLabel, "FamNoShort1") << "no short label: the label";
        }
    }
}

TEST_F(FamilyModules, WalksAreCachedFor2500Ms)
{
    HMODULE main = Load("FamMain1.asi");
    const uint32_t t = FreshTick();
    Discover(t);
    EXPECT_EQ(Counters(main).queries, 1);
    EXPECT_TRUE(Contains(Discover(t + 2500), main));
    EXPECT_EQ(Counters(main).queries, 1) << "2500 ms later: the cached list";

    HMODULE more = Load("FamMore1.asi");
    EXPECT_FALSE(Contains(Discover(t + 2500), more)) << "not seen before the next walk";
    // The cached answers at t + 2500 did not renew the wait, or this call 1 ms later would still
    // get the old list.
    const std::vector<FamilyMember> walked = Discover(t + 2501);
    EXPECT_EQ(Counters(main).queries, 2) << "2501 ms later: a new walk";
    EXPECT_TRUE(Contains(walked, more));
    // Exactly 2500 ms after the second walk, so still cached. Counted from the first walk at t it
    // would be 5001 ms, and a third walk would follow.
    Discover(t + 2501 + 2500);
    EXPECT_EQ(Counters(main).queries, 2) << "the wait counts from the last walk";
}

TEST_F(FamilyModules, AtMostSixteenMembersAreListedInWalkOrder)
{
    std::vector<HMODULE> modules;
    for (int i = 1; i <= 17; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "FamMain%02d.asi", i);
        modules.push_back(Load(name));
    }
    // Members loaded by earlier tests (the plug-in itself among them) may come first.
    const std::vector<FamilyMember> found = Discover(FreshTick());
    ASSERT_EQ(found.size(), 16u);
    // Goes through the list once, moving on only when the next of our modules in load order
    // appears. Other members in between are skipped, while one of ours missing or out of order
    // stops the count.
    size_t next = 0;
    for (const FamilyMember& entry : found)
        if (next < modules.size() && entry.module == modules[next])
            ++next;
    // Sixteen places less two leaves room for up to two members that are not from this test; with
    // none of them, next reaches 16.
    EXPECT_GE(next, 14u) << "ours are listed in load order";
    EXPECT_FALSE(Contains(found, modules[16])) << "the 17th is dropped";
}

TEST_F(FamilyModules, OpeningADiscoveredMemberIsGuardedAndPacedApartFromTheTables)
{
    HMODULE more = Load("FamMore1.asi");
    HMODULE closeFault = Load("FamCloseFault1.asi");
    HMODULE velocan = Load("Velocan.asi");
    const std::vector<FamilyMember> found = Discover(FreshTick());
    // These point into found, which must stay unchanged for as long as they are used.
    const FamilyMember* moreEntry = nullptr;
    const FamilyMember* faultEntry = nullptr;
    for (const FamilyMember& entry : found) {
        if (entry.module == more)
            moreEntry = &entry;
        if (entry.module == closeFault)
            faultEntry = &entry;
    }
    ASSERT_NE(moreEntry, nullptr);
    ASSERT_NE(faultEntry, nullptr);

    closeOwnCalls = 0;
    const uint32_t t = FreshTick();
    EXPECT_TRUE(OpenDiscoveredMod(moreEntry, CountCloseOwn, 200.0f, 150.5f, t));
    EXPECT_EQ(closeOwnCalls, 1);
    EXPECT_EQ(Counters(more).recordOpens, 1);
    EXPECT_EQ(Counters(more).recordLastX, 200.0f);
    EXPECT_EQ(Counters(more).recordLastY, 150.5f);
    // Only 10 ms after the discovered member was opened, so a wait shared by both kinds would
    // refuse this.
    EXPECT_TRUE(OpenSiblingSettings(2, nullptr, 0, 0, t + 10)) << "a table row has its own wait";
    EXPECT_EQ(Counters(velocan).opens, 1);
    // 349 ms after the member's own open at t; the table row opened at t + 10 neither ended nor
    // moved its wait.
    EXPECT_FALSE(OpenDiscoveredMod(moreEntry, CountCloseOwn, 0, 0, t + 349));
    EXPECT_EQ(Counters(more).recordOpens, 1);

    EXPECT_FALSE(OpenDiscoveredMod(faultEntry, nullptr, 0, 0, t + 400)) << "its open faults: contained";
    // The wait from t was over by t + 400, so only the faulting open 1 ms ago could have blocked
    // this one.
    EXPECT_TRUE(OpenDiscoveredMod(moreEntry, nullptr, 0, 0, t + 401)) << "a faulting open starts no wait";
    EXPECT_EQ(Counters(more).recordOpens, 2);
    // Seconds after the last successful open, so the refusal comes from the null entry and not
    // from the wait. The entry without an open function below is tried later still for the same
    // reason.
    EXPECT_FALSE(OpenDiscoveredMod(nullptr, nullptr, 0, 0, t + 5000));
    FamilyMember noOpen = {};
    noOpen.module = more;
    EXPECT_FALSE(OpenDiscoveredMod(&noOpen, nullptr, 0, 0, t + 10000));
}

TEST_F(FamilyModules, DiscoveredIconsAreDrawnUnderTheGuard)
{
    HMODULE main = Load("FamMain1.asi");
    HMODULE noIcon = Load("FamNoIcon1.asi");
    // Copied out of the loop, because the vector Discover returns lives only as long as the loop
    // does.
    FamilyMember mainEntry = {}, noIconEntry = {};
    for (const FamilyMember& entry : Discover(FreshTick())) {
        if (entry.module == main)
            mainEntry = entry;
        if (entry.module == noIcon)
            noIconEntry = entry;
    }
    // info stays null if the member was not in the list, so this stops the test before an empty
    // entry is used.
    ASSERT_NE(mainEntry.info, nullptr);
    ASSERT_NE(noIconEntry.info, nullptr);
    EXPECT_EQ(noIconEntry.drawIcon, nullptr);

    // Without a device the member only takes note of the call.
    EXPECT_TRUE(DrawDiscoveredModIcon(mainEntry, nullptr, 40.5f, 60.25f, 0xFF8B5CF6));
    EXPECT_EQ(Counters(main).recordDrawIcons, 1);
    EXPECT_EQ(Counters(main).iconLastX, 40.5f);
    EXPECT_EQ(Counters(main).iconLastY, 60.25f);
    EXPECT_EQ(Counters(main).iconLastColor, 0xFF8B5CF6u);
    EXPECT_FALSE(DrawDiscoveredModIcon(noIconEntry, nullptr, 0, 0, 0)) << "none of its own: the caller draws the default";

    // A member that faults while drawing (here on a device pointer into a no-access page).
    void* noAccess = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS);
    ASSERT_NE(noAccess, nullptr);
    EXPECT_FALSE(DrawDiscoveredModIcon(mainEntry, static_cast<IDirect3DDevice9*>(noAccess), 0, 0, 0));
    // The second count shows that the member was really entered and faulted inside, rather than
    // being turned away beforehand.
    EXPECT_EQ(Counters(main).recordDrawIcons, 2);
    VirtualFree(noAccess, 0, MEM_RELEASE);
}

// Known siblings whose exports fault in each way a foreign module can: an access violation, a
// C++ throw of the Microsoft compiler (non-continuable), a breakpoint. Each is treated as absent
// for the call that faulted, and nothing reaches the test process.
TEST_F(FamilyModules, KnownSiblingsWhoseExportsFaultAreTreatedAsAbsent)
{
    struct Case {
        const char* kind;
    } cases[] = {{"access"}, {"throw"}, {"break"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Loaded anew for each kind of fault and freed at the end of the round, so the counts of 1
        // below belong to this round alone.
        HMODULE hubrana = Load("Hubrana.asi");
        HMODULE arvelo = Load("Arvelo.asi");
        HMODULE edgeloft = Load("Edgeloft.asi");
        SetEnvironmentVariableA("SIM_HUBRANA_LOW_FPS", "1");
        EXPECT_TRUE(IsPresent(lowFpsSiblingId)) << "a sound Hubrana reports the low frame rate";
        // For the first round this gives "Hubrana.asi=access,Arvelo.asi=access". Edgeloft is not
        // named and stays sound, to show that calls after a fault still work.
        const std::string faults = std::string("Hubrana.asi=") + c.kind + ",Arvelo.asi=" + c.kind;
        SetEnvironmentVariableA("SIM_SIBLING_FAULTS", faults.c_str());

        const int queries = Counters(hubrana).lowFpsQueries;
        EXPECT_FALSE(IsPresent(lowFpsSiblingId)) << "its Zavrin_IsLowFps faults: no row";
        EXPECT_EQ(Counters(hubrana).lowFpsQueries, queries + 1) << "it was asked";
        EXPECT_TRUE(IsPresent(12)) << "Hubrana's own row stays";

        closeOwnCalls = 0;
        const uint32_t t = FreshTick();
        EXPECT_FALSE(OpenSiblingSettings(0, CountCloseOwn, 10, 20, t)) << "Arvelo's open faults";
        EXPECT_EQ(Counters(arvelo).opens, 1);
        EXPECT_TRUE(OpenSiblingSettings(9, CountCloseOwn, 10, 20, t + 1)) << "the faulting open started no wait";
        EXPECT_EQ(Counters(edgeloft).opens, 1);

        CloseOtherSiblingSettings();
        EXPECT_EQ(Counters(hubrana).closes, 1) << "asked to close, it faulted";
        EXPECT_EQ(Counters(arvelo).closes, 1);
        EXPECT_EQ(Counters(edgeloft).closes, 1) << "the sweep went on past the faulting members";

        // Cleared before the next round, which first expects a sound Hubrana to answer.
        SetEnvironmentVariableA("SIM_SIBLING_FAULTS", nullptr);
        for (HMODULE module : {edgeloft, arvelo, hubrana})
            FreeLibrary(module);
        // The three freed modules are the last three entries, so cutting the end of the list
        // removes just those.
        loaded_.resize(loaded_.size() - 3);
    }
}

// A member that leaves the process while the rail lists it (a mod manager unloading it, a
// plug-in freeing itself) is dropped by the very next call, long before the 2.5 s of the walk's
// result are over, and its record is never read again.
TEST_F(FamilyModules, MembersThatLeaveAreDroppedAtTheNextCall)
{
    HMODULE main = Load("FamMain1.asi");
    HMODULE more = Load("FamMore1.asi");
    const uint32_t t = FreshTick();
    const std::vector<FamilyMember> before = Discover(t);
    ASSERT_TRUE(Contains(before, main));
    ASSERT_TRUE(Contains(before, more));

    FreeLibrary(main);
    // main was loaded first in this test, so it is the first entry.
    loaded_.erase(loaded_.begin());
    // 1 ms after the walk, well inside the 2500 ms, so the cached result has to be checked against
    // the modules loaded now.
    const std::vector<FamilyMember> after = Discover(t + 1);
    EXPECT_FALSE(Contains(after, main)) << "gone from the process: gone from the list";
    EXPECT_TRUE(Contains(after, more));
    for (const FamilyMember& entry : after)
        if (entry.module == more) {
            EXPECT_STREQ(entry.label, "FamMore1") << "the record read afresh";
        }
    // Still one query: the missing member was dropped without asking the remaining one again.
    EXPECT_EQ(Counters(more).queries, 1) << "no new walk within the 2.5 s";

    CloseOtherSiblingSettings();
    EXPECT_EQ(Counters(more).recordCloses, 1) << "the sweep reaches the members still there";
}

// A large mod pack: 300 modules beside the game's own, the family member loaded last of all.
TEST_F(FamilyModules, AMemberAfterThreeHundredModulesIsDiscovered)
{
    // Each copy needs a file name of its own, Filler000.dll to Filler299.dll: loading one path
    // again would only raise its reference count and add no module.
    for (int i = 0; i < 300; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Filler%03d.dll", i);
        Load(name, "SimFiller.dll");
    }
    HMODULE member = Load("FamMain300.asi");
    ASSERT_GT(Modules().modules.size(), 300u);
    // Makes sure the member really sits behind all the fillers; a list cut off at some fixed size
    // would lose it first.
    EXPECT_EQ(Modules().modules.back().handle, member) << "the last in the loader's order";
    EXPECT_TRUE(Contains(Discover(FreshTick()), member));
    HMODULE hubrana = Load("Hubrana.asi");
    EXPECT_EQ(FindSibling(12), hubrana) << "a known sibling past the 300 is found by name";
}

}  // namespace
