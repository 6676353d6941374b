# The layers of the source tree (README: "Folders and layers") are libraries. Each has an include
# root in the build folder holding a link to its own source folder only, and hands that root on to
# whatever links it; a layer links the one below it. So a file sees the headers of its own layer and
# of every layer beneath it, and an include of a layer above names a file the compiler cannot find.

# Makes the include root of <folder>, with <folder> its only entry, and returns its path in <out>.
function(chimeron_layer_root folder out)
  set(root ${CMAKE_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# chimeron_layer(<target> <folder> [<layer below>]): the static library of one layer.
function(chimeron_layer target folder)
  chimeron_layer_root(${folder} root)
  add_library(${target} STATIC)
  target_include_directories(${target} PUBLIC ${root})
  if(ARGC GREATER 2)
    target_link_libraries(${target} PUBLIC ${ARGV2})
  endif()
endfunction()

# chimeron_upward_include_test(<target> <folder above>): a test that a file compiled as part of
# <target>'s layer, including a header of the folder of a layer above it, fails to compile because the
# header is not found. The probe is built only by the test.
function(chimeron_upward_include_test target folder)
  file(GLOB headers RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  list(GET headers 0 header)
  set(probe ${target}_upward_include_probe)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/layer_probes/${probe}.cpp CONTENT "#include \"${header}\"\n")
  add_library(${probe} OBJECT EXCLUDE_FROM_ALL ${CMAKE_BINARY_DIR}/layer_probes/${probe}.cpp)
  target_link_libraries(${probe} PRIVATE ${target})
  string(REPLACE "." "\\." header_pattern ${header})
  set(test structure.upward_include.${target})
  add_test(NAME ${test} COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${probe})
  # Only the missing header passes: a probe failing for any other reason fails the test.
  set_tests_properties(${test} PROPERTIES PASS_REGULAR_EXPRESSION "${header_pattern}: No such file or directory"
                       RESOURCE_LOCK build_tree)
endfunction()
