/*
 * Converts between calendar fields and a linear count of seconds, and reads the local time. Both
 * conversions go through a day number whose years start in March, which puts the leap day last.
 * Now asks the override first, if one is set, and otherwise the system clock.
 */
#include "engine/core/Clock.h"

#include <cstdio>
#include <ctime>

namespace engine {
namespace {
std::function<LocalDateTime()>& Override() {
    static std::function<LocalDateTime()> f;
    return f;
}
// Days from civil date (proleptic Gregorian), after H. Hinnant's public-domain algorithm.
int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
    // January and February count towards the previous year. 1970-01-01 becomes year 1969, era 4,
    // yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 gives day 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
}  // namespace

int64_t LocalDateTime::ToSerialSeconds() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
           hour * 3600 + minute * 60 + second;
}

LocalDateTime LocalDateTime::FromSerialSeconds(int64_t s) {
    // Rounds down rather than towards zero, so secs stays within 0..86399. For s = -1, z is -1 and
    // secs is 86399: 23:59:59 on the day before.
    int64_t z = (s >= 0 ? s : s - 86399) / 86400;
    int64_t secs = s - z * 86400;
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    LocalDateTime t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
    t.hour = static_cast<int>(secs / 3600);
    t.minute = static_cast<int>(secs % 3600 / 60);
    t.second = static_cast<int>(secs % 60);
    return t;
}

std::string LocalDateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

bool LocalDateTime::TryParse(const std::string& text, LocalDateTime& out) {
    LocalDateTime t;
    int n = 0;
    // %n stores how many characters were read; comparing it with the length rejects trailing text.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                    &t.second, &n) != 6 ||
        n != static_cast<int>(text.size()))
        return false;
    // Second 60 passes because a tm may carry a leap second.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 ||
        t.second > 60 || t.hour < 0 || t.minute < 0 || t.second < 0)
        return false;
    // Written only after every check, so a failed parse leaves the caller's value alone.
    out = t;
    return true;
}

LocalDateTime WallClock::Now() {
    if (Override()) return Override()();
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void WallClock::SetOverride(std::function<LocalDateTime()> now) {
    Override() = std::move(now);
}
void WallClock::ClearOverride() {
    Override() = nullptr;
}

}  // namespace engine
