#include "platform/net/HttpWait.h"

#include <memory>
#include <optional>

namespace platform {
namespace {
using Slot = std::shared_ptr<std::optional<HttpResponse>>;

Step Await(Slot slot, HttpResponse* out) {
  // A plain pointer in the predicate: g++ 12 destroys a capturing lambda
  // inside a co_await expression twice.
  co_await WaitUntil([r = slot.get()] { return r->has_value(); });
  *out = std::move(**slot);
}
}  // namespace

Step AwaitGet(Http& http, std::string url, HttpResponse* out, double timeoutSeconds) {
  auto slot = std::make_shared<std::optional<HttpResponse>>();
  http.Get(url, [slot](const HttpResponse& r) { *slot = r; }, timeoutSeconds);
  return Await(std::move(slot), out);
}

Step AwaitPicture(Http& http, std::string url, HttpResponse* out, double timeoutSeconds) {
  auto slot = std::make_shared<std::optional<HttpResponse>>();
  http.GetPicture(url, [slot](const HttpResponse& r) { *slot = r; }, timeoutSeconds);
  return Await(std::move(slot), out);
}

}  // namespace platform
