/*
 * Defines the enumerations and converts them to and from their names. Each enum has an EnumNames
 * specialisation whose array lists the names in declaration order, so a value's number is the
 * index of its name. nameOf indexes that array and enumFromName searches it, so a list out of step
 * with its enum would give values the wrong names.
 */
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lumarest {

// Every enumeration is stored and exchanged as its value's name; the
// declaration order is the index.
enum class TxType { expense, income, creditCharge, creditPayment, transfer };
enum class OwnerType { own, third };
// Numbers do not carry over between enums: `income` is 0 here but 1 in TxType, so convert by case,
// not by cast.
enum class CategoryType { income, expense, both };
enum class DebtType { favor, contra };
enum class DebtStatus { pending, paid };
enum class RecurringType { installment, fixed };
enum class RecurringFrequency { monthly, quarterly, semiannual, annual };

// Left undefined on purpose of the lookup: using nameOf or enumFromName on an enum without a
// specialisation fails to compile.
template <class E>
struct EnumNames;

template <>
struct EnumNames<TxType> {
    static constexpr std::string_view kTypeName = "TxType";
    // The size is written by hand and must grow with the enum; with a size larger than the list,
    // the remaining names would be empty strings.
    static constexpr std::array<std::string_view, 5> kNames = {"expense", "income", "creditCharge", "creditPayment",
                                                               "transfer"};
};
template <>
struct EnumNames<OwnerType> {
    static constexpr std::string_view kTypeName = "OwnerType";
    static constexpr std::array<std::string_view, 2> kNames = {"own", "third"};
};
template <>
struct EnumNames<CategoryType> {
    static constexpr std::string_view kTypeName = "CategoryType";
    static constexpr std::array<std::string_view, 3> kNames = {"income", "expense", "both"};
};
template <>
struct EnumNames<DebtType> {
    static constexpr std::string_view kTypeName = "DebtType";
    static constexpr std::array<std::string_view, 2> kNames = {"favor", "contra"};
};
template <>
struct EnumNames<DebtStatus> {
    static constexpr std::string_view kTypeName = "DebtStatus";
    static constexpr std::array<std::string_view, 2> kNames = {"pending", "paid"};
};
template <>
struct EnumNames<RecurringType> {
    static constexpr std::string_view kTypeName = "RecurringType";
    static constexpr std::array<std::string_view, 2> kNames = {"installment", "fixed"};
};
template <>
struct EnumNames<RecurringFrequency> {
    static constexpr std::string_view kTypeName = "RecurringFrequency";
    static constexpr std::array<std::string_view, 4> kNames = {"monthly", "quarterly", "semiannual", "annual"};
};

template <class E>
constexpr std::string_view nameOf(E value) {
    // The index is not checked, so `value` must be a declared enumerator, not a number cast from
    // outside.
    return EnumNames<E>::kNames[static_cast<std::size_t>(value)];
}

// The value whose name is exactly `name` (case-sensitive), or nothing.
template <class E>
constexpr std::optional<E> enumFromName(std::string_view name) {
    const auto& names = EnumNames<E>::kNames;
    // The loop index becomes the value: for DebtStatus, "paid" matches at 1 and gives
    // DebtStatus::paid, while "Paid" matches nothing.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace lumarest
