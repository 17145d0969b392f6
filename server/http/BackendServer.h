#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

#include "server/api/Service.h"

namespace httplib {
class Server;
}

namespace backend {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;       ///< 0: any free port (Bind() tells which)
    int threads = 256;  ///< HTTP workers; each keep-alive connection holds one while open
    size_t maxBodyBytes = 16 * 1024;
    std::string tlsCertificate;  ///< PEM files; both set: HTTPS instead of HTTP
    std::string tlsPrivateKey;
    /// The promotion lists and icons (empty: those routes answer 404). See PromotionFiles.
    std::string promotionDir;
};

// The REST routes over the service: JSON in and out, bodies capped, every field checked, every
// refusal a 4xx with {"error": ..., "code": ...}. Never logs bodies, tokens or identifiers.
class BackendServer {
  public:
    BackendServer(Service& service, ServerOptions options);
    ~BackendServer();

    /// False when the TLS certificate or key could not be loaded.
    bool IsValid() const;
    /// Binds the listening socket; the port bound, or -1 when it cannot.
    int Bind();
    /// Serves until Stop(); returns false when the socket failed.
    bool Run();
    /// Makes Run() return once the requests in progress are answered, or keeps it from starting.
    /// Any thread.
    void Stop();

  private:
    void Routes();

    Service& m_Service;
    ServerOptions m_Options;
    std::unique_ptr<httplib::Server> m_Http;
    std::atomic<bool> m_StopRequested{false};
    std::atomic<bool> m_InRun{false};
    int m_ListenSocket = -1;
};

}  // namespace backend
