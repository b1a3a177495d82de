// GL tests: a real OpenGL window on a private X server, opened by the game's own start-up.

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
