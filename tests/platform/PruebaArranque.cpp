/*
 * Smallest possible test: it passes once the test program builds and runs.
 */
#include <gtest/gtest.h>
TEST(Arranque, Compila) { SUCCEED(); }
