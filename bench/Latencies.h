#pragma once
// The counters a latency benchmark reports: the median, the 99th percentile
// and the largest of the measured times (seconds), in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <vector>

inline void ReportLatencies(benchmark::State& state, std::vector<double> latencies) {
  if (latencies.empty()) return;
  std::sort(latencies.begin(), latencies.end());
  auto at = [&](double q) { return latencies[std::min(latencies.size() - 1, std::size_t(q * latencies.size()))] * 1e3; };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = latencies.back() * 1e3;
}
