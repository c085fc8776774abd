/*
 * Attaches the splash's modal resource to the given screen; the arguments are not used.
 */
#include "navigation/screens/splash_screen_loader_node.h"

namespace Quenfold {

void SplashScreenLoaderNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
}

}  // namespace Quenfold
