#pragma once

#include <string>

#include "domain/usecases/monthly/monthly_init_result.h"

namespace lumarest {

// What start-up stages 1 and 2 did, as `lumarest-cli init` prints it.
std::string describeMonthlyInit(const MonthlyInitResult& result);
std::string describeCardRefresh(int cardsRefreshed);

}  // namespace lumarest
