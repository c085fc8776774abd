#pragma once

// The limit keeper lives with the module whose settings it reads.
#include "crosspromo/rewarded_ad_qf_module.h"
