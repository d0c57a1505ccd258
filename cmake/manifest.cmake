# Gives a Windows program (or an object library of resources that programs link) its application
# manifest, embedded as resource 1 of type 24 (RT_MANIFEST):
#   brannoc_manifest(<target> <name> DPI <per-monitor|unaware|none> [COMMON_CONTROLS]
#                    [DESCRIPTION <text>])
# Every manifest names Windows 7 to 11 as supported and asks to run as invoked (no elevation).
# COMMON_CONTROLS binds the program to version 6 of the common controls (themed standard
# controls and dialogs). DPI says how the program draws:
#   per-monitor  it draws at each monitor's scale itself: per-monitor v2 on Windows 10 1703 and
#                later, per-monitor on 8.1, the system scale on 7 (the older dpiAware setting)
#   unaware      it draws in fixed pixels: Windows scales its windows (GDI text drawn sharp)
#   none         it shows no window: nothing said
function(brannoc_manifest target name)
  cmake_parse_arguments(PARSE_ARGV 2 arg "COMMON_CONTROLS" "DPI;DESCRIPTION" "")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_DPI)
    message(FATAL_ERROR "brannoc_manifest(${target}): DPI <per-monitor|unaware|none> is required")
  endif()
  set(MANIFEST_FILE ${name})
  set(MANIFEST_IDENTITY "${BRANNOC_PUBLISHER}.${BRANNOC_PACKAGE_NAME}.${name}")
  set(MANIFEST_VERSION
      "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(MANIFEST_ARCH amd64)
  else()
    set(MANIFEST_ARCH x86)
  endif()
  set(MANIFEST_DESCRIPTION "${arg_DESCRIPTION}")
  set(MANIFEST_COMMON_CONTROLS "")
  if(arg_COMMON_CONTROLS)
    string(CONCAT MANIFEST_COMMON_CONTROLS
           "  <dependency>\n"
           "    <dependentAssembly>\n"
           "      <assemblyIdentity type=\"win32\" name=\"Microsoft.Windows.Common-Controls\""
           " version=\"6.0.0.0\"\n"
           "                        processorArchitecture=\"${MANIFEST_ARCH}\""
           " publicKeyToken=\"6595b64144ccf1df\" language=\"*\"/>\n"
           "    </dependentAssembly>\n"
           "  </dependency>\n")
  endif()
  set(settings_2005 "xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\"")
  set(settings_2016 "xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\"")
  set(settings_2017 "xmlns=\"http://schemas.microsoft.com/SMI/2017/WindowsSettings\"")
  if(arg_DPI STREQUAL "per-monitor")
    string(CONCAT MANIFEST_DPI
           "  <application xmlns=\"urn:schemas-microsoft-com:asm.v3\">\n"
           "    <windowsSettings>\n"
           "      <dpiAware ${settings_2005}>true/pm</dpiAware>\n"
           "      <dpiAwareness ${settings_2016}>PerMonitorV2, PerMonitor</dpiAwareness>\n"
           "    </windowsSettings>\n"
           "  </application>\n")
  elseif(arg_DPI STREQUAL "unaware")
    string(CONCAT MANIFEST_DPI
           "  <application xmlns=\"urn:schemas-microsoft-com:asm.v3\">\n"
           "    <windowsSettings>\n"
           "      <dpiAware ${settings_2005}>false</dpiAware>\n"
           "      <gdiScaling ${settings_2017}>true</gdiScaling>\n"
           "    </windowsSettings>\n"
           "  </application>\n")
  elseif(arg_DPI STREQUAL "none")
    set(MANIFEST_DPI "")
  else()
    message(FATAL_ERROR "brannoc_manifest(${target}): DPI is per-monitor, unaware or none")
  endif()
  set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${name}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/app.manifest.in ${manifest} @ONLY)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${name}_manifest.rc)
  # Written only when it changes, so that a new configure compiles nothing again.
  file(CONFIGURE OUTPUT ${rc}
       CONTENT "// Made by brannoc_manifest (cmake/manifest.cmake).\n1 24 \"${manifest}\"\n")
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${manifest})
  target_sources(${target} PRIVATE ${rc})
endfunction()
