// A test that needs a tool this machine lacks skips on a developer's machine and fails in CI,
// where every tool is installed, so that CI can never pass by skipping.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#define QV_SKIP_WITHOUT_TOOL(why)                                                 \
  do {                                                                            \
    if (std::getenv("CI") != nullptr) FAIL() << (why) << " (CI is set: no skip)"; \
    GTEST_SKIP() << (why);                                                        \
  } while (0)
