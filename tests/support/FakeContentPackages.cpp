/*
 * Plays scripted package downloads for tests. A call only records a request with an unfinished
 * operation; Poll later moves each one on, using the package table as it stands at that moment.
 * Because finished operations stay in the request list, the same list serves for counting and for
 * finding what still runs.
 */
#include "support/FakeContentPackages.h"

#include <algorithm>

namespace platform {

// Replaces the whole entry, so an earlier failSize is cleared too.
void FakeContentPackages::Set(const std::string& key, int64_t size, bool failDownload) {
  packages_[key] = Package{size, false, failDownload};
}

FakeContentPackages::Package* FakeContentPackages::Find(const std::string& key) {
  auto it = packages_.find(key);
  return it == packages_.end() ? nullptr : &it->second;
}

size_t FakeContentPackages::Count(const std::string& kind, const std::string& key) const {
  return static_cast<size_t>(std::count_if(requests_.begin(), requests_.end(),
                                           [&](const Request& r) { return r.kind == kind && r.key == key; }));
}

size_t FakeContentPackages::Running() const {
  return static_cast<size_t>(
      std::count_if(requests_.begin(), requests_.end(), [](const Request& r) { return !r.op->IsDone(); }));
}

std::shared_ptr<const ContentOperation> FakeContentPackages::GetDownloadSize(const std::string& key) {
  auto op = std::make_shared<ContentOperation>();
  requests_.push_back({"size", key, op});
  return op;
}

std::shared_ptr<const ContentOperation> FakeContentPackages::DownloadDependencies(const std::string& key) {
  auto op = std::make_shared<ContentOperation>();
  // The size is fixed when the download starts; a later Set does not change it. An unknown key
  // gets no size here and fails at the next poll.
  if (const Package* p = Find(key)) op->SetSize(p->size);
  requests_.push_back({"download", key, op});
  return op;
}

void FakeContentPackages::Poll() {
  if (hold_) return;
  // Indexes: a completion callback may add requests.
  for (size_t i = 0; i < requests_.size(); ++i) {
    // Held by its own pointer, since a callback that adds a request may move the vector's
    // elements.
    auto op = requests_[i].op;
    if (op->IsDone()) continue;
    const std::string key = requests_[i].key;
    Package* p = Find(key);
    if (requests_[i].kind == "size") {
      if (!p || p->failSize) {
        op->Fail("no size for " + key);
      } else {
        op->SetSize(p->size);
        op->Succeed();
      }
      continue;
    }
    if (!p) {
      op->Fail("unknown key " + key);
      continue;
    }
    const int64_t step = bytesPerPoll > 0 ? bytesPerPoll : op->Size();
    const int64_t next = std::min(op->Size(), op->DownloadedBytes() + step);
    // Fails on the step that would reach half. With size 100 and 30 bytes per poll, the first poll
    // gives 30; the second would give 60, so it reports 50 and fails.
    if (p->failDownload && next * 2 >= op->Size()) {
      op->SetDownloaded(op->Size() / 2);
      op->Fail("scripted failure of " + key);
      continue;
    }
    op->SetDownloaded(next);
    if (next >= op->Size()) {
      // Cleared before Succeed, so a callback that starts the same download again already finds
      // nothing left to fetch.
      p->size = 0;
      op->Succeed();
    }
  }
}

}  // namespace platform
