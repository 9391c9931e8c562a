// Text encodings of the HTTP layer: percent-encoding (RFC 3986) for path and query parts,
// the url-encoded form of field lists, and Base64 (RFC 4648, standard alphabet, with fill characters).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

// Name and value pairs in the order they are sent; a name may repeat ("items[]").
using FormFields = std::vector<std::pair<std::string, std::string>>;

// Every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) as %XX with upper-case hex digits;
// text is taken as its UTF-8 bytes. For ids put into a path or a query.
std::string PercentEncode(std::string_view text);
// The same, but a blank is written "+", as forms write it.
std::string FormEncode(std::string_view text);
// "name=value&name=value" with FormEncode on every name and value, in order.
std::string EncodeForm(const FormFields& fields);
// %XX decoded, and "+" read as a blank when `plus_is_blank`; none for a broken escape.
std::optional<std::string> PercentDecode(std::string_view text, bool plus_is_blank = true);

std::string Base64Encode(std::string_view bytes);
// None when the text is not standard Base64 (length, alphabet or fill characters).
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace engine::net
