// The entry point of every benchmark binary: finds the project's resources wherever the binary is
// run from, then runs the benchmarks the command line selects.
//
// The resources are those of $HALL_SOURCE_DIR when it is set, else those of the source tree the
// binary was built from. A benchmark that loaded no layout would time an empty screen and report
// figures that look right, so a missing resource folder ends the run with a message instead.
// Log records are not echoed (HALL_QUIET_LOG), unless the environment already says otherwise.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#ifndef HALL_BUILT_SOURCE_DIR
#error "HALL_BUILT_SOURCE_DIR names the source tree (set by hall_bench)"
#endif

int main(int argc, char** argv) {
    setenv("HALL_SOURCE_DIR", HALL_BUILT_SOURCE_DIR, 0);
    setenv("HALL_QUIET_LOG", "1", 0);
    const std::string resources = std::string(std::getenv("HALL_SOURCE_DIR")) + "/resources";
    struct stat info {};
    if (stat((resources + "/game_config.xml").c_str(), &info) != 0) {
        std::fprintf(stderr, "%s: no packaged resources at %s (set HALL_SOURCE_DIR to the source tree)\n",
                     argv[0], resources.c_str());
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
