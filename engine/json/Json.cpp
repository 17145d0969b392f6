#include "engine/json/Json.h"

#include "engine/core/Log.h"

namespace engine::json {
namespace detail {
namespace {
// Main thread in practice; thread_local keeps a stray worker from mixing its path in.
thread_local std::string t_FailurePath;
}  // namespace

void NoteFailure(std::string segment) {
    t_FailurePath.insert(0, segment);
}

std::optional<Value> ParseText(std::string_view text) {
    t_FailurePath.clear();
    // Empty text is how an absent key reads: nothing to report.
    if (text.empty()) return std::nullopt;
    try {
        return Value::parse(text.begin(), text.end());
    } catch (const Value::exception& e) {
        Log::Warning(std::string("JSON: malformed text: ") + e.what());
        return std::nullopt;
    }
}

void LogMismatch() {
    std::string path = t_FailurePath;
    if (!path.empty() && path.front() == '.') path.erase(0, 1);
    std::string where = path.empty() ? std::string("the document") : "member " + path;
    Log::Warning("JSON: not read, " + where + " has the wrong type");
    t_FailurePath.clear();
}

}  // namespace detail

std::string Dump(const Value& j) {
    return j.dump(-1, ' ', false, Value::error_handler_t::replace);
}

std::optional<nlohmann::json> Parse(std::string_view text) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        Log::Warning(std::string("JSON: malformed document: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace engine::json
