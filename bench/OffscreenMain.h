#pragma once
// The main of the benchmarks of windows: the registered benchmarks in an
// application on the offscreen platform (unless another is asked for).

#include <benchmark/benchmark.h>

#include <QApplication>

namespace tonalix::bench {

inline int RunOffscreen(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace tonalix::bench
