// The floor for vantrel-plan's batch benchmark: the least a program can do
// with the same input and a like output. It reads the three numbers of each
// line with strtod and writes twenty figures with printf("%.4f"), with
// stdio's own buffering: no rounding rule, no number texts, no checks.
// With --journal it reads the benchmark's journal instead (a header, then
// date, symbol, B, A, C and a quoted note) and writes the date, symbol and
// note before the figures and a position size for 1,000 at risk after
// them, as vantrel-plan does with pass-through columns and --risk-amount.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv) {
  const bool journal = argc > 1 && std::strcmp(argv[1], "--journal") == 0;
  char line[4096];
  if (journal && std::fgets(line, sizeof line, stdin) == nullptr) return 0;
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    char *p = line;
    char *end = nullptr;
    const char *date = p, *symbol = nullptr, *note = nullptr;
    double a = 0, b = 0, c = 0;
    if (journal) {
      p = std::strchr(p, ',');
      *p++ = '\0';
      symbol = p;
      p = std::strchr(p, ',');
      *p++ = '\0';
      b = std::strtod(p, &end);
      a = std::strtod(end + 1, &end);
      p = end + 1;
      c = std::strtod(p, &end);
      note = std::strchr(end, ',') + 1;
      note = std::strchr(note, '"') ? note : "";
      line[std::strcspn(line, "\n")] = '\0';
      char *stop = std::strchr(const_cast<char *>(note), '\n');
      if (stop) *stop = '\0';
    } else {
      a = std::strtod(p, &end);
      p = *end == ',' ? end + 1 : end;
      b = std::strtod(p, &end);
      p = *end == ',' ? end + 1 : end;
      c = std::strtod(p, &end);
    }
    const double move = b - a;
    const double trace1 = b - move * 0.382, trace2 = b - move * 0.618;
    if (end == p) c = trace1;
    const double targets[3] = {c + move * 0.618, c + move, c + move * 1.618};
    const double risk = trace1 - trace2;
    const double figures[20] = {a,
                                b,
                                c,
                                trace1,
                                trace2,
                                targets[0],
                                targets[1],
                                targets[2],
                                risk,
                                risk,
                                risk,
                                targets[0] - trace1,
                                targets[1] - trace1,
                                targets[2] - trace1,
                                (targets[0] - trace1) / risk,
                                (targets[1] - trace1) / risk,
                                (targets[2] - trace1) / risk,
                                (targets[0] - trace1) / risk > 2 ? 1.0 : 0.0,
                                (targets[1] - trace1) / risk > 2 ? 1.0 : 0.0,
                                (targets[2] - trace1) / risk > 2 ? 1.0 : 0.0};
    if (journal) std::printf("%s,%s,%s,", date, symbol, note);
    for (int i = 0; i < 20; ++i) std::printf(i == 0 ? "%.4f" : ",%.4f", figures[i]);
    if (journal) {
      const double size = risk == 0 ? 0 : std::floor(1000 / std::fabs(risk));
      std::printf(",%.0f,%.4f,%.4f,%.4f,%.4f", size, size * std::fabs(risk), size * figures[11],
                  size * figures[12], size * figures[13]);
    }
    std::printf("\n");
  }
  return 0;
}
