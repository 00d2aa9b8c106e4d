# The layers of src/ as targets: bv_layer makes one target of one or more folders, and
# bv_check_layers stops the configure when a source under src/ belongs to none.
#
# How a forbidden include fails to compile: no target is given src/ as an include folder.
# Each target's headers are staged as symbolic links in a folder of its own in the build tree,
# layers/<target>/<folder>/<Header>.h, and that folder is the target's PUBLIC include folder.
# So "locations/widgets/LocationForm.h" is found only by a target that links
# bv_locations_widgets, directly or PUBLIC through another target; for any other target the
# include names no file and the compile stops there. The link lines are therefore the
# dependency graph: PUBLIC where a target's headers include the other's, PRIVATE where only its
# .cpp files do. Includes are written from src/ ("data/Storage.h"): an include relative to the
# including file ("widgets/X.h", "../x/Y.h") would reach past the staging, and
# tests/layering.sh refuses it.
#
# The folders are globbed with CONFIGURE_DEPENDS and the links are made afresh at every
# configure, so a new file lands in its folder's target on the next build. A folder with only
# headers (or none yet) makes an INTERFACE target with the same include folder and PUBLIC
# links.
#
# The storage engine's header, <sqlite3.h>, is for src/data alone: every other target has a
# folder of guards ahead of its include path whose sqlite3.h stops the compile.

set(BV_SRC ${CMAKE_SOURCE_DIR}/src)
set(BV_STAGE ${CMAKE_BINARY_DIR}/layers)
set(BV_GUARDS ${CMAKE_BINARY_DIR}/layer-guards)
file(REMOVE_RECURSE ${BV_STAGE})
set_property(GLOBAL PROPERTY BV_CLAIMED "")
file(WRITE ${BV_GUARDS}/sqlite3.h
  "// Made by cmake/Layers.cmake: the storage engine's header outside src/data.\n"
  "#error \"<sqlite3.h> is for src/data only: use data/Statement.h and data/Storage.h\"\n")

# bv_layer(NAME FOLDERS folder... [INCLUDE regex] [EXCLUDE regex] [PUBLIC dep...]
#          [PRIVATE dep...])
# FOLDERS are relative to src/ and taken without their subfolders. INCLUDE / EXCLUDE pick files
# of the folders by name (src/app holds two targets).
function(bv_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 L "" "INCLUDE;EXCLUDE" "FOLDERS;PUBLIC;PRIVATE")
  set(sources)
  set(compiled OFF)
  foreach(folder ${L_FOLDERS})
    file(GLOB files CONFIGURE_DEPENDS ${BV_SRC}/${folder}/*.cpp ${BV_SRC}/${folder}/*.h)
    file(MAKE_DIRECTORY ${BV_STAGE}/${name}/${folder})
    foreach(f ${files})
      get_filename_component(n ${f} NAME)
      if(L_INCLUDE AND NOT n MATCHES "${L_INCLUDE}")
        continue()
      endif()
      if(L_EXCLUDE AND n MATCHES "${L_EXCLUDE}")
        continue()
      endif()
      list(APPEND sources ${f})
      set_property(GLOBAL APPEND PROPERTY BV_CLAIMED ${f})
      if(n MATCHES "\\.h$")
        file(CREATE_LINK ${f} ${BV_STAGE}/${name}/${folder}/${n} SYMBOLIC)
      else()
        set(compiled ON)
      endif()
    endforeach()
  endforeach()
  if(compiled)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${BV_STAGE}/${name})
    if(NOT name STREQUAL "bv_data")
      target_include_directories(${name} BEFORE PRIVATE ${BV_GUARDS})
    endif()
    target_link_libraries(${name} PUBLIC ${L_PUBLIC} PRIVATE ${L_PRIVATE} bv_warnings)
  else()
    add_library(${name} INTERFACE ${sources})
    target_include_directories(${name} INTERFACE ${BV_STAGE}/${name})
    target_link_libraries(${name} INTERFACE ${L_PUBLIC})
  endif()
endfunction()

function(bv_check_layers)
  get_property(claimed GLOBAL PROPERTY BV_CLAIMED)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${BV_SRC}/*.cpp ${BV_SRC}/*.h)
  set(loose)
  foreach(f ${all})
    if(NOT f IN_LIST claimed)
      file(RELATIVE_PATH r ${CMAKE_SOURCE_DIR} ${f})
      list(APPEND loose ${r})
    endif()
  endforeach()
  if(loose)
    list(JOIN loose "\n  " text)
    message(FATAL_ERROR "Sources in a folder that no target takes (give the folder a bv_layer "
      "line in CMakeLists.txt with the targets it may use):\n  ${text}")
  endif()
endfunction()
