#include "window/web/early.h"

#include <algorithm>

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
  for (std::size_t i = 0; i < bytes_.size(); ++i)
    if (bytes_[i].real && seen++ == at) return i;
  return bytes_.size();
}

EarlyBox::Landing EarlyBox::Apply(const Edit &edit, bool shown) {
  // Bytes shown but not real that lie between two replaced ones go with
  // them; those at either end stay.
  const std::size_t first = IndexOfReal(edit.from);
  const std::size_t last = edit.to > edit.from ? IndexOfReal(edit.to - 1) + 1 : first;
  const auto shown_in = [this](std::size_t from, std::size_t to) {
    return static_cast<std::size_t>(std::count_if(
        bytes_.begin() + static_cast<std::ptrdiff_t>(from),
        bytes_.begin() + static_cast<std::ptrdiff_t>(to), [](const Byte &b) { return b.shown; }));
  };
  const std::size_t shown_from = shown_in(0, first);
  const Landing landing{shown_from, shown_from + shown_in(first, last), first + edit.text.size()};
  bytes_.erase(bytes_.begin() + static_cast<std::ptrdiff_t>(first),
               bytes_.begin() + static_cast<std::ptrdiff_t>(last));
  std::vector<Byte> put;
  for (char c : edit.text) put.push_back({c, true, shown});
  bytes_.insert(bytes_.begin() + static_cast<std::ptrdiff_t>(first), put.begin(), put.end());
  real_.replace(edit.from, edit.to - edit.from, edit.text);
  return landing;
}

void EarlyBox::InsertShown(std::size_t end, std::string_view text) {
  std::vector<Byte> put;
  for (char c : text) put.push_back({c, false, true});
  bytes_.insert(bytes_.begin() + static_cast<std::ptrdiff_t>(end), put.begin(), put.end());
}

void EarlyBox::Showing(std::string_view now) {
  if (now == Shown()) return;
  std::erase_if(bytes_, [](const Byte &b) { return !b.real; });
  for (Byte &b : bytes_) b.shown = false;
  InsertShown(bytes_.size(), now);
}

std::string EarlyBox::Shown() const {
  std::string text;
  for (const Byte &b : bytes_)
    if (b.shown) text += b.value;
  return text;
}

}  // namespace vantrel::webview
