#!/usr/bin/env bash
# The Windows builds under Wine, in a throwaway prefix. The windows preset
# makes the program as shipped (mingw-w64's win32 thread model, static
# runtime, the user guide beside it); windows-tests (posix threads, for
# GoogleTest) the plain C++ tests (number texts, plan, form, browser check)
# and the shell backend's tests.
# Checked here: the program file's imports and version resource, the plain
# tests, the Windows shell backend against the real Shell32 (once with .htm,
# http and https associated with a recording program, once with none of
# them associated), and the banner of the program as shipped opening the
# guide beside it, also from folders whose names need percent-encoding or
# are in Cyrillic, Greek or Polish, nested or 250 characters long, with
# .htm and .html associated, .html only or .htm only; the guide's URLs,
# the backend with the recorder and the banner each under the Western,
# Russian and Greek ANSI code pages.
# Usage: tests/shell/wine_test.sh [--gtest_filter=...]
#   (the filter is handed to the shell backend's tests)
set -euo pipefail
gtest_args=("$@")
src=$(cd "$(dirname "$0")/../.." && pwd)
build=$src/build/windows tests_build=$src/build/windows-tests
work=$(mktemp -d)
. "$src/tests/support/wine_prefix.sh"
wine_prefix "$work"
mkdir -p "$work/rec"
. "$src/tests/app/xsession.sh"
trap 'wineserver -k >/dev/null 2>&1 || true; xsession_stop; rm -rf "$work"' EXIT
start=$(date +%s)

for preset in windows windows-tests; do
  (cd "$src" && cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j8)
done
for exe in "$tests_build/tests/shell/windows_backend_test.exe" "$build/app/vantrel.exe"; do
  if x86_64-w64-mingw32-objdump -p "$exe" | grep -qi 'DLL Name: shell32'; then
    echo "$exe: Shell32 is linked at build time; it must be looked up at run time" >&2
    exit 1
  fi
done

# The program file stands alone: 64-bit, under 1 MB, importing only
# Windows' own DLLs (no Qt, no libstdc++, libgcc or winpthread DLL), and
# none of the thread and clock controls a static winpthread brings along.
exe=$build/app/vantrel.exe
x86_64-w64-mingw32-objdump -f "$exe" | grep -q 'file format pei-x86-64' ||
  { echo "$exe is not a 64-bit Windows program" >&2; exit 1; }
size=$(stat -c %s "$exe")
[ "$size" -lt 1048576 ] || { echo "$exe is $size bytes, 1 MB or more" >&2; exit 1; }
x86_64-w64-mingw32-objdump -p "$exe" >"$work/imports.txt"
imports=$(sed -n 's/^\tDLL Name: //p' "$work/imports.txt" | tr 'a-z' 'A-Z' | sort)
for dll in $imports; do
  case $dll in
    KERNEL32.DLL | USER32.DLL | GDI32.DLL | MSIMG32.DLL | MSVCRT.DLL | OLE32.DLL | OLEAUT32.DLL) ;;
    *) echo "$exe imports $dll, which is not a Windows system DLL it may use" >&2; exit 1 ;;
  esac
done
for name in SetSystemTime SetThreadContext SuspendThread SetProcessAffinityMask; do
  if grep -qw "$name" "$work/imports.txt"; then
    echo "$exe imports $name: winpthread is linked in" >&2
    exit 1
  fi
done
# Windows 7 without its update KB2533623 lacks these, and refuses to start
# a program that imports any of them: the program looks them up.
for name in SetDefaultDllDirectories AddDllDirectory RemoveDllDirectory; do
  if grep -qw "$name" "$work/imports.txt"; then
    echo "$exe imports $name: Windows 7 without KB2533623 would not start it" >&2
    exit 1
  fi
done
echo "vantrel.exe: $size bytes, imports" $imports
wine wineboot -i >/dev/null 2>&1
echo "--- plain C++ tests under Wine"
ctest --test-dir "$tests_build" --output-on-failure --no-tests=error

echo "--- the version resource, as the file's properties show it"
notice=$(sed -n 's/^set(VANTREL_COPYRIGHT "\(.*\)")$/\1/p' "$src/CMakeLists.txt")
wine "$build/tests/shell/version_info.exe" "$(winepath -w "$exe")" LegalCopyright \
  ProductName FileVersion >"$work/version.txt" 2>&1 </dev/null || true
cat "$work/version.txt"
grep -qxF "LegalCopyright=$notice" "$work/version.txt" ||
  { echo "the version resource's LegalCopyright is not '$notice'" >&2; exit 1; }

cp "$build/tests/shell/recorder.exe" "$work/rec/"
recorder=$(winepath -w "$work/rec/recorder.exe")
records=$(winepath -w "$work/rec")
url='https://vantrel.example.com/learn?a=1&b=two%20words#more'
command="\"$recorder\" \"%1\""

# The Western, Russian and Greek ANSI code pages (1252, 1251, 1253): Wine
# takes the code page from the locale it starts a program in, and the
# encoding of file names from the same locale, which the C library must
# have (else no file name beyond ASCII can be made).
locales=(en_US.UTF-8 ru_RU.UTF-8 el_GR.UTF-8)
for l in "${locales[@]}"; do
  locale -a 2>/dev/null | grep -qi "^${l%.UTF-8}.utf-\?8$" || localedef -i "${l%.UTF-8}" -f UTF-8 "$l" ||
    { echo "the locale $l is missing, and localedef could not make it (as root it can)" >&2; exit 1; }
done

# The backend's GoogleTest program, in the locale $locale (the Western one
# by default); its exit code says whether every test passed. Extra
# arguments of this script (--gtest_filter=...) go to it.
backend() {  # registered | unregistered | urls, and that mode's arguments
  local status=0 exe=windows_backend_test${utf8:+_utf8}.exe
  LC_ALL=${locale:-en_US.UTF-8} wine "$tests_build/tests/shell/$exe" "${gtest_args[@]}" "$@" \
    >"$work/out.txt" 2>&1 </dev/null || status=$?
  tr -d '\r' <"$work/out.txt"
  [ "$status" -eq 0 ] || { echo "$exe $1 (${locale:-en_US.UTF-8}): exit status $status" >&2; exit 1; }
}

wine reg add 'HKCR\.htm' /ve /d VantrelTest.htm /f >/dev/null
wine reg add 'HKCR\VantrelTest.htm\shell\open\command' /ve /d "$command" /f >/dev/null
for scheme in http https; do
  wine reg add "HKCR\\$scheme" /v 'URL Protocol' /d '' /f >/dev/null
  wine reg add "HKCR\\$scheme\\shell\\open\\command" /ve /d "$command" /f >/dev/null
done
for locale in "${locales[@]}"; do
  echo "--- the user guide's file: URLs ($locale)"
  backend urls
done
echo "--- the same in the UTF-8 code page"
utf8=1 backend urls

for locale in "${locales[@]}"; do
  echo "--- Windows shell backend, associated with the recorder ($locale)"
  backend registered "$records" "$url"
done
unset locale

for key in '.htm' VantrelTest.htm http https; do
  wine reg delete "HKCR\\$key" /f >/dev/null 2>&1 || true
done
rm -f "$work"/rec/*.txt
echo "--- Windows shell backend, nothing associated"
backend unregistered "$records" "$url"

# The banner of the program as shipped, clicked by the Win32 window's
# driver: it opens guide.html beside vantrel.exe, also from folders whose
# names need percent-encoding or lie beyond the ANSI code page, with .htm
# and .html associated, with .html only, and with .htm only (then there is
# no browser for the guide), in each of the three code pages. Wine's
# desktop process started without an X server: a new one, with it.
wineserver -k >/dev/null 2>&1 || true
xsession_start
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
for locale in "${locales[@]}"; do
  echo "--- the banner of the program as shipped ($locale)"
  status=0
  LC_ALL=$locale timeout 300 wine "$tests_build/tests/window/win32/win32_driver.exe" \
    "${gtest_args[@]}" --guide "$(winepath -w "$exe")" "$recorder" \
    >"$work/out.txt" 2>"$work/err.txt" </dev/null || status=$?
  tr -d '\r' <"$work/out.txt"
  [ "$status" -eq 0 ] || {
    tr -d '\r' <"$work/err.txt" | tail -n 20 >&2
    echo "the banner ($locale): driver exit status $status" >&2
    exit 1
  }
done

echo "Windows stage: $(($(date +%s) - start)) s"
