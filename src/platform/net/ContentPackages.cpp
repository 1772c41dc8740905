/*
 * Answers size queries and downloads for content keys by comparing a server catalogue with the
 * files on disk. A request first obtains the catalogue, cached per base address, then looks up its
 * key and lists the files that are absent or of the wrong size. A download turns that list into a
 * job whose files join one queue shared by all jobs; Pump starts requests while slots are free,
 * and each response updates the job, may end it, and pumps again. HTTP callbacks hold the shared
 * state weakly but their job strongly, so requests already sent can still finish their job after
 * the owner is destroyed. There are no locks, so everything must run on one thread.
 */
#include "platform/net/ContentPackages.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "platform/Log.h"
#include "platform/data/Json.h"
#include "platform/data/WholeFile.h"
#include "platform/net/Http.h"

namespace platform {

float ContentOperation::PercentComplete() const {
  if (done_) return 1.f;
  // A size of zero means not known yet or nothing to fetch; returning here also avoids dividing by
  // zero.
  if (size_ <= 0) return 0.f;
  const double f = static_cast<double>(downloaded_) / static_cast<double>(size_);
  // Clamped because size and progress are set independently. With 1024 of 3072 bytes the result is
  // about 0.33.
  return static_cast<float>(f < 0 ? 0 : f > 1 ? 1 : f);
}

void ContentOperation::OnCompleted(Completed callback) const {
  if (!callback) return;
  if (done_) {
    callback(*this);
    return;
  }
  // The list is mutable so that callers, who only receive a const operation, can still register.
  completed_.push_back(std::move(callback));
}

void ContentOperation::Succeed() {
  if (done_) return;
  Finish();
}

void ContentOperation::Fail(std::string error) {
  if (done_) return;
  failed_ = true;
  error_ = std::move(error);
  Finish();
}

// Marks the operation done and empties the list before running callbacks. A callback that
// registers another one therefore has it run at once, instead of growing the vector being walked.
void ContentOperation::Finish() {
  done_ = true;
  auto callbacks = std::move(completed_);
  completed_.clear();
  for (auto& cb : callbacks) cb(*this);
}

bool IsSafeContentPath(std::string_view path) {
  if (path.empty() || path.size() > 1024) return false;
  size_t start = 0;
  // The <= lets a trailing slash produce one last empty segment, which is refused: in "a/" start
  // reaches 2, the size, and the segment is empty. A leading or doubled slash fails the same way,
  // so absolute paths do not pass. "a/b" yields "a" and "b", then start is 4 and the loop ends.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view seg = path.substr(start, end - start);
    if (seg.empty() || seg == "." || seg == "..") return false;
    for (char c : seg) {
      // Backslash, colon, percent sign and space are not in this set, so drive letters and percent
      // escapes are refused too.
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                      c == '_' || c == '-';
      if (!ok) return false;
    }
    start = end + 1;
  }
  return true;
}

namespace {

namespace fs = std::filesystem;
constexpr const char* kContentPackagesTitle = "ContentPackages";

struct CatalogFile {
  std::string path;
  int64_t size = 0;
};

// After parsing, size equals the sum of the sizes in files, and every path has passed
// IsSafeContentPath.
struct CatalogKey {
  int64_t size = 0;
  std::vector<CatalogFile> files;
};

using Catalog = std::map<std::string, CatalogKey>;

// Reads the catalogue; a key with a bad entry is logged and left out, so
// asking for it fails instead of touching a path the server made up.
std::optional<Catalog> ParseCatalog(const std::string& text, std::string& error) {
  auto root = ParseJson(text, &error);
  if (!root) return std::nullopt;
  const Json* keys = root->is_object() ? json::GetObject(*root, "keys") : nullptr;
  if (!keys) {
    error = "no \"keys\" object";
    return std::nullopt;
  }
  Catalog catalog;
  for (const auto& item : keys->items()) {
    const std::string& name = item.key();
    const Json& entry = item.value();
    auto refuse = [&](const std::string& why) {
      Log::Error(kContentPackagesTitle, "catalog key \"" + name + "\" dropped: " + why);
    };
    if (!entry.is_object()) {
      refuse("not an object");
      continue;
    }
    const auto size = json::GetInt(entry, "size");
    const Json* files = json::GetArray(entry, "files");
    if (!size || *size < 0 || !files) {
      refuse("needs a size and a file list");
      continue;
    }
    CatalogKey key;
    key.size = *size;
    int64_t sum = 0;
    bool ok = true;
    for (const auto& f : *files) {
      std::optional<std::string> path;
      std::optional<int64_t> fileSize;
      if (f.is_object()) {
        path = json::GetString(f, "path");
        fileSize = json::GetInt(f, "size");
      }
      // One bad file drops the whole key. Keeping the others would let a download succeed with a
      // file missing.
      if (!path || !IsSafeContentPath(*path) || !fileSize || *fileSize < 0) {
        refuse("bad file entry " + Log::Dump(f));
        ok = false;
        break;
      }
      const int64_t bytes = fileSize.value_or(0);
      // Signed overflow would be undefined, so the builtin detects it. Since sizes are not
      // negative, MissingBytes can later add up any subset of these files without a check of its
      // own.
      if (__builtin_add_overflow(sum, bytes, &sum)) {
        refuse("the sizes of its files overflow");
        ok = false;
        break;
      }
      key.files.push_back({*path, bytes});
    }
    if (!ok) continue;
    // Files of 1024 and 2048 bytes need a key size of exactly 3072.
    if (sum != key.size) {
      refuse("size " + std::to_string(key.size) + " is not the sum of its files " + std::to_string(sum));
      continue;
    }
    catalog.emplace(name, std::move(key));
  }
  return catalog;
}

// Escapes each segment separately so that the slashes between them survive. The base already ends
// in a slash, so none is added before the first segment: "B/" and "tpk/table.bin" give
// "B/tpk/table.bin".
std::string FileUrl(const std::string& base, const std::string& path) {
  std::string url = base;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (start > 0) url += '/';
    url += Http::EscapeSegment(path.substr(start, end - start));
    start = end + 1;
  }
  return url;
}

// Any file system error counts as absent, which leads to the file being fetched again.
bool IsPresent(const fs::path& file, int64_t size) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return false;
  const auto actual = fs::file_size(file, ec);
  return !ec && static_cast<int64_t>(actual) == size;
}

class CatalogContentPackages final : public ContentPackages {
 public:
  explicit CatalogContentPackages(ContentPackagesOptions options) : state_(std::make_shared<State>()) {
    state_->options = std::move(options);
  }

  std::shared_ptr<const ContentOperation> GetDownloadSize(const std::string& key) override {
    auto op = std::make_shared<ContentOperation>();
    // The folder is fixed when the request is made, not when the catalogue arrives, so a change of
    // data path in between does not affect it.
    const fs::path root = ContentRoot();
    WithCatalog(state_, [op, key, root](const Catalog* catalog, const std::string& error) {
      const CatalogKey* entry = Lookup(catalog, error, key, *op);
      if (!entry) return;
      op->SetSize(MissingBytes(Missing(root, *entry)));
      op->Succeed();
    });
    return op;
  }

  std::shared_ptr<const ContentOperation> DownloadDependencies(const std::string& key) override {
    auto op = std::make_shared<ContentOperation>();
    const fs::path root = ContentRoot();
    // This callback may wait inside the State itself; a strong pointer would form a cycle and keep
    // the State alive.
    std::weak_ptr<State> weak = state_;
    WithCatalog(state_, [weak, op, key, root](const Catalog* catalog, const std::string& error) {
      const CatalogKey* entry = Lookup(catalog, error, key, *op);
      if (!entry) return;
      auto state = weak.lock();
      if (!state) return op->Fail("content packages closed");
      auto job = std::make_shared<Job>();
      job->op = op;
      job->key = key;
      job->root = root;
      job->baseUrl = state->options.baseUrl();
      const std::vector<CatalogFile> files = Missing(root, *entry);
      op->SetSize(MissingBytes(files));
      // Must be set before Pump starts anything, because MaybeEnd takes zero files left as
      // success.
      job->left = files.size();
      // With no file to fetch there would be no response to end the operation, so it ends here.
      if (files.empty()) return op->Succeed();
      for (const auto& f : files) state->queue.push_back({job, f});
      Pump(weak);
    });
    return op;
  }

  ~CatalogContentPackages() override {
    // Files still waiting for a slot are never fetched now; their downloads
    // end once what is on its way has landed.
    auto queue = std::move(state_->queue);
    state_.reset();
    // A job appears once per queued file; the first error is kept and the ended flag stops a
    // second ending. A job with two requests on their way ends when the second one lands.
    for (auto& [job, file] : queue) {
      if (!job->error) job->error = "content packages closed";
      MaybeEnd(job);
    }
  }

 private:
  // A key's download: its missing files, fetched a few at a time.
  struct Job {
    std::shared_ptr<ContentOperation> op;
    std::string key;
    fs::path root;
    std::string baseUrl;
    size_t left = 0;      // files not yet in place
    size_t inFlight = 0;  // requests on their way
    // The first failure. The download ends with it once nothing of it is on
    // its way, so nothing is written for it after it has ended.
    std::optional<std::string> error;
    bool ended = false;
  };
  struct Fetch {
    std::shared_ptr<Job> job;
    CatalogFile file;
  };
  // The catalogue of one base address. Until it has arrived, requests gather in waiters behind a
  // single fetch.
  struct CatalogSlot {
    std::optional<Catalog> catalog;
    bool fetching = false;
    std::vector<std::function<void(const Catalog*, const std::string&)>> waiters;
  };
  struct State {
    ContentPackagesOptions options;
    std::map<std::string, CatalogSlot> catalogs;  // by base address
    std::deque<Fetch> queue;                      // files waiting for a slot, every download's
    // Counts the requests of all jobs together, whereas Job::inFlight counts those of one
    // download.
    size_t inFlight = 0;
  };
  fs::path ContentRoot() const { return fs::path(state_->options.dataPath()) / "content"; }

  // Fails the operation itself before returning null, so callers just return. The result points
  // into the catalogue and is used only during the callback.
  static const CatalogKey* Lookup(const Catalog* catalog, const std::string& error, const std::string& key,
                                  ContentOperation& op) {
    if (!catalog) {
      op.Fail("content catalog unavailable: " + error);
      return nullptr;
    }
    auto it = catalog->find(key);
    if (it == catalog->end()) {
      op.Fail("unknown content key \"" + key + "\"");
      return nullptr;
    }
    return &it->second;
  }

  // The key's files not yet in place, each path once.
  static std::vector<CatalogFile> Missing(const fs::path& root, const CatalogKey& entry) {
    std::vector<CatalogFile> out;
    std::set<std::string> seen;
    // A repeated path keeps its first entry, so one job never has two requests writing the same
    // file.
    for (const auto& f : entry.files)
      if (seen.insert(f.path).second && !IsPresent(root / f.path, f.size)) out.push_back(f);
    return out;
  }
  static int64_t MissingBytes(const std::vector<CatalogFile>& files) {
    int64_t sum = 0;
    for (const auto& f : files) sum += f.size;
    return sum;
  }

  // Passes the catalogue to `use`, or null with the reason. A cached catalogue is delivered before
  // this returns; otherwise the call joins the waiters, and only the first of them starts a
  // request.
  static void WithCatalog(const std::shared_ptr<State>& state,
                          std::function<void(const Catalog*, const std::string&)> use) {
    const std::string base = state->options.baseUrl();
    CatalogSlot& slot = state->catalogs[base];
    if (slot.catalog) return use(&*slot.catalog, {});
    slot.waiters.push_back(std::move(use));
    if (slot.fetching) return;
    slot.fetching = true;
    std::weak_ptr<State> weak = state;
    const std::string url = base + "catalog.json";
    state->options.http().Get(
        url,
        [weak, base, url](const HttpResponse& r) {
          auto state = weak.lock();
          if (!state) return;
          CatalogSlot& slot = state->catalogs[base];
          // Cleared before the waiters run. After a failure the catalogue is still empty, so the
          // next call starts a new fetch.
          slot.fetching = false;
          std::string error;
          if (!r.ok) {
            error = r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error;
          } else if (auto parsed = ParseCatalog(r.body, error)) {
            slot.catalog = std::move(parsed);
          }
          if (!slot.catalog) Log::Error(kContentPackagesTitle, "catalog " + url + ": " + error);
          // Moved out because a waiter's callback may ask for the catalogue again and add to this
          // same list.
          auto waiters = std::move(slot.waiters);
          slot.waiters.clear();
          // The slot may move when a waiter asks for another base address.
          const Catalog* catalog = slot.catalog ? &*slot.catalog : nullptr;
          for (auto& w : waiters) w(catalog, error);
        },
        state->options.catalogTimeoutSeconds);
  }

  // Ends the job when none of its requests is on its way and it has either failed or has no files
  // left. With files left and no error it does nothing, since the rest are still queued.
  static void MaybeEnd(const std::shared_ptr<Job>& job) {
    if (job->ended || job->inFlight > 0) return;
    if (job->error) {
      job->ended = true;
      Log::Error(kContentPackagesTitle, "download of \"" + job->key + "\" failed: " + *job->error);
      job->op->Fail(*job->error);
    } else if (job->left == 0) {
      job->ended = true;
      job->op->Succeed();
    }
  }

  // Starts waiting files while slots are free. The files of every download
  // share the slots, so a second download does not open more connections.
  static void Pump(const std::weak_ptr<State>& weak) {
    auto state = weak.lock();
    if (!state) return;
    // At least one slot, since with zero or a negative setting nothing would ever start.
    const size_t slots = static_cast<size_t>(std::max(1, state->options.parallelFiles));
    while (state->inFlight < slots && !state->queue.empty()) {
      Fetch fetch = std::move(state->queue.front());
      state->queue.pop_front();
      if (fetch.job->error) continue;  // its download has failed already
      const std::string url = FileUrl(fetch.job->baseUrl, fetch.file.path);
      // Both counters rise before the request is made, so they are right even if the callback were
      // to run inside Get.
      ++state->inFlight;
      ++fetch.job->inFlight;
      state->options.http().Get(
          url,
          [weak, job = fetch.job, file = fetch.file, url](const HttpResponse& r) {
            if (auto state = weak.lock()) --state->inFlight;
            // Lowered even when the State is gone; otherwise the job could never end.
            --job->inFlight;
            std::string error;
            if (!r.ok) {
              error = url + ": " + (r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error);
            } else if (static_cast<int64_t>(r.body.size()) != file.size) {
              error = url + ": " + std::to_string(r.body.size()) + " bytes, the catalog says " +
                      std::to_string(file.size);
            } else if (WriteWholeFile(job->root / file.path, r.body, error)) {
              // A whole file stays, even when another of its key failed.
              if (!job->error) {
                job->op->SetDownloaded(job->op->DownloadedBytes() + file.size);
                --job->left;
              }
            }
            if (!error.empty() && !job->error) job->error = std::move(error);
            // The job is settled first, then the freed slot is refilled. With eight files and six
            // slots, six start at once, the first two responses start the others, and left falls
            // from 8 to 0.
            MaybeEnd(job);
            Pump(weak);
          },
          state->options.fileTimeoutSeconds);
    }
  }

  std::shared_ptr<State> state_;
};

}  // namespace

std::unique_ptr<ContentPackages> MakeContentPackages(ContentPackagesOptions options) {
  return std::make_unique<CatalogContentPackages>(std::move(options));
}

}  // namespace platform
