#pragma once

// What `lumarest-cli import` prints: every line of the statement with where it
// stands against the ledger and why, the lines left out, the balance check
// and the outcome; as text, or as one JSON object (--json).

#include <iosfwd>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "domain/entities/category.h"
#include "domain/repositories/import_store.h"
#include "domain/usecases/import/import_plan.h"
#include "domain/usecases/import/statement_source.h"

namespace lumarest {

struct ImportReport {
    const StatementSource& source;
    const ImportPlan& plan;
    const std::vector<Category>& categories;  // for the categories' labels
    bool dryRun = true;
    std::optional<ImportBatch> batch;          // the import made, if any
    std::optional<BalanceComparison> balance;  // after the import (or as it would be)
};

void printImportText(std::ostream& out, const ImportReport& report);
nlohmann::ordered_json importJson(const ImportReport& report);

}  // namespace lumarest
