/*
 * Checks the JSON text of a payload in both directions. Writing must match, byte for byte, what
 * nlohmann makes of the same rows, since the envelope's checksum is a hash of this text. Reading
 * must give the same rows back, take absent or null tables as empty, and refuse malformed input
 * with a message that says where the trouble is.
 */
#include <gtest/gtest.h>

#include "backup_test_support.h"
#include "data/backup/backup_payload.h"
#include "data/database/row_json.h"
#include "domain/failures/backup_exceptions.h"

namespace lumarest {
namespace {

// The payload built as an ordered_json tree from the row JSON and dumped by
// nlohmann itself: what the fast writer must match byte for byte.
std::string treeDump(const BackupPayload& payload) {
    // ordered_json keeps members in the order they were added, where plain json would sort them by
    // name.
    nlohmann::ordered_json tree = nlohmann::ordered_json::object();
    forEachTable([&]<class Row>() {
        // Assigning an array first makes a table without rows appear as []. The reference is good
        // only until the next table is added, which may move the elements.
        auto& rows = tree[std::string(Row::kTable)] = nlohmann::ordered_json::array();
        for (const auto& row : payload.rows<Row>()) rows.push_back(rowToJson(row));
    });
    // -1 means no line breaks or indentation, false leaves letters beyond ASCII as UTF-8, and
    // replace writes U+FFFD for invalid bytes where the default would throw.
    return tree.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

TEST(PayloadJson, WritesTheSameBytesAsNlohmannForEveryKindOfText) {
    auto payload = testing::samplePayload();
    // Control characters, escapes, DEL, U+2028, emoji, and invalid UTF-8
    // (a lone continuation byte, a truncated sequence, an overlong form).
    const std::string texts[] = {std::string("nul\0byte", 8), "\x01\x1f\x7f", "\"\\/\b\f\n\r\t", "\xe2\x80\xa8 ok",
                                 "😀 ñ", "bad \x80 byte", "cut \xe2\x82", "overlong \xc0\xaf", ""};
    for (const auto& text : texts)
        payload.rows<ConfigRow>().push_back({"k" + std::to_string(payload.rows<ConfigRow>().size()), text});
    const std::string encoded = encodePayload(payload);
    EXPECT_EQ(encoded, treeDump(payload));
    EXPECT_NE(encoded.find("bad \xef\xbf\xbd byte"), std::string::npos) << "invalid UTF-8 becomes U+FFFD";
    // A second call must not be affected by anything the first one left behind.
    EXPECT_EQ(encodePayload(payload), encoded);
}

TEST(PayloadJson, EmptyPayloadIsNineEmptyArraysInOrder) {
    EXPECT_EQ(encodePayload({}),
              R"({"transactions":[],"accounts":[],"cards":[],"debts":[],"categories":[],"recurring_charges":[],)"
              R"("installment_history":[],"month_flags":[],"config":[]})");
}

TEST(PayloadJson, RowsUseFieldNamesMillisecondsBooleansAndNulls) {
    BackupPayload payload;
    payload.rows<RecurringChargesRow>() = testing::samplePayload().rows<RecurringChargesRow>();
    const auto json = nlohmann::ordered_json::parse(encodePayload(payload));
    // The second charge is chosen because it has no card: the member must still be written, as
    // null, and in its place in the list below.
    const auto& row = json["recurring_charges"][1];
    std::vector<std::string> members;
    for (const auto& [key, value] : row.items()) members.push_back(key);
    EXPECT_EQ(members, (std::vector<std::string>{"id", "type", "description", "card", "account", "automatic",
                                                 "category", "monthlyAmount", "totalAmount", "totalInstallments",
                                                 "remainingInstallments", "startDate", "createdAt", "frequency"}));
    EXPECT_EQ(row["automatic"], true);
    EXPECT_TRUE(row["card"].is_null());
    // Rows hold seconds and the JSON holds milliseconds, so this comes from 1741350907.
    EXPECT_EQ(row["createdAt"], 1741350907000);
    EXPECT_EQ(json["recurring_charges"][0]["totalInstallments"], 3);
}

TEST(PayloadJson, ReadsBackWhatItWrites) {
    const auto payload = testing::samplePayload();
    EXPECT_EQ(decodePayload(encodePayload(payload)), payload);
}

TEST(PayloadJson, AbsentOrNullTablesAreEmptyAndTimeStampsMayBeIsoText) {
    // One table is null, several are absent, and one is unknown, as is the member `extra`; unknown
    // names are passed over and not refused.
    const auto payload = decodePayload(R"({"month_flags":null,"config":[{"key":"a","value":"b","extra":1}],
        "accounts":[{"id":"x","name":"n","balance":-5,"color":"c","ownerType":"own","createdAt":"2025-03-14T09:30:05Z"}],
        "unknown_table":[1,2]})");
    EXPECT_TRUE(payload.rows<MonthFlagsRow>().empty());
    EXPECT_TRUE(payload.rows<TransactionsRow>().empty());
    ASSERT_EQ(payload.rows<ConfigRow>().size(), 1u);
    ASSERT_EQ(payload.rows<AccountsRow>().size(), 1u);
    // 2025-03-14T09:30:05Z in seconds, the unit of the rows, though a number in the JSON would be
    // read as milliseconds.
    EXPECT_EQ(payload.rows<AccountsRow>()[0].createdAt, 1741944605);
    EXPECT_EQ(payload.rows<AccountsRow>()[0].balance, -5);
}

TEST(PayloadJson, RefusesMissingOrMistypedMembersNamingTheRow) {
    // Everything an account needs except createdAt, which each case adds, spoils or leaves out.
    const std::string account = R"("id":"x","name":"n","balance":1,"color":"c","ownerType":"own")";
    // Rows are counted from 1, and the first bad one is reported: [{}, 3] names row 1, while a
    // good row before the 3 makes it row 2. 9223372036854775808 is one more than a signed 64-bit
    // integer holds, and 8640000000000001 is one millisecond past 100 million days from 1970. The
    // byte \xff is refused on reading, although the writer replaces such bytes.
    const struct {
        std::string json;
        std::string message;
    } cases[] = {
        {R"({"accounts":[{)" + account + R"(,"createdAt":null}]})",
         "Fila 1 de «accounts»: «createdAt» falta o no es una fecha"},
        {R"({"accounts":[{)" + account + R"(}]})", "«createdAt» falta"},
        {R"({"accounts":[{"id":"x","name":"n","balance":"1","color":"c","ownerType":"own","createdAt":0}]})",
         "«balance» falta o no es un número entero"},
        {R"({"accounts":[{"id":"x","name":"n","balance":1.5,"color":"c","ownerType":"own","createdAt":0}]})",
         "«balance» falta o no es un número entero"},
        {R"({"accounts":[{"id":"x","name":"n","balance":9223372036854775808,"color":"c","ownerType":"own","createdAt":0}]})",
         "«balance» falta o no es un número entero"},
        {R"({"accounts":[{"id":7,"name":"n","balance":1,"color":"c","ownerType":"own","createdAt":0}]})",
         "«id» falta o no es un texto"},
        {R"({"accounts":[{)" + account + R"(,"createdAt":"ayer"}]})", "«createdAt» falta o no es una fecha"},
        {R"({"accounts":[{)" + account + R"(,"createdAt":8640000000000001}]})", "«createdAt» falta o no es una fecha"},
        {R"({"accounts":[{}, 3]})", "Fila 1 de «accounts»"},
        {R"({"config":[{"key":"a","value":"b"}, 3]})", "Fila 2 de «config»: no es un objeto"},
        {R"({"config":{"key":"a"}})", "«config» no es una lista de filas"},
        {R"({"cards":[{"id":"c","name":"n","limit":1,"color":"c","monthlySpent":0,"nextPayment":0,"cutoffDay":1,)"
         R"("paymentDueDay":1,"lastReset":5,"createdAt":0}]})",
         "«lastReset» falta o no es un texto"},
        {R"({"recurring_charges":[{"id":"r","type":"fixed","description":"d","automatic":1,"category":"c",)"
         R"("monthlyAmount":1,"startDate":"2025-01-01","createdAt":0,"frequency":"monthly"}]})",
         "«automatic» falta o no es true ni false"},
        {"[1,2]", "no es un objeto JSON"},
        {"{\"config\":[", "no es JSON válido"},
        {"{\"config\":[{\"key\":\"\xff\",\"value\":\"v\"}]}", "no es JSON válido"},
    };
    for (const auto& c : cases) {
        try {
            decodePayload(c.json);
            // ADD_FAILURE records the failure without throwing, so the loop goes on to the next
            // case.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const BackupFormatException& e) {
            // The message is searched for and not compared whole, so a case may give just the part
            // that matters.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace lumarest
