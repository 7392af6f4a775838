/*
 * Converts a binary report layout to a Layout and back. Decode walks the header, the band records
 * and the field records through a Reader that does no bounds checks of its own, so each group is
 * measured against the resource before it is read. Encode appends the same records in the same
 * order through a Writer, where the order of the calls alone decides the offsets. Both use
 * Checksum: Decode as its last test, Encode to fill in the first word once everything else is
 * written. A change to a record in one of the two must be mirrored in the other.
 */
#include "prthost/layout_format.h"

#include <cstring>

namespace kit::layout {
namespace {

// A view of the caller's bytes, which must outlive it. Except for has, the methods trust their
// offsets, so call has for the whole record first.
class Reader {
 public:
  Reader(const std::uint8_t* d, std::size_t n) : d_(d), n_(n) {}
  // Subtracts instead of adding at + len, which could wrap round for a huge len; testing at first
  // keeps n_ - at from going below zero.
  bool has(std::size_t at, std::size_t len) const { return at <= n_ && len <= n_ - at; }
  // The two bytes are joined as an int and then narrowed, so FE FF reads as -2.
  std::int16_t i16(std::size_t at) const {
    return static_cast<std::int16_t>(d_[at] | (d_[at + 1] << 8));
  }
  std::uint32_t u32(std::size_t at) const {
    return std::uint32_t(d_[at]) | (std::uint32_t(d_[at + 1]) << 8) | (std::uint32_t(d_[at + 2]) << 16) |
           (std::uint32_t(d_[at + 3]) << 24);
  }
  std::uint8_t u8(std::size_t at) const { return d_[at]; }
  // A text field of `width` bytes; false when it holds no terminator.
  bool text(std::size_t at, std::size_t width, std::string& out) const {
    // The search stops at the field's width, so a missing terminator cannot lead into the next
    // field. On false, out is left as it was.
    const void* z = std::memchr(d_ + at, 0, width);
    if (!z) return false;
    out.assign(reinterpret_cast<const char*>(d_ + at), static_cast<const std::uint8_t*>(z) - (d_ + at));
    return true;
  }

 private:
  const std::uint8_t* d_;
  std::size_t n_;
};

class Writer {
 public:
  explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
  void i16(std::int16_t v) {
    out_.push_back(std::uint8_t(v & 0xFF));
    out_.push_back(std::uint8_t((std::uint16_t(v) >> 8) & 0xFF));
  }
  void u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out_.push_back(std::uint8_t((v >> (8 * i)) & 0xFF));
  }
  void u8(std::uint8_t v) { out_.push_back(v); }
  bool text(const std::string& s, std::size_t width) {
    // One byte is kept for the terminator: 39 bytes fit a field of 40, 40 do not. Nothing is
    // written on refusal.
    if (s.size() + 1 > width) return false;
    out_.insert(out_.end(), s.begin(), s.end());
    // Pads with at least one zero, which is the terminator: "Firma" in a field of 40 is followed
    // by 35 zeros.
    out_.insert(out_.end(), width - s.size(), 0);
    return true;
  }

 private:
  std::vector<std::uint8_t>& out_;
};

Fill ReadFill(const Reader& r, std::size_t at) {
  Fill f;
  f.filled = r.i16(at + 2);
  f.colour = r.u32(at + 8);
  return f;
}

// Writes 14 bytes; the constant zeros hold the places that ReadFill skips, so that the colour
// lands at offset 8.
void WriteFill(Writer& w, const Fill& f) {
  w.i16(0);
  w.i16(f.filled);
  w.i16(0);
  w.i16(0);
  w.u32(f.colour);
  w.i16(0);
}

}  // namespace

std::string Band::signature() const {
  std::string s;
  for (const Field& f : fields)
    if (f.isData()) s += KindLetter(f.kind);
  return s;
}

// With duplicate names the first band wins. The pointer leads into bands and is invalid once that
// vector is resized or destroyed; n must not be null.
const Band* Layout::findSection(const char* n) const {
  for (std::size_t i = 2; i < bands.size(); ++i)
    if (bands[i].name == n) return &bands[i];
  return nullptr;
}

char KindLetter(std::int16_t kind) {
  switch (kind) {
    case FieldMoney: return 'm';
    case FieldText: return 't';
    case FieldInteger: return 'i';
    case FieldDate: return 'd';
    default: return '?';
  }
}

// Starts at offset 2 so that the stored sum is not part of itself. The sum wraps at 16 bits: words
// FFFF and 0002 give 0001. An odd last byte is not counted.
std::uint16_t Checksum(const std::uint8_t* data, std::size_t end) {
  std::uint16_t sum = 0;
  for (std::size_t i = 2; i + 1 < end; i += 2) sum = std::uint16_t(sum + (data[i] | (data[i + 1] << 8)));
  return sum;
}

bool Decode(const std::uint8_t* data, std::size_t size, Layout& out, std::string& error) {
  Reader r(data, size);
  out = Layout{};
  if (!r.has(0, kHeaderSize)) {
    error = "layout shorter than its 60-byte header";
    return false;
  }
  if (!r.text(2, 40, out.title) || !r.text(44, 14, out.name)) {
    error = "layout title or name without its terminating zero";
    return false;
  }
  out.width = r.i16(42);
  std::int16_t sections = r.i16(58);
  // Tested before the conversion to size_t, which would turn -1 into a huge count.
  if (sections < 0) {
    error = "negative section band count";
    return false;
  }
  std::size_t bandCount = std::size_t(sections) + 2;
  // Must precede the resize and the loop below, which read the band records unchecked.
  if (!r.has(kHeaderSize, bandCount * kBandSize)) {
    error = "band records run past the end of the layout";
    return false;
  }
  std::size_t fieldTotal = 0;
  out.bands.resize(bandCount);
  for (std::size_t b = 0; b < bandCount; ++b) {
    std::size_t at = kHeaderSize + b * kBandSize;
    Band& band = out.bands[b];
    if (!r.text(at, 40, band.name)) {
      error = "band " + std::to_string(b + 1) + " name without its terminating zero";
      return false;
    }
    std::int16_t count = r.i16(at + 40);
    if (count < 0) {
      error = "band " + std::to_string(b + 1) + " has a negative field count";
      return false;
    }
    band.height = r.i16(at + 42);
    band.fill = ReadFill(r, at + 44);
    band.fields.resize(std::size_t(count));
    fieldTotal += std::size_t(count);
  }
  std::size_t fieldsAt = kHeaderSize + bandCount * kBandSize;
  // One test covers all the field reads below. With 4 bands and 6 fields, the fields start at 60 +
  // 4 * 58 = 292 and end at 292 + 6 * 130 = 1072.
  if (!r.has(fieldsAt, fieldTotal * kFieldSize)) {
    error = "field records run past the end of the layout";
    return false;
  }
  // Runs on across bands without a reset; a band with no fields takes no bytes here.
  std::size_t at = fieldsAt;
  for (std::size_t b = 0; b < bandCount; ++b) {
    for (Field& f : out.bands[b].fields) {
      if (!r.text(at, 40, f.text)) {
        error = "a field text of band " + std::to_string(b + 1) + " without its terminating zero";
        return false;
      }
      f.kind = r.i16(at + 40);
      if (f.kind < FieldMoney || f.kind > FieldLabel) {
        error = "unknown field kind " + std::to_string(f.kind) + " in band " + std::to_string(b + 1);
        return false;
      }
      f.x = r.i16(at + 42);
      f.y = r.i16(at + 44);
      f.width = r.i16(at + 46);
      f.height = r.i16(at + 48);
      f.style = r.i16(at + 50);
      f.length = r.i16(at + 52);
      f.decimals = r.i16(at + 54);
      f.alignment = r.i16(at + 56);
      for (int k = 0; k < 4; ++k) f.flags[k] = r.i16(at + 58 + 2 * k);
      std::size_t fo = at + 66;
      f.font.height = r.i16(fo);
      f.font.width = r.i16(fo + 2);
      f.font.escapement = r.i16(fo + 4);
      f.font.orientation = r.i16(fo + 6);
      f.font.weight = r.i16(fo + 8);
      f.font.italic = r.u8(fo + 10);
      f.font.underline = r.u8(fo + 11);
      f.font.strikeOut = r.u8(fo + 12);
      f.font.charSet = r.u8(fo + 13);
      f.font.outPrecision = r.u8(fo + 14);
      f.font.clipPrecision = r.u8(fo + 15);
      f.font.quality = r.u8(fo + 16);
      f.font.pitchAndFamily = r.u8(fo + 17);
      if (!r.text(fo + 18, 32, f.font.face)) f.font.face.clear();  // a face without zero reads as none
      f.fill = ReadFill(r, at + 116);
      at += kFieldSize;
    }
  }
  std::uint16_t want = std::uint16_t(data[0] | (data[1] << 8));
  // By now at is one past the last field, so padding stays out of the sum. That end is known only
  // after the counts are read, which is why structural errors are reported ahead of a wrong
  // checksum.
  std::uint16_t got = Checksum(data, at);
  if (want != got) {
    error = "layout checksum mismatch (stored " + std::to_string(want) + ", computed " + std::to_string(got) + ")";
    return false;
  }
  return true;
}

// On failure out may hold the records written so far, so use it only when the result is true.
bool Encode(const Layout& layout, std::vector<std::uint8_t>& out, std::string& error) {
  out.clear();
  Writer w(out);
  if (layout.bands.size() < 2) {
    error = "a layout needs its page header and page footer bands";
    return false;
  }
  // Holds the checksum's place until the end, keeping the later offsets right.
  w.i16(0);
  if (!w.text(layout.title, 40)) {
    error = "title longer than 39 bytes";
    return false;
  }
  w.i16(layout.width);
  if (!w.text(layout.name, 14)) {
    error = "layout name longer than 13 bytes";
    return false;
  }
  w.i16(std::int16_t(layout.bands.size() - 2));
  for (const Band& b : layout.bands) {
    if (!w.text(b.name, 40)) {
      error = "band name longer than 39 bytes: " + b.name;
      return false;
    }
    w.i16(std::int16_t(b.fields.size()));
    w.i16(b.height);
    WriteFill(w, b.fill);
  }
  // A second pass, because the field records follow after the last band record instead of each
  // band's own.
  for (const Band& b : layout.bands) {
    for (const Field& f : b.fields) {
      if (!w.text(f.text, 40)) {
        error = "field text longer than 39 bytes in band " + b.name + ": " + f.text;
        return false;
      }
      w.i16(f.kind);
      w.i16(f.x);
      w.i16(f.y);
      w.i16(f.width);
      w.i16(f.height);
      w.i16(f.style);
      w.i16(f.length);
      w.i16(f.decimals);
      w.i16(f.alignment);
      for (int k = 0; k < 4; ++k) w.i16(f.flags[k]);
      w.i16(f.font.height);
      w.i16(f.font.width);
      w.i16(f.font.escapement);
      w.i16(f.font.orientation);
      w.i16(f.font.weight);
      w.u8(f.font.italic);
      w.u8(f.font.underline);
      w.u8(f.font.strikeOut);
      w.u8(f.font.charSet);
      w.u8(f.font.outPrecision);
      w.u8(f.font.clipPrecision);
      w.u8(f.font.quality);
      w.u8(f.font.pitchAndFamily);
      if (!w.text(f.font.face, 32)) {
        error = "font face longer than 31 bytes: " + f.font.face;
        return false;
      }
      WriteFill(w, f.fill);
    }
  }
  // The record sizes 60, 58 and 130 are all even, so no byte is left over from the 16-bit sum.
  std::uint16_t sum = Checksum(out.data(), out.size());
  out[0] = std::uint8_t(sum & 0xFF);
  out[1] = std::uint8_t(sum >> 8);
  return true;
}

}  // namespace kit::layout
