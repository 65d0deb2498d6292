#!/usr/bin/env bash
# Builds Vantrel and runs every test: the debug suite, the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer (leak detection on),
# clang-tidy, bounded fuzzing runs, the Windows build (plain C++ tests,
# shell backend and program) cross-compiled and run under Wine, the Debian
# package installed, started and removed, the Windows program's zip, and
# the page: built with Emscripten, the form's tests under Node, the page in
# Chromium, Firefox and WebKit, and its zip.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test

# Locales for the test that the number texts ignore the process locale.
for l in de_DE fr_FR; do
  locale -a 2>/dev/null | grep -qi "^$l.utf-\?8$" || localedef -i "$l" -f UTF-8 "$l.UTF-8" 2>/dev/null || true
done

step() { printf '\n=== %s\n' "$*"; }
# Runs a command with its output in a log: the lines that sum it up shown
# when it passes, the whole log when it fails.
logged() {  # log, summary pattern, command...
  local log=$1 summary=$2
  shift 2
  "$@" >"$log" 2>&1 || { cat "$log"; return 1; }
  grep -E "$summary" "$log" || true
}
ctest_summary='^[0-9]+% tests passed|^Total Test time'

step "formatting: every C and C++ file as .clang-format lays it out"
git ls-files -z -- '*.c' '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
echo "clean"

step "debug build and tests"
cmake --preset dev
cmake --build --preset dev
logged build/dev/ctest.log "$ctest_summary" ctest --preset dev

step "a whole session with the Orca screen reader, its speech logged"
bash tests/app/orca_test.sh build/dev/app/vantrel tests/support/plan_examples.h

step "clang-tidy"
run-clang-tidy -p build/dev -quiet "$PWD/(arith|window|shell|app|res|bench|tests|cli)/.*\.(c|cpp)$" \
  >build/dev/clang-tidy.log 2>&1 || { cat build/dev/clang-tidy.log; exit 1; }
echo "clean"

step "sanitizer build and tests"
cmake --preset asan
cmake --build --preset asan
logged build/asan/ctest.log "$ctest_summary" ctest --preset asan

step "fuzzing for ${FUZZ_SECONDS:-60} s: the number texts and the plan, the form against a model of its rules, vantrel-plan's batch reader"
cmake --preset fuzz
cmake --build --preset fuzz --target fuzz_arith fuzz_form fuzz_batch
mkdir -p build/fuzz/artifacts
# Each target from its seeds, in a fresh corpus, side by side.
fuzz() {  # name, fuzzer, seeds, max_len
  rm -rf "build/fuzz/$1-corpus" && mkdir -p "build/fuzz/$1-corpus"
  logged "build/fuzz/$1.log" '^(Done|stat::)' \
    "build/fuzz/$2" -max_total_time="${FUZZ_SECONDS:-60}" -max_len="$4" -print_final_stats=1 \
    -artifact_prefix=build/fuzz/artifacts/ "build/fuzz/$1-corpus" "$3" | sed "s/^/$1: /"
}
fuzz arith tests/arith/fuzz_arith tests/arith/fuzz_seeds 4096 &
fuzz form tests/window/fuzz_form tests/window/fuzz_form_seeds 4096 &
fuzz batch tests/cli/fuzz_batch tests/cli/fuzz_seeds 8192 &
for job in $(jobs -p); do wait "$job"; done
run-clang-tidy -p build/fuzz -quiet "$PWD/tests/(arith|window|cli)/fuzz_.*\.cpp$" \
  >build/fuzz/clang-tidy.log 2>&1 || { cat build/fuzz/clang-tidy.log; exit 1; }
echo "the fuzz targets: clang-tidy clean"

step "on Windows: the plain C++ tests, the form, the shell backend and the program, under Wine"
bash tests/shell/wine_test.sh

step "on Windows: vantrel-plan.exe under Wine, byte for byte as on Linux"
bash tests/cli/wine_plan_test.sh build/dev/cli/vantrel-plan

step "on Windows: the Win32 window driven with real keys and clicks, under Wine"
bash tests/window/win32/win32_test.sh build/windows-tests

step "clang-tidy on the Windows sources"
# clang for the mingw-w64 target, with a cross compiler's C++ library.
mingw_tidy_args() {  # compiler
  tidy_args=(-extra-arg=--target=x86_64-w64-mingw32)
  for dir in $(echo | "$1" -std=c++20 -xc++ -E -v - 2>&1 |
    sed -n 's|^ \(.*/include/c++.*\)$|\1|p'); do
    tidy_args+=(-extra-arg=-isystem"$dir")
  done
}
mingw_tidy_args x86_64-w64-mingw32-g++-win32
run-clang-tidy -p build/windows -quiet "${tidy_args[@]}" \
  "$PWD/(window/win32|app|cli|bench/win32)/.*\.cpp$|$PWD/shell/(browsercheck|windows)\.cpp$" \
  >build/windows/clang-tidy.log 2>&1 || { cat build/windows/clang-tidy.log; exit 1; }
# The Windows tests and drivers, from the build with GoogleTest (posix
# threads).
mingw_tidy_args x86_64-w64-mingw32-g++-posix
run-clang-tidy -j 8 -p build/windows-tests -quiet "${tidy_args[@]}" \
  "$PWD/tests/(window/win32|shell)/.*\.cpp$" \
  >build/windows-tests/clang-tidy.log 2>&1 || { cat build/windows-tests/clang-tidy.log; exit 1; }
echo "clean"

step "the Debian package: install, start, close, remove"
cmake --preset release -DVANTREL_TESTS=OFF -DVANTREL_BENCH=OFF
cmake --build --preset release
bash tests/packaging/package_test.sh build/release

step "the Windows program: a zip beside the Debian package"
version=$(sed -n 's/^project(Vantrel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
(cd build/windows && cpack --config CPackConfig.cmake -B package >/dev/null)
cp "build/windows/package/vantrel-$version-win64.zip" build/release/
contents=$(cmake -E tar tf "build/release/vantrel-$version-win64.zip" | sort)
echo "$contents"
# The guide in every language of the build's list, the default's without
# a code.
read -ra languages < <(sed -n 's/^set(VANTREL_LANGUAGES \(.*\))$/\1/p' cmake/VantrelLanguages.cmake)
guides=(guide.html)
for code in "${languages[@]:1}"; do guides+=("guide.$code.html"); done
diff <(echo "$contents") <(for file in README.txt "${guides[@]}" vantrel.exe vantrel-plan.exe; do
  echo "vantrel-$version-win64/$file"
done | sort)
ls -l "build/release/vantrel-$version-win64.zip"

step "the page: WebAssembly, the form's tests under Node, the page in Chromium, Firefox and WebKit"
cmake --preset web
cmake --build --preset web
ctest --preset web
# clang for the WebAssembly target, with Emscripten's C and C++ libraries.
sysroot=/usr/share/emscripten/cache/sysroot
run-clang-tidy -p build/web -quiet -extra-arg=--target=wasm32-unknown-emscripten \
  -extra-arg=--sysroot="$sysroot" -extra-arg=-isystem"$sysroot/include/compat" \
  "$PWD/(window/web/.*|shell/browser|app/main_web|arith/numtext|tests/web/.*)\.cpp$" \
  >build/web/clang-tidy.log 2>&1 || { cat build/web/clang-tidy.log; exit 1; }
bash tests/web/web_test.sh build/web
cp "build/web/vantrel-$version-web.zip" build/release/
ls -l "build/release/vantrel-$version-web.zip"

step "all tests passed"
