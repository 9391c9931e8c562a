/*
 * Plays the app store by queueing a callback for each request and answering through the stored
 * listener when Pump delivers the queue. Initialize has to come first, since its callback fills
 * products_, where WithId and later purchases look. A purchase that succeeds is added to pending_,
 * saved, and handed to ProcessPurchase; it leaves the list through ConfirmPendingPurchase, called
 * by Deliver or by the game. pending_ holds the game's product ids, while prices and availability
 * are keyed by store id and kept apart from products_, so they outlast a new initialisation.
 */
#include "engine/services/purchasing_service.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>

#include "engine/log.hpp"

namespace engine::services {
namespace {

// The payment sheet and the store's answer take a moment on a phone.
constexpr double kInitializeSeconds = 0.1;
constexpr double kPurchaseSeconds = 0.3;

struct OutcomeName {
  PurchaseOutcome outcome;
  std::string_view name;
};
constexpr std::array<OutcomeName, 4> kOutcomeNames = {{
    {PurchaseOutcome::Succeeded, "succeeded"},
    {PurchaseOutcome::Cancelled, "cancelled"},
    {PurchaseOutcome::Failed, "failed"},
    {PurchaseOutcome::NotLoaded, "not_loaded"},
}};

// Indexed by the enum's value, so the order must match InitializationFailureReason.
constexpr std::array<std::string_view, 3> kInitFailureNames = {"PurchasingUnavailable", "NoProductsAvailable",
                                                               "AppNotKnown"};
// Same order as PurchaseFailureReason: UserCancelled has the value 4 and so reads the fifth name.
constexpr std::array<std::string_view, 8> kPurchaseFailureNames = {
    "PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable", "SignatureInvalid",
    "UserCancelled",         "PaymentDeclined",         "DuplicateTransaction", "Unknown"};

// Accepts an id that can stand on a line of the pending file: not empty and without control
// characters. The cast keeps UTF-8 bytes above 0x7F, negative where char is signed, from counting
// as below 0x20.
bool IsPlainId(std::string_view id) {
  return !id.empty() && std::none_of(id.begin(), id.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
}

}  // namespace

// The match is exact and case-sensitive: "failed" parses, "Failed" gives none.
std::optional<PurchaseOutcome> ParsePurchaseOutcome(std::string_view text) {
  for (const auto& row : kOutcomeNames) {
    if (row.name == text) return row.outcome;
  }
  return std::nullopt;
}

const char* ToString(InitializationFailureReason reason) {
  // data() is a valid C string here because each view covers a whole string literal.
  return kInitFailureNames[static_cast<std::size_t>(reason)].data();
}

const char* ToString(PurchaseFailureReason reason) {
  return kPurchaseFailureNames[static_cast<std::size_t>(reason)].data();
}

// A value from SetOutcome wins over the setting; with neither, or with no current world, purchases
// succeed.
PurchaseOutcome PurchasingService::outcome() const {
  if (outcome_) return *outcome_;
  World* world = World::Current();
  if (world == nullptr) return PurchaseOutcome::Succeeded;
  const std::string text = world->settings().Get("purchase_outcome");
  if (text.empty()) return PurchaseOutcome::Succeeded;
  if (const auto parsed = ParsePurchaseOutcome(text)) return *parsed;
  Log::Warning("purchase_outcome \"" + text +
               "\" is not one of succeeded, cancelled, failed, not_loaded; using succeeded");
  return PurchaseOutcome::Succeeded;
}

// Prices reach a product only when an initialisation callback builds it, so a price set between
// Initialize and that callback still counts.
void PurchasingService::SetPrice(std::string store_id, std::string localized_price) {
  for (auto& [id, price] : prices_) {
    if (id == store_id) {
      price = std::move(localized_price);
      return;
    }
  }
  prices_.emplace_back(std::move(store_id), std::move(localized_price));
}

// Changes the products already registered as well as the stored flag, which later initialisations
// apply again.
void PurchasingService::SetAvailable(std::string store_id, bool available) {
  for (auto& product : products_) {
    if (product.definition.store_id == store_id) product.available_to_purchase = available;
  }
  for (auto& [id, flag] : availability_) {
    if (id == store_id) {
      flag = available;
      return;
    }
  }
  availability_.emplace_back(std::move(store_id), available);
}

bool PurchasingService::ListenerAlive() const { return listener_ != nullptr && !listener_life_.expired(); }

// An empty path means there is nowhere to keep the file; loading and saving then do nothing and
// pending_ lives in memory only.
std::filesystem::path PurchasingService::PendingPath() const {
  World* world = World::Current();
  const std::string dir = world != nullptr ? world->settings().Get("data_dir") : std::string();
  if (dir.empty()) return {};
  return std::filesystem::path(dir) / kPendingFile;
}

void PurchasingService::LoadPending() const {
  if (pending_loaded_) return;
  // Set before reading, so the file is read at most once per service, even if it is absent. From
  // then on pending_ is the authority and the file is its copy.
  pending_loaded_ = true;
  const auto path = PendingPath();
  if (path.empty()) return;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (IsPlainId(line)) pending_.push_back(line);
  }
}

void PurchasingService::SavePending() const {
  const auto path = PendingPath();
  if (path.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  // The list goes to a temporary file that then replaces the old one, so a write that fails here
  // leaves the previous list in place. The inner block closes the stream before the rename.
  const auto temp = path.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    for (const auto& id : pending_) out << id << '\n';
    if (!out) {
      Log::Warning("store stand-in: cannot write " + temp);
      return;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) Log::Warning("store stand-in: cannot replace " + path.string() + ": " + ec.message());
}

void PurchasingService::Initialize(std::vector<ProductDefinition> products, StoreListener* listener,
                                   std::weak_ptr<const void> listener_life) {
  LoadPending();
  // Replaced at once, not in the callback: answers already queued go to the new listener too.
  listener_ = listener;
  listener_life_ = std::move(listener_life);
  // Fixed when the call is made, so a later SetOutcome does not change an initialisation already
  // queued.
  const PurchaseOutcome chosen = outcome();
  queue_.Post(
      [this, products = std::move(products), chosen] {
        if (!ListenerAlive()) return;
        if (chosen == PurchaseOutcome::NotLoaded) {
          listener_->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable,
                                        "purchasing is not available on this device");
          return;
        }
        if (products.empty()) {
          listener_->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable,
                                        "no products were registered");
          return;
        }
        // Reached only on success; a failed initialisation leaves the earlier products and the
        // initialized flag as they were.
        products_.clear();
        for (const auto& definition : products) {
          Product product{definition, true, std::string(kDefaultPrice)};
          for (const auto& [id, price] : prices_) {
            if (id == definition.store_id) product.localized_price = price;
          }
          for (const auto& [id, available] : availability_) {
            if (id == definition.store_id) product.available_to_purchase = available;
          }
          products_.push_back(std::move(product));
        }
        // Set before the listener is told, so that WithId already works inside OnInitialized.
        initialized_ = true;
        listener_->OnInitialized();
        // What the store still holds for the game comes again now.
        const auto held = pending_;
        // Walks a copy because Deliver can erase from pending_ when a purchase is confirmed.
        for (const auto& id : held) Deliver(id);
      },
      kInitializeSeconds);
}

// The pointer refers into products_, which the next successful initialisation clears, so callers
// should not keep it.
const Product* PurchasingService::WithId(std::string_view id) const {
  if (!initialized_) return nullptr;
  for (const auto& product : products_) {
    if (product.definition.id == id) return &product;
  }
  return nullptr;
}

void PurchasingService::InitiatePurchase(std::string_view product_id) {
  // The queued callback runs after this call has returned, when the caller's text may be gone.
  const std::string id(product_id);
  const PurchaseOutcome chosen = outcome();
  queue_.Post(
      [this, id, chosen] {
        if (!ListenerAlive()) return;
        const Product* product = WithId(id);
        // Stands in for a product that is not registered, so the listener still receives the id
        // that was asked for.
        const Product unknown{{id, id, ProductType::Consumable}, false, ""};
        // Tested before the product, because WithId also answers null before initialisation and
        // the reason would otherwise be ProductUnavailable.
        if (!initialized_) {
          listener_->OnPurchaseFailed(unknown, PurchaseFailureReason::PurchasingUnavailable);
          return;
        }
        if (product == nullptr || !product->available_to_purchase) {
          listener_->OnPurchaseFailed(product ? *product : unknown, PurchaseFailureReason::ProductUnavailable);
          return;
        }
        // One unconfirmed purchase per product: buying the same id again fails until the first is
        // confirmed.
        if (std::find(pending_.begin(), pending_.end(), id) != pending_.end()) {
          listener_->OnPurchaseFailed(*product, PurchaseFailureReason::ExistingPurchasePending);
          return;
        }
        switch (chosen) {
          case PurchaseOutcome::Cancelled:
            listener_->OnPurchaseFailed(*product, PurchaseFailureReason::UserCancelled);
            return;
          case PurchaseOutcome::Failed:
            listener_->OnPurchaseFailed(*product, PurchaseFailureReason::PaymentDeclined);
            return;
          case PurchaseOutcome::NotLoaded:
            listener_->OnPurchaseFailed(*product, PurchaseFailureReason::PurchasingUnavailable);
            return;
          case PurchaseOutcome::Succeeded:
            break;
        }
        // Paid: the store keeps it until the game confirms it.
        pending_.push_back(id);
        // Saved before delivery, so the purchase is still on file if the run ends while the
        // listener handles it.
        SavePending();
        Deliver(id);
      },
      kPurchaseSeconds);
}

void PurchasingService::Deliver(const std::string& product_id) {
  if (!ListenerAlive()) return;
  const Product* product = WithId(product_id);
  if (product == nullptr) return;  // not registered in this run: kept for a later one
  // The listener gets a copy, which stays unchanged whatever it does to the service during the
  // call.
  const Product copy = *product;
  if (listener_->ProcessPurchase(copy) == PurchaseProcessingResult::Complete) {
    ConfirmPendingPurchase(product_id);
  }
}

// Confirming an id that is not pending does nothing, so a listener may confirm inside
// ProcessPurchase and still answer Complete.
void PurchasingService::ConfirmPendingPurchase(std::string_view product_id) {
  LoadPending();
  const auto it = std::find(pending_.begin(), pending_.end(), product_id);
  if (it == pending_.end()) return;
  pending_.erase(it);
  SavePending();
}

void PurchasingService::RestoreTransactions(std::function<void(bool result)> callback) {
  queue_.Post(
      [this, callback = std::move(callback)] {
        // The flag is read when the callback runs, so an initialisation that finishes in between
        // counts. The listener's lifetime is not consulted: whatever the callback captures must
        // still be valid then.
        if (callback) callback(initialized_);
      },
      kInitializeSeconds);
}

std::vector<std::string> PurchasingService::unconfirmed() const {
  // Makes the list of an earlier run readable even before Initialize.
  LoadPending();
  return pending_;
}

}  // namespace engine::services
