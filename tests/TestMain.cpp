// The tests' entry point: runs headless with the source tree's assets and a preference store of
// its own (one folder per process, so tests running in parallel never share a store).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("PITCHSIDE_ASSETS", PITCHSIDE_TEST_ASSETS, 0);
    std::string data = std::string(PITCHSIDE_TEST_DATA) + "/" + std::to_string(getpid());
    setenv("PITCHSIDE_DATA_DIR", data.c_str(), 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
