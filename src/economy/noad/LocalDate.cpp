#include "economy/noad/LocalDate.h"

#include <fmt/format.h>

#include <chrono>

#include "framework/numbers/Util.h"

namespace Kestrel {

namespace {
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t kUnixEpochDayFromYearOne = 719162;
}  // namespace

std::string LocalDateText(int64_t currentSeconds) {
    // Floor division, so a time before midnight never rounds up into the next day.
    int64_t days = currentSeconds / 86400;
    if (currentSeconds % 86400 < 0) --days;
    using namespace std::chrono;
    const year_month_day date{sys_days{} + std::chrono::days{days - kUnixEpochDayFromYearOne}};
    return fmt::format("{:04}_{:02}_{:02}", int(date.year()), unsigned(date.month()), unsigned(date.day()));
}

std::string TodayText() {
    return LocalDateText(Util::CurrentSeconds());
}

}  // namespace Kestrel
