/*
 * Holds the fixed data about the known siblings and the lookups over it. The two row tables say
 * what the rail shows and in which section, while a third table, indexed by id, gives the module
 * names and exports. An id leads through FindSiblingExports to its names, and FindSiblingModuleIn
 * tries these against a module list. The tables are constant, so pointers into them stay valid
 * while this module is loaded.
 */
#include "family/sibling_tables.h"

// A row's position is not its id: id 12 stands at index 5. Rows must be matched by siblingId.
// Together the two tables hold each id from 0 to 13 exactly once.
const SiblingMod MainSiblingTable[mainSiblingCount] = {
    {0, "Arvelo Deck", "ARV", 0, false, nullptr},
    {1, "Tovinar (3D)", "Plotte", 4, false, nullptr},
    {2, "Velocan", "Velo", 1, false, nullptr},
    {3, "Plotte (M)", "Plotte", 2, false, nullptr},
    {4, "Sentrel", "SNT", 3, false, nullptr},
    {12, "Hubrana Commands", "Mods", 8, false, nullptr},
    {13, "LOW FPS?", "FPS", 1, false, nullptr},
};

// Holds ids 5 to 11, in display order rather than by number.
const SiblingMod MoreSiblingTable[moreSiblingCount] = {
    {10, "Harm Tell", "HRM", 3, false, nullptr},
    {11, "Mendx & Anti-AFK", "Mendx", 8, false, nullptr},
    {9, "Edgeloft", "Edgeloft", 10, false, nullptr},
    {5, "Parlane", "Parlane", 5, false, nullptr},
    {6, "3D Verdure", "Verdure", 6, false, nullptr},
    {8, "Lumora Glow", "Lumora", 9, false, nullptr},
    {7, "Beaconry Strobe", "Beams", 7, false, nullptr},
};

namespace {

// In each of these lists a name without extension stands for the .dll form, because the lookup
// adds ".dll": "Arvelo" finds a loaded Arvelo.dll.
const char* const arveloNames[] = {"Arvelo.asi", "Arvelo"};
const char* const tovinarNames[] = {"Tovinar.asi", "Tovinar"};
const char* const velocanNames[] = {"Velocan.asi", "Velocan"};
const char* const cartoloNames[] = {"Cartolo.asi", "Cartolo"};
// The watcher ships under several names over its versions; the first loaded one wins.
const char* const sentrelNames[] = {"sentrel.asi", "sentrel", "sx.asi", "sx",
                                    "sentrelo.asi", "sentrelo", "hypersx.asi", "hypersx"};
const char* const parlaneNames[] = {"Parlane.asi", "Parlane"};
const char* const verdaneNames[] = {"Verdane.asi", "Verdane"};
const char* const beaconryNames[] = {"Beaconry.asi", "Beaconry"};
const char* const lumoraNames[] = {"Lumora.asi", "Lumora"};
const char* const edgeloftNames[] = {"Edgeloft.asi", "Edgeloft"};
const char* const harmtellNames[] = {"Harmtell.asi", "Harmtell"};
const char* const hubranaNames[] = {"Hubrana.asi", "Hubrana"};

// N is deduced from the name array, so the stored count follows the list: 8 for sentrelNames, 2
// for the others. Only a pointer to the names is kept, so the array has to outlive the entry, as
// the static ones here do.
template <int N>
constexpr SiblingExports Exports(const char* const (&names)[N], const char* open, const char* close,
                                 const char* fallbackOpen = nullptr, const char* fallbackClose = nullptr)
{
    return SiblingExports{names, N, open, close, fallbackOpen, fallbackClose};
}

// Indexed by sibling id. Ids 11, 12 and 13 are three rows of one module, closed through 12.
const SiblingExports siblingExports[knownSiblingCount] = {
    Exports(arveloNames, "Zavrin_OpenArvoSettings", "Zavrin_CloseArvoSettings"),
    Exports(tovinarNames, "Zavrin_OpenTovinSettings", "Zavrin_CloseTovinSettings"),
    Exports(velocanNames, "Zavrin_OpenVeloSettings", "Zavrin_CloseVeloSettings"),
    Exports(cartoloNames, "Zavrin_OpenPlotteSettings", "Zavrin_ClosePlotteSettings"),
    Exports(sentrelNames, "Zavrin_OpenSentrelSettings", "Zavrin_CloseSentrelSettings"),
    Exports(parlaneNames, "Zavrin_OpenParlaneSettings", "Zavrin_CloseParlaneSettings"),
    Exports(verdaneNames, "Zavrin_OpenVerdureSettings", "Zavrin_CloseVerdureSettings"),
    // Older Beaconry builds export the names of the module it was split from.
    Exports(beaconryNames, "Zavrin_OpenMendxSettings", "Zavrin_CloseMendxSettings",
            "Zavrin_OpenBeaconrySettings", "Zavrin_CloseBeaconrySettings"),
    Exports(lumoraNames, "Zavrin_OpenLumoraSettings", "Zavrin_CloseLumoraSettings"),
    Exports(edgeloftNames, "Zavrin_OpenEdgeloftSettings", "Zavrin_CloseEdgeloftSettings"),
    Exports(harmtellNames, "Zavrin_OpenHarmtellSettings", "Zavrin_CloseHarmtellSettings"),
    Exports(hubranaNames, "Zavrin_OpenMendxAntiAfkSettings", nullptr),
    Exports(hubranaNames, "Zavrin_OpenHubranaSettings", "Zavrin_CloseHubranaSettings"),
    Exports(hubranaNames, "Zavrin_OpenLowFpsSettings", nullptr),
};

}  // namespace

// The table itself decides, so moving a row between sections needs no change here. DiscoveredModId
// is in neither table and gives false.
bool IsMoreSectionSibling(int32_t siblingId)
{
    for (const SiblingMod& row : MoreSiblingTable)
        if (row.siblingId == siblingId)
            return true;
    return false;
}

const SiblingExports* FindSiblingExports(int32_t siblingId)
{
    // Keeps DiscoveredModId (14) and negative ids from indexing outside the 14 entries.
    if (siblingId < 0 || siblingId >= knownSiblingCount)
        return nullptr;
    return &siblingExports[siblingId];
}

HMODULE FindSiblingModuleIn(const LoadedModules& loaded, int32_t siblingId)
{
    const SiblingExports* exports = FindSiblingExports(siblingId);
    if (exports == nullptr)
        return nullptr;
    // The order of the names decides, not the order of loading: with both sx.asi and sentrel.asi
    // loaded, id 4 resolves to sentrel.asi. Ids 11, 12 and 13 share one name list and so give the
    // same handle.
    for (int i = 0; i < exports->moduleNameCount; ++i)
        if (HMODULE module = FindLoadedModule(loaded, exports->moduleNames[i]))
            return module;
    return nullptr;
}
