/*
 * Stores typed settings on top of a key-value store that knows only ints, floats and strings. A
 * SetPref call picks the Layout of its type, which turns the value into one or more entries, and
 * then marks the shared dirty flag; GetPref rebuilds the value through the same Layout. Arrays add
 * a length entry and reuse the Layout for their elements. Setting a value does not save it: Save
 * has to be called, and it goes through a debounced callback that writes the store only while the
 * flag is set.
 */
#include "core/storage/qf_player_prefs.h"

#include <memory>
#include <string>

#include "core/storage/key_value_settings.h"
#include "core/time/debounce_callback.h"
#include "core/util/logger.h"
#include "platform/system/application.h"

namespace Quenfold {
namespace {

using Settings = KeyValueSettings;

// Says that the store has changes not yet saved. Setters and DeletePref raise it, and SaveAction
// lowers it after a write.
bool g_isDirty = false;
// Made by the first Instance() call and holds only the debounce; the values themselves live in
// Settings.
std::unique_ptr<QFPlayerPrefs> g_instance;

// Builds the entry name of one component: kind "Vector2", key "pos" and component "-x" give the
// prefix followed by "Vector2:pos-x". The kind in the name lets a Vector2 and a Vector3 under the
// same key exist side by side. These names are in saved data, so changing the form makes stored
// values unreachable.
std::string Composite(std::string_view kind, std::string_view key, std::string_view component = {}) {
  std::string out = QFPlayerPrefs::kCompositePrefix;
  out += kind;
  out += ':';
  out += key;
  out += component;
  return out;
}

// Float components of a composite value, written and read one entry each.
template <std::size_t N>
void WriteFloats(std::string_view kind, std::string_view key, const char* const (&names)[N], const float (&v)[N]) {
  // Names and values pair up by index; the shared N makes the compiler reject arrays of different
  // lengths.
  for (std::size_t i = 0; i < N; ++i) Settings::SetFloat(Composite(kind, key, names[i]), v[i]);
}

// On entry v holds the defaults, and each component falls back on its own. With a default of (1,
// 2) and only "-x" stored as 5, the result is (5, 2).
template <std::size_t N>
void ReadFloats(std::string_view kind, std::string_view key, const char* const (&names)[N], float (&v)[N]) {
  for (std::size_t i = 0; i < N; ++i) v[i] = Settings::GetFloat(Composite(kind, key, names[i]), v[i]);
}

// These suffixes are part of the stored names. HasKey spells out "-r" and "-x" itself, so a change
// here has to be made there too.
constexpr const char* kRgba[] = {"-r", "-g", "-b", "-a"};
constexpr const char* kXy[] = {"-x", "-y"};
constexpr const char* kXyz[] = {"-x", "-y", "-z"};
constexpr const char* kXyzw[] = {"-x", "-y", "-z", "-w"};

// The scalar layout of each value kind; arrays reuse it for their elements.
template <class T>
struct Layout;

template <>
struct Layout<int> {
  // The tag goes into array entry names only; scalar names take their kind from Write and Read.
  // The two can differ, as with bool, whose tag is "Bool" but whose scalar kind is "bool".
  static constexpr const char* kTag = "Int";
  // Stands in for an array element whose entry is missing.
  static int Absent() { return 0; }
  // Ints, floats and strings use the bare key, with no prefix or kind to tell them apart.
  static void Write(std::string_view key, int v) { Settings::SetInt(key, v); }
  static int Read(std::string_view key, int def) { return Settings::GetInt(key, def); }
};

template <>
struct Layout<float> {
  static constexpr const char* kTag = "Float";
  static float Absent() { return 0.0f; }
  static void Write(std::string_view key, float v) { Settings::SetFloat(key, v); }
  static float Read(std::string_view key, float def) { return Settings::GetFloat(key, def); }
};

template <>
struct Layout<std::string> {
  static constexpr const char* kTag = "String";
  static std::string Absent() { return {}; }
  static void Write(std::string_view key, const std::string& v) { Settings::SetString(key, v); }
  static std::string Read(std::string_view key, const std::string& def) { return Settings::GetString(key, def); }
};

template <>
struct Layout<bool> {
  static constexpr const char* kTag = "Bool";
  static bool Absent() { return false; }
  // Stored as an int under a composite name, so a bool does not overwrite an int of the same key.
  static void Write(std::string_view key, bool v) { Settings::SetInt(Composite("bool", key), v ? 1 : 0); }
  static bool Read(std::string_view key, bool def) {
    // Write stores only 0 or 1, so 2 can serve as the mark of a missing entry and lead to the
    // default. Other stored numbers, such as 5, read as false.
    int stored = Settings::GetInt(Composite("bool", key), 2);
    if (stored == 2) return def;
    return stored == 1;
  }
};

template <>
struct Layout<Colour> {
  static constexpr const char* kTag = "Colour";
  static Colour Absent() { return {}; }
  static void Write(std::string_view key, const Colour& c) {
    const float v[] = {c.r, c.g, c.b, c.a};
    WriteFloats("Colour", key, kRgba, v);
  }
  static Colour Read(std::string_view key, const Colour& def) {
    float v[] = {def.r, def.g, def.b, def.a};
    ReadFloats("Colour", key, kRgba, v);
    return {v[0], v[1], v[2], v[3]};
  }
};

template <>
struct Layout<Colour32> {
  static constexpr const char* kTag = "Colour32";
  static Colour32 Absent() { return {}; }
  static void Write(std::string_view key, const Colour32& c) {
    const int v[] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i) Settings::SetInt(Composite("Colour32", key, kRgba[i]), v[i]);
  }
  static Colour32 Read(std::string_view key, const Colour32& def) {
    const int d[] = {def.r, def.g, def.b, def.a};
    std::uint8_t v[4];
    for (int i = 0; i < 4; ++i) {
      // Keeps the low eight bits, so an entry outside the byte range wraps instead of failing: 300
      // reads as 44 and -1 as 255.
      v[i] = static_cast<std::uint8_t>(Settings::GetInt(Composite("Colour32", key, kRgba[i]), d[i]) & 0xFF);
    }
    return {v[0], v[1], v[2], v[3]};
  }
};

template <>
struct Layout<Vector2> {
  static constexpr const char* kTag = "Vector2";
  static Vector2 Absent() { return {}; }
  static void Write(std::string_view key, const Vector2& p) {
    const float v[] = {p.x, p.y};
    WriteFloats("Vector2", key, kXy, v);
  }
  static Vector2 Read(std::string_view key, const Vector2& def) {
    float v[] = {def.x, def.y};
    ReadFloats("Vector2", key, kXy, v);
    return {v[0], v[1]};
  }
};

template <>
struct Layout<Vector3> {
  static constexpr const char* kTag = "Vector3";
  static Vector3 Absent() { return {}; }
  static void Write(std::string_view key, const Vector3& p) {
    const float v[] = {p.x, p.y, p.z};
    WriteFloats("Vector3", key, kXyz, v);
  }
  static Vector3 Read(std::string_view key, const Vector3& def) {
    float v[] = {def.x, def.y, def.z};
    ReadFloats("Vector3", key, kXyz, v);
    return {v[0], v[1], v[2]};
  }
};

template <>
struct Layout<Vector4> {
  static constexpr const char* kTag = "Vector4";
  static Vector4 Absent() { return {}; }
  static void Write(std::string_view key, const Vector4& p) {
    const float v[] = {p.x, p.y, p.z, p.w};
    WriteFloats("Vector4", key, kXyzw, v);
  }
  static Vector4 Read(std::string_view key, const Vector4& def) {
    float v[] = {def.x, def.y, def.z, def.w};
    ReadFloats("Vector4", key, kXyzw, v);
    return {v[0], v[1], v[2], v[3]};
  }
};

template <>
struct Layout<Quaternion> {
  static constexpr const char* kTag = "Quaternion";
  // The empty braces give the identity rotation here, since w defaults to 1, not a quaternion of
  // zeros.
  static Quaternion Absent() { return {}; }
  // Nests the kind inside a Vector3 name, giving "Vector3:Quaternion:" before the key, so the
  // angles do not collide with a plain Vector3 of the same key.
  static std::string Key(std::string_view key) { return "Quaternion:" + std::string(key); }
  // Saves three Euler angles in degrees rather than the four components, so the exact components
  // are not kept, only the rotation they stand for.
  static void Write(std::string_view key, const Quaternion& q) { Layout<Vector3>::Write(Key(key), q.EulerAngles()); }
  static Quaternion Read(std::string_view key, const Quaternion& def) {
    // The default takes the same trip through angles, so it can come back with other components
    // for the same rotation: (0, 0, 0, -1) returns as (0, 0, 0, 1). Compare rotations, not
    // components, to detect a default.
    return Quaternion::Euler(Layout<Vector3>::Read(Key(key), def.EulerAngles()));
  }
};

template <>
struct Layout<Rect> {
  static constexpr const char* kTag = "Rect";
  static Rect Absent() { return {}; }
  // Same nesting as for quaternions, over Vector4. Width and height travel as z and w, so the
  // width of a rect "hud" sits under "Vector4:Rect:hud-z".
  static std::string Key(std::string_view key) { return "Rect:" + std::string(key); }
  static void Write(std::string_view key, const Rect& r) {
    Layout<Vector4>::Write(Key(key), {r.x, r.y, r.width, r.height});
  }
  static Rect Read(std::string_view key, const Rect& def) {
    Vector4 v = Layout<Vector4>::Read(Key(key), {def.x, def.y, def.width, def.height});
    return {v.x, v.y, v.z, v.w};
  }
};

// Names the entries of an array. For an int array "a", the suffix "L:" gives "Int:L:a" after the
// prefix, which holds the length, and an empty suffix gives "Int:a", to which the callers add the
// index, as in "Int:a3".
template <class T>
std::string ArrayKey(std::string_view key, std::string_view suffix) {
  std::string out = QFPlayerPrefs::kArrayPrefix;
  out += Layout<T>::kTag;
  out += ':';
  out += suffix;
  out += key;
  return out;
}

// Marks the store dirty even when the new value equals the old one, and schedules no save.
template <class T>
void SetScalar(std::string_view key, const T& value) {
  Layout<T>::Write(key, value);
  QFPlayerPrefs::SetIsDirty(true);
}

// Writes the length, then each element from index 0. Going from five elements to two leaves
// entries 2 to 4 in the store, but GetArray stops at the length and does not read them.
template <class T>
void SetArray(std::string_view key, const std::vector<T>& values) {
  Settings::SetInt(ArrayKey<T>(key, "L:"), static_cast<int>(values.size()));
  std::string elementBase = ArrayKey<T>(key, "");
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The cast turns the proxy object that std::vector<bool> yields into a plain bool; the other
    // types are just copied.
    Layout<T>::Write(elementBase + std::to_string(i), static_cast<T>(values[i]));
  }
  QFPlayerPrefs::SetIsDirty(true);
}

template <class T>
std::vector<T> GetArray(std::string_view key) {
  int length = Settings::GetInt(ArrayKey<T>(key, "L:"), 0);
  // A negative length, or one longer than the whole store could hold, can only come from a
  // damaged entry; it reads as an empty array instead of exhausting memory.
  if (length <= 0) return {};
  // Each element takes at least one entry, so a sound length stays below the total: three ints
  // need four entries, counting the length.
  if (static_cast<std::size_t>(length) > Settings::Count()) {
    Logger::Error("QFPlayerPrefs: damaged length " + std::to_string(length) + " of the array " + std::string(key));
    return {};
  }
  std::vector<T> out;
  out.reserve(static_cast<std::size_t>(length));
  std::string elementBase = ArrayKey<T>(key, "");
  // A missing element reads as its kind's Absent value, so the result still has the stored length
  // and the later elements keep their indexes.
  for (int i = 0; i < length; ++i) out.push_back(Layout<T>::Read(elementBase + std::to_string(i), Layout<T>::Absent()));
  return out;
}

}  // namespace

// The callback captures nothing and calls a static method, so it does not depend on the address or
// state of this object.
QFPlayerPrefs::QFPlayerPrefs()
    : saveThrottled(std::make_unique<DebounceCallback>([] { SaveAction(); }, 1.0f, "")) {}
// Defined here because unique_ptr needs the complete DebounceCallback type to delete it.
QFPlayerPrefs::~QFPlayerPrefs() = default;

// Creates the object on first use and again after ResetForTests, so a reference kept across that
// reset dangles.
QFPlayerPrefs& QFPlayerPrefs::Instance() {
  if (!g_instance) g_instance.reset(new QFPlayerPrefs());
  return *g_instance;
}

// The overload's parameter type selects the Layout and with it the entry names. A value has to be
// read back with the type it was written with: an int stored under "n" is not found by the bool
// overload, which looks under a composite name.
void QFPlayerPrefs::SetPref(std::string_view key, int value) { SetScalar(key, value); }
void QFPlayerPrefs::SetPref(std::string_view key, float value) { SetScalar(key, value); }
void QFPlayerPrefs::SetPref(std::string_view key, const std::string& value) { SetScalar(key, value); }
void QFPlayerPrefs::SetPref(std::string_view key, bool value) { SetScalar(key, value); }
void QFPlayerPrefs::SetPref(std::string_view key, const Colour& value) { SetScalar(key, value); }
void QFPlayerPrefs::SetPref(std::string_view key, const Colour32& value) { SetScalar(key, value); }
void QFPlayerPrefs::SetPref(std::string_view key, const Vector2& value) { SetScalar(key, value); }
void QFPlayerPrefs::SetPref(std::string_view key, const Vector3& value) { SetScalar(key, value); }
void QFPlayerPrefs::SetPref(std::string_view key, const Vector4& value) { SetScalar(key, value); }
void QFPlayerPrefs::SetPref(std::string_view key, const Quaternion& value) { SetScalar(key, value); }
void QFPlayerPrefs::SetPref(std::string_view key, const Rect& value) { SetScalar(key, value); }

void QFPlayerPrefs::SetPref(std::string_view key, const std::vector<int>& v) { SetArray(key, v); }
void QFPlayerPrefs::SetPref(std::string_view key, const std::vector<float>& v) { SetArray(key, v); }
void QFPlayerPrefs::SetPref(std::string_view key, const std::vector<std::string>& v) { SetArray(key, v); }
void QFPlayerPrefs::SetPref(std::string_view key, const std::vector<bool>& v) { SetArray(key, v); }
void QFPlayerPrefs::SetPref(std::string_view key, const std::vector<Colour>& v) { SetArray(key, v); }
void QFPlayerPrefs::SetPref(std::string_view key, const std::vector<Colour32>& v) { SetArray(key, v); }
void QFPlayerPrefs::SetPref(std::string_view key, const std::vector<Vector2>& v) { SetArray(key, v); }
void QFPlayerPrefs::SetPref(std::string_view key, const std::vector<Vector3>& v) { SetArray(key, v); }
void QFPlayerPrefs::SetPref(std::string_view key, const std::vector<Vector4>& v) { SetArray(key, v); }
void QFPlayerPrefs::SetPref(std::string_view key, const std::vector<Quaternion>& v) { SetArray(key, v); }
void QFPlayerPrefs::SetPref(std::string_view key, const std::vector<Rect>& v) { SetArray(key, v); }

// Reads leave the dirty flag alone and store nothing, so a default that is returned does not
// become a saved value.
int QFPlayerPrefs::GetPref(std::string_view key, int d) { return Layout<int>::Read(key, d); }
float QFPlayerPrefs::GetPref(std::string_view key, float d) { return Layout<float>::Read(key, d); }
std::string QFPlayerPrefs::GetPref(std::string_view key, const std::string& d) { return Layout<std::string>::Read(key, d); }
bool QFPlayerPrefs::GetPref(std::string_view key, bool d) { return Layout<bool>::Read(key, d); }
Colour QFPlayerPrefs::GetPref(std::string_view key, const Colour& d) { return Layout<Colour>::Read(key, d); }
Colour32 QFPlayerPrefs::GetPref(std::string_view key, const Colour32& d) { return Layout<Colour32>::Read(key, d); }
Vector2 QFPlayerPrefs::GetPref(std::string_view key, const Vector2& d) { return Layout<Vector2>::Read(key, d); }
Vector3 QFPlayerPrefs::GetPref(std::string_view key, const Vector3& d) { return Layout<Vector3>::Read(key, d); }
Vector4 QFPlayerPrefs::GetPref(std::string_view key, const Vector4& d) { return Layout<Vector4>::Read(key, d); }
Quaternion QFPlayerPrefs::GetPref(std::string_view key, const Quaternion& d) { return Layout<Quaternion>::Read(key, d); }
Rect QFPlayerPrefs::GetPref(std::string_view key, const Rect& d) { return Layout<Rect>::Read(key, d); }

std::vector<int> QFPlayerPrefs::GetPrefArray(std::string_view key, const std::vector<int>&) { return GetArray<int>(key); }
std::vector<float> QFPlayerPrefs::GetPrefArray(std::string_view key, const std::vector<float>&) {
  return GetArray<float>(key);
}
std::vector<std::string> QFPlayerPrefs::GetPrefArray(std::string_view key, const std::vector<std::string>&) {
  return GetArray<std::string>(key);
}
std::vector<bool> QFPlayerPrefs::GetPrefArray(std::string_view key, const std::vector<bool>&) {
  return GetArray<bool>(key);
}
std::vector<Colour> QFPlayerPrefs::GetPrefArray(std::string_view key, const std::vector<Colour>&) {
  return GetArray<Colour>(key);
}
std::vector<Colour32> QFPlayerPrefs::GetPrefArray(std::string_view key, const std::vector<Colour32>&) {
  return GetArray<Colour32>(key);
}
std::vector<Vector2> QFPlayerPrefs::GetPrefArray(std::string_view key, const std::vector<Vector2>&) {
  return GetArray<Vector2>(key);
}
std::vector<Vector3> QFPlayerPrefs::GetPrefArray(std::string_view key, const std::vector<Vector3>&) {
  return GetArray<Vector3>(key);
}
std::vector<Vector4> QFPlayerPrefs::GetPrefArray(std::string_view key, const std::vector<Vector4>&) {
  return GetArray<Vector4>(key);
}
std::vector<Quaternion> QFPlayerPrefs::GetPrefArray(std::string_view key, const std::vector<Quaternion>&) {
  return GetArray<Quaternion>(key);
}
std::vector<Rect> QFPlayerPrefs::GetPrefArray(std::string_view key, const std::vector<Rect>&) {
  return GetArray<Rect>(key);
}

// Tries the bare key and then each composite kind. One component is enough for a probe because
// Write stores them all together. Quaternions and rects are looked up under their nested Vector3
// and Vector4 names, which must stay in step with the Key functions of their Layouts.
bool QFPlayerPrefs::HasKey(std::string_view key) {
  return Settings::HasKey(key) || Settings::HasKey(Composite("bool", key)) ||
         Settings::HasKey(Composite("Colour", key, "-r")) || Settings::HasKey(Composite("Colour32", key, "-r")) ||
         Settings::HasKey(Composite("Vector2", key, "-x")) || Settings::HasKey(Composite("Vector3", key, "-x")) ||
         Settings::HasKey(Composite("Vector4", key, "-x")) ||
         Settings::HasKey(Composite("Vector3", "Quaternion:" + std::string(key), "-x")) ||
         Settings::HasKey(Composite("Vector4", "Rect:" + std::string(key), "-x"));
}

void QFPlayerPrefs::DeletePref(std::string_view key) {
  Settings::DeleteKey(key);
  SetIsDirty(true);
}

void QFPlayerPrefs::ClearAll() {
  // Outside a debug build the call leaves the stored settings as they are.
  if (platform::Application::IsDebugBuild()) Settings::DeleteAll();
}

// Neither branch writes the store directly; the write happens in SaveAction, the debounce's
// callback, so a clean store is not written again even when now is true.
void QFPlayerPrefs::Save(bool now) {
  QFPlayerPrefs& self = Instance();
  if (now) {
    self.saveThrottled->ForceFinish();
  } else {
    self.saveThrottled->Trigger();
  }
}

// Looks at g_instance directly, so that asking does not create the object; without one nothing can
// be pending.
bool QFPlayerPrefs::SavePending() { return g_instance && g_instance->saveThrottled->IsPending(); }

void QFPlayerPrefs::SaveAction() {
  if (!g_isDirty) return;
  Settings::Save();
  // Lowered only after Save returns: if it throws, the flag stays set and a later save tries
  // again.
  g_isDirty = false;
}

std::vector<std::string> QFPlayerPrefs::GetAllKeys() { return Settings::AllKeys(); }

bool QFPlayerPrefs::isDirty() { return g_isDirty; }
// Passing false makes SaveAction skip its write until something raises the flag again.
void QFPlayerPrefs::SetIsDirty(bool dirty) { g_isDirty = dirty; }

// Drops the debounce before clearing the flag, so the flag ends false whatever the teardown does.
// Entries in Settings are not removed.
void QFPlayerPrefs::ResetForTests() {
  g_instance.reset();
  g_isDirty = false;
}

}  // namespace Quenfold
