// Opening the solve dialog with nothing lit, the largest trees (every entry
// part-of at every root, about two thousand lines): building both trees and
// showing the dialog, painted, on the offscreen platform.

#include <benchmark/benchmark.h>

#include "OffscreenMain.h"

#include <QApplication>
#include <QTreeView>

#include "model/AppState.h"
#include "ui/dialogs/SolveDialog.h"
#include "../tests/ui/WindowTestKit.h"

namespace {

using namespace tonalix;

// The dialog is given the test kit in place of the main window.
using BenchContext = test::TestWindows;

// 80 entries of common patterns, names of about 20 characters.
void FillTable(Table& t, const std::vector<const char*>& patterns, const char* stem) {
  for (int i = 0; i < TableCapacity; ++i)
    t.Entries[static_cast<std::size_t>(i)] = {std::string(stem) + " name number " + std::to_string(i + 1),
                                              patterns[static_cast<std::size_t>(i) % patterns.size()]};
  t.Count = TableCapacity;
}

void Prepare(AppState& s) {
  FillTable(s.Db.ActiveChords,
            {"100010010000000000000000", "100100010000000000000000", "100010010010000000000000",
             "100010010001000000000000", "100100010010000000000000", "100100100000000000000000"},
            "Chord");
  FillTable(s.Db.ActiveScales,
            {"101011010101000000000000", "101101011010000000000000", "101101011001000000000000",
             "111111111111000000000000", "101010010100000000000000"},
            "Scale");
  s.PressedKeys = std::string(KeyboardKeys, '0');
}

// Show (activation builds both trees), paint, hide.
void BM_OpenSolveDialogNothingLit(benchmark::State& state) {
  BenchContext ctx;
  Prepare(ctx.State());
  ui::SolveDialog dialog(ctx, ctx.session, ctx);
  for (auto _ : state) {
    dialog.show();
    dialog.repaint();
    QApplication::processEvents();
    state.PauseTiming();
    dialog.hide();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["lines"] = static_cast<double>(dialog.controls().ChordModel->tree().size() + dialog.controls().ScaleModel->tree().size());
}
BENCHMARK(BM_OpenSolveDialogNothingLit)->Unit(benchmark::kMillisecond);

// The first opening, dialog construction included.
void BM_CreateAndOpenSolveDialogNothingLit(benchmark::State& state) {
  BenchContext ctx;
  Prepare(ctx.State());
  for (auto _ : state) {
    ui::SolveDialog dialog(ctx, ctx.session, ctx);
    dialog.show();
    dialog.repaint();
    QApplication::processEvents();
    state.PauseTiming();
    dialog.hide();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CreateAndOpenSolveDialogNothingLit)->Unit(benchmark::kMillisecond);

// Creating the dialog, as the start-up does once.
void BM_CreateSolveDialog(benchmark::State& state) {
  BenchContext ctx;
  Prepare(ctx.State());
  for (auto _ : state) {
    ui::SolveDialog dialog(ctx, ctx.session, ctx);
    benchmark::DoNotOptimize(&dialog);
  }
}
BENCHMARK(BM_CreateSolveDialog)->Unit(benchmark::kMillisecond);

// The activation alone: both trees built and loaded into their views.
void BM_SolveDialogActivationNothingLit(benchmark::State& state) {
  BenchContext ctx;
  Prepare(ctx.State());
  ui::SolveDialog dialog(ctx, ctx.session, ctx);
  for (auto _ : state) dialog.FormActivate();
}
BENCHMARK(BM_SolveDialogActivationNothingLit)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tonalix::bench::RunOffscreen(argc, argv); }
