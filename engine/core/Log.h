#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// The engine's log: written to stderr (unless muted) and kept in a bounded buffer that tests read.
class Log {
  public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    static const std::vector<LogEntry>& Entries();
    static bool Contains(std::string_view text, LogLevel level);
    static bool Contains(std::string_view text);
    static void Clear();
    // Quiet mode keeps the buffer but prints only warnings and errors (headless runs, tests).
    static void SetEcho(bool infoToStderr, bool warningsToStderr = true);
};

}  // namespace engine
