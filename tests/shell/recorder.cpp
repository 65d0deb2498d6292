// Stands in for a browser in the Windows backend's tests: writes the one
// argument it was started with into a file next to itself.
#include <cstdio>
#include <string>
#include <windows.h>

int main(int argc, char **argv) {
  if (argc < 2) return 1;
  char self[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string folder(self, n);
  folder.erase(folder.find_last_of('\\') + 1);
  const std::string name = folder + "record-" + std::to_string(GetCurrentProcessId()) + "-" +
                           std::to_string(GetTickCount64());
  FILE *f = std::fopen((name + ".part").c_str(), "wb");
  if (!f) return 1;
  std::fputs(argv[1], f);
  std::fclose(f);
  return MoveFileA((name + ".part").c_str(), (name + ".txt").c_str()) ? 0 : 1;
}
