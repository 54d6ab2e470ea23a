// A mods rail over a made-up family: table members "loaded" through a hand-made module list
// (names only, no images), discovered members through records of this test program, the
// recording device and fonts, and the shared ZAVRIN_ variables and rail state put back after
// each test.
#pragma once

#include "fakes/recording_device.h"
#include "fakes/recording_font.h"
#include "family/member_calls.h"
#include "rail/rail_input.h"
#include "rail/rail_list.h"
#include "rail/rail_panel.h"
#include "rail/rail_state.h"
#include "recorded_draws.h"
#include "support/input_frames.h"
#include "ui/palette.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace rail_test {

// One environment variable as it was, put back at the end.
class SavedVariable {
public:
    explicit SavedVariable(const char* name) : name_(name)
    {
        char value[64] = {};
        const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
        present_ = length != 0 && length < sizeof value;
        value_ = value;
        SetEnvironmentVariableA(name, nullptr);
    }
    ~SavedVariable() { SetEnvironmentVariableA(name_, present_ ? value_.c_str() : nullptr); }

private:
    const char* name_;
    bool present_;
    std::string value_;
};

// "<absent>" when the variable is not set.
inline std::string Variable(const char* name)
{
    char value[64] = {};
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length == 0 || length >= sizeof value ? "<absent>" : value;
}

// What the records' functions and the rail's hooks saw.
struct Calls {
    int recordOpens, closeOwns;
    float openX, openY;
    int opensBeforeCloseOwn;  // recordOpens at the moment closeOwn ran
    std::vector<float> iconX, iconY;
    std::vector<uint32_t> iconColor;
};
inline Calls calls;

inline void __cdecl RecordOpen(float x, float y)
{
    ++calls.recordOpens;
    calls.openX = x;
    calls.openY = y;
}
inline void __cdecl RecordIcon(IDirect3DDevice9*, float cx, float cy, uint32_t color)
{
    calls.iconX.push_back(cx);
    calls.iconY.push_back(cy);
    calls.iconColor.push_back(color);
}
inline void CountCloseOwn()
{
    ++calls.closeOwns;
    calls.opensBeforeCloseOwn = calls.recordOpens;
}
constexpr uint32_t plainFill = palette::boxFill, moreFill = palette::moreRowFill, ownFill = palette::selectedFill;
constexpr uint32_t hoverBorder = palette::hoverBorder, accent = palette::accent;
constexpr uint32_t trackColor = palette::railTrack, thumbColor = palette::railThumb;
constexpr DWORD railTextFormat = DT_SINGLELINE | DT_VCENTER;

// A discovered member: who it is and what its record says.
struct Member {
    const char* label;
    const char* shortLabel;
    bool inMore;
    bool ownIcon;  // the record has drawIcon
};

class RailFamily : public ::testing::Test {
protected:
    static constexpr float panelX = 640.0f, panelY = 360.0f;

    void SetUp() override
    {
        calls = Calls{};
        // Tests of the first-frame opening clear autoMoreDone themselves.
        railInteraction = RailInteraction{false, true};
    }
    void TearDown() override { railInteraction = RailInteraction{false, true}; }

    // The family of this test: table members by module name, then discovered ones; member
    // `ownIndex` of `discovered` stands for this plug-in.
    void Build(const std::vector<const char*>& moduleNames, const std::vector<Member>& discovered = {},
               int ownIndex = -1)
    {
        loaded_.complete = true;
        loaded_.modules.clear();
        for (const char* name : moduleNames) {
            LoadedModule module = {};
            // Hubrana is asked for Zavrin_IsLowFps: it gets a real image without that export.
            const int number = static_cast<int>(loaded_.modules.size()) + 1;
            module.handle = std::strcmp(name, "Hubrana.asi") == 0 ? GetModuleHandleA(nullptr) : FakeHandle(number);
            std::snprintf(module.name, sizeof module.name, "%s", name);
            loaded_.modules.push_back(module);
        }
        lists.discoveredCount = 0;
        for (const Member& member : discovered) {
            const int i = lists.discoveredCount++;
            records_[i] = ModInfo{1, "test", member.label, member.shortLabel, member.inMore, {0, 0, 0},
                                  &RecordOpen, nullptr, nullptr, member.ownIcon ? &RecordIcon : nullptr};
            EXPECT_TRUE(CopyMemberRecord(&records_[i], lists.discovered[i])) << member.label;
            lists.discovered[i].module = FakeHandle(100 + i);
        }
        own = ownIndex >= 0 ? lists.discovered[ownIndex].module : nullptr;
        FillRailLists(loaded_, lists);
    }

    // One frame of the rail; the recording device and fonts hold only this frame.
    bool Frame(const RailGeometry& geometry, FrameInput input, uint32_t now = 0x50000000, int32_t wheelNotches = 0)
    {
        device.calls.clear();
        labelFont.textCalls.clear();
        valueFont.textCalls.clear();
        input.wheelNotches = wheelNotches;
        return DrawModsRail(lists, &device, &labelFont, &valueFont, geometry, input, now,
                            RailOpenRequest{&CountCloseOwn, panelX, panelY}, own);
    }

    // The drawn texts of a font, measurements left out.
    static std::vector<TextCall> Drawn(const RecordingFont& font)
    {
        std::vector<TextCall> drawn;
        for (const TextCall& call : font.textCalls)
            if ((call.format & DT_CALCRECT) == 0)
                drawn.push_back(call);
        return drawn;
    }
    // The shapes of one colour, in drawing order.
    std::vector<DrawBounds> ShapesOf(uint32_t color) const
    {
        std::vector<DrawBounds> shapes;
        for (const RecordedDraw& draw : RecordedDraws(device))
            if (draw.Color() == color)
                shapes.push_back(BoundsOf(draw));
        return shapes;
    }

    static HMODULE FakeHandle(int i) { return reinterpret_cast<HMODULE>(0x7D000000u + 0x10000u * i); }

    static RailGeometry Expanded(int visibleRows = 6)
    {
        return RailGeometry{100, 150, 192, 42, 9, 1, visibleRows, false};
    }
    // The middle of row k of an s = 1 rail at (100, 150).
    static FrameInput AtRow(int k, bool click = false) { return PointerAt(150, 171.0f + 51.0f * k, click, click); }
    static FrameInput Away() { return PointerAt(10, 10, false, false); }

    RailLists lists = {};
    HMODULE own = nullptr;
    RecordingDevice device;
    RecordingFont labelFont, valueFont;

private:
    SavedVariable more_{railMoreVariable};
    SavedVariable scroll_{railScrollVariable};
    SavedVariable collapsed_{railCollapsedVariable};
    LoadedModules loaded_;
    ModInfo records_[maxDiscoveredMods] = {};
};

// Five main members (ids 0..4) and then the names given.
inline std::vector<const char*> FiveMainAnd(std::initializer_list<const char*> more = {})
{
    std::vector<const char*> names = {"Arvelo.asi", "Tovinar.asi", "Velocan.asi", "Cartolo.asi", "sentrel.asi"};
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

}  // namespace rail_test
