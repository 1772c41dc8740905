/*
 * Answers HTTP requests from a table and hands the answers over later. The request methods fill in
 * a Request and pass it to Add, which works out the response at once, records the request and
 * queues the callback; Poll then delivers what is queued. The record and the queue are separate,
 * so a request stays visible to the test after it has been delivered or cancelled.
 */
#include "support/FakeHttp.h"

#include <algorithm>

#include "platform/net/HttpPicture.h"

namespace platform {

FakeHttp::Answer FakeHttp::Answer::Text(std::string body, long status) {
  Answer a;
  a.status = status;
  a.body = std::move(body);
  return a;
}

FakeHttp::Answer FakeHttp::Answer::Of(std::shared_ptr<Picture> picture) {
  Answer a;
  a.picture = std::move(picture);
  return a;
}

// Respond looks at the error text before the status, so an empty error here would not count as a
// missing answer but as a response with status 0.
FakeHttp::Answer FakeHttp::Answer::Failure(std::string error) {
  Answer a;
  a.status = 0;
  a.error = std::move(error);
  return a;
}

// Form fields are searched before multipart parts, and the first match wins when a name occurs
// twice.
std::string FakeHttp::Request::Field(const std::string& name) const {
  for (const auto& [key, value] : fields)
    if (key == name) return value;
  for (const auto& part : parts)
    if (part.name == name) return part.value;
  return "";
}

FakeHttp::FakeHttp() = default;

// Poll keeps its own copy of this flag, so it can tell when a callback has destroyed the object.
FakeHttp::~FakeHttp() { *alive_ = false; }

void FakeHttp::Map(const std::string& url, Answer answer) { exact_[url] = std::move(answer); }

void FakeHttp::MapPrefix(const std::string& prefix, Answer answer) { prefixes_[prefix] = std::move(answer); }

// Removes the text from both tables, whether it was mapped as an address or as a prefix.
void FakeHttp::Unmap(const std::string& url) {
  exact_.erase(url);
  prefixes_.erase(url);
}

void FakeHttp::ClearMap() {
  exact_.clear();
  prefixes_.clear();
}

size_t FakeHttp::CountRequests(const std::string& url) const {
  return static_cast<size_t>(
      std::count_if(requests_.begin(), requests_.end(), [&](const Request& r) { return r.url == url; }));
}

HttpResponse FakeHttp::Respond(const Request& request) const {
  const Answer* answer = nullptr;
  if (auto it = exact_.find(request.url); it != exact_.end()) {
    answer = &it->second;
  } else {
    size_t best = 0;
    for (const auto& [prefix, a] : prefixes_) {
      // The test for no answer yet lets an empty prefix match, whose length 0 would never be
      // greater than best. With "a/" and "a/b/" mapped, "a/b/c" takes "a/b/" whatever the order of
      // the visits.
      if (request.url.starts_with(prefix) && (!answer || prefix.size() > best)) {
        answer = &a;
        best = prefix.size();
      }
    }
  }
  HttpResponse r;
  if (!answer) {
    r.status = 404;
    r.body = "Not Found";
    r.error = "HTTP status 404";
    return r;
  }
  if (!answer->error.empty()) {
    r.error = answer->error;
    return r;
  }
  r.status = answer->status;
  r.body = answer->body;
  // The body is kept for a status outside 200 to 299, so the caller can still read an error reply.
  if (r.status < 200 || r.status > 299) {
    r.error = "HTTP status " + std::to_string(r.status);
    return r;
  }
  r.ok = true;
  if (request.picture) {
    std::string why;
    // A mapped picture is used as it is. Otherwise the body has to decode, and a failure turns a
    // good status into a failed response with the decoder's reason.
    r.picture = answer->picture ? answer->picture : HttpPicture::Decode(r.body, why);
    if (!r.picture) {
      r.ok = false;
      r.error = why;
    }
  }
  return r;
}

Http::RequestId FakeHttp::Add(Request request, Callback cb) {
  request.id = nextId_++;
  // The answer is settled when the request is made, so changing the table afterwards does not
  // affect requests in flight. It must come before the request is moved into the record.
  HttpResponse response = Respond(request);
  pending_.push_back(Pending{request.id, std::move(response), std::move(cb)});
  requests_.push_back(std::move(request));
  return requests_.back().id;
}

Http::RequestId FakeHttp::Get(const std::string& url, Callback cb, double timeoutSeconds) {
  Request r;
  r.method = "GET";
  r.url = url;
  r.timeoutSeconds = timeoutSeconds;
  return Add(std::move(r), std::move(cb));
}

Http::RequestId FakeHttp::GetPicture(const std::string& url, Callback cb, double timeoutSeconds) {
  Request r;
  r.method = "GET";
  r.url = url;
  r.picture = true;
  r.timeoutSeconds = timeoutSeconds;
  return Add(std::move(r), std::move(cb));
}

Http::RequestId FakeHttp::PostForm(const std::string& url,
                                   const std::vector<std::pair<std::string, std::string>>& fields, Callback cb,
                                   double timeoutSeconds) {
  Request r;
  r.method = "POST";
  r.url = url;
  r.fields = fields;
  r.timeoutSeconds = timeoutSeconds;
  return Add(std::move(r), std::move(cb));
}

Http::RequestId FakeHttp::PostMultipart(const std::string& url, const std::vector<HttpPart>& parts, Callback cb,
                                        double timeoutSeconds) {
  Request r;
  r.method = "POST";
  r.url = url;
  r.multipart = true;
  r.parts = parts;
  r.timeoutSeconds = timeoutSeconds;
  return Add(std::move(r), std::move(cb));
}

// An id that is unknown or already delivered is ignored, so its record is not marked as cancelled.
void FakeHttp::Cancel(RequestId id) {
  auto it = std::find_if(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.id == id; });
  if (it == pending_.end()) return;
  pending_.erase(it);
  for (auto& r : requests_)
    if (r.id == id) r.cancelled = true;
}

void FakeHttp::Poll() {
  if (hold_ || pending_.empty()) return;
  auto alive = alive_;
  // Only what was asked before this frame; requests made by callbacks wait
  // for the next one.
  std::vector<RequestId> batch;
  for (const auto& p : pending_) batch.push_back(p.id);
  for (RequestId id : batch) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.id == id; });
    if (it == pending_.end()) continue;  // cancelled by an earlier callback
    // Taken out of the queue before the call, because the callback may add or cancel requests and
    // so invalidate the iterator. It also makes cancelling a request from its own callback do
    // nothing.
    Pending p = std::move(*it);
    pending_.erase(it);
    if (p.cb) p.cb(p.response);
    // The flag is read first, as hold_ is gone if the callback destroyed the object. A callback
    // that sets the hold leaves the rest of the batch queued.
    if (!*alive || hold_) return;
  }
}

}  // namespace platform
