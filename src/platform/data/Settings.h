#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <system_error>
#include <string>
#include <string_view>

namespace platform {

// The persistent key-value store: texts and integers. A missing integer reads
// 0 and a missing text "". Every write is durable before it returns.
class Settings {
 public:
  virtual ~Settings() = default;
  virtual std::string GetString(std::string_view key, std::string_view fallback = "") = 0;
  virtual int64_t GetInt(std::string_view key, int64_t fallback = 0) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void SetInt(std::string_view key, int64_t value) = 0;
  virtual bool HasKey(std::string_view key) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // Keys kept sealed at rest; read and written like any other.
  // "session_id", "user_key", "guid", the log-mailing scene's "log_mail_password"
  // and the Big Two table's developer login "password_admin".
  static bool IsSealedKey(std::string_view key);
};

// Creates `dir` and the parents it lacks, each owner-only (0700): the data
// folder holds the user's settings and downloads. Folders that exist are left
// as they are. False (the reason in `ec`) when one cannot be made.
bool CreatePrivateDirectories(const std::filesystem::path& dir, std::error_code& ec);

// SQLite file (WAL, synchronous FULL) in the data folder; the folder is
// created when missing (owner-only, see CreatePrivateDirectories). The
// database and its journal files are owner-only (0600). The sealed keys are
// encrypted (libsodium secretbox, a fresh nonce per write) with a key kept in
// "<database>.key" beside the database, owner-only (0600). A sealed value that cannot be opened (damaged,
// or its key file lost) reads as missing and is logged as an error. A key
// stored as text reads as missing through GetInt and the other way round.
// Thread-safe; a failed write is logged as an error.
class SqliteSettings : public Settings {
 public:
  // Throws std::runtime_error when the store cannot be opened.
  explicit SqliteSettings(const std::string& databasePath);
  ~SqliteSettings() override;
  std::string GetString(std::string_view key, std::string_view fallback = "") override;
  int64_t GetInt(std::string_view key, int64_t fallback = 0) override;
  void SetString(std::string_view key, std::string_view value) override;
  void SetInt(std::string_view key, int64_t value) override;
  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// In-memory store for tests; copies share the same contents.
class MemorySettings : public Settings {
 public:
  MemorySettings();
  ~MemorySettings() override;
  std::string GetString(std::string_view key, std::string_view fallback = "") override;
  int64_t GetInt(std::string_view key, int64_t fallback = 0) override;
  void SetString(std::string_view key, std::string_view value) override;
  void SetInt(std::string_view key, int64_t value) override;
  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace platform
