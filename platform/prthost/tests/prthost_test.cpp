#include <gtest/gtest.h>

#include "amtcalc.h"
#include "prthost/layout_format.h"
#include "prthost_host.h"

using namespace kit::layout;

namespace {

money10 M(const char* text) {
  money10 m;
  AmtFromText(text, &m);
  return m;
}

// Builds a data field one text row (45 units) high. The kind sets the rest: money gets 16
// characters, two decimals and right alignment, text gets 20 characters, other kinds 10. The name
// only identifies the field; the printed value comes from PrintSection.
Field Data(const char* name, std::int16_t kind, std::int16_t x, std::int16_t width) {
  Field f;
  f.text = name;
  f.kind = kind;
  f.x = x;
  f.width = width;
  f.height = 45;
  f.length = kind == FieldText ? 20 : kind == FieldMoney ? 16 : 10;
  f.decimals = kind == FieldMoney ? 2 : 0;
  f.alignment = kind == FieldMoney ? 1 : 0;
  return f;
}

// Header 100 units, footer 100, page 500: a body of 300 units, three
// 100-unit "Kayit" sections per page.
std::vector<std::uint8_t> SmallLayout() {
  Layout l;
  l.title = "Deneme";
  l.width = 1600;
  Field tarih = Data("Tarih", FieldDate, 800, 320);
  tarih.style = 1;  // the long form
  Band header{"\xDC" "st Bilgi", 100, {}, {Data("Firma", FieldText, 0, 640), tarih}};
  Band footer{"Alt Bilgi", 100, {}, {Data("Sayfa", FieldInteger, 1200, 160)}};
  Band kayit{"Kayit", 100, {}, {Data("Kod", FieldText, 0, 320), Data("Tutar", FieldMoney, 400, 320)}};
  // All three layouts here list header, footer, then the body band.
  l.bands = {header, footer, kayit};
  std::vector<std::uint8_t> bytes;
  std::string err;
  Encode(l, bytes, err);
  return bytes;
}

class PrtHost : public ::testing::Test {
 protected:
  // Returns void because ASSERT_TRUE needs a void function. The page length is set here over
  // whatever the caller passed.
  void Open(prt::Options o = {}) {
    o.pageLength = 500;
    auto bytes = SmallLayout();
    std::string err;
    ASSERT_TRUE(prt::Open(7, bytes.data(), bytes.size(), o, err)) << err;
  }
  void TearDown() override { prt::Close(7); }
};

}  // namespace

TEST_F(PrtHost, ReadsTheValuesOfTheNamedBand) {
  Open();
  prt::BeginPage(7);
  prt::SetPhase(7, prt::Phase::Header);
  date4 today{5, 3, 1995};
  EXPECT_EQ(PrintSection(7, "", "Firma A.\xDE.", today), 1);
  prt::SetPhase(7, prt::Phase::Body);
  EXPECT_EQ(PrintSection(7, "Kayit", "100", M("1132.8")), 1);
  EXPECT_EQ(PrintSection(7, "Kay\xFDt", "ignored"), 1);  // no band of that name
  prt::SetPhase(7, prt::Phase::Footer);
  EXPECT_EQ(PrintSection(7, "TKayit", std::int16_t(1)), 1);  // the footer band whatever the name
  // Taking the record does not empty the page: EndPage below still draws these sections.
  auto s = prt::TakeSections(7);
  ASSERT_EQ(s.size(), 4u);
  // The record holds plain values. Style and decimals act only on the page, where this date
  // becomes 5 Mart 1995 and 1132.8 becomes 1.132,80.
  EXPECT_EQ(s[0].values[1].text, "5/3/1995");
  EXPECT_EQ(s[1].values[0].text, "100");
  EXPECT_EQ(s[1].values[1].type, 'm');
  EXPECT_EQ(s[1].values[1].text, "1132.8");
  // An unmatched name is still recorded and answered with 1, but without values.
  EXPECT_FALSE(s[2].known);
  EXPECT_TRUE(s[2].values.empty());
  EXPECT_EQ(s[3].values[0].text, "1");
  std::string page = prt::EndPage(7);
  EXPECT_NE(page.find("1.132,80"), std::string::npos) << page;
  EXPECT_NE(page.find("5 Mart 1995"), std::string::npos) << page;
  EXPECT_NE(page.find("Firma A.Ş."), std::string::npos) << page;  // pages are UTF-8
}

// Three 100-unit sections use up the 300-unit body, so the fourth is held back whole until the
// next page's body begins.
TEST_F(PrtHost, CarriesASectionThatDoesNotFitToTheNextPage) {
  Open();
  prt::BeginPage(7);
  prt::SetPhase(7, prt::Phase::Body);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(prt::PageHasRoom(7)) << i;
    PrintSection(7, "Kayit", "x", M("1"));
  }
  EXPECT_FALSE(prt::PageHasRoom(7));  // the body is full
  EXPECT_FALSE(prt::HasCarried(7));
  PrintSection(7, "Kayit", "fourth", M("4"));
  EXPECT_TRUE(prt::HasCarried(7));
  std::string first = prt::EndPage(7);
  EXPECT_EQ(first.find("fourth"), std::string::npos);
  prt::BeginPage(7);
  prt::SetPhase(7, prt::Phase::Body);  // the carried section opens the page
  EXPECT_FALSE(prt::HasCarried(7));
  EXPECT_NE(prt::EndPage(7).find("fourth"), std::string::npos);
}

// A page drawn after a fuller one shows nothing of it: it is the page that
// a report opened afresh draws from the same sections.
TEST_F(PrtHost, APageShowsNothingOfTheOneBefore) {
  auto header = [] {
    prt::SetPhase(7, prt::Phase::Header);
    PrintSection(7, "", "Firma", date4{5, 3, 1995});
  };
  auto second = [&] {
    prt::BeginPage(7);
    prt::SetPhase(7, prt::Phase::Body);
    PrintSection(7, "Kayit", "b", M("1"));
    prt::SetPhase(7, prt::Phase::Footer);
    PrintSection(7, "", std::int16_t(2));
    return prt::EndPage(7);
  };
  Open();
  prt::BeginPage(7);
  header();
  prt::SetPhase(7, prt::Phase::Body);
  for (int i = 0; i < 3; ++i) PrintSection(7, "Kayit", "AAAAAAAAAAAAAAAAAAAA", M("-123456789012.34"));
  prt::SetPhase(7, prt::Phase::Footer);
  PrintSection(7, "", std::int16_t(1));
  std::string first = prt::EndPage(7);
  std::string after = second();
  prt::Close(7);
  Open();
  std::string fresh = second();
  EXPECT_EQ(after, fresh);
  EXPECT_EQ(after.find("AAAA"), std::string::npos) << after;
  EXPECT_NE(first.find("-123.456.789.012,34"), std::string::npos) << first;
}

// Turkish letters anywhere in a row, next to each other or alone in eight
// bytes, come out in UTF-8 and the ASCII around them as it is.
TEST_F(PrtHost, RowsOfAnyMixOfLettersComeOutInUtf8) {
  for (std::size_t at = 0; at < 20; ++at) {
    std::string code(20, 'k');
    for (std::size_t i = 0; i < code.size(); ++i) code[i] = char('a' + i);
    std::string want = code;
    code[at] = '\xFE';  // ş
    want.replace(at, 1, "ş");
    if (at + 9 < 20) {
      code[at + 9] = '\xDD';  // İ
      want.replace(want.size() - (20 - at - 9), 1, "İ");
    }
    if (at + 1 < 20 && at % 3 == 0) {
      code[at + 1] = '\xF0';  // ğ beside the ş
      want.replace(at + 2, 1, "ğ");
    }
    Open();
    prt::BeginPage(7);
    prt::SetPhase(7, prt::Phase::Body);
    PrintSection(7, "Kayit", code.c_str(), M("1"));
    std::string page = prt::EndPage(7);
    prt::Close(7);
    EXPECT_NE(page.find("\n" + want + " "), std::string::npos) << at << "\n" << page;
  }
}

// Ten sections need 1,000 units, yet with onePage set the 300-unit body still reports room and
// nothing is carried.
TEST_F(PrtHost, OnePageModeNeverBreaks) {
  prt::Options o;
  o.onePage = true;
  Open(o);
  prt::BeginPage(7);
  prt::SetPhase(7, prt::Phase::Body);
  for (int i = 0; i < 10; ++i) PrintSection(7, "Kayit", "x", M("1"));
  EXPECT_TRUE(prt::PageHasRoom(7));
  EXPECT_FALSE(prt::HasCarried(7));
}

// Both limits count from 1 and hit a single call: section 2 and row 1 return 0, and the calls
// after them succeed again.
TEST_F(PrtHost, RefusesTheNthBodySectionAndRow) {
  prt::Options o;
  o.refuseSection = 2;
  o.refuseRow = 1;
  Open(o);
  prt::BeginPage(7);
  prt::SetPhase(7, prt::Phase::Header);
  EXPECT_EQ(PrintSection(7, "", "c", date4{1, 1, 2000}), 1);  // headers do not count
  prt::SetPhase(7, prt::Phase::Body);
  EXPECT_EQ(PrintSection(7, "Kayit", "a", M("1")), 1);
  EXPECT_EQ(PrintSection(7, "Kayit", "b", M("2")), 0);
  EXPECT_EQ(PrintSection(7, "Kayit", "c", M("3")), 1);
  EXPECT_EQ(SendSheetLine(7, "row"), 0);
  EXPECT_EQ(SendSheetLine(7, "row 2"), 1);
  EXPECT_EQ(prt::Refusals(7), 2);
  auto s = prt::TakeSections(7);
  // Index 2 is section "b", after the header and "a". A refused section stays in the record with
  // its flag set, whereas a refused row is left out of TakeRows.
  EXPECT_TRUE(s[2].refused);
  EXPECT_EQ(prt::TakeRows(7), std::vector<std::string>{"row 2"});
}

// With a row sink, each row reaches it before SendSheetLine returns, the
// refused one marked, and nothing is kept; a row the sink cannot take (it
// answers false or throws) is not taken.
TEST_F(PrtHost, RowsGoToTheSinkAsTheyAreSent) {
  struct Seen {
    std::string row;
    bool refused;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  int call = 0;
  prt::Options o;
  o.refuseRow = 2;
  o.rowSink = [&](std::string_view row, bool refused) {
    seen.push_back({std::string(row), refused});
    ++call;
    if (call == 4) throw std::runtime_error("the output is gone");
    return call != 3;
  };
  Open(o);
  EXPECT_EQ(SendSheetLine(7, "a\tb"), 1);
  ASSERT_EQ(seen.size(), 1u);  // there already, before the next row
  EXPECT_EQ(SendSheetLine(7, "refused"), 0);
  EXPECT_EQ(SendSheetLine(7, "not taken"), 0);
  EXPECT_EQ(SendSheetLine(7, "thrown"), 0);
  EXPECT_EQ(SendSheetLine(7, nullptr), 1);
  EXPECT_EQ(seen, (std::vector<Seen>{{"a\tb", false}, {"refused", true}, {"not taken", false}, {"thrown", false},
                                     {"", false}}));
  EXPECT_EQ(prt::Refusals(7), 3);
  EXPECT_TRUE(prt::TakeRows(7).empty());
}

TEST(PrtHostFormat, MoneyInTurkishForm) {
  struct Row { const char* value; int decimals; const char* shown; } rows[] = {
      {"1234567.891", 2, "1.234.567,89"}, {"1234567.895", 2, "1.234.567,90"}, {"-25", 2, "-25,00"},
      {"0", 2, "0,00"},                   {"-0.001", 2, "0,00"},              {"999.995", 2, "1.000,00"},
      {"1132.8", 0, "1.133"},             {"12", 0, "12"},                    {"123", 0, "123"},
      {"-1234", 0, "-1.234"},             {"0.5", 0, "1"},                    {"-0.005", 2, "-0,01"},
      {"-0.004", 2, "0,00"},              {"99.96", 1, "100,0"},              {"-999.5", 0, "-1.000"},
      {"1.5", 5, "1,50000"},              {"5", -1, "5"},
      {"999999999999999999", 2, "999.999.999.999.999.999,00"},
      {"0.123456789", 40, "0,1234567890000000000000000000000000000000"},
      // groups of every length, and a carry that opens a new one
      {"12345678", 0, "12.345.678"},      {"1234.5", 0, "1.235"},            {"99999.5", 0, "100.000"},
      {"999999.995", 2, "1.000.000,00"}, {"-999999.995", 2, "-1.000.000,00"}, {"0.999", 2, "1,00"},
      {"-0.0049", 2, "0,00"},             {"-12345.6", 3, "-12.345,600"}};
  for (const auto& r : rows) EXPECT_EQ(prt::FormatMoney(M(r.value), r.decimals), r.shown) << r.value;
}

// A zero date gives an empty string, and a month without a name falls back to the numeric form.
// Long dates come back in single-byte Turkish text; only pages are UTF-8.
TEST(PrtHostFormat, Dates) {
  EXPECT_EQ(prt::FormatShortDate({5, 3, 1995}), "05.03.1995");
  EXPECT_EQ(prt::FormatShortDate({0, 0, 0}), "");
  EXPECT_EQ(prt::FormatLongDate({1, 2, 1996}), "1 \xDE" "ubat 1996");
  EXPECT_EQ(prt::FormatLongDate({1, 13, 1996}), "01.13.1996");
}

TEST(PrtHostOpen, RejectsABadLayout) {
  auto bytes = SmallLayout();
  // Inverting one byte is enough for Open to fail with a checksum message.
  bytes[0] ^= 0xFF;
  std::string err;
  EXPECT_FALSE(prt::Open(9, bytes.data(), bytes.size(), {}, err));
  EXPECT_NE(err.find("checksum"), std::string::npos);
}

TEST(PrtHostRender, ANumberWiderThanItsFieldIsNotCut) {
  Layout l;
  l.title = "Deneme";
  l.width = 1600;
  Field amount = Data("Tutar", FieldMoney, 800, 96);  // six columns for a twelve-character amount
  // With header and footer at zero height the section starts on the page's first line.
  l.bands = {Band{"\xDC" "st Bilgi", 0, {}, {}}, Band{"Alt Bilgi", 0, {}, {}}, Band{"Kayit", 45, {}, {amount}}};
  std::vector<std::uint8_t> bytes;
  std::string err;
  ASSERT_TRUE(Encode(l, bytes, err)) << err;
  prt::Options o;
  o.pageLength = 90;
  ASSERT_TRUE(prt::Open(8, bytes.data(), bytes.size(), o, err)) << err;
  prt::BeginPage(8);
  prt::SetPhase(8, prt::Phase::Body);
  PrintSection(8, "Kayit", M("100918170"));
  std::string page = prt::EndPage(8);
  prt::Close(8);
  // Right-aligned: it ends at the field's right edge and grows to the left.
  auto line = page.substr(0, page.find('\n'));
  // A column is 16 units, so the right edge is (800 + 96) / 16 = 56. The amount has 14 characters
  // and therefore starts at column 42, eight columns left of its field.
  EXPECT_EQ(line, std::string(56 - 14, ' ') + "100.918.170,00") << page;
}

// Every kind of field drawn on one page: labels in their three alignments,
// a filled label without text, rules across and down, text cut to its
// length and aligned, text over several rows (own line ends, then wrapped
// at the field's width, no more rows than the field has), integers, both
// date forms, amounts with and without decimals, a field that runs off the
// right edge, and a Turkish letter (pages are UTF-8).
TEST(PrtHostRender, DrawsEveryKindOfField) {
  // Works on a copy and replaces the whole box, so the zeros passed to Data below are only
  // placeholders.
  auto at = [](Field f, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height) {
    f.x = x;
    f.y = y;
    f.width = width;
    f.height = height;
    return f;
  };
  auto label = [&](const char* text, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t alignment) {
    Field f;
    f.text = text;
    f.alignment = alignment;
    return at(f, x, y, width, 45);
  };
  Field filled = label("", 0, 45, 80, 0);
  filled.fill.filled = 1;
  filled.fill.colour = 0xFFFFFF;
  Field across = label("", 0, 90, 320, 0);
  across.style = 1;
  // Has the same style as the rule above; the tall, narrow box is what turns it into a vertical
  // line.
  Field down = label("", 1584, 0, 16, 0);
  down.height = 135;
  down.style = 1;
  Field cut = at(Data("Kod", FieldText, 0, 0), 400, 0, 160, 45);
  cut.length = 4;
  Field right = at(Data("Sag", FieldText, 0, 0), 400, 45, 160, 45);
  right.alignment = 1;
  Field centre = at(Data("Orta", FieldText, 0, 0), 400, 90, 160, 45);
  centre.alignment = 2;
  Field lines = at(Data("Not", FieldText, 0, 0), 640, 0, 96, 135);
  // For a text field, a nonzero decimals value turns on printing over several rows. This box is 96
  // / 16 = 6 columns wide and 135 / 45 = 3 rows high.
  lines.decimals = 1;
  lines.length = 40;
  Field number = at(Data("Adet", FieldInteger, 0, 0), 800, 0, 96, 45);
  number.alignment = 1;
  Field shortDate = at(Data("Tarih", FieldDate, 0, 0), 800, 45, 160, 45);
  Field longDate = at(Data("Uzun", FieldDate, 0, 0), 800, 90, 240, 45);
  longDate.style = 1;
  longDate.alignment = 2;
  Field whole = at(Data("Tutar", FieldMoney, 0, 0), 1120, 0, 160, 45);
  whole.decimals = 0;
  Field three = at(Data("Kur", FieldMoney, 0, 0), 1120, 45, 160, 45);
  three.decimals = 3;
  three.alignment = 0;
  // Starts at column 95 of 100, so just five letters fit. In the third row the last of them stands
  // where the vertical rule would be.
  Field edge = at(Data("Son", FieldText, 0, 0), 1520, 90, 320, 45);
  Band band{"Kayit", 135, {}, {label("Sol", 0, 0, 160, 0), label("Sa\xF0", 160, 0, 160, 1), filled,
                               label("Orta", 160, 45, 160, 2), across, down, cut, right, centre, lines,
                               number, shortDate, longDate, whole, three, edge}};
  Layout l;
  l.title = "Deneme";
  l.width = 1600;
  l.bands = {Band{"\xDC" "st Bilgi", 0, {}, {}}, Band{"Alt Bilgi", 0, {}, {}}, band};
  std::vector<std::uint8_t> bytes;
  std::string err;
  ASSERT_TRUE(Encode(l, bytes, err)) << err;
  prt::Options o;
  o.pageLength = 180;
  ASSERT_TRUE(prt::Open(8, bytes.data(), bytes.size(), o, err)) << err;
  prt::BeginPage(8);
  prt::SetPhase(8, prt::Phase::Body);
  // Values go to the data fields in band order; labels and rules take none. The last literal is
  // split because the "a" after \xFE would be read as another hex digit.
  EXPECT_EQ(PrintSection(8, "Kayit", "ABCDEFG", "sa\xF0", "orta", "bir\r\niki uzun\n\nd\xF6rt", std::int16_t(-42),
                         date4{7, 11, 1995}, date4{1, 8, 2001}, M("-1234.5"), M("0.0625"), "kenardan ta\xFE" "an"),
            1);
  std::string page = prt::EndPage(8);
  prt::Close(8);
  // "iki uzun" breaks after six characters, and its rest fills the third row, so "dört" is
  // dropped. -1234.5 rounds to -1.235 and 0.0625 to 0,063. The page is 180 / 45 = 4 rows long,
  // which leaves one empty line, and trailing blanks are not written.
  const std::string want =
      "Sol              Sağ     ABCD           bir          -42                  -1.235                   |\n"
      "#####        Orta               sağ     iki uz    07.11.1995          0,063                        |\n"
      "--------------------        orta        un        1 Ağustos 2001                               kenar\n"
      "\n";
  EXPECT_EQ(page, want) << page;
}
