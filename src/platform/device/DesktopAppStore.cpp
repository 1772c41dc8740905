/*
 * Plays an app store from a JSON rule file. Initialize and InitiatePurchase only queue work; Poll
 * runs it, reading the rules, matching them to the registered products and calling the listener. A
 * new purchase joins the unconfirmed list, is saved to disk and, unless deferred, delivered at
 * once; it leaves the list when ProcessPurchase returns Complete or ConfirmPendingPurchase takes
 * it. What remains is loaded and delivered again at the next successful initialisation. Initialize
 * has to come first, since queued answers are dropped without a living listener.
 */
#include "platform/device/DesktopAppStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "platform/data/Json.h"

namespace platform {

namespace {
constexpr const char* kDesktopAppStoreTitle = "DesktopAppStore";

// Gives nullopt for a name outside the table, so that the caller can log it before falling back to
// Unknown.
std::optional<StorePurchaseFailure> FailureNamed(const std::string& name) {
  static const std::map<std::string, StorePurchaseFailure> names = {
      {"purchasing_unavailable", StorePurchaseFailure::PurchasingUnavailable},
      {"existing_purchase_pending", StorePurchaseFailure::ExistingPurchasePending},
      {"product_unavailable", StorePurchaseFailure::ProductUnavailable},
      {"signature_invalid", StorePurchaseFailure::SignatureInvalid},
      {"user_cancelled", StorePurchaseFailure::UserCancelled},
      {"payment_declined", StorePurchaseFailure::PaymentDeclined},
      {"duplicate_transaction", StorePurchaseFailure::DuplicateTransaction},
      {"unknown", StorePurchaseFailure::Unknown},
  };
  auto it = names.find(name);
  if (it == names.end()) return std::nullopt;
  return it->second;
}

// Only a file that cannot be opened gives nullopt; an empty one gives an empty string.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string RandomHex(size_t bytes) {
  std::vector<unsigned char> raw(bytes);
  randombytes_buf(raw.data(), raw.size());
  // sodium_bin2hex also writes a terminator: 8 bytes need 16 digits plus one, 17 in all, and
  // pop_back then drops the extra character.
  std::string hex(bytes * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
  hex.pop_back();
  return hex;
}
}  // namespace

const char* ToString(StoreInitFailure reason) {
  switch (reason) {
    case StoreInitFailure::PurchasingUnavailable: return "PurchasingUnavailable";
    case StoreInitFailure::NoProductsAvailable: return "NoProductsAvailable";
    case StoreInitFailure::AppNotKnown: return "AppNotKnown";
  }
  return "?";
}

const char* ToString(StorePurchaseFailure reason) {
  switch (reason) {
    case StorePurchaseFailure::PurchasingUnavailable: return "PurchasingUnavailable";
    case StorePurchaseFailure::ExistingPurchasePending: return "ExistingPurchasePending";
    case StorePurchaseFailure::ProductUnavailable: return "ProductUnavailable";
    case StorePurchaseFailure::SignatureInvalid: return "SignatureInvalid";
    case StorePurchaseFailure::UserCancelled: return "UserCancelled";
    case StorePurchaseFailure::PaymentDeclined: return "PaymentDeclined";
    case StorePurchaseFailure::DuplicateTransaction: return "DuplicateTransaction";
    case StorePurchaseFailure::Unknown: return "Unknown";
  }
  return "?";
}

DesktopAppStore::DesktopAppStore(std::string storeFile, std::string dataDir)
    : storeFile_(std::move(storeFile)), dataDir_(std::move(dataDir)) {
  // sodium_init returns 1 when the library is already set up, so only a negative result is a
  // failure.
  if (sodium_init() < 0) Log::Error(kDesktopAppStoreTitle, "libsodium did not initialise");
}

// The field order and the "|" separators are part of the token: a server has to build the same
// message to get the same 64 hex digits. The init/update/final form is used because it takes a key
// of any length, where the one-shot call expects a fixed size.
std::string DesktopAppStore::SignToken(const std::string& key, const std::string& payload,
                                       const std::string& productId, const std::string& orderId) {
  const std::string message = payload + "|" + productId + "|" + orderId;
  crypto_auth_hmacsha256_state st;
  crypto_auth_hmacsha256_init(&st, reinterpret_cast<const unsigned char*>(key.data()), key.size());
  crypto_auth_hmacsha256_update(&st, reinterpret_cast<const unsigned char*>(message.data()), message.size());
  unsigned char mac[crypto_auth_hmacsha256_BYTES];
  crypto_auth_hmacsha256_final(&st, mac);
  char hex[crypto_auth_hmacsha256_BYTES * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, mac, sizeof mac);
  return hex;
}

bool DesktopAppStore::ReadStoreFile(std::string& error) {
  // Cleared before anything can fail, so after a failed read there are no rules left and
  // InitiatePurchase answers ProductUnavailable.
  file_.clear();
  if (storeFile_.empty()) {
    error = "no store file configured";
    return false;
  }
  const auto text = ReadFile(storeFile_);
  if (!text) {
    error = "cannot read the store file " + storeFile_;
    return false;
  }
  std::string parseError;
  const auto doc = ParseJson(*text, &parseError);
  if (!doc || !doc->is_object()) {
    error = "the store file is no JSON object: " + parseError;
    return false;
  }
  key_ = json::GetString(*doc, "signingKey").value_or("");
  packageName_ = json::GetString(*doc, "packageName").value_or("com.zarn.client");
  initialize_ = json::GetString(*doc, "initialize").value_or("ok");
  if (const Json* products = json::GetObject(*doc, "products")) {
    for (const auto& [id, entry] : products->items()) {
      // An entry that is no object is skipped, which makes its product one the store does not
      // have.
      if (!entry.is_object()) continue;
      Product p;
      p.available = json::GetBool(entry, "available").value_or(true);
      // InitiatePurchase compares this with "cancel", "fail" and "pending"; any other text acts as
      // "success". The reason below matters only for "fail".
      p.outcome = json::GetString(entry, "outcome").value_or("success");
      p.reason = json::GetString(entry, "reason").value_or("unknown");
      file_[id] = p;
    }
  }
  return true;
}

// Replaces the list in memory with the saved one. The deferred flag is not in the file, so each
// loaded purchase starts with it false and can be delivered in this initialisation. No file simply
// means no purchases.
void DesktopAppStore::LoadPurchases() {
  unconfirmed_.clear();
  const auto text = ReadFile(dataDir_ + "/" + kPurchasesFile);
  if (!text) return;
  const auto doc = ParseJson(*text);
  if (!doc || !doc->is_array()) {
    Log::Error(kDesktopAppStoreTitle, std::string(kPurchasesFile) + " is unreadable; no pending purchase kept");
    return;
  }
  for (const Json& e : *doc) {
    if (!e.is_object()) continue;
    Purchase p;
    p.productId = json::GetString(e, "productId").value_or("");
    p.orderId = json::GetString(e, "orderId").value_or("");
    p.payload = json::GetString(e, "payload").value_or("");
    p.token = json::GetString(e, "purchaseToken").value_or("");
    // Both ids are required: delivery looks the product up by productId, and completion finds the
    // purchase by orderId.
    if (!p.productId.empty() && !p.orderId.empty()) unconfirmed_.push_back(p);
  }
}

// Rewrites the whole list through a temporary file, so a failed write leaves the previous list in
// place. Call it after every change to unconfirmed_, or a later run will load an outdated list.
void DesktopAppStore::SavePurchases() const {
  Json out = Json::array();
  for (const Purchase& p : unconfirmed_)
    out.push_back({{"productId", p.productId}, {"orderId", p.orderId}, {"payload", p.payload},
                   {"purchaseToken", p.token}});
  const std::string path = dataDir_ + "/" + kPurchasesFile;
  const std::string temp = path + ".tmp";
  // The purchase tokens are the user's: owner-only (0600), also when a
  // leftover temporary file had other permissions.
  const std::string text = out.dump();
  // The mode given to open counts only when the file is created, hence the fchmod after it.
  // O_NOFOLLOW makes the open fail if the temporary name is a symbolic link.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  bool written = fd >= 0 && ::fchmod(fd, 0600) == 0;
  // write may take only part of the text, so the loop goes on from the bytes already accepted. An
  // interrupted call is retried; an error or a zero count ends the loop as a failure.
  for (size_t at = 0; written && at < text.size();) {
    const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) at += static_cast<size_t>(n);
  }
  // The descriptor is closed after a failed write too, and a failing close also counts as a failed
  // write, so the rename is not reached.
  if (fd >= 0 && ::close(fd) != 0) written = false;
  if (!written) {
    Log::Error(kDesktopAppStoreTitle, "cannot write " + temp);
    return;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) Log::Error(kDesktopAppStoreTitle, "cannot replace " + path);
}

void DesktopAppStore::Initialize(StoreListener& listener, std::weak_ptr<const void> life,
                                 const std::vector<std::string>& products) {
  listener_ = &listener;
  life_ = std::move(life);
  // The product list is captured by value because the caller's vector may be gone when Poll runs
  // this.
  queue_.push_back([this, products] {
    // Checked when the answer runs rather than when it is queued, since the listener may have gone
    // in between.
    if (!Listening()) return;
    std::string error;
    std::optional<StoreInitFailure> failure;
    if (!ReadStoreFile(error)) {
      Log::Error(kDesktopAppStoreTitle, error);
      failure = StoreInitFailure::PurchasingUnavailable;
    } else if (initialize_ == "purchasing_unavailable") {
      failure = StoreInitFailure::PurchasingUnavailable;
    } else if (initialize_ == "no_products_available") {
      failure = StoreInitFailure::NoProductsAvailable;
    } else if (initialize_ == "app_not_known") {
      failure = StoreInitFailure::AppNotKnown;
    }
    if (!failure) {
      products_.clear();
      // Keeps the ids that are both registered and in the file: with gold_100 and gold_777
      // registered and only gold_100 listed, just gold_100 remains. A product listed as
      // unavailable is kept too, with availableToPurchase false.
      for (const std::string& id : products)
        if (auto it = file_.find(id); it != file_.end()) products_[id] = StoreProduct{id, it->second.available, {}};
      if (products_.empty()) failure = StoreInitFailure::NoProductsAvailable;
    }
    if (failure) {
      listener_->OnInitializeFailed(*failure);
      return;
    }
    // Loaded before OnInitialized, so the listener can already ask HasPendingPurchase there.
    // Deliveries follow that call, so the listener has its controller by the time ProcessPurchase
    // runs.
    LoadPurchases();
    listener_->OnInitialized(*this);
    // Every purchase still unconfirmed is handed over again.
    for (Purchase& p : unconfirmed_) p.deferred = false;
    // Iterates over a copy, because a delivery may erase from unconfirmed_, through its result or
    // through a confirmation made inside the callback. Purchases of products not in the store now
    // stay in the list.
    for (const Purchase& p : std::vector<Purchase>(unconfirmed_))
      if (products_.count(p.productId)) Deliver(p);
  });
}

const StoreProduct* DesktopAppStore::WithID(const std::string& id) const {
  auto it = products_.find(id);
  // The pointer leads into products_ and holds until a later initialisation clears that map.
  return it == products_.end() ? nullptr : &it->second;
}

// Each level is dumped to text before it goes into the next, so a reader parses three times: the
// receipt, then its "Payload", then the "json" member of that.
std::string DesktopAppStore::Receipt(const Purchase& p) const {
  const Json data = {{"orderId", p.orderId},          {"packageName", packageName_}, {"productId", p.productId},
                     {"purchaseState", 0},            {"purchaseToken", p.token},    {"developerPayload", p.payload}};
  const Json payload = {{"json", data.dump()}, {"signature", ""}};
  const Json receipt = {{"Store", "DesktopSandbox"}, {"TransactionID", p.orderId}, {"Payload", payload.dump()}};
  return receipt.dump();
}

// Takes the purchase by value, because the listener may confirm it inside ProcessPurchase and so
// erase the list's own element.
void DesktopAppStore::Deliver(Purchase p) {
  if (!Listening()) return;
  auto it = products_.find(p.productId);
  if (it == products_.end()) return;
  it->second.receipt = Receipt(p);
  const StoreProcessResult result = listener_->ProcessPurchase(it->second);
  // The list is searched again by orderId, as the callback may have changed it; if the purchase is
  // already gone, nothing happens. A Pending result leaves it waiting for ConfirmPendingPurchase
  // or the next initialisation.
  if (result == StoreProcessResult::Complete) {
    for (auto u = unconfirmed_.begin(); u != unconfirmed_.end(); ++u)
      if (u->orderId == p.orderId) {
        unconfirmed_.erase(u);
        SavePurchases();
        break;
      }
  }
}

void DesktopAppStore::InitiatePurchase(const std::string& productId, const std::string& payload) {
  queue_.push_back([this, productId, payload] {
    if (!Listening()) return;
    auto product = products_.find(productId);
    auto entry = file_.find(productId);
    // The product must have been registered and still have a rule from the latest read of the
    // store file.
    if (product == products_.end() || entry == file_.end()) {
      listener_->OnPurchaseFailed(StoreProduct{productId, false, {}}, StorePurchaseFailure::ProductUnavailable);
      return;
    }
    // Deferred purchases block a new one as well, and this test comes before the outcome rule, so
    // even a "cancel" product reports a duplicate while one waits.
    for (const Purchase& p : unconfirmed_)
      if (p.productId == productId) {
        listener_->OnPurchaseFailed(product->second, StorePurchaseFailure::DuplicateTransaction);
        return;
      }
    const Product& rule = entry->second;
    if (rule.outcome == "cancel") {
      listener_->OnPurchaseFailed(product->second, StorePurchaseFailure::UserCancelled);
      return;
    }
    if (rule.outcome == "fail") {
      const auto reason = FailureNamed(rule.reason);
      if (!reason)
        Log::Error(kDesktopAppStoreTitle, "unknown failure reason \"" + rule.reason + "\" in the store file");
      listener_->OnPurchaseFailed(product->second, reason.value_or(StorePurchaseFailure::Unknown));
      return;
    }
    Purchase p;
    p.productId = productId;
    // Eight random bytes give 16 hex digits, so an order id has 20 characters. It has to be set
    // before the token, which signs it.
    p.orderId = "SBX." + RandomHex(8);
    p.payload = payload;
    p.token = SignToken(key_, payload, productId, p.orderId);
    p.deferred = rule.outcome == "pending";
    // Recorded and saved before delivery: if the run ends during ProcessPurchase, the purchase is
    // found at the next initialisation, and a Complete result finds the entry to remove.
    unconfirmed_.push_back(p);
    SavePurchases();
    if (!p.deferred) Deliver(p);
  });
}

// New purchases are appended, so the first match is the oldest. Deferred ones are passed over
// because the listener has not been given them yet.
bool DesktopAppStore::ConfirmPendingPurchase(const std::string& productId) {
  for (auto u = unconfirmed_.begin(); u != unconfirmed_.end(); ++u)
    if (u->productId == productId && !u->deferred) {
      unconfirmed_.erase(u);
      SavePurchases();
      return true;
    }
  return false;
}

// Uses the same test as ConfirmPendingPurchase, so true means that a confirmation would find a
// purchase.
bool DesktopAppStore::HasPendingPurchase(const std::string& productId) const {
  for (const Purchase& p : unconfirmed_)
    if (p.productId == productId && !p.deferred) return true;
  return false;
}

void DesktopAppStore::Poll() {
  // Answers queued by these answers wait for the next frame.
  std::deque<std::function<void()>> now;
  // The swap also keeps the loop valid: a callback that queues more work adds to queue_, not to
  // the deque being walked.
  now.swap(queue_);
  for (auto& f : now) f();
}

}  // namespace platform
