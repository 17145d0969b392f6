// Keeps the library non-empty while its layer grows.
namespace pitchside_placeholder { int game_layer = 0; }
