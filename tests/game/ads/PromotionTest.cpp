// The promotion strip and the exit screen against a small promotion server on loopback.
#include <httplib.h>
#include <png.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "content/PromotionScreens.h"
#include "content/UiKit.h"
#include "engine/core/Application.h"
#include "engine/input/ScreenOrientation.h"
#include "engine/render/DecodedImages.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AppInfo.h"
#include "game/ads/PromotionList.h"
#include "game/ads/SplaceExit.h"
#include "tests/game/online/OnlineFixture.h"

namespace {

using nlohmann::json;

// Encodes a plain RGBA picture in memory, each channel byte 200. libpng is called twice: with a
// null buffer it only reports the size needed, then it writes into a string of that size. A 16 by
// 16 icon starts from 16 * 16 * 4 = 1024 pixel bytes.
std::string Png(int w, int h) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 200);
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::string out(size, '\0');
    png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr);
    // The second call sets `size` to the bytes really written, so the string is cut to exactly the
    // PNG.
    out.resize(size);
    return out;
}

// The promotion server: one list for both paths, icons by name, and a route that never answers
// until the test ends.
class PromotionServer {
  public:
    PromotionServer() {
        // Both path prefixes and all trailing numbers get the same answer, so the strip and the
        // exit screen see one list whichever host or path they use.
        m_Http.Get(R"(/(velmora|marrowlane)/service/app_link/[a-z_]+/([0-9]+))",
                   [this](const httplib::Request&, httplib::Response& res) {
                       std::lock_guard lock(m_Mutex);
                       // Hang gives the mutex up while it waits and takes it again before
                       // returning, which leaves the lock_guard something to unlock. The icon
                       // route is therefore not blocked by a hanging list request.
                       if (hang) return Hang();
                       res.status = listStatus;
                       res.set_content(list, "application/json");
                   });
        m_Http.Get(R"(/icons/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_Mutex);
            // The capture is the path after /icons/, for example "7.png". A name not in the map
            // gives a 404, which is how the tests stage a missing icon.
            auto it = icons.find(req.matches[1]);
            if (it == icons.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "image/png");
        });
        // Sixty icons at once: a worker each, and no idle keep-alive holding one.
        m_Http.new_task_queue = [] { return new httplib::ThreadPool(64); };
        m_Http.set_keep_alive_max_count(1);
        // The port is bound before the thread starts, so url() is already right when the
        // constructor returns.
        m_Port = m_Http.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Http.listen_after_bind(); });
        // A stop before the loop runs would be lost.
        while (!m_Http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The release flag must be set before the stop: a handler still waiting in Hang would
    // otherwise never end, and the join would wait for it for good.
    ~PromotionServer() {
        m_Release = true;
        m_Http.stop();
        m_Thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_Port); }

    // Entries named "App 1" ... with icons "/icons/N.png"; the list is what the server sends.
    static json Entries(int n) {
        // The "ICON" at the start of icon_link is a marker that Serve replaces with this server's
        // address. The ids count from 1, so entry 0 is "App 1" with icon "1.png".
        json data = json::array();
        for (int i = 1; i <= n; ++i)
            data.push_back({{"app_id", std::to_string(i)},
                            {"application_name", "App " + std::to_string(i)},
                            {"application_link", "https://example.com/app/" + std::to_string(i)},
                            {"banner", ""},
                            {"icon_link", "ICON/icons/" + std::to_string(i) + ".png"},
                            {"desc", ""},
                            {"status", "active"}});
        return data;
    }
    // Replaces the marker in the finished text rather than in the JSON, so entries that lack an
    // icon link or are not objects pass through unchanged. The search ends because the address put
    // in contains no "ICON", and the lower-case key "icon_link" does not match.
    void Serve(json data) {
        std::string text = json{{"data", std::move(data)}}.dump();
        // Icon links name this server.
        for (size_t at; (at = text.find("ICON")) != std::string::npos;) text.replace(at, 4, url());
        list = text;
    }

    std::string list = R"({"data":[]})";
    int listStatus = 200;
    std::map<std::string, std::string> icons;
    bool hang = false;

  private:
    // Must be called with m_Mutex held. It polls every 5 ms until the destructor sets the flag,
    // and returns with the mutex held again.
    void Hang() {
        m_Mutex.unlock();
        while (!m_Release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        m_Mutex.lock();
    }
    httplib::Server m_Http;
    std::mutex m_Mutex;
    std::atomic<bool> m_Release{false};
    std::thread m_Thread;
    int m_Port = -1;
};

class PromotionTest : public OnlineTest {
  protected:
    // Both host settings point at the one test server, and sixty icons are ready before a test
    // builds anything. A test that wants other icons or hosts replaces them before it calls Build.
    void SetUp() override {
        OnlineTest::SetUp();
        engine::ScreenOrientation::Reset();
        engine::Settings settings;
        settings.Set("promotionHost", server.url());
        settings.Set("promotionHost2", server.url());
        engine::Settings::Install(settings);
        // The opener records the address instead of starting a browser. It captures this fixture,
        // so TearDown has to take it out before the fixture is destroyed.
        engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        for (int i = 1; i <= 60; ++i) server.icons[std::to_string(i) + ".png"] = Png(16, 16);
    }
    void TearDown() override {
        engine::Application::SetUrlOpener({});
        // The limits are static and one test shortens them; without the reset the short timeout
        // would carry over to later tests.
        PromotionList::limits = {};
        OnlineTest::TearDown();
    }

    // Both components as the home scene builds them, the exit screen showing.
    void Build() {
        // Both components are built inside one scope that ends with this method, so nothing has
        // run a frame yet when Build returns. Calling Build again makes a new canvas and points
        // `strip` and `exit` at the new pair, which the looping tests rely on.
        engine::Engine::ConstructionScope scope;
        engine::GameObject& root = MakeCanvas(*scene, "Canvas")->gameObject();
        strip = BuildAppInfoStrip(root);
        exit = BuildSplaceExit(root);
        exit->gameObject().SetActive(true);
    }
    // Every request answered; generous, for a loaded machine or a sanitizer build.
    bool Loaded() {
        // The pending count is also 0 before any request has been made. One frame lets the
        // components start theirs, otherwise the wait could end at once with nothing loaded.
        Frames(1);
        return RunUntil([] { return engine::Net::Http().Pending() == 0; }, 30);
    }

    std::vector<engine::GameObject*> StripTiles() const {
        std::vector<engine::GameObject*> out;
        for (auto& c : strip->content->gameObject().children()) out.push_back(c.get());
        return out;
    }
    // The grid's groups are children named by plain numbers, "1" to "31", the same names that
    // SplaceExit::GroupName returns.
    engine::GameObject* Group(int n) const {
        return exit->content->gameObject().FindChild(std::to_string(n));
    }
    // Tiles sit one level below the groups, so the groups' child counts are added up; an empty
    // group adds nothing.
    size_t ExitTiles() const {
        size_t n = 0;
        for (auto& g : exit->content->gameObject().children()) n += g->children().size();
        return n;
    }
    // The name's place differs between the screens: child 0 in a strip tile, child 1 in a grid
    // tile. The child picked must carry a Text.
    static const std::string& Name(engine::GameObject& tile, size_t child) {
        return tile.children()[child]->GetComponent<engine::Text>()->text;
    }
    // A downloaded icon lives under a memory path, which tells it from the placeholder logo. A
    // missing image or sprite counts as no icon.
    static bool ShowsIcon(const engine::Image* image) {
        return image && image->sprite && engine::DecodedImages::IsMemoryPath(image->sprite->path);
    }
    // The line over the exit screen's grid, empty when hidden.
    std::string Notice() const {
        // The text alone is not enough, as a hidden line may still hold its last message; a line
        // that is inactive, or has an inactive parent, reads as empty.
        const engine::Text* line = exit->notice.get();
        return line && line->gameObject().activeInHierarchy() ? line->text : "";
    }
    // What a player tapping the tile does.
    void Tap(engine::Button* button) { button->onClick.Invoke(); }

    PromotionServer server;
    AppInfo* strip = nullptr;
    SplaceExit* exit = nullptr;
    std::vector<std::string> opened;
};

// Follows two entries from the reply to both screens, then taps one tile on each to see that the
// matching link is opened.
TEST_F(PromotionTest, TwoEntriesFillTwoStripTilesAndTheFirstGroupsOfTheGrid) {
    json entries = PromotionServer::Entries(2);
    entries[1]["status"] = "inactive";  // shown like any other
    server.Serve(entries);
    Build();
    EXPECT_EQ(engine::ScreenOrientation::Requested(), engine::Orientation::Portrait);
    Frames(1);
    EXPECT_EQ(Notice(), SplaceExit::WAITING_TEXT);
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(Notice(), "") << "the tiles speak for themselves";

    auto tiles = StripTiles();
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(Name(*tiles[0], 0), "App 1");
    EXPECT_EQ(Name(*tiles[1], 0), "App 2");
    EXPECT_TRUE(ShowsIcon(tiles[1]->GetComponent<engine::Image>()));

    // The tile counter starts at 4 and rises by one per entry, so two entries take tiles 5 and 6
    // and leave it at 6.
    EXPECT_EQ(exit->count, 6);
    engine::GameObject* large = Group(1);
    engine::GameObject* small = Group(2);
    ASSERT_TRUE(large->activeSelf() && small->activeSelf());
    ASSERT_EQ(large->children().size(), 1u);
    ASSERT_EQ(small->children().size(), 1u);
    EXPECT_EQ(large->children()[0]->name, "Banner");
    EXPECT_EQ(small->children()[0]->name, "Banner1");
    EXPECT_EQ(Name(*small->children()[0], 1), "App 2");
    // Tile 6 is the first small one: background 0.
    EXPECT_EQ(small->children()[0]->GetComponent<engine::Image>()->sprite, exit->bannerSpite[0]);
    EXPECT_TRUE(ShowsIcon(small->children()[0]->children()[0]->GetComponent<engine::Image>()));
    for (int g = 3; g <= 31; ++g) EXPECT_FALSE(Group(g)->activeSelf()) << g;

    Tap(tiles[0]->GetComponent<engine::Button>());
    // In a grid tile child 0 is the icon, child 1 the name and child 2 the button, while a strip
    // tile carries its image and button itself.
    Tap(small->children()[0]->children()[2]->GetComponent<engine::Button>());
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/app/1", "https://example.com/app/2"}));
}

// The strip stops at 3 tiles and the grid at 51, but the counter still passes over all 60 entries:
// 4 + 60 = 64. The last tile shown is 4 + 51 = 55, which falls in group 31.
TEST_F(PromotionTest, SixtyEntriesShowFiftyOneInTheGridAndThreeInTheStrip) {
    server.Serve(PromotionServer::Entries(60));
    Build();
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(StripTiles().size(), 3u);
    EXPECT_EQ(ExitTiles(), 51u);
    EXPECT_EQ(exit->count, 64);
    ASSERT_EQ(Group(31)->children().size(), 1u);
    EXPECT_EQ(Name(*Group(31)->children()[0], 1), "App 51");
    EXPECT_EQ(Group(30)->children().size(), 2u);
}

TEST_F(PromotionTest, TheGroupOfEachTileFollowsTheLargeAndSmallPattern) {
    // Every five tiles: one large group, then two groups of two small tiles.
    std::vector<std::string> got;
    // Tiles count from 5. Tile 10 starts the second block of five, so it opens the large group 4,
    // and tiles 11 and 12 share group 5. Tile 55 starts the eleventh block: 10 * 3 + 1 = 31. A
    // number below 5 has no group.
    for (int c = 5; c <= 15; ++c) got.push_back(SplaceExit::GroupName(c));
    EXPECT_EQ(got, (std::vector<std::string>{"1", "2", "2", "3", "3", "4", "5", "5", "6", "6", "7"}));
    EXPECT_EQ(SplaceExit::GroupName(55), "31");
    EXPECT_EQ(SplaceExit::GroupName(4), "");
}

TEST_F(PromotionTest, AReplyThatIsNotAListShowsNothing) {
    const std::vector<std::pair<std::string, std::string>> replies{
        {"no data", R"({"apps":[]})"},
        {"not JSON", "<html>maintenance</html>"},
        {"an array", "[]"},
        {"data not a list", R"({"data":{"a":1}})"},
        {"an empty list", R"({"data":[]})"},
    };
    for (const auto& [what, body] : replies) {
        SCOPED_TRACE(what);
        engine::Log::Clear();
        // Set directly, since Serve would wrap the body in a valid "data" object.
        server.list = body;
        Build();
        ASSERT_TRUE(Loaded());
        EXPECT_TRUE(StripTiles().empty());
        EXPECT_EQ(ExitTiles(), 0u);
        EXPECT_EQ(exit->count, 4);
        // An empty list is a proper answer and need not be logged; the other four replies must
        // leave a line about the promotion list. The player sees the offline text in all five
        // cases.
        if (what != "an empty list") {
            EXPECT_TRUE(engine::Log::Contains("Promotion list"));
        }
        EXPECT_EQ(Notice(), SplaceExit::OFFLINE_TEXT) << "never a screen with only its title";
    }
}

// The body decides, not the status: a 503 that carries a usable list fills both screens.
TEST_F(PromotionTest, AnErrorStatusWithAListIsShownLikeAnyReply) {
    server.Serve(PromotionServer::Entries(1));
    server.listStatus = 503;
    Build();
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(ExitTiles(), 1u);
    EXPECT_EQ(StripTiles().size(), 1u);
}

TEST_F(PromotionTest, AMalformedEntryIsSkippedAndTheRestKeepTheirOrder) {
    json entries = PromotionServer::Entries(4);
    // Three kinds of damage: a key removed, a name that is a number, and an entry that is no
    // object. Entries 1 and 3 survive as "App 2" and "App 4", and the log uses positions in the
    // server's list, not among the survivors.
    entries[0].erase("icon_link");
    entries[2]["application_name"] = 7;
    entries.push_back("not an object");
    server.Serve(entries);
    Build();
    ASSERT_TRUE(Loaded());
    auto tiles = StripTiles();
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(Name(*tiles[0], 0), "App 2");
    EXPECT_EQ(Name(*tiles[1], 0), "App 4");
    EXPECT_EQ(exit->ac1.data.size(), 2u);
    EXPECT_TRUE(engine::Log::Contains("entry 0 has no text \"icon_link\"; skipped"));
    EXPECT_TRUE(engine::Log::Contains("entry 2 has no text \"application_name\"; skipped"));
    EXPECT_TRUE(engine::Log::Contains("entry 4 is not an object; skipped"));
}

TEST_F(PromotionTest, AnIconThatCannotBeShownKeepsThePlaceholderAndTheTileDoesNothing) {
    // Each pair is a label and the bytes served, where empty bytes mean the icon is not registered
    // and the server answers 404. The last picture is a well-formed PNG with few bytes, so it is
    // its dimensions that get it refused.
    const std::vector<std::pair<std::string, std::string>> icons{
        {"missing", ""},
        {"not a picture", "GIF89a and then some"},
        {"too large", std::string(50 * 1024 * 1024, 'x')},
        {"too many pixels", Png(4096, 8)},
    };
    for (const auto& [what, bytes] : icons) {
        SCOPED_TRACE(what);
        engine::Log::Clear();
        server.icons.clear();
        if (!bytes.empty()) server.icons["1.png"] = bytes;
        server.Serve(PromotionServer::Entries(1));
        Build();
        ASSERT_TRUE(Loaded());
        auto tiles = StripTiles();
        ASSERT_EQ(tiles.size(), 1u);
        EXPECT_EQ(tiles[0]->GetComponent<engine::Image>()->sprite, strip->logo);
        // The link is not attached when the icon fails: the placeholder stays and the button has
        // no listener, on the strip and in the grid alike.
        EXPECT_EQ(tiles[0]->GetComponent<engine::Button>()->onClick.ListenerCount(), 0u);
        engine::GameObject* tile = Group(1)->children()[0].get();
        EXPECT_EQ(tile->children()[0]->GetComponent<engine::Image>()->sprite, exit->logo);
        EXPECT_EQ(tile->children()[2]->GetComponent<engine::Button>()->onClick.ListenerCount(), 0u);
        EXPECT_FALSE(engine::Log::Entries().empty()) << "the exit screen logs why";
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(PromotionTest, OnlyWebLinksAreOpened) {
    // Three entries, because the strip shows no more than three and each link has to be on a tile
    // that can be tapped.
    json entries = PromotionServer::Entries(3);
    entries[0]["application_link"] = "file:///etc/passwd";
    entries[1]["application_link"] = "javascript:alert(1)";
    // The scheme is compared without regard to case, and the link reaches the opener exactly as
    // the server wrote it.
    entries[2]["application_link"] = "HTTPS://example.com/ok";
    server.Serve(entries);
    Build();
    ASSERT_TRUE(Loaded());
    for (engine::GameObject* tile : StripTiles()) Tap(tile->GetComponent<engine::Button>());
    EXPECT_EQ(opened, std::vector<std::string>{"HTTPS://example.com/ok"});
    EXPECT_TRUE(engine::Log::Contains("not a web address is ignored"));

    struct Case {
        const char* url;
        bool ok;
    };
    for (const Case& c :
         {Case{"https://a.example/x?y=1", true}, Case{"http://a.example", true}, Case{"https://", false},
          Case{"market://details?id=x", false}, Case{"https://a.example/\n--flag", false},
          Case{" https://a.example", false}, Case{"", false}})
        EXPECT_EQ(PromotionList::IsOpenableLink(c.url), c.ok) << c.url;
}

TEST_F(PromotionTest, AServerThatNeverAnswersHoldsNoFrame) {
    server.hang = true;
    // Set before Build, so that the requests start with the short limit instead of the normal one.
    PromotionList::limits.listTimeoutMs = 300;
    Build();
    // The frames go on while both requests wait.
    Frames(30);
    // One list request for each of the two screens. Both have to be still open here, so the thirty
    // frames must not use up the timeout.
    EXPECT_EQ(engine::Net::Http().Pending(), 2u);
    int frames = 0;
    ASSERT_TRUE(RunUntil([&] {
        ++frames;
        return engine::Net::Http().Pending() == 0;
    }));
    // More than one pass through the loop shows that waiting for the timeout did not block a
    // frame.
    EXPECT_GT(frames, 1);
    EXPECT_TRUE(StripTiles().empty());
    EXPECT_EQ(ExitTiles(), 0u);
    // "imeout" matches the word with a capital or a small t.
    EXPECT_TRUE(engine::Log::Contains("imeout") || engine::Log::Contains("timed out"));
}

TEST_F(PromotionTest, NoServerLogsTheErrorAndShowsNothing) {
    engine::Settings settings;
    // The first host is a loopback port where no server is expected, so its request fails, while
    // the other screen has no host at all. Hence at least two log entries: the connection error
    // and the "no server" note.
    settings.Set("promotionHost", "http://127.0.0.1:1");
    engine::Settings::Install(settings);  // the second host falls back to no backend: none
    Build();
    ASSERT_TRUE(Loaded());
    EXPECT_TRUE(StripTiles().empty());
    EXPECT_EQ(ExitTiles(), 0u);
    EXPECT_TRUE(engine::Log::Contains("Promotion: no server is set", engine::LogLevel::Info));
    EXPECT_GE(engine::Log::Entries().size(), 2u);
    EXPECT_EQ(Notice(), SplaceExit::OFFLINE_TEXT);

    // No server at all says the same from the first frame.
    engine::Settings::Install(engine::Settings{});
    Build();
    // One frame is enough, because without a host there is no reply to wait for; the waiting text
    // is not expected here.
    Frames(1);
    EXPECT_EQ(Notice(), SplaceExit::OFFLINE_TEXT);
}

TEST_F(PromotionTest, TheHostsDefaultToTheBackend) {
    engine::Settings settings;
    settings.Set("backend", "http://backend.example:8080/");
    engine::Settings::Install(settings);
    EXPECT_EQ(PromotionList::Url(PromotionList::Host("promotionHost2"), AppInfo::LIST_PATH, 3),
              "http://backend.example:8080/marrowlane/service/app_link/quillberry_splash/3");
    settings.Set("promotionHost", "promo.example");
    engine::Settings::Install(settings);
    EXPECT_EQ(PromotionList::Url(PromotionList::Host("promotionHost"), SplaceExit::LIST_PATH, 12),
              "https://promo.example/velmora/service/app_link/orbitfield_splash/12");
}

}  // namespace
