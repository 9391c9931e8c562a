/*
 * Tells popup objects from the rest of a scene by the type of the components they carry, not by
 * name or path. The executable hands this test to the driver options as screenshot_popup. The long
 * include list is needed because dynamic_cast works only on complete class types.
 */
#include "app/screen_popups.hpp"

#include "engine/object.hpp"
#include "frontend/base_popup.hpp"
#include "frontend/message_popup.hpp"
#include "frontend/review_popup.hpp"
#include "kitchen/congra_popup.hpp"
#include "kitchen/network_retry_popup.hpp"
#include "kitchen/pop_up_continue_script.hpp"
#include "kitchen/pop_up_gacha_script.hpp"
#include "kitchen/pop_up_mission_failed_script.hpp"
#include "kitchen/pop_up_mission_noti_script.hpp"
#include "kitchen/pop_up_mission_success_script.hpp"
#include "kitchen/pop_up_pause_script.hpp"
#include "kitchen/pop_up_ranking_change.hpp"
#include "kitchen/popup_mission_guide_script.hpp"
#include "kitchen/ranking_result_script.hpp"

namespace screen_popups {

bool IsPopup(const engine::SceneObject& o) {
  for (const auto& owned : o.components()) {
    const engine::Component* c = owned.get();
    // A component marked destroyed can still be in the list, and it must not make its object count
    // as a popup.
    if (c->destroyed()) continue;
    // A popup script that derives from none of these types has to be added here, or its objects
    // are not recognised.
    if (dynamic_cast<const BasePopup*>(c) || dynamic_cast<const MessagePopup*>(c) ||
        dynamic_cast<const ReviewPopup*>(c) || dynamic_cast<const CongraPopup*>(c) ||
        dynamic_cast<const CongraGoldPopup*>(c) || dynamic_cast<const NetworkRetryPopup*>(c) ||
        dynamic_cast<const PopUpContinueScript*>(c) || dynamic_cast<const PopUpGachaScript*>(c) ||
        dynamic_cast<const PopUpMissionFailedScript*>(c) || dynamic_cast<const PopUpMissionNotiScript*>(c) ||
        dynamic_cast<const PopUpMissionSuccessScript*>(c) || dynamic_cast<const PopUpPauseScript*>(c) ||
        dynamic_cast<const PopUpRankingChange*>(c) || dynamic_cast<const PopupMissionGuideScript*>(c) ||
        dynamic_cast<const RankingResultScript*>(c))
      return true;
  }
  return false;
}

}  // namespace screen_popups
