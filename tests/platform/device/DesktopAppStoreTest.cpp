/*
 * Drives the desktop app store through simulated runs of the app and compares the ordered list of
 * what its listener heard. A test writes store.json into the data folder to set the products and
 * their outcomes, initialises a store and advances a frame, because answers arrive with the frame
 * and not inside the call. Unconfirmed purchases are kept in a file in the same folder, so
 * destroying the store and making another one plays a restart. A shared life token tells the store
 * whether its listener still exists.
 */
#include "platform/device/DesktopAppStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/Json.h"
#include "support/TestWorld.h"

namespace platform {
namespace {

// Records what the store tells its listener and answers as told.
struct Listener : StoreListener {
  std::vector<std::string> heard;
  StoreController* controller = nullptr;
  std::vector<Json> purchases;  // the purchase data of each ProcessPurchase
  // Pending leaves the purchase waiting for ConfirmPendingPurchase, Complete finishes it at once.
  StoreProcessResult answer = StoreProcessResult::Pending;

  void OnInitializeFailed(StoreInitFailure r) override { heard.push_back(std::string("init failed ") + ToString(r)); }
  StoreProcessResult ProcessPurchase(const StoreProduct& p) override {
    heard.push_back("process " + p.id);
    // The receipt is JSON inside JSON: its "Payload" is a string to parse again, and the "json" in
    // that is a third string holding the purchase data.
    const Json receipt = *ParseJson(p.receipt);
    const Json payload = *ParseJson(receipt["Payload"].get<std::string>());
    purchases.push_back(*ParseJson(payload["json"].get<std::string>()));
    return answer;
  }
  void OnPurchaseFailed(const StoreProduct& p, StorePurchaseFailure r) override {
    heard.push_back("failed " + p.id + " " + ToString(r));
  }
  void OnInitialized(StoreController& c) override {
    heard.push_back("initialised");
    controller = &c;
  }
};

class DesktopAppStoreTest : public ::test::TestWorld {
 protected:
  // Opening truncates the old file, and the temporary stream closes at the end of the statement,
  // so the text is complete before a store reads it.
  void Write(const std::string& text) { std::ofstream(dataDir + "/store.json") << text; }
  // A store as a new run of the app makes it, initialised with `products`.
  std::unique_ptr<DesktopAppStore> Run(Listener& l, std::vector<std::string> products = {"a", "b", "c"}) {
    auto store = std::make_unique<DesktopAppStore>(dataDir + "/store.json", dataDir);
    store->Initialize(l, life, products);
    // This frame delivers the outcome of the initialisation and, after it, the purchases kept from
    // earlier runs.
    Frames(1);
    return store;
  }
  // Stands for the listener's lifetime. A test resets it to say that the listener is gone.
  std::shared_ptr<const bool> life = std::make_shared<const bool>(true);
};

TEST_F(DesktopAppStoreTest, InitialisationFailsForEachReasonOfTheFile) {
  struct Case {
    const char* file;
    const char* heard;
  };
  // Run asks for "a", "b" and "c". An empty file makes purchasing unavailable, and a file that
  // offers only "z" leaves no product to sell. The last case succeeds with "a" alone, so one match
  // is enough.
  const Case cases[] = {
      {"", "init failed PurchasingUnavailable"},
      {R"({"initialize": "no_products_available", "products": {"a": {}}})", "init failed NoProductsAvailable"},
      {R"({"initialize": "app_not_known", "products": {"a": {}}})", "init failed AppNotKnown"},
      {R"({"products": {"z": {}}})", "init failed NoProductsAvailable"},
      {R"({"products": {"a": {}}})", "initialised"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Write(c.file);
    // Declared before the store so that it outlives it.
    Listener l;
    auto store = Run(l);
    EXPECT_EQ(l.heard, std::vector<std::string>{c.heard});
  }
}

TEST_F(DesktopAppStoreTest, APurchaseWaitsUnconfirmedAcrossRunsUntilConfirmedAndPendingOnesComeOnlyLater) {
  // "a" has no outcome and is bought normally, "b" stays pending and "c" is cancelled.
  Write(R"({"signingKey": "k", "products": {"a": {}, "b": {"outcome": "pending"}, "c": {"outcome": "cancel"}}})");
  Listener first;
  auto store = Run(first);
  EXPECT_EQ(store->WithID("z"), nullptr);
  store->InitiatePurchase("a", "77");
  store->InitiatePurchase("b", "78");
  store->InitiatePurchase("c", "79");
  Frames(1);
  // Nothing is heard about "b" in this run, since a pending purchase is only handed over by a
  // later one.
  EXPECT_EQ(first.heard, (std::vector<std::string>{"initialised", "process a", "failed c UserCancelled"}));
  ASSERT_EQ(first.purchases.size(), 1u);
  // Refers into first.purchases and is used again after the restart. It stays valid because the
  // refused second purchase below does not reach ProcessPurchase, so the vector does not grow.
  const Json& data = first.purchases[0];
  EXPECT_EQ(data["developerPayload"], "77");
  // The token is computed again from the signing key, the developer payload, the product and the
  // order id. The order id is not known beforehand, so it is taken from the purchase itself.
  EXPECT_EQ(data["purchaseToken"],
            DesktopAppStore::SignToken("k", "77", "a", data["orderId"].get<std::string>()));
  EXPECT_TRUE(store->HasPendingPurchase("a"));
  store->InitiatePurchase("a", "80");
  Frames(1);
  EXPECT_EQ(first.heard.back(), "failed a DuplicateTransaction");

  // The next run hands over both; confirming one leaves the other.
  store.reset();
  Listener second;
  // The assignment destroys an old store only after Run has built the new one. Resetting first
  // avoids two stores working on the same purchases file.
  store = Run(second);
  EXPECT_EQ(second.heard, (std::vector<std::string>{"initialised", "process a", "process b"}));
  EXPECT_EQ(second.purchases[0]["orderId"], data["orderId"]) << "the same purchase";
  EXPECT_TRUE(store->ConfirmPendingPurchase("a"));
  // The first call used up the purchase, so there is nothing left to confirm.
  EXPECT_FALSE(store->ConfirmPendingPurchase("a"));

  store.reset();
  Listener third;
  // Answering Complete must remove "b" without a call to ConfirmPendingPurchase, which the fourth
  // run then shows.
  third.answer = StoreProcessResult::Complete;
  store = Run(third);
  EXPECT_EQ(third.heard, (std::vector<std::string>{"initialised", "process b"}));
  store.reset();
  Listener fourth;
  store = Run(fourth);
  EXPECT_EQ(fourth.heard, std::vector<std::string>{"initialised"}) << "completed purchases are gone";
}

TEST_F(DesktopAppStoreTest, ThePurchaseTokensAreWrittenOwnerOnlyWhateverTheFilesWereBefore) {
  const std::string file = dataDir + "/" + DesktopAppStore::kPurchasesFile;
  // Both the purchases file and its ".tmp" neighbour start out readable by everyone. If the store
  // kept the mode of either one, the permission check at the end would fail.
  for (const std::string& leftover : {file, file + ".tmp"}) {
    std::ofstream(leftover) << "[]";
    std::filesystem::permissions(leftover, std::filesystem::perms(0644));
  }
  Write(R"({"signingKey": "k", "products": {"a": {}}})");
  Listener l;
  auto store = Run(l);
  store->InitiatePurchase("a", "77");
  Frames(1);
  ASSERT_EQ(l.heard, (std::vector<std::string>{"initialised", "process a"}));
  std::ifstream in(file);
  EXPECT_NE(std::string(std::istreambuf_iterator<char>(in), {}).find("purchaseToken"), std::string::npos);
  using std::filesystem::perms;
  EXPECT_EQ(std::filesystem::status(file).permissions(), perms::owner_read | perms::owner_write);
}

TEST_F(DesktopAppStoreTest, AListenerGoneHearsNothingAndAnUnreadablePurchasesFileKeepsNone) {
  Write(R"({"products": {"a": {}}})");
  std::ofstream(dataDir + "/" + DesktopAppStore::kPurchasesFile) << "{broken";
  Listener l;
  auto store = std::make_unique<DesktopAppStore>(dataDir + "/store.json", dataDir);
  store->Initialize(l, life, {"a"});
  // Dropped after Initialize but before the frame, so the store has to look at the token when it
  // delivers, not when it is called.
  life.reset();
  Frames(1);
  EXPECT_TRUE(l.heard.empty());
  // Run passes this member on, so a live token is needed again before the second store.
  life = std::make_shared<const bool>(true);
  store = Run(l);
  EXPECT_EQ(l.heard, std::vector<std::string>{"initialised"});
  // The broken file costs the kept purchases but not the initialisation: no "process" entry was
  // heard, and the log says why.
  EXPECT_TRUE(Logged("unreadable"));
}

}  // namespace
}  // namespace platform
