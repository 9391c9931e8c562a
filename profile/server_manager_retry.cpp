// The one stored retry. The slot takes the retry of every request with callbacks when it is sent, so
// that the request started last is the one repeated while several are out. When a request fails it
// takes the slot back, because the box its failure callback opens must repeat what failed; a success
// empties the slot only while the slot still holds that request.
#include "engine/log.hpp"
#include "profile/server_manager.hpp"

void ServerManager::Retry() {
  if (!retry) {
    engine::Log::Info("ServerManager -> retry callback is null");
    return;
  }
  // The operation it calls stores a new retry; the one running must not be the one replaced.
  const std::function<void()> again = retry;
  again();
}

void ServerManager::ResetCallback() {
  retry = nullptr;
  retry_serial_ = 0;
}

ServerManager::Ticket ServerManager::NewTicket(std::function<void()> again) {
  return Ticket{++serials_, std::move(again)};
}

void ServerManager::Launch(const Ticket& ticket, engine::Routine routine, std::string_view name) {
  StartRoutine(std::move(routine), std::string(name));
  retry = ticket.again;
  retry_serial_ = ticket.serial;
}

bool ServerManager::Settle(const Ticket& ticket, const Outgoing& out) {
  const bool success = out.request && out.request->ok();
  if (success) {
    if (retry_serial_ == ticket.serial) ResetCallback();
  } else {
    retry = ticket.again;
    retry_serial_ = ticket.serial;
  }
  return success;
}
