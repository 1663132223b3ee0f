#include "engine/platform/Http.h"

#include <curl/curl.h>

#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

namespace {

struct Body {
    std::string text;
    size_t max = 0;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const size_t n = size * count;
    const size_t room = body->max > body->text.size() ? body->max - body->text.size() : 0;
    body->text.append(data, n < room ? n : room);
    return n;  // the rest is read and dropped, so the transfer ends normally
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpReply Get(const std::string& url, std::chrono::milliseconds timeout, size_t maxBody) {
    HttpReply reply;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        reply.error = "no HTTP client";
        return reply;
    }
    Body body{{}, maxBody};
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);
    const CURLcode result = curl_easy_perform(h);
    if (result != CURLE_OK) {
        reply.error = result == CURLE_OPERATION_TIMEDOUT ? "timed out" : curl_easy_strerror(result);
        return reply;
    }
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &reply.status);
    reply.ok = reply.status >= 200 && reply.status < 300;
    if (!reply.ok) reply.error = "status " + std::to_string(reply.status);
    reply.body = std::move(body.text);
    return reply;
}

}  // namespace

HttpReply HttpGet(const std::string& url, std::chrono::milliseconds timeout, size_t maxBody) {
    GlobalInit();
    // The thread owns its half of the promise; one that outlives the wait ends on its own time-out.
    auto promise = std::make_shared<std::promise<HttpReply>>();
    auto future = promise->get_future();
    std::thread([promise, url, timeout, maxBody] { promise->set_value(Get(url, timeout, maxBody)); }).detach();
    // A little beyond the transfer's own limit, so the transfer's answer wins when it comes at the edge.
    if (future.wait_for(timeout + std::chrono::milliseconds(100)) != std::future_status::ready) {
        HttpReply late;
        late.error = "timed out";
        return late;
    }
    return future.get();
}

}  // namespace engine
