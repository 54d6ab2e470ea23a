// The plug-in's record as the other family members see it: through the export of the loaded
// Scoreboard.asi, called with the record's own function types.
#include "plugin/identity_export.h"

#include "support/test_paths.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(IdentityExport, RecordLayoutAndValues)
{
    const ModInfo* info = Zavrin_GetModInfo();
    ASSERT_EQ(info, &ownModInfo);
    EXPECT_EQ(info->version, 1u);
    EXPECT_STREQ(info->modId, "scoreboard");
    EXPECT_STREQ(info->label, "Scoreboard (TAB)");
    EXPECT_STREQ(info->shortLabel, "TAB");
    const auto* bytes = reinterpret_cast<const uint8_t*>(info);
    EXPECT_EQ(bytes[16], 1) << "listed under More settings";
    EXPECT_EQ(bytes[17] | bytes[18] | bytes[19], 0) << "reserved bytes";
    EXPECT_NE(info->openSettings, nullptr);
    EXPECT_NE(info->closeSettings, nullptr);
    EXPECT_NE(info->isSettingsOpen, nullptr);
    EXPECT_NE(info->drawIcon, nullptr);
}

// Another module's view: the export by its undecorated name, the same record on every call, its
// functions called through cdecl pointers with 32-bit floats. This process has no game whose
// frames reach the plug-in (no frame hook), so the open does nothing, as the chat command does:
// no window could be drawn to close again (the open in the game: the family's in-game tests). The
// loaded plug-in starts its start-up thread, which would go on looking for the client while later
// tests load client images: it runs in a process of its own.
TEST(IdentityExport, AnotherModuleQueriesAndCallsTheRecordWithoutTheGamesFrames)
{
    EXPECT_EQ(RunSelfChild("IdentityExportChild.DISABLED_QueriesAndCallsTheRecordWithoutTheGamesFrames"), 0);
}

TEST(IdentityExportChild, DISABLED_QueriesAndCallsTheRecordWithoutTheGamesFrames)
{
    HMODULE plugin = LoadLibraryA((BinFolder() + "Scoreboard.asi").c_str());
    ASSERT_NE(plugin, nullptr) << "error " << GetLastError();
    auto getModInfo = reinterpret_cast<ModGetInfoFn>(GetProcAddress(plugin, "Zavrin_GetModInfo"));
    ASSERT_NE(getModInfo, nullptr);
    EXPECT_EQ(GetProcAddress(plugin, "_Zavrin_GetModInfo"), nullptr) << "exported undecorated only";

    const ModInfo* first = getModInfo();
    const ModInfo* second = getModInfo();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->version, 1u);
    EXPECT_STREQ(first->label, "Scoreboard (TAB)");
    EXPECT_STREQ(first->shortLabel, "TAB");
    EXPECT_NE(first->inMoreSection, 0);

    EXPECT_FALSE(first->isSettingsOpen());
    first->openSettings(200.0f, 150.0f);
    EXPECT_FALSE(first->isSettingsOpen()) << "no frame hook: nothing opens";
    first->closeSettings();
    EXPECT_FALSE(first->isSettingsOpen()) << "closing a closed window does nothing";
    EXPECT_TRUE(FreeLibrary(plugin));
}

}  // namespace
