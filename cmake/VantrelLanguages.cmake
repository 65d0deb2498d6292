# The program's languages, by their codes, English first: the default,
# whose files carry no code ("guide.html"; "guide.de.html" in German). The
# same list, in the same order, as texts::kLanguages (window/texts.h),
# whose texts.cpp does not compile where the two differ. A language's
# files follow from it: its guide, docs/guide.<code>.html, copied beside
# the program and the page, and its banner, res/banner.<code>.jpg and the
# rest that res/draw_pictures draws, compiled into the program and put
# into the page.
set(VANTREL_LANGUAGES en de)

# `out` set to the name of a file in language `code`: `stem`, ".<code>" in
# any but the default language, then `rest` (as texts::FileIn names it).
function(vantrel_file_in code stem rest out)
  list(GET VANTREL_LANGUAGES 0 default)
  if(code STREQUAL default)
    set(${out} "${stem}${rest}" PARENT_SCOPE)
  else()
    set(${out} "${stem}.${code}${rest}" PARENT_SCOPE)
  endif()
endfunction()

# `out` set to the file `stem``rest` in every language, each under `dir`.
function(vantrel_files_in_every_language dir stem rest out)
  set(files)
  foreach(code IN LISTS VANTREL_LANGUAGES)
    vantrel_file_in(${code} "${stem}" "${rest}" name)
    list(APPEND files "${dir}${name}")
  endforeach()
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

# The user guides, one in each language, as the banner opens them.
get_filename_component(vantrel_docs "${CMAKE_CURRENT_LIST_DIR}/../docs" ABSOLUTE)
vantrel_files_in_every_language("${vantrel_docs}/" guide .html VANTREL_GUIDES)
