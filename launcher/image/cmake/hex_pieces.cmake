# Writes HEADER: the bytes of IMAGE as upper-case hex digits in pieces of 32
# digits, the last piece holding what is left (cmake -P).
file(READ "${IMAGE}" hex HEX)
string(TOUPPER "${hex}" hex)
string(LENGTH "${hex}" digits)
set(piece_digits 32)
math(EXPR count "(${digits} + ${piece_digits} - 1) / ${piece_digits}")

set(body "")
set(at 0)
while(at LESS digits)
  string(SUBSTRING "${hex}" ${at} ${piece_digits} piece)
  string(APPEND body "    \"${piece}\",\n")
  math(EXPR at "${at} + ${piece_digits}")
endwhile()

file(WRITE "${HEADER}.part"
"// Generated from TAVLOOP.COM at build time; do not edit.
#pragma once
namespace launcher_image {
inline constexpr int kPieceCount = ${count};
inline constexpr const char* kPieces[kPieceCount] = {
${body}};
}  // namespace launcher_image
")
file(RENAME "${HEADER}.part" "${HEADER}")
