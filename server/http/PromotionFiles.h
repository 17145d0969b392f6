#pragma once
#include <optional>
#include <string>

namespace backend {

// The promotion lists and icons the backend serves from its data folder:
//   DIR/<list>/<id>.json   a list, {"data": [ {app_id, application_name, ...}, ... ]}
//   DIR/icons/<name>.png   an icon
// Links in a list that start with "/" are made absolute against the address the request came
// to, so one folder serves whatever host the backend runs on. Files are read on each request
// (they are small and may be edited while the server runs), up to a size cap.
class PromotionFiles {
  public:
    static constexpr size_t MAX_LIST_BYTES = 256 * 1024;
    static constexpr size_t MAX_ICON_BYTES = 2 * 1024 * 1024;

    explicit PromotionFiles(std::string dir) : m_Dir(std::move(dir)) {}

    /// The list as JSON text; empty when there is none or it is not a JSON object.
    std::optional<std::string> List(const std::string& list, const std::string& id,
                                    const std::string& origin) const;
    std::optional<std::string> Icon(const std::string& fileName) const;

  private:
    std::optional<std::string> Read(const std::string& path, size_t maxBytes) const;
    std::string m_Dir;
};

}  // namespace backend
