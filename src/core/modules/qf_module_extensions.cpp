/*
 * Converts a run of properties into a plain vector by calling one typed view on each, in order.
 * Each public function hands Map its element type and a small lambda.
 */
#include "core/modules/qf_module_extensions.h"

namespace Quenfold::QFModuleExtensions {
namespace {

// A property whose text is malformed still yields an element, 0 for the number views, so index i
// of the result matches property i. An empty span gives an empty vector.
template <class R, class View>
std::vector<R> Map(std::span<const QFModuleProperty> properties, View view) {
  std::vector<R> out;
  out.reserve(properties.size());
  for (const QFModuleProperty& property : properties) out.push_back(view(property));
  return out;
}

}  // namespace

std::vector<std::string> AsStringArray(std::span<const QFModuleProperty> properties) {
  return Map<std::string>(properties, [](const QFModuleProperty& p) { return p.AsString(); });
}
std::vector<std::int32_t> AsIntArray(std::span<const QFModuleProperty> properties) {
  return Map<std::int32_t>(properties, [](const QFModuleProperty& p) { return p.AsInt(); });
}
std::vector<bool> AsBoolArray(std::span<const QFModuleProperty> properties) {
  return Map<bool>(properties, [](const QFModuleProperty& p) { return p.AsBool(); });
}
std::vector<float> AsFloatArray(std::span<const QFModuleProperty> properties) {
  return Map<float>(properties, [](const QFModuleProperty& p) { return p.AsFloat(); });
}
std::vector<double> AsDoubleArray(std::span<const QFModuleProperty> properties) {
  return Map<double>(properties, [](const QFModuleProperty& p) { return p.AsDouble(); });
}

}  // namespace Quenfold::QFModuleExtensions
