// Test runner: one QCoreApplication for the whole run, whose event loop the
// MIDI input tests run to receive what the device hands to this thread.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
