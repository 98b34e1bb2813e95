/*
 * Prints completion candidates to standard output, supplying the completion code with a reader
 * that takes account or card names from the ledger on disk. Each read opens its own container, and
 * a standard exception during it simply means no names, so the other candidates are still printed.
 */
#include <iostream>

#include "application/ledger/ledger_worker.h"
#include "application/providers/app_container.h"
#include "cli/completion/completion.h"
#include "cli/remote/cli_container_options.h"
#include "domain/repositories/repositories.h"
#include "platform/data_directory.h"

namespace lumarest {
namespace {

// Works for any repository whose getAll yields items with a name.
template <class Repository>
std::vector<std::string> namesIn(Repository& repository) {
    std::vector<std::string> names;
    for (const auto& entity : repository.getAll()) names.push_back(entity.name);
    return names;
}

// A completion only reads: no ledger is made where there is none, and one that
// cannot be read (damaged, from a newer version) offers no names.
std::vector<std::string> readLedgerNames(LedgerNames which, const std::optional<std::filesystem::path>& dataDirectory) {
    try {
        AppContainer container(cliContainerOptions(resolveDataDirectory(dataDirectory)));
        std::error_code error;
        // The container supplies the path, but this test must precede the request for the worker,
        // so that a missing ledger stays missing. The error_code overload makes an inaccessible
        // path count as no file.
        if (!std::filesystem::is_regular_file(container.databaseFile(), error)) return {};
        return container.ledgerWorkerProvider()
            .submitRead([&] {
                return which == LedgerNames::accounts ? namesIn(container.accountRepositoryProvider())
                                                      : namesIn(container.cardRepositoryProvider());
            })
            .get();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

int completeCommandLine(const std::vector<std::string>& words) {
    // Output is one candidate per line, so a name containing a line break would be read as two and
    // is skipped.
    for (const auto& candidate : completionCandidates(words, readLedgerNames))
        if (candidate.find('\n') == std::string::npos) std::cout << candidate << "\n";
    return 0;
}

}  // namespace lumarest
