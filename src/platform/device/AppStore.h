#pragma once
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The app store's purchase service, as the gold shop uses it: consumable
// products by store id, an initialisation answered through a listener, the
// purchase of a product and the confirmation of a pending one. A purchase
// left unconfirmed is handed to ProcessPurchase again after every later
// initialisation, also in a later run. Callbacks run on the main thread.

enum class StoreInitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class StorePurchaseFailure {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};
enum class StoreProcessResult { Complete, Pending };

struct StoreProduct {
  std::string id;
  bool availableToPurchase = false;
  // The receipt of the purchase being processed: JSON text with
  // "TransactionID" and "Payload" (JSON text whose "json" member is JSON text
  // of the purchase data: "productId", "packageName", "purchaseToken",
  // "orderId", "developerPayload").
  std::string receipt;
};

class StoreController {
 public:
  virtual ~StoreController() = default;
  // The registered product of `id`; nullptr for one the store does not have.
  virtual const StoreProduct* WithID(const std::string& id) const = 0;
  // Starts a purchase; `payload` comes back in its purchase data.
  virtual void InitiatePurchase(const std::string& productId, const std::string& payload) = 0;
  // Confirms the oldest pending purchase of the product; false when none.
  virtual bool ConfirmPendingPurchase(const std::string& productId) = 0;
  virtual bool HasPendingPurchase(const std::string& productId) const = 0;
};

class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitializeFailed(StoreInitFailure reason) = 0;
  virtual StoreProcessResult ProcessPurchase(const StoreProduct& product) = 0;
  virtual void OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailure reason) = 0;
  virtual void OnInitialized(StoreController& controller) = 0;
};

class AppStore {
 public:
  virtual ~AppStore() = default;
  // Initialises with the consumable `products`; the answer comes through
  // `listener` while `life` holds (a listener gone hears nothing more).
  virtual void Initialize(StoreListener& listener, std::weak_ptr<const void> life,
                          const std::vector<std::string>& products) = 0;
};

const char* ToString(StoreInitFailure reason);
const char* ToString(StorePurchaseFailure reason);

}  // namespace platform
