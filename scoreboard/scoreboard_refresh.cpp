#include "scoreboard/scoreboard_refresh.h"

#include "scoreboard/frame_rate_meter.h"
#include "scoreboard/player_snapshot.h"
#include "scoreboard/score_request.h"
#include "scoreboard/scoreboard_panel.h"

namespace {

constexpr uint64_t snapshotInterval = 100;  // ms between rebuilds while the panel is up

struct ScoreboardRefreshState {
    bool wasShown;             // the list was shown in the previous frame
    uint64_t lastSnapshotTick; // GetTickCount64 of the last rebuild, 0 before the first
    ScoreRequestPace scores;
};
ScoreboardRefreshState refresh;

}  // namespace

void RefreshScoreboard(bool shown, uint64_t now)
{
    const bool justOpened = shown && !refresh.wasShown;
    refresh.wasShown = shown;
    if (!shown) {
        ResetFrameRateMeter();
        ForgetPanelOpening();
        return;
    }
    KeepScoresFresh(loadedClient, refresh.scores, justOpened, now);
    if (IsSnapshotRebuildDue(justOpened, refresh.lastSnapshotTick, now)) {
        refresh.lastSnapshotTick = now;
        BuildPlayerSnapshot();
        TakeRebuiltSnapshot();
    }
}

bool IsSnapshotRebuildDue(bool justOpened, uint64_t lastRebuildTick, uint64_t now)
{
    return justOpened || lastRebuildTick == 0 || now - lastRebuildTick >= snapshotInterval;
}
