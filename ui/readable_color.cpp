#include "ui/readable_color.h"

#include <algorithm>
#include <initializer_list>

namespace {

// sRGB channel value -> linear light, in units of 10^-7: c / 12.92 up to 0.04045, above that
// ((c + 0.055) / 1.055)^2.4, for c = value / 255, rounded. A table of constants, so that the
// game's x87 unit, left at single precision by its device, cannot change an entry.
constexpr uint32_t linearLight[256] = {
    0, 3035, 6071, 9106, 12141, 15176, 18212, 21247,
    24282, 27317, 30353, 33465, 36765, 40247, 43914, 47770,
    51815, 56054, 60488, 65121, 69954, 74990, 80232, 85681,
    91341, 97212, 103298, 109601, 116122, 122865, 129830, 137021,
    144438, 152085, 159963, 168074, 176420, 185002, 193824, 202886,
    212190, 221739, 231534, 241576, 251869, 262412, 273209, 284260,
    295568, 307134, 318960, 331048, 343398, 356013, 368895, 382044,
    395462, 409152, 423114, 437350, 451862, 466651, 481718, 497066,
    512695, 528606, 544803, 561285, 578054, 595112, 612461, 630100,
    648033, 666259, 684782, 703601, 722719, 742136, 761854, 781874,
    802198, 822827, 843762, 865005, 886556, 908417, 930590, 953075,
    975873, 998987, 1022417, 1046165, 1070231, 1094617, 1119324, 1144354,
    1169707, 1195384, 1221388, 1247718, 1274377, 1301365, 1328683, 1356333,
    1384316, 1412633, 1441285, 1470273, 1499598, 1529262, 1559265, 1589608,
    1620294, 1651322, 1682694, 1714411, 1746474, 1778884, 1811642, 1844750,
    1878208, 1912017, 1946178, 1980693, 2015563, 2050787, 2086369, 2122308,
    2158605, 2195262, 2232280, 2269659, 2307400, 2345506, 2383976, 2422811,
    2462013, 2501583, 2541521, 2581829, 2622507, 2663556, 2704978, 2746773,
    2788943, 2831487, 2874408, 2917706, 2961383, 3005438, 3049873, 3094689,
    3139887, 3185468, 3231432, 3277781, 3324515, 3371636, 3419144, 3467041,
    3515326, 3564001, 3613068, 3662526, 3712377, 3762621, 3813260, 3864294,
    3915725, 3967552, 4019778, 4072402, 4125426, 4178851, 4232677, 4286905,
    4341536, 4396572, 4452012, 4507858, 4564110, 4620770, 4677838, 4735315,
    4793202, 4851499, 4910208, 4969330, 5028865, 5088813, 5149177, 5209956,
    5271151, 5332764, 5394795, 5457245, 5520114, 5583404, 5647115, 5711248,
    5775804, 5840784, 5906188, 5972018, 6038273, 6104956, 6172066, 6239604,
    6307571, 6375969, 6444797, 6514056, 6583748, 6653873, 6724432, 6795425,
    6866853, 6938718, 7011019, 7083758, 7156935, 7230551, 7304607, 7379104,
    7454042, 7529422, 7605245, 7681511, 7758222, 7835378, 7912979, 7991027,
    8069523, 8148466, 8227858, 8307699, 8387990, 8468732, 8549926, 8631572,
    8713671, 8796224, 8879231, 8962694, 9046612, 9130987, 9215819, 9301109,
    9386857, 9473065, 9559734, 9646862, 9734453, 9822506, 9911021, 10000000,
};

// The luminance is 0.2126 R + 0.7152 G + 0.0722 B of linear light, here in units of 10^-11; the
// 0.05 of the ratio's formula in the same units. 4.5:1 is the guidelines' least for normal text:
// the rows' names are thin and anti-aliased, and at 3:1 their brightest pixels did not read.
constexpr uint64_t luminanceOffset = 5000000000ull;
constexpr uint64_t readableTenths = 45;

// Whether a colour of luminance `lighter` reads against the darker one of `darker`.
bool ReachesRatio(uint64_t lighter, uint64_t darker)
{
    return 10 * (lighter + luminanceOffset) >= readableTenths * (darker + luminanceOffset);
}

uint32_t Channel(uint32_t color, int shift) { return (color >> shift) & 0xFF; }

// `step` / 255 of the way from each channel of `from` to the same channel of `to`, rounded; the
// alpha of `from`.
uint32_t MixTowards(uint32_t from, uint32_t to, uint32_t step)
{
    uint32_t mixed = from & 0xFF000000u;
    for (int shift : {16, 8, 0}) {
        const uint32_t a = Channel(from, shift), b = Channel(to, shift);
        mixed |= (a + ((b - a) * step + 127) / 255) << shift;
    }
    return mixed;
}

// The same hue and saturation at full brightness: every channel times 255 / the largest, so the
// channels keep their proportions. Black stays black.
uint32_t BrightestOfHue(uint32_t color)
{
    const uint32_t high = std::max({Channel(color, 16), Channel(color, 8), Channel(color, 0)});
    if (high == 0)
        return color;
    uint32_t bright = color & 0xFF000000u;
    for (int shift : {16, 8, 0})
        bright |= ((Channel(color, shift) * 255 + high / 2) / high) << shift;
    return bright;
}

// The least step from `from` towards `to` (each channel only grows with it, and so does the
// luminance) that reads on a background of luminance `behind`, found by halving; 255 when none
// short of `to` does.
uint32_t LeastReadableStep(uint32_t from, uint32_t to, uint64_t behind)
{
    uint32_t low = 0, high = 255;
    while (low < high) {
        const uint32_t middle = (low + high) / 2;
        if (ReachesRatio(ComputeRelativeLuminance(MixTowards(from, to, middle)), behind))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

}  // namespace

uint64_t ComputeRelativeLuminance(uint32_t color)
{
    return 2126ull * linearLight[Channel(color, 16)] + 7152ull * linearLight[Channel(color, 8)] +
           722ull * linearLight[Channel(color, 0)];
}

double ComputeContrastRatio(uint32_t a, uint32_t b)
{
    uint64_t lighter = ComputeRelativeLuminance(a), darker = ComputeRelativeLuminance(b);
    if (lighter < darker) {
        const uint64_t swap = lighter;
        lighter = darker;
        darker = swap;
    }
    return static_cast<double>(lighter + luminanceOffset) / static_cast<double>(darker + luminanceOffset);
}

bool IsReadableOn(uint32_t color, uint32_t background)
{
    const uint64_t a = ComputeRelativeLuminance(color), b = ComputeRelativeLuminance(background);
    return a >= b ? ReachesRatio(a, b) : ReachesRatio(b, a);
}

uint32_t LightenUntilReadable(uint32_t color, uint32_t background)
{
    if (IsReadableOn(color, background))
        return color;
    const uint64_t behind = ComputeRelativeLuminance(background);
    // First brighter in the same hue and saturation (a dark red becomes a red, not a pink)...
    const uint32_t bright = BrightestOfHue(color);
    if (ReachesRatio(ComputeRelativeLuminance(bright), behind))
        return MixTowards(color, bright, LeastReadableStep(color, bright, behind));
    // ... then, when even that is too dark (a pure blue, black), paler towards white.
    const uint32_t white = bright | 0x00FFFFFFu;
    return MixTowards(bright, white, LeastReadableStep(bright, white, behind));
}
