#pragma once
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Plain records to and from JSON text: members in declaration order, enumerations as integers,
// nested records inline, std::vector as arrays. Declare a record's fields once, after the type:
//
//     struct CPUData { int idAvatarCPU = 0; std::string nameCPU; };
//     PITCHSIDE_JSON_RECORD(CPUData, idAvatarCPU, nameCPU)
//
// (or PITCHSIDE_JSON_FRIEND inside the class body, for private fields and class templates), then
// engine::json::ToJson(record) and engine::json::FromJson<CPUData>(text). A type with its own
// format provides, in its namespace, the two functions the macros generate:
//     void PitchsideJsonWrite(engine::json::Value&, const T&);
//     bool PitchsideJsonRead(const engine::json::Value&, T&);   // false: wrong shape
namespace engine::json {

using Value = nlohmann::ordered_json;

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Names the member or index that failed, innermost first, for the log line.
void NoteFailure(std::string segment);

// A float written as the shortest decimal that reads back as the same float ("0.1", not
// "0.10000000149011612").
inline double ShortestFloat(float f) {
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    double d = 0;
    std::from_chars(buf, end, d);
    return d;
}

// An integer of type I from a JSON number that is whole and fits; false for anything else.
template <class I, class J>
bool ReadInteger(const J& j, I& out) {
    if (!j.is_number_integer()) return false;
    if (j.is_number_unsigned()) {
        auto u = j.template get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return false;
        out = static_cast<I>(u);
        return true;
    }
    auto s = j.template get<std::int64_t>();
    if constexpr (std::is_signed_v<I>) {
        if (s < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
            s > static_cast<std::int64_t>(std::numeric_limits<I>::max()))
            return false;
    } else {
        if (s < 0 ||
            static_cast<std::uint64_t>(s) > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
            return false;
    }
    out = static_cast<I>(s);
    return true;
}

}  // namespace detail

// An int from a JSON number (of either document type) that is whole and fits in an int.
template <class J>
bool ReadInt(const J& j, int& out) {
    return detail::ReadInteger(j, out);
}

template <class T>
void WriteValue(Value& j, const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        j = v;
    } else if constexpr (std::is_enum_v<T>) {
        j = static_cast<std::underlying_type_t<T>>(v);
    } else if constexpr (std::is_integral_v<T>) {
        j = v;
    } else if constexpr (std::is_same_v<T, float>) {
        // JSON has no NaN or infinity: written as null, which reads back as "keep the default".
        if (std::isfinite(v))
            j = detail::ShortestFloat(v);
        else
            j = nullptr;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (std::isfinite(v))
            j = static_cast<double>(v);
        else
            j = nullptr;
    } else if constexpr (std::is_same_v<T, std::string>) {
        j = v;
    } else if constexpr (detail::IsVector<T>::value) {
        j = Value::array();
        for (const auto& item : v) {
            Value e;
            WriteValue<typename T::value_type>(e, item);
            j.push_back(std::move(e));
        }
    } else {
        PitchsideJsonWrite(j, v);
    }
}

// False when `j` does not have the shape of T; `out` may then be partly written.
template <class T>
bool ReadValue(const Value& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!detail::ReadInteger(j, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return detail::ReadInteger(j, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (j.is_null()) return true;
        if (!j.is_number()) return false;
        out = static_cast<T>(j.get<double>());
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    } else if constexpr (detail::IsVector<T>::value) {
        if (!j.is_array()) return false;
        T items;
        items.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type item{};
            if (!ReadValue(j[i], item)) {
                detail::NoteFailure("[" + std::to_string(i) + "]");
                return false;
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    } else {
        return PitchsideJsonRead(j, out);
    }
}

namespace detail {

template <class T>
void WriteMember(Value& j, const char* name, const T& field) {
    WriteValue(j[name], field);
}

// An absent member keeps the record's default; a present one must have the field's shape.
template <class T>
bool ReadMember(const Value& j, const char* name, T& field) {
    auto it = j.find(name);
    if (it == j.end()) return true;
    if (ReadValue(*it, field)) return true;
    NoteFailure(std::string(".") + name);
    return false;
}

std::optional<Value> ParseText(std::string_view text);
void LogMismatch();

}  // namespace detail

// Compact text; invalid UTF-8 in strings is replaced rather than thrown.
std::string Dump(const Value& j);

// The JSON text of a record, a list, an enumeration (its integer: "1") or a scalar.
template <class T>
std::string ToJson(const T& v) {
    Value j;
    WriteValue(j, v);
    return Dump(j);
}

// Nothing parsed (nullopt) for empty or malformed text, text of another shape (a record needs an
// object) or a member of the wrong type; the reason is logged. Never throws.
template <class T>
std::optional<T> FromJson(std::string_view text) {
    std::optional<Value> doc = detail::ParseText(text);
    if (!doc) return std::nullopt;
    T value{};
    if (!ReadValue(*doc, value)) {
        detail::LogMismatch();
        return std::nullopt;
    }
    return value;
}

// Any JSON document (data files); nullopt, logged, when malformed. Empty text is malformed too.
std::optional<nlohmann::json> Parse(std::string_view text);

}  // namespace engine::json

// Field-list expansion: up to 64 fields per record.
#define PITCHSIDE_JSON_PARENS ()
#define PITCHSIDE_JSON_EXPAND(...) \
    PITCHSIDE_JSON_EXPAND3(        \
        PITCHSIDE_JSON_EXPAND3(PITCHSIDE_JSON_EXPAND3(PITCHSIDE_JSON_EXPAND3(__VA_ARGS__))))
#define PITCHSIDE_JSON_EXPAND3(...) \
    PITCHSIDE_JSON_EXPAND2(         \
        PITCHSIDE_JSON_EXPAND2(PITCHSIDE_JSON_EXPAND2(PITCHSIDE_JSON_EXPAND2(__VA_ARGS__))))
#define PITCHSIDE_JSON_EXPAND2(...) \
    PITCHSIDE_JSON_EXPAND1(         \
        PITCHSIDE_JSON_EXPAND1(PITCHSIDE_JSON_EXPAND1(PITCHSIDE_JSON_EXPAND1(__VA_ARGS__))))
#define PITCHSIDE_JSON_EXPAND1(...) __VA_ARGS__
#define PITCHSIDE_JSON_FOR_EACH(macro, ...) \
    __VA_OPT__(PITCHSIDE_JSON_EXPAND(PITCHSIDE_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define PITCHSIDE_JSON_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(PITCHSIDE_JSON_FOR_EACH_AGAIN PITCHSIDE_JSON_PARENS(macro, __VA_ARGS__))
#define PITCHSIDE_JSON_FOR_EACH_AGAIN() PITCHSIDE_JSON_FOR_EACH_STEP

#define PITCHSIDE_JSON_WRITE_FIELD(field) \
    ::engine::json::detail::WriteMember(pitchsideJson, #field, pitchsideRecord.field);
#define PITCHSIDE_JSON_READ_FIELD(field) \
    if (!::engine::json::detail::ReadMember(pitchsideJson, #field, pitchsideRecord.field)) return false;

#define PITCHSIDE_JSON_FUNCTIONS(prefix, Type, ...)                                                     \
    prefix void PitchsideJsonWrite(::engine::json::Value& pitchsideJson, const Type& pitchsideRecord) { \
        pitchsideJson = ::engine::json::Value::object();                                                \
        PITCHSIDE_JSON_FOR_EACH(PITCHSIDE_JSON_WRITE_FIELD, __VA_ARGS__)                                \
    }                                                                                                   \
    prefix bool PitchsideJsonRead(const ::engine::json::Value& pitchsideJson, Type& pitchsideRecord) {  \
        if (!pitchsideJson.is_object()) return false;                                                   \
        PITCHSIDE_JSON_FOR_EACH(PITCHSIDE_JSON_READ_FIELD, __VA_ARGS__)                                 \
        return true;                                                                                    \
    }

// At namespace scope, after the record (public fields).
#define PITCHSIDE_JSON_RECORD(Type, ...) PITCHSIDE_JSON_FUNCTIONS(inline, Type, __VA_ARGS__)
// Inside the class body: reaches private fields, works for class templates.
#define PITCHSIDE_JSON_FRIEND(Type, ...) PITCHSIDE_JSON_FUNCTIONS(friend, Type, __VA_ARGS__)
