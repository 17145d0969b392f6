/*
 * Collects log lines in one process-wide buffer and echoes them to stderr according to two
 * switches. Muting affects only the echo, so searches still find muted lines.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
constexpr size_t kMaxEntries = 4096;
// Never destroyed: stores and services closed at exit still log what they do.
std::vector<LogEntry>& Buffer() {
    static auto* entries = new std::vector<LogEntry>;
    return *entries;
}
bool g_EchoInfo = true;
bool g_EchoWarnings = true;
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& buf = Buffer();
    // At 4096 entries the oldest 2048 are dropped together, leaving 2049 after the new line, so
    // the costly shift is rare.
    if (buf.size() >= kMaxEntries) buf.erase(buf.begin(), buf.begin() + kMaxEntries / 2);
    buf.push_back({level, std::string(text)});
    bool echo = level == LogLevel::Info ? g_EchoInfo : g_EchoWarnings;
    if (echo) {
        // Indexed by the LogLevel value, so the order must match the enum.
        static const char* names[] = {"info", "warning", "error"};
        std::fprintf(stderr, "[%s] %.*s\n", names[static_cast<int>(level)], static_cast<int>(text.size()),
                     text.data());
    }
}

// Returns the live buffer: a later Write or Clear can invalidate iterators into it.
const std::vector<LogEntry>& Log::Entries() {
    return Buffer();
}

bool Log::Contains(std::string_view text, LogLevel level) {
    for (const auto& e : Buffer())
        if (e.level == level && e.text.find(text) != std::string::npos) return true;
    return false;
}

bool Log::Contains(std::string_view text) {
    for (const auto& e : Buffer())
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

void Log::Clear() {
    Buffer().clear();
}

void Log::SetEcho(bool infoToStderr, bool warningsToStderr) {
    g_EchoInfo = infoToStderr;
    g_EchoWarnings = warningsToStderr;
}

}  // namespace engine
