// Redrawing the notation window after a change of the lit keys (target
// 2 ms): the keys announced as changed (spelled by key, laid out on the
// staff, the names and the spoken text set) and the staff painted, on the
// offscreen platform. Alternating chords, so every round is a real change;
// also with all 36 keys lit, the largest staff.

#include <benchmark/benchmark.h>

#include "OffscreenMain.h"

#include <QApplication>

#include "model/AppState.h"
#include "ui/tools/NotationWindow.h"
#include "ui/widgets/MusicFont.h"
#include "ui/widgets/StaffView.h"
#include "../tests/ui/WindowTestKit.h"

namespace {

using namespace tonalix;

KeyPattern Lit(std::initializer_list<int> positions) {
  KeyPattern k(KeyboardKeys, '0');
  for (int p : positions) k[static_cast<std::size_t>(p - 1)] = '1';
  return k;
}

void Redraw(benchmark::State& state, const std::vector<KeyPattern>& patterns) {
  test::TestWindows ctx;
  AppState& s = ctx.State();
  s.Db.ActiveChords.Entries[0] = {"Major", "100010010000000000000000"};
  s.Db.ActiveChords.Entries[1] = {"Minor", "100100010000000000000000"};
  s.Db.ActiveChords.Count = 2;
  s.SpellByKey = true;
  ui::NotationWindow window(ctx, ctx.session, ctx);
  window.show();
  QApplication::processEvents();
  if (!window.Staff()->drawsGlyphs()) state.SkipWithError("the music font is not installed");
  std::size_t i = 0;
  for (auto _ : state) {
    s.PressedKeys = patterns[i++ % patterns.size()];
    ctx.session.LitKeysChanged();
    window.Staff()->repaint();
  }
}

void BM_NotationRedrawAfterLitKeys(benchmark::State& state) {
  // E flat minor (three flats), C E G from middle C, a cluster of seconds.
  Redraw(state, {Lit({16, 19, 23}), Lit({13, 17, 20}), Lit({25, 27, 29, 30})});
}
BENCHMARK(BM_NotationRedrawAfterLitKeys)->Unit(benchmark::kMicrosecond);

void BM_NotationRedrawAllKeysLit(benchmark::State& state) {
  KeyPattern all(KeyboardKeys, '1');
  Redraw(state, {all, Lit({1, 5, 8})});
}
BENCHMARK(BM_NotationRedrawAllKeysLit)->Unit(benchmark::kMicrosecond);

// What the first showing of the window adds: finding the font, reading its
// glyph names and outlines.
void BM_LoadMusicFont(benchmark::State& state) {
  for (auto _ : state) {
    const auto [otf, svg] = ui::MusicFont::FindFiles();
    const std::unique_ptr<ui::MusicFont> font = ui::MusicFont::FromFiles(otf, svg);
    if (!font->usable()) state.SkipWithError("the music font is not installed");
    benchmark::DoNotOptimize(font->Brace(13));
  }
}
BENCHMARK(BM_LoadMusicFont)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tonalix::bench::RunOffscreen(argc, argv); }
