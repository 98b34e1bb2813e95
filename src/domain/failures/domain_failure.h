/*
 * Represents ledger failures as comparable values that are returned rather than thrown. A
 * DomainFailure holds one alternative of a variant, created through the static factories, and each
 * alternative carries just the details its texts use. Readers go through `when`, which visits the
 * variant with an overload set usually built by Overloaded; message() and toString() work this
 * way. Adding a case means a struct, a variant entry, a factory and a handler in each such set.
 */
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace lumarest {

// The abstract base of failures: something that went wrong with a message for the user.
class Failure {
public:
    // Virtual so that a failure can be destroyed through a Failure pointer.
    virtual ~Failure() = default;
    virtual std::string message() const = 0;
};

namespace failure {
// One distinct type per case, even where there are no fields, so that overload resolution can pick
// the handler by type.
struct InsufficientBalance { std::string accountId; bool operator==(const InsufficientBalance&) const = default; };
// With no fields to compare, two values of such a case are always equal.
struct InvalidAmount { bool operator==(const InvalidAmount&) const = default; };
// `entity` is the kind of thing looked up and `id` is what it was looked up by; both are strings,
// so swapping them compiles but garbles the texts.
struct NotFound { std::string entity; std::string id; bool operator==(const NotFound&) const = default; };
struct SameAccountTransfer { bool operator==(const SameAccountTransfer&) const = default; };
struct CardAndAccountBothProvided { bool operator==(const CardAndAccountBothProvided&) const = default; };
struct CardOrAccountRequired { bool operator==(const CardOrAccountRequired&) const = default; };
struct InvalidInstallments { bool operator==(const InvalidInstallments&) const = default; };
struct RecurringChargeMustNotHaveInstallments {
    bool operator==(const RecurringChargeMustNotHaveInstallments&) const = default;
};
struct RequiredField { std::string field; bool operator==(const RequiredField&) const = default; };
struct DuplicateKey { std::string key; bool operator==(const DuplicateKey&) const = default; };
struct InvalidBillingDay { bool operator==(const InvalidBillingDay&) const = default; };
struct PaidInstallmentsNotLessThanTotal { bool operator==(const PaidInstallmentsNotLessThanTotal&) const = default; };
}  // namespace failure

// The closed set of ledger validation and lookup failures.
class DomainFailure final : public Failure {
public:
    using Case = std::variant<failure::InsufficientBalance, failure::InvalidAmount, failure::NotFound,
                              failure::SameAccountTransfer, failure::CardAndAccountBothProvided,
                              failure::CardOrAccountRequired, failure::InvalidInstallments,
                              failure::RecurringChargeMustNotHaveInstallments, failure::RequiredField,
                              failure::DuplicateKey, failure::InvalidBillingDay,
                              failure::PaidInstallmentsNotLessThanTotal>;

    // The factories take strings by value and move them into the case, so a caller passing a
    // temporary pays for no copy. The braces in the return go through the private constructor.
    static DomainFailure insufficientBalance(std::string accountId) { return {failure::InsufficientBalance{std::move(accountId)}}; }
    static DomainFailure invalidAmount() { return {failure::InvalidAmount{}}; }
    static DomainFailure notFound(std::string entity, std::string id) { return {failure::NotFound{std::move(entity), std::move(id)}}; }
    static DomainFailure sameAccountTransfer() { return {failure::SameAccountTransfer{}}; }
    static DomainFailure cardAndAccountBothProvided() { return {failure::CardAndAccountBothProvided{}}; }
    static DomainFailure cardOrAccountRequired() { return {failure::CardOrAccountRequired{}}; }
    static DomainFailure invalidInstallments() { return {failure::InvalidInstallments{}}; }
    static DomainFailure recurringChargeMustNotHaveInstallments() { return {failure::RecurringChargeMustNotHaveInstallments{}}; }
    static DomainFailure requiredField(std::string field) { return {failure::RequiredField{std::move(field)}}; }
    static DomainFailure duplicateKey(std::string key) { return {failure::DuplicateKey{std::move(key)}}; }
    static DomainFailure invalidBillingDay() { return {failure::InvalidBillingDay{}}; }
    static DomainFailure paidInstallmentsNotLessThanTotal() { return {failure::PaidInstallmentsNotLessThanTotal{}}; }

    // The Spanish text shown to the user.
    std::string message() const override;
    // "DomainFailure.notFound(entity: Account, id: Ahorros)"
    std::string toString() const;

    // Calls the one handler (an overload set) that matches the case, with the case's fields.
    template <class Visitor>
    decltype(auto) when(Visitor&& visitor) const { return std::visit(std::forward<Visitor>(visitor), case_); }

    // For direct variant access such as std::holds_alternative; the reference lives only as long
    // as this object.
    const Case& value() const { return case_; }
    // Equal only when both the case and its fields match: notFound("Account", "a1") differs from
    // notFound("Card", "a1").
    bool operator==(const DomainFailure& o) const { return case_ == o.case_; }

private:
    // Private so that outside code uses the named factories, and not explicit because their
    // `return {...}` would not compile otherwise.
    DomainFailure(Case c) : case_(std::move(c)) {}
    Case case_;
};

// Builds an overload set from lambdas, for `when`.
template <class... Fs>
struct Overloaded : Fs... { using Fs::operator()...; };
// Lets `Overloaded{...}` deduce its base classes from the lambdas, whose types have no name that
// could be written out.
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

}  // namespace lumarest
