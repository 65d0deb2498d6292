// libFuzzer target: bytes as the input of vantrel-plan's batch reader.
// Byte 0 picks the mask and the size of the pieces the input arrives in;
// the rest is the input. Checks that every line is accounted for (a row of
// output or a line of error, the header alone skipped), that every CSV row
// has its 22 columns with numeric figures and a verdict, and that nothing
// crashes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "arith/numtext.h"
#include "arith/plan.h"

#include "cli/planio.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

long CountLines(std::string_view text) {
  const auto breaks = static_cast<long>(std::count(text.begin(), text.end(), '\n'));
  return breaks + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view mask = (data[0] & 1) != 0 ? vantrel::kMask2 : vantrel::kMask4;
  constexpr std::size_t kPieces[] = {1, 2, 7, 64, 4095, 4097, 1 << 20};
  const std::size_t piece = kPieces[(data[0] >> 1) % std::size(kPieces)];
  const std::string_view input(reinterpret_cast<const char *>(data + 1), size - 1);

  vantrel::cli::TextSource in(input, piece);
  vantrel::cli::TextSink out_text, err_text;
  vantrel::cli::Output out(out_text, 256), err(err_text, 256);
  const auto result = vantrel::cli::RunBatch(in, out, err, "p", mask, vantrel::cli::Format::kCsv);

  Require(!result.read_failed);
  Require(result.planned + result.refused == result.rows);
  const long lines = CountLines(input);
  Require(result.rows == lines || result.rows == lines - 1);
  Require(CountLines(err_text.text) == result.refused);
  Require(CountLines(out_text.text) == result.planned + 1);

  // Each row: its line number, the places, twenty texts of the plan.
  std::string_view rows = out_text.text;
  rows.remove_prefix(rows.find('\n') + 1);
  while (!rows.empty()) {
    const std::string_view row = rows.substr(0, rows.find('\n'));
    rows.remove_prefix(row.size() + 1);
    std::size_t column = 0;
    for (std::size_t at = 0;; ++column) {
      const auto comma = row.find(',', at);
      const std::string_view text = row.substr(at, comma - at);
      if (column >= 2 && column < 2 + vantrel::kYN1)
        Require(vantrel::IsNumericText(text));
      else if (column >= 2 + vantrel::kYN1)
        Require(text == vantrel::kTrade || text == vantrel::kDontTrade);
      if (comma == std::string_view::npos) break;
      at = comma + 1;
    }
    Require(column + 1 == 2 + vantrel::kBoxCount);
  }
  return 0;
}
