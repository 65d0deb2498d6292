# Makes the page from its template, in which make_form has written the form:
# the pictures, the program's script and the page's Content-Security-Policy
# put in, so that one file is the whole program. INSTALL names what the
# copy in site/ has besides: the manifest and the service worker, which are
# there. STATIC makes the same form with no script at all.
#   cmake -DTEMPLATE=page.html -DRES=<res folder> [-DSCRIPT=vantrel.js] [-DINSTALL=install.html]
#         [-DSTATIC=ON] -DOUT=vantrel.html -P make_page.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/VantrelLanguages.cmake")
file(READ "${TEMPLATE}" page)
set(install "")
set(program_hash "")
if(INSTALL)
  file(READ "${INSTALL}" install)
endif()
string(REPLACE "@INSTALL@" "${install}" page "${page}")

function(base64 file out)
  execute_process(COMMAND base64 -w0 "${file}" OUTPUT_VARIABLE data RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "base64 ${file} failed")
  endif()
  set(${out} "${data}" PARENT_SCOPE)
endfunction()

# The pictures. At 1x the logo and the banner are the JPEG files whose
# pixels the desktop windows show, decoded by the browser as by Qt; above
# 1x the same drawings as vector pictures, sharp at every scale. Those go
# in as text, which the server's compression takes as it takes the page
# (base64 of compressed data it cannot shrink), in a quoted url(), percent-
# encoded where a URL or the page's own search for its elements would trip
# on a character. The banner comes in the default language and, for a
# page in another, in that one (the rules make_form writes for each,
# @BANNER1_DE@ and @BANNER2_DE@ in German). The icon and the pointer are
# small PNGs.
set(in_base64 ICON:icons/vantrel-64.png LOGO1:logo.jpg BANNER1:banner.jpg HAND1:web/hand@1x.png
  HAND2:web/hand@2x.png)
set(as_text LOGO2:web/logo.svg BANNER2:web/banner.svg)
list(SUBLIST VANTREL_LANGUAGES 1 -1 others)
foreach(code IN LISTS others)
  string(TOUPPER "${code}" key)
  vantrel_file_in(${code} banner .jpg jpeg)
  vantrel_file_in(${code} web/banner .svg svg)
  list(APPEND in_base64 BANNER1_${key}:${jpeg})
  list(APPEND as_text BANNER2_${key}:${svg})
endforeach()
foreach(pair IN LISTS in_base64)
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 key)
  list(GET pair 1 name)
  base64("${RES}/${name}" data)
  string(REPLACE "@${key}@" "${data}" page "${page}")
endforeach()
foreach(pair IN LISTS as_text)
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 key)
  list(GET pair 1 name)
  file(READ "${RES}/${name}" svg)
  string(STRIP "${svg}" svg)
  foreach(escape "%:%25" "#:%23" "<:%3C" ">:%3E" "':%27")
    string(REPLACE ":" ";" escape "${escape}")
    list(GET escape 0 from)
    list(GET escape 1 to)
    string(REPLACE "${from}" "${to}" svg "${svg}")
  endforeach()
  string(REPLACE "@${key}@" "${svg}" page "${page}")
endforeach()
# A banner the form has a rule for, in a language the build does not list,
# is left out of the page.
string(REGEX MATCH "@BANNER[12]_[A-Z]+@" left "${page}")
if(left)
  message(FATAL_ERROR "${TEMPLATE} asks for ${left}: a language missing from VANTREL_LANGUAGES")
endif()

# A SHA-256 digest, given in hex, in base64 as a policy's hash source takes it.
function(hex_base64 hex out)
  set(digits "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  set(text "")
  string(APPEND hex "00")  # 32 bytes and a zero byte: 11 groups of three
  foreach(group RANGE 0 10)
    math(EXPR from "${group} * 6")
    string(SUBSTRING "${hex}" ${from} 6 bits)
    math(EXPR bits "0x${bits}")
    foreach(shift 18 12 6 0)
      math(EXPR digit "(${bits} >> ${shift}) & 63")
      string(SUBSTRING "${digits}" ${digit} 1 c)
      string(APPEND text "${c}")
    endforeach()
  endforeach()
  string(SUBSTRING "${text}" 0 43 text)
  set(${out} "${text}=" PARENT_SCOPE)
endfunction()

# Each element `tag` of the page, found by plain search (the script holds
# characters a pattern could trip on): the page without them in `without`,
# and their contents' SHA-256 digests, each as a policy's hash source, in
# `hashes`.
function(elements page tag without hashes)
  set(kept "")
  set(found "")
  set(rest "${page}")
  string(LENGTH "</${tag}>" close)
  while(TRUE)
    # The start tag, with or without attributes.
    string(REGEX MATCH "<${tag}[ >]" start "${rest}")
    if(NOT start)
      break()
    endif()
    string(FIND "${rest}" "${start}" at)
    string(SUBSTRING "${rest}" 0 ${at} before)
    string(APPEND kept "${before}")
    string(SUBSTRING "${rest}" ${at} -1 rest)
    string(FIND "${rest}" ">" at)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${rest}" ${at} -1 rest)
    string(FIND "${rest}" "</${tag}>" end)
    string(SUBSTRING "${rest}" 0 ${end} content)
    math(EXPR end "${end} + ${close}")
    string(SUBSTRING "${rest}" ${end} -1 rest)
    string(SHA256 hex "${content}")
    hex_base64(${hex} hash)
    string(APPEND found " 'sha256-${hash}'")
  endwhile()
  set(${without} "${kept}${rest}" PARENT_SCOPE)
  set(${hashes} "${found}" PARENT_SCOPE)
endfunction()

# The page's one program script, after the form. STATIC drops every script.
string(FIND "${page}" "@SCRIPT@" at)
string(SUBSTRING "${page}" 0 ${at} head)
math(EXPR rest "${at} + 8")
string(SUBSTRING "${page}" ${rest} -1 tail)
if(STATIC)
  elements("${head}@SCRIPT@${tail}" script page hashes)
else()
  # Gzipped and in base64: half the bytes for the browser to read before
  # its first paint. The page unpacks it and runs it as a script of its
  # own, allowed by its digest. The WebAssembly, which the script holds in
  # base64, is taken out of it and packed as bytes of its own, for the page
  # to hand the script unpacked: base64 in base64 packs a third worse.
  file(READ "${SCRIPT}" script)
  set(binary_at "wasmBinaryFile=\"data:application/octet-stream;base64,")
  string(FIND "${script}" "${binary_at}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${SCRIPT} holds no WebAssembly in base64")
  endif()
  string(LENGTH "${binary_at}" length)
  math(EXPR at "${at} + ${length}")
  string(SUBSTRING "${script}" 0 ${at} before)
  string(SUBSTRING "${script}" ${at} -1 rest)
  string(FIND "${rest}" "\"" end)
  string(SUBSTRING "${rest}" 0 ${end} binary)
  string(SUBSTRING "${rest}" ${end} -1 rest)
  set(script "${before}${rest}")
  file(WRITE "${OUT}.script" "${script}")
  file(WRITE "${OUT}.binary" "${binary}")
  execute_process(COMMAND sh -c "gzip -9 -n -c \"$1\" | base64 -w0" sh "${OUT}.script"
    OUTPUT_VARIABLE packed RESULT_VARIABLE failed)
  execute_process(COMMAND sh -c "base64 -d \"$1\" | gzip -9 -n -c | base64 -w0" sh "${OUT}.binary"
    OUTPUT_VARIABLE packed_binary RESULT_VARIABLE binary_failed)
  file(REMOVE "${OUT}.script" "${OUT}.binary")
  if(failed OR binary_failed)
    message(FATAL_ERROR "gzip ${SCRIPT} failed")
  endif()
  string(SHA256 hex "${script}")
  hex_base64(${hex} hash)
  set(program_hash " 'sha256-${hash}'")
  set(page "${head}${packed}${tail}")
  string(REPLACE "@BINARY@" "${packed_binary}" page "${page}")
endif()

# The policy: no connection anywhere, no plug-in, no code from outside;
# the page's own scripts and style sheet by their digests, the WebAssembly
# compiled from its script, pictures only from the page itself (and the
# installed site's folder).
elements("${page}" script unused script_hashes)
string(APPEND script_hashes "${program_hash}")
elements("${page}" style unused style_hashes)
# The installed site's pictures (the manifest's icons) come from its own
# folder.
set(own_images "")
if(INSTALL)
  set(own_images " 'self'")
endif()
set(csp "default-src 'none'; script-src${script_hashes} 'wasm-unsafe-eval'; style-src${style_hashes}; img-src data:${own_images}; manifest-src 'self'; worker-src 'self'; connect-src 'none'; object-src 'none'; base-uri 'none'; form-action 'none'")
string(REPLACE "@CSP@" "${csp}" page "${page}")
file(WRITE "${OUT}" "${page}")
