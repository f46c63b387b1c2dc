/*
 * Checks the state a freshly constructed Generator holds before any draw.
 */
#include <gtest/gtest.h>
#include "platform/generator.h"
TEST(Generator, Starts) { vennick::Generator g; EXPECT_EQ(g.state(), 4660); }
