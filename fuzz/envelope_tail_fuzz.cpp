// The last bytes of a sync file, as a Range request brings them from the
// cloud: a checksum is read only from an envelope's end, and is always one.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/sync/envelope_checksum.h"
#include "data/sync/ledger_fingerprint.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view tail(reinterpret_cast<const char*>(data), size);
    const auto checksum = lumarest::checksumInEnvelopeTail(tail);
    if (checksum && (!lumarest::isSha256Fingerprint(*checksum) || tail.find(*checksum) == std::string_view::npos))
        std::abort();
    return 0;
}
