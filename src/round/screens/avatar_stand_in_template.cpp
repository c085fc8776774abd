// Stand-in: the avatar's template in the build's bundle, until the UI kit registers its own; goes
// with the avatar stand-in.
#include "navigation/core/feature_inventory.h"
#include "ui/avatars/avatar_view.h"

namespace Quenfold {
namespace {

[[maybe_unused]] const bool registered = [] {
  RuntimeFeatureBundle::InBuild()->AddTemplate(BaseAvatarView::kFeatureSlug, "default", BaseAvatarView::kResourceSlug,
                                               RAVazuruzud::AvatarView::BuildStandInTemplate);
  return true;
}();

}  // namespace
}  // namespace Quenfold
