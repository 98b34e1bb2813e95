#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumarest {

// Names that only the ledger knows.
enum class LedgerNames { accounts, cards };
// Reads them from the ledger in `dataDirectory` (or where the program looks
// by default); nothing when there is no ledger there.
using LedgerNameReader =
    std::function<std::vector<std::string>(LedgerNames, const std::optional<std::filesystem::path>& dataDirectory)>;

// What may complete the last of `words`, the words typed after the program
// name (the last one, possibly empty, is being completed): command and
// sub-command names, options, their fixed values, account and card names,
// table names and settings keys, as the commands' usage texts describe them.
// Only candidates beginning with that word are returned. None where a file
// name or free text goes.
std::vector<std::string> completionCandidates(const std::vector<std::string>& words, const LedgerNameReader& readNames);

// lumarest-cli __complete WORD...: prints the candidates for `words`, one per
// line, with account and card names read from an existing ledger (never made
// by a completion). Exit status 0 whatever it finds; the shell's completion
// (share/bash-completion) calls it.
int completeCommandLine(const std::vector<std::string>& words);

}  // namespace lumarest
