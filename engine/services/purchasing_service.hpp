// Stand-in for the phone's in-app purchasing service, consumable products only. Initialisation,
// purchases and failures answer through the listener on the game's thread a frame or more later.
// A purchase that the listener does not confirm (ProcessPurchase answers Pending) stays with the store,
// kept in a file under the data folder, and is delivered again at the next initialisation, also in a
// later run, as a phone's store does. The outcome is chosen by SetOutcome (tests) or the setting
// "purchase_outcome": "succeeded" (default), "cancelled" (the user closes the payment sheet),
// "failed" (payment declined) or "not_loaded" (the service cannot start).
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/callback_queue.hpp"
#include "engine/world.hpp"

namespace engine::services {

enum class PurchaseOutcome { Succeeded, Cancelled, Failed, NotLoaded };
std::optional<PurchaseOutcome> ParsePurchaseOutcome(std::string_view text);

enum class ProductType { Consumable };

struct ProductDefinition {
  std::string id;        // the game's product id
  std::string store_id;  // the id under which the app store knows it
  ProductType type = ProductType::Consumable;
};

struct Product {
  ProductDefinition definition;
  bool available_to_purchase = true;
  std::string localized_price;  // "US$0.99"
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};
// Names for log lines ("UserCancelled").
const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);

enum class PurchaseProcessingResult { Complete, Pending };

// The game's side. Every call arrives on the game's thread, never inside the call that caused it.
class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized() = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class PurchasingService : public System {
 public:
  static constexpr std::string_view kDefaultPrice = "US$0.99";
  static constexpr std::string_view kPendingFile = "store_unconfirmed.txt";

  // Registers the products and starts the service. `listener_life` is the listener's lifetime token
  // (Component::life_token()): once it has expired nothing more is delivered to the listener.
  // Calling it again starts another initialisation with the new products and listener.
  void Initialize(std::vector<ProductDefinition> products, StoreListener* listener,
                  std::weak_ptr<const void> listener_life);
  bool initialized() const { return initialized_; }

  // A registered product by its id, or none (also before initialisation).
  const Product* WithId(std::string_view id) const;
  const std::vector<Product>& products() const { return products_; }

  // Starts the purchase of a registered, purchasable product; the result arrives later through
  // ProcessPurchase or OnPurchaseFailed. Unknown products fail with ProductUnavailable.
  void InitiatePurchase(std::string_view product_id);
  // Confirms a purchase that ProcessPurchase left pending.
  void ConfirmPendingPurchase(std::string_view product_id);
  // Purchases paid but not confirmed yet, oldest first.
  std::vector<std::string> unconfirmed() const;
  // The Apple store extension's restore of earlier transactions; the result arrives on a later frame.
  // Consumables are never handed back, so a started service answers true with nothing restored and
  // one not started answers false.
  void RestoreTransactions(std::function<void(bool result)> callback);

  void SetOutcome(std::optional<PurchaseOutcome> outcome) { outcome_ = outcome; }
  PurchaseOutcome outcome() const;
  // The price text a product shows (by store id); others show kDefaultPrice.
  void SetPrice(std::string store_id, std::string localized_price);
  void SetAvailable(std::string store_id, bool available);

  void Pump() override { queue_.Deliver(); }

 private:
  bool ListenerAlive() const;
  void Deliver(const std::string& product_id);
  std::filesystem::path PendingPath() const;
  void LoadPending() const;
  void SavePending() const;

  CallbackQueue queue_;
  std::optional<PurchaseOutcome> outcome_;
  std::vector<Product> products_;
  std::vector<std::pair<std::string, std::string>> prices_;
  std::vector<std::pair<std::string, bool>> availability_;
  mutable std::vector<std::string> pending_;
  mutable bool pending_loaded_ = false;
  StoreListener* listener_ = nullptr;
  std::weak_ptr<const void> listener_life_;
  bool initialized_ = false;
};

inline PurchasingService& purchasing() { return World::Get().GetSystem<PurchasingService>(); }

}  // namespace engine::services
