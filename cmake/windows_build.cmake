# What the Windows build finds instead of Linux's packages (scripts/package-windows
# configures it with cmake/mingw-w64-x86_64.cmake). The libraries are static,
# built from Debian's sources into QUORVEL_WINDOWS_PREFIX by scripts/setup-windows,
# and they and the C and C++ runtimes are linked into the programs, so these
# import only the DLLs every Windows has. The resources and the dialog's art
# are drawn by the Linux build's tools (QUORVEL_NATIVE_BUILD), which need
# cairo and fontconfig; they are the same files on both systems.
set(QUORVEL_WINDOWS_PREFIX "$ENV{QUORVEL_WINDOWS_PREFIX}" CACHE PATH "The Windows libraries (scripts/setup-windows)")
set(QUORVEL_NATIVE_BUILD "" CACHE PATH "The Linux build whose tools drew the resources and the dialog's art")
if(NOT QUORVEL_WINDOWS_PREFIX OR NOT QUORVEL_NATIVE_BUILD)
  message(FATAL_ERROR "the Windows build needs QUORVEL_WINDOWS_PREFIX and QUORVEL_NATIVE_BUILD: use scripts/package-windows")
endif()

set(ENV{PKG_CONFIG_LIBDIR} "${QUORVEL_WINDOWS_PREFIX}/lib/pkgconfig:/usr/${MINGW_TRIPLET}/lib/pkgconfig")
find_package(PkgConfig REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
enable_language(RC)

# The programs have their own main(): SDL's WinMain wrapper, and the -mwindows
# it asks for, stay out (quorvel.exe is a window program by its target
# property, quorvel-render.exe a console one). The sysroot's own include
# folder stays the compiler's system folder.
function(windows_library name)
  foreach(what cflags libs)
    execute_process(COMMAND ${PKG_CONFIG_EXECUTABLE} --static --${what} ${ARGN}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "pkg-config finds no ${ARGN} in ${QUORVEL_WINDOWS_PREFIX}: run scripts/setup-windows")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(REMOVE_ITEM flags -Dmain=SDL_main -lmingw32 -mwindows -lSDL2main -I/usr/${MINGW_TRIPLET}/include)
    set(${what} ${flags})
  endforeach()
  add_library(PkgConfig::${name} INTERFACE IMPORTED)
  set_target_properties(PkgConfig::${name} PROPERTIES INTERFACE_COMPILE_OPTIONS "${cflags}"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

# SDL2_image installs no pkg-config file of its own; its codecs follow it.
windows_library(SDL2_BASE sdl2)
windows_library(PICTURE_CODECS libjpeg libpng16)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES INTERFACE_LINK_LIBRARIES
  "${QUORVEL_WINDOWS_PREFIX}/lib/libSDL2_image.a;PkgConfig::PICTURE_CODECS;PkgConfig::SDL2_BASE")
windows_library(OPENMPT libopenmpt)
windows_library(KISSFFT kissfft-float)
windows_library(PNG libpng16)
# M_PI is in <cmath> only when asked for; printf and its kin are the C
# standard's (%zu, %lld), as with glibc, rather than the old system library's.
add_compile_definitions(SDL_MAIN_HANDLED _USE_MATH_DEFINES __USE_MINGW_ANSI_STDIO=1)
add_link_options(-static)

set(PROGRAM_ART_SOURCE ${QUORVEL_NATIVE_BUILD}/generated/program_art_pixels.cpp)
set(PROGRAM_ART_FOLDER ${QUORVEL_NATIVE_BUILD}/generated)

# The resources beside the programs, as the Linux build has them.
set(RESOURCES_STAMP ${CMAKE_BINARY_DIR}/resources/.generated)
add_custom_command(
  OUTPUT ${RESOURCES_STAMP}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${QUORVEL_NATIVE_BUILD}/resources ${CMAKE_BINARY_DIR}/resources
  DEPENDS ${QUORVEL_NATIVE_BUILD}/resources/.generated
  COMMENT "Copying the Linux build's resources")
add_custom_target(resources ALL DEPENDS ${RESOURCES_STAMP})
