// The layout record of the variant this DLL is built as (SIM_VARIANT_<name>).
#include "sim/client/client_layout.h"
#include "sim/client/variant_layout.h"

const ClientLayout clientLayout = {
    SIM_VARIANT_NAME,
    SIM_BUILD,
    SIM_ENTRY_RVA,
    SIM_SCOREBOARD_ROUTINE,
    SIM_ROUTINE_IS_FALLBACK != 0,
    SIM_POOLS_OFFSET,
    SIM_PLAYER_POOL_OFFSET,
    SIM_SLOT_IN_USE_OFFSET,
    SIM_REMOTE_TABLE_OFFSET,
    SIM_COLOR_SOURCE_OFFSET,
    SIM_REMOTE_NAME_OFFSET,
    SIM_REMOTE_SKIP_OFFSET,
    SIM_NET_INTERFACE_OFFSET,
    SIM_READ_LOCAL_ID != 0,
    SIM_LAYOUT == 1 || SIM_LAYOUT == 2,
    SIM_CLOSE_SCOREBOARD_FN != 0,
};
