// The players `players N` makes up: their names, scores, pings and colours by id. Shared by the
// host, which puts them on the simulated server, and by tests that need to know who is there.
#pragma once

#include <cstdint>
#include <string>

namespace sim {

inline const char* const generatedNames[] = {
    "Nova_Reyes", "Dmitri_Volkov", "Kenji_Tanaka", "Lena_Hoffmann", "Marcus_Bell",
    "Sofia_Alvarez", "Ivan_Petrov", "Chloe_Martin", "Omar_Haddad", "Priya_Raman",
    "Tomasz_Kowalczyk_Jr", "Aiko_Sato", "Viktor_Nowak", "Jamal_Carter", "Elena_Rossi",
    "Maximilian_Oberhauser", "Ana", "Bo", "xX_Sniper_Xx", "Grace_Okafor",
    "Felix_Braun", "Nadia_Karimova", "Hugo_Lindqvist", "Zara_Whitfield", "Diego_Fernandez",
    "Yusuf_Demir", "Svetlana_Morozova", "Rafael_Costa", "Mei_Lin", "Patrick_OConnor",
    "Theo_Walsh", "Kwame_Mensah", "Lucia_Gomez", "Arjun_Mehta", "Bianca_Ferreira_Lopes",
    "Hana_Novak", "Oscar_Nilsson", "Ingrid_Solberg", "Sam", "Luca_Bianchi",
};
constexpr int generatedNameCount = sizeof generatedNames / sizeof generatedNames[0];

// RGBA, as the client keeps colours; a dark one and a fully black one among them.
inline const uint32_t generatedColors[] = {
    0xFF6347FF, 0x1E90FFFF, 0x32CD32FF, 0xFFD700FF, 0xBA55D3FF,
    0x20B2AAFF, 0xFF8C00FF, 0xF5F5F5FF, 0x1A1A40FF, 0x000000FF,
};
constexpr int generatedColorCount = sizeof generatedColors / sizeof generatedColors[0];

// Names repeat every 40 ids; past the first round they carry their id ("Ana_56").
inline std::string GeneratedPlayerName(int32_t id)
{
    std::string name = generatedNames[(id + generatedNameCount - 1) % generatedNameCount];
    if (id > generatedNameCount)
        name += "_" + std::to_string(id);
    return name;
}
inline int32_t GeneratedPlayerScore(int32_t id) { return (id * 37) % 251; }
inline int32_t GeneratedPlayerPing(int32_t id) { return 20 + (id * 53) % 180; }
inline uint32_t GeneratedPlayerColor(int32_t id) { return generatedColors[id % generatedColorCount]; }

}  // namespace sim
