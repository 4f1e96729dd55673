# Adds every immediate child folder of DIR that has a CMakeLists.txt, in name order,
# so a new module or test suite joins the build by existing. NW_SKIP (a list of
# folder names) leaves some out, for building part of the tree.
set(NW_SKIP "" CACHE STRING "Folder names under platform/, tests/, bench/ and tools/ to leave out")
function(nw_add_children dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir} ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(child IN_LIST NW_SKIP)
      continue()
    endif()
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()
