#include "support/quick_test_setup.h"

// The shell's, router's and shared widgets' QML cases, with what the
// application has: the Material style, the fonts and the Lumarest module.
int main(int argc, char** argv) {
    return lumarest::testing::runQuickTests(argc, argv, "lumarest_qml", QUICK_TEST_SOURCE_DIR);
}
