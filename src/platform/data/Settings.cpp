/*
 * Keeps named texts and integers in an SQLite file, or in a map in memory, behind one interface.
 * Opening the file store runs in a fixed order: folder, owner-only file, table, encryption key,
 * prepared statements, and a failure on that path throws. After that a read or write takes the
 * mutex, borrows a prepared statement and turns the row into a variant, which the getters narrow
 * to the type asked for or replace by the fallback. Keys on a short list are encrypted on the way
 * in and decrypted on the way out. Once the store is open, SQLite errors are logged rather than
 * thrown.
 */
#include "platform/data/Settings.h"

#include <fcntl.h>
#include <sodium.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

#include "platform/Log.h"

namespace platform {

// Put asks this when it writes, while Get goes by the flag stored in the row. A name added here
// therefore leaves rows already stored in plain form readable, and they become sealed at their
// next write. The match is exact and case-sensitive.
bool Settings::IsSealedKey(std::string_view key) {
  return key == "session_id" || key == "user_key" || key == "guid" || key == "log_mail_password" ||
         key == "password_admin";
}

namespace {

constexpr const char* kSettingsTitle = "SETTINGS";
using Value = std::variant<std::string, int64_t>;
// These numbers are written to the kind column, so renumbering them would make existing rows read
// as the wrong kind or as missing.
enum Kind : int { kText = 0, kInteger = 1 };
using SecretKey = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// A stored value read as the kind asked for; one of the other kind reads as missing.
std::string TextOr(const std::optional<Value>& v, std::string_view fallback) {
  if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
  return std::string(fallback);
}

// There is no conversion between kinds: a key stored as the text "5" gives the fallback here, not
// 5.
int64_t IntegerOr(const std::optional<Value>& v, int64_t fallback) {
  if (v && std::holds_alternative<int64_t>(*v)) return std::get<int64_t>(*v);
  return fallback;
}

void InitSodium() {
  static const int rc = sodium_init();  // once per process; thread-safe static
  // sodium_init returns 1 when the library was already set up, so only a negative result is a
  // failure.
  if (rc < 0) throw std::runtime_error("libsodium could not be initialised");
}

std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

// Names a key in the log without revealing which secret it is.
std::string LogName(std::string_view key) {
  return Settings::IsSealedKey(key) ? std::string("a sealed setting") : "\"" + std::string(key) + "\"";
}

// write may accept fewer bytes than asked, so the loop goes on from where it stopped: if 20 of 32
// bytes are taken, the next call offers the last 12. A result of 0 counts as failure, which keeps
// the loop from spinning.
bool WriteAll(int fd, const unsigned char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Returns fewer bytes than asked only when the file ends first, and -1 on an error, so the caller
// can judge a file's length from the result.
ssize_t ReadAll(int fd, unsigned char* data, size_t size) {
  size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, data + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(got);
}

// Syncing a file does not by itself secure its name in the folder; syncing the folder does. This
// is best effort: a folder that cannot be opened is passed over. An empty path, the parent of a
// bare file name, stands for the current directory.
void SyncDirectory(const std::filesystem::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Reads the key beside the database, or makes one. Returns true when a new
// key was made, so values sealed with a lost key can be dropped.
bool LoadOrCreateKey(const std::string& keyPath, SecretKey& key) {
  // A pass that removes a damaged file, or loses the race to create one, goes round again: the
  // next pass then makes the key or reads the one the other process made. The limit stops two
  // processes from chasing each other forever.
  for (int attempt = 0; attempt < 3; ++attempt) {
    int fd = ::open(keyPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0) {
      // One byte longer than a key, so that a file that is too long shows up: with a 32-byte key,
      // a 40-byte file fills all 33 bytes and fails the length test below.
      std::array<unsigned char, crypto_secretbox_KEYBYTES + 1> buf{};
      const ssize_t n = ReadAll(fd, buf.data(), buf.size());
      ::close(fd);
      if (n == static_cast<ssize_t>(key.size())) {
        std::memcpy(key.data(), buf.data(), key.size());
        sodium_memzero(buf.data(), buf.size());
        return false;
      }
      sodium_memzero(buf.data(), buf.size());
      Log::Error(kSettingsTitle, "the key file of the settings is damaged; a new one is made");
      if (::unlink(keyPath.c_str()) != 0 && errno != ENOENT) throw std::runtime_error(Errno("unlink " + keyPath));
      continue;
    }
    // Only a missing file leads to a new key. Other errors, such as denied permission or a
    // symbolic link refused by O_NOFOLLOW, throw, because a new key would cost the caller its
    // sealed rows.
    if (errno != ENOENT) throw std::runtime_error(Errno("open " + keyPath));

    // The key goes straight into the caller's array. If the create below finds that another
    // process was first, the next pass overwrites it with the key read from the file.
    crypto_secretbox_keygen(key.data());
    // Exclusive create with owner-only permissions: the key never exists
    // readable by others, and a racing creator is detected.
    fd = ::open(keyPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      throw std::runtime_error(Errno("create " + keyPath));
    }
    // The key must be on disk before this returns true, since the caller then seals values with
    // it; a key lost in a crash would leave them unreadable.
    const bool ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, key.data(), key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    // A partly written file is removed so that the next start does not find a key of the wrong
    // length.
    if (!ok) {
      const std::string err = Errno("write " + keyPath);
      ::unlink(keyPath.c_str());
      throw std::runtime_error(err);
    }
    SyncDirectory(std::filesystem::path(keyPath).parent_path());
    return true;
  }
  throw std::runtime_error("the settings key file could not be read or made: " + keyPath);
}

// Resets a statement after use whatever way the use ends.
class Use {
 public:
  explicit Use(sqlite3_stmt* s) : s_(s) {}
  // The reset lets the statement run again and ends the read it may hold open. Clearing the
  // bindings frees the copies SQLite made of the key and value.
  ~Use() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
  sqlite3_stmt* operator*() const { return s_; }

 private:
  sqlite3_stmt* s_;
};

}  // namespace

// ---- SqliteSettings ---------------------------------------------------------

struct SqliteSettings::Impl {
  // Guards the shared statements, which hold one set of bindings and one current row each. It also
  // covers sqlite3_errmsg, whose text belongs to the connection and would change with another
  // thread's call.
  std::mutex mu;
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* delAll = nullptr;
  SecretKey key{};

  // Also runs when the SqliteSettings constructor throws halfway, so the handles may still be
  // null; sqlite3_finalize accepts null. Statements go before the connection they belong to.
  ~Impl() {
    for (sqlite3_stmt* s : {get, put, del, delAll}) sqlite3_finalize(s);
    if (db) sqlite3_close_v2(db);
    sodium_memzero(key.data(), key.size());
  }

  // sqlite3_open_v2 leaves the handle null only when it could not allocate one, hence the fixed
  // text for that case.
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error("settings store: " + what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
  }

  void Exec(const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
  }

  // The caller owns the result. The four kept in the members are finalized by the destructor; the
  // journal mode query in the constructor finalizes its own.
  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) Fail(sql);
    return s;
  }

  // The layout is nonce, then authentication tag, then ciphertext as long as the text. With a
  // 24-byte nonce and a 16-byte tag, a 5-byte text takes 45 bytes and an empty one 40. Open relies
  // on this order.
  std::vector<unsigned char> Seal(std::string_view plain) const {
    std::vector<unsigned char> out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
    randombytes_buf(out.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(out.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), out.data(),
                          key.data());
    return out;
  }

  std::optional<std::string> Open(const unsigned char* blob, size_t size) const {
    // The length test must come before the subtractions below, which are unsigned and would wrap
    // round on a short blob. For 45 bytes they give 21, then a text of 5.
    if (!blob || size < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
    const size_t cipherSize = size - crypto_secretbox_NONCEBYTES;
    std::string plain(cipherSize - crypto_secretbox_MACBYTES, '\0');
    // The tag is checked before anything is decrypted, so a changed byte or a different key fails
    // here instead of giving garbage.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), blob + crypto_secretbox_NONCEBYTES,
                                   cipherSize, blob, key.data()) != 0)
      return std::nullopt;
    return plain;
  }

  // An absent row, a read error and a value that cannot be opened or parsed all come back as
  // nullopt; the log tells them apart, since a plain absence is not logged.
  std::optional<Value> Get(std::string_view key) {
    std::lock_guard lock(mu);
    // Declared after the lock, so it is destroyed first and the statement is reset while the mutex
    // is still held.
    Use q(get);
    sqlite3_bind_text(*q, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(*q);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
      Log::Error(kSettingsTitle, LogName(key) + " could not be read: " + sqlite3_errmsg(db));
      return std::nullopt;
    }
    const int kind = sqlite3_column_int(*q, 0);
    const bool sealed = sqlite3_column_int(*q, 1) != 0;
    // Taken before the value is fetched, because fetching can convert the column and leave its
    // type undefined.
    const int type = sqlite3_column_type(*q, 2);
    std::optional<std::string> text;
    if (sealed) {
      if (type == SQLITE_BLOB) {
        const auto* blob = static_cast<const unsigned char*>(sqlite3_column_blob(*q, 2));
        text = Open(blob, static_cast<size_t>(sqlite3_column_bytes(*q, 2)));
      }
      if (!text) {
        Log::Error(kSettingsTitle, LogName(key) + " could not be opened; it reads as missing");
        return std::nullopt;
      }
    } else if (kind == kText && type == SQLITE_TEXT) {
      // The pointer is valid only until the statement is reset, so the text is copied out here.
      // Using the byte count keeps any zero bytes inside it.
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(*q, 2));
      return std::string(p, static_cast<size_t>(sqlite3_column_bytes(*q, 2)));
    } else if (kind == kInteger && type == SQLITE_INTEGER) {
      return static_cast<int64_t>(sqlite3_column_int64(*q, 2));
    } else {
      Log::Error(kSettingsTitle, LogName(key) + " is stored in an unknown form; it reads as missing");
      return std::nullopt;
    }
    // A sealed value: text as it is, an integer as its digits.
    if (kind == kText) return *text;
    int64_t v = 0;
    auto res = std::from_chars(text->data(), text->data() + text->size(), v);
    // The digits must fill the whole text: "-7" gives -7, while "12x" stops at the x and is
    // rejected. An unknown kind is rejected here too, even if its text parses.
    if (kind == kInteger && res.ec == std::errc() && res.ptr == text->data() + text->size()) return v;
    Log::Error(kSettingsTitle, LogName(key) + " is stored in an unknown form; it reads as missing");
    return std::nullopt;
  }

  // Replaces the whole row, kind included, so storing an integer over a text makes GetString
  // return its fallback from then on.
  void Put(std::string_view key, const Value& value) {
    std::lock_guard lock(mu);
    Use q(put);
    const bool sealed = Settings::IsSealedKey(key);
    const bool isText = std::holds_alternative<std::string>(value);
    sqlite3_bind_text(*q, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(*q, 2, isText ? kText : kInteger);
    sqlite3_bind_int(*q, 3, sealed ? 1 : 0);
    if (sealed) {
      // An integer is sealed as its decimal digits, which Get parses back; the kind column stays
      // readable and tells the two apart.
      const std::string plain = isText ? std::get<std::string>(value) : std::to_string(std::get<int64_t>(value));
      const std::vector<unsigned char> blob = Seal(plain);
      sqlite3_bind_blob(*q, 4, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
    } else if (isText) {
      const std::string& s = std::get<std::string>(value);
      sqlite3_bind_text(*q, 4, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_int64(*q, 4, std::get<int64_t>(value));
    }
    if (sqlite3_step(*q) != SQLITE_DONE)
      Log::Error(kSettingsTitle, LogName(key) + " could not be stored: " + sqlite3_errmsg(db));
  }

  void Delete(sqlite3_stmt* stmt, std::string_view key) {
    std::lock_guard lock(mu);
    Use q(stmt);
    // Only the single-key statement has a parameter. Deleting a key that is not there still ends
    // in SQLITE_DONE, so it is not an error.
    if (stmt == del) sqlite3_bind_text(*q, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(*q) != SQLITE_DONE)
      Log::Error(kSettingsTitle, "settings could not be deleted: " + std::string(sqlite3_errmsg(db)));
  }
};

bool CreatePrivateDirectories(const std::filesystem::path& dir, std::error_code& ec) {
  ec.clear();
  if (dir.empty() || std::filesystem::is_directory(dir, ec)) return !ec;
  // Parents come first: for a/b/c with only a present, the calls go down to a, then b and c are
  // made on the way back. The comparison with dir ends the descent at the root, which is its own
  // parent.
  if (dir.has_parent_path() && dir.parent_path() != dir && !CreatePrivateDirectories(dir.parent_path(), ec))
    return false;
  // EEXIST is accepted because another process may have made the folder meanwhile. The check that
  // follows turns away an ordinary file of that name.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    ec = std::error_code(errno, std::generic_category());
    return false;
  }
  if (!std::filesystem::is_directory(dir, ec)) {
    if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
    return false;
  }
  return true;
}

SqliteSettings::SqliteSettings(const std::string& databasePath) : impl_(std::make_unique<Impl>()) {
  InitSodium();
  const std::filesystem::path path(databasePath);
  if (path.has_parent_path()) {
    std::error_code ec;
    if (!CreatePrivateDirectories(path.parent_path(), ec))
      throw std::runtime_error("settings store: cannot create " + path.parent_path().string() + ": " + ec.message());
  }
  // Made owner-only before SQLite opens it; its WAL and shared-memory files
  // take the database's permissions.
  const int fd = ::open(databasePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  // The mode given to open applies only to a file it creates; fchmod also narrows one that already
  // existed.
  if (fd < 0 || ::fchmod(fd, 0600) != 0) {
    const std::string err = Errno("open " + databasePath);
    if (fd >= 0) ::close(fd);
    throw std::runtime_error("settings store: " + err);
  }
  ::close(fd);
  Impl& m = *impl_;
  if (sqlite3_open_v2(databasePath.c_str(), &m.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    m.Fail("cannot open " + databasePath);
  // A lock held by another connection is waited for, up to 5 seconds, before a call fails as busy.
  // It is set ahead of the statements below, which may need such a lock.
  sqlite3_busy_timeout(m.db, 5000);
  // WAL with FULL: each commit is synced to the log before the write returns.
  {
    sqlite3_stmt* s = m.Prepare("PRAGMA journal_mode=WAL");
    // SQLite answers with the mode now in force, so a refused switch shows in the returned text
    // and not necessarily as an error.
    const bool wal = sqlite3_step(s) == SQLITE_ROW &&
                     sqlite3_stricmp(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal") == 0;
    sqlite3_finalize(s);
    if (!wal) Log::Error(kSettingsTitle, "the settings store could not switch to WAL; it keeps its rollback journal");
  }
  m.Exec("PRAGMA synchronous=FULL");
  // The value column has no declared type, so SQLite stores what is bound without converting it.
  // Get depends on this: an INTEGER column would turn the text "5" into a number.
  m.Exec(
      "CREATE TABLE IF NOT EXISTS settings ("
      "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, sealed INTEGER NOT NULL, value)");
  // Needs the table to exist, and must come before the first Get or Put uses the key. On a first
  // run the key is new as well and the delete finds no rows.
  if (LoadOrCreateKey(databasePath + ".key", m.key)) {
    // Values sealed under a key that is gone can never be opened again.
    m.Exec("DELETE FROM settings WHERE sealed <> 0");
  }
  m.get = m.Prepare("SELECT kind, sealed, value FROM settings WHERE key = ?1");
  m.put = m.Prepare("INSERT OR REPLACE INTO settings (key, kind, sealed, value) VALUES (?1, ?2, ?3, ?4)");
  m.del = m.Prepare("DELETE FROM settings WHERE key = ?1");
  m.delAll = m.Prepare("DELETE FROM settings");
}

// Defined here because the unique_ptr needs the complete Impl to destroy it.
SqliteSettings::~SqliteSettings() = default;

std::string SqliteSettings::GetString(std::string_view key, std::string_view fallback) {
  return TextOr(impl_->Get(key), fallback);
}

int64_t SqliteSettings::GetInt(std::string_view key, int64_t fallback) { return IntegerOr(impl_->Get(key), fallback); }

void SqliteSettings::SetString(std::string_view key, std::string_view value) { impl_->Put(key, std::string(value)); }
void SqliteSettings::SetInt(std::string_view key, int64_t value) { impl_->Put(key, value); }
// Reads and opens the value, so a sealed one that cannot be opened counts as absent. The kind does
// not matter: a stored text gives true even though GetInt returns its fallback.
bool SqliteSettings::HasKey(std::string_view key) { return impl_->Get(key).has_value(); }
void SqliteSettings::DeleteKey(std::string_view key) { impl_->Delete(impl_->del, key); }
// Empties the table but leaves the key file, so later values are sealed with the same key.
void SqliteSettings::DeleteAll() { impl_->Delete(impl_->delAll, {}); }

// ---- MemorySettings ---------------------------------------------------------

struct MemorySettings::Impl {
  std::mutex mu;
  // The transparent comparison lets find take a string_view without building a string.
  std::map<std::string, Value, std::less<>> values;

  std::optional<Value> Get(std::string_view key) {
    std::lock_guard lock(mu);
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    // The value is copied while the lock is held, so a later write cannot change what the caller
    // got.
    return it->second;
  }
  void Put(std::string_view key, Value v) {
    std::lock_guard lock(mu);
    values.insert_or_assign(std::string(key), std::move(v));
  }
};

MemorySettings::MemorySettings() : impl_(std::make_shared<Impl>()) {}
MemorySettings::~MemorySettings() = default;

std::string MemorySettings::GetString(std::string_view key, std::string_view fallback) {
  return TextOr(impl_->Get(key), fallback);
}

int64_t MemorySettings::GetInt(std::string_view key, int64_t fallback) { return IntegerOr(impl_->Get(key), fallback); }

void MemorySettings::SetString(std::string_view key, std::string_view value) { impl_->Put(key, std::string(value)); }
void MemorySettings::SetInt(std::string_view key, int64_t value) { impl_->Put(key, value); }
bool MemorySettings::HasKey(std::string_view key) { return impl_->Get(key).has_value(); }

void MemorySettings::DeleteKey(std::string_view key) {
  std::lock_guard lock(impl_->mu);
  auto it = impl_->values.find(key);
  if (it != impl_->values.end()) impl_->values.erase(it);
}

// Clears the contents for every copy that shares this Impl.
void MemorySettings::DeleteAll() {
  std::lock_guard lock(impl_->mu);
  impl_->values.clear();
}

}  // namespace platform
