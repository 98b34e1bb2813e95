#pragma once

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

}  // namespace lumarest
