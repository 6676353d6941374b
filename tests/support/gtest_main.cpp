/*
 * Runs the tests in a temporary home, set up before Qt starts.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "test_environment.h"

int main(int argc, char** argv) {
  QTemporaryDir home;
  chimeron::test::IsolateTestEnvironment(home);
  QCoreApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
