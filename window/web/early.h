#pragma once
// A value box's text as the user edited it before the program took the
// page over, and as the program replays those edits one by one, each
// judged by the change rule as it comes. The browser kept the edits in the
// box's real text; the replay's text can differ from it: a byte that the
// rule emptied is in the real text but no longer shown, and a paste that
// the form took otherwise than the browser did (up to its first line
// break) puts bytes in that the real text lacks. An edit, found on the
// real text, lands on the replay's text where its bytes are. Plain C++,
// byte by byte in UTF-8: the view replays through the form.

#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel::webview {

class EarlyBox {
 public:
  // The real text's bytes [from, to) replaced by `text`.
  struct Edit {
    std::size_t from;
    std::size_t to;
    std::string text;
  };
  // Where an edit landed: the replay's bytes [shown_from, shown_to) it
  // replaced (in the replay's text before it), and where the bytes it put
  // in end, for InsertShown.
  struct Landing {
    std::size_t shown_from;
    std::size_t shown_to;
    std::size_t end;
  };

  // The edit that left the real text as `after`, with the caret at byte
  // `caret` (where a browser leaves it: after what was put in).
  Edit EditTo(std::string_view after, std::size_t caret) const;
  // Makes the edit on the real text; what it puts in is shown too when
  // `shown`.
  Landing Apply(const Edit &edit, bool shown);
  // Bytes shown but not in the real text, put in where an edit ended.
  void InsertShown(std::size_t end, std::string_view text);
  // Takes what the box now shows after a step of the replay: the text the
  // step expected, or another one (an emptied box), from which nothing of
  // the real text is shown any more.
  void Showing(std::string_view now);

  std::string Shown() const;
  const std::string &Real() const { return real_; }

 private:
  // What each byte of bytes_ is, in marks_: in the real text, shown, or
  // both.
  static constexpr char kReal = 1;
  static constexpr char kShown = 2;
  // The index in bytes_ of the real text's byte `at`, or bytes_.size().
  std::size_t IndexOfReal(std::size_t at) const;

  std::string bytes_;
  std::string marks_;
  std::string real_;
};

}  // namespace vantrel::webview
