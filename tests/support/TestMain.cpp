#include <gtest/gtest.h>

#include "engine/EngineRegistration.h"

// Every test runs with the engine registered, as the program does before its first host.
int main(int argc, char** argv) {
    engine::RegisterEngineTypes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
