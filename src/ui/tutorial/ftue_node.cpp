/*
 * Decides whether the intro slides may open, attaches them as a modal and names what to preload.
 * Two screen names are registered for the same node class, and the one used over a round sets the
 * flag that skips the progress check. The storage is requested in the constructor and arrives
 * through the event bus, so the methods that use it allow for null.
 */
#include "ui/tutorial/ftue_node.h"

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "navigation/core/node_factory.h"
#include "ui/ftue_qf_module.h"
#include "ui/ftue_storage.h"
#include "ui/tutorial/ftue_storage_default_mobile.h"

namespace Quenfold {

namespace {
const bool ftueNodeRegistered = [] {
  Navigation::NodeFactory::Register(FTUENode::kScreenName, [] { return std::make_unique<FTUENode>(); });
  Navigation::NodeFactory::Register(FTUENode::kFromGameScreenName, [] { return std::make_unique<FTUENode>(true); });
  return true;
}();
}  // namespace

FTUENode::FTUENode(bool fromGame) : openedFromGame(fromGame) { GetFtueManager(); }

FTUENode::~FTUENode() { EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this)); }

IFtueStorage* FTUENode::GetFtueManager() {
  // asked_ keeps repeated calls from adding a second listener while the answer is pending; until
  // then the result is null.
  if (ftueManager == nullptr && !asked_) {
    asked_ = true;
    EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<IFtueStorage>>(
        static_cast<const void*>(this),
        [this](StickyChannel::ProviderRequestAsync<IFtueStorage>& e) { ftueManager = e.Instance(); });
  }
  return ftueManager;
}

bool FTUENode::IsValid(const std::any& args) {
  // The pointer form of any_cast gives null for an empty or differently typed argument instead of
  // throwing.
  if (const bool* forced = std::any_cast<bool>(&args); forced != nullptr && *forced) return true;
  if (openedFromGame) return true;
  FtueQFModule* module = GetQFModule<FtueQFModule>();
  // A missing module counts as the newer tutorial being enabled, which keeps these slides closed.
  const bool v2 = module == nullptr || module->ftue_v2_enabled.AsBool();
  IFtueStorage* storage = GetFtueManager();
  return !v2 && storage != nullptr && !storage->HasFinished(FtueStorageDefaultMobile::MAIN_PROGRESS);
}

void FTUENode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  ignoreEnterTransition = true;
  ignoreExitTransition = true;
  AttachModalWithCallback(GetResourceSlug(kResourceSlug), screen);
}

std::optional<NodeResources> FTUENode::GetResourcePaths() {
  // Preloading is skipped only when this storage type says so; a null or different storage still
  // gets the preload.
  if (auto* storage = dynamic_cast<FtueStorageDefaultMobile*>(GetFtueManager()); storage && !storage->ShouldLoadFTUE()) {
    return std::nullopt;
  }
  return NodeResources({ResourceOptions(GetResourceSlug(kPreloadSlug), ResourceType::Required, 1, true)});
}

}  // namespace Quenfold
