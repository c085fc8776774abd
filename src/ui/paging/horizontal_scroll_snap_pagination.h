#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/maths/color.h"
#include "platform/scene/handle.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_event.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace Quenfold {

class HorizontalScrollSnapPagination;

// One round page button of the indicator: its number, or "..." for a gap.
class HorizontalScrollSnapPageNumber : public QFBehaviour {
 public:
  // Binds the button's press to the indicator, once however often the indicator lays out.
  void Init(HorizontalScrollSnapPagination* pagination);

  platform::Handle<platform::SceneObject> pageOject;  // resized as the button is styled
  platform::Handle<platform::Image> pageImage;
  platform::Handle<platform::Text> pageText;
  platform::Handle<platform::Button> pageButton;
  bool positiveValue = false;  // a gap button jumps forward

 private:
  HorizontalScrollSnapPagination* boundTo_ = nullptr;
};

// The row of page buttons under a snapping page view: marks the current page, jumps to a pressed
// page, and with more pages than buttons shows the first page, gaps and the last page around the
// current one. Pages are counted from 1 inside, from 0 at InitPages and in onPageChanged.
class HorizontalScrollSnapPagination : public QFBehaviour {
 public:
  struct PagesWrapper {
    std::vector<platform::Handle<HorizontalScrollSnapPageNumber>> list;
  };

  void InitPages(std::int32_t currentPage, std::int32_t numberOfPages);
  void ChangePageTo(std::int32_t newPageNumber, bool fromInit, bool sendEvent, bool ignoreScrollLerping);
  void SetScrollLerpingStatus(bool status) { scrollLerping = status; }

  void OnPageButtonPressed(HorizontalScrollSnapPageNumber& page);
  void Back_10_Pages();
  void Back_1_Page();
  void Forward_1_Page();
  void Forward_10_Pages();

  void SetPageEnabled(HorizontalScrollSnapPageNumber& page, const std::string& text, bool positiveValue);
  void SetPageDisabled(HorizontalScrollSnapPageNumber& page, const std::string& text, bool positiveValue);

  // The zero-based page chosen on the indicator.
  platform::UIEvent<std::int32_t> onPageChanged;

  platform::SpriteRef defaultCircle;
  platform::SpriteRef selectedCircle;
  platform::Handle<platform::Button> back10Pages;
  platform::Handle<platform::Button> back1Page;
  platform::Handle<platform::Button> forward1Page;
  platform::Handle<platform::Button> forward10Pages;
  // Set k is used for k + 1 pages; the last whenever there are at least as many pages as sets.
  std::vector<PagesWrapper> allPages;
  std::int32_t gapsPageShift = 3;
  std::int32_t totalNumberOfPages = 0;
  std::int32_t currentPage = 0;  // one-based
  bool scrollLerping = false;
  std::vector<platform::Handle<HorizontalScrollSnapPageNumber>> pages;  // the set in use
  platform::Color pageEnabledColor = platform::Color::FromBytes(85, 81, 90);
  platform::Color pageDisabledColor = platform::Color::FromBytes(243, 194, 54);

 private:
  void SetActivePageButtons();
  void ShowMoveButtons(bool show);
  void Style(HorizontalScrollSnapPageNumber& page, const std::string& text, bool positiveValue, bool selected);
};

}  // namespace Quenfold
