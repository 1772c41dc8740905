#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Pollable.h"
#include "platform/net/Http.h"

namespace platform {

// Http for unit tests: answers come from a table of addresses, every request
// is recorded, and answers arrive on the next Poll (Runtime::Tick) as the
// real client's would. An address not in the table answers 404.
class FakeHttp final : public Http, public Pollable {
 public:
  struct Answer {
    long status = 200;
    std::string body;
    std::shared_ptr<Picture> picture;  // GetPicture; when empty the body is decoded
    std::string error;                 // non-empty: no answer came (status 0)

    static Answer Text(std::string body, long status = 200);
    static Answer Of(std::shared_ptr<Picture> picture);
    static Answer Failure(std::string error);
  };

  struct Request {
    RequestId id = 0;
    std::string method;  // "GET" or "POST"
    std::string url;
    bool picture = false;
    bool multipart = false;
    std::vector<std::pair<std::string, std::string>> fields;  // form fields
    std::vector<HttpPart> parts;                              // multipart parts
    double timeoutSeconds = 0;
    bool cancelled = false;
    // The form value of a field or multipart part, "" when absent.
    std::string Field(const std::string& name) const;
  };

  FakeHttp();
  ~FakeHttp() override;

  // Answers for an exact address, or for every address starting with prefix
  // (the longest mapped prefix wins; an exact mapping beats any prefix).
  void Map(const std::string& url, Answer answer);
  void MapPrefix(const std::string& prefix, Answer answer);
  void Unmap(const std::string& url);
  void ClearMap();

  // While held, Poll delivers nothing: requests stay in flight.
  void SetHold(bool hold) { hold_ = hold; }

  const std::vector<Request>& Requests() const { return requests_; }
  const Request* LastRequest() const { return requests_.empty() ? nullptr : &requests_.back(); }
  size_t CountRequests(const std::string& url) const;
  size_t PendingCount() const { return pending_.size(); }
  void ClearRequests() { requests_.clear(); }

  RequestId Get(const std::string& url, Callback cb, double timeoutSeconds = 30) override;
  RequestId GetPicture(const std::string& url, Callback cb, double timeoutSeconds = 30) override;
  RequestId PostForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
                     Callback cb, double timeoutSeconds = 30) override;
  RequestId PostMultipart(const std::string& url, const std::vector<HttpPart>& parts, Callback cb,
                          double timeoutSeconds = 30) override;
  void Cancel(RequestId id) override;

  void Poll() override;

 private:
  struct Pending {
    RequestId id;
    HttpResponse response;
    Callback cb;
  };
  RequestId Add(Request request, Callback cb);
  HttpResponse Respond(const Request& request) const;

  std::map<std::string, Answer> exact_;
  std::map<std::string, Answer> prefixes_;
  std::vector<Request> requests_;
  std::vector<Pending> pending_;
  RequestId nextId_ = 1;
  bool hold_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
