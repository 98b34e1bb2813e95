/*
 * Checks the value types the domain is built on: money held as whole cents, calendar dates,
 * failures with their Spanish messages, the success-or-failure result, entities compared by value,
 * and enums looked up by name. Several tests run a table of inputs through one operation and
 * stream the input into the assertion, so a failing row can be told from its neighbours. Messages
 * and text forms are compared as whole strings, so a change of wording fails here. The tests share
 * no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "domain/entities/account.h"
#include "domain/entities/recurring_charge.h"
#include "domain/failures/result.h"

namespace lumarest {
namespace {

TEST(Money, FromDoubleRoundsHalvesAwayFromZero) {
    // 0.125 is exact in binary, so 12.5 cents is a true half and goes to 13, its negative to -13.
    // 1.005 is stored slightly below its decimal value, so it gives 100 and not 101.
    const struct { double dollars; std::int64_t cents; } cases[] = {
        {0.125, 13}, {-0.125, -13}, {19.99, 1999}, {1.005, 100}, {0.0, 0}, {12.345, 1235}, {-2.5, -250},
    };
    for (const auto& c : cases) EXPECT_EQ(Money::fromDouble(c.dollars).cents(), c.cents) << c.dollars;
}

TEST(Money, DividedByRoundsTheDoubleQuotient) {
    // Integer division would cut 5/2 to 2 and -5/2 to -2; rounding the quotient gives 3 and -3.
    // The parts need not add up to the whole: 10000 by 3 gives 3333, and three of those make 9999.
    const struct { std::int64_t cents, n, expected; } cases[] = {
        {10000, 3, 3333}, {100, 6, 17}, {5, 2, 3}, {1001, 2, 501}, {-1001, 2, -501}, {-5, 2, -3},
    };
    for (const auto& c : cases) EXPECT_EQ(Money(c.cents).dividedBy(c.n).cents(), c.expected) << c.cents << "/" << c.n;
}

TEST(Money, ArithmeticComparisonAndText) {
    const Money a(1250), b(-300);
    EXPECT_EQ((a + b).cents(), 950);
    EXPECT_EQ((a - b).cents(), 1550);
    EXPECT_EQ((a * 3).cents(), 3750);
    EXPECT_EQ((-a).cents(), -1250);
    EXPECT_TRUE(a > b);
    EXPECT_TRUE(b < a);
    EXPECT_TRUE(b.isNegative());
    EXPECT_TRUE(a.isPositive());
    EXPECT_TRUE(Money::zero().isZero());
    EXPECT_DOUBLE_EQ(a.asDouble(), 12.5);
    EXPECT_EQ(a.toString(), "Money(cents: 1250)");
    // Equal amounts must hash alike, or hashed containers would lose them.
    EXPECT_EQ(std::hash<Money>{}(Money(7)), std::hash<Money>{}(Money(7)));
}

TEST(DateOnly, AddMonthsClampsToTheMonthEnd) {
    // The day is kept where the target month has it and cut to the month's last day where it has
    // not. 31 March 2025 less 13 months lands in February 2024, a leap year, so it becomes the
    // 29th. 2000 is a leap year and 1900 is not, which covers the century rule both ways.
    const struct { DateOnly from; int months; DateOnly expected; } cases[] = {
        {{2024, 1, 31}, 1, {2024, 2, 29}},   {{2025, 1, 31}, 1, {2025, 2, 28}},
        {{2025, 1, 15}, -1, {2024, 12, 15}}, {{2025, 12, 5}, 1, {2026, 1, 5}},
        {{2025, 3, 31}, -13, {2024, 2, 29}}, {{2025, 2, 28}, 0, {2025, 2, 28}},
        {{2000, 1, 31}, 1, {2000, 2, 29}},   {{1900, 1, 31}, 1, {1900, 2, 28}},
        {{2025, 5, 31}, 25, {2027, 6, 30}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.from.addMonths(c.months), c.expected) << c.from.format() << " + " << c.months;
}

TEST(DateOnly, FormatParseAndMonthKey) {
    EXPECT_EQ(DateOnly(2025, 3, 7).format(), "2025-03-07");
    EXPECT_EQ(DateOnly::parse("2025-3-7"), DateOnly::parse("2025-03-07"));
    EXPECT_EQ(DateOnly::parse("2025-03-07"), DateOnly(2025, 3, 7));
    // Text after a third hyphen is ignored, while a time joined to the day, as in the bad list
    // below, makes the day unreadable.
    EXPECT_EQ(DateOnly::parse("2025-03-07-extra"), DateOnly(2025, 3, 7));
    EXPECT_EQ(DateOnly(2025, 3, 7).monthKey(), "2025-03");
    EXPECT_EQ(DateOnly(2025, 12, 1).monthKey(), "2025-12");
    EXPECT_EQ(DateOnly(2025, 3, 7).toString(), "DateOnly(year: 2025, month: 3, day: 7)");
    for (const char* bad : {"", "2025-03", "2025-x-01", "2025--01", "2025-03-07T10:00", "hoy"})
        EXPECT_THROW(DateOnly::parse(bad), DateParseError) << bad;
}

TEST(DateOnly, DifferenceAndOrdering) {
    // The result is in days, receiver minus argument, so an earlier receiver gives a negative
    // number.
    EXPECT_EQ(DateOnly(2025, 4, 1).difference(DateOnly(2025, 3, 1)), 31);
    EXPECT_EQ(DateOnly(2025, 3, 1).difference(DateOnly(2025, 4, 1)), -31);
    EXPECT_EQ(DateOnly(2025, 1, 1).difference(DateOnly(2024, 1, 1)), 366);
    EXPECT_EQ(DateOnly(2025, 3, 9).difference(DateOnly(2025, 3, 9)), 0);
    const DateOnly a(2025, 3, 9), b(2025, 3, 10);
    EXPECT_TRUE(a.isBefore(b));
    EXPECT_TRUE(b.isAfter(a));
    // Both comparisons are strict: a date is neither before nor after itself.
    EXPECT_FALSE(a.isBefore(a));
    EXPECT_FALSE(a.isAfter(a));
    // This instant is 00:14:56.789 UTC on 7 March, so a conversion through a local zone west of
    // Greenwich would give the 6th.
    EXPECT_EQ(DateOnly::fromInstantUtc(Instant(std::chrono::milliseconds(1741306496789))), DateOnly(2025, 3, 7));
}

TEST(DomainFailure, MessagesAndDiagnostics) {
    // Each failure has two texts: a Spanish message and a diagnostic with the case's name and
    // fields. The account id of insufficientBalance is in the diagnostic only.
    const struct { DomainFailure failure; const char* message; const char* text; } cases[] = {
        {DomainFailure::insufficientBalance("a1"), "Saldo insuficiente en la cuenta seleccionada",
         "DomainFailure.insufficientBalance(accountId: a1)"},
        {DomainFailure::invalidAmount(), "Monto inválido", "DomainFailure.invalidAmount()"},
        {DomainFailure::notFound("Account", "from/to requerido"), "Account no encontrado: from/to requerido",
         "DomainFailure.notFound(entity: Account, id: from/to requerido)"},
        {DomainFailure::sameAccountTransfer(), "Origen y destino no pueden ser la misma cuenta",
         "DomainFailure.sameAccountTransfer()"},
        {DomainFailure::cardAndAccountBothProvided(), "Selecciona sólo tarjeta o sólo cuenta",
         "DomainFailure.cardAndAccountBothProvided()"},
        {DomainFailure::cardOrAccountRequired(), "Selecciona tarjeta o cuenta", "DomainFailure.cardOrAccountRequired()"},
        {DomainFailure::invalidInstallments(), "Número de cuotas inválido", "DomainFailure.invalidInstallments()"},
        {DomainFailure::recurringChargeMustNotHaveInstallments(), "Un recargo recurrente no puede registrarse en cuotas",
         "DomainFailure.recurringChargeMustNotHaveInstallments()"},
        {DomainFailure::requiredField("name"), "name es requerido", "DomainFailure.requiredField(field: name)"},
        {DomainFailure::duplicateKey("food"), "Ya existe una categoría con esa clave: food",
         "DomainFailure.duplicateKey(key: food)"},
        {DomainFailure::invalidBillingDay(), "Día de corte/pago inválido (debe ser entre 1 y 31)",
         "DomainFailure.invalidBillingDay()"},
        {DomainFailure::paidInstallmentsNotLessThanTotal(), "Las cuotas ya pagadas deben ser menores al total de cuotas",
         "DomainFailure.paidInstallmentsNotLessThanTotal()"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.failure.message(), c.message);
        EXPECT_EQ(c.failure.toString(), c.text);
    }
    EXPECT_EQ(DomainFailure::requiredField("name"), DomainFailure::requiredField("name"));
    // Equality takes in the fields, not just the kind of failure.
    EXPECT_FALSE(DomainFailure::requiredField("name") == DomainFailure::requiredField("key"));
}

TEST(DomainFailure, WhenCallsTheMatchingCaseWithItsFields) {
    const auto failure = DomainFailure::notFound("Debt", "d9");
    // For a NotFound both lambdas fit equally well, and C++ then prefers the non-template one. The
    // generic lambda takes the remaining cases, so "other" would mean the wrong case was passed.
    const std::string seen = failure.when(Overloaded{
        [](const failure::NotFound& f) { return f.entity + "/" + f.id; },
        [](const auto&) { return std::string("other"); },
    });
    EXPECT_EQ(seen, "Debt/d9");
}

TEST(Result, WhenDispatchesOnTheCase) {
    const Result<int> ok = Result<int>::success(7);
    // A failure converts to a result implicitly, so it needs no wrapper, whereas the value above
    // goes through success().
    const Result<int> bad = DomainFailure::invalidAmount();
    auto describe = [](const Result<int>& r) {
        return r.when([](int v) { return std::to_string(v); }, [](const DomainFailure& f) { return f.message(); });
    };
    EXPECT_EQ(describe(ok), "7");
    EXPECT_EQ(describe(bad), "Monto inválido");
    EXPECT_TRUE(Result<>::success().isSuccess());
}

TEST(Entities, EqualityHashCopyWithAndText) {
    const Account a{"a1", "Ahorros", Money(1000), "#3b82f6", OwnerType::own, Instant(std::chrono::seconds(0))};
    const Account same = a;
    // The callback edits a copy, so the original must still hold 1000 cents further down.
    const Account richer = copyWith(a, [](Account& x) { x.balance = Money(2000); });
    EXPECT_EQ(a, same);
    EXPECT_EQ(std::hash<Account>{}(a), std::hash<Account>{}(same));
    EXPECT_NE(a, richer);
    EXPECT_EQ(richer.name, "Ahorros");
    EXPECT_EQ(a.balance, Money(1000));
    EXPECT_EQ(a.toString(),
              "Account(id: a1, name: Ahorros, balance: Money(cents: 1000), color: #3b82f6, ownerType: OwnerType.own, "
              "createdAt: 1970-01-01T00:00:00.000Z)");

    RecurringCharge plan{};
    plan.totalInstallments = 6;
    // Editing through a callback lets an optional be emptied, which a parameter where "nothing"
    // means "keep" could not express.
    const auto cleared = copyWith(plan, [](RecurringCharge& r) { r.totalInstallments.reset(); });
    EXPECT_FALSE(cleared.totalInstallments.has_value());
    // The second plan is a duplicate and cleared differs only in totalInstallments, so two
    // elements remain. Both the hash and the equality must agree for this.
    std::unordered_set<RecurringCharge> set{plan, cleared, plan};
    EXPECT_EQ(set.size(), 2u);
}

TEST(Enums, NamesRoundTripAndAreCaseSensitive) {
    EXPECT_EQ(nameOf(TxType::creditCharge), "creditCharge");
    EXPECT_EQ(enumFromName<TxType>("creditPayment"), TxType::creditPayment);
    // An unknown name gives an empty optional, not an exception.
    EXPECT_FALSE(enumFromName<TxType>("CreditPayment").has_value());
    EXPECT_EQ(enumFromName<RecurringFrequency>("semiannual"), RecurringFrequency::semiannual);
    // The number itself is pinned, so adding or moving an enumerator ahead of annual fails here.
    EXPECT_EQ(static_cast<int>(RecurringFrequency::annual), 3);
}

}  // namespace
}  // namespace lumarest
