#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/net/HttpCurl.h"
#include "support/StandInServer.h"
#include "support/Wait.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A throw-away certificate authority and two server certificates signed by
// it: one for 127.0.0.1, one for another host name.
class TestCertificates {
 public:
  bool Make() {
    char tmpl[] = "/tmp/zarn-http-tls-XXXXXX";
    if (!mkdtemp(tmpl)) return false;
    dir_ = tmpl;
    std::ofstream(dir_ / "ip.ext") << "subjectAltName=IP:127.0.0.1\n";
    std::ofstream(dir_ / "name.ext") << "subjectAltName=DNS:other.example\n";
    const std::string d = dir_.string();
    const std::string key = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    const std::string quiet = " >/dev/null 2>&1";
    std::string cmd = "cd " + d + " && openssl req -x509" + key + " -keyout ca.key -out ca.pem -days 2" +
                      " -subj /CN=ZarnTestCA" + quiet;
    for (const char* name : {"ip", "name"}) {
      const std::string n = name;
      // For "ip" this writes ip.key and ip.csr, and the next command signs them into ip.pem using
      // ip.ext. The && chain makes Make() false as soon as one step fails.
      cmd += " && openssl req" + key + " -keyout " + n + ".key -out " + n + ".csr -subj /CN=" + n + quiet;
      cmd += " && openssl x509 -req -in " + n + ".csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 -out " + n +
             ".pem -extfile " + n + ".ext" + quiet;
    }
    return std::system(cmd.c_str()) == 0;
  }
  ~TestCertificates() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  std::string Path(const std::string& file) const { return (dir_ / file).string(); }

 private:
  fs::path dir_;
};

// An empty result means that no callback came before the wait ended, which callers tell apart from
// a refused connection (`ok` false, status 0).
std::optional<HttpResponse> Fetch(const std::string& caFile, const std::string& url) {
  HttpOptions options;
  options.caFile = caFile;
  HttpCurl http(options);
  std::optional<HttpResponse> got;
  http.Get(url, [&](const HttpResponse& r) { got = r; }, 10);
  test::WaitFor([&] { return got.has_value(); }, 15);
  return got;
}

TEST(HttpTlsTest, ServerIsTrustedOnlyThroughTheConfiguredAuthorityAndItsName) {
  TestCertificates certs;
  ASSERT_TRUE(certs.Make());
  for (const char* name : {"ip", "name"}) {
    SCOPED_TRACE(name);
    const std::string n = name;
    test::StandInServer::Options o;
    o.scenarioJson = {{"web", {{"tls", {{"cert", certs.Path(n + ".pem")}, {"key", certs.Path(n + ".key")}}}}}};
    test::StandInServer server(o);
    ASSERT_TRUE(server.Start()) << server.Error();
    ASSERT_EQ(server.WebUrl().rfind("https://", 0), 0u);
    const std::string url = server.WebUrl() + "test/hello.txt";

    auto untrusted = Fetch("", url);
    ASSERT_TRUE(untrusted);
    EXPECT_FALSE(untrusted->ok);
    EXPECT_EQ(untrusted->status, 0);

    auto configured = Fetch(certs.Path("ca.pem"), url);
    ASSERT_TRUE(configured);
    if (n == "ip") {
      EXPECT_TRUE(configured->ok) << configured->error;
      EXPECT_EQ(configured->status, 200);
    } else {
      // Right authority, wrong host name: still refused.
      EXPECT_FALSE(configured->ok);
      EXPECT_EQ(configured->status, 0);
    }
  }
}

}  // namespace
}  // namespace platform
