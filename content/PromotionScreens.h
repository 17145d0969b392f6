#pragma once

namespace engine {
class GameObject;
}
class AppInfo;
class SplaceExit;

// The home screen's promotion strip (top-left of the menu) and the exit screen with its grid of
// the maker's other apps. Hosts and list ids come from the settings.
AppInfo* BuildAppInfoStrip(engine::GameObject& menu);
// The exit screen, hidden until a control shows it; its close button hides it as the back key does.
SplaceExit* BuildSplaceExit(engine::GameObject& canvas);
