#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Http;

// One request to the content-package system: a size query or a download.
// Main thread only. The system keeps a running operation alive until it
// ends, so a download goes on when its caller stops following it.
class ContentOperation {
 public:
  using Completed = std::function<void(const ContentOperation&)>;

  bool IsDone() const { return done_; }
  bool Failed() const { return failed_; }  // done, with a failure
  const std::string& Error() const { return error_; }
  // Size query: bytes still to download. Download: bytes it had to fetch.
  int64_t Size() const { return size_; }
  int64_t DownloadedBytes() const { return downloaded_; }
  // 0 to 1; 1 once done (also when it failed).
  float PercentComplete() const;
  // Runs once when the operation ends; at once when it already has.
  void OnCompleted(Completed callback) const;

  // For implementations (and fakes).
  void SetSize(int64_t bytes) { size_ = bytes; }
  void SetDownloaded(int64_t bytes) { downloaded_ = bytes; }
  void Succeed();
  void Fail(std::string error);

 private:
  void Finish();
  bool done_ = false;
  bool failed_ = false;
  std::string error_;
  int64_t size_ = 0;
  int64_t downloaded_ = 0;
  mutable std::vector<Completed> completed_;
};

// Downloadable content addressed by key ("LobbyScene", "TPK" ...). Loading a
// scene by key stays with platform::Runtime.
class ContentPackages {
 public:
  virtual ~ContentPackages() = default;
  // Bytes the key still needs: 0 once every file of it is present and
  // complete. Fails for a key the catalogue does not list or when the
  // catalogue cannot be read (Size() is then 0).
  virtual std::shared_ptr<const ContentOperation> GetDownloadSize(const std::string& key) = 0;
  // Fetches the key's files that are missing or incomplete, a few at a time.
  // Succeeds only when every file is in place; ends (either way) only once
  // none of its requests is on its way any more.
  virtual std::shared_ptr<const ContentOperation> DownloadDependencies(const std::string& key) = 0;
};

// The catalogue on the web file server, baseUrl() + "catalog.json":
//   {"keys": {"TPK": {"size": 3072, "files": [{"path": "tpk/table.bin", "size": 3072}]}}}
// A key's size is the sum of its files' sizes; a file path is relative, made
// of segments of letters, digits, '.', '_' and '-' (never "." or ".."). Files
// are fetched from baseUrl() + path and stored under dataPath() + "/content/"
// + path; a file counts as present when its size matches the catalogue's.
// The catalogue is fetched once per base address (again after a failure).
struct ContentPackagesOptions {
  std::function<Http&()> http;             // resolved for every request
  std::function<std::string()> baseUrl;    // with the trailing slash
  std::function<std::string()> dataPath;   // no trailing slash
  double catalogTimeoutSeconds = 30;
  double fileTimeoutSeconds = 600;
  // Files on their way at once, shared by every download. One at a time, a
  // file's request would wait for the frame that delivers the previous one.
  int parallelFiles = 6;
};

std::unique_ptr<ContentPackages> MakeContentPackages(ContentPackagesOptions options);

// True for a relative path of plain segments as the catalogue allows.
bool IsSafeContentPath(std::string_view path);

}  // namespace platform
