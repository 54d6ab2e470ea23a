// What finding a player costs: the filter of a full snapshot (1,005 rows) for the queries a player
// types, against a plain copy of the same rows. It runs when the snapshot is rebuilt or the query
// changes, never per frame.
#include "scoreboard/player_filter.h"
#include "scoreboard/player_snapshot.h"
#include "bench_timing.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

PlayerRow copyTarget[SnapshotCapacity];
PlayerFilter filter;
double worstFilterPerCopy;

void FillFullServer()
{
    static const char* const names[] = {"Anastasia", "Boris_Kuznetsov", "Chen_Wei", "Dmitri", "Eva_Marquez",
                                        "Farid", "Giulia_Rossi", "Hana_Sato"};
    playerSnapshot.rowCount = SnapshotCapacity;
    for (int32_t i = 0; i < SnapshotCapacity; ++i) {
        PlayerRow& row = playerSnapshot.rows[i];
        row = PlayerRow{};
        row.id = i == 0 ? 7 : i - 1;
        std::snprintf(row.name, sizeof row.name, "%s_%d", names[i % 8], static_cast<int>(i));
        WidenPlayerName(row);
        row.isLocal = i == 0;
    }
}

}  // namespace

void BenchFilter()
{
    std::printf("Find: the filter of 1005 rows\n");
    FillFullServer();
    const double copy = MicrosecondsPerCall([] {
        std::memcpy(copyTarget, playerSnapshot.rows, sizeof playerSnapshot.rows);
        KeepWritten(copyTarget);
    });
    std::printf("  plain copy of the rows          %9.2f us\n", copy);
    for (const char* query : {"a", "ana", "ANA", "51", "kuznetsov_1003", "zzz"}) {
        const double cost = std::min(MicrosecondsPerCall([query] { ApplyPlayerFilter(playerSnapshot, query, filter); }),
                                     MicrosecondsPerCall([query] { ApplyPlayerFilter(playerSnapshot, query, filter); }));
        const double nearCopy = std::min(copy, MicrosecondsPerCall([] {
            std::memcpy(copyTarget, playerSnapshot.rows, sizeof playerSnapshot.rows);
            KeepWritten(copyTarget);
        }));
        worstFilterPerCopy = std::max(worstFilterPerCopy, cost / nearCopy);
        std::printf("  query \"%s\"%*s %4d rows  %9.2f us, %6.1f x the copy\n", query,
                    static_cast<int>(16 - std::strlen(query)), "", static_cast<int>(filter.count), cost,
                    cost / nearCopy);
    }
}

// The dearest of the queries above.
void PrintFilterSummary() { std::printf("filter/copy: %.1f\n", worstFilterPerCopy); }
