#!/bin/sh
# A GoogleTest binary's --gtest_list_tests, for tests/scripts/TestChunksTest.cmake.
cat <<'L'
Running main() from gtest_main.cc
Big.
  A
  B
  C
  D
  E
Small1.
  A
Small2.
  A
  B
  DISABLED_C
Alone.
  A
Small3.
  A
  B
  C
Rows/Param.
  Case/0  # GetParam() = 1
  Case/1  # GetParam() = 2
L
