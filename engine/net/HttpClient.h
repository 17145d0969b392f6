#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {

/// One HTTP request. Only http and https are spoken; TLS peers are always verified.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    size_t maxReplyBytes = 1 << 20;  ///< a longer reply fails as an error

    static HttpRequest Get(std::string url);
    /// A URL-encoded form, fields in the given order.
    static HttpRequest PostForm(std::string url,
                                const std::vector<std::pair<std::string, std::string>>& fields);
    static HttpRequest Json(std::string method, std::string url, std::string body);
};

/// What came back: a status and body, or the transport error that stopped the request.
struct HttpResponse {
    long status = 0;
    std::string body;
    std::string error;  ///< empty when a reply arrived

    bool NetworkError() const { return !error.empty(); }
    bool Ok() const { return error.empty() && status >= 200 && status < 300; }
    /// The transport error, or "HTTP <status>" for an error status; empty on success.
    std::string ErrorText() const;
};

using HttpCallback = std::function<void(const HttpResponse&)>;

// Asynchronous HTTP on one worker thread driving libcurl's multi interface. Requests are sent from
// the main thread; their callbacks run on the main thread in Deliver(), which the frame calls in
// its first step, so a reply always arrives in a later frame and no frame waits on the network.
class HttpClient {
  public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts the request; the callback runs in a later Deliver(). Returns its id (never 0).
    uint64_t Send(HttpRequest request, HttpCallback callback);
    /// The callback of this request will not run.
    void Cancel(uint64_t id);
    /// Queues a main-thread callback for the next Deliver() (services that answer without I/O).
    void Post(std::function<void()> callback);
    /// Runs the callbacks of finished requests; main thread only. Returns how many ran.
    size_t Deliver();
    /// Requests sent whose callback has not run yet.
    size_t Pending() const;

    static std::string UrlEncode(std::string_view text);

  private:
    struct Transfer;
    struct Finished {
        uint64_t id = 0;
        HttpResponse response;
        std::function<void()> posted;
    };
    void Run();
    static size_t CollectBody(char* data, size_t size, size_t count, void* user);

    void* m_Multi = nullptr;  // CURLM*, woken from Send
    std::thread m_Worker;
    mutable std::mutex m_Mutex;
    bool m_Stop = false;
    uint64_t m_NextId = 1;
    std::deque<std::unique_ptr<Transfer>> m_Incoming;
    std::deque<Finished> m_Done;
    std::unordered_map<uint64_t, HttpCallback> m_Callbacks;  // main thread only
};

// The process-wide client the game's services share, with its hook into the frame.
class Net {
  public:
    /// The shared client, created on first use.
    static HttpClient& Http();
    /// Runs the shared client's callbacks in step 1 of every frame of this engine.
    static void Install(class Engine& engine);
    /// Stops the worker and drops every callback not yet run.
    static void Shutdown();
};

}  // namespace engine
