// Keeps the plug-in mapped for the rest of the process once it has patched anything.
#pragma once

// The game and the client keep calling into the plug-in's code through the patched calls, the
// detour and the window procedures for as long as the process lives, and none of that is undone.
// A host that frees the plug-in after the first patch would leave them pointing at unmapped
// code, so every installer pins the module right before it writes its first byte. From then on
// FreeLibrary leaves the module alone and detach runs only at process exit. Cheap after the
// first successful call.
void PinPluginModule();
