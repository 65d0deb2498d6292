#include "window/web/early.h"

#include <algorithm>
#include <utility>

namespace vantrel::webview {

EarlyBox::Edit EarlyBox::EditTo(std::string_view after, std::size_t caret) const {
  const std::string_view before = real_;
  caret = std::min(caret, after.size());
  // What follows the caret followed the edit: the edit ends where it starts
  // in the text before.
  const std::size_t tail = after.size() - caret;
  if (tail <= before.size() && before.substr(before.size() - tail) == after.substr(caret)) {
    const std::size_t to = before.size() - tail;
    std::size_t from = 0;
    while (from < std::min(caret, to) && before[from] == after[from]) ++from;
    return {from, to, std::string(after.substr(from, caret - from))};
  }
  // A caret elsewhere: the smallest edit, keeping the common start and end.
  std::size_t from = 0;
  while (from < std::min(before.size(), after.size()) && before[from] == after[from]) ++from;
  std::size_t kept = 0;
  while (kept < std::min(before.size(), after.size()) - from &&
         before[before.size() - 1 - kept] == after[after.size() - 1 - kept])
    ++kept;
  return {from, before.size() - kept, std::string(after.substr(from, after.size() - kept - from))};
}

std::size_t EarlyBox::IndexOfReal(std::size_t at) const {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < marks_.size(); ++i)
    if ((marks_[i] & kReal) != 0 && seen++ == at) return i;
  return marks_.size();
}

EarlyBox::Landing EarlyBox::Apply(const Edit &edit, bool shown) {
  // Bytes shown but not real that lie between two replaced ones go with
  // them; those at either end stay.
  const std::size_t first = IndexOfReal(edit.from);
  const std::size_t last = edit.to > edit.from ? IndexOfReal(edit.to - 1) + 1 : first;
  const auto shown_in = [this](std::size_t from, std::size_t to) {
    std::size_t count = 0;
    for (std::size_t i = from; i < to; ++i) count += (marks_[i] & kShown) != 0 ? 1 : 0;
    return count;
  };
  const std::size_t shown_from = shown_in(0, first);
  const Landing landing{shown_from, shown_from + shown_in(first, last), first + edit.text.size()};
  bytes_.replace(first, last - first, edit.text);
  marks_.replace(first, last - first, edit.text.size(), shown ? kReal | kShown : kReal);
  real_.replace(edit.from, edit.to - edit.from, edit.text);
  return landing;
}

void EarlyBox::InsertShown(std::size_t end, std::string_view text) {
  bytes_.insert(end, text);
  marks_.insert(end, text.size(), kShown);
}

void EarlyBox::Showing(std::string_view now) {
  if (now == Shown()) return;
  // Only the real bytes stay, none of them shown; then what the box shows.
  std::string bytes;
  for (std::size_t i = 0; i < bytes_.size(); ++i)
    if ((marks_[i] & kReal) != 0) bytes += bytes_[i];
  bytes_ = std::move(bytes);
  marks_.assign(bytes_.size(), kReal);
  InsertShown(bytes_.size(), now);
}

std::string EarlyBox::Shown() const {
  std::string text;
  for (std::size_t i = 0; i < bytes_.size(); ++i)
    if ((marks_[i] & kShown) != 0) text += bytes_[i];
  return text;
}

}  // namespace vantrel::webview
