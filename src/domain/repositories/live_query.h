#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace lumarest {

// What a live list needs: the tables whose committed writes make it stale, and
// how to read its complete current value. The ledger worker runs `load`.
template <class T>
struct LiveQuery {
    std::vector<std::string> tables;
    std::function<T()> load;
};

// One delivery of a live list: the complete value, or the error that reading it raised.
template <class T>
using LiveValue = std::variant<T, std::exception_ptr>;

// The rows of one table that commits wrote since a list last looked, by rowid
// (inserted, changed or deleted alike), so that the list re-reads only those.
// `unknown` when they cannot all be named: a table emptied in one statement,
// another process's commit, a write too large to list, or a list's first look.
struct WrittenRows {
    // Above this many rows a list re-reads what it shows rather than each row.
    static constexpr std::size_t kMostNamed = 4096;

    bool unknown = false;
    std::vector<std::int64_t> rowids;  // unordered, may repeat

    void add(std::int64_t rowid) {
        if (unknown) return;
        if (rowids.size() >= kMostNamed) return markUnknown();
        rowids.push_back(rowid);
    }
    void merge(const WrittenRows& other) {
        if (other.unknown) return markUnknown();
        for (std::int64_t rowid : other.rowids) add(rowid);
    }
    void markUnknown() {
        unknown = true;
        rowids.clear();
        rowids.shrink_to_fit();
    }
};

// What commits wrote since a list last looked, per table; a table absent was not written.
using WrittenTables = std::map<std::string, WrittenRows, std::less<>>;

inline WrittenRows writtenTo(const WrittenTables& written, std::string_view table) {
    const auto rows = written.find(table);
    return rows == written.end() ? WrittenRows{} : rows->second;
}

// A live value kept current from what each commit wrote instead of read again
// in full: `update` is called first with every table unknown, then after each
// commit that writes one of `tables`. The ledger worker calls it, one call at a
// time, so it may keep what it read between calls.
template <class T>
struct IncrementalQuery {
    std::vector<std::string> tables;
    std::function<T(const WrittenTables&)> update;

    // A query read in full after every such commit.
    static IncrementalQuery readInFull(LiveQuery<T> query) {
        return {std::move(query.tables), [load = std::move(query.load)](const WrittenTables&) { return load(); }};
    }
};

}  // namespace lumarest
