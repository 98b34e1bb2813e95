#include "screen_test_ledger.h"
#include "support/quick_test_setup.h"

using namespace lumarest::testing;

// The movement screens' QML cases: the ledger behind the screens as
// `testLedger` (each case resets it).
int main(int argc, char** argv) {
    return runQuickTests(argc, argv, "lumarest_movement_screens_qml", QUICK_TEST_SOURCE_DIR,
                         sharedByEveryFile<ScreenTestLedger>([](ScreenTestLedger& ledger, CaseContext& context) {
                             context.expose(QStringLiteral("testLedger"), &ledger);
                         }));
}
