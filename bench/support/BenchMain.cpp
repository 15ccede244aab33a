#include <benchmark/benchmark.h>

#include "engine/EngineRegistration.h"

// Every benchmark runs with the engine registered, as the program does before its first host.
int main(int argc, char** argv) {
    engine::RegisterEngineTypes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
