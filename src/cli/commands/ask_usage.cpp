#include "cli/commands/commands.h"

namespace lumarest {

// Apart from ask_command.cpp, which runs in lumarest-cli's remote module: the
// help, in the program itself, shows it too.
const char* const kAskUsage = "uso: lumarest-cli ask 'PREGUNTA'";

}  // namespace lumarest
