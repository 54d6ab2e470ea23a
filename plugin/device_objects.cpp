/*
 * Input holders let go first, then the device objects are released, in nested steps so the drawing
 * objects can go alone.
 */
#include "plugin/device_objects.h"

#include "plugin/holder_release.h"
#include "render/draw_batch.h"
#include "render/fonts.h"
#include "render/overlay_pass.h"

void PrepareForDeviceReset()
{
    LetGoOfEveryHolder();
    ReleaseOverlayDeviceObjects();
}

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
