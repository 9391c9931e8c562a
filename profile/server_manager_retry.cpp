// The one stored retry. It belongs to the request that failed: the box that the failure callback opens
// must repeat that request, whatever else was sent or succeeded before the player touched OK.
#include "engine/log.hpp"
#include "profile/server_manager.hpp"

void ServerManager::Retry() {
  if (!retry) {
    engine::Log::Info("ServerManager -> retry callback is null");
    return;
  }
  // Taken out before it runs: the request it sends fills the slot again only if it fails again.
  const std::function<void()> again = std::move(retry);
  retry = nullptr;
  again();
}

void ServerManager::ResetCallback() { retry = nullptr; }

void ServerManager::Start(Op op, std::function<void()> again,
                          const std::function<engine::Routine(const Ticket&)>& make) {
  const Ticket ticket{std::move(again)};
  StartRoutine(make(ticket), std::string(Row(op).routine));
}

bool ServerManager::Settle(const Ticket& ticket, const Outgoing& out) {
  const bool success = out.request && out.request->ok();
  if (!success) retry = ticket.again;
  return success;
}
