// libFuzzer target: bytes as the input of vantrel-plan's batch reader.
// Byte 0 picks the mode, whether decimal commas are read and whether the
// position is sized, and the size of the pieces the input arrives in; the
// rest is the input, which may quote fields, use semicolons, name columns
// in a header or come as UTF-16. Checks that every line is accounted for
// (a row of output or a line of error, a header alone skipped), that
// every CSV row has the header's columns with numeric figures and a
// verdict, and that nothing crashes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "arith/numtext.h"
#include "arith/plan.h"

#include "cli/planio.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// Lines as the reader counts them: each LF, CR LF or lone CR ends one.
long CountLines(std::string_view text) {
  long lines = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    if (text[i] == '\n' || text[i] == '\r') ++lines;
  }
  return lines + (!text.empty() && text.back() != '\n' && text.back() != '\r' ? 1 : 0);
}

// The fields of one CSV line of the output, quotes undone.
std::vector<std::string> CsvFields(std::string_view line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  Require(!quoted);
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 1) return 0;
  vantrel::cli::PlanOptions options;
  options.format = vantrel::cli::Format::kCsv;
  options.mode = (data[0] & 1) != 0 ? 1 : 0;  // the 4- and the 2-decimal mode
  options.decimal_comma = (data[0] & 2) != 0;
  std::string reason;
  if ((data[0] & 4) != 0)
    options.size = vantrel::cli::MakeSizeRule("10000", "1%", "", "100000", "0.01", reason);
  constexpr std::size_t kPieces[] = {1, 2, 7, 64, 4095, 4097, 1 << 20};
  const std::size_t piece = kPieces[(data[0] >> 3) % std::size(kPieces)];
  const std::string_view input(reinterpret_cast<const char *>(data + 1), size - 1);

  vantrel::cli::TextSource in(input, piece);
  vantrel::cli::TextSink out_text, err_text;
  vantrel::cli::Output out(out_text, 256), err(err_text, 256);
  const auto result = vantrel::cli::RunBatch(in, out, err, "p", options);

  // The text as the reader saw it, for counting its lines.
  vantrel::cli::TextSource again(input);
  vantrel::cli::TextDecoder decoder(again);
  std::string decoded;
  char buffer[4096];
  for (long n; (n = decoder.Read(buffer, sizeof buffer)) > 0;)
    decoded.append(buffer, static_cast<std::size_t>(n));

  Require(!result.read_failed);
  if (result.header_failed) {
    Require(out_text.text.empty() && result.rows == 0);
    return 0;
  }
  Require(result.planned + result.refused == result.rows);
  const long lines = CountLines(decoded);
  Require(result.rows == lines || result.rows == lines - 1);
  const long errors = CountLines(err_text.text);
  Require(errors >= result.refused);  // and the warnings
  Require(CountLines(out_text.text) == result.planned + 1);

  // Each row: as many fields as the header, the plan's twenty texts numbers
  // but for the verdicts, after the columns passed through.
  std::string_view rows = out_text.text;
  const auto header = CsvFields(rows.substr(0, rows.find('\n')));
  const auto first =
      static_cast<std::size_t>(std::find(header.begin(), header.end(), "point_a") - header.begin());
  Require(first < header.size());
  rows.remove_prefix(rows.find('\n') + 1);
  while (!rows.empty()) {
    const auto row = CsvFields(rows.substr(0, rows.find('\n')));
    rows.remove_prefix(rows.find('\n') + 1);
    Require(row.size() == header.size());
    for (std::size_t i = 0; i < vantrel::kBoxCount; ++i) {
      const auto &text = row[first + i];
      if (i < vantrel::kYN1)
        Require(vantrel::IsNumericText(text));
      else
        Require(text == vantrel::kTrade || text == vantrel::kDontTrade);
    }
  }
  return 0;
}
