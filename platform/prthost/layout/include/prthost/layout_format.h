// The report layout resource ("REPDESIGN" 101 of every report module).
//
// FORMAT. All numbers little-endian; all texts Windows-1254, ended by a zero
// byte within their field (bytes after the zero are undefined and ignored).
//
//   LayoutHeader            60 bytes
//   LayoutBand  x (sectionBandCount + 2)      58 bytes each
//   LayoutField x (sum of the bands' fieldCount), band after band, 130 each
//   (anything after the last field is padding and not part of the layout)
//
// LayoutHeader
//   0   2  layoutChecksum   u16 sum of every 16-bit word from offset 2 to
//                           the end of the last field, carries dropped
//   2  40  title
//  42   2  width            report width in layout units
//  44  14  name             layout name (not read by the modules)
//  58   2  sectionBandCount
//
// LayoutBand
//   0  40  name             band 1 = page header, band 2 = page footer,
//                           bands 3.. = section bands, named as their sections
//  40   2  fieldCount       0 allowed
//  42   2  height           layout units, 0 allowed
//  44  14  fill             LayoutFill of the background
//
// LayoutField
//   0  40  text             caption of a label; design name of a data field
//  40   2  fieldKind        0 money, 1 text, 2 integer, 3 date, 4 label
//  42   2  x                may be negative
//  44   2  y
//  46   2  width
//  48   2  height
//  50   2  style            date: 1 long form, 0 short; label: 1 on rules
//  52   2  length           printed width in characters
//  54   2  decimals         money: decimal places; text: 1 = several lines
//  56   2  alignment        0 left, 1 right, 2 centred
//  58   8  flags            four int16
//  66  50  font             LOGFONT: int16 height, width, escapement,
//                           orientation, weight; bytes italic, underline,
//                           strike-out, charset, out precision, clip
//                           precision, quality, pitch and family; 32 face
// 116  14  fill             LayoutFill
//
// LayoutFill: int16 0, int16 filled flag, int16 0, int16 0, COLORREF
// (0x00BBGGRR), int16 0.
//
// The data fields of a band are its fields of kinds 0..3 in record order; a
// section call passes one value per data field, labels take none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kit::layout {

enum FieldKind : std::int16_t {
  FieldMoney = 0,
  FieldText = 1,
  FieldInteger = 2,
  FieldDate = 3,
  FieldLabel = 4,
};

constexpr std::size_t kHeaderSize = 60;
constexpr std::size_t kBandSize = 58;
constexpr std::size_t kFieldSize = 130;

struct Fill {
  std::int16_t filled = 0;
  std::uint32_t colour = 0;  // 0x00BBGGRR
};

struct Font {
  std::int16_t height = -11;
  std::int16_t width = 0;
  std::int16_t escapement = 0;
  std::int16_t orientation = 0;
  std::int16_t weight = 400;
  std::uint8_t italic = 0;
  std::uint8_t underline = 0;
  std::uint8_t strikeOut = 0;
  std::uint8_t charSet = 0;
  std::uint8_t outPrecision = 3;
  std::uint8_t clipPrecision = 2;
  std::uint8_t quality = 1;
  std::uint8_t pitchAndFamily = 0x12;
  std::string face = "Times New Roman";
};

struct Field {
  std::string text;  // Windows-1254
  std::int16_t kind = FieldLabel;
  std::int16_t x = 0, y = 0, width = 0, height = 0;
  std::int16_t style = 0;
  std::int16_t length = 0;
  std::int16_t decimals = 0;
  std::int16_t alignment = 0;
  std::int16_t flags[4] = {0, 0, 0, 0};
  Font font;
  Fill fill;

  bool isData() const { return kind >= FieldMoney && kind <= FieldDate; }
};

struct Band {
  std::string name;  // Windows-1254
  std::int16_t height = 0;
  Fill fill;
  std::vector<Field> fields;

  // Kinds of the data fields in order, as letters: m t i d.
  std::string signature() const;
};

struct Layout {
  std::string title;
  std::int16_t width = 0;
  std::string name;
  std::vector<Band> bands;  // [0] page header, [1] page footer, then sections

  // The section band named exactly `name` (byte for byte), or nullptr.
  const Band* findSection(const char* name) const;
};

// Letter of a data-field kind in signatures ('m', 't', 'i', 'd').
char KindLetter(std::int16_t kind);

// Checksum over bytes [2, end).
std::uint16_t Checksum(const std::uint8_t* data, std::size_t end);

// Decodes a layout resource of `size` bytes. Never reads past `size`. On a
// malformed resource returns false and sets `error` to a one-line reason
// (bad checksum, counts beyond the resource, an unknown field kind, a text
// without its terminator, fewer than two bands).
bool Decode(const std::uint8_t* data, std::size_t size, Layout& out, std::string& error);

// Encodes a layout, checksum included. Texts longer than their fields are an
// error (false, with the reason).
bool Encode(const Layout& layout, std::vector<std::uint8_t>& out, std::string& error);

}  // namespace kit::layout
