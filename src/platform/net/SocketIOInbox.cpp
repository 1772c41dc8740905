/*
 * Passes items between threads under one mutex, in the order they were pushed.
 */
#include "platform/net/SocketIOInbox.h"

namespace platform {

void SocketIOInbox::Push(SocketIOInbound item) {
  std::lock_guard lock(mutex_);
  items_.push_back(std::move(item));
}

std::vector<SocketIOInbound> SocketIOInbox::TakeAll() {
  std::vector<SocketIOInbound> out;
  std::lock_guard lock(mutex_);
  // Swapping empties the queue without copying items under the lock.
  out.swap(items_);
  return out;
}

size_t SocketIOInbox::Size() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}

}  // namespace platform
