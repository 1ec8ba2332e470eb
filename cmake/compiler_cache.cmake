# ccache in front of the compiler, when the machine has it and its cache folder can be written.
# The cache lives in ccache's own folder outside the checkout (CCACHE_DIR, or ~/.cache/ccache),
# so a rebuild after a rebase, a branch switch or a removed build folder takes back what was
# compiled before. Depend mode reads the include list from the compiler's own dependency file
# instead of running the preprocessor first, so a file that is not in the cache (every file on a
# new machine) costs no more than compiling it. Without ccache, or with KUCHEH_CCACHE=OFF, the
# compiler runs as it is.
option(KUCHEH_CCACHE "Compile through ccache when it is installed" ON)
find_program(KUCHEH_CCACHE_PROGRAM ccache)
mark_as_advanced(KUCHEH_CCACHE_PROGRAM)

set(KUCHEH_CCACHE_USED OFF)
if(KUCHEH_CCACHE AND KUCHEH_CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  execute_process(COMMAND ${KUCHEH_CCACHE_PROGRAM} --get-config cache_dir
                  OUTPUT_VARIABLE kucheh_ccache_dir OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE kucheh_ccache_found ERROR_QUIET)
  # A cache that cannot be written (a read-only home, say) would fail every compile: the build
  # then goes without one.
  if(kucheh_ccache_found EQUAL 0 AND kucheh_ccache_dir)
    execute_process(COMMAND sh -c "mkdir -p \"$1\" && test -w \"$1\"" sh "${kucheh_ccache_dir}"
                    RESULT_VARIABLE kucheh_ccache_writable OUTPUT_QUIET ERROR_QUIET)
    if(kucheh_ccache_writable EQUAL 0)
      set(KUCHEH_CCACHE_USED ON)
    endif()
  endif()
endif()

if(KUCHEH_CCACHE_USED)
  # pch_defines and time_macros let objects built with a precompiled header come from the
  # cache. The settings go with each compile, so that they hold for this build and leave the
  # machine's ccache configuration alone.
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_DEPEND=1 CCACHE_SLOPPINESS=pch_defines,time_macros ${KUCHEH_CCACHE_PROGRAM})
  message(STATUS "Compiler cache: ccache, in ${kucheh_ccache_dir}")
else()
  message(STATUS "Compiler cache: none")
endif()
