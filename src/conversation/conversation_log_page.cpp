/*
 * Shows a window of the conversation log in a fixed set of rows and holds the game clock while it
 * is open. Open keeps a pointer to the caller's log, so that log must outlive the page's use of
 * it. Opening and scrolling move first_, the log index shown in the top row, and then call Fill to
 * redraw the rows from it.
 */
#include "conversation/conversation_log_page.h"

#include <algorithm>

#include "conversation/conversation_lines.h"
#include "platform/object.h"
#include "platform/ui/image.h"
#include "platform/world.h"
#include "text/persian_lang.h"

namespace conversation {

KUCHEH_COMPONENT(ConversationLogPage);

namespace {

std::string ShapedForLog(std::string_view line) {
  if (text::PersianLang* persian = text::PersianLang::Instance()) return persian->GetText(line);
  return std::string(line);
}

}  // namespace

bool ConversationLogPage::isOpen() const {
  const platform::Object* root = _object.Get();
  return root && root->activeSelf();
}

size_t ConversationLogPage::LastFirst() const {
  const size_t count = log_ ? log_->size() : 0;
  // With 12 entries and 5 rows the last window starts at 7, showing 7 to 11. The comparison comes
  // first because the sizes are unsigned: 3 - 5 would wrap to a huge index.
  return count > Rows.size() ? count - Rows.size() : 0;
}

void ConversationLogPage::Open(const ConversationLog& log) {
  log_ = &log;
  first_ = LastFirst();  // the newest lines, where the conversation is
  justOpened_ = true;
  // Opening an already open page keeps the hold it has, so one Close is enough to release it.
  if (!hold_.held()) hold_ = world().clock().Hold("conversation log", this);
  if (platform::Object* root = _object.Get()) root->SetActive(true);
  Fill();
}

void ConversationLogPage::Close() {
  hold_.Release();
  if (platform::Object* root = _object.Get()) root->SetActive(false);
}

void ConversationLogPage::ScrollUp() {
  if (first_ > 0) --first_;
  Fill();
}

void ConversationLogPage::ScrollDown() {
  // Stops at the last full window: with 12 entries and 5 rows, first_ stays at 7 however often
  // this is called.
  first_ = std::min(first_ + 1, LastFirst());
  Fill();
}

void ConversationLogPage::OnFrame() {
  if (!isOpen()) return;
  if (justOpened_) {
    justOpened_ = false;  // the key that opened it is not the one that shuts it
    return;
  }
  const platform::Input& input = world().input();
  if (input.WasKeyPressed("L")) {
    Close();
    return;
  }
  if (input.WasKeyPressed("Up")) ScrollUp();
  if (input.WasKeyPressed("Down")) ScrollDown();
}

void ConversationLogPage::Fill() {
  const size_t count = log_ ? log_->size() : 0;
  if (platform::Text* empty = EmptyText.Get()) empty->object().SetActive(count == 0);
  for (size_t r = 0; r < Rows.size(); ++r) {
    platform::Object* row = Rows[r].Get();
    if (!row) continue;
    const size_t at = first_ + r;
    // Rows past the end of the log are hidden, and the next check skips them before entries() is
    // indexed out of range.
    row->SetActive(at < count);
    if (at >= count) continue;
    const LogEntry& entry = log_->entries()[at];
    if (platform::Object* o = row->Find("Portrait")) {
      if (auto* picture = o->GetComponent<platform::Image>()) picture->SetSprite(entry.portrait);
      // Narration has no portrait, so the picture is hidden; rows are reused, and it must be
      // switched on again for a spoken line.
      o->SetActive(!entry.portrait.empty());
    }
    if (platform::Object* o = row->Find("Name")) {
      if (auto* name = o->GetComponent<platform::Text>()) name->SetText(entry.rtl ? ShapedForLog(entry.speaker) : entry.speaker);
    }
    if (platform::Object* o = row->Find("Line")) {
      if (auto* line = o->GetComponent<platform::Text>()) {
        // Breaking comes before shaping: GetLines cuts the text in logical order, then ShapeLines
        // shapes each piece alone so the pieces keep their order from top to bottom.
        line->SetText(ShapeLines(GetLiensAsString(GetLines(entry.text, LineLength)), entry.rtl, ShapedForLog));
        line->SetColor(entry.color);
      }
    }
  }
}

}  // namespace conversation
