# Makes the page: the template with the program's script and the pictures
# put in, so that one file is the whole program.
# INSTALL names what the copy in site/ has besides: the manifest and the
# service worker, which are there.
#   cmake -DTEMPLATE=page.html -DSCRIPT=vantrel.js -DRES=<res folder> [-DINSTALL=install.html]
#         -DOUT=vantrel.html -P make_page.cmake
cmake_minimum_required(VERSION 3.25)
file(READ "${TEMPLATE}" page)
set(install "")
if(INSTALL)
  file(READ "${INSTALL}" install)
endif()
string(REPLACE "@INSTALL@" "${install}" page "${page}")
file(READ "${SCRIPT}" script)
if(script MATCHES "</script")
  message(FATAL_ERROR "${SCRIPT} cannot go inside a <script> element as it is")
endif()

function(base64 file out)
  execute_process(COMMAND base64 -w0 "${file}" OUTPUT_VARIABLE data RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "base64 ${file} failed")
  endif()
  set(${out} "${data}" PARENT_SCOPE)
endfunction()

foreach(pair ICON:icons/vantrel-64 LOGO1:web/logo@1x LOGO2:web/logo@2x BANNER1:web/banner@1x
        BANNER2:web/banner@2x HAND1:web/hand@1x HAND2:web/hand@2x)
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 key)
  list(GET pair 1 name)
  base64("${RES}/${name}.png" data)
  string(REPLACE "@${key}@" "${data}" page "${page}")
endforeach()
# The script last: it is not searched for the pictures' keys.
string(FIND "${page}" "@SCRIPT@" at)
string(SUBSTRING "${page}" 0 ${at} head)
math(EXPR rest "${at} + 8")
string(SUBSTRING "${page}" ${rest} -1 tail)
file(WRITE "${OUT}" "${head}${script}${tail}")
