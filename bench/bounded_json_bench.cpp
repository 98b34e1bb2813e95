// What the depth and size checks cost when JSON from outside is read: a
// message of about 3 MiB (the newest transactions of the generated ledger as
// rows of a tool's answer, within the 4 MiB bound of an MCP message), read by
// the bounded reader in both modes, against nlohmann's own parse as the floor.

#include <benchmark/benchmark.h>

#include "domain/enums/enums.h"
#include "domain/repositories/repositories.h"
#include "open_ledger.h"
#include "platform/bounded_json.h"

namespace lumarest::bench {
namespace {

using Json = nlohmann::ordered_json;

const std::string& ledgerRowsMessage() {
    static const std::string text = [] {
        OpenLedger ledger;
        auto transactions =
            ledger.worker().run([&] { return ledger.container().transactionRepositoryProvider().getAll(); });
        Json rows = Json::array();
        for (const auto& t : transactions) {
            rows.push_back({{"type", nameOf(t.type)},
                            {"amount", t.amount.cents()},
                            {"category", t.category},
                            {"description", t.description},
                            {"date", t.date.format()},
                            {"account", t.account.value_or("")}});
            if (rows.size() == 20'000) break;
        }
        return Json{{"jsonrpc", "2.0"}, {"id", 1}, {"result", {{"transactions", std::move(rows)}}}}.dump();
    }();
    return text;
}

template <class Read>
void readMessage(benchmark::State& state, Read read) {
    const std::string& text = ledgerRowsMessage();
    for (auto _ : state) benchmark::DoNotOptimize(read(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["message_bytes"] = static_cast<double>(text.size());
}

void BM_ReadBoundedJson(benchmark::State& state) {
    readMessage(state, [](const std::string& text) { return readBoundedJson<Json>(text); });
}
BENCHMARK(BM_ReadBoundedJson)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ReadJsonMarkingTooDeep(benchmark::State& state) {
    readMessage(state, [](const std::string& text) { return readJsonMarkingTooDeep<Json>(text); });
}
BENCHMARK(BM_ReadJsonMarkingTooDeep)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The floor: the same text parsed with no bound at all.
void BM_FloorJsonParse(benchmark::State& state) {
    readMessage(state, [](const std::string& text) { return Json::parse(text, nullptr, false); });
}
BENCHMARK(BM_FloorJsonParse)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumarest::bench
