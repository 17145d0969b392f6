/*
 * Runs HTTP transfers on a worker thread and hands their results back to the main thread. Send
 * queues a Transfer and wakes the worker, which drives it through libcurl and puts the response on
 * a done queue; Deliver empties that queue and runs the callbacks. The mutex guards the two
 * queues, the stop flag and the id counter, while the callback map stays with the main thread and
 * needs no lock. The end of the file holds one shared client and its frame hook.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// One request on its way through the worker. It is owned by one unique_ptr at a time, first in
// m_Incoming and then in the worker's active map; only its id and response travel on to m_Done.
struct HttpClient::Transfer {
    uint64_t id = 0;
    HttpRequest request;
    HttpResponse response;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // Runs before the members are destroyed, so the curl handle is gone before the error buffer
    // and header list pointer it was given. A handle added to the multi must be removed from it
    // first.
    ~Transfer() {
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }
};

namespace {

std::once_flag g_CurlInit;

}  // namespace

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest r;
    r.url = std::move(url);
    return r;
}

HttpRequest HttpRequest::PostForm(std::string url,
                                  const std::vector<std::pair<std::string, std::string>>& fields) {
    HttpRequest r;
    r.method = "POST";
    r.url = std::move(url);
    for (const auto& [name, value] : fields) {
        // The "=" is added even for an empty name and value, so a non-empty body means a field
        // came before. Fields a=1 and b="x y" give "a=1&b=x%20y".
        if (!r.body.empty()) r.body += '&';
        r.body += HttpClient::UrlEncode(name) + "=" + HttpClient::UrlEncode(value);
    }
    r.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    return r;
}

HttpRequest HttpRequest::Json(std::string method, std::string url, std::string body) {
    HttpRequest r;
    r.method = std::move(method);
    r.url = std::move(url);
    r.body = std::move(body);
    r.headers.emplace_back("Content-Type", "application/json");
    r.headers.emplace_back("Accept", "application/json");
    return r;
}

std::string HttpResponse::ErrorText() const {
    // A transport error leaves status at 0, so it has to be tested first or the text would read
    // "HTTP 0".
    if (!error.empty()) return error;
    if (status < 200 || status >= 300) return "HTTP " + std::to_string(status);
    return {};
}

std::string HttpClient::UrlEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Bytes are taken as unsigned so that those above 127 give valid table indexes; UTF-8 is
    // escaped byte by byte, "é" becoming "%C3%A9".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

HttpClient::HttpClient() {
    std::call_once(g_CurlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // The multi handle must exist before the thread starts, because Run reads it at once.
    m_Multi = curl_multi_init();
    m_Worker = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(m_Mutex);
        m_Stop = true;
    }
    // Cuts short a poll that could otherwise last a second. The join must come before the cleanup,
    // since the worker uses the multi handle until it returns.
    curl_multi_wakeup(static_cast<CURLM*>(m_Multi));
    m_Worker.join();
    curl_multi_cleanup(static_cast<CURLM*>(m_Multi));
}

uint64_t HttpClient::Send(HttpRequest request, HttpCallback callback) {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    uint64_t id;
    {
        std::lock_guard lock(m_Mutex);
        id = m_NextId++;
        t->id = id;
        m_Incoming.push_back(std::move(t));
    }
    // The worker may already have the request, but its reply cannot be missed: callbacks are
    // looked up only in Deliver, on this same thread.
    m_Callbacks.emplace(id, std::move(callback));
    curl_multi_wakeup(static_cast<CURLM*>(m_Multi));
    return id;
}

void HttpClient::Cancel(uint64_t id) {
    // The transfer itself carries on; Deliver drops its response when it finds no callback for the
    // id.
    m_Callbacks.erase(id);
}

void HttpClient::Post(std::function<void()> callback) {
    std::lock_guard lock(m_Mutex);
    // Request ids start at 1, so 0 never matches a request's callback.
    m_Done.push_back({0, {}, std::move(callback)});
}

size_t HttpClient::Pending() const {
    return m_Callbacks.size();
}

size_t HttpClient::Deliver() {
    std::deque<Finished> done;
    {
        std::lock_guard lock(m_Mutex);
        // Taking the whole queue lets callbacks run without the lock, so they may call Send or
        // Post themselves. What they post waits for the next Deliver.
        done.swap(m_Done);
    }
    size_t ran = 0;
    for (Finished& f : done) {
        if (f.posted) {
            f.posted();
            ++ran;
            continue;
        }
        auto it = m_Callbacks.find(f.id);
        if (it == m_Callbacks.end()) continue;  // cancelled
        // Moved out and erased before the call, because the callback may change m_Callbacks
        // through Send or Cancel.
        HttpCallback cb = std::move(it->second);
        m_Callbacks.erase(it);
        if (cb) cb(f.response);
        ++ran;
    }
    return ran;
}

void HttpClient::Run() {
    auto* multi = static_cast<CURLM*>(m_Multi);
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;

    // Takes the lock itself, so it must not be called with m_Mutex held.
    auto finish = [&](std::unique_ptr<Transfer> t) {
        std::lock_guard lock(m_Mutex);
        m_Done.push_back({t->id, std::move(t->response), {}});
    };

    for (;;) {
        std::deque<std::unique_ptr<Transfer>> incoming;
        {
            std::lock_guard lock(m_Mutex);
            if (m_Stop) break;
            incoming.swap(m_Incoming);
        }
        for (auto& t : incoming) {
            CURL* e = curl_easy_init();
            if (!e) {
                // A request that cannot start still goes through finish, so its callback hears of
                // the failure.
                t->response.error = "could not start the request";
                finish(std::move(t));
                continue;
            }
            t->easy = e;
            const HttpRequest& r = t->request;
            curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
            curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
            // Keeps libcurl from using signals for timeouts, which do not mix well with threads.
            curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
            curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, r.connectTimeoutMs);
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, r.totalTimeoutMs);
            // Refuses a reply whose announced length is too large; CollectBody counts the bytes
            // that actually arrive.
            curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxReplyBytes));
            curl_easy_setopt(e, CURLOPT_USERAGENT, "Pitchside");
            // libcurl keeps this pointer and the one for CollectBody. Both stay valid when t moves
            // into active, as only the unique_ptr moves and not the Transfer.
            curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, CollectBody);
            curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
            if (r.method == "GET") {
                curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
            } else {
                // Setting post fields makes the request a POST; for other methods such as PUT only
                // the verb is replaced, and the body is sent the same way.
                if (r.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
                // The size must be set before the copy, or libcurl would measure the body as a C
                // string and stop at a zero byte.
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
                curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
            }
            for (const auto& [name, value] : r.headers)
                t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
            // No "Expect: 100-continue" round trip for small bodies.
            t->headers = curl_slist_append(t->headers, "Expect:");
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
            if (curl_multi_add_handle(multi, e) != CURLM_OK) {
                t->response.error = "could not start the request";
                finish(std::move(t));
                continue;
            }
            active.emplace(e, std::move(t));
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = active.find(msg->easy_handle);
            if (it == active.end()) continue;
            std::unique_ptr<Transfer> t = std::move(it->second);
            active.erase(it);
            curl_multi_remove_handle(multi, t->easy);
            CURLcode code = msg->data.result;
            if (code == CURLE_OK) {
                long status = 0;
                // An error status such as 404 also lands here: the transfer succeeded, so status
                // and body are kept and error stays empty.
                curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
                t->response.status = status;
            } else if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                t->response.error =
                    "reply larger than " + std::to_string(t->request.maxReplyBytes) + " bytes";
                t->response.body.clear();
            } else {
                t->response.error = t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(code);
                t->response.body.clear();
            }
            finish(std::move(t));
        }
        // Sleeps until there is socket activity, a wakeup from Send or the destructor, or one
        // second has passed.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    // Unfinished transfers are dropped without a response; each handle leaves the multi before its
    // Transfer frees it.
    for (auto& [easy, t] : active) curl_multi_remove_handle(multi, easy);
    active.clear();
}

size_t HttpClient::CollectBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpClient::Transfer*>(user);
    size_t n = size * count;
    // Reaching the limit exactly is allowed. With a limit of 65536 and 60000 bytes held, a chunk
    // of 10000 would make 70000 and is refused; the flag tells Run why the write failed.
    if (t->response.body.size() + n > t->request.maxReplyBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->response.body.append(data, n);
    return n;
}

// ---- the shared client ----------------------------------------------------------------------------

namespace {
std::unique_ptr<HttpClient> g_Http;
}  // namespace

HttpClient& Net::Http() {
    if (!g_Http) g_Http = std::make_unique<HttpClient>();
    return *g_Http;
}

void Net::Install(Engine& engine) {
    engine.hooks().preFrame.push_back([] {
        // Looked up each frame and not created here, so the hook does nothing before first use or
        // after Shutdown.
        if (g_Http) g_Http->Deliver();
    });
}

void Net::Shutdown() {
    g_Http.reset();
}

}  // namespace engine
