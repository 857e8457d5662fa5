# What the suite's libraries publish: a library offers its headers through its
# own folder of links in the build tree (include/<library>), never a folder of
# the source tree, which would let any file include any header of it.

# The targets defined in dir and the folders below it, the tests' folder left out
# (test programs and their fixtures may see the whole tree).
function(layering_library_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    if(NOT subdir STREQUAL "${PROJECT_SOURCE_DIR}/tests")
      layering_library_targets(${subdir} more)
      list(APPEND targets ${more})
    endif()
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Each "target -> folder" where one of targets publishes a folder of the source tree.
function(layering_source_folders_published targets out)
  set(found)
  foreach(target IN LISTS targets)
    get_target_property(folders ${target} INTERFACE_INCLUDE_DIRECTORIES)
    if(NOT folders)
      continue()
    endif()
    foreach(folder IN LISTS folders)
      string(FIND "${folder}/" "${PROJECT_SOURCE_DIR}/" in_source)
      string(FIND "${folder}/" "${PROJECT_BINARY_DIR}/" in_build)
      if(in_source EQUAL 0 AND NOT in_build EQUAL 0)
        list(APPEND found "${target} -> ${folder}")
      endif()
    endforeach()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
