/*
 * Finds labels left in English or cut off by their box, either at once or when a watched object
 * has been up long enough. The bus command hands a path to the watch list, and the frame update
 * counts how long each path has been shown. When one has settled, the whole scene tree is walked,
 * not just the watched object, and each label is compared with the English texts and measured.
 * Findings go to the log.
 */
#include "services/localization/debug_text_check.h"

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "platform/render/sdl_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "services/localization/language.h"
#include "ui/input/debug_tap_when_shown.h"

namespace Quenfold {
namespace {

// Lower case, blanks and breaks as one blank, none at either end, no closing colon.
std::string Folded(std::string_view text) {
  // A blank is only remembered and gets written before the next visible character, so runs shrink
  // to one and those at the ends vanish. " Sound \n ON : " becomes "sound on :" in the loop and
  // "sound on" after the closing trim.
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  while (!out.empty() && (out.back() == ':' || out.back() == ' ')) out.pop_back();
  return out;
}

// The walk stops before the topmost object, whose name is left out: a Title in Canvas under the
// root gives "Canvas/Title".
std::string PathOf(const platform::SceneObject& object) {
  std::string path = object.Name();
  for (const platform::SceneObject* at = object.Parent(); at != nullptr && at->Parent() != nullptr; at = at->Parent())
    path = at->Name() + "/" + path;
  return path;
}

// A label with no room at all is one kept hidden on purpose.
bool HasRoom(const platform::Text& text) {
  const platform::RectTransform* rt = platform::RectTransform::Of(text.GetSceneObject());
  return rt != nullptr && rt->Size().x > 0.0f && rt->Size().y > 0.0f;
}

// Dropped lines, or a line wider than a box that wraps.
bool CutOff(platform::Text& text, platform::Renderer& metrics) {
  const platform::RectTransform* rt = platform::RectTransform::Of(text.GetSceneObject());
  if (rt == nullptr) return false;
  // The lines read below come from this layout, so it has to run first.
  text.UpdateLayout(metrics);
  const std::string& all = text.GetText();
  // Trailing blanks do not count as lost text: for "Hello \n" the last visible character is at 4,
  // so the end is 5 and a layout that shows five characters is complete.
  std::size_t end = all.find_last_not_of(" \n\t");
  end = end == std::string::npos ? 0 : end + 1;
  const auto& lines = text.Lines();
  const std::size_t shown = lines.empty() ? 0 : lines.back().start + lines.back().length;
  if (text.GetVerticalOverflow() == platform::Text::VerticalOverflow::Truncate && shown < end) return true;
  if (text.GetHorizontalOverflow() != platform::Text::HorizontalOverflow::Wrap) return false;
  // One unit of tolerance absorbs rounding: in a box 100 wide a line of 101 passes and one of
  // 101.5 is a finding.
  const float width = rt->Size().x;
  for (const auto& line : lines)
    if (line.width > width + 1.0f) return true;
  return false;
}

void Collect(platform::SceneObject& object, const std::vector<std::string>& english, platform::Renderer& metrics,
             std::vector<TextCheck::Finding>& out) {
  // Returning here skips the children too, so nothing below an inactive or faded object is
  // checked.
  if (!object.ActiveSelf()) return;
  if (platform::CanvasGroup::EffectiveAlpha(&object) <= 0.01f) return;
  if (auto* text = object.GetComponent<platform::Text>(); text != nullptr && text->Enabled() &&
                                                           text->GetColor().a > 0.01f && !text->GetText().empty() &&
                                                           HasRoom(*text)) {
    // One matching sheet text is enough, so a label is reported as English at most once. It can
    // still be reported a second time as cut off.
    for (const std::string& sheetText : english) {
      if (TextCheck::Shows(text->GetText(), sheetText)) {
        out.push_back({PathOf(object), text->GetText(), true});
        break;
      }
    }
    if (CutOff(*text, metrics)) out.push_back({PathOf(object), text->GetText(), false});
  }
  for (const auto& child : object.Children()) Collect(*child, english, metrics, out);
}

}  // namespace

// "You have ##count## coins" is split into "you have" and "coins", which the label must contain in
// that order without overlap.
bool TextCheck::Shows(std::string_view shown, std::string_view sheetText) {
  const std::string label = Folded(shown);
  // The sheet text's fixed pieces, between the places the game fills in.
  std::vector<std::string> pieces;
  std::size_t letters = 0;
  for (std::size_t at = 0;;) {
    const std::size_t open = sheetText.find("##", at);
    const std::size_t close = open == std::string_view::npos ? open : sheetText.find("##", open + 2);
    // An opening "##" without a closing one is no place to fill in: the rest of the text, marks
    // included, becomes the last piece.
    const std::string_view piece = sheetText.substr(at, close == std::string_view::npos ? close : open - at);
    // Folding each piece drops its own closing colon, so "Price: ##n##" gives "price" and an empty
    // piece, and "Price: 5" still matches.
    pieces.push_back(Folded(piece));
    for (char c : pieces.back()) letters += std::isalpha(static_cast<unsigned char>(c)) ? 1 : 0;
    if (close == std::string_view::npos) break;
    at = close + 2;
  }
  // With fewer than two fixed letters, as in "##a##/##b##", almost any label with a slash would
  // match.
  if (letters < 2) return false;
  if (pieces.size() == 1) return label == pieces.front();
  if (!label.starts_with(pieces.front()) || !label.ends_with(pieces.back())) return false;
  // Middle pieces are taken at their earliest position after the one before, which leaves the most
  // room for the rest.
  std::size_t at = pieces.front().size();
  for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
    at = label.find(pieces[i], at);
    if (at == std::string::npos) return false;
    at += pieces[i].size();
  }
  // Keeps the last piece from sharing characters with those before: for "ab##x##ba" the label
  // "aba" has both ends, but 2 + 2 is more than 3.
  return at + pieces.back().size() <= label.size();
}

std::vector<TextCheck::Finding> TextCheck::Find(platform::SceneObject& root, const std::vector<std::string>& englishTexts,
                                                platform::Renderer& metrics) {
  std::vector<Finding> found;
  Collect(root, englishTexts, metrics, found);
  return found;
}

void DebugTextCheck::Start() {
  QFBehaviour::Start();
  DebugChannel::AddDebugFunctionWithParam command;
  command.name = kCommand;
  command.functionWithParam = [this](const std::string& path) { Watch(path); };
  eventBus->Publish(command);
}

void DebugTextCheck::Watch(const std::string& path) {
  if (path.empty()) return Logger::Error(std::string(kCommand) + " needs the path of an object");
  // A path already watched is not added again, so its frame count goes on undisturbed.
  for (const Watched& watched : watched_)
    if (watched.path == path) return;
  watched_.push_back({path});
  ResumeUpdates();
}

std::size_t DebugTextCheck::CheckNow(const std::string& what) {
  Language* language = Language::InstanceOrNull();
  std::string why;
  std::unique_ptr<platform::SdlRenderer> metrics = platform::SdlRenderer::CreateOffscreen(16, 16, &why);
  if (language == nullptr || metrics == nullptr) {
    Logger::Error("Text check: cannot check " + what + (metrics == nullptr ? ": " + why : ": no language"));
    // A check that could not run counts as one finding, so zero means that the texts were really
    // looked at.
    return 1;
  }
  // Box sizes are read during the search, so the pending layout is settled first.
  platform::UiSystem::UpdateLayout();
  const std::vector<TextCheck::Finding> found =
      TextCheck::Find(platform::Engine::Current().Root(), language->EnglishTextsTranslatedHere(), *metrics);
  for (const TextCheck::Finding& f : found) {
    Logger::Error("Text check: " + what + " in " + language->CurrentLanguage() + ": \"" + f.text + "\" " +
                  (f.english ? "is English" : "is cut off") + " at " + f.path);
  }
  if (found.empty()) Logger::Info("Text check: " + what + " ok in " + language->CurrentLanguage());
  return found.size();
}

void DebugTextCheck::Update() {
  // Nothing to watch yet, so the updates pause until Watch resumes them.
  if (watched_.empty()) {
    PauseUpdates();
    return;
  }
  for (Watched& watched : watched_) {
    if (DebugTapWhenShown::FindShown(watched.path) == nullptr) {
      // Hiding the object starts the count anew, so each later showing is checked again.
      watched.shownFrames = 0;
      watched.checked = false;
      continue;
    }
    // The count reaches kSettleFrames on the 60th shown frame in a row; the checked mark then
    // stops both counting and repeated checks.
    if (watched.checked || ++watched.shownFrames < kSettleFrames) continue;
    watched.checked = true;
    CheckNow(watched.path);
  }
}

}  // namespace Quenfold
