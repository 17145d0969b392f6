/*
 * Produces a stable identifier for the device and remembers it. A stored value wins over
 * everything else; only when there is none is the machine's identifier read, or random bytes drawn
 * in its place, then hashed and saved. Later calls therefore return the same text without touching
 * the machine files.
 */
#include "engine/net/DeviceId.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

namespace engine {
namespace {

// Two digits per byte, high half first: 0xA7 becomes "a7".
std::string Hex(const unsigned char* data, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

}  // namespace

std::string DeviceId::Derive(std::string_view machineId, std::string_view productName) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    // The product name is the key, so another product on the same machine gets a different
    // identifier. The 32-byte result becomes 64 hex characters.
    HMAC(EVP_sha256(), productName.data(), static_cast<int>(productName.size()),
         reinterpret_cast<const unsigned char*>(machineId.data()), machineId.size(), mac, &len);
    return Hex(mac, len);
}

std::string DeviceId::ReadMachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::string line;
        // A file that is missing or starts with an empty line falls through to the next path.
        if (in && std::getline(in, line) && !line.empty()) return line;
    }
    return {};
}

std::string DeviceId::Get() {
    IPreferenceStore& prefs = Prefs::Get();
    std::string stored = prefs.GetString(PREF_KEY);
    if (!stored.empty()) return stored;
    std::string machine = ReadMachineId();
    if (machine.empty()) {
        // No machine identifier: a random one, kept like a derived one.
        unsigned char random[16];
        if (RAND_bytes(random, sizeof random) != 1) Log::Warning("device identifier: no random source");
        machine = Hex(random, sizeof random);
        Log::Warning("device identifier: no machine identifier; using a random one");
    }
    // A random identifier is hashed too, so both sources store the same form.
    stored = Derive(machine, PRODUCT_NAME);
    prefs.SetString(PREF_KEY, stored);
    return stored;
}

}  // namespace engine
