// Keeps the library non-empty while its layer grows.
namespace pitchside_placeholder { int content_layer = 0; }
