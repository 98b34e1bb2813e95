// Compiled by the tests "<program>_sees_no_data" with the include directories
// of the front end or of lumarest-cli, and meant to stop at the second
// include: above the core, application headers are found and data's are not.
#include "application/ledger/ledger_worker.h"
#include "data/database/app_database.h"
