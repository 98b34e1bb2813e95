#pragma once

#include "domain/repositories/import_store.h"

namespace lumarest {

class AppDatabase;

// The import store in four tables of the program's own beside the nine:
// import_batches, import_lines (a transaction's batch, bank identifier and
// source line), import_category_rules and import_csv_layouts.
class SqliteImportStore final : public ImportStore {
public:
    explicit SqliteImportStore(AppDatabase& db) : db_(db) {}

    // Creates the tables and their index when missing: at every open, inside
    // the migration's transaction, so a file from before imports (or from
    // another program) gets them and loses nothing.
    static void ensureTables(AppDatabase& db);

    void appendingTransactions(const std::function<void()>& record) override;
    void addBatch(const ImportBatch& batch) override;
    void addLine(const ImportedLine& line) override;
    std::optional<ImportBatch> lastBatch() override;
    std::optional<ImportBatch> findBatch(const std::string& id) override;
    std::vector<std::string> transactionsOf(const std::string& batchId) override;
    void removeBatch(const std::string& batchId) override;
    std::vector<HeldTransaction> heldTransactions(TargetKind kind, const std::vector<std::string>& references,
                                                  const DateOnly& from, const DateOnly& to) override;
    std::vector<CategoryRule> rules() override;
    CategoryRule addRule(const CategoryRule& rule) override;
    void removeRule(const std::string& id) override;
    std::optional<std::string> csvMappingFor(const std::string& layout) override;
    void rememberCsvMapping(const std::string& layout, const std::string& mapping, Instant at) override;

private:
    std::optional<ImportBatch> batchWhere(const std::string& condition, const std::optional<std::string>& id);

    AppDatabase& db_;
};

}  // namespace lumarest
