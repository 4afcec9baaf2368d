// Tests of process parameter texts: the grammar, names and values.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Rt_Param.h"

namespace qv {
namespace {

// Shows each entry as [name]=[value] so empty values and kept spaces are visible.
std::string Parsed(std::string_view text) {
  TParameterList list;
  ParseParameters(list, text);
  std::string out;
  for (const TParameter& p : list) out += "[" + p.Name + "]=[" + p.Value + "]";
  return out;
}

TEST(ParseParameters, ReadsTheGrammar) {
  struct Case {
    const char* text;
    const char* parsed;
  };
  for (Case c : {
           // Entries split at '|' and then at their first '='. Entries with no '=' or an empty
           // name are dropped. Names lose surrounding spaces and tabs while values keep theirs,
           // and names differing only in case are both kept in order.
           Case{"", ""},
           Case{"A=1", "[A]=[1]"},
           Case{"A=1=2", "[A]=[1=2]"},
           Case{"X|B=2", "[B]=[2]"},
           Case{"=5|C=3", "[C]=[3]"},
           Case{"||", ""},
           Case{"A=1|a=2", "[A]=[1][a]=[2]"},
           Case{"  Name \t= spaced value |B=", "[Name]=[ spaced value ][B]=[]"},
           Case{"A=1|", "[A]=[1]"},
           Case{"Location.X=1250|Location.Y=-300", "[Location.X]=[1250][Location.Y]=[-300]"},
       }) {
    EXPECT_EQ(Parsed(c.text), c.parsed) << c.text;
  }
}

TEST(ParseParameters, FindsTheFirstOfSameNames) {
  TParameterList list;
  // FindParameter trims and case-folds the name and answers the first match, so " a " finds A=1.
  // An absent name answers null.
  ParseParameters(list, "A=1|a=2");
  ASSERT_NE(FindParameter(list, " a "), nullptr);
  EXPECT_EQ(FindParameter(list, "a")->Value, "1");
  EXPECT_EQ(FindParameter(list, "b"), nullptr);
}

TEST(ParseParameters, KeepsNamesTo255CharactersAndValuesWhole) {
  std::string longName(300, 'N');
  std::string longValue(100000, 'v');  // longer than any fixed parser buffer
  TParameterList list;
  // Names are cut to their first 255 characters; values are kept whole however long.
  ParseParameters(list, longName + "=" + longValue);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Name, std::string(255, 'N'));
  EXPECT_EQ(list[0].Value, longValue);
}

TEST(SameParameterName, FoldsOnlyAsciiLettersAndTrimsControls) {
  // Only A-Z and a-z fold. Control characters and spaces are trimmed from both ends, but a space
  // inside a name still counts.
  EXPECT_TRUE(SameParameterName("footprint", " FootPrint\t"));
  EXPECT_TRUE(SameParameterName("\x01X\x20", "x"));
  EXPECT_FALSE(SameParameterName("\xe9", "\xc9"));  // letters beyond a-z compare as they are
  EXPECT_FALSE(SameParameterName("AB", "A B"));
}

template <std::size_t N>
std::string Text(const std::array<char, N>& buffer) {
  // Reads up to the first NUL, so the buffer must contain one.
  return std::string(buffer.data());
}

TEST(SetParameterValue, FillsAndNormalisesABuffer) {
  struct Case {
    const char* before;
    const char* name;
    const char* value;
    const char* after;
  };
  for (Case c : {
           // A name already present is replaced in place under its stored spelling (footprint, not
           // FootPrint); a new one is appended after '|'. The buffer is rewritten normalised:
           // names trimmed, an entry without '=' such as junk dropped, and other values' spaces
           // kept. The new name and value are trimmed, and an all-blank name succeeds without
           // writing anything.
           Case{"", "Location.X", "1250", "Location.X=1250"},
           Case{"Location.X=1250", "Location.Y", "-300", "Location.X=1250|Location.Y=-300"},
           Case{" footprint =OLD|Action=All", "FootPrint", "NEW", "footprint=NEW|Action=All"},
           Case{"", "FootPrint", "  SO8 \t", "FootPrint=SO8"},
           Case{"A= kept |junk", "B", "", "A= kept |B="}, Case{"", "  ", "x", ""},
           Case{"", "A", "1=2", "A=1=2"},  // the first "=" separates: the rest is the value
       }) {
    // Zero-filled so the copied text stays terminated.
    std::array<char, ParameterBufferSize> buffer{};
    std::copy_n(c.before, std::char_traits<char>::length(c.before), buffer.begin());
    EXPECT_TRUE(SetParameterValue(buffer, c.name, c.value)) << c.before;
    EXPECT_EQ(Text(buffer), c.after) << c.before;
  }
}

TEST(SetParameterValue, RefusesTextsThatWouldReadBackAsOtherParameters) {
  using namespace std::string_view_literals;
  struct Case {
    std::string_view name;
    std::string_view value;
  };
  for (Case c : {
           // Each case puts '|' into a value, or '|', '=' or a NUL into a name, or a NUL into a
           // value. Any of these would read back as a different list.
           Case{"FootPrint", "A|FootPrint=B"},
           Case{"FootPrint", "|"},
           Case{"A|B", "1"},
           Case{"A=B", "1"},
           Case{"Action", "A\0B"sv},
           Case{"Ac\0tion"sv, "All"},
       }) {
    SCOPED_TRACE(std::string(c.name) + " / " + std::string(c.value));
    std::array<char, ParameterBufferSize> buffer{};
    const std::string before = " Action = All |x";
    std::copy(before.begin(), before.end(), buffer.begin());
    const std::array<char, ParameterBufferSize> kept = buffer;
    EXPECT_FALSE(CanBeParameterName(c.name) && CanBeParameterValue(c.value));
    EXPECT_FALSE(SetParameterValue(buffer, c.name, c.value));
    // On refusal the buffer stays byte for byte as it was, without even the normalising rewrite.
    EXPECT_EQ(buffer, kept);  // not even normalised
  }
  // What the grammar carries is still written, and reads back as it was written.
  EXPECT_TRUE(CanBeParameterValue("A=B"));
  // A NUL at the ends counts as a surrounding character and is trimmed, unlike one inside.
  EXPECT_TRUE(CanBeParameterName(" \0Name\t"sv));  // the surrounding characters are trimmed
  std::array<char, ParameterBufferSize> buffer{};
  // '=' is allowed in a value because parsing splits only at the first '='.
  EXPECT_TRUE(SetParameterValue(buffer, "Formula", "x=1"));
  TParameterList list;
  ParseParameters(list, buffer.data());
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Value, "x=1");
}

TEST(SetParameterValue, LeavesTheBufferWholeWhenTheTextWouldNotFit) {
  std::array<char, 16> buffer{};
  // "Key=0123456789" is 14 characters, 15 with the terminator, in 16 bytes. Twelve digits would
  // need 17, so that call fails and the earlier text stays. A zero-size buffer cannot hold even a
  // terminator.
  ASSERT_TRUE(SetParameterValue(buffer, "Key", "0123456789"));  // 14 characters + terminator
  std::array<char, 16> before = buffer;
  EXPECT_FALSE(SetParameterValue(buffer, "Key", "012345678901"));  // would need 16 + 1
  EXPECT_EQ(buffer, before);
  EXPECT_EQ(Text(buffer), "Key=0123456789");
  std::array<char, 0> none{};
  EXPECT_FALSE(SetParameterValue(none, "A", "1"));
}

TEST(WriteParameters, WritesAllOrNothing) {
  TParameterList list;
  AddParameter(list, "A", "1");
  AddParameter(list, "Bee", "22");
  std::array<char, 12> exact{};
  // "A=1|Bee=22" needs 10 characters plus a terminator, which the 12-byte buffer holds. The
  // 10-byte buffer cannot, so it is left as it was.
  EXPECT_TRUE(WriteParameters(list, exact));
  EXPECT_EQ(Text(exact), "A=1|Bee=22");
  std::array<char, 10> small{'u', 'n', 't', 'o', 'u', 'c', 'h', 'e', 'd', '\0'};
  EXPECT_FALSE(WriteParameters(list, small));
  EXPECT_EQ(Text(small), "untouched");
}

}  // namespace
}  // namespace qv
