/*
 * Turns one GET through the shared client into a yes or no; a reply over 64 KiB counts as no.
 */
#include "engine/net/Reachability.h"

#include "engine/net/HttpClient.h"

namespace engine {

void Reachability::Check(const std::string& url, std::function<void(bool)> done) {
    HttpRequest request = HttpRequest::Get(url);
    request.maxReplyBytes = 64 * 1024;
    Net::Http().Send(std::move(request), [done = std::move(done)](const HttpResponse& reply) {
        if (done) done(reply.Ok());
    });
}

}  // namespace engine
