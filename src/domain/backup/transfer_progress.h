#pragma once

#include <cstdint>
#include <functional>

namespace lumarest {

// How far a long transfer has gone: `done` of `total` units (rows written by
// an export, envelope bytes read by a restore, bytes sent to or received from
// the cloud). Called on whichever thread does the work, often the ledger
// worker or a network call: keep it short and thread-safe.
using TransferProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

}  // namespace lumarest
