/*
 * Checks how typed preferences map onto the flat key-value store beneath them, and when they reach
 * the disk. Values go in through Prefs, then the tests read the raw entries through Settings, or
 * plant raw entries and read them back through Prefs. Because both sides share one store, the
 * exact spelling of an entry name is part of the stored format: a changed prefix, tag or suffix
 * would lose values already saved. Writes only mark the preferences dirty; an immediate or delayed
 * Save then brings them to the file.
 */
#include "core/storage/qf_player_prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/storage/key_value_settings.h"
#include "platform/system/application.h"
#include "support/storage_fixture.h"

namespace Quenfold {
namespace {

using Prefs = QFPlayerPrefs;
using Settings = KeyValueSettings;

// Raw entry names: P for bools and multi-part values, A for arrays. A bool "k" is stored under
// P("bool:k").
std::string P(const std::string& rest) { return std::string(Prefs::kCompositePrefix) + rest; }
std::string A(const std::string& rest) { return std::string(Prefs::kArrayPrefix) + rest; }

class QFPlayerPrefsTest : public StorageTest {
 protected:
  std::filesystem::path SettingsFile() const { return DataDir() / Settings::kFileName; }
  // Flushes first, so a write already handed on is finished before the file is looked for. The
  // flush does not bring a delayed Save forward, which the delayed-save test depends on.
  bool SettingsWritten() {
    Settings::Flush();
    return std::filesystem::exists(SettingsFile());
  }
  // Rounds up, so a part of a frame counts as a whole one: 24.3 frames would run as 25.
  void RunSeconds(float seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame))); }
};

// If the two kinds shared an entry, the 5 would overwrite the bool. The bool is kept as the
// integer 1 under its own prefixed name.
TEST_F(QFPlayerPrefsTest, BoolAndIntUnderOneKeyAreSeparateEntries) {
  Prefs::SetPref("k", true);
  Prefs::SetPref("k", 5);
  EXPECT_TRUE(Prefs::GetPref("k", false));
  EXPECT_EQ(Prefs::GetPref("k", 0), 5);
  EXPECT_EQ(Settings::GetInt(P("bool:k")), 1);
}

TEST_F(QFPlayerPrefsTest, BoolEntryReadsByItsStoredNumber) {
  struct Case {
    int stored;
    bool defaultValue;
    bool expected;
  };
  // A stored 1 reads true and a stored 2 gives back the caller's default, hence its two rows. 0
  // and 7 read false even though the default is true.
  const Case cases[] = {{1, false, true}, {0, true, false}, {7, true, false}, {2, true, true}, {2, false, false}};
  for (const Case& c : cases) {
    Settings::SetInt(P("bool:flag"), c.stored);
    EXPECT_EQ(Prefs::GetPref("flag", c.defaultValue), c.expected) << c.stored;
  }
  EXPECT_TRUE(Prefs::GetPref("absent", true));
}

TEST_F(QFPlayerPrefsTest, ArraysFollowTheStoredLayout) {
  Prefs::SetPref("ppKeyLastLoginTimes", std::vector<int>{1, 2, 3});
  EXPECT_EQ(Settings::GetInt(A("Int:L:ppKeyLastLoginTimes")), 3);
  // The length sits under "Int:L:" plus the key, and elements under "Int:" plus the key and a
  // zero-based index, so index 1 holds the second value, 2.
  EXPECT_EQ(Settings::GetInt(A("Int:ppKeyLastLoginTimes1")), 2);

  Prefs::SetPref("ppKeyLastLoginTimes", std::vector<int>{9});
  EXPECT_EQ(Prefs::GetPrefArray("ppKeyLastLoginTimes", std::vector<int>{}), std::vector<int>{9});
  // A shorter array leaves the old elements behind, unread.
  EXPECT_TRUE(Settings::HasKey(A("Int:ppKeyLastLoginTimes1")));
  EXPECT_TRUE(Settings::HasKey(A("Int:ppKeyLastLoginTimes2")));

  Prefs::SetPref("flags", std::vector<bool>{true, false});
  // A bool element is stored as a scalar bool whose key is the array element's name, so both
  // prefixes appear. The fallback 9 keeps a missing entry from passing as 0.
  EXPECT_EQ(Settings::GetInt(P("bool:" + A("Bool:flags1")), 9), 0);
}

// The index is joined straight to the key: "a" with 10 and "a1" with 0 both give "a10", so the
// second array turns 42 into 7. Keys that end in digits can therefore collide with another array's
// elements.
TEST_F(QFPlayerPrefsTest, ElementKeysHaveNoSeparator) {
  std::vector<int> eleven(11, 0);
  eleven[10] = 42;
  Prefs::SetPref("a", eleven);
  Prefs::SetPref("a1", std::vector<int>{7});
  // Element 10 of "a" and element 0 of "a1" are one entry.
  EXPECT_EQ(Prefs::GetPrefArray("a", std::vector<int>{})[10], 7);
}

// The array default is not used when no length is stored, unlike a scalar's. A negative length
// also reads as empty.
TEST_F(QFPlayerPrefsTest, UnwrittenArrayIsEmptyWhateverTheDefault) {
  EXPECT_TRUE(Prefs::GetPrefArray("never", std::vector<int>{1, 2}).empty());
  EXPECT_TRUE(Prefs::GetPrefArray("never", std::vector<std::string>{"x"}).empty());
  Settings::SetInt(A("Int:L:broken"), -3);
  EXPECT_TRUE(Prefs::GetPrefArray("broken", std::vector<int>{}).empty());
  // A damaged length far beyond what the store holds must not try to build that array.
  Settings::SetInt(A("Int:L:huge"), 2'000'000'000);
  EXPECT_TRUE(Prefs::GetPrefArray("huge", std::vector<int>{}).empty());
}

// The stored length decides the size: it says 2 and only names0 exists, so the second element
// comes back as an empty string.
TEST_F(QFPlayerPrefsTest, ArrayElementsMissingReadAsZero) {
  Settings::SetInt(A("String:L:names"), 2);
  Settings::SetString(A("String:names0"), "ann");
  EXPECT_EQ(Prefs::GetPrefArray("names", std::vector<std::string>{}), (std::vector<std::string>{"ann", ""}));
}

TEST_F(QFPlayerPrefsTest, HasKeySeesScalarsAndCompositesButNotArrays) {
  Prefs::SetPref("arr", std::vector<int>{1});
  EXPECT_FALSE(Prefs::HasKey("arr"));

  Prefs::SetPref("i", 1);
  Prefs::SetPref("b", true);
  Prefs::SetPref("c", Colour{1, 0, 0, 1});
  Prefs::SetPref("c32", Colour32{1, 2, 3, 4});
  Prefs::SetPref("v2", Vector2{1, 2});
  Prefs::SetPref("v3", Vector3{1, 2, 3});
  Prefs::SetPref("v4", Vector4{1, 2, 3, 4});
  Prefs::SetPref("q", Quaternion{});
  Prefs::SetPref("r", Rect{1, 2, 3, 4});
  for (const char* key : {"i", "b", "c", "c32", "v2", "v3", "v4", "q", "r"}) EXPECT_TRUE(Prefs::HasKey(key)) << key;
  // A Rect is stored by way of Vector4 and a Quaternion by way of Vector3, so their entry names
  // carry both tags.
  EXPECT_TRUE(Settings::HasKey(P("Vector4:Rect:r-z")));
  EXPECT_TRUE(Settings::HasKey(P("Vector3:Quaternion:q-x")));
}

TEST_F(QFPlayerPrefsTest, EveryKindUsesItsStoredEntryNames) {
  Prefs::SetPref("c", Colour{1, 2, 3, 4});
  Prefs::SetPref("c32", Colour32{5, 6, 7, 8});
  Prefs::SetPref("v2", Vector2{1, 2});
  Prefs::SetPref("v3", Vector3{1, 2, 3});
  Prefs::SetPref("v4", Vector4{1, 2, 3, 4});
  Prefs::SetPref("r", Rect{1, 2, 3, 4});
  // A Rect's third and fourth values go under -z and -w. The -1 fallback used below makes a
  // misspelt or missing entry fail, as no expected value is negative.
  const std::pair<const char*, float> floats[] = {
      {"Colour:c-r", 1},   {"Colour:c-g", 2},   {"Colour:c-b", 3},   {"Colour:c-a", 4},
      {"Vector2:v2-x", 1}, {"Vector2:v2-y", 2}, {"Vector3:v3-x", 1}, {"Vector3:v3-y", 2},
      {"Vector3:v3-z", 3}, {"Vector4:v4-x", 1}, {"Vector4:v4-y", 2}, {"Vector4:v4-z", 3},
      {"Vector4:v4-w", 4}, {"Vector4:Rect:r-x", 1}, {"Vector4:Rect:r-y", 2}, {"Vector4:Rect:r-z", 3},
      {"Vector4:Rect:r-w", 4},
  };
  for (const auto& [entry, value] : floats) EXPECT_EQ(Settings::GetFloat(P(entry), -1), value) << entry;
  const std::pair<const char*, int> ints[] = {
      {"Colour32:c32-r", 5}, {"Colour32:c32-g", 6}, {"Colour32:c32-b", 7}, {"Colour32:c32-a", 8}};
  for (const auto& [entry, value] : ints) EXPECT_EQ(Settings::GetInt(P(entry), -1), value) << entry;

  // One key serves eleven kinds of array; the tag in the name keeps their lengths and elements
  // apart.
  Prefs::SetPref("k", std::vector<int>{1});
  Prefs::SetPref("k", std::vector<float>{1});
  Prefs::SetPref("k", std::vector<std::string>{"x"});
  Prefs::SetPref("k", std::vector<bool>{true});
  Prefs::SetPref("k", std::vector<Colour>{{}});
  Prefs::SetPref("k", std::vector<Colour32>{{}});
  Prefs::SetPref("k", std::vector<Vector2>{{}});
  Prefs::SetPref("k", std::vector<Vector3>{{}});
  Prefs::SetPref("k", std::vector<Vector4>{{}});
  Prefs::SetPref("k", std::vector<Quaternion>{{}});
  Prefs::SetPref("k", std::vector<Rect>{{}});
  for (const char* tag : {"Int", "Float", "String", "Bool", "Colour", "Colour32", "Vector2", "Vector3", "Vector4",
                          "Quaternion", "Rect"}) {
    EXPECT_EQ(Settings::GetInt(A(std::string(tag) + ":L:k"), -1), 1) << tag;
  }
  // Elements of multi-part kinds nest: the array element's name, here ending in k0, takes the
  // place of the key inside the scalar's entry name.
  EXPECT_TRUE(Settings::HasKey(P("Colour32:" + A("Colour32:k0") + "-a")));
  EXPECT_TRUE(Settings::HasKey(P("Vector3:Quaternion:" + A("Quaternion:k0") + "-z")));
}

// Only the plain entry goes: the int falls back to -1, while the bool of the same key still reads
// true.
TEST_F(QFPlayerPrefsTest, DeletePrefLeavesBoolsAndComposites) {
  Prefs::SetPref("k", true);
  Prefs::SetPref("k", 3);
  Prefs::DeletePref("k");
  EXPECT_EQ(Prefs::GetPref("k", -1), -1);
  EXPECT_TRUE(Prefs::GetPref("k", false));
}

TEST_F(QFPlayerPrefsTest, CompositeValuesRoundTrip) {
  Prefs::SetPref("c", Colour{0.1f, 0.2f, 0.3f, 0.4f});
  EXPECT_EQ(Prefs::GetPref("c", Colour{}), (Colour{0.1f, 0.2f, 0.3f, 0.4f}));
  Prefs::SetPref("r", Rect{1, 2, 30, 40});
  EXPECT_EQ(Prefs::GetPref("r", Rect{}), (Rect{1, 2, 30, 40}));
  EXPECT_EQ(Prefs::GetPref("v4", Vector4{9, 8, 7, 6}), (Vector4{9, 8, 7, 6}));

  // Byte colours keep the low 8 bits of a stored component.
  Settings::SetInt(P("Colour32:c32-r"), 0x1FF);
  // 0x1FF is 511, whose low 8 bits are 0xFF. Only -r was stored, so the other components come from
  // the default one by one, giving 5, 6 and 7.
  EXPECT_EQ(Prefs::GetPref("c32", Colour32{0, 5, 6, 7}), (Colour32{0xFF, 5, 6, 7}));

  Quaternion q = Quaternion::Euler({30, 45, 60});
  Prefs::SetPref("rot", q);
  // Compared as angles within a tolerance, since turning angles into a quaternion and back rounds
  // in floating point.
  Vector3 back = Prefs::GetPref("rot", Quaternion{}).EulerAngles();
  EXPECT_NEAR(back.x, 30, 1e-3);
  EXPECT_NEAR(back.y, 45, 1e-3);
  EXPECT_NEAR(back.z, 60, 1e-3);

  Prefs::SetPref("rots", std::vector<Quaternion>{Quaternion::Euler({0, 90, 0})});
  EXPECT_NEAR(Prefs::GetPrefArray("rots", std::vector<Quaternion>{})[0].EulerAngles().y, 90, 1e-3);
  Prefs::SetPref("rects", std::vector<Rect>{{1, 2, 3, 4}, {5, 6, 7, 8}});
  EXPECT_EQ(Prefs::GetPrefArray("rects", std::vector<Rect>{})[1], (Rect{5, 6, 7, 8}));
  EXPECT_TRUE(Settings::HasKey(P("Vector4:Rect:" + A("Rect:rects1") + "-w")));
}

TEST_F(QFPlayerPrefsTest, WritesMarkDirtyAndSaveClearsIt) {
  EXPECT_FALSE(Prefs::isDirty());
  Prefs::SetPref("x", 1);
  EXPECT_TRUE(Prefs::isDirty());
  Prefs::Save(true);
  EXPECT_FALSE(Prefs::isDirty());
  EXPECT_TRUE(SettingsWritten());
}

TEST_F(QFPlayerPrefsTest, SaveNowWithNothingDirtyWritesNothing) {
  Prefs::Save(true);
  EXPECT_FALSE(SettingsWritten());
}

// Requests come at about 0, 0.4 and 0.8 s, and each restarts the delay. At 1.7 s the first is long
// past a second old but the last only 0.9 s, so nothing is written; at 1.9 s the last is 1.1 s old
// and the file is there.
TEST_F(QFPlayerPrefsTest, DelayedSavesFlushOnceAfterTheLastRequest) {
  Prefs::SetPref("x", 1);
  Prefs::Save(false);
  RunSeconds(0.4f);
  Prefs::Save(false);
  RunSeconds(0.4f);
  Prefs::Save(false);
  RunSeconds(0.9f);
  EXPECT_FALSE(SettingsWritten());
  EXPECT_TRUE(Prefs::isDirty());
  RunSeconds(0.2f);
  EXPECT_TRUE(SettingsWritten());
  EXPECT_FALSE(Prefs::isDirty());
}

// With the debug flag off ClearAll leaves the entries alone, so the same call is made twice with
// only the flag changed.
TEST_F(QFPlayerPrefsTest, ClearAllOnlyInDebugBuilds) {
  Prefs::SetPref("x", 1);
  platform::Application::SetDebugBuildForTests(false);
  Prefs::ClearAll();
  EXPECT_TRUE(Prefs::HasKey("x"));
  platform::Application::SetDebugBuildForTests(true);
  Prefs::ClearAll();
  EXPECT_FALSE(Prefs::HasKey("x"));
}

TEST_F(QFPlayerPrefsTest, ValuesSurviveARestart) {
  Prefs::SetPref("count", 12);
  Prefs::SetPref("ratio", 0.25f);
  Prefs::SetPref("name", "Ann \"the\" ace");
  Prefs::SetPref("on", true);
  Prefs::SetPref("list", std::vector<std::string>{"a", "b"});
  Prefs::Save(true);
  // The save has to come before this reset, because the reads below are meant to find their values
  // in the file. 0.25 is exact in binary, so it can be compared for equality.
  ResetStores();

  EXPECT_EQ(Prefs::GetPref("count", 0), 12);
  EXPECT_EQ(Prefs::GetPref("ratio", 0.0f), 0.25f);
  EXPECT_EQ(Prefs::GetPref("name", ""), "Ann \"the\" ace");
  EXPECT_TRUE(Prefs::GetPref("on", false));
  EXPECT_EQ(Prefs::GetPrefArray("list", std::vector<std::string>{}), (std::vector<std::string>{"a", "b"}));
  // GetAllKeys counts raw entries, not preferences: the two-element list alone takes three, its
  // length and its elements.
  EXPECT_EQ(Prefs::GetAllKeys().size(), Settings::AllKeys().size());
}

}  // namespace
}  // namespace Quenfold
