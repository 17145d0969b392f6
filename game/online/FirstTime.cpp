/*
 * Sends one registration form on the first start and logs the outcome. OnStart sets the stored
 * flag without waiting for the reply, so a failed send is not repeated on later starts. IEUpload
 * is a coroutine that waits until the HTTP callback marks the shared state done.
 */
#include "game/online/FirstTime.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/net/DeviceId.h"
#include "engine/net/HttpClient.h"
#include "engine/store/Prefs.h"

void FirstTime::OnStart() {
    if (engine::Prefs::Get().GetInt(KEY_FIRST_TIME, 0) != 0) return;
    StartTask(IEUpload());
    engine::Prefs::Get().SetInt(KEY_FIRST_TIME, 1);
}

engine::FrameTask FirstTime::IEUpload() {
    if (promotionHost.empty()) {
        // Nowhere to register: the one attempt fails like an unreachable server.
        engine::Log::Info("Registration: no promotion host is set");
        co_return;
    }
    std::string base = promotionHost;
    if (!base.empty() && base.find("://") == std::string::npos) base = "https://" + base;
    while (!base.empty() && base.back() == '/') base.pop_back();
    engine::HttpRequest request = engine::HttpRequest::PostForm(
        base + REGISTRATION_PATH,
        {{"app_id", std::to_string(add_id)}, {"device_token", engine::DeviceId::PRODUCT_NAME}});
    struct Upload {
        bool done = false;
        engine::HttpResponse reply;
    };
    // Owned by both the callback and the coroutine, so a reply that comes after the coroutine is
    // destroyed still writes to live memory.
    auto upload = std::make_shared<Upload>();
    engine::Net::Http().Send(std::move(request), [upload](const engine::HttpResponse& reply) {
        upload->reply = reply;
        upload->done = true;
    });
    // A named awaiter: GCC 12 destroys a temporary one with captures twice.
    engine::WaitUntil finished{[upload] { return upload->done; }};
    co_await finished;
    if (!upload->reply.Ok())
        engine::Log::Warning(upload->reply.ErrorText());
    else
        engine::Log::Info("Token Success!");
}
