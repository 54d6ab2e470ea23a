// Another module of the game process that chains itself into the device-reset calls by the
// same rule as the plug-in, before the plug-in does: the plug-in must then find this module's
// thunks as the previous targets and keep them running.
#include "sim/chain/reset_chain.h"
#include "sim/common/event_sink.h"

#include <windows.h>

namespace {

void RecordForeignReset(int site, bool after)
{
    RecordSimEvent("foreign_reset", EventFields().Int("pair", site).Bool("after", after));
}

}  // namespace

extern "C" __declspec(dllexport) int SimForeignChain(uint32_t pairMask)
{
    return ChainResetSites(pairMask, RecordForeignReset);
}
