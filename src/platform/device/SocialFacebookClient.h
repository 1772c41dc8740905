#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The Facebook sign-in client the login and welcome scenes use. Results are
// delivered on the main thread in a later frame, never from inside the call
// that asked for them.
class SocialFacebookClient {
 public:
  enum class GraphMethod { Get, Post, Delete };

  struct LoginResult {
    bool cancelled = false;
    std::string error;      // "" when the sign-in screen completed
    std::string rawResult;  // the client's result as JSON text ("user_id", "access_token", ...)
  };
  struct GraphResult {
    std::string error;      // "" on success
    std::string rawResult;  // the answer's JSON text
  };

  virtual ~SocialFacebookClient() = default;

  virtual bool IsInitialized() const = 0;
  // `onInitComplete` runs once initialisation has ended, successfully or not
  // (ask IsInitialized). `onHideApp` runs when the client covers the app.
  virtual void Init(std::function<void()> onInitComplete, std::function<void(bool shown)> onHideApp) = 0;
  virtual void ActivateApp() = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                        std::function<void(const LoginResult&)> callback) = 0;
  // "" when nobody is signed in.
  virtual std::string CurrentAccessToken() const = 0;
  virtual void GraphRequest(const std::string& path, GraphMethod method,
                            std::function<void(const GraphResult&)> callback) = 0;
  virtual void LogOut() = 0;
};

}  // namespace platform
