#include "screen_test_ledger.h"
#include "support/quick_test_setup.h"

using namespace lumarest::testing;

// The import screen's QML cases: the ledger behind the screen as
// `testLedger` (each case resets it), and the import core's statement
// samples' folder as `importSamples`.
int main(int argc, char** argv) {
    return runQuickTests(argc, argv, "lumarest_import_screen_qml", QUICK_TEST_SOURCE_DIR,
                         sharedByEveryFile<ScreenTestLedger>([](ScreenTestLedger& ledger, CaseContext& context) {
                             context.expose(QStringLiteral("testLedger"), &ledger)
                                 .expose(QStringLiteral("importSamples"), QStringLiteral(LUMAREST_IMPORT_SAMPLES));
                         }));
}
