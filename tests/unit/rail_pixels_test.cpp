// The mods rail on a real device, with labels longer than their rows: a label that does not fit
// ends in "..." inside its box, no glyph drawn past the box's right side nor sliced by it,
// whichever D3DX draws it (Wine's lays whole glyphs past a box's sides by itself), so a label
// never runs under the scroll bar or over its row's border. At 1080 and 720, and at the window's
// smallest and largest scales.
#include "long_label_rail.h"

#include "render/draw_batch.h"
#include "support/real_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using real_device::Image;

class RailPixelsOnDevice : public real_device::RealDeviceTest {
protected:
    void TearDown() override
    {
        SetEnvironmentVariableA(railMoreVariable, nullptr);
        SetEnvironmentVariableA(railScrollVariable, nullptr);
    }

    Image RenderRail(UINT width, UINT height, float s, bool batched, const std::string& screenshot)
    {
        IDirect3DSurface9* copy = real_device::RenderToSurfaceOfSize(Device(), width, height, [&](IDirect3DDevice9* d) {
            if (batched)
                BeginDrawBatch(d);
            long_label_rail::Draw(d, s);
            if (batched)
                EndDrawBatch();
        });
        Image image = real_device::ReadSurface(copy);
        if (copy != nullptr) {
            real_device::SaveSurfacePng(copy, real_device::ScreenshotFolder() + screenshot);
            copy->Release();
        }
        return image;
    }
};

// The box a row's label is drawn in, as whole pixels: from the icon's right to 6·s before the
// row's right side (indented under "More settings"), the row's full height.
struct LabelBox {
    int right;          // the box's right edge, exclusive
    int rowRight;       // the row's right side
    int top, bottom;    // the row
    bool inMore;
};

LabelBox LabelBoxOf(int k, bool inMore, float s)
{
    const RailGeometry g = long_label_rail::Geometry(s);
    const float contentWidth = RoundToSingle(g.width - 6.0f * s - 4.0f * s);  // the rail scrolls
    const float rowRight = RoundToSingle(g.left + contentWidth);
    const float top = RoundToSingle(g.rowsTop + static_cast<float>(k) * RoundToSingle(g.rowHeight + g.rowGap));
    return LabelBox{static_cast<int>(RoundToSingle(rowRight - 6.0f * s)), static_cast<int>(rowRight),
                    static_cast<int>(std::ceil(top)), static_cast<int>(top + g.rowHeight), inMore};
}

TEST_F(RailPixelsOnDevice, LongLabelsStayInsideTheirBoxesBatchedOrNot)
{
    const struct Case {
        const char* name;
        UINT width, height;
        float s;
    } cases[] = {
        {"rail_long_labels_1080", 1920, 1080, 1.0f},
        {"rail_long_labels_720", 1280, 720, 720.0f / 1080.0f},
        {"rail_long_labels_scale_0.65", 1280, 720, 0.65f},
        {"rail_long_labels_scale_3.5", 1920, 1440, 3.5f},  // six rows of 147 pixels
    };
    // Visible rows with a label of their own (row 3 is "More settings").
    const struct Row {
        int k;
        const char* label;
        bool outgrows;  // the label is longer than its box at every scale
    } rows[] = {{0, "Velocan", false},         {1, "Hubrana Commands", false},   {2, "Cinematic...", true},
                {4, "Mendx & Anti-AFK", false}, {5, "Weather...", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float s = c.s;
        const Image piecemeal = RenderRail(c.width, c.height, s, false, std::string(c.name) + "_piecemeal.png");
        const Image batched = RenderRail(c.width, c.height, s, true, std::string(c.name) + ".png");
        ASSERT_EQ(piecemeal.pixels.size(), static_cast<size_t>(c.width) * c.height);
        ASSERT_EQ(batched.pixels.size(), piecemeal.pixels.size());
        int differing = 0;
        for (size_t i = 0; i < piecemeal.pixels.size(); ++i)
            differing += (piecemeal.pixels[i] & 0xFFFFFF) != (batched.pixels[i] & 0xFFFFFF);
        EXPECT_EQ(differing, 0) << "the rail drawn in one batch is the rail drawn piece by piece";

        const int border = s > 1.0f ? static_cast<int>(std::ceil(s)) : 1;
        for (const Row& row : rows) {
            const LabelBox box = LabelBoxOf(row.k, row.k >= 4, s);
            // Right of the box up to the row's border: the row's own fill, nothing of the label.
            int strayed = 0;
            for (int y = box.top + border + 1; y < box.bottom - border - 1; ++y)
                for (int x = box.right; x < box.rowRight - border - 1; ++x)
                    strayed += batched.At(x, y) != long_label_rail::plainFillRgb;
            EXPECT_EQ(strayed, 0) << row.label << ": pixels right of its box from x " << box.right;
            if (!row.outgrows)
                continue;
            // The long labels come up to the box's right side, their "..." last and whole: the
            // box's last column holds nothing of a glyph cut there.
            const int reach = static_cast<int>(std::ceil(24.0f * s));
            const real_device::Extent text = real_device::LitExtent(
                batched, box.right - reach, box.top + border + 1, box.right, box.bottom - border - 1, 0x30);
            EXPECT_GT(text.lit, 0) << row.label << " does not come up to its box's right side";
            EXPECT_LT(text.right, box.right - 1) << row.label << ": a glyph sliced by the box's right side";
        }
    }
}

}  // namespace
