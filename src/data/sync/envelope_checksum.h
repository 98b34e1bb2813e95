#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lumarest {

// The envelope's `checksum` member, "sha256:…", read without decrypting.
// Envelopes are written with it as their last member, so the end of the file
// holds it: a few hundred bytes instead of a file of hundreds of MB.

// How much of an envelope's end holds its checksum, with room for white space.
inline constexpr std::size_t kEnvelopeTailBytes = 512;

// The checksum in the last bytes of an envelope (`…,"checksum":"sha256:…"}`,
// white space allowed between the tokens); nothing when they do not end so.
std::optional<std::string> checksumInEnvelopeTail(std::string_view tail);

// The checksum of the envelope in `file`: from its end, else by reading the
// whole of it, holding none of its payload (an envelope whose members come in
// another order). Throws BackupFormatException when it has none.
std::string checksumOfEnvelopeFile(const std::filesystem::path& file);

}  // namespace lumarest
