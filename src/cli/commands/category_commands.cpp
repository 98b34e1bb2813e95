// lumarest-cli category add|update|remove

#include <algorithm>

#include "cli/commands/commands.h"
#include "cli/commands/ledger_command.h"
#include "domain/entities/default_colors.h"
#include "domain/usecases/categories/category_use_cases.h"

namespace lumarest {
namespace {

// The category whose id, or else whose key, is the command's argument; or notFound.
Result<Category> storedCategory(LedgerCommand& cmd) {
    const std::string& ref = cmd.positional(0);
    // Both searches and the final dereference use iterators into this one list, so it has to
    // remain a named local that outlives them.
    const auto all = cmd.container().categoryRepositoryProvider().getAll();
    // Ids are searched through the whole list before any key is tried, so an id match wins
    // wherever it stands. With ref "food", a category whose id is "food" is chosen even if an
    // earlier one has the key "food". Both comparisons are exact, including case.
    const auto byId = std::find_if(all.begin(), all.end(), [&](const Category& k) { return k.id == ref; });
    const auto found = byId != all.end() ? byId : std::find_if(all.begin(), all.end(), [&](const Category& k) {
        return k.key == ref;
    });
    if (found == all.end()) return DomainFailure::notFound("Category", ref);
    return Result<Category>::success(*found);
}

// Key and label are dereferenced untested and so depend on the `required` list of the "add" entry.
// Type, icon and color fall back to defaults: without --type the category gets CategoryType::both.
int addCategory(LedgerCommand& cmd) {
    auto& c = cmd.container();
    const AddCategoryUseCase::Input input{
        .key = *cmd.trimmedOption("key"),
        .label = *cmd.trimmedOption("label"),
        .type = cmd.enumOption<CategoryType>("type").value_or(CategoryType::both),
        .icon = cmd.option("icon").value_or("\U0001F354"),
        .color = cmd.colorOption("color").value_or(std::string(kDefaultCategoryColor))};
    // As the callback draws the id, lastDrawnId() belongs in a later statement, once run is done.
    const auto result = cmd.run([&] { return c.addCategoryUseCaseProvider().call(input, cmd.newId()); });
    return cmd.finish(result, cmd.lastDrawnId());
}

// Only the options given overwrite the stored category; the others stay empty optionals and are
// skipped below. `category update food --label Comida` changes the label alone.
int updateCategory(LedgerCommand& cmd) {
    auto& c = cmd.container();
    const auto key = cmd.trimmedOption("key");
    const auto label = cmd.trimmedOption("label");
    const auto type = cmd.enumOption<CategoryType>("type");
    const auto icon = cmd.option("icon");
    const auto color = cmd.colorOption("color");
    return cmd.changeStored([&] { return storedCategory(cmd); }, [&](const Category& stored) {
        return c.updateCategoryUseCaseProvider().call(copyWith(stored, [&](Category& k) {
            // The id is left as stored while the key may change, so after a rename storedCategory
            // finds the category by its id or the new key, no longer by the old one.
            if (key) k.key = *key;
            if (label) k.label = *label;
            if (type) k.type = *type;
            if (icon) k.icon = *icon;
            if (color) k.color = *color;
        }));
    });
}

int removeCategory(LedgerCommand& cmd) {
    auto& c = cmd.container();
    // storedCategory accepts a key as well, so the id is taken from the category it found.
    return cmd.changeStored([&] { return storedCategory(cmd); },
                            [&](const Category& stored) { return c.removeCategoryUseCaseProvider().call(stored.id); });
}

}  // namespace

// The type names in the usage texts are written by hand, apart from the CategoryType parsing in
// the handlers, so a change to that enum has to be carried into both texts.
const SubcommandTable& categorySubcommands() {
    static const SubcommandTable kSubcommands = {
        {"add",
         {.usage = "category add --key KEY --label LABEL [--type both|expense|income] [--icon EMOJI] "
                   "[--color #rrggbb]",
          .options = {"key", "label", "type", "icon", "color"},
          .required = {"key", "label"},
          .run = addCategory}},
        {"update",
         {.usage = "category update ID|KEY [--key KEY] [--label LABEL] [--type both|expense|income] "
                   "[--icon EMOJI] [--color #rrggbb]",
          .positionals = 1,
          .options = {"key", "label", "type", "icon", "color"},
          .run = updateCategory}},
        {"remove", {.usage = "category remove ID|KEY", .positionals = 1, .run = removeCategory}},
    };
    return kSubcommands;
}

int categoryCommand(CliContext& context) { return runSubcommand(context, "category", categorySubcommands()); }

}  // namespace lumarest
