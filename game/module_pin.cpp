/*
 * Asks Windows to keep this module loaded, finding it by the address of its own code.
 */
#include "game/module_pin.h"

#include <windows.h>

namespace {

volatile LONG modulePinned;

}  // namespace

void PinPluginModule()
{
    if (modulePinned != 0)
        return;
    HMODULE self = nullptr;
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                           reinterpret_cast<LPCSTR>(&PinPluginModule), &self))
        InterlockedExchange(&modulePinned, 1);
}
