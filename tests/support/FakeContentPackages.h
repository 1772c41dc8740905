#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Pollable.h"
#include "platform/net/ContentPackages.h"

namespace platform {

// Content packages for unit tests: each key has a size still to download and
// scripted outcomes. Operations move on in Poll (Runtime::Tick): a size query
// ends at the first poll; a download advances `bytesPerPoll` bytes per poll
// (everything at once when 0) and then succeeds, or fails when the key says
// so. A key the table lacks fails both. A successful download leaves the
// key's size at 0.
class FakeContentPackages final : public ContentPackages, public Pollable {
 public:
  struct Package {
    int64_t size = 0;
    bool failSize = false;
    bool failDownload = false;  // fails once half of it has arrived
  };
  struct Request {
    std::string kind;  // "size" or "download"
    std::string key;
    std::shared_ptr<ContentOperation> op;
  };

  void Set(const std::string& key, int64_t size, bool failDownload = false);
  void Set(const std::string& key, Package p) { packages_[key] = p; }
  Package* Find(const std::string& key);

  int64_t bytesPerPoll = 0;
  // While held, nothing moves on.
  void SetHold(bool hold) { hold_ = hold; }

  const std::vector<Request>& Requests() const { return requests_; }
  size_t Count(const std::string& kind, const std::string& key) const;
  size_t Running() const;

  std::shared_ptr<const ContentOperation> GetDownloadSize(const std::string& key) override;
  std::shared_ptr<const ContentOperation> DownloadDependencies(const std::string& key) override;
  void Poll() override;

 private:
  std::map<std::string, Package> packages_;
  std::vector<Request> requests_;
  bool hold_ = false;
};

}  // namespace platform
