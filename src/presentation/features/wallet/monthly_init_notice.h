#pragma once

#include <QString>

#include "domain/usecases/monthly/monthly_init_result.h"

namespace lumarest {

// The notice of "▶ Simular inicio de mes" for a run's result: the already-ran
// text, or the applied count and, when some were refused, the skipped charges.
QString monthlyInitNotice(const MonthlyInitResult& result);

}  // namespace lumarest
