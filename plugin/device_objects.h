// What the plug-in holds of the game's Direct3D device, let go around a device reset and at
// detach; each object is made again by the next frame that draws.
#pragma once

// Before a device reset and on a lost device (a resolution change, the player switching away):
// every holder of the player's input lets go, then the device objects go.
void PrepareForDeviceReset();
// The state block, the text sprite and both font sets.
void ReleaseOverlayDeviceObjects();
// At detach: the text sprite and both font sets.
void ReleaseDrawingObjects();
