#pragma once
// The core's clock: the system's local time, formatted with the user's formats.
#include "tasks/ports.h"

namespace platform {

class LocaleClock : public tasks::Clock {
public:
    // The local reading with its UTC offset.
    tasks::Moment now() override;
    tasks::Moment format(const tasks::LocalTime& when) override;
    int utcOffsetMinutesAt(long long utcSecond) override;
    std::optional<tasks::LocalTime> readDate(const std::string& shortDate) override;
    tasks::TimeFormat timeFormat() override;
};

}  // namespace platform
