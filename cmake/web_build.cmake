# The show for web browsers, built with Emscripten (scripts/build-web):
# WebGL 2 through SDL's OpenGL ES 3.0 context, Web Audio through SDL's audio,
# the resources preloaded into the page's file system. The libraries come from
# QUORVEL_WEB_PREFIX, built from Debian's sources; the resources are the
# desktop build's (QUORVEL_WEB_RESOURCES), as their generator runs natively.
set(QUORVEL_WEB_PREFIX "" CACHE PATH "The web libraries (scripts/build-web builds them)")
set(QUORVEL_WEB_RESOURCES "" CACHE PATH "The desktop build's generated resources folder")
set(QUORVEL_WEB_GENERATED "" CACHE PATH "The desktop build's generated folder (the banner)")
if(NOT QUORVEL_WEB_PREFIX OR NOT QUORVEL_WEB_RESOURCES)
  message(FATAL_ERROR "the web build needs QUORVEL_WEB_PREFIX and QUORVEL_WEB_RESOURCES: use scripts/build-web")
endif()

# The same sources as the desktop show. A file named X_web.cpp takes the place
# of X.cpp (and of X_linux.cpp, X_win32.cpp ...); the POSIX files serve the
# page too; the other platforms' files and the desktop's own entry point stay
# out. The still's replay steps the frames as the desktop renderer does
# (tools/render/capture_timeline.cpp).
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/draw/*.cpp ${CMAKE_SOURCE_DIR}/engine/*.cpp ${CMAKE_SOURCE_DIR}/toolkit/*.cpp
  ${CMAKE_SOURCE_DIR}/gpu/*.cpp ${CMAKE_SOURCE_DIR}/geometry/*.cpp ${CMAKE_SOURCE_DIR}/scenes/base/*.cpp
  ${CMAKE_SOURCE_DIR}/scenes/*.cpp ${CMAKE_SOURCE_DIR}/host/*.cpp)
list(FILTER WEB_SOURCES EXCLUDE REGEX "_(linux|gtk|win32)\\.cpp$")
foreach(source IN LISTS WEB_SOURCES)
  if(source MATCHES "^(.*)_web\\.cpp$")
    list(REMOVE_ITEM WEB_SOURCES ${CMAKE_MATCH_1}.cpp)
  endif()
endforeach()
# What only the desktop program does before its dialog: its command line,
# loading the driver early and asking for huge pages.
list(REMOVE_ITEM WEB_SOURCES ${CMAKE_SOURCE_DIR}/host/command_line.cpp
  ${CMAKE_SOURCE_DIR}/host/driver_warmup.cpp ${CMAKE_SOURCE_DIR}/host/huge_pages.cpp)
list(APPEND WEB_SOURCES ${CMAKE_SOURCE_DIR}/tools/render/capture_timeline.cpp)

add_executable(quorvel-web ${WEB_SOURCES})
set_target_properties(quorvel-web PROPERTIES OUTPUT_NAME quorvel SUFFIX .js)
target_include_directories(quorvel-web PRIVATE ${CMAKE_SOURCE_DIR} ${QUORVEL_WEB_PREFIX}/include)
# openmpt::exception is how the player says a module is broken.
target_compile_options(quorvel-web PRIVATE -fexceptions)
target_link_libraries(quorvel-web PRIVATE
  ${QUORVEL_WEB_PREFIX}/lib/libopenmpt.a ${QUORVEL_WEB_PREFIX}/lib/libkissfft-float.a
  ${QUORVEL_WEB_PREFIX}/lib/libSDL2_image.a ${QUORVEL_WEB_PREFIX}/lib/libpng16.a
  ${QUORVEL_WEB_PREFIX}/lib/libjpeg.a ${QUORVEL_WEB_PREFIX}/lib/libz.a ${QUORVEL_WEB_PREFIX}/lib/libSDL2.a)
# SDL's audio and event code call these from its inline JavaScript. A file
# names them, as the build tools would take their dollar signs for variables.
file(WRITE ${CMAKE_BINARY_DIR}/sdl_library_functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
# The page hands the data file over itself (page.js), so that a missing one is
# named on the page; the still reads the canvas back after the frame's turn.
target_link_options(quorvel-web PRIVATE
  -fexceptions -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sFULL_ES3=1 -sALLOW_MEMORY_GROWTH=1
  -sGL_TESTING=1 -sEXIT_RUNTIME=0 -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl_library_functions.json
  "-sEXPORTED_RUNTIME_METHODS=[\"UTF8ToString\",\"FS\"]"
  --preload-file ${QUORVEL_WEB_RESOURCES}@/resources --exclude-file *.generated)

# The page beside the program, and the dialog's banner as the desktop draws it.
set(WEB_PAGE_OUTPUTS)
foreach(file index.html page.js page.css)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/host/web/${file} ${CMAKE_BINARY_DIR}/${file}
    DEPENDS ${CMAKE_SOURCE_DIR}/host/web/${file})
  list(APPEND WEB_PAGE_OUTPUTS ${CMAKE_BINARY_DIR}/${file})
endforeach()
if(QUORVEL_WEB_GENERATED)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/banner.bmp
    COMMAND ${CMAKE_COMMAND} -E copy ${QUORVEL_WEB_GENERATED}/banner.bmp ${CMAKE_BINARY_DIR}/banner.bmp
    DEPENDS ${QUORVEL_WEB_GENERATED}/banner.bmp)
  list(APPEND WEB_PAGE_OUTPUTS ${CMAKE_BINARY_DIR}/banner.bmp)
endif()
add_custom_target(web-page ALL DEPENDS ${WEB_PAGE_OUTPUTS})
