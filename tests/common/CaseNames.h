#pragma once
// Readable names for the cases of parameterised tests, so that a case can be
// picked by name (`ctest -R triad_at_D`) and its name stays the same from
// one build to the next. Use as the last argument of INSTANTIATE_TEST_SUITE_P:
//
//   INSTANTIATE_TEST_SUITE_P(Examples, ComputeKeysTest, ::testing::Values(...),
//                            test::NamedBy(&KeysCase::what));
//   INSTANTIATE_TEST_SUITE_P(AllKeys, ShortcutTableTest, ::testing::Values(...),
//                            test::NamedWith<ShortcutCase>([](const ShortcutCase& c) { ... }));

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace tonalix::test {

inline constexpr std::size_t MaxCaseNameLength = 60;

// "triad at D, first inversion" -> "triad_at_D_first_inversion": letters and
// digits are kept, every other run of characters becomes one '_'. A name cut
// at the length limit ends in the case's index, so that it stays unique.
inline std::string CaseName(std::string_view text, std::size_t index) {
  std::string name;
  bool gap = false;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80 && std::isalnum(c)) {
      if (gap && !name.empty()) name += '_';
      name += static_cast<char>(c);
      gap = false;
    } else {
      gap = true;
    }
  }
  if (name.empty()) return "case" + std::to_string(index);
  if (name.size() > MaxCaseNameLength) {
    name.resize(MaxCaseNameLength);
    while (!name.empty() && name.back() == '_') name.pop_back();
    name += "_" + std::to_string(index);
  }
  return name;
}

// Names each case by a text of it made by `describe`.
template <class Case, class Describe>
auto NamedWith(Describe describe) {
  return [describe](const ::testing::TestParamInfo<Case>& info) {
    return CaseName(std::string_view(describe(info.param)), info.index);
  };
}

// Names each case by one of its text fields (its description).
template <class Case, class Text>
auto NamedBy(Text Case::*field) {
  return NamedWith<Case>([field](const Case& c) { return std::string(c.*field); });
}

}  // namespace tonalix::test
