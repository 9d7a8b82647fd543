/*
 * Places spelled notes on a treble and a bass staff and works out head columns, accidental columns
 * and ledger lines. LayOutChord assigns each note a staff and place, sorts the notes, and then
 * runs three helpers per staff that write through pointers into the result. The sort must come
 * first because the helpers rely on bottom-up order, and ledger lines need the head columns
 * already set.
 */
#include "model/Staff.h"

#include <algorithm>
#include <cstdlib>

namespace tonalix {
namespace {

// These are diatonic numbers, octave * 7 + letter, as DiatonicNumber computes them. A place is the
// distance from the staff's middle line in such steps.
constexpr int MiddleC = 4 * 7;          // C4
constexpr int TrebleMiddle = 4 * 7 + 6;  // B4
constexpr int BassMiddle = 3 * 7 + 1;    // D3
constexpr int FirstLedger = 6;
// Signs in one column keep at least a seventh apart.
constexpr int SignDistance = 6;

// Puts each head in the first column with no head on the same or a neighbouring place. Places 0,
// 1, 2 get columns 0, 1, 0. `columns` only grows, so it ends as the wider staff's count.
void PlaceHeads(std::vector<StaffNote*>& staff, int& columns) {
  std::vector<std::vector<int>> used;  // per column, the places of its heads
  for (StaffNote* n : staff) {
    std::size_t c = 0;
    for (; c < used.size(); ++c) {
      const bool touches = std::any_of(used[c].begin(), used[c].end(),
                                       [n](int place) { return std::abs(place - n->Place) <= 1; });
      if (!touches) break;
    }
    if (c == used.size()) used.emplace_back();
    used[c].push_back(n->Place);
    n->Column = static_cast<int>(c);
  }
  columns = std::max(columns, static_cast<int>(used.size()));
}

void PlaceSigns(std::vector<StaffNote*>& staff, int& signColumns) {
  for (StaffNote* n : staff) {
    if (n->Note.Alter != 0) {
      n->HasSign = true;
      n->Sign = n->Note.Alter;
      continue;
    }
    // A natural needs its sign only when an altered note sits on the same place, as F beside F#;
    // HasSign with Sign 0 means a natural sign.
    const bool shared = std::any_of(staff.begin(), staff.end(), [n](const StaffNote* o) {
      return o != n && o->Place == n->Place && o->Note.Alter != 0;
    });
    n->HasSign = shared;
    n->Sign = 0;
  }
  std::vector<StaffNote*> signed_;
  for (StaffNote* n : staff)
    if (n->HasSign) signed_.push_back(n);
  // Highest, lowest, second highest, second lowest ... (the staff is sorted
  // from the bottom up).
  std::vector<StaffNote*> order;
  for (std::size_t lo = 0, hi = signed_.size(); lo < hi;) {
    order.push_back(signed_[--hi]);
    // The second test keeps the middle sign of an odd count from being added twice.
    if (lo < hi) order.push_back(signed_[lo++]);
  }
  std::vector<std::vector<int>> used;
  for (StaffNote* n : order) {
    std::size_t c = 0;
    for (; c < used.size(); ++c) {
      // Places 0, 2, 4, 6 are taken as 6, 0, 4, 2: 6 and 0 share column 0, 4 gets column 1 and 2
      // gets column 2.
      const bool close = std::any_of(used[c].begin(), used[c].end(),
                                     [n](int place) { return std::abs(place - n->Place) < SignDistance; });
      if (!close) break;
    }
    if (c == used.size()) used.emplace_back();
    used[c].push_back(n->Place);
    n->SignColumn = static_cast<int>(c);
  }
  signColumns = std::max(signColumns, static_cast<int>(used.size()));
}

void AddLedgers(const std::vector<StaffNote*>& staff, StaffKind kind, std::vector<LedgerLine>& out) {
  int top = 0, bottom = 0;
  for (const StaffNote* n : staff) {
    top = std::max(top, n->Place);
    bottom = std::min(bottom, n->Place);
  }
  auto add = [&](int place, bool above) {
    LedgerLine l{kind, place, 0, 0};
    bool any = false;
    for (const StaffNote* n : staff) {
      // Only heads on or beyond the line count, so its column span covers just the notes that need
      // it.
      if (above ? n->Place < place : n->Place > place) continue;
      l.FirstColumn = any ? std::min(l.FirstColumn, n->Column) : n->Column;
      l.LastColumn = any ? std::max(l.LastColumn, n->Column) : n->Column;
      any = true;
    }
    if (any) out.push_back(l);
  };
  // Lines fall on every second place: a note at 7 gets one at 6, a note at 8 gets 6 and 8. C4 is
  // 28 - 34 = -6 on the treble staff, so one line below.
  for (int p = -FirstLedger; p >= bottom; p -= 2) add(p, false);
  for (int p = FirstLedger; p <= top; p += 2) add(p, true);
}

}  // namespace

// The alteration is left out, so Cb4 counts as C4 and goes to the treble staff although it sounds
// as B3.
int DiatonicNumber(const SpelledNote& n) { return n.Octave * 7 + n.Letter; }

StaffLayout LayOutChord(const std::vector<SpelledNote>& notes) {
  StaffLayout out;
  for (const SpelledNote& n : notes) {
    if (!n.hasOctave()) continue;
    StaffNote s;
    s.Note = n;
    const int d = DiatonicNumber(n);
    s.Staff = d >= MiddleC ? StaffKind::Treble : StaffKind::Bass;
    s.Place = d - (s.Staff == StaffKind::Treble ? TrebleMiddle : BassMiddle);
    out.Notes.push_back(s);
  }
  std::stable_sort(out.Notes.begin(), out.Notes.end(), [](const StaffNote& a, const StaffNote& b) {
    if (a.Staff != b.Staff) return a.Staff == StaffKind::Bass;
    if (a.Place != b.Place) return a.Place < b.Place;
    return a.Note.Alter < b.Note.Alter;
  });
  for (StaffKind kind : {StaffKind::Bass, StaffKind::Treble}) {
    std::vector<StaffNote*> staff;
    // The pointers stay valid because out.Notes is neither resized nor reordered after this point.
    for (StaffNote& n : out.Notes)
      if (n.Staff == kind) staff.push_back(&n);
    if (staff.empty()) continue;
    PlaceHeads(staff, out.Columns);
    PlaceSigns(staff, out.SignColumns);
    AddLedgers(staff, kind, out.Ledgers);
  }
  return out;
}

}  // namespace tonalix
