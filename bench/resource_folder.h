// resource_folder.h: where the benchmarks find the show's resources.
//
// The show looks for resources/ in the working directory; the benchmarks live
// one folder below them in the build folder. Call once at the start of main().
#pragma once

// Changes into the build folder unless resources/ is already here.
void enterResourceFolder();
