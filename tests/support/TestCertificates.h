#pragma once
#include <string>

namespace test {

// A throw-away certificate authority and a server certificate it signed for
// 127.0.0.1 (and "localhost" unless ipOnly), made with the openssl command
// line in a temporary folder that the destructor removes. Nothing is kept.
class TestCertificates {
 public:
  TestCertificates() = default;
  ~TestCertificates();
  TestCertificates(const TestCertificates&) = delete;
  TestCertificates& operator=(const TestCertificates&) = delete;

  bool Make(bool ipOnly = false);
  const std::string& Error() const { return error_; }

  const std::string& Dir() const { return dir_; }
  std::string CaFile() const { return dir_ + "/ca.pem"; }          // trust this
  std::string CertFile() const { return dir_ + "/server.pem"; }    // the server's chain
  std::string KeyFile() const { return dir_ + "/server.key"; }

 private:
  std::string dir_;
  std::string error_;
};

}  // namespace test
