#pragma once
#include <functional>
#include <string>

namespace engine {

// The network probe: a plain GET to an always-reachable address. Reachable means the request came
// back with a success status; a missing address is unreachable. Answered in a later frame.
class Reachability {
  public:
    static void Check(const std::string& url, std::function<void(bool)> done);
};

}  // namespace engine
