/*
 * Builds the accounts that the sign-in sandboxes answer from. Parse copies a base account and
 * applies the description's tokens to it from left to right, so a later token overrides an earlier
 * one. FromSettings feeds it the stored text and falls back to the base if parsing fails. The two
 * default accounts start signed out, with no failure to play.
 */
#include "platform/device/DesktopSocialAccount.h"

#include "platform/Log.h"
#include "platform/data/Settings.h"

namespace platform {
namespace {

std::string_view Trim(std::string_view s) {
  // Only spaces and tabs are cut; a line break stays in the token and makes a word such as
  // "signed-in" unknown.
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

}  // namespace

DesktopSocialAccount DesktopSocialAccount::FacebookDefault() {
  DesktopSocialAccount a;
  a.id = "100000000000001";
  a.name = "Facebook Tester";
  a.email = "facebook.tester@example.test";
  return a;
}

DesktopSocialAccount DesktopSocialAccount::GooglePlayDefault() {
  DesktopSocialAccount a;
  a.id = "g100000000000001";
  a.name = "Google Tester";
  a.email = "google.tester@example.test";
  return a;
}

std::optional<DesktopSocialAccount> DesktopSocialAccount::Parse(std::string_view description,
                                                                const DesktopSocialAccount& base,
                                                                std::string* error) {
  DesktopSocialAccount a = base;
  while (!description.empty()) {
    const auto comma = description.find(',');
    const std::string_view token = Trim(description.substr(0, comma));
    // Without a comma the token was the whole rest, and the emptied description ends the loop.
    // "id=42,name=Budi" yields "id=42" and leaves "name=Budi".
    description = comma == std::string_view::npos ? std::string_view() : description.substr(comma + 1);
    // Doubled or trailing commas are harmless, and an empty description returns the base
    // unchanged.
    if (token.empty()) continue;
    const auto eq = token.find('=');
    const std::string_view name = Trim(token.substr(0, eq));
    // The split is at the first '=', so "name=a=b" gives "a=b". A value cannot hold a comma, and
    // "email=" clears the address.
    const std::string value(eq == std::string_view::npos ? std::string_view() : Trim(token.substr(eq + 1)));
    // Testing `eq` as well as the name keeps flags and keyed settings apart: "signed-in=1" and a
    // bare "id" both end as unknown settings.
    if (eq == std::string_view::npos && name == "signed-in") {
      a.signedIn = true;
    } else if (eq == std::string_view::npos && name == "signed-out") {
      a.signedIn = false;
    } else if (eq == std::string_view::npos && name == "initialized") {
      a.initialized = true;
    } else if (eq != std::string_view::npos && name == "id") {
      a.id = value;
    } else if (eq != std::string_view::npos && name == "name") {
      a.name = value;
    } else if (eq != std::string_view::npos && name == "email") {
      a.email = value;
    } else if (eq != std::string_view::npos && name == "fail") {
      if (value == "none") a.failure = Failure::None;
      else if (value == "cancel") a.failure = Failure::Cancel;
      else if (value == "init") a.failure = Failure::Init;
      else if (value == "graph") a.failure = Failure::Graph;
      else {
        if (error) *error = "fail is none, cancel, init or graph, not '" + value + "'";
        return std::nullopt;
      }
    } else {
      if (error) *error = "unknown sign-in sandbox setting '" + std::string(token) + "'";
      return std::nullopt;
    }
  }
  return a;
}

DesktopSocialAccount DesktopSocialAccount::FromSettings(Settings& settings, std::string_view settingKey,
                                                        const DesktopSocialAccount& base) {
  const std::string description = settings.GetString(settingKey);
  std::string error;
  auto parsed = Parse(description, base, &error);
  if (!parsed) {
    Log::Error("Social sign-in sandbox", std::string(settingKey) + ": " + error);
    return base;
  }
  return *parsed;
}

}  // namespace platform
