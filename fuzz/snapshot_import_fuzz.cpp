// Any decrypted payload text: it is refused with a Spanish BackupFormatException,
// or it reads back to the same payload after writing it out again, and importing
// it stores exactly its rows (a repeated key keeping its first place and its
// last value). The import is rolled back after each input.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string_view>
#include <unistd.h>

#include "data/backup/backup_data_source.h"
#include "data/backup/backup_payload.h"
#include "data/database/app_database.h"
#include "domain/failures/backup_exceptions.h"

namespace {

using namespace lumarest;

AppDatabase& database() {
    static const auto dir = std::filesystem::temp_directory_path() / ("lumarest-fuzz-" + std::to_string(::getpid()));
    static AppDatabase db(dir / std::string(kDatabaseFileName));
    return db;
}

// What the tables hold after importing `payload`: one row per key, in the
// place of its first appearance, with the values of its last.
template <class Row>
std::vector<Row> merged(const std::vector<Row>& rows) {
    std::vector<Row> out;
    std::map<std::string, std::size_t> placeOf;
    for (const auto& row : rows) {
        std::string key;
        Row copy = row;
        Row::forEachColumn(copy, [&](const Column& column, auto& value) {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>)
                if (column.name == Row::kKey) key = value;
        });
        const auto [it, added] = placeOf.emplace(key, out.size());
        if (added) out.push_back(row);
        else out[it->second] = row;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BackupPayload payload;
    try {
        payload = decodePayload(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const BackupFormatException&) {
        return 0;
    }
    if (decodePayload(encodePayload(payload)) != payload) __builtin_trap();

    auto& db = database();
    TransactionScope rolledBack(db, true);
    BackupDataSource source(db);
    source.importAllTables(payload);
    const auto stored = source.exportAllTables();
    bool same = true;
    forEachTable([&]<class Row>() { same = same && stored.rows<Row>() == merged(payload.rows<Row>()); });
    if (!same) __builtin_trap();
    return 0;
}
