# Turns raw pixels, little-endian 32-bit words, into the body of a
# std::uint32_t array initialiser, eight words a line:
#   cmake -DIN=<pixels.argb> -DOUT=<pixels.inc> -P argb_words.cmake
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR partial "${digits} % 8")
if(digits EQUAL 0 OR NOT partial EQUAL 0)
  message(FATAL_ERROR "${IN}: not a whole number of 32-bit words")
endif()
string(REGEX REPLACE "(..)(..)(..)(..)" "0x\\4\\3\\2\\1," words "${hex}")
string(REPEAT "0x........," 8 line)
string(REGEX REPLACE "(${line})" "\\1\n" words "${words}")
file(WRITE "${OUT}" "${words}")
