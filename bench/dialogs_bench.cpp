// The first opening of every dialog, now that dialogs are made when first
// needed: making it from its row of the window tables (as the program does),
// showing it painted, and hiding it again; with the shipped database and
// instrument lists, on the offscreen platform.

#include <benchmark/benchmark.h>

#include "OffscreenMain.h"

#include <QApplication>
#include <algorithm>
#include <memory>

#include "../tests/ui/WindowTestKit.h"
#include "datafile/IniFile.h"
#include "datafile/Settings.h"
#include "model/Keys.h"
#include "midiport/OwnPorts.h"
#include "ui/dialogs/MidiOptionsPage.h"
#include "ui/dialogs/OptionsDialog.h"
#include "ui/frame/DialogFrame.h"
#include "ui/main/WindowTables.h"

namespace {

using namespace tonalix;

// The kit with the shipped database as the active tables.
class ShippedWindows : public test::TestWindows {
 public:
  ShippedWindows() {
    AppState& s = State();
    s.ProgramDir = std::string(TONALIX_SOURCE_DIR) + "/data/";
    const TIniFileExt ini(s.ProgramDir + "tonalix.dat");
    ReadIniFile(ini, s);
    BringIntoRange(s);
    ReadDatabaseOrDefault(ini, s);
    ActivateLanguageTables(s, s.Language);
    s.PressedKeys = std::string(KeyboardKeys, '0');
    s.PressedKeys[0] = s.PressedKeys[4] = s.PressedKeys[7] = '1';
  }
};

// Each round times the dialog made by `make`, shown and painted; the windows
// it is given and its end are not timed.
template <class Make>
void TimeFirstOpenings(benchmark::State& state, Make make) {
  for (auto _ : state) {
    state.PauseTiming();
    auto kit = std::make_unique<ShippedWindows>();
    const ui::WindowServices services = kit->Services();
    state.ResumeTiming();
    ui::DialogFrame* dialog = make(services);
    dialog->show();
    dialog->repaint();
    QApplication::processEvents();
    state.PauseTiming();
    dialog->hide();
    delete dialog;
    kit.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}

void BM_FirstOpening(benchmark::State& state) {
  const ui::DialogRow& row = ui::DialogTable()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(row.ClassName);
  TimeFirstOpenings(state, row.Make);
}
BENCHMARK(BM_FirstOpening)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

// The options dialog as the program makes it: with the MIDI page over the
// program's ports (made as at the first activation).
void BM_FirstOpeningOfTheOptionsWithTheMidiPage(benchmark::State& state) {
  OwnPorts ports;
  ports.Start();
  const ui::DialogRow& row = *std::find_if(ui::DialogTable().begin(), ui::DialogTable().end(),
                                           [](const ui::DialogRow& r) { return r.Id == ui::DialogId::Options; });
  TimeFirstOpenings(state, [&row, &ports](const ui::WindowServices& services) {
    auto* dialog = static_cast<ui::OptionsDialog*>(row.Make(services));
    dialog->AddPage(new ui::MidiOptionsPage(&ports));
    return dialog;
  });
}
BENCHMARK(BM_FirstOpeningOfTheOptionsWithTheMidiPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tonalix::bench::RunOffscreen(argc, argv); }
