#pragma once

#include <string>

namespace lumarest {

class AppDatabase;

// What sync compares to tell whether the user changed anything: "sha256:" and
// 64 lower-case hex digits of SHA-256 over every row of the nine tables, in
// storage order, each value typed and length-prefixed, leaving out the sync
// bookkeeping rows of `config`. Equal data give equal fingerprints on every
// device. Reads row by row (a million transactions take about a second), so
// callers keep it (SyncLocalState). Call inside a ledger job.
std::string computeLedgerFingerprint(AppDatabase& db);

// Whether `text` has the form of a fingerprint (or of an envelope checksum).
bool isSha256Fingerprint(const std::string& text);

}  // namespace lumarest
