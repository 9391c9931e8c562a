/*
 * Turns bytes into text that can travel in addresses, forms and headers, and back. Percent and
 * form encoding share one loop that differs only in how a blank is written, and EncodeForm joins
 * its results into a field list. The decoders check their input as they go and give none at the
 * first fault instead of a partial result. Base64 works on groups of three bytes and four
 * characters, with a reverse table built at compile time from the same alphabet the encoder uses.
 */
#include "engine/net/encoding.hpp"

#include <array>
#include <cstdint>

namespace engine::net {
namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";
constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

// Accepts both cases, though Encode writes upper case only; -1 marks a character that is no hex
// digit.
constexpr int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Inverse of the Base64 alphabet; -1 for bytes outside it.
constexpr std::array<int, 256> MakeBase64Values() {
  std::array<int, 256> values{};
  for (int& v : values) v = -1;
  for (std::size_t i = 0; i < kBase64Alphabet.size(); ++i) {
    values[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<int>(i);
  }
  return values;
}
constexpr std::array<int, 256> kBase64Values = MakeBase64Values();

std::string Encode(std::string_view text, bool blank_as_plus) {
  std::string out;
  // The worst case, in which each byte becomes three characters.
  out.reserve(text.size() * 3);
  for (const char ch : text) {
    // Without the cast a byte above 0x7F could be negative and give a wrong index below. Byte 0xE9
    // has the halves 14 and 9 and becomes "%E9".
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out.push_back(ch);
    } else if (c == ' ' && blank_as_plus) {
      out.push_back('+');
    } else {
      // A literal "+" ends here too and becomes "%2B", so a decoder cannot mistake it for a blank.
      out.push_back('%');
      out.push_back(kHexDigits[c >> 4]);
      out.push_back(kHexDigits[c & 0x0F]);
    }
  }
  return out;
}

}  // namespace

std::string PercentEncode(std::string_view text) { return Encode(text, false); }

std::string FormEncode(std::string_view text) { return Encode(text, true); }

std::string EncodeForm(const FormFields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    // After the first field the output holds at least its "=", so the separator is right even when
    // names and values are empty.
    if (!out.empty()) out.push_back('&');
    out += FormEncode(name);
    out.push_back('=');
    out += FormEncode(value);
  }
  return out;
}

std::optional<std::string> PercentDecode(std::string_view text, bool plus_is_blank) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      // Both digits must lie inside the text: "%41" passes with i + 2 = 2 and size 3, while "%4"
      // is refused.
      if (i + 2 >= text.size()) return std::nullopt;
      const int hi = HexValue(text[i + 1]);
      const int lo = HexValue(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out.push_back(static_cast<char>(hi * 16 + lo));
      // Skips the two digits; the loop itself steps over the "%".
      i += 2;
    } else if (c == '+' && plus_is_blank) {
      out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Three bytes form one 24-bit number, cut into four 6-bit indices: "Man" is 0x4D616E, which
    // gives 19, 22, 5, 46 and so "TWFu".
    const std::uint32_t n = (static_cast<unsigned char>(bytes[i]) << 16) |
                            (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                            static_cast<unsigned char>(bytes[i + 2]);
    out.push_back(kBase64Alphabet[(n >> 18) & 63]);
    out.push_back(kBase64Alphabet[(n >> 12) & 63]);
    out.push_back(kBase64Alphabet[(n >> 6) & 63]);
    out.push_back(kBase64Alphabet[n & 63]);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest == 1) {
    // One byte fills 8 of the 12 bits in two characters, the others being zero: "M" gives 19 and
    // 16, so "TQ==".
    const std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
    out.push_back(kBase64Alphabet[(n >> 18) & 63]);
    out.push_back(kBase64Alphabet[(n >> 12) & 63]);
    out += "==";
  } else if (rest == 2) {
    const std::uint32_t n =
        (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    out.push_back(kBase64Alphabet[(n >> 18) & 63]);
    out.push_back(kBase64Alphabet[(n >> 12) & 63]);
    out.push_back(kBase64Alphabet[(n >> 6) & 63]);
    out.push_back('=');
  }
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  // An empty text passes and decodes to an empty string, not to none.
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    std::array<int, 4> v{};
    int fill = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // Fill counts only in the last two places of the last group; anywhere else "=" falls through
      // to the table, which has -1 for it.
      if (c == '=' && last && k >= 2) {
        ++fill;
        v[k] = 0;
        continue;
      }
      if (fill > 0) return std::nullopt;  // a data character after a fill character
      v[k] = kBase64Values[static_cast<unsigned char>(c)];
      if (v[k] < 0) return std::nullopt;
    }
    const std::uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
    out.push_back(static_cast<char>((n >> 16) & 0xFF));
    // Each fill character takes away one byte: "TQ==" has two and yields just "M".
    if (fill < 2) out.push_back(static_cast<char>((n >> 8) & 0xFF));
    if (fill < 1) out.push_back(static_cast<char>(n & 0xFF));
  }
  return out;
}

}  // namespace engine::net
