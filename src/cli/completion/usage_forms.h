#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lumarest {

// What a usage text says goes in one place: a placeholder such as "NAME",
// "ID|NAME" or "#rrggbb", or a fixed set of words such as "own|third".
struct UsageSlot {
    std::string placeholder{};
    std::vector<std::string> choices{};
};

// One way of typing a command, as a usage line writes it:
// "lumarest-cli [--data-dir DIR] account add --name NAME [--owner own|third] [--manual]".
struct UsageForm {
    std::string command{};
    std::vector<std::string> subcommands{};  // "add"; "list|create" gives two; none for a command without
    std::vector<UsageSlot> positionals{};
    std::map<std::string, std::optional<UsageSlot>> options{};  // "--name" and its value; a flag has none
};

// The forms of every "lumarest-cli ..." in `usage`: several per line when
// joined by " | ", brackets and quotes dropped, a parenthesised remark ignored.
std::vector<UsageForm> usageForms(const std::string& usage);

}  // namespace lumarest
