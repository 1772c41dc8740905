#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Pollable.h"
#include "platform/device/AppStore.h"

namespace platform {

// The app store on the desktop: a sandbox that answers as its store file
// says, a JSON object:
//
//   {"signingKey": "...", "packageName": "com.zarn.client",
//    "initialize": "ok" | "purchasing_unavailable" | "no_products_available" | "app_not_known",
//    "products": {"gold_100": {"outcome": "success"},
//                 "gold_500": {"outcome": "fail", "reason": "payment_declined"},
//                 "gold_900": {"outcome": "cancel"}, "gold_950": {"outcome": "pending"},
//                 "gold_990": {"available": false}}}
//
// A registered product the file does not list is not in the store. A bought
// product waits unconfirmed in the data folder ("store_purchases.json")
// until it is confirmed; "pending" purchases are handed over only at a later
// initialisation. Buying a product that still waits is a duplicate
// transaction. Each purchase token is HMAC-SHA256, in hex, of
// payload + "|" + productId + "|" + orderId under the signing key, so that a
// server knowing the key can tell a receipt of the transaction it opened.
// Answers arrive at the next frame's poll. Receipts and tokens are never
// logged.
class DesktopAppStore final : public AppStore, public StoreController, public Pollable {
 public:
  // Settings key of the store file's path.
  static constexpr const char* kStoreFileSetting = "desktop_store_file";
  static constexpr const char* kPurchasesFile = "store_purchases.json";

  DesktopAppStore(std::string storeFile, std::string dataDir);

  void Initialize(StoreListener& listener, std::weak_ptr<const void> life,
                  const std::vector<std::string>& products) override;

  const StoreProduct* WithID(const std::string& id) const override;
  void InitiatePurchase(const std::string& productId, const std::string& payload) override;
  bool ConfirmPendingPurchase(const std::string& productId) override;
  bool HasPendingPurchase(const std::string& productId) const override;

  void Poll() override;

  // The purchase token of a receipt, as a verifying server computes it.
  static std::string SignToken(const std::string& key, const std::string& payload, const std::string& productId,
                               const std::string& orderId);

 private:
  struct Purchase {
    std::string productId, orderId, payload, token;
    bool deferred = false;  // not handed over before the next initialisation
  };
  struct Product {
    bool available = true;
    std::string outcome = "success";
    std::string reason;
  };
  bool ReadStoreFile(std::string& error);
  void LoadPurchases();
  void SavePurchases() const;
  std::string Receipt(const Purchase& p) const;
  void Deliver(Purchase p);
  bool Listening() const { return listener_ && !life_.expired(); }

  std::string storeFile_, dataDir_;
  std::string key_, packageName_, initialize_;
  std::map<std::string, Product> file_;
  std::map<std::string, StoreProduct> products_;
  std::vector<Purchase> unconfirmed_;
  StoreListener* listener_ = nullptr;
  std::weak_ptr<const void> life_;
  std::deque<std::function<void()>> queue_;
};

}  // namespace platform
