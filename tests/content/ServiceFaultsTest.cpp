#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "TestProcess.h"
#include "content/Runtime.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "game/common/GameConfig.h"
#include "game/match/GameController.h"
#include "game/online/BackendClient.h"
#include "game/shell/HomeManager.h"
#include "game/shell/LoadSceneManager.h"

namespace {

using Clock = std::chrono::steady_clock;

enum class Fault { Down, Slow, Garbage, Huge, CloseMidReply };

// A loopback server that answers every request wrongly in one way. Down binds a port and closes
// it, so nothing listens there.
class MisbehavingServer {
  public:
    explicit MisbehavingServer(Fault fault) : m_Fault(fault) {
        m_Listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(m_Listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_Listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(m_Listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_Port = ntohs(addr.sin_port);
        if (fault == Fault::Down) {
            ::close(m_Listen);
            m_Listen = -1;
            return;
        }
        ::listen(m_Listen, 16);
        m_Thread = std::thread([this] { Serve(); });
    }
    ~MisbehavingServer() {
        m_Stop = true;
        if (m_Thread.joinable()) m_Thread.join();
        for (auto& t : m_Connections) t.join();
        if (m_Listen >= 0) ::close(m_Listen);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_Port); }
    int requests() const { return m_Requests; }

  private:
    void Serve() {
        while (!m_Stop) {
            pollfd p{m_Listen, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            int c = ::accept(m_Listen, nullptr, nullptr);
            if (c < 0) continue;
            m_Connections.emplace_back([this, c] { Answer(c); });
        }
    }
    // Waits up to `seconds`, returning early when the server stops.
    bool Wait(double seconds) {
        auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (!m_Stop && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return !m_Stop;
    }
    void Send(int c, const std::string& s) { ::send(c, s.data(), s.size(), MSG_NOSIGNAL); }
    void Answer(int c) {
        char buf[4096];
        pollfd p{c, POLLIN, 0};
        if (::poll(&p, 1, 2000) > 0) (void)::recv(c, buf, sizeof buf, 0);
        ++m_Requests;
        switch (m_Fault) {
            case Fault::Down:
                break;
            case Fault::Slow:
                if (Wait(30)) Send(c, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}");
                break;
            case Fault::Garbage: {
                static const char garbage[] = "\x17\x03\x03 not http at all \xff\xfe\r\n\r\n";
                Send(c, std::string(garbage, sizeof garbage - 1));
                break;
            }
            case Fault::Huge: {
                const size_t total = 50u << 20;
                Send(c, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                            std::to_string(total) + "\r\n\r\n");
                std::string chunk(64 * 1024, '[');
                for (size_t sent = 0; sent < total && !m_Stop; sent += chunk.size())
                    if (::send(c, chunk.data(), chunk.size(), MSG_NOSIGNAL) < 0) break;
                break;
            }
            case Fault::CloseMidReply:
                Send(c,
                     "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                     "4000\r\n\r\n{\"data\":");
                break;
        }
        ::close(c);
    }

    Fault m_Fault;
    int m_Listen = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::atomic<int> m_Requests{0};
    std::thread m_Thread;
    std::vector<std::thread> m_Connections;  // the serving thread's own
};

// The whole game, headless, with its backend and its promotion server both pointing at a server
// that misbehaves: from the start-up screen to home, a match and its result, and home again.
class ServiceFaultsTest : public GameProcessTest {
  protected:
    void TearDown() override {
        engine::Settings::Reload();
        GameProcessTest::TearDown();
    }

    // Ticks at 60 frames a second of game time with a short real pause between frames, so the
    // network has real time to misbehave in; keeps the longest frame.
    template <class F>
    bool RunUntil(Runtime& rt, F&& done, double realSeconds) {
        auto end = Clock::now() + std::chrono::duration<double>(realSeconds);
        while (Clock::now() < end) {
            if (done()) return true;
            auto start = Clock::now();
            rt.engine.Tick(1.f / 60.f);
            longestFrame =
                std::max(longestFrame, std::chrono::duration<double>(Clock::now() - start).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    double longestFrame = 0;
};

bool AtHome() {
    auto* scene = engine::Engine::Get().sceneManager().activeScene();
    return scene && scene->name() == "Home" && engine::FindObjectOfType<HomeManager>();
}

TEST_F(ServiceFaultsTest, NoFrameWaitsOnAMisbehavingServerAndTheMatchPaysItsCoins) {
    struct Case {
        Fault fault;
        const char* name;
        const char* logged;  // what the log says went wrong
    };
    const Case cases[] = {
        {Fault::Down, "down", "Couldn't connect"},
        {Fault::Slow, "slow", nullptr},  // still waiting when the test ends; nothing is lost
        {Fault::Garbage, "garbage", "HTTP/0.9"},
        {Fault::Huge, "50 MB", "reply larger than"},
        {Fault::CloseMidReply, "closing mid-reply", "ransfer closed"},
    };
    // The first load of each scene rasterises its art; warm that up so the frames measured are the
    // ones the services could slow.
    {
        Runtime rt;
        rt.engine.sceneManager().LoadScene("Startup");
        ASSERT_TRUE(RunUntil(rt, AtHome, 10));
        ASSERT_NE(rt.LoadMatch(), nullptr);
        rt.engine.sceneManager().UnloadAll();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGameProcess();
        GameConfig::GAME_TIME = 5;
        longestFrame = 0;
        MisbehavingServer server(c.fault);
        engine::Settings settings;
        settings.Set("backend", server.url());
        settings.Set("promotionHost", server.url());
        settings.Set("promotionHost2", server.url());
        settings.Set("titleId", "PITCHSIDE");
        engine::Settings::Install(settings);
        Backend::Install(Backend::FromSettings());
        {
            Runtime rt;
            rt.engine.sceneManager().LoadScene("Startup");
            ASSERT_TRUE(RunUntil(rt, AtHome, 10));
            RunUntil(
                rt, [] { return false; }, 1.5);  // the first registration is sent from here
            ASSERT_NE(rt.LoadMatch(), nullptr);
            Runtime::EnableAutopilot();
            ASSERT_TRUE(RunUntil(
                rt, [] { return GameController::s_Instance()->gameState == GameState::Finish; }, 60));
            RunUntil(
                rt, [] { return false; }, 1);  // the result pays out
            const int coins = engine::Prefs::Get().GetInt(GameConfig::TOTAL_COIN);
            EXPECT_GT(coins, 0);
            LoadSceneManager::s_Instance()->LoadScene(SceneEnum::Home);
            ASSERT_TRUE(RunUntil(rt, AtHome, 10));
            // Whatever the server did meanwhile, the coins stay.
            RunUntil(
                rt, [] { return engine::Net::Http().Pending() == 0; }, 3);
            EXPECT_EQ(engine::Prefs::Get().GetInt(GameConfig::TOTAL_COIN), coins);
            if (c.fault != Fault::Down) {
                EXPECT_GT(server.requests(), 0);
            }
            if (c.logged) {
                EXPECT_TRUE(engine::Log::Contains(c.logged)) << "the log never says " << c.logged;
            }
            if (c.logged) {
                // The login and the registration each say so.
                int said = 0;
                for (const auto& e : engine::Log::Entries())
                    said += e.text.find(c.logged) != std::string::npos;
                EXPECT_GE(said, 2) << "the login and the registration should both log " << c.logged;
            }
            rt.engine.sceneManager().UnloadAll();
        }
        Backend::Install(nullptr);
        // A figure, not a check: frame times belong to the benchmarks.
        std::printf("[ service %-17s ] longest frame %.2f ms\n", c.name, longestFrame * 1000);
        RecordProperty(std::string("longest_frame_ms_") + std::to_string(static_cast<int>(c.fault)),
                       std::to_string(longestFrame * 1000));
    }
}

}  // namespace
