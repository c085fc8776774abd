#pragma once

#include "navigation/flows/application_root_node.h"

namespace Quenfold::Orlun {

// The root node of the Orlun, Cravel and detective-magic variants: the plain root, unchanged.
class OrlunRootNode : public Navigation::ApplicationRootNode {};

}  // namespace Quenfold::Orlun
