#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/modules/qf_module_property.h"

// Typed views over arrays of module properties, one element per property.
namespace Quenfold::QFModuleExtensions {

std::vector<std::string> AsStringArray(std::span<const QFModuleProperty> properties);
std::vector<std::int32_t> AsIntArray(std::span<const QFModuleProperty> properties);
std::vector<bool> AsBoolArray(std::span<const QFModuleProperty> properties);
std::vector<float> AsFloatArray(std::span<const QFModuleProperty> properties);
std::vector<double> AsDoubleArray(std::span<const QFModuleProperty> properties);

}  // namespace Quenfold::QFModuleExtensions
