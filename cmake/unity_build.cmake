# Unity builds: the game's library and the test programs compile their files in batches, each
# batch one compiler run over several files, so that the headers every file includes (the
# standard library, the engine's, GoogleTest) are read and their templates made once a batch
# instead of once a file. That takes three fifths (clang's sanitizer build) to three quarters
# (gcc's release build) off the processor time of a build from scratch, which is what a new CI
# machine does. New files join a batch without any list to edit; the price is that
# names in a file's anonymous namespace must not be used by another file of the same target
# (the batch shows the clash as a redefinition), and that a change to one file recompiles its
# batch. KUCHEH_UNITY_BUILD=OFF compiles each file on its own.
option(KUCHEH_UNITY_BUILD "Compile the library and the test programs in batches of files" ON)
set(KUCHEH_UNITY_BATCH_SIZE 16 CACHE STRING "Files in one batch of a unity build")

# kucheh_unity_build(TARGET...)
function(kucheh_unity_build)
  if(NOT KUCHEH_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${ARGN} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KUCHEH_UNITY_BATCH_SIZE})
endfunction()

# gcc takes a type from a file's anonymous namespace, once that file is included in a batch, for
# one in a header, and warns that a type using it has no linkage, which holds for every batch.
if(KUCHEH_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-subobject-linkage)
endif()
