#pragma once
#include <chrono>
#include <functional>
#include <string>

namespace engine {

// Local calendar time as the game sees it.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    // Seconds since 1970-01-01 00:00 of this local time taken as if it were UTC (a plain day count;
    // differences between two values are exact whatever the time zone).
    int64_t ToSerialSeconds() const;
    static LocalDateTime FromSerialSeconds(int64_t s);
    // "yyyy-MM-dd HH:mm:ss"
    std::string ToString() const;
    // Parses the form ToString writes; false on anything else.
    static bool TryParse(const std::string& text, LocalDateTime& out);
    bool operator==(const LocalDateTime&) const = default;
};

// The wall clock, injectable so tests can move time.
class WallClock {
  public:
    static LocalDateTime Now();
    static void SetOverride(std::function<LocalDateTime()> now);
    static void ClearOverride();
};

}  // namespace engine
