# ht_sources(VAR DIR...): every .cpp below the given folders, re-globbed at build time so
# that new files join their layer without editing the lists.
function(ht_sources out)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# ht_layer_includes(TARGET LAYER): the target sees, as its own include root, a folder that
# holds only its layer (`#include "LAYER/..."`); lower layers come with the targets it links.
# So a layer that includes a header of a layer it may not use fails to compile.
function(ht_layer_includes target layer)
  set(root ${PROJECT_BINARY_DIR}/include-roots/${layer})
  if(NOT EXISTS ${root}/${layer})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${layer} ${root}/${layer} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
