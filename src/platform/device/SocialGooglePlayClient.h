#pragma once
#include <functional>
#include <string>

namespace platform {

// The Google Play Games sign-in client (its local user). Results are
// delivered on the main thread in a later frame.
class SocialGooglePlayClient {
 public:
  virtual ~SocialGooglePlayClient() = default;

  virtual bool IsAuthenticated() const = 0;
  virtual void Authenticate(std::function<void(bool success)> callback) = 0;
  // The local user's details; "" while not authenticated.
  virtual std::string Email() const = 0;
  virtual std::string Id() const = 0;
  virtual std::string UserName() const = 0;
  virtual void SignOut() = 0;
};

}  // namespace platform
