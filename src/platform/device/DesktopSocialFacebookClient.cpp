/*
 * Plays a Facebook client from an account held in memory. Calls are recorded at once, while the
 * answers to Init, login and graph requests are queued with AnswerLater and run at a later Poll. A
 * queued answer reads the account and the two state flags when it runs, not when it was asked for,
 * so SetAccount or LogOut in between changes the outcome. Login needs initialized_, set by a
 * finished Init or by the account, and a graph request needs a login.
 */
#include "platform/device/DesktopSocialFacebookClient.h"

#include <nlohmann/json.hpp>


namespace platform {
namespace {

const char* MethodName(SocialFacebookClient::GraphMethod m) {
  switch (m) {
    case SocialFacebookClient::GraphMethod::Get: return "GET";
    case SocialFacebookClient::GraphMethod::Post: return "POST";
    case SocialFacebookClient::GraphMethod::Delete: return "DELETE";
  }
  return "GET";
}

std::string Join(const std::vector<std::string>& items) {
  std::string out;
  // The comma is added once there is text before it: "a" and "b" give "a,b", and an empty list
  // gives "".
  for (const auto& s : items) out += (out.empty() ? "" : ",") + s;
  return out;
}

nlohmann::json ErrorBody(const std::string& message) {
  return {{"error", {{"message", message}, {"type", "DesktopSandbox"}}}};
}

}  // namespace

DesktopSocialFacebookClient::DesktopSocialFacebookClient(DesktopSocialAccount account)
    : DesktopSocialSandbox("Facebook sandbox") {
  SetAccount(std::move(account));
}

void DesktopSocialFacebookClient::SetAccount(DesktopSocialAccount account) {
  account_ = std::move(account);
  // Initialisation sticks: an account without the flag does not undo it. The signed-in state, by
  // contrast, is replaced by the new account's.
  initialized_ = initialized_ || account_.initialized;
  loggedIn_ = account_.signedIn;
}

void DesktopSocialFacebookClient::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideApp) {
  Record("Init");
  (void)onHideApp;  // the sandbox never covers the app
  AnswerLater([this, done = std::move(onInitComplete)] {
    // The callback runs even when initialisation is set to fail, so the caller learns the outcome
    // from IsInitialized().
    if (account_.failure != DesktopSocialAccount::Failure::Init) initialized_ = true;
    if (done) done();
  });
}

void DesktopSocialFacebookClient::ActivateApp() { Record("ActivateApp"); }

void DesktopSocialFacebookClient::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                           std::function<void(const LoginResult&)> callback) {
  Record("LogIn " + Join(permissions));
  AnswerLater([this, permissions, cb = std::move(callback)] {
    LoginResult r;
    // A missing initialisation is reported ahead of a cancel. Neither case touches loggedIn_, so
    // an earlier login survives a cancelled one.
    if (!initialized_) {
      r.error = "the client is not initialised";
      r.rawResult = ErrorBody(r.error).dump();
    } else if (account_.failure == DesktopSocialAccount::Failure::Cancel) {
      r.cancelled = true;
      r.rawResult = nlohmann::json{{"cancelled", true}}.dump();
    } else {
      // Must be set before the result is built, because CurrentAccessToken() is empty while nobody
      // is logged in.
      loggedIn_ = true;
      r.rawResult = nlohmann::json{{"user_id", account_.id},
                                   {"access_token", CurrentAccessToken()},
                                   {"granted_permissions", permissions}}
                        .dump();
    }
    if (cb) cb(r);
  });
}

std::string DesktopSocialFacebookClient::CurrentAccessToken() const {
  return loggedIn_ ? "desktop-access-token-" + account_.id : std::string();
}

SocialFacebookClient::GraphResult DesktopSocialFacebookClient::Answer(const std::string& path) const {
  GraphResult r;
  auto fail = [&r](std::string message) {
    r.error = std::move(message);
    r.rawResult = ErrorBody(r.error).dump();
    return r;
  };
  if (!loggedIn_) return fail("no user is signed in");
  if (account_.failure == DesktopSocialAccount::Failure::Graph) return fail("the profile request failed");
  // "/me" and "/me?fields=id" pass; "/me/friends" and "/menu" do not.
  if (path != "/me" && !path.starts_with("/me?")) return fail("the sandbox answers only /me");

  std::vector<std::string> fields;
  const auto q = path.find("fields=");
  if (q != std::string::npos) {
    // 7 is the length of "fields=". From "/me?fields=id,email&limit=1" this leaves
    // "id,email&limit=1", and the next line cuts it at the '&'.
    std::string list = path.substr(q + 7);
    list = list.substr(0, list.find('&'));
    size_t start = 0;
    // With `<=`, an empty list or one ending in a comma yields a last empty field, which matches
    // nothing below.
    while (start <= list.size()) {
      const auto comma = list.find(',', start);
      fields.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  nlohmann::json me = {{"id", account_.id}};
  for (const auto& f : fields) {
    // Both name fields get the account's full name. Unknown fields and an empty e-mail are left
    // out of the answer rather than reported, and the id is there even if not asked for.
    if (f == "first_name" || f == "name") me[f] = account_.name;
    else if (f == "email" && !account_.email.empty()) me[f] = account_.email;
  }
  r.rawResult = me.dump();
  return r;
}

void DesktopSocialFacebookClient::GraphRequest(const std::string& path, GraphMethod method,
                                               std::function<void(const GraphResult&)> callback) {
  Record(std::string("Graph ") + MethodName(method) + " " + path);
  // The method goes only into the recorded call; the answer depends on the path alone.
  AnswerLater([this, path, cb = std::move(callback)] {
    const GraphResult r = Answer(path);
    if (cb) cb(r);
  });
}

void DesktopSocialFacebookClient::LogOut() {
  Record("LogOut");
  // Takes effect without waiting for Poll, so a login still in the queue signs the user in again
  // when it runs.
  loggedIn_ = false;
}

}  // namespace platform
