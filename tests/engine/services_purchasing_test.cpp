// The purchasing stand-in: initialisation, purchases by outcome, and a purchase left unconfirmed
// coming back at the next initialisation, in the same world or a later run.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/services/purchasing_service.hpp"
#include "tests/support/harness.hpp"

namespace {

using dorvana::testing::Harness;
using namespace engine::services;

struct Listener : StoreListener {
  // Handed over next to the raw listener pointer as a sign of life. Once it is reset the service
  // must not call the listener any more, as the last test checks.
  std::shared_ptr<int> life = std::make_shared<int>(0);
  int initialized = 0;
  // Failed initialisations and failed purchases share this list, in the order they arrive.
  std::vector<std::string> failures;  // reason names
  std::vector<std::string> processed;
  // Complete confirms the purchase. Pending leaves it unconfirmed, so it is delivered again at a
  // later initialisation.
  PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;

  void OnInitialized() override { ++initialized; }
  void OnInitializeFailed(InitializationFailureReason reason, const std::string&) override {
    failures.push_back(ToString(reason));
  }
  PurchaseProcessingResult ProcessPurchase(const Product& product) override {
    processed.push_back(product.definition.id);
    return answer;
  }
  void OnPurchaseFailed(const Product&, PurchaseFailureReason reason) override {
    failures.push_back(ToString(reason));
  }
};

const std::vector<ProductDefinition> kProducts = {{"cooking.murv.gold5", "cooking.murv.gold5"},
                                                  {"cooking.murv.cash10", "cooking.murv.cash10"}};

// Needs a fresh listener, since it expects a count of 0 right after the call. It does not check
// for success, because one test uses it where initialisation fails.
void Initialise(Harness& h, Listener& listener) {
  purchasing().Initialize(kProducts, &listener, listener.life);
  EXPECT_EQ(listener.initialized, 0);
  h.StepSeconds(0.5);
}

TEST(ServicesPurchasingTest, InitialisesWithPricesAndBuysByOutcome) {
  struct Case {
    const char* setting;
    std::vector<std::string> processed, failures;
  };
  const std::vector<Case> cases = {
      {"succeeded", {"cooking.murv.gold5"}, {}},
      {"cancelled", {}, {"UserCancelled"}},
      {"failed", {}, {"PaymentDeclined"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    Harness h;
    h.settings().Set("purchase_outcome", c.setting);
    Listener listener;
    // Set before initialisation and for one product alone, so the other one shows the default
    // price.
    purchasing().SetPrice("cooking.murv.cash10", "₩1,200");
    Initialise(h, listener);
    ASSERT_EQ(listener.initialized, 1);
    ASSERT_NE(purchasing().WithId("cooking.murv.cash10"), nullptr);
    EXPECT_EQ(purchasing().WithId("cooking.murv.cash10")->localized_price, "₩1,200");
    EXPECT_EQ(purchasing().WithId("cooking.murv.gold5")->localized_price, "US$0.99");

    purchasing().InitiatePurchase("cooking.murv.gold5");
    // The purchase is not processed inside InitiatePurchase but on a later frame.
    EXPECT_TRUE(listener.processed.empty());
    h.StepSeconds(1);
    EXPECT_EQ(listener.processed, c.processed);
    EXPECT_EQ(listener.failures, c.failures);
    // Nothing is left open after any of the outcomes: a completed purchase is confirmed, and the
    // other two never took place.
    EXPECT_TRUE(purchasing().unconfirmed().empty());
  }
}

TEST(ServicesPurchasingTest, UnknownProductAndServiceNotReadyFail) {
  Harness h;
  Listener listener;
  Initialise(h, listener);
  purchasing().InitiatePurchase("no.such.product");
  h.StepSeconds(1);
  EXPECT_EQ(listener.failures, (std::vector<std::string>{"ProductUnavailable"}));

  Harness h2;
  // A second world in which the service never becomes ready, set before it is initialised.
  h2.settings().Set("purchase_outcome", "not_loaded");
  Listener second;
  Initialise(h2, second);
  EXPECT_EQ(second.initialized, 0);
  EXPECT_FALSE(purchasing().initialized());
  purchasing().InitiatePurchase("cooking.murv.gold5");
  h2.StepSeconds(1);
  // The first entry comes from the failed initialisation, the second from trying to buy anyway.
  EXPECT_EQ(second.failures, (std::vector<std::string>{"PurchasingUnavailable", "PurchasingUnavailable"}));
}

TEST(ServicesPurchasingTest, UnconfirmedPurchaseIsDeliveredAgainAtTheNextInitialisation) {
  Harness h;
  Listener first;
  // Leaves the purchase unconfirmed, as a game would that has not yet handed out the goods.
  first.answer = PurchaseProcessingResult::Pending;
  Initialise(h, first);
  purchasing().InitiatePurchase("cooking.murv.cash10");
  h.StepSeconds(1);
  EXPECT_EQ(first.processed, (std::vector<std::string>{"cooking.murv.cash10"}));
  EXPECT_EQ(purchasing().unconfirmed(), (std::vector<std::string>{"cooking.murv.cash10"}));
  // Buying the same product again waits for the first to be confirmed.
  purchasing().InitiatePurchase("cooking.murv.cash10");
  h.StepSeconds(1);
  // The second attempt is turned down and not queued.
  EXPECT_EQ(first.failures, (std::vector<std::string>{"ExistingPurchasePending"}));

  // A later run with the same data folder: a new world, a new service, the store still holds it.
  const std::string data_dir = h.settings().Get("data_dir");
  Harness later;
  // The new harness brings its own data folder. It is removed by hand here because the setting is
  // about to point elsewhere.
  const std::string own_dir = later.settings().Get("data_dir");
  std::filesystem::remove_all(own_dir);
  // Must be in place before the initialisation, which is when the unconfirmed purchase is
  // delivered.
  later.settings().Set("data_dir", data_dir);
  Listener second;
  Initialise(later, second);
  EXPECT_EQ(second.processed, (std::vector<std::string>{"cooking.murv.cash10"}));
  // The second listener answers Complete, so this delivery confirms the purchase and clears it
  // from the list.
  EXPECT_TRUE(purchasing().unconfirmed().empty());
}

TEST(ServicesPurchasingTest, GoneListenerHearsNothing) {
  Harness h;
  Listener listener;
  // Calls the service directly and not through Initialise, which would step the frames before the
  // token could be reset.
  purchasing().Initialize(kProducts, &listener, listener.life);
  listener.life.reset();
  h.StepSeconds(1);
  EXPECT_EQ(listener.initialized, 0);
}

}  // namespace
