#pragma once

// The page that shows the conversation log: a column of rows (the speaker's portrait and name,
// the line in the panels' Persian layout), the newest at the bottom, opened at the newest lines.
// Up and Down (or the page's arrow buttons) scroll a row at a time; L, Escape (its BackPage) and
// its close button shut it. While it is open game time is held, so the conversation under it
// stands exactly where it was (its typing, its voice, its auto-advance) and goes on when it shuts.
//
// In the ConversationUI template: rows are authored objects, each with the children "Portrait"
// (an Image), "Name" and "Line" (Texts); as many rows show as are authored.

#include <cstddef>
#include <string>
#include <vector>

#include "conversation/conversation_log.h"
#include "platform/clock.h"
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/type_registry.h"
#include "platform/ui/text.h"

namespace conversation {

class ConversationLogPage : public platform::Component {
 public:
  platform::ObjectRef _object;
  std::vector<platform::ObjectRef> Rows;
  platform::ComponentRef<platform::Text> EmptyText;  // shown while the log has no line
  int32_t LineLength = 66;                            // characters per display line of a row

  void Open(const ConversationLog& log);
  void Close();
  // Towards older lines (up) and newer ones (down), a row at a time.
  void ScrollUp();
  void ScrollDown();

  bool isOpen() const;
  // The index in the log of the top row shown.
  size_t firstShown() const { return first_; }

  void OnFrame() override;

  static void Describe(platform::TypeBuilder<ConversationLogPage>& t) {
    t.Field("_object", &ConversationLogPage::_object);
    t.Field("Rows", &ConversationLogPage::Rows);
    t.Field("EmptyText", &ConversationLogPage::EmptyText);
    t.Field("LineLength", &ConversationLogPage::LineLength);
    t.Operation("Close", &ConversationLogPage::Close);
    t.Operation("ScrollUp", &ConversationLogPage::ScrollUp);
    t.Operation("ScrollDown", &ConversationLogPage::ScrollDown);
  }

 private:
  void Fill();
  size_t LastFirst() const;

  const ConversationLog* log_ = nullptr;
  size_t first_ = 0;
  bool justOpened_ = false;
  platform::TimeHold hold_;
};

}  // namespace conversation
