# The release's names and its one version number (project(... VERSION ...) in the top
# CMakeLists.txt), shared by the programs' version resources and the installer.
set(BRANNOC_PRODUCT "Brannoc 2")
set(BRANNOC_PUBLISHER "Zolvan")
# The installer is <package name>-<version>-setup.exe.
set(BRANNOC_PACKAGE_NAME brannoc2)

# Gives a Windows program its version resource: file and product version are the project's, the
# description is the program's own. Use: brannoc_version_resource(pindle "Brannoc 2 tray agent")
function(brannoc_version_resource target description)
  set(VERSION_NAME ${target})
  set(VERSION_FILE ${target}.exe)
  set(VERSION_DESCRIPTION "${description}")
  set(VERSION_COMMAS
      "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
