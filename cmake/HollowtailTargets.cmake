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
