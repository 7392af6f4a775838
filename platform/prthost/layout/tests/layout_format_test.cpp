#include "prthost/layout_format.h"

#include <gtest/gtest.h>

using namespace kit::layout;

namespace {

Layout Sample() {
  Layout l;
  l.title = "Cari Hesaplar Listesi";
  l.width = 1983;
  l.name = "acctlist";
  Band header{"\xDC" "st Bilgi", 200, {}, {}};
  Field firma;
  firma.text = "Firma";
  firma.kind = FieldText;
  firma.length = 40;
  Field caption;
  caption.text = "Cari Kodu";
  caption.kind = FieldLabel;
  Field tarih;
  tarih.text = "Tarih";
  tarih.kind = FieldDate;
  tarih.style = 1;
  header.fields = {firma, caption, tarih};
  Band footer{"Alt Bilgi", 60, {}, {}};
  Field sayfa;
  sayfa.text = "Sayfa";
  sayfa.kind = FieldInteger;
  footer.fields = {sayfa};
  Band empty{"Bo\xFEluk", 0, {}, {}};  // a band with no fields
  Band kayit{"Kay\xFDt", 50, {1, 0xC0C0C0}, {}};
  Field amount;
  amount.text = "Tutar";
  amount.kind = FieldMoney;
  amount.decimals = 2;
  kayit.fields = {firma, amount};
  l.bands = {header, footer, empty, kayit};
  return l;
}

std::vector<std::uint8_t> Bytes(const Layout& l) {
  std::vector<std::uint8_t> b;
  std::string err;
  EXPECT_TRUE(Encode(l, b, err)) << err;
  return b;
}

}  // namespace

TEST(LayoutFormat, RoundTripKeepsEveryBandAndField) {
  auto bytes = Bytes(Sample());
  ASSERT_EQ(bytes.size(), kHeaderSize + 4 * kBandSize + 6 * kFieldSize);
  Layout back;
  std::string err;
  ASSERT_TRUE(Decode(bytes.data(), bytes.size(), back, err)) << err;
  ASSERT_EQ(back.bands.size(), 4u);
  EXPECT_EQ(back.title, "Cari Hesaplar Listesi");
  EXPECT_EQ(back.width, 1983);
  EXPECT_EQ(back.bands[0].signature(), "td");
  EXPECT_EQ(back.bands[1].signature(), "i");
  EXPECT_TRUE(back.bands[2].fields.empty());
  EXPECT_EQ(back.bands[3].signature(), "tm");
  EXPECT_EQ(back.bands[3].fill.colour, 0xC0C0C0u);
  EXPECT_EQ(back.bands[3].fields[1].decimals, 2);
  // A band with no fields is followed directly by the next band's fields.
  EXPECT_EQ(back.bands[3].fields[0].text, "Firma");
}

TEST(LayoutFormat, SectionNamesCompareByteForByte) {
  auto bytes = Bytes(Sample());
  Layout l;
  std::string err;
  ASSERT_TRUE(Decode(bytes.data(), bytes.size(), l, err));
  EXPECT_NE(l.findSection("Kay\xFDt"), nullptr);
  EXPECT_EQ(l.findSection("Kayit"), nullptr);   // "Kayit" is not "Kayıt"
  EXPECT_EQ(l.findSection("Alt Bilgi"), nullptr);  // header and footer are not sections
}

TEST(LayoutFormat, PaddingAndStrayBytesAreIgnored) {
  auto bytes = Bytes(Sample());
  // Remains of an older text after a terminator do not change the text.
  bytes[2 + 21 + 1] = 'X';
  bytes[2 + 30] = 'Y';
  std::uint16_t sum = Checksum(bytes.data(), bytes.size());
  bytes[0] = std::uint8_t(sum);
  bytes[1] = std::uint8_t(sum >> 8);
  // Padding after the last field is outside the checksum.
  bytes.insert(bytes.end(), {0x12, 0x34, 0x56, 0x78});
  Layout l;
  std::string err;
  ASSERT_TRUE(Decode(bytes.data(), bytes.size(), l, err)) << err;
  EXPECT_EQ(l.title, "Cari Hesaplar Listesi");
}

TEST(LayoutFormat, MalformedResourcesFailWithAReason) {
  auto good = Bytes(Sample());
  // Every truncated prefix fails and never reads past its end.
  for (std::size_t n = 0; n < good.size(); ++n) {
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + long(n));
    Layout l;
    std::string err;
    EXPECT_FALSE(Decode(cut.data(), cut.size(), l, err)) << n;
    EXPECT_FALSE(err.empty());
  }
  struct Case { const char* what; std::size_t at; std::uint8_t value; } cases[] = {
      {"checksum", 0, 0xFF},
      {"band count", 58, 0x7F},
      {"field count", 60 + 40, 0x40},
      {"field kind", 60 + 4 * 58 + 40, 9},
  };
  for (const auto& c : cases) {
    auto bad = good;
    bad[c.at] = c.value;
    if (c.at != 0) {  // keep the checksum right so that the structure is what fails
      std::uint16_t sum = Checksum(bad.data(), bad.size());
      bad[0] = std::uint8_t(sum);
      bad[1] = std::uint8_t(sum >> 8);
    }
    Layout l;
    std::string err;
    EXPECT_FALSE(Decode(bad.data(), bad.size(), l, err)) << c.what;
  }
  // A name that fills its field without a terminator.
  auto bad = good;
  for (int i = 0; i < 40; ++i) bad[60 + i] = 'A';
  Layout l;
  std::string err;
  EXPECT_FALSE(Decode(bad.data(), bad.size(), l, err));
}

TEST(LayoutFormat, EncodeRefusesTextsThatDoNotFit) {
  Layout l = Sample();
  l.bands[3].name = std::string(40, 'B');
  std::vector<std::uint8_t> b;
  std::string err;
  EXPECT_FALSE(Encode(l, b, err));
  EXPECT_NE(err.find("band name"), std::string::npos);
}
