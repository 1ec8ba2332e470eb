# Precompiled headers in the clang build: the standard library headers that most of the game's
# files include are parsed once for a program instead of once for each of its files, and so is
# GoogleTest for the test programs (a fifth of a test file's compile). SDL and nlohmann-json
# stay out: each is included by a handful of files behind src/platform/, and a larger
# precompiled header makes every other file slower to start.
# gcc 12 goes without: it saves there only a twentieth of a file's time, and in a file that uses
# a precompiled header it reports the standard library's own false -Warray-bounds warnings
# (std::string's operator+) as if they were the file's.
# KUCHEH_PRECOMPILED_HEADERS=OFF builds without them, which shows a file that forgets to include
# a standard header it uses.
option(KUCHEH_PRECOMPILED_HEADERS "Precompile the standard library and GoogleTest headers (clang)" ON)

set(KUCHEH_STANDARD_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <fstream> <functional> <map>
  <memory> <mutex> <optional> <set> <span> <string> <string_view> <system_error> <utility>
  <vector>)

# kucheh_precompile_headers(TARGET [HEADER...]): the standard headers above and the given ones.
function(kucheh_precompile_headers target)
  if(NOT KUCHEH_PRECOMPILED_HEADERS OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${KUCHEH_STANDARD_HEADERS} ${ARGN})
  # clang writes the headers' times into the precompiled header and refuses it once a header's
  # time has changed, as a checkout changes it without changing the header, when the
  # precompiled header comes back from the compiler cache.
  target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
endfunction()
