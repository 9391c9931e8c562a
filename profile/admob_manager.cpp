/*
 * Keeps each kind of ad in a cycle: a request drops the old ad, creates a new one, connects its
 * events to this manager and loads it; a show call plays it, and its closed event requests the
 * next. Show calls stop the music and closed events start it again. When the ad is not ready, a
 * show call only requests another and returns, so the caller has to ask again later. An earned
 * reward is left as a flag on UserManager for other code to pay out.
 */
#include "profile/admob_manager.hpp"

#include "core/sound_manager.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "profile/server_manager.hpp"
#include "profile/user_manager.hpp"

namespace {

using engine::services::ads;

// The ads service's events arrive a frame or more after the call; the manager may be gone by then.
std::function<void()> Into(const engine::Ref<AdmobManager>& self, void (AdmobManager::*method)()) {
  return [self, method] {
    if (AdmobManager* manager = self.get()) (manager->*method)();
  };
}

}  // namespace

AdmobManager* AdmobManager::Find() {
  engine::World* world = engine::World::Current();
  if (world == nullptr) return nullptr;
  engine::SceneObject* object = world->FindObject(kObjectName);
  return object != nullptr ? object->GetComponent<AdmobManager>() : nullptr;
}

void AdmobManager::Start() {
  if (!initialization_complete_) {
    initialization_complete_ = [] { engine::Log::Info("Initialization complete"); };
  }
  // The stand-in already answers on the game's thread, which is where a phone's executor would
  // hand the action over to.
  ads().Initialize([self = ref_as<AdmobManager>()] {
    if (AdmobManager* manager = self.get()) manager->initialization_complete_();
  });
  RequestRewardBasedVideo();
  RequestInterstitial();
}

// Letting go of both ads here also disconnects their handlers, so neither calls back into a
// destroyed manager.
void AdmobManager::OnDestroy() {
  DropRewardBasedVideo();
  DropInterstitial();
}

void AdmobManager::DropRewardBasedVideo() {
  if (!rewardBasedVideo) return;
  // The handlers are emptied before the reset because the ad is held by a shared pointer: another
  // owner could keep it alive and still raise its events.
  rewardBasedVideo->on_loaded = nullptr;
  rewardBasedVideo->on_failed_to_load = nullptr;
  rewardBasedVideo->on_earned_reward = nullptr;
  rewardBasedVideo->on_closed = nullptr;
  rewardBasedVideo.reset();
}

void AdmobManager::DropInterstitial() {
  if (!interVideo) return;
  interVideo->on_loaded = nullptr;
  interVideo->on_failed_to_load = nullptr;
  interVideo->on_closed = nullptr;
  interVideo->Destroy();
  interVideo.reset();
}

void AdmobManager::RequestRewardBasedVideo() {
  // Readiness belongs to one particular ad, so it is withdrawn before the replacement is made and
  // returns only with that ad's loaded event.
  rewardVideoReady = false;
  engine::Log::Info("***** REQ : REWARD");
  DropRewardBasedVideo();
  rewardBasedVideo = ads().CreateRewardedAd(std::string(testOn ? kTestRewardUnitId : kRewardUnitId));
  const auto self = ref_as<AdmobManager>();
  rewardBasedVideo->on_earned_reward = Into(self, &AdmobManager::HandleRewardBasedVideoRewarded);
  rewardBasedVideo->on_closed = Into(self, &AdmobManager::HandleRewardBasedVideoClosed);
  rewardBasedVideo->on_failed_to_load = [self](const std::string& message) {
    if (AdmobManager* manager = self.get()) manager->HandleRewardBasedVideoFailedToLoad(message);
  };
  rewardBasedVideo->on_loaded = Into(self, &AdmobManager::HandleRewardBasedVideoLoaded);
  // Load comes after the handlers are in place, so its answer cannot arrive unheard.
  rewardBasedVideo->Load();
}

void AdmobManager::RequestInterstitial() {
  DropInterstitial();
  interVideo = ads().CreateInterstitialAd(std::string(testOn ? kTestInterstitialUnitId : kInterstitialUnitId));
  // Only the closed event is needed: InterVideoAdReady asks the ad itself whether it is loaded,
  // and after a failed load the next ShowInterVideoAd makes a new request.
  interVideo->on_closed = Into(ref_as<AdmobManager>(), &AdmobManager::HandleInterstitialClosed);
  interVideo->Load();
  engine::Log::Info("***** REQ : INTERSTITIAL");
}

bool AdmobManager::RewardVideoAdReady() const {
  return rewardBasedVideo != nullptr && rewardBasedVideo->IsLoaded() && rewardVideoReady;
}

bool AdmobManager::InterVideoAdReady() const { return interVideo != nullptr && interVideo->IsLoaded(); }

void AdmobManager::ShowRewardVideo() {
  if (!RewardVideoAdReady()) {
    RequestRewardBasedVideo();
    return;
  }
  // A reward earned by an earlier video must not pay the screen that shows this one.
  if (UserManager* user = Singleton<UserManager>::Instance()) user->rewardSpin = false;
  if (SoundManager* sound = Singleton<SoundManager>::Instance()) sound->StopMusic();
  rewardBasedVideo->Show();
}

void AdmobManager::ShowInterVideoAd() {
  if (!InterVideoAdReady()) {
    RequestInterstitial();
    return;
  }
  if (SoundManager* sound = Singleton<SoundManager>::Instance()) sound->StopMusic();
  interVideo->Show();
}

void AdmobManager::HandleRewardBasedVideoLoaded() {
  rewardVideoReady = true;
  engine::Log::Info("***** Reward Video Loaded Success");
}

void AdmobManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  // There is no retry here. rewardVideoReady stays false, so the next ShowRewardVideo makes the
  // new request instead of showing anything.
  engine::Log::Info("***** Reward Video Loaded Fail");
  engine::Log::Info("***** args.Message : " + message);
}

void AdmobManager::HandleRewardBasedVideoRewarded() {
  engine::Log::Info("***** Rewarded");
  if (UserManager* user = Singleton<UserManager>::Instance()) {
    // A set rewardPpokiAd turns the video into rewardNewHeart and is used up by it; otherwise the
    // video pays rewardSpin. The closed handler clears rewardPpokiAd too, so this event has to be
    // handled before that one for the choice to hold.
    if (user->rewardPpokiAd) {
      user->rewardPpokiAd = false;
      user->rewardNewHeart = true;
    } else {
      user->rewardSpin = true;
    }
  }
  // The view is reported whichever reward was chosen, and even when there is no user record to
  // hold it.
  if (ServerManager* server = Singleton<ServerManager>::Instance()) server->AdViewIncRequest();
}

void AdmobManager::HandleRewardBasedVideoClosed() {
  engine::Log::Info("***** HandleRewardBasedVideoClosed event received");
  // The full-health ask belongs to the video that has just closed, earned or not.
  if (UserManager* user = Singleton<UserManager>::Instance()) user->rewardPpokiAd = false;
  RequestRewardBasedVideo();
  if (SoundManager* sound = Singleton<SoundManager>::Instance()) sound->PlayMusic();
}

void AdmobManager::HandleInterstitialClosed() {
  engine::Log::Info("***** CLOSE INTERSTITIAL AD");
  RequestInterstitial();
  if (SoundManager* sound = Singleton<SoundManager>::Instance()) sound->PlayMusic();
}
