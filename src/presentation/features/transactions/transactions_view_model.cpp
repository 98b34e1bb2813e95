/*
 * Keeps the transaction list model in step with the shared origin filter. start() subscribes to
 * filter changes and page requests, then opens a list. Opening one raises generation_, and its
 * first delivery, later changes and fetched pages pass through receive(), which drops results of
 * earlier generations. Choosing a filter entry just writes to the filter; its changed signal is
 * what reopens the list. The filter entries are rebuilt separately, from the live accounts and
 * cards.
 */
#include "presentation/features/transactions/transactions_view_model.h"

#include <QPointer>

#include <utility>

#include "application/providers/app_container.h"
#include "domain/repositories/repositories.h"
#include "domain/usecases/transactions/delete_transaction_use_case.h"

namespace lumarest {
namespace {

// A page fills a tall screen several times over and reads in well under a millisecond.
constexpr int kPageSize = 100;

// An empty filter text means no restriction, which the origin expresses as nullopt rather than as
// an empty string.
std::optional<std::string> part(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional<std::string>(text.toStdString());
}

}  // namespace

void TransactionsViewModel::start() {
    connect(context()->originFilter(), &OriginFilter::changed, this, [this] {
        openList();
        emit filterIndexChanged();
    });
    connect(&model_, &TransactionListModel::moreWanted, this, &TransactionsViewModel::fetchMore);
    openList();
    refreshFilterEntries();
    choices_.bind(container(), this, [this] {
        refreshFilterEntries();
        // Entries may have moved: with two accounts the first card is at 3, and a third account
        // pushes it to 4.
        emit filterIndexChanged();
    });
}

void TransactionsViewModel::openList() {
    const OriginFilter& filter = *context()->originFilter();
    // The captured copy marks this list's deliveries; once generation_ moves on, receive() no
    // longer accepts them.
    const int generation = ++generation_;
    firstOfGeneration_ = true;
    list_ = std::make_shared<LiveTransactionList>(
        worker(), TransactionListOrigin{part(filter.account()), part(filter.card())}, kPageSize,
        [self = QPointer<TransactionsViewModel>(this), generation](const LiveValue<Change>& value) {
            deliverTo(self, [generation, value](TransactionsViewModel& vm) mutable {
                if (auto* change = std::get_if<Change>(&value)) vm.receive(generation, std::move(*change));
                else vm.receive(generation, describeException(std::get<std::exception_ptr>(value)));
            });
        });
}

void TransactionsViewModel::fetchMore() {
    // The job shares ownership of the list, so openList can replace list_ while a fetch is
    // pending.
    calls().callSequence([list = list_] { return list->fetchMore(); },
                         [this, generation = generation_](CallOutcome<Change> outcome) {
                             // Cleared on failure too, so the view can ask again. After a filter
                             // change the flag is left alone, and the newer list's first change
                             // resets it through replace.
                             if (generation == generation_) model_.fetchEnded();
                             receive(generation, std::move(outcome));
                         });
}

void TransactionsViewModel::receive(int generation, CallOutcome<Change> outcome) {
    if (generation != generation_) return;  // a window since replaced
    if (auto* change = std::get_if<Change>(&outcome)) {
        // The exchange clears the flag as it reads it: the first change replaces the previous
        // list's rows, while later ones hold positions relative to the rows already shown.
        if (std::exchange(firstOfGeneration_, false)) model_.replace(std::move(*change));
        else model_.apply(std::move(*change));
        finishLoading({});
    } else {
        finishLoading(std::get<QString>(outcome));
    }
}

void TransactionsViewModel::refreshFilterEntries() {
    // Position 0 has neither account nor card, so it matches an unrestricted filter in
    // filterIndex().
    std::vector<FilterEntryRow> entries{{QStringLiteral("Todos"), {}, {}}};
    for (const Account& account : choices_.accounts()) {
        const QString name = QString::fromStdString(account.name);
        entries.push_back({QStringLiteral("🏦 ") + name, name, {}});
    }
    for (const Card& card : choices_.cards()) {
        const QString name = QString::fromStdString(card.name);
        entries.push_back({QStringLiteral("💳 ") + name, {}, name});
    }
    filterEntries_.show(std::move(entries));
}

int TransactionsViewModel::filterIndex() const {
    if (!context()) return 0;
    const OriginFilter& filter = *context()->originFilter();
    const auto& entries = filterEntries_.rows();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].account == filter.account() && entries[i].card == filter.card()) return static_cast<int>(i);
    return -1;
}

void TransactionsViewModel::chooseFilter(int index) {
    if (!context()) return;
    const auto& entries = filterEntries_.rows();
    const FilterEntryRow entry =
        index >= 0 && static_cast<std::size_t>(index) < entries.size() ? entries[static_cast<std::size_t>(index)] : FilterEntryRow{};
    context()->originFilter()->set(entry.account, entry.card);
}

void TransactionsViewModel::deleteTransaction(const QString& id) {
    if (!context()) return;
    // The id is converted to a string the job owns, so the job does not depend on the caller's
    // reference.
    perform([this, id = id.toStdString()] { return container().deleteTransactionUseCaseProvider().call(id); },
            [](const Unit&) {});
}

}  // namespace lumarest
