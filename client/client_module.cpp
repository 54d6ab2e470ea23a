/*
 * Builds the client record from the module handle: the entry point tells the build, and the build
 * selects the address book and the pool layout.
 */
#include "client/client_module.h"

ClientModule loadedClient;

ClientModule DescribeClient(HMODULE module)
{
    ClientModule client = {};
    if (module == nullptr)
        return client;
    client.base = reinterpret_cast<uintptr_t>(module);
    uint32_t entryRva = 0;
    // Unreadable headers give build 0 while base stays set, so a non-zero base alone does not
    // prove a usable client.
    client.build = ReadEntryPointRva(module, &entryRva) ? ClientBuildFromEntryRva(entryRva) : 0;
    client.book = GetAddressBook(client.build);
    client.pool = GetPoolLayoutOf(client.build);
    client.bitStream = BitStreamCalls{0, 0, 0, DefaultNetInterfaceOffset(client.build), false};
    return client;
}
