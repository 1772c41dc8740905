/*
 * Forwards log text to the panel found by tag, looking it up anew on each call so that no pointer
 * is kept across scenes; without a runtime, a tagged node or the panel component, the text is
 * dropped.
 */
#include "poker/TPKGameLog.h"

#include "platform/Runtime.h"
#include "poker/TPKGameLogController.h"

namespace poker {

namespace {
TPKGameLogController* Panel() {
  platform::Runtime* rt = platform::Runtime::Current();
  platform::ui::Node* node = rt ? rt->FindWithTag(TPKGameLogController::kTag) : nullptr;
  return node ? node->GetComponent<TPKGameLogController>() : nullptr;
}
}  // namespace

void TPKGameLog::AddLog(std::string_view text) {
  if (TPKGameLogController* c = Panel()) c->AddLog(text);
}
void TPKGameLog::AddLog(std::string_view text, int fontsize) {
  if (TPKGameLogController* c = Panel()) c->AddLog(text, fontsize);
}
void TPKGameLog::AddLog(std::string_view text, int fontsize, platform::ui::Color fontcolor) {
  if (TPKGameLogController* c = Panel()) c->AddLog(text, fontsize, fontcolor);
}

}  // namespace poker
