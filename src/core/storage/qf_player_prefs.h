#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/storage/pref_values.h"

namespace Quenfold {

class DebounceCallback;

// The one door to the device's key-value settings. Adds bools, composite values and arrays on top
// of the int, float and string entries, and a dirty flag with a debounced flush. Main thread only.
//
// Stored layout (P and A are the two fixed prefixes below):
//   bool                P + "bool:" + key, an int 1 or 0
//   composite           P + "<Kind>:" + key + "-<component>" per component
//   rotation, rectangle a 3-vector under "Quaternion:" + key, a 4-vector under "Rect:" + key
//   array               length A + tag + ":L:" + key, elements under A + tag + ":" + key + index
class QFPlayerPrefs {
 public:
  // Never change these once data is stored.
  static constexpr const char* kCompositePrefix = "qfp:";
  static constexpr const char* kArrayPrefix = "qfa:";

  static void SetPref(std::string_view key, int value);
  static void SetPref(std::string_view key, float value);
  static void SetPref(std::string_view key, const std::string& value);
  static void SetPref(std::string_view key, const char* value) { SetPref(key, std::string(value)); }
  static void SetPref(std::string_view key, bool value);
  static void SetPref(std::string_view key, const Colour& value);
  static void SetPref(std::string_view key, const Colour32& value);
  static void SetPref(std::string_view key, const Vector2& value);
  static void SetPref(std::string_view key, const Vector3& value);
  static void SetPref(std::string_view key, const Vector4& value);
  static void SetPref(std::string_view key, const Quaternion& value);
  static void SetPref(std::string_view key, const Rect& value);

  static void SetPref(std::string_view key, const std::vector<int>& values);
  static void SetPref(std::string_view key, const std::vector<float>& values);
  static void SetPref(std::string_view key, const std::vector<std::string>& values);
  static void SetPref(std::string_view key, const std::vector<bool>& values);
  static void SetPref(std::string_view key, const std::vector<Colour>& values);
  static void SetPref(std::string_view key, const std::vector<Colour32>& values);
  static void SetPref(std::string_view key, const std::vector<Vector2>& values);
  static void SetPref(std::string_view key, const std::vector<Vector3>& values);
  static void SetPref(std::string_view key, const std::vector<Vector4>& values);
  static void SetPref(std::string_view key, const std::vector<Quaternion>& values);
  static void SetPref(std::string_view key, const std::vector<Rect>& values);

  static int GetPref(std::string_view key, int defaultValue);
  static float GetPref(std::string_view key, float defaultValue);
  static std::string GetPref(std::string_view key, const std::string& defaultValue);
  static std::string GetPref(std::string_view key, const char* defaultValue) {
    return GetPref(key, std::string(defaultValue));
  }
  static bool GetPref(std::string_view key, bool defaultValue);
  static Colour GetPref(std::string_view key, const Colour& defaultValue);
  static Colour32 GetPref(std::string_view key, const Colour32& defaultValue);
  static Vector2 GetPref(std::string_view key, const Vector2& defaultValue);
  static Vector3 GetPref(std::string_view key, const Vector3& defaultValue);
  static Vector4 GetPref(std::string_view key, const Vector4& defaultValue);
  static Quaternion GetPref(std::string_view key, const Quaternion& defaultValue);
  static Rect GetPref(std::string_view key, const Rect& defaultValue);

  // The stored array; empty when no length entry exists (the default is not used then).
  static std::vector<int> GetPrefArray(std::string_view key, const std::vector<int>& defaultValue);
  static std::vector<float> GetPrefArray(std::string_view key, const std::vector<float>& defaultValue);
  static std::vector<std::string> GetPrefArray(std::string_view key, const std::vector<std::string>& defaultValue);
  static std::vector<bool> GetPrefArray(std::string_view key, const std::vector<bool>& defaultValue);
  static std::vector<Colour> GetPrefArray(std::string_view key, const std::vector<Colour>& defaultValue);
  static std::vector<Colour32> GetPrefArray(std::string_view key, const std::vector<Colour32>& defaultValue);
  static std::vector<Vector2> GetPrefArray(std::string_view key, const std::vector<Vector2>& defaultValue);
  static std::vector<Vector3> GetPrefArray(std::string_view key, const std::vector<Vector3>& defaultValue);
  static std::vector<Vector4> GetPrefArray(std::string_view key, const std::vector<Vector4>& defaultValue);
  static std::vector<Quaternion> GetPrefArray(std::string_view key, const std::vector<Quaternion>& defaultValue);
  static std::vector<Rect> GetPrefArray(std::string_view key, const std::vector<Rect>& defaultValue);

  // True when the key holds a scalar, bool or composite value (arrays do not count).
  static bool HasKey(std::string_view key);
  // Deletes the int, float or string entry under exactly this key; bools and composites stay.
  static void DeletePref(std::string_view key);
  // Deletes every entry, in debug builds only.
  static void ClearAll();
  // now: flush at once; otherwise one second after the last such call.
  static void Save(bool now);
  // Whether a delayed flush is waiting.
  static bool SavePending();
  static std::vector<std::string> GetAllKeys();

  static bool isDirty();
  static void SetIsDirty(bool dirty);

  static QFPlayerPrefs& Instance();
  static void ResetForTests();

  ~QFPlayerPrefs();

  std::unique_ptr<DebounceCallback> saveThrottled;

 private:
  QFPlayerPrefs();
  static void SaveAction();
};

}  // namespace Quenfold
