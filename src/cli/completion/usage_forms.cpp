/*
 * Parses usage texts into forms that completion can match against. usageForms cuts each line at
 * every program name, tokensOf strips the notation, and formOf reads the tokens from left to
 * right: command, sub-commands, then options and positionals. Letter case carries meaning, because
 * words starting in lower case are typed literally and anything else is a placeholder, so the
 * wording of a usage text decides what is offered.
 */
#include "cli/completion/usage_forms.h"

#include <algorithm>
#include <sstream>

namespace lumarest {
namespace {

constexpr std::string_view kProgram = "lumarest-cli ";

// Empty parts are dropped, so repeated spaces produce no empty tokens.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

bool isOption(const std::string& token) { return token.starts_with("--"); }

// "own|third" and "add" are words to type; "NAME", "ID|NAME", "#rrggbb" stand for a value.
std::optional<std::vector<std::string>> wordsOf(const std::string& token) {
    const auto words = split(token, '|');
    // Every alternative must start with a to z: "own|third" passes, "ID|NAME" does not. The
    // emptiness test is needed because all_of is true for an empty list, which a lone "|" would
    // give.
    const bool allWords = !words.empty() && std::all_of(words.begin(), words.end(), [](const std::string& w) {
        return w[0] >= 'a' && w[0] <= 'z';
    });
    if (!allWords) return std::nullopt;
    return words;
}

UsageSlot slotOf(const std::string& token) {
    return {.placeholder = token, .choices = wordsOf(token).value_or(std::vector<std::string>{})};
}

std::vector<std::string> tokensOf(std::string form) {
    // The remark goes first, while its text is still in one piece; everything from the first " ("
    // to the end is cut.
    if (const auto remark = form.find(" ("); remark != std::string::npos) form.erase(remark);
    std::erase_if(form, [](char c) { return c == '[' || c == ']' || c == '\''; });
    return split(form, ' ');
}

std::optional<UsageForm> formOf(const std::string& text) {
    auto tokens = tokensOf(text);
    // Drops the option together with its DIR, which leaves the command as the first token.
    if (tokens.size() >= 2 && tokens[0] == "--data-dir") tokens.erase(tokens.begin(), tokens.begin() + 2);
    if (tokens.empty() || isOption(tokens[0])) return std::nullopt;
    UsageForm form{.command = tokens[0]};
    std::size_t i = 1;
    // A lower-case second token is taken as sub-commands; an upper-case one, as in "list TABLA",
    // is left for the loop as a positional.
    if (i < tokens.size() && !isOption(tokens[i])) {
        if (const auto words = wordsOf(tokens[i])) {
            form.subcommands = *words;
            ++i;
        }
    }
    for (; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        if (!isOption(token)) {
            form.positionals.push_back(slotOf(token));
            continue;
        }
        const auto names = split(token, '|');
        // A single option followed by a non-option token takes that token as its value. In
        // "--owner own|third --manual", --owner gets two choices and --manual is a flag. A
        // positional written straight after a flag would be read as the flag's value.
        const bool takesValue = names.size() == 1 && i + 1 < tokens.size() && !isOption(tokens[i + 1]);
        if (takesValue) {
            form.options[token] = slotOf(tokens[++i]);
        } else {
            for (const auto& name : names) form.options[name] = std::nullopt;
        }
    }
    return form;
}

}  // namespace

std::vector<UsageForm> usageForms(const std::string& usage) {
    std::vector<UsageForm> forms;
    for (const auto& line : split(usage, '\n')) {
        for (auto start = line.find(kProgram); start != std::string::npos;) {
            start += kProgram.size();
            const auto next = line.find(kProgram, start);
            std::string text = line.substr(start, next == std::string::npos ? std::string::npos : next - start);
            // When another form follows, the text ends with the " |" that joins them, which is cut
            // here. The last form on a line has no such joint and is kept whole.
            if (const auto bar = text.rfind(" |"); next != std::string::npos && bar != std::string::npos) text.erase(bar);
            if (auto form = formOf(text)) forms.push_back(std::move(*form));
            start = next;
        }
    }
    return forms;
}

}  // namespace lumarest
