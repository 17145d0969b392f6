// The backend's promotion lists and icons, served from a folder.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/server/TestBackend.h"

namespace {

namespace fs = std::filesystem;

class PromotionRoutesTest : public ::testing::Test {
  protected:
    // Lays out one good list, one file that is not JSON, one icon, and a file beside the icons
    // folder that no route may serve. Each temporary stream closes at the end of its statement, so
    // the files are complete before the server starts.
    static fs::path Folder() {
        fs::path dir = fs::temp_directory_path() / ("pitchside-promotion-" + std::to_string(getpid()));
        fs::create_directories(dir / "orbitfield_splash");
        fs::create_directories(dir / "icons");
        std::ofstream(dir / "orbitfield_splash" / "3.json") << R"({"data":[{"application_name":"A",
            "application_link":"/apps/a","icon_link":"/promotion/icons/a.png","banner":"https://cdn.example/b.png"}]})";
        std::ofstream(dir / "orbitfield_splash" / "4.json") << "not json";
        std::ofstream(dir / "icons" / "a.png") << "PNGBYTES";
        std::ofstream(dir / "secret.txt") << "no";
        return dir;
    }
    void TearDown() override { fs::remove_all(dir); }

    // The order of these members matters: the folder must exist before the server is given its
    // path, and the client needs the port of a running server.
    fs::path dir = Folder();
    TestBackend server{{}, dir.string()};
    httplib::Client cli{"127.0.0.1", server.port()};
};

TEST_F(PromotionRoutesTest, AListComesBackWithItsLinksMadeAbsolute) {
    // "003" has to find 3.json, so leading zeros in the requested number do not count.
    auto res = cli.Get("/velmora/service/app_link/orbitfield_splash/003");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    auto entry = nlohmann::json::parse(res->body)["data"][0];
    std::string origin = "http://127.0.0.1:" + std::to_string(server.port());
    // Links that begin with "/" gain the server's own origin, while the banner already has a host
    // and must come back unchanged.
    EXPECT_EQ(entry["application_link"], origin + "/apps/a");
    EXPECT_EQ(entry["icon_link"], origin + "/promotion/icons/a.png");
    EXPECT_EQ(entry["banner"], "https://cdn.example/b.png");

    auto icon = cli.Get("/promotion/icons/a.png");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->status, 200);
    EXPECT_EQ(icon->body, "PNGBYTES");
    EXPECT_EQ(icon->get_header_value("Content-Type"), "image/png");
}

TEST_F(PromotionRoutesTest, WhatIsMissingOrOutsideTheFolderIsNotFound) {
    for (const char* path :
         {"/velmora/service/app_link/orbitfield_splash/9",
          "/velmora/service/app_link/orbitfield_splash/4",  // not a JSON object
          "/marrowlane/service/app_link/quillberry_splash/3", "/promotion/icons/missing.png",
          "/promotion/icons/..%2Fsecret.txt", "/promotion/icons/../secret.txt",
          "/velmora/service/app_link/orbitfield_splash/..%2F3"}) {
        auto res = cli.Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 404) << path;
        // Checks that the error body does not repeat the name of the file asked for.
        EXPECT_EQ(res->body.find("secret"), std::string::npos) << path;
    }
}

}  // namespace
