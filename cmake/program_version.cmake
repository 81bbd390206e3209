# Writes the header that gives both programs their version: the project's
# version and, in a git checkout, the commit it was built from ("1.0.0
# (cc3b60c)", "-dirty" after it when the tree has changes). Outside git (a
# source archive) it is the version alone. Run at every build, it rewrites
# the header only when the text changes, so nothing is rebuilt for nothing.
# Usage: cmake -DSOURCE_DIR=... -DOUTPUT=... -DVERSION=... -P program_version.cmake
find_package(Git QUIET)
set(commit "")
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} describe --always --dirty
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
  if(failed)
    set(commit "")
  endif()
endif()
set(version_text "${VERSION}")
if(commit)
  set(version_text "${VERSION} (${commit})")
endif()
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT [[
// program_version.h: written at build time by cmake/program_version.cmake.
#pragma once

// The version both programs print for --version: "1.0.0 (cc3b60c)".
inline constexpr const char* kProgramVersion = "@version_text@";
]] @ONLY)
