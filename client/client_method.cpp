/*
 * Calls through an absolute address, so no module base is added here.
 */
#include "client/client_method.h"

void CallClientFunction(uintptr_t function, uintptr_t self)
{
    reinterpret_cast<ClientMethod>(function)(self);
}
