/*
 * Checks the desktop sign-in clients, which play a Facebook or Google Play account described by a
 * short text. A description is parsed over a default account, and Services reads such texts from
 * the settings when it supplies the clients. Requests are answered through callbacks that run in
 * Pollable::PollAll, so the tests make a request, poll, and only then look at the answer. The
 * client tests switch logging off at the start and on again at the end, because that switch is
 * shared by the whole process.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Pollable.h"
#include "platform/data/Settings.h"
#include "platform/device/DesktopSocialAccount.h"
#include "platform/device/DesktopSocialFacebookClient.h"
#include "platform/device/DesktopSocialGooglePlayClient.h"
#include "platform/device/Services.h"

namespace platform {
namespace {

using Failure = DesktopSocialAccount::Failure;

TEST(DesktopSocialAccountTest, SpecsApplyOverTheBase) {
  std::string error;
  // Blanks after the commas are dropped while the one inside the name stays. "email=" is a real
  // entry that clears the address, unlike leaving the entry out, which keeps the base value.
  auto a = DesktopSocialAccount::Parse("signed-in, initialized, id=42,name=Budi Santoso,email=,fail=graph",
                                       DesktopSocialAccount::FacebookDefault(), &error);
  ASSERT_TRUE(a) << error;
  EXPECT_TRUE(a->signedIn);
  EXPECT_TRUE(a->initialized);
  EXPECT_EQ(a->id, "42");
  EXPECT_EQ(a->name, "Budi Santoso");
  EXPECT_EQ(a->email, "");
  EXPECT_EQ(a->failure, Failure::Graph);

  // An empty description is valid and changes nothing.
  auto keep = DesktopSocialAccount::Parse("", DesktopSocialAccount::GooglePlayDefault());
  ASSERT_TRUE(keep);
  EXPECT_EQ(keep->id, DesktopSocialAccount::GooglePlayDefault().id);

  // Three ways to be refused: an unknown failure name, a misspelt flag, and a field without its
  // "=" and value. The reason quotes the offending word, so a typing mistake can be found.
  EXPECT_FALSE(DesktopSocialAccount::Parse("fail=sometimes", {}, &error));
  EXPECT_NE(error.find("sometimes"), std::string::npos);
  EXPECT_FALSE(DesktopSocialAccount::Parse("signedin", {}, &error));
  EXPECT_FALSE(DesktopSocialAccount::Parse("id", {}, &error));
}

TEST(DesktopSocialAccountTest, ServicesReadTheSandboxesFromSettings) {
  Services::Reset();
  std::string logged;
  Log::SetEnabled(false);
  // The sink receives lines even though logging is disabled, which the search for "bogus" below
  // depends on.
  Log::SetSink([&](Log::Mark, const std::string& line) { logged += line; });
  // Both descriptions are stored before a client is first asked for. Services hands out the same
  // client object on repeated calls, as the address comparison below shows.
  Services::Prefs().SetString(DesktopSocialAccount::kFacebookSetting, "signed-in,id=7");
  Services::Prefs().SetString(DesktopSocialAccount::kGooglePlaySetting, "bogus");
  EXPECT_TRUE(Services::GetFacebook().IsLoggedIn());
  EXPECT_FALSE(Services::GetGooglePlay().IsAuthenticated());  // a bad description: the default account
  EXPECT_NE(logged.find("bogus"), std::string::npos);
  EXPECT_EQ(&Services::GetFacebook(), &Services::GetFacebook());
  Services::Reset();
  // The sink captures the local string by reference, so it must be removed before this function
  // returns.
  Log::SetSink(nullptr);
  Log::SetEnabled(true);
}

TEST(DesktopSocialFacebookClientTest, AnswersArriveAtTheNextPoll) {
  Log::SetEnabled(false);
  // value() throws if the description does not parse, which fails the test at once instead of
  // running it on a wrong account.
  DesktopSocialFacebookClient fb(DesktopSocialAccount::Parse("id=42,name=Budi,email=b@x.test",
                                                             DesktopSocialAccount::FacebookDefault())
                                     .value());
  bool initDone = false;
  fb.Init([&] { initDone = true; }, nullptr);
  EXPECT_FALSE(initDone);
  // Neither the callback nor the state may change inside Init. Both follow at the poll, so callers
  // cannot come to rely on an immediate answer.
  EXPECT_FALSE(fb.IsInitialized());
  Pollable::PollAll();
  EXPECT_TRUE(initDone);
  EXPECT_TRUE(fb.IsInitialized());

  std::optional<SocialFacebookClient::GraphResult> graph;
  fb.GraphRequest("/me?fields=email,first_name", SocialFacebookClient::GraphMethod::Get,
                  [&](const SocialFacebookClient::GraphResult& r) { graph = r; });
  Pollable::PollAll();
  ASSERT_TRUE(graph);
  // A request without a signed-in user is still answered, with an error in the result, so the
  // caller is not left waiting.
  EXPECT_FALSE(graph->error.empty());  // nobody signed in yet

  std::optional<SocialFacebookClient::LoginResult> login;
  fb.LogInWithReadPermissions({"public_profile", "email"}, [&](const SocialFacebookClient::LoginResult& r) { login = r; });
  Pollable::PollAll();
  ASSERT_TRUE(login);
  EXPECT_FALSE(login->cancelled);
  EXPECT_TRUE(fb.IsLoggedIn());
  EXPECT_EQ(nlohmann::json::parse(login->rawResult)["user_id"], "42");
  EXPECT_FALSE(fb.CurrentAccessToken().empty());

  fb.GraphRequest("/me?fields=email,first_name", SocialFacebookClient::GraphMethod::Get,
                  [&](const SocialFacebookClient::GraphResult& r) { graph = r; });
  Pollable::PollAll();
  // The whole object is compared, so extra fields would fail too. "id" is included although the
  // request names only email and first_name.
  EXPECT_EQ(nlohmann::json::parse(graph->rawResult),
            (nlohmann::json{{"id", "42"}, {"first_name", "Budi"}, {"email", "b@x.test"}}));
  fb.LogOut();
  // Signing out takes effect at once, with no poll in between, and clears the token too.
  EXPECT_FALSE(fb.IsLoggedIn());
  EXPECT_TRUE(fb.CurrentAccessToken().empty());
  // Calls are listed in the order they were made, including the Graph request that ended in an
  // error.
  EXPECT_EQ(fb.Calls(), (std::vector<std::string>{"Init", "Graph GET /me?fields=email,first_name",
                                                  "LogIn public_profile,email", "Graph GET /me?fields=email,first_name",
                                                  "LogOut"}));
  Log::SetEnabled(true);
}

TEST(DesktopSocialFacebookClientTest, PlayedFailures) {
  Log::SetEnabled(false);
  auto account = DesktopSocialAccount::FacebookDefault();
  account.failure = Failure::Init;
  DesktopSocialFacebookClient broken(account);
  bool initDone = false;
  broken.Init([&] { initDone = true; }, nullptr);
  Pollable::PollAll();
  // The callback runs even when initialisation fails, so its arrival proves nothing by itself. A
  // caller has to ask IsInitialized.
  EXPECT_TRUE(initDone);
  EXPECT_FALSE(broken.IsInitialized());

  account.failure = Failure::Cancel;
  // Starting out initialised lets the login be tried without calling Init first.
  account.initialized = true;
  DesktopSocialFacebookClient cancelling(account);
  std::optional<SocialFacebookClient::LoginResult> login;
  cancelling.LogInWithReadPermissions({"email"}, [&](const SocialFacebookClient::LoginResult& r) { login = r; });
  Pollable::PollAll();
  ASSERT_TRUE(login);
  // A cancelled login reaches the callback as a normal result with a flag, and nobody is signed in
  // afterwards.
  EXPECT_TRUE(login->cancelled);
  EXPECT_FALSE(cancelling.IsLoggedIn());
  Log::SetEnabled(true);
}

TEST(DesktopSocialGooglePlayClientTest, AuthenticateAsConfigured) {
  Log::SetEnabled(false);
  DesktopSocialGooglePlayClient ok;
  // The account's details stay hidden until authentication has succeeded, and again when it is
  // refused, as the end of the test shows.
  EXPECT_EQ(ok.Id(), "");
  std::optional<bool> result;
  ok.Authenticate([&](bool success) { result = success; });
  // Tests whether the optional is empty, not whether the answer was false: no answer has arrived
  // yet.
  EXPECT_FALSE(result);
  Pollable::PollAll();
  EXPECT_EQ(result, true);
  EXPECT_EQ(ok.Email(), DesktopSocialAccount::GooglePlayDefault().email);
  ok.SignOut();
  EXPECT_FALSE(ok.IsAuthenticated());

  auto account = DesktopSocialAccount::GooglePlayDefault();
  account.failure = Failure::Cancel;
  DesktopSocialGooglePlayClient refusing(account);
  refusing.Authenticate([&](bool success) { result = success; });
  Pollable::PollAll();
  // The variable still held true from the first client, so false here shows that the callback ran
  // and reported the refusal.
  EXPECT_EQ(result, false);
  EXPECT_EQ(refusing.Id(), "");
  Log::SetEnabled(true);
}

}  // namespace
}  // namespace platform
