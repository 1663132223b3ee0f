#pragma once

#include <chrono>
#include <string>

namespace engine {

struct HttpReply {
    // True when a reply with a 2xx status came back in time.
    bool ok = false;
    long status = 0;
    std::string body;
    // What went wrong, for the log: the transport's message, "timed out", or the status.
    std::string error;
};

// One GET of an http or https address (no other scheme, no redirects), waited for at most timeout; the
// body is cut at maxBody bytes. The request runs on a thread of its own, so a stalled server costs the
// caller the time-out and no more.
HttpReply HttpGet(const std::string& url, std::chrono::milliseconds timeout, size_t maxBody = 64 * 1024);

}  // namespace engine
