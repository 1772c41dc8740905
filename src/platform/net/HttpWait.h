#pragma once
#include <string>

#include "platform/Step.h"
#include "platform/net/Http.h"

namespace platform {

// Timed steps that send one request and wait for its answer, which lands in
// *out. The answer is held by the request until it arrives, so a step
// stopped while it waits is never written to.
Step AwaitGet(Http& http, std::string url, HttpResponse* out, double timeoutSeconds = 30);
Step AwaitPicture(Http& http, std::string url, HttpResponse* out, double timeoutSeconds = 30);

}  // namespace platform
