// Reading dialog templates: little-endian fields, UTF-16 texts (ANSI here,
// one byte a character), items aligned to 4 bytes from the template's start.
#include "dialog_template.h"

#include <stdexcept>

namespace standin {

namespace {

// A forward cursor over the template bytes; start_ is kept only so AlignDword can measure offsets
// from the template's start, and each read first checks that enough bytes remain.
class TemplateReader {
 public:
  TemplateReader(const BYTE* bytes, size_t size) : start_(bytes), p_(bytes), end_(bytes + size) {}

  WORD Word() {
    Need(2);
    // Little-endian: the bytes 0x34 0x12 give 0x1234.
    WORD value = static_cast<WORD>(p_[0] | (p_[1] << 8));
    p_ += 2;
    return value;
  }
  DWORD Dword() {
    // The low word is read in its own statement because the order of two Word() calls inside one
    // expression is unspecified.
    DWORD low = Word();
    return low | (static_cast<DWORD>(Word()) << 16);
  }
  short Short() { return static_cast<short>(Word()); }
  UnitRect Rect() {
    UnitRect rect;
    rect.x = Short();
    rect.y = Short();
    rect.cx = Short();
    rect.cy = Short();
    return rect;
  }
  // DLGTEMPLATEEX and its items put the extended style first.
  void Styles(bool extended, DWORD* style, DWORD* exStyle) {
    DWORD first = Dword();
    DWORD second = Dword();
    *style = extended ? second : first;
    *exStyle = extended ? first : second;
  }
  BYTE Byte() {
    Need(1);
    return *p_++;
  }

  std::string Text() {
    std::string text;
    // Reads WORDs up to a zero one; a character above 0xFF becomes '?', and a missing terminator
    // throws once the bytes run out.
    for (WORD c = Word(); c != 0; c = Word()) text.push_back(c < 0x100 ? static_cast<char>(c) : '?');
    return text;
  }

  // A name or an ordinal: 0 for none, 0xFFFF and a number, or a text.
  std::string TextOrOrdinal(WORD* ordinal = nullptr) {
    // The first word is only peeked, so a text name keeps it as its first character when Text()
    // reads it.
    Need(2);
    WORD first = static_cast<WORD>(p_[0] | (p_[1] << 8));
    if (first == 0) {
      p_ += 2;
      return std::string();
    }
    if (first == 0xFFFF) {
      p_ += 2;
      WORD value = Word();
      if (ordinal) *ordinal = value;
      return "#" + std::to_string(value);
    }
    return Text();
  }

  void AlignDword() {
    size_t offset = static_cast<size_t>(p_ - start_);
    // Rounds up to a multiple of 4: offset 13 becomes 16, and 16 stays 16.
    p_ = start_ + ((offset + 3) & ~static_cast<size_t>(3));
    // Clamping at the end makes the next read throw through Need instead of running past the
    // buffer.
    if (p_ > end_) p_ = end_;
  }

  const BYTE* Skip(size_t bytes) {
    Need(bytes);
    const BYTE* at = p_;
    p_ += bytes;
    return at;
  }

 private:
  void Need(size_t bytes) const {
    // Comparing the remaining count avoids forming a pointer beyond end_.
    if (static_cast<size_t>(end_ - p_) < bytes) throw std::runtime_error("dialog template cut short");
  }

  const BYTE* start_;
  const BYTE* p_;
  const BYTE* end_;
};

// The predefined control classes that items name by atom.
std::string ItemClassName(TemplateReader& reader) {
  WORD atom = 0;
  std::string name = reader.TextOrOrdinal(&atom);
  if (name.empty() || name[0] != '#') return name;
  static const char* const kAtomClasses[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};
  // Atoms 0x80 to 0x85 index the table in order, so 0x82 gives "Static"; any other atom throws.
  if (atom < 0x80 || atom > 0x85) throw std::runtime_error("dialog item with unknown class atom " + name);
  return kAtomClasses[atom - 0x80];
}

std::string ItemText(TemplateReader& reader) {
  std::string text = reader.TextOrOrdinal();
  // An ordinal such as "#101" becomes an empty text.
  return !text.empty() && text[0] == '#' ? std::string() : text;
}

DialogItem ReadItem(TemplateReader& reader, bool extended) {
  // Each item starts on a 4-byte boundary counted from the template's start, not from the buffer's
  // address.
  reader.AlignDword();
  DialogItem item;
  if (extended) reader.Dword();  // help id
  reader.Styles(extended, &item.style, &item.exStyle);
  item.rect = reader.Rect();
  // Extended items carry a 32-bit id, standard ones a 16-bit id.
  item.id = extended ? reader.Dword() : reader.Word();
  item.className = ItemClassName(reader);
  item.text = ItemText(reader);
  WORD dataSize = reader.Word();
  // creationData points into the caller's buffer and is valid only as long as that buffer is.
  if (dataSize > 0) item.creationData = reader.Skip(dataSize);
  return item;
}

}  // namespace

DialogTemplate ParseDialogTemplate(const BYTE* bytes, size_t size) {
  TemplateReader reader(bytes, size);
  DialogTemplate result;
  // An extended template begins with version 1 followed by the signature 0xFFFF.
  bool extended = size >= 4 && bytes[0] == 1 && bytes[1] == 0 && bytes[2] == 0xFF && bytes[3] == 0xFF;
  if (extended) {
    reader.Dword();  // version and signature
    reader.Dword();  // help id
  }
  reader.Styles(extended, &result.style, &result.exStyle);
  // The item count sits between the styles and the rectangle in both layouts.
  WORD count = reader.Word();
  result.rect = reader.Rect();
  reader.TextOrOrdinal();  // menu: dialogs of this system have none
  result.className = reader.TextOrOrdinal();
  result.caption = reader.Text();
  // The font block is present only when DS_SETFONT is set, and the weight, italic and
  // character-set fields appear only in the extended layout.
  if (result.style & DS_SETFONT) {
    result.hasFont = true;
    result.pointSize = reader.Word();
    if (extended) {
      result.weight = reader.Word();
      result.italic = reader.Byte() != 0;
      reader.Byte();  // character set
    }
    result.faceName = reader.Text();
  }
  // Items are read in order; any one cut short throws and discards the whole template.
  for (WORD i = 0; i < count; ++i) result.items.push_back(ReadItem(reader, extended));
  return result;
}

}  // namespace standin
