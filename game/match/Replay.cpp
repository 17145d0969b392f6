/*
 * Turns a replay into bytes and back, and keeps a folder of them. A file is one line of JSON
 * followed by a binary body in which runs of equal frames are stored as differences from the
 * record before. Decoding checks identity and version, then the header values, then the body's
 * size and hash, and only then expands the frames. Failures come back as an empty result with a
 * message in `error`, or as a logged warning when saving. Encoder and decoder must change
 * together, along with the format version.
 */
#include "game/match/Replay.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "game/common/Enums.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace replay {
namespace {

// A damaged body is told from a truncated one, and neither is played.
uint32_t Fnv1a(std::string_view bytes) {
    // Bytes are taken as unsigned so those from 0x80 up are not sign-extended, and the product
    // wraps modulo 2^32, which keeps the hash equal across platforms.
    uint32_t h = 2166136261u;
    for (unsigned char c : bytes) h = (h ^ c) * 16777619u;
    return h;
}

// Seven bits per byte, lowest first, with the high bit set while more follow: 300 becomes AC 02,
// and values below 128 take one byte.
void PutVarint(std::string& out, uint32_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

// Writes the lowest byte first whatever the machine's own order, so 0x0102 becomes 02 01.
// Reader::LE is its inverse.
template <class T>
void PutLE(std::string& out, T v) {
    for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A cursor over the body whose failure sticks: a read past the end returns zero and clears `ok`,
// which no read sets again. A caller can therefore read a whole record and test `ok` once, before
// using the values.
struct Reader {
    std::string_view data;
    size_t at = 0;
    bool ok = true;
    uint32_t Varint() {
        uint32_t v = 0;
        // Five bytes (shifts 0 to 28) cover 32 bits; a fifth byte that still asks for more is a
        // failure.
        for (int shift = 0; shift < 35; shift += 7) {
            if (at >= data.size()) return ok = false, 0;
            auto b = static_cast<unsigned char>(data[at++]);
            v |= static_cast<uint32_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        return ok = false, 0;
    }
    template <class T>
    T LE() {
        // `at` never passes the end, so this subtraction cannot wrap.
        if (data.size() - at < sizeof(T)) return ok = false, T{};
        T v = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            v |= static_cast<T>(static_cast<unsigned char>(data[at++])) << (8 * i);
        return v;
    }
};

// Each record: how many frames it repeats for, a byte telling which fields differ from the record
// before, then those fields. A player's time steps differ every frame, their controls seldom.
enum : uint8_t { HAS_DT = 1, HAS_SIDE0 = 2, HAS_SIDE1 = 4 };

std::string EncodeBody(const std::vector<Frame>& frames) {
    std::string body;
    // The first record is a difference too, from a default Frame; Decode starts from the same one,
    // so changing Frame's defaults changes what existing files mean.
    Frame last;
    for (size_t i = 0; i < frames.size();) {
        size_t run = 1;
        while (i + run < frames.size() && frames[i + run] == frames[i]) ++run;
        const Frame& f = frames[i];
        // Stored as its bit pattern, so no rounding through text can alter the time step.
        const uint32_t dt = std::bit_cast<uint32_t>(f.dt);
        const uint8_t mask = static_cast<uint8_t>((dt != std::bit_cast<uint32_t>(last.dt) ? HAS_DT : 0) |
                                                  (f.input[0] != last.input[0] ? HAS_SIDE0 : 0) |
                                                  (f.input[1] != last.input[1] ? HAS_SIDE1 : 0));
        // Three equal frames that differ from the record before in dt alone take 1 + 1 + 4 = 6
        // bytes.
        PutVarint(body, static_cast<uint32_t>(run));
        body.push_back(static_cast<char>(mask));
        if (mask & HAS_DT) PutLE(body, dt);
        if (mask & HAS_SIDE0) PutLE(body, f.input[0]);
        if (mask & HAS_SIDE1) PutLE(body, f.input[1]);
        last = f;
        i += run;
    }
    return body;
}

Json OutcomeJson(const Outcome& o) {
    Json goals = Json::array();
    for (const Goal& g : o.goals) goals.push_back({{"frame", g.frame}, {"side", g.side}});
    return {{"score", {o.score[0], o.score[1]}},
            {"goals", goals},
            {"positions", std::vector<float>(std::begin(o.positions), std::end(o.positions))}};
}

// A number of type T, or an exception: a damaged file must never reach a conversion that the value
// does not fit.
template <class T>
T Number(const Json& v) {
    if constexpr (std::is_integral_v<T>) {
        T out{};
        if (!engine::json::detail::ReadInteger(v, out))
            throw std::runtime_error("not a whole number in range");
        return out;
    } else {
        // Anything that is not a number becomes NaN and fails the same test. The range check
        // matters for float: 1e39 is a finite double but does not fit.
        const double d = v.is_number() ? v.get<double>() : std::nan("");
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<T>::max())
            throw std::runtime_error("not a number in range");
        return static_cast<T>(d);
    }
}

template <class T>
std::vector<T> Numbers(const Json& v) {
    if (!v.is_array()) throw std::runtime_error("not a list");
    std::vector<T> out;
    for (const Json& e : v) out.push_back(Number<T>(e));
    return out;
}

// Missing keys throw from at(), wrong types from Number and Numbers; Decode catches them all.
Outcome OutcomeFrom(const Json& j) {
    Outcome o;
    auto score = Numbers<int>(j.at("score"));
    if (score.size() != 2) throw std::runtime_error("score");
    o.score[0] = score[0];
    o.score[1] = score[1];
    for (const auto& g : j.at("goals"))
        o.goals.push_back({Number<int>(g.at("frame")), Number<int>(g.at("side"))});
    auto pos = Numbers<float>(j.at("positions"));
    // Checked before the copy, because std::copy does not know how much room the target has.
    if (pos.size() != 6) throw std::runtime_error("positions");
    std::copy(pos.begin(), pos.end(), o.positions);
    return o;
}

}  // namespace

std::string Encode(const Replay& r) {
    const Header& h = r.header;
    // Encoded first, since the header carries its size and hash.
    const std::string body = EncodeBody(r.frames);
    Json j = {{"format", FORMAT_NAME},
              {"version", FORMAT_VERSION},
              {"game", h.game},
              {"recorded", h.recorded},
              // As a string: JSON readers elsewhere lose the low bits of a 64-bit number.
              {"seed", std::to_string(h.seed)},
              {"fixedAccumulator", h.fixedAccumulator},
              {"gameTime", h.gameTime},
              {"mode", h.mode},
              {"level", h.level},
              {"head", h.head},
              {"shoe", h.shoe},
              {"ball", h.ball},
              {"stadium", h.stadium},
              {"skills", h.skills},
              {"playerField", h.playerField},
              {"cpuData", h.cpuData},
              {"versus", h.versus},
              {"humanSides", h.humanSides},
              {"outcome", OutcomeJson(h.outcome)},
              {"frames", r.frames.size()},
              {"bodyBytes", body.size()},
              {"bodyHash", Fnv1a(body)}};
    // dump() without indentation writes a single line and escapes line breaks inside strings, so
    // the first newline in the file always ends the header. Newline bytes in the body do no harm.
    return j.dump() + "\n" + body;
}

std::optional<Replay> Decode(std::string_view bytes, const std::string& gameVersion, std::string& error) {
    const size_t eol = bytes.find('\n');
    if (eol == std::string_view::npos) {
        error = "not a replay file (no header line)";
        return std::nullopt;
    }
    // Parsing without exceptions gives a discarded value on bad JSON, which is not an object and
    // so falls into the test below.
    Json j = Json::parse(bytes.substr(0, eol), nullptr, false);
    const auto format = j.is_object() ? j.find("format") : j.end();
    if (j.is_discarded() || !j.is_object() || format == j.end() || !format->is_string() ||
        *format != FORMAT_NAME) {
        error = "not a replay file";
        return std::nullopt;
    }
    Replay r;
    Header& h = r.header;
    try {
        const int version = Number<int>(j.at("version"));
        h.game = j.at("game").get<std::string>();
        // Compared before the other fields are read, so a replay from a different version gets
        // this message and not one about a damaged header.
        if (version != FORMAT_VERSION || h.game != gameVersion) {
            error = "this replay was recorded by version " + h.game + " of the game (replay format " +
                    std::to_string(version) + "); this is version " + gameVersion +
                    " and plays only its own replays";
            return std::nullopt;
        }
        // The one field that may be absent; the others throw when missing.
        h.recorded = j.value("recorded", "");
        // stoull throws when the text does not start with a number or the number is too large, and
        // the catch below reports it.
        h.seed = std::stoull(j.at("seed").get<std::string>());
        h.fixedAccumulator = Number<float>(j.at("fixedAccumulator"));
        h.gameTime = Number<int>(j.at("gameTime"));
        h.mode = Number<int>(j.at("mode"));
        h.level = Number<int>(j.at("level"));
        h.head = Number<int>(j.at("head"));
        h.shoe = Number<int>(j.at("shoe"));
        h.ball = Number<int>(j.at("ball"));
        h.stadium = Number<int>(j.at("stadium"));
        h.skills = j.at("skills").get<std::string>();
        h.playerField = Number<int>(j.at("playerField"));
        h.cpuData = j.at("cpuData").get<std::string>();
        h.versus = j.at("versus").get<std::string>();
        h.humanSides = Number<int>(j.at("humanSides"));
        h.outcome = OutcomeFrom(j.at("outcome"));
        // Values no match of ours starts from: not played.
        const bool sane = h.gameTime >= 1 && h.gameTime <= 3600 && h.mode >= 0 &&
                          h.mode <= static_cast<int>(GameMode::Versus) && h.level >= 0 && h.level <= 8 &&
                          h.head >= 0 && h.shoe >= 0 && h.ball >= 0 && h.stadium >= 0 && h.humanSides >= 0 &&
                          h.humanSides <= 3 && h.fixedAccumulator >= 0 && h.fixedAccumulator < 1;
        // Joins missing and mistyped fields in the same header error.
        if (!sane) throw std::runtime_error("out of range");
        const auto frames = Number<uint64_t>(j.at("frames"));
        const auto bodyBytes = Number<uint64_t>(j.at("bodyBytes"));
        const auto hash = Number<uint32_t>(j.at("bodyHash"));
        std::string_view body = bytes.substr(eol + 1);
        // Tested before the hash: a cut body would fail the hash as well and be reported as
        // damaged.
        if (body.size() < bodyBytes) {
            error = "the replay file is truncated";
            return std::nullopt;
        }
        if (body.size() > bodyBytes || Fnv1a(body) != hash) {
            error = "the replay file is damaged";
            return std::nullopt;
        }
        Reader in{body};
        // Kept across records, so a field whose mask bit is clear holds its earlier value.
        Frame f;
        while (in.ok && in.at < body.size()) {
            const uint32_t run = in.Varint();
            const uint8_t mask = in.LE<uint8_t>();
            if (mask & HAS_DT) f.dt = std::bit_cast<float>(in.LE<uint32_t>());
            if (mask & HAS_SIDE0) f.input[0] = in.LE<uint16_t>();
            if (mask & HAS_SIDE1) f.input[1] = in.LE<uint16_t>();
            // Each run is held to the frames still owed: with 100 announced and 90 decoded, a run
            // of 11 is refused. This also keeps the subtraction from wrapping. The negated dt test
            // turns away NaN, for which both comparisons are false.
            if (!in.ok || run == 0 || run > frames - r.frames.size() || mask > 7 ||
                !(f.dt >= 0 && f.dt <= 1)) {
                in.ok = false;
                break;
            }
            r.frames.insert(r.frames.end(), run, f);
        }
        // Catches a body that is used up before the announced number of frames is reached.
        if (!in.ok || r.frames.size() != frames) {
            error = "the replay file is damaged";
            return std::nullopt;
        }
    } catch (const std::exception&) {
        error = "the replay file's header is damaged";
        return std::nullopt;
    }
    return r;
}

std::optional<Replay> Load(const std::string& path, const std::string& gameVersion, std::string& error) {
    // Binary mode matters: text mode on Windows would alter bytes of the body that look like line
    // ends.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    std::ostringstream bytes;
    // An empty file arrives in Decode as an empty string and is refused for lack of a header line.
    bytes << in.rdbuf();
    return Decode(bytes.str(), gameVersion, error);
}

std::vector<std::string> ListFolder(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    // A missing or unreadable folder sets `ec` and yields an empty list instead of an exception.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == FILE_EXTENSION)
            files.push_back(it->path().string());
    // Names start with the time they were recorded, so the name order is the age order.
    std::sort(files.begin(), files.end());
    return files;
}

// Returns the path written, or an empty string after logging why nothing was saved.
std::string SaveToFolder(const Replay& replay, const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        engine::Log::Warning("replay not saved: cannot make " + folder + " (" + ec.message() + ")");
        return {};
    }
    static int sequence = 0;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    char name[64];
    // Zero padding gives the numbers a fixed width, so sorting names as text sorts them by time,
    // which ListFolder relies on. The sequence number separates saves made within the same
    // millisecond.
    std::snprintf(name, sizeof name, "match-%013lld-%04d%s", static_cast<long long>(ms), sequence++ % 10000,
                  FILE_EXTENSION);
    const fs::path path = fs::path(folder) / name;
    // Written beside and renamed, so a crash never leaves half a replay under the real name.
    const fs::path part = path.string() + ".part";
    {
        // The enclosing block closes the file before the rename, which Windows would refuse on an
        // open one.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        const std::string bytes = Encode(replay);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            engine::Log::Warning("replay not saved: cannot write " + part.string());
            fs::remove(part, ec);
            return {};
        }
    }
    // Until now the name ended in .part, which ListFolder passes over, so an unfinished file is
    // never listed.
    fs::rename(part, path, ec);
    if (ec) {
        engine::Log::Warning("replay not saved: " + ec.message());
        return {};
    }
    auto files = ListFolder(folder);
    // Deletes the oldest beyond KEEP_FILES, the new file included in the count: were the limit 10,
    // 12 files would lose indices 0 and 1. Adding on the left avoids the unsigned wrap that size()
    // - KEEP_FILES would give with few files.
    for (size_t i = 0; i + KEEP_FILES < files.size(); ++i) fs::remove(files[i], ec);
    return path.string();
}

}  // namespace replay
