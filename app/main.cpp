#include "engine/core/Engine.h"
#include "engine/core/Log.h"

int main() {
    engine::Engine e;
    e.sceneManager().RegisterScene("Empty", [](engine::Scene&) {});
    e.sceneManager().LoadScene("Empty");
    for (int i = 0; i < 3; ++i) e.Tick(1.f / 60);
    engine::Log::Info("Pitchside engine started and stopped cleanly");
    return 0;
}
