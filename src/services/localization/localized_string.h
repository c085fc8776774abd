#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quenfold {

// A localization key named in code: declare each as `constexpr LocalizationKey kName = "KEY";`
// (or pass it as a literal to LocalizedString::Get), so the sheet check finds every key in use.
using LocalizationKey = const char*;

// Replacement values by placeholder name, in insertion order: "quantity" fills "##quantity##".
using LocalizationDictionary = std::vector<std::pair<std::string, std::string>>;

// A recipe for a text: localization keys and plain pieces, in order. It holds no resolved text;
// every conversion looks its keys up again in the language current at that moment, so a label
// that keeps the recipe follows a change of language. Parts are never shared between recipes.
class LocalizedString {
 public:
  // A plain piece of text; it may be empty.
  class AtomicString {
   public:
    explicit AtomicString(std::string myString = {}) : myString(std::move(myString)) {}
    virtual ~AtomicString() = default;
    virtual std::unique_ptr<AtomicString> Copy() const;
    virtual std::string GetString(bool debugKeys) const;
    // Appends GetString(debugKeys) to `out`.
    virtual void AppendTo(std::string& out, bool debugKeys) const;

    std::string myString;
  };

  // A key, looked up in a named sheet, or by the default lookup with optional replacements.
  class AtomicLocalizedString : public AtomicString {
   public:
    AtomicLocalizedString(std::string key, std::string sheet);
    // The dictionary is copied: later changes by the caller do not reach the text.
    AtomicLocalizedString(std::string key, std::optional<LocalizationDictionary> dict);
    std::unique_ptr<AtomicString> Copy() const override;
    // "<KEY>" while debugKeys; else the text with replacements when there is a dictionary (the
    // sheet is not consulted), else the default lookup, else the key in its sheet.
    std::string GetString(bool debugKeys) const override;
    void AppendTo(std::string& out, bool debugKeys) const override;

    std::string key;
    std::string sheet;
    std::optional<LocalizationDictionary> dict;
  };

  LocalizedString() = default;
  // One plain part.
  explicit LocalizedString(std::string value);
  // One key part looked up in that sheet (an empty sheet means the default lookup).
  LocalizedString(std::string localizationKey, std::string localizationSheet);
  // One key part of the default lookup with replacements; none means no replacements.
  LocalizedString(std::string localizationKey, std::optional<LocalizationDictionary> dict);

  LocalizedString(const LocalizedString& other);
  LocalizedString& operator=(const LocalizedString& other);
  LocalizedString(LocalizedString&&) noexcept = default;
  LocalizedString& operator=(LocalizedString&&) noexcept = default;
  ~LocalizedString() = default;

  static LocalizedString Get(std::string key) { return LocalizedString(std::move(key), std::string()); }
  static LocalizedString Get(std::string key, std::string sheet) {
    return LocalizedString(std::move(key), std::move(sheet));
  }
  static LocalizedString Get(std::string key, LocalizationDictionary dict) {
    return LocalizedString(std::move(key), std::optional<LocalizationDictionary>(std::move(dict)));
  }

  // Appends a copy of the part: the only change made to an existing recipe.
  LocalizedString& Add(const AtomicString& part);

  // The parts of every element in order, with the separator as a plain part between two.
  static LocalizedString Join(std::string_view separator, const std::vector<LocalizedString>& toJoin);

  std::string GetString(bool debugKeys) const;
  std::string ToString() const { return GetString(false); }
  // A missing recipe converts to a missing text.
  static std::optional<std::string> ToText(const LocalizedString* value);

  const std::vector<std::unique_ptr<AtomicString>>& Parts() const { return myList; }

  friend LocalizedString operator+(const LocalizedString& left, const LocalizedString& right);
  friend LocalizedString operator+(std::string_view left, const LocalizedString& right);
  friend LocalizedString operator+(const LocalizedString& left, std::string_view right);
  // A missing text contributes an empty plain part.
  friend LocalizedString operator+(const char* left, const LocalizedString& right);
  friend LocalizedString operator+(const LocalizedString& left, const char* right);

 private:
  void AppendCopies(const LocalizedString& other);

  std::vector<std::unique_ptr<AtomicString>> myList;
};

}  // namespace Quenfold
