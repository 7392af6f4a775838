#include <gtest/gtest.h>

#include "amtcalc.h"
#include "prthost_host.h"
#include "reportkit/layout_format.h"

using namespace kit::layout;

namespace {

money10 M(const char* text) {
  money10 m;
  AmtFromText(text, &m);
  return m;
}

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
  l.bands = {header, footer, kayit};
  std::vector<std::uint8_t> bytes;
  std::string err;
  Encode(l, bytes, err);
  return bytes;
}

class PrtHost : public ::testing::Test {
 protected:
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
  auto s = prt::TakeSections(7);
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].values[1].text, "5/3/1995");
  EXPECT_EQ(s[1].values[0].text, "100");
  EXPECT_EQ(s[1].values[1].type, 'm');
  EXPECT_EQ(s[1].values[1].text, "1132.8");
  EXPECT_FALSE(s[2].known);
  EXPECT_TRUE(s[2].values.empty());
  EXPECT_EQ(s[3].values[0].text, "1");
  std::string page = prt::EndPage(7);
  EXPECT_NE(page.find("1.132,80"), std::string::npos) << page;
  EXPECT_NE(page.find("5 Mart 1995"), std::string::npos) << page;
  EXPECT_NE(page.find("Firma A.Ş."), std::string::npos) << page;  // pages are UTF-8
}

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
  EXPECT_TRUE(s[2].refused);
  EXPECT_EQ(prt::TakeRows(7), std::vector<std::string>{"row 2"});
}

TEST(PrtHostFormat, MoneyInTurkishForm) {
  struct Row { const char* value; int decimals; const char* shown; } rows[] = {
      {"1234567.891", 2, "1.234.567,89"}, {"1234567.895", 2, "1.234.567,90"}, {"-25", 2, "-25,00"},
      {"0", 2, "0,00"},                   {"-0.001", 2, "0,00"},              {"999.995", 2, "1.000,00"},
      {"1132.8", 0, "1.133"},             {"12", 0, "12"},                    {"123", 0, "123"},
      {"-1234", 0, "-1.234"},             {"0.5", 0, "1"}};
  for (const auto& r : rows) EXPECT_EQ(prt::FormatMoney(M(r.value), r.decimals), r.shown) << r.value;
}

TEST(PrtHostFormat, Dates) {
  EXPECT_EQ(prt::FormatShortDate({5, 3, 1995}), "05.03.1995");
  EXPECT_EQ(prt::FormatShortDate({0, 0, 0}), "");
  EXPECT_EQ(prt::FormatLongDate({1, 2, 1996}), "1 \xDE" "ubat 1996");
  EXPECT_EQ(prt::FormatLongDate({1, 13, 1996}), "01.13.1996");
}

TEST(PrtHostOpen, RejectsABadLayout) {
  auto bytes = SmallLayout();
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
  EXPECT_EQ(line, std::string(56 - 14, ' ') + "100.918.170,00") << page;
}
