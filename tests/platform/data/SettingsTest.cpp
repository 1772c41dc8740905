/*
 * Checks one settings contract against both stores, then the SQLite store's own promises about
 * durability, secrecy and damage. The shared tests run once per store kind through a factory in
 * their fixture. The SQLite tests open, close and reopen one database path inside a temporary
 * folder that belongs to the running test. Between openings some of them alter the files directly,
 * by removing or truncating the key file or by running SQL on another connection, and then look at
 * what a new store makes of the result. Error lines are collected through the log sink, so a test
 * can check what was reported as well as what was read.
 */
#include "platform/data/Settings.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Owns a uniquely named folder and removes it with its contents on destruction. Fixtures declare
// it ahead of the members that use paths below it, so it is destroyed after them.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "zarn-settings-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the real
    // name can be copied to path_ only after the call.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
  }
  ~TempDir() {
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A file that cannot be opened gives an empty string, because the stream iterator is at its end
// from the start. The scan for secrets relies on this for side files that do not exist at that
// moment.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs SQL on the store's file from a second connection, as damage from outside would.
void RawExec(const fs::path& db, const char* sql) {
  sqlite3* h = nullptr;
  // A failed ASSERT leaves only this helper, not the test that called it. The failure is still
  // recorded.
  ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
  // The message belongs to the connection, so it has to be read before the close below.
  EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
  sqlite3_close(h);
}

// ---- behaviour both stores share ------------------------------------------------

enum class Store { Sqlite, Memory };
// GoogleTest finds this by argument-dependent lookup and prints the store's name in its output
// instead of the raw enum value.
void PrintTo(Store s, std::ostream* os) { *os << (s == Store::Sqlite ? "Sqlite" : "Memory"); }

class AnySettings : public ::testing::TestWithParam<Store> {
 protected:
  std::unique_ptr<Settings> Make() {
    if (GetParam() == Store::Memory) return std::make_unique<MemorySettings>();
    return std::make_unique<SqliteSettings>((dir_.path() / "settings.db").string());
  }
  TempDir dir_;
  // Members are initialised in declaration order, so dir_ must stay above this line for Make() to
  // have a folder. Destruction runs the other way, which closes the store before its folder is
  // removed.
  std::unique_ptr<Settings> s_ = Make();
};

TEST_P(AnySettings, MissingKeysReadZeroEmptyOrTheFallback) {
  EXPECT_EQ(s_->GetInt("nope"), 0);
  EXPECT_EQ(s_->GetString("nope"), "");
  EXPECT_EQ(s_->GetInt("nope", 7), 7);
  EXPECT_EQ(s_->GetString("nope", "x"), "x");
  EXPECT_FALSE(s_->HasKey("nope"));
}

TEST_P(AnySettings, StoresTextsAndIntegersAndKeepsTheirKinds) {
  s_->SetString("lang_code", "ID_id");
  s_->SetInt("fx", 1);
  // The lowest 64-bit value is cut off if any step on the way in or out narrows to 32 bits.
  s_->SetInt("big", INT64_MIN);
  // An empty text still counts as present: HasKey is true below, and the read returns "" instead
  // of the fallback "x".
  s_->SetString("empty", "");
  // This key and "guid" are among those IsSealedKey accepts. Callers must see no difference in how
  // they read back, for a text or for an integer.
  s_->SetString("session_id", "s3cr3t-session");
  s_->SetInt("guid", 123456789);
  EXPECT_EQ(s_->GetString("lang_code"), "ID_id");
  EXPECT_EQ(s_->GetInt("fx"), 1);
  EXPECT_EQ(s_->GetInt("big"), INT64_MIN);
  EXPECT_TRUE(s_->HasKey("empty"));
  EXPECT_EQ(s_->GetString("empty", "x"), "");
  EXPECT_EQ(s_->GetString("session_id"), "s3cr3t-session");
  EXPECT_EQ(s_->GetInt("guid"), 123456789);

  // A read of the other kind gives the fallback.
  s_->SetString("num_text", "5");
  // The text "5" is not converted to the number 5, so the fallback -1 comes back.
  EXPECT_EQ(s_->GetInt("num_text", -1), -1);
  EXPECT_EQ(s_->GetString("fx", "fallback"), "fallback");
  EXPECT_EQ(s_->GetString("guid", "fallback"), "fallback");

  // Overwriting changes the kind.
  s_->SetInt("lang_code", 2);
  EXPECT_EQ(s_->GetInt("lang_code"), 2);
  EXPECT_EQ(s_->GetString("lang_code"), "");
}

TEST_P(AnySettings, TextIsStoredVerbatim) {
  // Pasted into a statement, the quote, semicolon and comment marker would change its meaning. The
  // last three bytes are one UTF-8 character, the euro sign. The string serves as key and as
  // value, so both paths are covered.
  const std::string odd = "it's \"x\"; DROP TABLE settings; -- \xE2\x82\xAC";
  s_->SetString(odd, odd);
  // The explicit lengths are needed because building a string from a plain literal stops at the
  // first NUL. "nul", the NUL and "inside" make 3 + 1 + 6 = 10 bytes.
  s_->SetString(std::string("nul\0inside", 10), std::string("a\0b", 3));
  EXPECT_EQ(s_->GetString(odd), odd);
  EXPECT_EQ(s_->GetString(std::string("nul\0inside", 10)), std::string("a\0b", 3));
  // Would be true if the key had been cut at its NUL byte.
  EXPECT_FALSE(s_->HasKey("nul"));
}

TEST_P(AnySettings, DeleteKeyAndDeleteAll) {
  s_->SetString("a", "1");
  s_->SetInt("b", 2);
  s_->SetString("user_key", "k");
  s_->DeleteKey("a");
  // Deleting a key that was never stored does nothing and leaves the other keys alone.
  s_->DeleteKey("never-there");
  EXPECT_FALSE(s_->HasKey("a"));
  EXPECT_TRUE(s_->HasKey("b"));
  s_->DeleteAll();
  EXPECT_FALSE(s_->HasKey("b"));
  EXPECT_FALSE(s_->HasKey("user_key"));
  // The store has to remain writable after it was emptied.
  s_->SetInt("b", 3);
  EXPECT_EQ(s_->GetInt("b"), 3);
}

INSTANTIATE_TEST_SUITE_P(Stores, AnySettings, ::testing::Values(Store::Sqlite, Store::Memory));

// Names are matched as spelt: "session_id" is sealed while "sessionId" is not.
TEST(Settings, SealedKeysAreTheSecrets) {
  EXPECT_TRUE(Settings::IsSealedKey("log_mail_password"));
  EXPECT_TRUE(Settings::IsSealedKey("password_admin"));
  EXPECT_TRUE(Settings::IsSealedKey("session_id"));
  EXPECT_TRUE(Settings::IsSealedKey("user_key"));
  EXPECT_TRUE(Settings::IsSealedKey("guid"));
  EXPECT_FALSE(Settings::IsSealedKey("sessionId"));
  EXPECT_FALSE(Settings::IsSealedKey("lang_code"));
}

TEST(MemorySettings, CopiesShareTheirContents) {
  MemorySettings a;
  // The copy is made before the write, so b can see 4 only if both objects refer to the same
  // contents. A separately constructed store starts empty.
  MemorySettings b = a;
  a.SetInt("x", 4);
  EXPECT_EQ(b.GetInt("x"), 4);
  MemorySettings fresh;
  EXPECT_FALSE(fresh.HasKey("x"));
}

// ---- the SQLite store ---------------------------------------------------------

class SqliteStore : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink captures this fixture, so TearDown must unset it before the fixture is destroyed.
    // Only lines marked as errors are kept.
    Log::SetSink([this](Log::Mark mark, const std::string& line) {
      if (mark == Log::Mark::Error) errors_.push_back(line);
    });
  }
  void TearDown() override { Log::SetSink(nullptr); }
  std::unique_ptr<SqliteSettings> Open() { return std::make_unique<SqliteSettings>(db_.string()); }
  bool LoggedErrorMentioning(const std::string& s) const {
    for (const auto& e : errors_)
      if (e.find(s) != std::string::npos) return true;
    return false;
  }

  TempDir dir_;
  fs::path db_ = dir_.path() / "data" / "settings.db";  // "data" does not exist yet
  fs::path key_ = db_.string() + ".key";
  std::vector<std::string> errors_;
};

TEST_F(SqliteStore, ValuesSurviveClosingAndReopening) {
  {
    auto s = Open();
    s->SetString("server_url", "http://127.0.0.1:8080/");
    s->SetInt("fx", 0);
    s->SetString("session_id", "sess-123");
    s->SetString("user_key", "uk-456");
  }
  auto s = Open();
  EXPECT_EQ(s->GetString("server_url"), "http://127.0.0.1:8080/");
  EXPECT_TRUE(s->HasKey("fx"));
  // A stored 0 must be told apart from a missing key, which would give 9 here.
  EXPECT_EQ(s->GetInt("fx", 9), 0);
  EXPECT_EQ(s->GetString("session_id"), "sess-123");
  EXPECT_EQ(s->GetString("user_key"), "uk-456");
  EXPECT_TRUE(errors_.empty());
}

TEST_F(SqliteStore, WritesAreInTheFileBeforeTheyReturn) {
  auto s = Open();
  s->SetString("lang_code", "US_en");
  // A second connection sees the committed write while the store is still open.
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(db_.c_str(), &h), SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(h, "PRAGMA journal_mode", -1, &q, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  // WAL mode is recorded in the database file itself, so a connection that never set it reports it
  // too.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "wal");
  sqlite3_finalize(q);
  ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT count(*) FROM settings", -1, &q, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  // Exactly one row also shows that the store puts no rows of its own into this table.
  EXPECT_EQ(sqlite3_column_int(q, 0), 1);
  sqlite3_finalize(q);
  sqlite3_close(h);
}

TEST_F(SqliteStore, SealedValuesNeverReachTheFilesInTheClear) {
  const std::string secrets[] = {"SESSION-PLAINTEXT-9f8e7d", "USERKEY-PLAINTEXT-1a2b3c", "GUID-PLAINTEXT-77aa"};
  auto s = Open();
  s->SetString("session_id", secrets[0]);
  s->SetString("user_key", secrets[1]);
  s->SetString("guid", secrets[2]);
  s->SetString("guid", secrets[2]);  // a rewrite too
  s->SetString("lang_code", "VISIBLE-MARKER");
  // The ASSERT inside returns from the lambda alone, so the later checks of the test still run.
  auto scan = [&](const char* when) {
    std::string all;
    // The empty suffix is the database itself. Recent writes can sit in the WAL before they reach
    // the main file, so looking at one file would miss them.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) all += ReadBytes(db_.string() + suffix);
    ASSERT_NE(all.find("VISIBLE-MARKER"), std::string::npos) << when;  // the scan does see values
    for (const auto& secret : secrets) EXPECT_EQ(all.find(secret), std::string::npos) << when << secret;
  };
  scan("while open");
  EXPECT_EQ(s->GetString("guid"), secrets[2]);
  // Closing the last connection normally moves the WAL's pages into the main file, so the second
  // scan sees the data in its final place.
  s.reset();
  scan("after closing");
  // Error messages must not carry a secret either.
  for (const auto& e : errors_)
    for (const auto& secret : secrets) EXPECT_EQ(e.find(secret), std::string::npos);
}

TEST_F(SqliteStore, TheFolderAndEveryFileAreOwnerOnly) {
  auto s = Open();
  s->SetString("lang_code", "US_en");  // the WAL and shared-memory files exist now
  auto mode = [](const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(stat(p.c_str(), &st), 0) << p;
    // The mask drops the file type bits and keeps the permissions, so folders and files can be
    // compared in the same way.
    return st.st_mode & 0777;
  };
  EXPECT_EQ(mode(db_.parent_path()), 0700u);
  for (const std::string suffix : {"", "-wal", "-shm", ".key"}) EXPECT_EQ(mode(db_.string() + suffix), 0600u) << suffix;
  EXPECT_EQ(fs::file_size(key_), 32u);
  // Reopening reuses the key, it does not make another.
  const std::string before = ReadBytes(key_);
  s.reset();
  s = Open();
  EXPECT_EQ(ReadBytes(key_), before);

  // Nested folders made for a data folder are all owner-only; existing ones are left alone.
  std::error_code ec;
  EXPECT_TRUE(platform::CreatePrivateDirectories(dir_.path() / "a" / "b", ec)) << ec.message();
  EXPECT_EQ(mode(dir_.path() / "a"), 0700u);
  EXPECT_EQ(mode(dir_.path() / "a" / "b"), 0700u);
  EXPECT_TRUE(platform::CreatePrivateDirectories(dir_.path() / "a" / "b", ec));
  // key_ is a regular file, so no folder can be made below it and the call must report failure.
  EXPECT_FALSE(platform::CreatePrivateDirectories(key_ / "x", ec));  // under a file
}

TEST_F(SqliteStore, LostKeyFileMakesSealedValuesMissingNotGarbage) {
  {
    auto s = Open();
    s->SetString("session_id", "old-session");
    s->SetString("lang_code", "ID_id");
  }
  // Removed while no store is open, so the next Open starts without the key that sealed
  // "session_id". The unsealed "lang_code" does not depend on it and must survive.
  fs::remove(key_);
  auto s = Open();
  EXPECT_FALSE(s->HasKey("session_id"));
  EXPECT_EQ(s->GetString("session_id"), "");
  EXPECT_EQ(s->GetString("lang_code"), "ID_id");
  s->SetString("session_id", "new-session");
  EXPECT_EQ(s->GetString("session_id"), "new-session");
  EXPECT_TRUE(fs::exists(key_));
}

TEST_F(SqliteStore, DamagedKeyFileIsReplaced) {
  {
    auto s = Open();
    s->SetString("user_key", "uk");
  }
  // The temporary stream closes at the end of this statement, so the five bytes are on disk before
  // the store opens. A valid key file has 32.
  std::ofstream(key_, std::ios::trunc) << "short";
  auto s = Open();
  EXPECT_EQ(s->GetString("user_key"), "");
  EXPECT_EQ(fs::file_size(key_), 32u);
  s->SetString("user_key", "uk2");
  EXPECT_EQ(s->GetString("user_key"), "uk2");
  EXPECT_FALSE(errors_.empty());
}

TEST_F(SqliteStore, CorruptedSealedValueReadsMissingAndIsLogged) {
  {
    auto s = Open();
    s->SetString("session_id", "abc");
    s->SetString("user_key", "def");
    s->SetInt("guid", 42);
  }
  // Three shapes of damage follow: random bytes of the right length, a single byte, and a text
  // value. Each must read as missing and give the caller's fallback, never altered content.
  RawExec(db_, "UPDATE settings SET value = randomblob(length(value)) WHERE key = 'session_id'");
  RawExec(db_, "UPDATE settings SET value = x'01' WHERE key = 'user_key'");
  RawExec(db_, "UPDATE settings SET value = 'plain text' WHERE key = 'guid'");
  auto s = Open();
  EXPECT_EQ(s->GetString("session_id", "fb"), "fb");
  EXPECT_EQ(s->GetString("user_key"), "");
  EXPECT_EQ(s->GetInt("guid", -1), -1);
  EXPECT_FALSE(s->HasKey("session_id"));
  EXPECT_TRUE(LoggedErrorMentioning("sealed setting"));
  // Writing over it works again.
  s->SetString("session_id", "fresh");
  EXPECT_EQ(s->GetString("session_id"), "fresh");
}

TEST_F(SqliteStore, CannotOpenThrows) {
  // Creates the missing parent folder as well, so the directory at the file's own path is what
  // stops the opening.
  fs::create_directories(db_);  // a directory where the file should be
  EXPECT_THROW(Open(), std::runtime_error);
}

}  // namespace
}  // namespace platform
