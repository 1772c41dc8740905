/*
 * Runs HTTP transfers on one curl multi handle and hands their answers to callbacks from Poll. A
 * request passes through Begin, which registers and configures it, then Start, which gives it to
 * curl; Poll later collects the result with Finish, frees the curl side with Release and delivers.
 * Setup failures join the same ready_ queue, so callers get them through the callback too, never
 * from inside the request call. A transfer stays in transfers_ until it is delivered or cancelled,
 * and that map decides whether an id is still live.
 */
#include "platform/net/HttpCurl.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/net/HttpPicture.h"

namespace platform {

// Curl keeps raw pointers to this object and its errbuf, so it must not move while the handle
// exists. The unique_ptr in transfers_ keeps its address fixed.
struct HttpCurl::Transfer {
  RequestId id = 0;
  CURL* easy = nullptr;
  Kind kind = Kind::Body;
  Callback cb;
  std::string body;
  size_t maxBody = 0;
  bool tooLarge = false;
  bool active = false;  // added to the multi handle
  bool done = false;    // response is final, waiting in ready_
  HttpResponse response;
  curl_mime* mime = nullptr;
  curl_slist* headers = nullptr;
  std::string logUrl;  // without query: queries may carry keys
  char errbuf[CURL_ERROR_SIZE] = {};
};

namespace {

// Cuts at the first "?" or "#", so "/a?key=1" is logged as "/a". Without either, find_first_of
// gives npos and the whole string stays.
std::string WithoutQuery(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

}  // namespace

HttpCurl::HttpCurl(const HttpOptions& options) : options_(options), authorities_(options.caFile, "Http") {
  CurlAuthorities::GlobalInit();
  multi_ = curl_multi_init();
}

// Clearing the flag first lets a Poll further up the stack see that its object is gone. Handles
// leave the multi handle before it is cleaned up, and pending callbacks are dropped without being
// run.
HttpCurl::~HttpCurl() {
  *alive_ = false;
  for (auto& [id, t] : transfers_) Release(*t);
  transfers_.clear();
  if (multi_) curl_multi_cleanup(multi_);
}

size_t HttpCurl::OnData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // The body never exceeds maxBody, so the subtraction can't wrap, while adding n to the size
  // could. This counts the bytes received, so it also holds when the server announces no length.
  if (n > t->maxBody - t->body.size()) {
    t->tooLarge = true;
    return 0;  // curl ends the transfer with a write error
  }
  t->body.append(data, n);
  return n;
}

// Never returns null. The transfer is registered before anything can fail, so a failed one still
// has an id and a callback; its easy is then null and done is set.
HttpCurl::Transfer* HttpCurl::Begin(const std::string& url, Kind kind, Callback cb, double timeoutSeconds) {
  auto owned = std::make_unique<Transfer>();
  Transfer* t = owned.get();
  t->id = nextId_++;
  t->kind = kind;
  t->cb = std::move(cb);
  t->maxBody = options_.maxBodyBytes;
  t->logUrl = WithoutQuery(url);
  transfers_.emplace(t->id, std::move(owned));

  t->easy = multi_ ? curl_easy_init() : nullptr;
  if (!t->easy) {
    FailSetup(*t, "cannot create transfer");
    return t;
  }
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PRIVATE, static_cast<void*>(t));
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errbuf);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpCurl::OnData);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, static_cast<void*>(t));
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // Cancelling during name resolution detaches curl's resolver thread
  // instead of joining it, which would block the frame.
  curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
  // Only the web: an address from a server never reaches a local file.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBodyBytes));
  // The connect limit is capped by the whole limit: with 15 and a timeout of 10 both become 10.
  // With a timeout of 0 only the connect limit of 15 is set.
  double connect = options_.connectTimeoutSeconds;
  if (timeoutSeconds > 0) {
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, CurlTimeoutMillis(timeoutSeconds));
    if (connect <= 0 || timeoutSeconds < connect) connect = timeoutSeconds;
  }
  if (connect > 0) curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, CurlTimeoutMillis(connect));
  authorities_.Apply(e);
  return t;
}

Http::RequestId HttpCurl::Start(Transfer* t) {
  // A transfer that failed in setup is already queued in ready_, so it only needs its id returned.
  if (!t->done) {
    if (curl_multi_add_handle(multi_, t->easy) == CURLM_OK) {
      t->active = true;
      Kick();
    } else {
      FailSetup(*t, "cannot start transfer");
    }
  }
  return t->id;
}

void HttpCurl::FailSetup(Transfer& t, const std::string& why) {
  t.done = true;
  t.response = HttpResponse{};
  t.response.error = why;
  ready_.push_back(t.id);
}

// Safe to repeat, since each pointer is nulled once freed. The handle leaves the multi handle
// before its cleanup, and the mime and header data go after the handle that refers to them.
void HttpCurl::Release(Transfer& t) {
  if (t.easy) {
    if (t.active) curl_multi_remove_handle(multi_, t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
  }
  t.active = false;
  if (t.mime) curl_mime_free(t.mime);
  t.mime = nullptr;
  if (t.headers) curl_slist_free_all(t.headers);
  t.headers = nullptr;
}

Http::RequestId HttpCurl::Get(const std::string& url, Callback cb, double timeoutSeconds) {
  return Start(Begin(url, Kind::Body, std::move(cb), timeoutSeconds));
}

Http::RequestId HttpCurl::GetPicture(const std::string& url, Callback cb, double timeoutSeconds) {
  return Start(Begin(url, Kind::Picture, std::move(cb), timeoutSeconds));
}

Http::RequestId HttpCurl::PostForm(const std::string& url,
                                   const std::vector<std::pair<std::string, std::string>>& fields, Callback cb,
                                   double timeoutSeconds) {
  Transfer* t = Begin(url, Kind::Body, std::move(cb), timeoutSeconds);
  if (t->easy) {
    std::string form;
    for (const auto& [name, value] : fields) {
      if (!form.empty()) form += '&';
      form += EscapeSegment(name);
      form += '=';
      form += EscapeSegment(value);
    }
    // The size has to be set first, because COPYPOSTFIELDS copies that many bytes at once. The
    // copy is what lets `form` go out of scope here.
    curl_easy_setopt(t->easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form.size()));
    curl_easy_setopt(t->easy, CURLOPT_COPYPOSTFIELDS, form.c_str());
    // Curl doesn't copy the header list, so the transfer keeps it until Release.
    t->headers = curl_slist_append(nullptr, "Expect:");
    curl_easy_setopt(t->easy, CURLOPT_HTTPHEADER, t->headers);
  }
  return Start(t);
}

Http::RequestId HttpCurl::PostMultipart(const std::string& url, const std::vector<HttpPart>& parts, Callback cb,
                                        double timeoutSeconds) {
  Transfer* t = Begin(url, Kind::Body, std::move(cb), timeoutSeconds);
  if (t->easy) {
    t->mime = curl_mime_init(t->easy);
    bool built = t->mime != nullptr;
    for (const auto& part : parts) {
      if (!built) break;
      curl_mimepart* p = curl_mime_addpart(t->mime);
      // The chain stops at the first failing step and the loop then ends. The name and data are
      // copied by curl, so `parts` need not outlive this call.
      built = p && curl_mime_name(p, part.name.c_str()) == CURLE_OK &&
              curl_mime_data(p, part.value.data(), part.value.size()) == CURLE_OK &&
              (part.fileName.empty() || curl_mime_filename(p, part.fileName.c_str()) == CURLE_OK) &&
              (part.contentType.empty() || curl_mime_type(p, part.contentType.c_str()) == CURLE_OK);
    }
    if (!built) {
      // Releasing first leaves no handle, and FailSetup then sets done, so Start won't add this
      // transfer to curl.
      Release(*t);
      FailSetup(*t, "cannot build multipart body");
    } else {
      curl_easy_setopt(t->easy, CURLOPT_MIMEPOST, t->mime);
      // Without this curl waits for a "100 Continue" on larger uploads.
      t->headers = curl_slist_append(nullptr, "Expect:");
      curl_easy_setopt(t->easy, CURLOPT_HTTPHEADER, t->headers);
    }
  }
  return Start(t);
}

void HttpCurl::Cancel(RequestId id) {
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  // The handle must be released while the Transfer still exists, as curl writes into it. Erasing
  // then destroys the callback.
  Release(*it->second);
  transfers_.erase(it);
  // A stale id left in ready_ finds nothing at delivery.
}

void HttpCurl::Finish(Transfer& t, CURLcode result) {
  HttpResponse& r = t.response;
  // Read even for failed transfers; the status stays 0 when no response arrived.
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
  // Size comes first, because stopping in OnData makes curl report only a general write error.
  if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    r.error = "answer larger than " + std::to_string(t.maxBody) + " bytes";
    Log::Error("Http", t.logUrl + ": " + r.error);
  } else if (result == CURLE_OPERATION_TIMEDOUT) {
    r.error = "timed out";
  } else if (result != CURLE_OK) {
    r.error = curl_easy_strerror(result);
    if (t.errbuf[0]) r.error += std::string(": ") + t.errbuf;
  }
  if (result != CURLE_OK || t.tooLarge) {
    r.ok = false;
    // A partial body is of no use and would mislead.
  } else if (r.status < 200 || r.status > 299) {
    // Unlike a broken transfer, a complete answer with a status such as 404 keeps its body, which
    // may explain the refusal.
    r.ok = false;
    r.error = "HTTP status " + std::to_string(r.status);
    r.body = std::move(t.body);
  } else {
    r.body = std::move(t.body);
    r.ok = true;
    if (t.kind == Kind::Picture) {
      std::string why;
      // The received bytes stay in r.body next to the decoded picture, also when decoding fails.
      r.picture = HttpPicture::Decode(r.body, why);
      if (!r.picture) {
        r.ok = false;
        r.error = why;
        Log::Error("Http", t.logUrl + ": " + why);
      }
    }
  }
  t.body.clear();
  t.done = true;
  ready_.push_back(t.id);
}

// Runs no request callbacks: finished transfers stay in curl's message queue until Poll reads
// them.
void HttpCurl::Perform() {
  int running = 0;
  const CURLMcode mc = curl_multi_perform(multi_, &running);
  if (mc != CURLM_OK) Log::Error("Http", curl_multi_strerror(mc));
}

void HttpCurl::Kick() {
  // A request made from an answer's callback would otherwise go out only
  // with the next frame's Poll, and its answer come a frame later still.
  if (polling_) {
    kick_ = true;
  } else {
    Perform();
  }
}

void HttpCurl::Poll() {
  if (polling_) return;  // a callback polling again: the outer pass delivers
  polling_ = true;
  // This copy keeps the flag readable after a callback has destroyed the client.
  auto alive = alive_;
  if (multi_ && !transfers_.empty()) {
    Perform();
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      char* priv = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
      auto* t = reinterpret_cast<Transfer*>(priv);
      // Copied out because `msg` is no longer valid once Release removes the handle. Finish goes
      // before Release, as it still queries that handle.
      const CURLcode result = msg->data.result;
      Finish(*t, result);
      Release(*t);
    }
  }
  std::vector<RequestId> batch;
  // The queue is swapped out, so a request that fails in setup during a callback is delivered by
  // the next Poll, not by this loop.
  batch.swap(ready_);
  size_t next = 0;
  // Should a callback throw, what it left undelivered waits for the next frame.
  struct Unwind {
    HttpCurl* self;
    std::shared_ptr<bool> alive;
    std::vector<RequestId>& batch;
    size_t& next;
    ~Unwind() {
      if (!*alive) return;
      // After a normal pass nothing is left and this inserts nothing. If the second of five
      // callbacks throws, next is 2, so the last three ids go back ahead of newer ones and the one
      // that threw isn't run again.
      self->ready_.insert(self->ready_.begin(), batch.begin() + static_cast<std::ptrdiff_t>(next), batch.end());
      self->polling_ = false;
    }
  } unwind{this, alive, batch, next};
  while (next < batch.size()) {
    const RequestId id = batch[next++];
    auto it = transfers_.find(id);
    if (it == transfers_.end()) continue;  // cancelled by an earlier callback
    // Callback and answer are moved out and the entry erased before the call, so the callback may
    // cancel its own id or destroy the client without pulling away what it is using.
    Callback cb = std::move(it->second->cb);
    HttpResponse response = std::move(it->second->response);
    transfers_.erase(it);
    if (cb) cb(response);
    if (!*alive) return;  // a callback destroyed this client
  }
  // Requests started by the callbacks above were only added to curl; one pass here sends them all.
  if (kick_) {
    kick_ = false;
    Perform();
  }
}

}  // namespace platform
