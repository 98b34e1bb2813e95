#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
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

}  // namespace lumarest
