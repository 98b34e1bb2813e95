#pragma once

#include "application/startup/app_bootstrap.h"
#include "domain/usecases/billing/card_refresh_result.h"
#include "domain/usecases/monthly/monthly_init_result.h"

namespace lumarest {

// What start-up stages 1 and 2 did, as `lumarest-cli init` prints it and the
// application lists what they skipped.
StageOutcome describeMonthlyInit(const MonthlyInitResult& result);
StageOutcome describeCardRefresh(const CardRefreshResult& result);

}  // namespace lumarest
