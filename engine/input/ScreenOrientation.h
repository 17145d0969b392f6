#pragma once

namespace engine {

enum class Orientation { LandscapeLeft, LandscapeRight, Portrait, PortraitUpsideDown, AutoRotation };

// What the game asks of the device's screen orientation. A phone would rotate; a desktop window
// keeps its letterboxed landscape picture, and a portrait request is only recorded (the game is
// landscape, and only passing screens ask otherwise).
class ScreenOrientation {
  public:
    static void Request(Orientation o);
    static Orientation Requested() { return s_Requested; }
    /// Forgets every request: landscape, as a process starts.
    static void Reset() { s_Requested = Orientation::LandscapeLeft; }

  private:
    static inline Orientation s_Requested = Orientation::LandscapeLeft;
};

}  // namespace engine
