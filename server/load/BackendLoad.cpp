// pitchside-backend-load: simulated players against running backends. Each player is a thread with
// its own keep-alive connection and plays rounds of login, rename, user data (own write, another
// player's read) and statistics (write, read), bounded by a number of rounds and a time limit, with
// an optional pause after each request and an optional ramp that spreads the players' starts.
// Prints requests per second and latency percentiles; exits 1 if any request failed.
#include <httplib.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

struct Target {
    std::string host;
    int port = 0;
};

bool ParseTarget(const std::string& url, Target& t) {
    std::string rest = url;
    if (rest.rfind("http://", 0) == 0) rest = rest.substr(7);
    size_t colon = rest.rfind(':');
    if (colon == std::string::npos) return false;
    t.host = rest.substr(0, colon);
    // stoi throws when the port has no leading number or exceeds int; both become a plain false,
    // which main reports as a bad target.
    try {
        t.port = std::stoi(rest.substr(colon + 1));
    } catch (...) {
        return false;
    }
    return true;
}

// Shared by all players. The mutex guards the vector and the string, while errors is atomic so
// that counting a failure needs no lock. main reads the plain fields only after joining the
// threads.
struct Results {
    std::mutex mutex;
    std::vector<double> latenciesMs;
    std::atomic<long> errors{0};
    std::string firstError;
};

class Player {
  public:
    Player(int index, const Target& target, Results& results, int thinkMs)
        : m_Index(index), m_ThinkMs(thinkMs), m_Client(target.host, target.port), m_Results(results) {
        m_Client.set_keep_alive(true);
        // Without this, Nagle's algorithm could hold back small writes and the delay would show up
        // in the measured latencies.
        m_Client.set_tcp_nodelay(true);
        m_Client.set_connection_timeout(5);
        m_Client.set_read_timeout(10);
    }

    // One round; the ids of the accounts seen so far let a player read another's public record.
    void Round(int round, const std::vector<std::string>& others) {
        // The custom id depends only on the player's index, so each round, and a later run, logs
        // in under the same id.
        json login =
            Send("POST", "/v1/login",
                 json{{"titleId", "LOADTEST"}, {"customId", "load-player-" + std::to_string(m_Index)}});
        // A failed login comes back as an empty object and an unparsable reply as a discarded
        // value; contains is false for both, so the other five requests of the round are skipped.
        if (!login.contains("sessionToken")) return;
        m_Token = login["sessionToken"].get<std::string>();
        m_Account = login["accountId"].get<std::string>();
        Send("PUT", "/v1/account/display-name",
             json{{"displayName", "Player " + std::to_string(m_Index) + "-" + std::to_string(round)}});
        json info = {{"idAvatar", round % 8}, {"numOfWin", round}, {"numOfLose", 0}, {"userScore", 0}};
        // The record is dumped to text first, so USER_INFO travels as a JSON string inside the
        // JSON body, not as a nested object.
        Send("PUT", "/v1/user-data", json{{"data", {{"USER_INFO", info.dump()}}}, {"permission", "public"}});
        const std::string& other = others.empty() ? m_Account : others[(m_Index + round) % others.size()];
        Send("GET", "/v1/user-data/" + (other.empty() ? m_Account : other), {});
        // The braces build an array holding one object, with the round number as the value of
        // wins.
        Send("PUT", "/v1/statistics", json{{"statistics", {{{"name", "wins"}, {"value", round}}}}});
        Send("GET", "/v1/statistics?names=wins", {});
    }

    const std::string& account() const { return m_Account; }

  private:
    // Sends one request and returns the parsed reply, or an empty object on failure. Once a login
    // has succeeded its token goes with each later request, including the next round's login.
    json Send(const std::string& method, const std::string& path, const json& body) {
        httplib::Headers headers;
        if (!m_Token.empty()) headers.emplace("Authorization", "Bearer " + m_Token);
        auto start = Clock::now();
        httplib::Result r = method == "GET"   ? m_Client.Get(path, headers)
                            : method == "PUT" ? m_Client.Put(path, headers, body.dump(), "application/json")
                                              : m_Client.Post(path, headers, body.dump(), "application/json");
        // Taken before the think pause, so the pause lowers the request rate but not the
        // latencies. Failed requests are timed and kept too, which means a timeout shows in the
        // percentiles.
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        m_Latencies.push_back(ms);
        if (m_ThinkMs) std::this_thread::sleep_for(std::chrono::milliseconds(m_ThinkMs));
        if (!r || r->status != 200) {
            // The post-increment hands 0 to exactly one thread, so a single writer fills
            // firstError however many players fail together. The query string is cut from the
            // reported path.
            if (m_Results.errors++ == 0) {
                std::lock_guard lock(m_Results.mutex);
                m_Results.firstError =
                    method + " " + path.substr(0, path.find('?')) + ": " +
                    (r ? "HTTP " + std::to_string(r->status) + " " + r->body : httplib::to_string(r.error()));
            }
            return json::object();
        }
        // Parsing without exceptions matters here, since one escaping a player's thread would end
        // the whole process.
        return json::parse(r->body, nullptr, false);
    }

  public:
    // Latencies gather in the player's own vector and are merged once at the end, so players don't
    // contend for the lock while they are being timed.
    void Flush() {
        std::lock_guard lock(m_Results.mutex);
        m_Results.latenciesMs.insert(m_Results.latenciesMs.end(), m_Latencies.begin(), m_Latencies.end());
    }

  private:
    int m_Index;
    int m_ThinkMs;
    httplib::Client m_Client;
    Results& m_Results;
    std::string m_Token, m_Account;
    std::vector<double> m_Latencies;
};

// Nearest rank without interpolation; the input must be sorted ascending. For 200 values and p =
// 0.99, 0.99 * 199 + 0.5 = 197.51 selects index 197.
double Percentile(std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    size_t i = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(i, sorted.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Simulated players against pitchside-backend instances"};
    std::vector<std::string> targets;
    int players = 200, rounds = 10, thinkMs = 0, rampMs = 0;
    double seconds = 60;
    std::string label;
    app.add_option("--target", targets, "backend address http://HOST:PORT (repeat: players spread over them)")
        ->required();
    app.add_option("--players", players, "concurrent players")->check(CLI::Range(1, 2000));
    app.add_option("--rounds", rounds, "rounds per player (6 requests each)")->check(CLI::Range(1, 100000));
    app.add_option("--seconds", seconds, "time limit: players stop starting rounds after it");
    app.add_option("--think-ms", thinkMs, "pause after each of a player's requests (0: as fast as answered)")
        ->check(CLI::Range(0, 60000));
    app.add_option("--ramp-ms", rampMs, "players start evenly spread over this time (0: all at once)")
        ->check(CLI::Range(0, 600000));
    app.add_option("--label", label, "name printed with the figures");
    CLI11_PARSE(app, argc, argv);

    std::vector<Target> parsed;
    for (const auto& t : targets) {
        Target p;
        if (!ParseTarget(t, p)) {
            std::cerr << "bad --target " << t << std::endl;
            return 2;
        }
        parsed.push_back(p);
    }

    Results results;
    std::vector<std::unique_ptr<Player>> all;
    // Players are dealt out in turn: with 3 targets, players 0, 3, 6 use the first. They are built
    // before any thread starts, which keeps setup out of the measured time.
    for (int i = 0; i < players; ++i)
        all.push_back(
            std::make_unique<Player>(i, parsed[static_cast<size_t>(i) % parsed.size()], results, thinkMs));

    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::string> accounts(static_cast<size_t>(players));
    // Fixed before the threads are created, so their start-up and the ramp count against the time
    // limit.
    auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::vector<std::thread> threads;
    for (int i = 0; i < players; ++i)
        threads.emplace_back([&, i] {
            // Each thread reports in and spins until go is set, so that the cost of creating up to
            // 2000 threads doesn't stagger the start.
            ++ready;
            while (!go) std::this_thread::yield();
            // With a ramp of 1000 ms and 200 players, player 50 waits 250 ms and the last one 995
            // ms.
            if (rampMs)
                std::this_thread::sleep_for(
                    std::chrono::milliseconds(static_cast<long>(rampMs) * i / players));
            Player& p = *all[static_cast<size_t>(i)];
            std::vector<std::string> others;
            // The clock is looked at only between rounds; a round already begun is finished, so a
            // run can outlast the limit.
            for (int r = 0; r < rounds && Clock::now() < deadline; ++r) {
                p.Round(r, others);
                if (others.empty() && !p.account().empty()) others.push_back(p.account());
            }
            p.Flush();
        });
    while (ready < players) std::this_thread::yield();
    // The clock starts just before the gate opens and stops after the last join, so wall time, and
    // with it the rate, includes ramp and pauses.
    auto start = Clock::now();
    go = true;
    for (auto& t : threads) t.join();
    double wall = std::chrono::duration<double>(Clock::now() - start).count();

    std::vector<double>& lat = results.latenciesMs;
    // Percentile and lat.back() as the maximum both rely on this order.
    std::sort(lat.begin(), lat.end());
    std::printf(
        "%s%splayers=%d instances=%zu requests=%zu errors=%ld seconds=%.2f rps=%.0f p50=%.2fms p99=%.2fms "
        "max=%.2fms\n",
        label.c_str(), label.empty() ? "" : " ", players, parsed.size(), lat.size(), results.errors.load(),
        wall, static_cast<double>(lat.size()) / wall, Percentile(lat, 0.50), Percentile(lat, 0.99),
        lat.empty() ? 0 : lat.back());
    if (results.errors > 0) std::fprintf(stderr, "first error: %s\n", results.firstError.c_str());
    return results.errors > 0 ? 1 : 0;
}
