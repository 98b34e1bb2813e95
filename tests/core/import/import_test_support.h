/*
 * Gives import tests a fixture over the ledger one, with shortcuts for the service's open, read,
 * preview and commit steps. A sample name is opened into a source, read into a statement and
 * wrapped in a request, which preview or commit then takes. The shortcuts turn a failed result
 * into an exception, so a test that expects a refusal has to call the service through imports()
 * instead.
 */
#pragma once

#include "application/import/statement_import_service.h"
#include "import_samples.h"
#include "../ledger/ledger_test_support.h"

namespace lumarest::testing {

// The test ledger with the import service and short ways to import samples.
class ImportTest : public LedgerTest {
protected:
    StatementImportService& imports() { return c().statementImportServiceProvider(); }

    // A request for the file's statement into `target`.
    ImportRequest request(const StatementSource& source, ImportTarget target) {
        // Probable matches stay out and no paying account is set; a test that wants otherwise
        // changes the returned request before passing it on.
        return ImportRequest{.statement = imports().read(source),
                             .target = std::move(target),
                             .includeProbable = false,
                             .payingAccount = std::nullopt,
                             .choices = {}};
    }
    ImportRequest request(const std::string& sample, ImportTarget target) {
        return request(imports().open(samplePath(sample)), std::move(target));
    }
    static ImportTarget intoAccount(const std::string& name) { return {TargetKind::account, name}; }
    static ImportTarget intoCard(const std::string& name) { return {TargetKind::card, name}; }

    // Imports, expecting success.
    ImportOutcome commit(const ImportRequest& request, const std::string& sample = "statement.csv") {
        // The source here carries only a name and a format, since the lines to record are already
        // inside the request.
        const auto outcome = imports().commit(request, sourceNamed(sample));
        if (!outcome.isSuccess()) throw std::runtime_error(outcome.failure().message());
        return outcome.value();
    }
    ImportOutcome importSample(const std::string& sample, ImportTarget target) {
        // The same opened source is read and then committed, so its column mapping and the lines
        // recorded come from one opening.
        const auto source = imports().open(samplePath(sample));
        const auto outcome = imports().commit(request(source, std::move(target)), source);
        if (!outcome.isSuccess()) throw std::runtime_error(outcome.failure().message());
        return outcome.value();
    }
    ImportPlan preview(const ImportRequest& request) {
        const auto plan = imports().preview(request);
        if (!plan.isSuccess()) throw std::runtime_error(plan.failure().message());
        return plan.value();
    }
    // A source standing for a file that is not a CSV (nothing to remember of it).
    static StatementSource sourceNamed(const std::string& name) {
        // The format has to be set to something other than CSV, as a CSV commit stores the column
        // mapping.
        StatementSource source;
        source.fileName = name;
        source.format = StatementFormat::ofx;
        return source;
    }
};

}  // namespace lumarest::testing
