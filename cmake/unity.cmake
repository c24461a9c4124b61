# Unity builds (-DNORVEX_UNITY=OFF to compile every file on its own while developing): with GCC
# much of a translation unit's time goes into parsing Qt, the standard library and nlohmann-json,
# instantiating their templates and writing their debug information, which a batch of files
# does once instead of once a file (docs/benchmarks.md, "Build"). Files must
# therefore not clash when batched: helpers in anonymous namespaces carry names of their own.
option(NORVEX_UNITY "Build the larger targets in batches of sources (unity build)" ON)
# Touching one file recompiles its whole batch: 8 keeps that rebuild under 30 s on 2 cores while
# the cold build shrinks the most (docs/benchmarks.md, "Build").
set(NORVEX_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity batch")

# A batch's compiler takes up to about 3 GB (docs/benchmarks.md, "Build"), so as many batches
# compile at once as there are 3 GB of memory, whatever parallelism the build is given: the
# README's build runs one job a core, and fifteen batches at once ran a 23 GB machine out of
# memory. Ninja only; other generators run what they are told.
cmake_host_system_information(RESULT NORVEX_MEMORY_MIB QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR NORVEX_BATCH_JOBS "${NORVEX_MEMORY_MIB} / 3072")
if(NORVEX_BATCH_JOBS LESS 1)
  set(NORVEX_BATCH_JOBS 1)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS norvex_batches=${NORVEX_BATCH_JOBS})

# `target` is compiled in batches when unity builds are on.
function(norvex_unity target)
  if(NORVEX_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
                                               UNITY_BUILD_BATCH_SIZE ${NORVEX_UNITY_BATCH_SIZE}
                                               JOB_POOL_COMPILE norvex_batches)
    # GCC warns when a class defined in an included file has a member of a type from an anonymous
    # namespace, as that class would break the one-definition rule if a header held it. In a
    # batch every source is an included file, so a source's own private classes would trip it;
    # the unbatched build (-DNORVEX_UNITY=OFF) still checks the headers.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()
