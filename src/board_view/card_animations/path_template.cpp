/*
 * Reads the 2D card paths from JSON and turns each into a scene object. Waypoints are kept as
 * fractions of the screen and multiplied by its width and height when the object is built, so one
 * set of data serves different sizes. ReadPathTemplates checks the fields as it goes and throws
 * KingsContentError at the first bad one, so a single bad template costs the whole list.
 * BuildPathTemplate relies on those checks: it copies the values into a path component, an options
 * component and one tween component for each extra tween, without testing them again.
 */
#include "board_view/card_animations/path_template.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "board_view/card_animations/card_3d_assets.h"
#include "platform/scene/scene_object.h"

namespace Quenfold::CardAnimations {

namespace {

using nlohmann::json;

[[noreturn]] void Damage(const std::string& path, const std::string& what) { throw KingsContentError(path + ": " + what); }

const json& Field(const json& object, const char* name, const std::string& path) {
  auto it = object.find(name);
  if (it == object.end()) Damage(path + "." + name, "missing");
  return *it;
}

// Both limits are allowed values, and they are compared before the cast to float.
float Number(const json& value, const std::string& path, double low, double high) {
  if (!value.is_number()) Damage(path, "not a number");
  const double d = value.get<double>();
  if (!std::isfinite(d) || d < low || d > high) Damage(path, "out of range");
  return static_cast<float>(d);
}

// Matches the exact spelling, capitals included. Callers name E themselves, because it cannot be
// deduced from a nested braced list.
template <class E>
E Choice(const json& value, const std::string& path, std::initializer_list<std::pair<const char*, E>> names) {
  if (!value.is_string()) Damage(path, "not a text");
  const std::string s = value.get<std::string>();
  for (const auto& [name, e] : names) {
    if (s == name) return e;
  }
  // No return is needed after this, since Damage is noreturn.
  Damage(path, "unknown value " + s);
}

}  // namespace

std::vector<PathTemplateData> ReadPathTemplates(std::string_view text) {
  // Parses without exceptions, so that broken text is reported as KingsContentError as well.
  const json root = json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) Damage("$", "not JSON");
  if (!root.is_object()) Damage("$", "not an object");
  const json& list = Field(root, "templates", "$");
  if (!list.is_array()) Damage("$.templates", "not a list");
  std::vector<PathTemplateData> out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string path = "$.templates[" + std::to_string(i) + "]";
    const json& t = list[i];
    if (!t.is_object()) Damage(path, "not an object");
    PathTemplateData d;
    const json& name = Field(t, "name", path);
    if (!name.is_string() || name.get<std::string>().empty()) Damage(path + ".name", "not a name");
    d.name = name.get<std::string>();
    for (const PathTemplateData& earlier : out) {
      // The names become the names of the scene objects, and a repeat would make two of them
      // alike.
      if (earlier.name == d.name) Damage(path + ".name", "repeated name " + d.name);
    }
    const json& points = Field(t, "waypoints", path);
    // Two points are the least that make a path.
    if (!points.is_array() || points.size() < 2 || points.size() > 64) Damage(path + ".waypoints", "not 2 to 64 points");
    for (std::size_t k = 0; k < points.size(); ++k) {
      const std::string at = path + ".waypoints[" + std::to_string(k) + "]";
      if (!points[k].is_array() || points[k].size() != 2) Damage(at, "not two numbers");
      // The range from -1 to 2 lets a path begin or end up to one full screen outside the visible
      // part: on a width of 1000, x may run from -1000 to 2000. The third coordinate is fixed at
      // 0.
      d.waypoints.push_back({Number(points[k][0], at + "[0]", -1.0, 2.0), Number(points[k][1], at + "[1]", -1.0, 2.0), 0.0f});
    }
    d.duration = Number(Field(t, "duration", path), path + ".duration", 0.0, 60.0);
    d.pathType = Choice<platform::PathType>(Field(t, "pathType", path), path + ".pathType",
                                            {{"Linear", platform::PathType::Linear}, {"CatmullRom", platform::PathType::CatmullRom}});
    d.ease = Choice<platform::Ease>(Field(t, "ease", path), path + ".ease",
                                    {{"Linear", platform::Ease::Linear}, {"InOutQuad", platform::Ease::InOutQuad},
                                     {"OutQuad", platform::Ease::OutQuad}, {"InOutCubic", platform::Ease::InOutCubic}});
    const std::string opath = path + ".options";
    const json& o = Field(t, "options", path);
    if (!o.is_object()) Damage(opath, "not an object");
    const json& count = Field(o, "cardCount", opath);
    // The type test comes first and short-circuits, so the number is read as an integer only when
    // it is one. Zero is a valid count.
    if (!count.is_number_integer() || count.get<std::int64_t>() < 0 || count.get<std::int64_t>() > 52) {
      Damage(opath + ".cardCount", "not 0 to 52");
    }
    d.cardCount = static_cast<std::int32_t>(count.get<std::int64_t>());
    const json& stop = Field(o, "stopCardsOnPath", opath);
    if (!stop.is_boolean()) Damage(opath + ".stopCardsOnPath", "not true or false");
    d.stopCardsOnPath = stop.get<bool>();
    d.fadeDelay = Number(Field(o, "fadeDelay", opath), opath + ".fadeDelay", 0.0, 60.0);
    d.fadeDuration = Number(Field(o, "fadeDuration", opath), opath + ".fadeDuration", 0.0, 60.0);
    d.delayBetweenCards = Number(Field(o, "delayBetweenCards", opath), opath + ".delayBetweenCards", 0.0, 10.0);
    d.cardOrder = Choice<CardAnimationOptions::CardOrder>(
        Field(o, "cardOrder", opath), opath + ".cardOrder",
        {{"Suite", CardAnimationOptions::CardOrder::Suite}, {"Value", CardAnimationOptions::CardOrder::Value}});
    d.fadeMode = Choice<CardAnimationOptions::FadeMode>(
        Field(o, "fadeMode", opath), opath + ".fadeMode",
        {{"None", CardAnimationOptions::FadeMode::None}, {"Single", CardAnimationOptions::FadeMode::Single},
         {"All", CardAnimationOptions::FadeMode::All}, {"AllWhilePlaying", CardAnimationOptions::FadeMode::AllWhilePlaying}});
    // The one optional field of a template: without it the list of extra tweens stays empty, while
    // a missing field elsewhere is damage.
    if (auto it = t.find("tweens"); it != t.end()) {
      if (!it->is_array()) Damage(path + ".tweens", "not a list");
      for (std::size_t k = 0; k < it->size(); ++k) {
        const std::string at = path + ".tweens[" + std::to_string(k) + "]";
        const json& e = (*it)[k];
        if (!e.is_object()) Damage(at, "not an object");
        PathTemplateData::Extra x;
        // The kinds are written in lower case, unlike the capitalised names of the path types,
        // eases and options.
        x.kind = Choice<TweenDescription::Kind>(Field(e, "kind", at), at + ".kind",
                                                {{"scale", TweenDescription::Kind::Scale}, {"rotate", TweenDescription::Kind::Rotate}});
        x.duration = Number(Field(e, "duration", at), at + ".duration", 0.0, 60.0);
        // One number serves both kinds, as a scale or as an angle, so the range has to be wide
        // enough for rotations; 3600 is ten turns of 360.
        x.endValue = Number(Field(e, "endValue", at), at + ".endValue", -3600.0, 3600.0);
        const json& loops = Field(e, "loops", at);
        // Zero and negative counts are refused, so a file cannot ask for a tween without a
        // definite number of loops.
        if (!loops.is_number_integer() || loops.get<std::int64_t>() < 1 || loops.get<std::int64_t>() > 100) Damage(at + ".loops", "not 1 to 100");
        x.loops = static_cast<int>(loops.get<std::int64_t>());
        d.tweens.push_back(x);
      }
    }
    // Reached when all the fields have passed, so the list holds complete templates. The move
    // leaves d empty, which is fine as the next round makes a new one.
    out.push_back(std::move(d));
  }
  return out;
}

platform::SceneObject* BuildPathTemplate(const PathTemplateData& data, platform::SceneObject* parent, float width,
                                         float height) {
  platform::SceneObject* o = platform::SceneObject::Create(data.name, parent);
  auto* path = o->AddComponent<PathComponent>();
  // On a screen of 1000 x 800 the point (0.5, 1.2) becomes (500, 960), which is 160 beyond the
  // screen's height.
  for (const platform::Vector3& p : data.waypoints) path->waypoints.push_back({p.x * width, p.y * height, 0.0f});
  path->duration = data.duration;
  path->pathType = data.pathType;
  path->ease = data.ease;
  auto* options = o->AddComponent<CardAnimationOptions>();
  options->cardCount = data.cardCount;
  options->stopCardsOnPath = data.stopCardsOnPath;
  options->fadeDelay = data.fadeDelay;
  options->fadeDuration = data.fadeDuration;
  options->delayBetweenCards = data.delayBetweenCards;
  options->cardOrder = data.cardOrder;
  options->fadeMode = data.fadeMode;
  // Each extra gets a component of its own on the same object, added in the order of the file.
  for (const PathTemplateData::Extra& x : data.tweens) {
    auto* t = o->AddComponent<TweenDescription>();
    t->kind = x.kind;
    t->duration = x.duration;
    t->loops = x.loops;
    // Yoyo runs every second loop backwards, so an even number of loops ends at the starting value
    // and an odd one at the end value.
    t->loopType = platform::LoopType::Yoyo;
    t->uniform = true;
    t->endValueFloat = x.endValue;
    // The end value is stored in both forms whatever the kind. As a vector it turns about z alone:
    // an endValue of 720 gives (0, 0, 720).
    t->endValueV3 = {0.0f, 0.0f, x.endValue};
    // Needed for angles past a full turn, which the reader lets through.
    t->rotationMode = platform::RotateMode::FastBeyond360;
  }
  return o;
}

}  // namespace Quenfold::CardAnimations
