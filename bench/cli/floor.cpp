// The floor for vantrel-plan's batch benchmark: the least a program can do
// with the same input and a like output. It reads the three numbers of each
// line with strtod and writes twenty figures with printf("%.4f"), with
// stdio's own buffering: no rounding rule, no number texts, no checks.
#include <cstdio>
#include <cstdlib>

int main() {
  char line[4096];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    char *p = line;
    char *end = nullptr;
    const double a = std::strtod(p, &end);
    p = *end == ',' ? end + 1 : end;
    const double b = std::strtod(p, &end);
    p = *end == ',' ? end + 1 : end;
    double c = std::strtod(p, &end);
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
    for (int i = 0; i < 20; ++i) std::printf(i == 0 ? "%.4f" : ",%.4f", figures[i]);
    std::printf("\n");
  }
  return 0;
}
