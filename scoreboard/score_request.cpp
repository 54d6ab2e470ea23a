#include "scoreboard/score_request.h"

#include "client/client_requests.h"

namespace {

constexpr uint64_t requestInterval = 1000;  // ms; the server answers each request with every player

}  // namespace

void KeepScoresFresh(const ClientModule& client, ScoreRequestPace& pace, bool force, uint64_t now)
{
    if (client.refreshCall == 0 || client.base == 0)
        return;
    if (!force && pace.lastTick != 0 && now - pace.lastTick < requestInterval)
        return;
    pace.lastTick = now;
    RequestScoresAndPings(client);
}
