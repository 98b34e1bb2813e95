// Matching statement lines to stored transactions: the bank's identifier, then
// the same details, then the nearest date; each stored row answers for one line.

#include <gtest/gtest.h>

#include "domain/usecases/import/statement_matcher.h"

namespace lumarest::testing {
namespace {

// Checks matchStatementLines by handing it statement lines and stored rows built in memory, then
// comparing the tier, basis, row index and day gap it gives for each line. A statement line
// carries a signed amount, while the stored rows here are positive and take their direction from
// their type. The expected indexes are positions in the stored vector, so reordering a fixture
// changes the answers. Results come back in the order of the lines.
StatementLine line(DateOnly date, std::int64_t cents, std::string description, std::string fitId = "") {
    return {0, date, Money(cents), std::move(description), "", std::move(fitId)};
}

// The identifier travels beside the transaction, not inside it. Pass a positive amount: the type
// says which way the money went. The account is the same for each row, card rows included, so it
// never tells two rows apart.
HeldTransaction held(std::string id, TxType type, DateOnly date, std::int64_t cents, std::string description,
                     std::string fitId = "") {
    Transaction t;
    t.id = std::move(id);
    t.type = type;
    t.date = date;
    t.amount = Money(cents);
    t.description = std::move(description);
    t.account = "Ahorros";
    return {t, std::move(fitId)};
}

// Date gaps are counted from this day, so addDays(-20) is 18 February 2025.
constexpr DateOnly kDay{2025, 3, 10};

// Keeps the order of the lines, so one comparison checks the tier of each line in turn.
std::vector<MatchTier> tiers(const std::vector<LineMatch>& matches) {
    std::vector<MatchTier> out;
    for (const auto& m : matches) out.push_back(m.tier);
    return out;
}

TEST(StatementMatcherTest, ThreeIdenticalLinesAgainstTwoStoredOnesLeaveOneNew) {
    // Capitals, the accent, the doubled space and the trailing space all differ from the stored
    // texts, and none of them may prevent a match.
    const std::vector<StatementLine> lines(3, line(kDay, -350, "CAFÉ  Central "));
    const std::vector<HeldTransaction> stored = {held("a", TxType::expense, kDay, 350, "café central"),
                                                 held("b", TxType::expense, kDay, 350, "Cafe Central")};
    const auto matches = matchStatementLines(lines, stored, TargetKind::account);
    // Rows are used up one by one: the first line takes row 0, the second row 1, and the third
    // finds nothing left although it equals the others.
    EXPECT_EQ(tiers(matches), (std::vector{MatchTier::same, MatchTier::same, MatchTier::notInLedger}));
    EXPECT_EQ(matches[0].held, 0u);
    EXPECT_EQ(matches[1].held, 1u);
    EXPECT_EQ(matches[0].basis, MatchBasis::sameDetails);
}

TEST(StatementMatcherTest, TheBankIdentifierWinsWhenTheAmountAgrees) {
    // The first and third lines differ only in the identifier, so both could claim the typed row.
    const std::vector<StatementLine> lines = {line(kDay, -500, "Renamed by the bank", "F1"),
                                              line(kDay, -900, "Another movement", "F2"),
                                              line(kDay, -500, "Renamed by the bank", "")};
    const std::vector<HeldTransaction> stored = {held("typed", TxType::expense, kDay, 500, "Renamed by the bank"),
                                                 held("imported", TxType::expense, kDay.addDays(-20), 500, "Old name", "F1"),
                                                 held("reused", TxType::expense, kDay, 100, "Other", "F2")};
    const auto matches = matchStatementLines(lines, stored, TargetKind::account);
    // The last field is the line's date minus the stored date: 10 March less 18 February gives 20.
    EXPECT_EQ(matches[0], (LineMatch{MatchTier::same, MatchBasis::bankId, 1u, 20}))
        << "found by its identifier twenty days away, before the typed row could take it";
    EXPECT_EQ(matches[1].tier, MatchTier::notInLedger) << "an identifier reused for another amount is no match";
    // Row 0 is still free here because the first line was settled by its identifier on row 1.
    EXPECT_EQ(matches[2], (LineMatch{MatchTier::same, MatchBasis::sameDetails, 0u, 0}));
}

TEST(StatementMatcherTest, ProbableMatchesTakeTheNearestDateWithinAWeek) {
    const std::vector<StatementLine> lines = {line(kDay, -1500, "UBER *TRIP"), line(kDay, -1500, "UBER *TRIP"),
                                              line(kDay, -2000, "LATE CHARGE"), line(kDay, 4000, "REFUND")};
    // The descriptions differ from the lines, so only amount, direction and date can link them.
    // The rows lie 6 days after, 2 days before and 8 days before the lines.
    const std::vector<HeldTransaction> stored = {
        held("far", TxType::expense, kDay.addDays(6), 1500, "Uber"),
        held("near", TxType::expense, kDay.addDays(-2), 1500, "Uber al centro"),
        held("too far", TxType::expense, kDay.addDays(-8), 2000, "Late"),
        held("income", TxType::expense, kDay, 4000, "Same amount, other direction"),
    };
    const auto matches = matchStatementLines(lines, stored, TargetKind::account);
    // Of the two rows for 1500, index 1 is nearer, so it goes first although it is stored second.
    EXPECT_EQ(matches[0], (LineMatch{MatchTier::probable, MatchBasis::nearDate, 1u, 2}));
    // The equal second line gets the remaining row, and the gap is negative because that row is
    // dated six days after the line.
    EXPECT_EQ(matches[1], (LineMatch{MatchTier::probable, MatchBasis::nearDate, 0u, -6}));
    EXPECT_EQ(matches[2].tier, MatchTier::notInLedger) << "eight days apart";
    EXPECT_EQ(matches[3].tier, MatchTier::notInLedger) << "money in never matches money out";
}

TEST(StatementMatcherTest, ACardSeesChargesAsNegativeAndPaymentsAsPositive) {
    const std::vector<StatementLine> lines = {line(kDay, -8990, "ONLINE STORE"), line(kDay, 20000, "PAYMENT")};
    // The charge and the expense share day, amount and description, so only their type can
    // separate them.
    std::vector<HeldTransaction> stored = {held("charge", TxType::creditCharge, kDay, 8990, "online store"),
                                           held("payment", TxType::creditPayment, kDay.addDays(1), 20000, "Pago"),
                                           held("expense", TxType::expense, kDay, 8990, "online store")};
    const auto onCard = matchStatementLines(lines, stored, TargetKind::card);
    EXPECT_EQ(onCard[0].held, 0u);
    // A payment is positive on a card statement, and the row stored one day later gives a gap of
    // -1.
    EXPECT_EQ(onCard[1], (LineMatch{MatchTier::probable, MatchBasis::nearDate, 1u, -1}));
    // The same rows are read again as an account's, so the answer moves from index 0 to index 2.
    const auto onAccount = matchStatementLines({line(kDay, -8990, "online store")}, stored, TargetKind::account);
    EXPECT_EQ(onAccount[0].held, 2u) << "a charge never moved an account";
}

}  // namespace
}  // namespace lumarest::testing
