/*
 * Writes a byte count in the largest binary unit that divides it exactly.
 */
#include "platform/size_text.h"

namespace lumarest {

std::string sizeText(std::uint64_t bytes) {
    constexpr struct {
        std::uint64_t size;
        const char* name;
    } kUnits[] = {{1ULL << 30, "GiB"}, {1ULL << 20, "MiB"}, {1ULL << 10, "KiB"}};
    for (const auto& unit : kUnits) {
        // The first test sends 0 on to "0 bytes"; 1536 leaves a remainder of 512.
        if (bytes >= unit.size && bytes % unit.size == 0) return std::to_string(bytes / unit.size) + " " + unit.name;
    }
    return std::to_string(bytes) + " bytes";
}

}  // namespace lumarest
