/*
 * Releases in two layers: the full release drops the state block, then reuses the narrower release
 * of drawing objects.
 */
#include "plugin/device_objects.h"

#include "render/draw_batch.h"
#include "render/fonts.h"
#include "render/overlay_pass.h"

void ReleaseOverlayDeviceObjects()
{
    ReleaseOverlayStateBlock();
    ReleaseDrawingObjects();
}

void ReleaseDrawingObjects()
{
    ReleaseDrawBatchObjects();
    ReleaseScoreboardFonts();
    ReleaseUiFonts();
}
