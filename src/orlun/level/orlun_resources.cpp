/*
 * Turns four JSON texts into one set of level data and keeps a program-wide copy that is loaded on
 * first request. Items are read first because collections point at their templates, and the
 * collection names used by validators can be checked only once the collections exist. Faults found
 * by the checks are thrown as OrlunLevelDataError, and a throw discards the partly built set. The
 * data owns its collections, palettes and layouts through separate stores, while callers receive
 * lists of plain pointers into them.
 */
#include "orlun/level/orlun_resources.h"

#include <cstdio>
#include <set>
#include <unordered_map>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/util/json.h"
#include "platform/system/resources.h"

namespace Quenfold {

namespace {

std::unique_ptr<OrlunLevelData>& Current() {
  static std::unique_ptr<OrlunLevelData> data;
  return data;
}

// Reads one file's entries and names the file and entry in every fault.
class Reader {
 public:
  Reader(const char* file, std::string_view text) : file_(file) {
    try {
      // Json::parse throws on malformed text; the error is wrapped so that the message names the
      // file.
      root_ = Json::parse(text);
    } catch (const std::exception& e) {
      throw OrlunLevelDataError(std::string(file_) + ": not JSON: " + e.what());
    }
    if (!root_.is_object()) Fail("the file", "is not a JSON object");
  }

  // Declared noreturn because callers go straight on to use the value they have just checked, with
  // no return after the call.
  [[noreturn]] void Fail(const std::string& entry, const std::string& what) const {
    throw OrlunLevelDataError(std::string(file_) + ": " + entry + ": " + what);
  }

  const Json& Root() const { return root_; }

  const Json& Array(const Json& in, const char* key, const std::string& entry) const {
    // find on a value that is not an object gives end, so an entry such as a bare number fails
    // here as lacking the key instead of needing its own check.
    auto it = in.find(key);
    if (it == in.end() || !it->is_array()) Fail(entry, std::string("\"") + key + "\" must be an array");
    return *it;
  }
  // Returns empty text for an absent optional key, but a key that is present with another type is
  // a fault even when optional.
  std::string Text(const Json& in, const char* key, const std::string& entry, bool required = true) const {
    auto it = in.find(key);
    if (it == in.end()) {
      if (required) Fail(entry, std::string("missing \"") + key + "\"");
      return {};
    }
    if (!it->is_string()) Fail(entry, std::string("\"") + key + "\" must be text");
    return it->get<std::string>();
  }
  // Zero is accepted and only negative weights are refused. An absent weight becomes 100, the same
  // default the palettes and layouts declare.
  int Weight(const Json& in, const std::string& entry) const {
    auto it = in.find("weight");
    if (it == in.end()) return 100;
    if (!it->is_number_integer()) Fail(entry, "\"weight\" must be a whole number");
    const int w = it->get<int>();
    if (w < 0) Fail(entry, "weight below zero");
    return w;
  }
  bool Flag(const Json& in, const char* key, bool defaultValue, const std::string& entry) const {
    auto it = in.find(key);
    if (it == in.end()) return defaultValue;
    if (!it->is_boolean()) Fail(entry, std::string("\"") + key + "\" must be true or false");
    return it->get<bool>();
  }
  // The defaults come from the caller because palettes and layouts start with different lists. An
  // empty array is not the same as an absent key: it gives an empty list, which is valid for no
  // Orlun type.
  std::vector<OrlunType> Types(const Json& in, const std::string& entry, std::vector<OrlunType> defaults) const {
    if (!in.contains("validOrlunTypes")) return defaults;
    std::vector<OrlunType> out;
    for (const Json& t : Array(in, "validOrlunTypes", entry)) {
      auto type = t.is_string() ? OrlunTypeFromName(t.get<std::string>()) : std::nullopt;
      if (!type) Fail(entry, "unknown Orlun type " + t.dump());
      out.push_back(*type);
    }
    return out;
  }
  Container ContainerOf(const Json& value, const std::string& entry) const {
    auto c = value.is_string() ? ContainerFromName(value.get<std::string>()) : std::nullopt;
    if (!c) Fail(entry, "unknown container " + value.dump());
    return *c;
  }
  // An empty result means only that the key is absent, which leaves the caller to decide whether
  // that is allowed. A present but unknown name fails here.
  std::optional<FloorStairPosition> Stair(const Json& in, const char* key, const std::string& entry) const {
    auto it = in.find(key);
    if (it == in.end()) return std::nullopt;
    auto stair = it->is_string() ? StairFromName(it->get<std::string>()) : std::nullopt;
    if (!stair) Fail(entry, std::string("unknown stair position in \"") + key + "\"");
    return stair;
  }
  platform::Color Colour(const Json& in, const char* key, const std::string& entry) const {
    const std::string text = Text(in, key, entry, false);
    // An absent or empty colour gives the default Color.
    if (text.empty()) return {};
    unsigned r = 0, g = 0, b = 0;
    // sscanf ignores whatever follows the third pair, so the length test is what refuses longer
    // text. For #a0b1c2 the pairs read as 160, 177 and 194, which become about 0.627, 0.694 and
    // 0.761 with full alpha.
    if (text.size() != 7 || text[0] != '#' || std::sscanf(text.c_str() + 1, "%02x%02x%02x", &r, &g, &b) != 3) {
      Fail(entry, std::string("\"") + key + "\" must be a colour like #a0b1c2");
    }
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
  }

 private:
  // Held as a pointer and not copied, so the name must outlive the reader; the callers pass
  // constants of OrlunLevelData.
  const char* file_;
  Json root_;
};

std::string Entry(const char* kind, const std::string& name) { return std::string(kind) + " \"" + name + "\""; }

void ReadItems(OrlunLevelData& data, const Reader& reader) {
  std::set<std::string> ids;
  for (const Json& in : reader.Array(reader.Root(), "items", "the file")) {
    auto item = std::make_unique<OrlunItemTemplate>();
    item->item.itemId = reader.Text(in, "itemId", "an item");
    const std::string entry = Entry("item", item->item.itemId);
    if (item->item.itemId.empty()) reader.Fail(entry, "empty item id");
    // Ids must be unique over the whole file, because collections refer to items by id alone.
    if (!ids.insert(item->item.itemId).second) reader.Fail(entry, "item id listed twice");
    item->name = reader.Text(in, "name", entry, false);
    // An unnamed item goes by its id, which then also serves as the object name given to its
    // validator.
    if (item->name.empty()) item->name = item->item.itemId;
    for (const Json& c : reader.Array(in, "slots", entry)) item->insertable.slots.push_back(reader.ContainerOf(c, entry));
    if (item->insertable.slots.empty()) reader.Fail(entry, "no container");
    item->insertable.duplicateItem = reader.Flag(in, "duplicateItem", true, entry);
    // Has to follow the reading of the slots. Without labels the item would fit no layout slot.
    item->insertable.UpdateLabels();
    if (auto v = in.find("validator"); v != in.end()) {
      if (!v->is_object()) reader.Fail(entry, "\"validator\" must be an object");
      OrlunValidatorEntry rules;
      rules.kind = reader.Text(*v, "kind", entry);
      // Create returns null for an unregistered kind, which would look just like an item without a
      // validator, so the kind is tested first. The factories therefore have to be registered
      // before the data is read.
      if (!OrlunValidatorFactories::Has(rules.kind)) reader.Fail(entry, "unknown validator " + rules.kind);
      if (v->contains("itemType")) {
        auto type = SpecialItemTypeFromName(reader.Text(*v, "itemType", entry));
        if (!type) reader.Fail(entry, "unknown special item type");
        rules.itemType = *type;
      }
      rules.onlyForHof = reader.Flag(*v, "onlyForHof", false, entry);
      // Accepts one name or an array of names. Whether those collections exist is checked later by
      // CheckValidatorCollections, since none has been read yet.
      if (v->contains("itemCollectionSlug")) {
        const Json& slugs = (*v)["itemCollectionSlug"];
        if (slugs.is_string()) {
          rules.itemCollectionSlug.push_back(slugs.get<std::string>());
        } else {
          for (const Json& s : reader.Array(*v, "itemCollectionSlug", entry)) {
            if (!s.is_string()) reader.Fail(entry, "collection names must be text");
            rules.itemCollectionSlug.push_back(s.get<std::string>());
          }
        }
      }
      item->validator = OrlunValidatorFactories::Create(rules, item->name);
    }
    data.items.push_back(std::move(item));
  }
}

// Each top-level key names one of three lists. A missing key leaves its list empty, while an
// unknown key is a fault, so a misspelt list is not silently dropped.
void ReadCollections(OrlunLevelData& data, std::string_view text) {
  Reader reader(OrlunLevelData::kCollectionsFile, text);
  std::set<std::string> slugs;
  // Item ids are unique (ReadItems refuses a second one), so one entry per id.
  std::unordered_map<std::string_view, const OrlunItemTemplate*> itemsById;
  // The keys are views of the id strings inside the templates, which stay in place and unchanged
  // while this map is in use.
  for (const auto& item : data.items) itemsById.emplace(item->item.itemId, item.get());
  for (const auto& [feature, list] : reader.Root().items()) {
    std::vector<OrlunCollectionKeeper*>* into = nullptr;
    if (feature == OrlunResources::kItemCollections) into = &data.itemCollections;
    if (feature == OrlunResources::kArchitectureCollections) into = &data.architectureCollections;
    if (feature == OrlunResources::kBoxesCollections) into = &data.boxesCollections;
    if (into == nullptr) reader.Fail(Entry("list", feature), "unknown collection list");
    if (!list.is_array()) reader.Fail(Entry("list", feature), "must be an array");
    for (const Json& in : list) {
      const std::string slug = reader.Text(in, "slug", Entry("a collection of", feature));
      const std::string entry = Entry("collection", slug);
      // The set is shared by all three lists, so a slug cannot appear in two of them either.
      if (!slugs.insert(slug).second) reader.Fail(entry, "collection listed twice");
      std::vector<const OrlunItemTemplate*> items;
      for (const Json& id : reader.Array(in, "items", entry)) {
        const OrlunItemTemplate* found = nullptr;
        if (id.is_string()) {
          if (auto it = itemsById.find(id.get_ref<const std::string&>()); it != itemsById.end()) found = it->second;
        }
        if (found == nullptr) reader.Fail(entry, "unknown item " + id.dump());
        items.push_back(found);
      }
      // The keeper's constructor throws when the same item is listed twice in one collection. It
      // knows neither file nor collection, so the error is thrown again with both named.
      try {
        data.collectionStore.push_back(std::make_unique<OrlunCollectionKeeper>(slug, reader.Weight(in, entry), std::move(items)));
      } catch (const InvalidOperationException& e) {
        reader.Fail(entry, e.what());
      }
      // The plain pointer stays good as the store grows, because only the unique_ptr moves and not
      // the keeper it owns.
      into->push_back(data.collectionStore.back().get());
    }
  }
}

// Goes back to the JSON because the validator interface does not give out the collection names it
// was created with. ReadItems must have accepted the same reader first: it proves that "items"
// exists and that the names are text, neither of which is tested again here.
void CheckValidatorCollections(OrlunLevelData& data, const Reader& reader) {
  for (const Json& in : reader.Root()["items"]) {
    auto v = in.find("validator");
    if (v == in.end() || !v->contains("itemCollectionSlug")) continue;
    const Json& slugs = (*v)["itemCollectionSlug"];
    std::vector<std::string> names;
    if (slugs.is_string()) names.push_back(slugs.get<std::string>());
    if (slugs.is_array()) {
      for (const Json& s : slugs) names.push_back(s.get<std::string>());
    }
    for (const std::string& name : names) {
      bool known = false;
      // Only item collections count. The slug of an architecture or boxes collection is unknown
      // here, and the comparison is case-sensitive.
      for (const OrlunCollectionKeeper* keeper : data.itemCollections) known = known || keeper->slug == name;
      if (!known && !name.empty()) reader.Fail(Entry("item", in.value("itemId", std::string())), "unknown collection " + name);
    }
  }
}

void ReadPalettes(OrlunLevelData& data, std::string_view text) {
  Reader reader(OrlunLevelData::kPalettesFile, text);
  for (const Json& in : reader.Array(reader.Root(), "palettes", "the file")) {
    auto palette = std::make_unique<OrlunColorPalette>();
    palette->slug = reader.Text(in, "slug", "a palette");
    const std::string entry = Entry("palette", palette->slug);
    palette->weight = reader.Weight(in, entry);
    palette->stair = reader.Colour(in, "stair", entry);
    palette->backLight = reader.Colour(in, "backLight", entry);
    palette->backDark = reader.Colour(in, "backDark", entry);
    palette->backBottom = reader.Colour(in, "backBottom", entry);
    palette->c1 = reader.Colour(in, "c1", entry);
    palette->c2 = reader.Colour(in, "c2", entry);
    // Passes the palette's own starting list as the default, so a palette without the key keeps
    // it.
    palette->validOrlunTypes = reader.Types(in, entry, palette->validOrlunTypes);
    // The pointer is taken before the move on the next line, which leaves the local unique_ptr
    // null.
    data.palettes.push_back(palette.get());
    data.paletteStore.push_back(std::move(palette));
  }
}

void ReadLayouts(OrlunLevelData& data, std::string_view text) {
  Reader reader(OrlunLevelData::kLayoutsFile, text);
  for (const Json& in : reader.Array(reader.Root(), "layouts", "the file")) {
    const std::string slug = reader.Text(in, "slug", "a layout");
    const std::string entry = Entry("layout", slug);
    const std::string kind = reader.Text(in, "kind", entry, false);
    std::unique_ptr<OrlunLayout> layout;
    if (kind.empty() || kind == "Layout") {
      layout = std::make_unique<OrlunLayout>();
    } else if (kind == "TrickOrTreat") {
      layout = std::make_unique<TrickOrTreatEventLayout>();
    } else if (kind == "Xpromo") {
      auto xpromo = std::make_unique<XpromoEventLayout>();
      if (in.contains("validLayoutTypes")) {
        // The file's list replaces the three defaults instead of adding to them, so an empty array
        // leaves the layout valid for no event type.
        xpromo->validLayoutTypes.clear();
        for (const Json& t : reader.Array(in, "validLayoutTypes", entry)) {
          const std::string name = t.is_string() ? t.get<std::string>() : std::string();
          if (name == "EventTo") {
            xpromo->validLayoutTypes.push_back(XpromoEventLayout::LayoutEventType::EventTo);
          } else if (name == "EventDefault") {
            xpromo->validLayoutTypes.push_back(XpromoEventLayout::LayoutEventType::EventDefault);
          } else if (name == "EventFrom") {
            xpromo->validLayoutTypes.push_back(XpromoEventLayout::LayoutEventType::EventFrom);
          } else {
            reader.Fail(entry, "unknown event layout type " + t.dump());
          }
        }
      }
      // The concrete class survives behind the base pointer, so code that holds a layout can still
      // tell the kinds apart with dynamic_cast.
      layout = std::move(xpromo);
    } else {
      reader.Fail(entry, "unknown layout kind " + kind);
    }
    layout->Slug = slug;
    layout->weight = reader.Weight(in, entry);
    layout->mayBeGroundFloor = reader.Flag(in, "mayBeGroundFloor", false, entry);
    auto mine = reader.Stair(in, "myStairPosition", entry);
    if (!mine) reader.Fail(entry, "no stair position (\"myStairPosition\")");
    layout->myStairPosition = *mine;
    auto previous = reader.Stair(in, "previousStairPosition", entry);
    // Only a layout that may be the ground floor can leave out the previous stair, as it may have
    // no floor below it. Its previousStairPosition then stays at the default, A.
    if (!previous && !layout->mayBeGroundFloor) reader.Fail(entry, "no stair position (\"previousStairPosition\")");
    if (previous) layout->previousStairPosition = *previous;
    layout->validOrlunTypes = reader.Types(in, entry, layout->validOrlunTypes);
    for (const Json& s : reader.Array(in, "slots", entry)) {
      OrlunContainerSlot slot;
      // A slot is either a bare container name or an object with "slot" and an optional "groupId".
      // An object without "slot" yields a JSON null, which ContainerOf refuses.
      slot.slot = reader.ContainerOf(s.is_object() ? s.value("slot", Json()) : s, entry);
      if (s.is_object()) slot.groupId = s.value("groupId", std::string());
      slot.UpdateLabels();
      layout->slots.push_back(std::move(slot));
    }
    data.layouts.push_back(layout.get());
    data.layoutStore.push_back(std::move(layout));
  }
}

}  // namespace

std::unique_ptr<OrlunLevelData> OrlunLevelData::FromTexts(std::string_view items, std::string_view collections,
                                                          std::string_view palettes, std::string_view layouts) {
  auto data = std::make_unique<OrlunLevelData>();
  // Kept beyond ReadItems because the validator check needs the parsed items again once the
  // collections are in.
  const Reader itemsReader(kItemsFile, items);
  ReadItems(*data, itemsReader);
  ReadCollections(*data, collections);
  CheckValidatorCollections(*data, itemsReader);
  ReadPalettes(*data, palettes);
  ReadLayouts(*data, layouts);
  return data;
}

std::unique_ptr<OrlunLevelData> OrlunLevelData::FromResources() {
  const auto load = [](const char* file) {
    auto text = platform::Resources::LoadText(file);
    if (!text) throw OrlunLevelDataError(std::string(file) + ": missing");
    return *text;
  };
  // The loaded texts are temporaries that live until this call ends, long enough for the views
  // passed to FromTexts. C++ does not fix the order of the four loads, so with several files
  // missing the error may name any of them.
  return FromTexts(load(kItemsFile), load(kCollectionsFile), load(kPalettesFile), load(kLayoutsFile));
}

OrlunLevelData& OrlunResources::Data() {
  // If loading throws, nothing is stored and the next call tries again.
  if (!Current()) Current() = OrlunLevelData::FromResources();
  return *Current();
}

// Destroys the previous set, so collections, palettes and layouts obtained from it must no longer
// be used. Passing null makes the next Data call load from the resources again.
void OrlunResources::SetData(std::unique_ptr<OrlunLevelData> data) { Current() = std::move(data); }

// The returned list belongs to the current data and lasts only until SetData replaces it. An
// unknown name throws instead of giving an empty list.
const std::vector<OrlunCollectionKeeper*>& OrlunResources::GetCollections(std::string_view featureSlug) {
  OrlunLevelData& data = Data();
  if (featureSlug == kItemCollections) return data.itemCollections;
  if (featureSlug == kArchitectureCollections) return data.architectureCollections;
  if (featureSlug == kBoxesCollections) return data.boxesCollections;
  throw InvalidOperationException("No Orlun collections named " + std::string(featureSlug));
}

const std::vector<OrlunColorPalette*>& OrlunResources::GetColorPalettes() { return Data().palettes; }
const std::vector<OrlunLayout*>& OrlunResources::GetLayouts() { return Data().layouts; }

}  // namespace Quenfold
