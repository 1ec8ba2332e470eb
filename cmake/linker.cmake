# lld, where the machine has it, links each of the game's programs four to five times faster than
# the system's default linker, and the game is linked into every test and fuzz program.
option(KUCHEH_LLD "Link with lld when it is installed" ON)
if(KUCHEH_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld KUCHEH_LLD_WORKS)
  if(KUCHEH_LLD_WORKS)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
