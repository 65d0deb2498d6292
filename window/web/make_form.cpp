// Writes the page's template with the form in it, made from the control
// table: run by the build, before the program's script goes in.
// Usage: make_form <page.html template> <out>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "window/web/markup.h"

int main(int argc, char **argv) {
  if (argc != 3) {
    std::cerr << "usage: make_form <template> <out>\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in && !in.eof()) {
    std::cerr << "make_form: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << vantrel::webview::FillTemplate(page);
  if (!out.flush()) {
    std::cerr << "make_form: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
