#pragma once
#include <string>
#include <string_view>

namespace engine {

// The device's unique identifier: a keyed hash of the machine's identifier with the product name,
// so the raw machine identifier never leaves the device. Computed once and kept in the preference
// store, so the identity survives a changed or missing machine file.
class DeviceId {
  public:
    static constexpr const char* PREF_KEY = "DeviceUniqueIdentifier";
    static constexpr const char* PRODUCT_NAME = "Pitchside";

    /// The stored identifier, derived and stored on first use.
    static std::string Get();
    /// HMAC-SHA256(key = product name, message = machine id), lower-case hex.
    static std::string Derive(std::string_view machineId, std::string_view productName);
    /// The first line of /etc/machine-id (or the D-Bus copy); empty when neither can be read.
    static std::string ReadMachineId();
};

}  // namespace engine
