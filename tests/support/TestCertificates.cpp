/*
 * Creates a short-lived certificate authority and a server certificate signed by it, by running
 * the openssl command line in a fresh temporary folder. Make fills the folder or leaves an error
 * text; the destructor deletes it, so the file paths hold only while the object lives.
 */
#include "support/TestCertificates.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace test {

TestCertificates::~TestCertificates() {
  if (!dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
}

bool TestCertificates::Make(bool ipOnly) {
  char tmpl[] = "/tmp/zarn-certs-XXXXXX";
  if (!mkdtemp(tmpl)) {
    error_ = std::string("mkdtemp: ") + std::strerror(errno);
    return false;
  }
  // Stored before openssl runs, so the destructor removes the folder even when a command below
  // fails.
  dir_ = tmpl;
  std::ofstream(dir_ + "/server.ext") << "subjectAltName=IP:127.0.0.1" << (ipOnly ? "" : ",DNS:localhost") << "\n"
                                      << "basicConstraints=CA:FALSE\n"
                                      << "keyUsage=critical,digitalSignature\n"
                                      << "extendedKeyUsage=serverAuth\n";
  const std::string d = "'" + dir_ + "'";
  const std::string key = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
  const std::string commands =
      "cd " + d + " && " +
      "openssl req -x509" + key + " -keyout ca.key -out ca.pem -days 2 -subj '/CN=Zarn Test CA'" +
      " -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign && " +
      "openssl req" + key + " -keyout server.key -out server.csr -subj '/CN=127.0.0.1' && " +
      "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem -days 2" +
      " -extfile server.ext";
  // The parentheses put the whole chain under the redirections, so the log holds the messages of
  // whichever command failed.
  const std::string quiet = "( " + commands + " ) >/dev/null 2>" + d + "/openssl.log";
  if (std::system(quiet.c_str()) != 0) {
    std::ifstream log(dir_ + "/openssl.log");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    error_ = "openssl failed: " + text;
    return false;
  }
  return true;
}

}  // namespace test
