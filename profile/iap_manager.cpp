#include "profile/iap_manager.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <optional>

#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "engine/json.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/world.hpp"
#include "profile/server_manager.hpp"
#include "profile/user_manager.hpp"

namespace {

using engine::services::ProductDefinition;
using engine::services::purchasing;

const char* BoolText(bool value) { return value ? "True" : "False"; }

GameManager* Game() { return Singleton<GameManager>::Instance(); }

// Platform names under which the store is Apple's, whose extension can restore transactions.
constexpr std::array<std::string_view, 4> kApplePlatforms = {"ios", "iphone", "osx", "macos"};

bool IsApplePlatform() {
  std::string name = engine::device().PlatformName();
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::find(kApplePlatforms.begin(), kApplePlatforms.end(), name) != kApplePlatforms.end();
}

// Store ids go into the pending list and the store's own file; a sku with a control character is
// no product of ours.
bool IsPlainSku(std::string_view sku) {
  return !sku.empty() && std::none_of(sku.begin(), sku.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
}

}  // namespace

// ---------------------------------------------------------------- instance

IAPManager* IAPManager::Instance() {
  if (IAPManager* live = m_instance.get()) return live;
  engine::World* world = engine::World::Current();
  if (world == nullptr || world->quitting()) return nullptr;
  IAPManager* found = world->FindObjectOfType<IAPManager>();
  if (found == nullptr) {
    // Awake runs inside AddComponent, before m_instance is recorded, so the new manager stays.
    found = &world->CreateObject(std::string(kObjectName)).AddComponent<IAPManager>();
  } else if (found->gameObject().parent() == nullptr) {
    world->DontDestroyOnLoad(found->gameObject());
  }
  m_instance = found->ref_as<IAPManager>();
  return found;
}

void IAPManager::Awake() {
  if (IAPManager* other = m_instance.get(); other != nullptr && other != this) {
    world().Destroy(gameObject());
    return;
  }
  if (gameObject().parent() == nullptr) world().DontDestroyOnLoad(gameObject());
  InitZeltoIAP();
}

// ---------------------------------------------------------------- catalogue and initialisation

void IAPManager::InitZeltoIAP() {
  if (IsInitialized()) return;
  FetchShopInfo();

  std::vector<ProductDefinition> products;
  const auto add = [&products](const std::vector<std::string>& ids, const std::vector<std::string>& store_ids) {
    for (std::size_t i = 0; i < ids.size() && i < store_ids.size(); ++i) {
      // The starter pack stands in two tabs; the store knows a product once.
      const bool known = std::any_of(products.begin(), products.end(),
                                     [&](const ProductDefinition& p) { return p.id == ids[i]; });
      if (!known && !ids[i].empty()) products.push_back({ids[i], store_ids[i], engine::services::ProductType::Consumable});
    }
  };
  add(ProductCash, ProductCashId);
  add(ProductGold, ProductGoldId);
  add(ProductTicket, ProductTicketId);
  add(ProductItem, ProductItemId);
  purchasing().Initialize(std::move(products), this, life_token());
}

void IAPManager::FetchShopInfo() {
  engine::Log::Info("------- Fetch IAP ---------");
  const auto text = engine::World::Get().resources().LoadText(kCatalogue);
  if (!text) {
    engine::Log::Warning("FetchShopInfo: the catalogue " + std::string(kCatalogue) + " is missing");
    return;
  }
  const auto parsed = engine::ParseJson(*text);
  if (!parsed) {
    engine::Log::Warning("FetchShopInfo: the catalogue " + std::string(kCatalogue) + " is not JSON; lists kept");
    return;
  }
  ParseShop(*parsed);
}

void IAPManager::ParseShop(const nlohmann::json& shop_data) {
  engine::Log::Info(shop_data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  ProductCash.clear();
  ProductCashId.clear();
  ProductGold.clear();
  ProductGoldId.clear();
  ProductTicket.clear();
  ProductTicketId.clear();
  ProductItem.clear();
  ProductItemId.clear();

  struct ListRow {
    std::string_view key;
    std::vector<std::string>* ids;
    std::vector<std::string>* store_ids;
  };
  const std::array<ListRow, 4> rows = {{
      {"google", &ProductCash, &ProductCashId},
      {"gold", &ProductGold, &ProductGoldId},
      {"ticket", &ProductTicket, &ProductTicketId},
      {"item", &ProductItem, &ProductItemId},
  }};
  const auto store = shop_data.is_object() ? shop_data.find("store") : shop_data.end();
  if (!shop_data.is_object() || store == shop_data.end() || !store->is_object()) return;
  for (const auto& row : rows) {
    const auto list = store->find(std::string(row.key));
    if (list == store->end() || !list->is_array()) continue;
    for (const auto& entry : *list) {
      const auto sku = entry.is_object() ? entry.find("sku") : entry.end();
      if (!entry.is_object() || sku == entry.end() || !sku->is_string() || !IsPlainSku(sku->get<std::string>())) {
        // Skipping would shift every later row onto the wrong product; an empty id keeps the rows
        // aligned with the shop tab and fails the product look-up.
        engine::Log::Warning("ParseShop: an entry of \"" + std::string(row.key) + "\" has no usable sku");
        row.ids->emplace_back();
        row.store_ids->emplace_back();
        continue;
      }
      row.ids->push_back(sku->get<std::string>());
      row.store_ids->push_back(sku->get<std::string>());
    }
  }
}

void IAPManager::OnInitialized() { OnInitialized(&purchasing(), &purchasing()); }

void IAPManager::OnInitialized(PurchasingService* controller, PurchasingService* extensions) {
  storeController = controller;
  storeExtenstionProvider = extensions;
  engine::Log::Info("OnInitialized : IAP initialization complete");
  for (const auto* ids : {&ProductCashId, &ProductGoldId, &ProductTicketId, &ProductItemId}) {
    for (const auto& id : *ids) {
      const Product* product = storeController->WithId(id);
      if (product == nullptr) continue;
      priceString[product->definition.store_id] = product->localized_price;
      engine::Log::Info(product->definition.store_id + " = " + product->localized_price);
    }
  }
}

void IAPManager::OnInitializeFailed(InitializationFailureReason error) {
  engine::Log::Error(std::string("초기화 실패 : ") + engine::services::ToString(error));
}

void IAPManager::OnInitializeFailed(InitializationFailureReason error, const std::string& message) {
  engine::Log::Warning(std::string("IAP initialization failed: ") + engine::services::ToString(error) + ", " + message);
}

// ---------------------------------------------------------------- purchases

const std::vector<std::string>* IAPManager::ListOf(int type) const {
  switch (type) {
    case BUY_GOLD:
      return &ProductGold;
    case BUY_TICKET:
      return &ProductTicket;
    case BUY_ITEM:
      return &ProductItem;
    default:
      return &ProductCash;
  }
}

void IAPManager::Purchase(int type, int index) {
  GameManager* game = Game();
  if (game != nullptr) {
    game->successfulBuy = false;
    game->cancelBuy = false;
  }
  engine::Log::Info(std::string("구매시작 = ") + BoolText(game != nullptr && game->successfulBuy));
  if (!IsInitialized()) {
    engine::Log::Error("구매 실패 : 결제 기능 초기화 실패,초기화 재시도 ");
    InitZeltoIAP();
    return;
  }
  const std::vector<std::string>& list = *ListOf(type);
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
    engine::Log::Warning("Purchase: no product " + std::to_string(index) + " of kind " + std::to_string(type) +
                         " (the list has " + std::to_string(list.size()) + "); nothing bought");
    return;
  }
  const std::string& id = list[static_cast<std::size_t>(index)];
  const Product* product = storeController->WithId(id);
  if (product == nullptr || !product->available_to_purchase) {
    engine::Log::Error("구매시도 불가");
    return;
  }
  engine::Log::Info("구매시도");
  storeController->InitiatePurchase(id);
}

IAPManager::PurchaseProcessingResult IAPManager::ProcessPurchase(const Product& e) {
  const std::string sku = e.definition.id;
  std::vector<PendingPurchase> pending = PendingPurchases();
  const bool known = std::any_of(pending.begin(), pending.end(), [&](const PendingPurchase& p) { return p.sku == sku; });
  if (!known) {
    if (GameManager* game = Game()) game->successfulBuy = true;
    engine::Log::Info(std::string("구매성공 = ") + BoolText(true));
    // Recorded before anything is granted: from here on a cut-short run finishes it next time.
    pending.push_back({sku, GameConfigManager::DBMoved() == 1, false});
    SavePendingPurchases(pending);
  } else {
    // The store delivers again what it still holds: a purchase paid in an earlier run.
    engine::Log::Info("ProcessPurchase: finishing the purchase of " + sku + " from an earlier run");
  }

  Finish(sku);
  return PurchaseProcessingResult::Pending;
}

void IAPManager::Finish(const std::string& sku) {
  std::vector<PendingPurchase> pending = PendingPurchases();
  const auto entry = std::find_if(pending.begin(), pending.end(), [&](const PendingPurchase& p) { return p.sku == sku; });
  if (entry == pending.end()) return;
  {
    // The grant, its mark and the unsent-changes mark in one transaction: never made twice, never left
    // for a login to overwrite.
    engine::PrefsBatch batch(engine::prefs());
    if (entry->grant_on_device && !entry->granted) {
      if (UserManager* user = Singleton<UserManager>::Instance(); user != nullptr) {
        user->userPurchase(sku);
        entry->granted = true;
        SavePendingPurchases(pending);
      }
    }
    GameConfigManager::SetDBDataChanged(true);
  }
  // A second initialisation started before the first answered hands the held purchases over again.
  if (std::find(finishing_.begin(), finishing_.end(), sku) == finishing_.end()) {
    finishing_.push_back(sku);
    StartRoutine(FinishPurchase(sku), "FinishPurchase");
  }
}

void IAPManager::FinishPendingPurchases() {
  ++menu_starts_;
  // Those under way see the menu start themselves; the rest were left by an earlier run.
  for (const PendingPurchase& p : PendingPurchases()) {
    if (std::find(finishing_.begin(), finishing_.end(), p.sku) == finishing_.end()) Finish(p.sku);
  }
}

engine::Routine IAPManager::FinishPurchase(std::string sku) {
  // At a launch the store may deliver before the title scene has set the player's identity.
  co_await engine::WaitUntil([] {
    const UserManager* user = Singleton<UserManager>::Instance();
    return user != nullptr && !user->userId.empty();
  });
  // Declared outside the loop, and the waits capture nothing that owns: the compiler's handling of
  // owning locals and captures across a suspension is unreliable.
  bool upload_first = true;
  std::shared_ptr<std::optional<bool>> arrived;
  std::uint64_t uploads = 0;
  std::uint64_t menu_starts = 0;
  for (;;) {
    ServerManager* server = Singleton<ServerManager>::Instance();
    if (server == nullptr) break;
    if (upload_first) server->DBDataUpdate();
    // Shared with the callback, which may outlive this routine when the manager goes first.
    arrived = std::make_shared<std::optional<bool>>();
    // The server client sends the report only once the upload that carries the purchase has ended.
    server->BuyUpdate(sku, [arrived](bool report_arrived) { *arrived = report_arrived; });
    // The wait holds a plain pointer: the routine's own handle keeps the flag alive.
    co_await engine::WaitUntil([flag = arrived.get()] { return flag->has_value(); });
    if (**arrived) {
      OnReported(sku);
      break;
    }
    engine::Log::Warning("FinishPurchase: the report of " + sku +
                         " did not arrive; it goes again after the next accepted upload or menu start");
    server = Singleton<ServerManager>::Instance();
    uploads = server != nullptr ? server->accepted_uploads() : 0;
    menu_starts = menu_starts_;
    co_await engine::WaitUntil([this, uploads, menu_starts] {
      const ServerManager* now = Singleton<ServerManager>::Instance();
      return now == nullptr || now->accepted_uploads() > uploads || menu_starts_ > menu_starts;
    });
    // An accepted upload already carries the purchase; at a menu start the record goes up again first.
    upload_first = menu_starts_ > menu_starts;
  }
  std::erase(finishing_, sku);
}

void IAPManager::OnReported(const std::string& sku) {
  // Forgotten here before the store is told: were the run cut off between the two, the store's
  // delivery would be taken for a new purchase and granted again rather than lost.
  std::vector<PendingPurchase> pending = PendingPurchases();
  std::erase_if(pending, [&](const PendingPurchase& p) { return p.sku == sku; });
  SavePendingPurchases(pending);
  purchasing().ConfirmPendingPurchase(sku);
}

void IAPManager::OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) {
  (void)product;
  if (reason == PurchaseFailureReason::UserCancelled) {
    if (GameManager* game = Game()) game->cancelBuy = true;
    return;
  }
  engine::Log::Error(std::string("결제 실패 : ") + engine::services::ToString(reason));
}

void IAPManager::RestorePurchase() {
  if (!IsInitialized()) {
    engine::Log::Error("구매 실패 : 결제 기능 초기화 실패");
    return;
  }
  if (!IsApplePlatform()) return;
  engine::Log::Info("구매 복구 시도");
  storeExtenstionProvider->RestoreTransactions(
      [](bool result) { engine::Log::Info(std::string("구매 복구 시도 결과") + BoolText(result)); });
}

// ---------------------------------------------------------------- unfinished purchases in the preferences

std::vector<IAPManager::PendingPurchase> IAPManager::PendingPurchases() {
  const std::string text = engine::prefs().GetString(UserManager::Key(kPendingPurchasesName));
  std::vector<PendingPurchase> out;
  if (text.empty()) return out;
  const auto parsed = engine::ParseJson(text);
  if (!parsed || !parsed->is_array()) {
    engine::Log::Warning("PendingPurchases: the stored list cannot be read; taken as empty");
    return out;
  }
  for (const auto& row : *parsed) {
    if (!row.is_object()) continue;
    const auto sku = row.find("sku");
    if (sku == row.end() || !sku->is_string() || !IsPlainSku(sku->get<std::string>())) continue;
    const auto flag = [&row](const char* key) {
      const auto it = row.find(key);
      return it != row.end() && it->is_boolean() && it->get<bool>();
    };
    out.push_back({sku->get<std::string>(), flag("grant_on_device"), flag("granted")});
  }
  return out;
}

void IAPManager::SavePendingPurchases(const std::vector<PendingPurchase>& pending) {
  const std::string key = UserManager::Key(kPendingPurchasesName);
  if (pending.empty()) {
    engine::prefs().DeleteKey(key);
    return;
  }
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& p : pending) {
    rows.push_back({{"sku", p.sku}, {"grant_on_device", p.grant_on_device}, {"granted", p.granted}});
  }
  engine::prefs().SetString(key, rows.dump());
}
