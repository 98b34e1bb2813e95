#pragma once

namespace lumarest {

// The whole application run: parses the command line, opens the container of
// shared objects over the data directory, shows Main.qml and starts up.
// Returns the process exit code.
int runLumarest(int argc, char** argv);

}  // namespace lumarest
