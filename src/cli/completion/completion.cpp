/*
 * Works out what may complete a half-typed command line by matching the words before the last one
 * against the forms parsed from the command's usage text. Completer settles the position step by
 * step: data directory, command, sub-command, option value, positional argument and, failing
 * those, the remaining options. It mostly ignores what the last word holds; completionCandidates
 * filters by that prefix afterwards. Account and card names come through the reader callback,
 * which is called only when a slot asks for such a name, so other completions read no ledger.
 */
#include "cli/completion/completion.h"

#include <algorithm>
#include <map>

#include "application/queries/table_listing.h"
#include "application/settings/config_keys.h"
#include "cli/completion/usage_forms.h"
#include "cli/help/command_help.h"

namespace lumarest {
namespace {

// Options whose value names an account or a card.
const std::map<std::string, LedgerNames> kOptionNames = {
    {"--account", LedgerNames::accounts},
    {"--from", LedgerNames::accounts},
    {"--to", LedgerNames::accounts},
    {"--card", LedgerNames::cards},
};
// Commands whose ID|NAME argument names an account or a card.
const std::map<std::string, LedgerNames> kCommandNames = {
    {"account", LedgerNames::accounts},
    {"card", LedgerNames::cards},
};

std::vector<std::string> configKeyNames() {
    std::vector<std::string> names;
    for (const auto key : configKeys()) names.emplace_back(key);
    return names;
}

// Keeps first-seen order; several forms of one command often repeat an option or sub-command.
void addUnique(std::vector<std::string>& list, const std::string& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

class Completer {
public:
    // Needs at least one word, since the last is split off as the one being completed;
    // completionCandidates returns early on an empty list. The reader is kept by reference and
    // must outlive this object.
    Completer(const std::vector<std::string>& words, const LedgerNameReader& readNames)
        : typed_(words.begin(), words.end() - 1), current_(words.back()), readNames_(readNames) {}

    std::vector<std::string> candidates() {
        std::size_t i = 0;
        // --data-dir is recognised only as the first word, and its value shifts the command to
        // index 2. The directory is kept so that names are later read from that ledger.
        if (!typed_.empty() && typed_[0] == "--data-dir") {
            if (typed_.size() == 1) return {};  // the directory itself
            dataDirectory_ = typed_[1];
            i = 2;
        }
        // Every earlier word is used up, so the command itself is being typed. --data-dir is
        // offered only when nothing precedes it.
        if (i == typed_.size()) {
            auto names = commandNames();
            for (const char* option : {"--help", "--version"}) names.emplace_back(option);
            if (i == 0) names.emplace_back("--data-dir");
            return names;
        }
        const std::string& command = typed_[i];
        const std::vector<std::string> rest(typed_.begin() + static_cast<std::ptrdiff_t>(i) + 1, typed_.end());
        if (command == "help") return rest.empty() ? commandNames() : std::vector<std::string>{};
        return argumentsOf(command, rest);
    }

private:
    std::vector<std::string> argumentsOf(const std::string& command, std::vector<std::string> rest) {
        std::vector<UsageForm> forms;
        // A usage text can show forms of other commands, which are dropped. A command without a
        // help entry still gets one generic form whose placeholder, ARGUMENTOS, yields no
        // candidates.
        for (auto& form : usageForms(helpOf(command).usage))
            if (form.command == command) forms.push_back(std::move(form));
        const bool hasSubcommands = std::any_of(forms.begin(), forms.end(), [](const UsageForm& f) {
            return !f.subcommands.empty();
        });
        if (hasSubcommands) {
            std::vector<std::string> subcommands;
            if (rest.empty()) {
                for (const auto& form : forms)
                    for (const auto& name : form.subcommands) addUnique(subcommands, name);
                subcommands.emplace_back("--help");
                return subcommands;
            }
            // A group may also have a form without a sub-command ("import FILE ..."):
            // a first word that names no sub-command is that form's.
            const auto names = [&](const UsageForm& f) {
                return std::find(f.subcommands.begin(), f.subcommands.end(), rest[0]) != f.subcommands.end();
            };
            const bool named = std::any_of(forms.begin(), forms.end(), names);
            // When the first word names a sub-command, only its forms stay, and the word is
            // removed so that it is not counted as a positional. Otherwise only forms without
            // sub-commands stay; for "tx foo" that leaves none, and --help is the sole candidate.
            std::erase_if(forms, [&](const UsageForm& f) { return named ? !names(f) : !f.subcommands.empty(); });
            if (named) rest.erase(rest.begin());
        }

        // The result has three states: nullptr for a word that is no option here, a pointer to an
        // empty optional for a flag, and a pointer to a slot for an option with a value. It points
        // into forms, which must not change from here on.
        const auto optionSlot = [&](const std::string& name) -> const std::optional<UsageSlot>* {
            for (const auto& form : forms)
                if (const auto found = form.options.find(name); found != form.options.end()) return &found->second;
            return nullptr;
        };
        // The value of an option just typed.
        if (!rest.empty()) {
            const auto* slot = optionSlot(rest.back());
            if (slot && *slot) return valuesOf(**slot, kOptionNames, rest.back());
        }
        // The positional arguments typed so far, option values skipped.
        std::size_t positionals = 0;
        std::vector<std::string> used;
        // For "--amount 5 abc" the option is recorded as used, the extra step skips 5, and abc
        // counts as the first positional.
        for (std::size_t k = 0; k < rest.size(); ++k) {
            const auto* slot = optionSlot(rest[k]);
            if (slot) {
                used.push_back(rest[k]);
                if (*slot) ++k;
            } else {
                ++positionals;
            }
        }
        // The first form that still has a positional at this index decides, even if it yields
        // nothing, so free text such as a rule's TEXT does not bring up options. A leading dash
        // skips this step.
        if (!current_.starts_with("-"))
            for (const auto& form : forms)
                if (positionals < form.positionals.size())
                    return valuesOf(form.positionals[positionals], kCommandNames, command);

        // Options already typed are left out.
        std::vector<std::string> options;
        for (const auto& form : forms)
            for (const auto& [name, slot] : form.options)
                if (std::find(used.begin(), used.end(), name) == used.end()) addUnique(options, name);
        options.emplace_back("--help");
        return options;
    }

    // Fixed words win over placeholders. For names, the key is the option just typed or the
    // command, and the suffix test accepts both NAME and ID|NAME: "--card" with NAME reads the
    // cards. Any other placeholder gives no candidates.
    std::vector<std::string> valuesOf(const UsageSlot& slot, const std::map<std::string, LedgerNames>& namedBy,
                                      const std::string& key) {
        if (!slot.choices.empty()) return slot.choices;
        if (slot.placeholder == "TABLA") return ledgerTableNames();
        if (slot.placeholder == "CLAVE") return configKeyNames();
        const auto names = namedBy.find(key);
        if (names != namedBy.end() && slot.placeholder.ends_with("NAME")) return readNames_(names->second, dataDirectory_);
        return {};
    }

    std::vector<std::string> typed_;
    std::string current_;
    const LedgerNameReader& readNames_;
    std::optional<std::filesystem::path> dataDirectory_;
};

}  // namespace

std::vector<std::string> completionCandidates(const std::vector<std::string>& words, const LedgerNameReader& readNames) {
    if (words.empty()) return {};
    const std::string& current = words.back();
    auto candidates = Completer(words, readNames).candidates();
    // An empty last word is a prefix of everything, so it keeps the whole list.
    std::erase_if(candidates, [&](const std::string& c) { return !c.starts_with(current); });
    return candidates;
}

}  // namespace lumarest
