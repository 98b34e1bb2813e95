#pragma once

#include "domain/value_objects/date_only.h"

namespace lumarest {

// Time is injected so that every date rule can be tested on a fixed day.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Instant now() const = 0;
    // Today's date in the device's local time zone.
    virtual DateOnly today() const = 0;
};

class SystemClock final : public Clock {
public:
    Instant now() const override;
    DateOnly today() const override { return DateOnly::now(); }
};

// A clock standing still at one moment; `today` is that moment's UTC date unless given.
class FixedClock final : public Clock {
public:
    explicit FixedClock(Instant now) : now_(now), today_(DateOnly::fromInstantUtc(now)) {}
    FixedClock(Instant now, DateOnly today) : now_(now), today_(today) {}
    Instant now() const override { return now_; }
    DateOnly today() const override { return today_; }
    void set(Instant now, DateOnly today) {
        now_ = now;
        today_ = today;
    }

private:
    Instant now_;
    DateOnly today_;
};

}  // namespace lumarest
