# The program's own modules (sound, calendar files, settings store, Wayland attention) are loaded by their paths,
# beside the program in the build tree and installed in the multiarch library folder where the system has one, so that
# no tool takes them for shared libraries that the linker's cache must know (a package would
# otherwise call ldconfig for them).
if(CMAKE_LIBRARY_ARCHITECTURE AND CMAKE_INSTALL_LIBDIR STREQUAL "lib")
  set(CHIMERON_MODULE_DIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/chimeron)
else()
  set(CHIMERON_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/chimeron)
endif()

# chimeron_modules_beside(<target>): a test or benchmark program that runs the calendar commands
# finds the modules beside itself, as the program does: links to the ones the build puts beside
# the program.
function(chimeron_modules_beside target)
  add_dependencies(${target} chimeron_audio chimeron_calendar_module chimeron_settings_module
                   chimeron_wayland_module)
  get_target_property(folder ${target} BINARY_DIR)
  foreach(module chimeron-audio.so chimeron-calendar.so chimeron-settings.so chimeron-wayland.so)
    file(CREATE_LINK ${CMAKE_BINARY_DIR}/${module} ${folder}/${module} SYMBOLIC)
  endforeach()
endfunction()
