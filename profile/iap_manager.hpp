// Sells the store's consumable products through the phone's purchasing service: registers the
// catalogue's products, starts purchases for the shop screens and, once one is paid, grants it (in the
// local authority mode), uploads the record and reports it. Results reach the screens as the game
// state's successfulBuy and cancelBuy flags. A paid purchase stays recorded in the preferences, and
// unconfirmed with the store, until its report has arrived, so that one cut short is finished at the
// next launch without being granted twice. A report that did not arrive goes again in the same run,
// after the next upload the server accepts and at the next menu start.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "engine/services/purchasing_service.hpp"

class IAPManager : public engine::Component, public engine::services::StoreListener {
 public:
  using PurchasingService = engine::services::PurchasingService;
  using Product = engine::services::Product;
  using InitializationFailureReason = engine::services::InitializationFailureReason;
  using PurchaseFailureReason = engine::services::PurchaseFailureReason;
  using PurchaseProcessingResult = engine::services::PurchaseProcessingResult;

  static constexpr std::string_view kObjectName = "IAPManager";
  static constexpr std::string_view kCatalogue = "Store_Data/fetchShops";

  // The product kinds that Purchase takes.
  static constexpr int BUY_CASH = 0;
  static constexpr int BUY_GOLD = 1;
  static constexpr int BUY_TICKET = 2;
  static constexpr int BUY_ITEM = 3;

  // A paid purchase that is not finished yet, as kept in the preferences.
  struct PendingPurchase {
    std::string sku;
    bool grant_on_device = false;  // bought in the local authority mode
    bool granted = false;
    friend bool operator==(const PendingPurchase&, const PendingPurchase&) = default;
  };
  // Preference name (under "MURV") of the unfinished purchases.
  static constexpr std::string_view kPendingPurchasesName = "pending_purchases";

  // The manager in use: the recorded one, else one found among the objects, else a new object
  // "IAPManager" with a new manager.
  static IAPManager* Instance();

  // ---------------------------------------------------------------- fields
  std::vector<std::string> ProductCash;
  std::vector<std::string> ProductCashId;
  std::vector<std::string> ProductGold;
  std::vector<std::string> ProductGoldId;
  std::vector<std::string> ProductTicket;
  std::vector<std::string> ProductTicketId;
  std::vector<std::string> ProductItem;
  std::vector<std::string> ProductItemId;
  // App-store id -> the localised price text, filled when the service is ready.
  std::map<std::string, std::string, std::less<>> priceString;
  static inline engine::Ref<IAPManager> m_instance;
  // The stand-in is its own extension provider: it has no platform-specific part.
  PurchasingService* storeController = nullptr;
  PurchasingService* storeExtenstionProvider = nullptr;

  bool IsInitialized() const { return storeController != nullptr && storeExtenstionProvider != nullptr; }

  // ---------------------------------------------------------------- operations
  void InitZeltoIAP();
  void Purchase(int type, int index);
  void RestorePurchase();
  void FetchShopInfo();
  void ParseShop(const nlohmann::json& shop_data);

  // The store listener, in the order the service's interface has them.
  void OnInitializeFailed(InitializationFailureReason error, const std::string& message) override;
  PurchaseProcessingResult ProcessPurchase(const Product& e) override;
  void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override;
  void OnInitialized() override;
  void OnInitialized(PurchasingService* controller, PurchasingService* extensions);
  void OnInitializeFailed(InitializationFailureReason error);

  void Awake() override;

  // Called when the menu scene starts: every paid purchase whose report has not arrived is sent again
  // (the record first, then the report), those recorded by an earlier run included.
  void FinishPendingPurchases();

  // The unfinished purchases kept in the preferences (a stored text that cannot be read counts as none,
  // with a warning).
  static std::vector<PendingPurchase> PendingPurchases();

 private:
  static void SavePendingPurchases(const std::vector<PendingPurchase>& pending);
  // Grants a purchase bought in the local mode that is not granted yet, and starts finishing it unless
  // that is under way.
  void Finish(const std::string& sku);
  // Upload, then report; the store is told the purchase is done only once the report has arrived. A
  // report that did not arrive waits for the next accepted upload (then only the report goes) or the
  // next menu start (then both go).
  engine::Routine FinishPurchase(std::string sku);
  static void OnReported(const std::string& sku);
  const std::vector<std::string>* ListOf(int type) const;

  // Skus whose upload and report are under way in this run.
  std::vector<std::string> finishing_;
  // Menu starts seen, which the purchases waiting to be reported again watch.
  std::uint64_t menu_starts_ = 0;
};
