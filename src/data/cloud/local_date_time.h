#pragma once

#include "data/backup/oauth_tokens.h"
#include "domain/value_objects/date_only.h"

namespace lumarest {

// The device's wall-clock reading at `moment`, in its current time zone: the
// form token expiry is kept and compared in.
LocalDateTime localDateTimeOf(Instant moment);

}  // namespace lumarest
