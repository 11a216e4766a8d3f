// Address parsing, JSON and base64; pure functions, any thread, the caller owns what they return.
#ifndef CEF_INCLUDE_CEF_PARSER_H_
#define CEF_INCLUDE_CEF_PARSER_H_

#include <cstddef>

#include "include/cef_base.h"
#include "include/cef_values.h"

// Splits an absolute address into its parts (scheme lower-cased, port empty
// when the address names none). False for a relative or malformed address.
bool CefParseURL(const CefString& url, CefURLParts& parts);

// The value of a JSON text (UTF-8 for the bytes form); null, with a reported line, when the text is not
// JSON. Numbers that are whole and fit an int read as VTYPE_INT, the others as VTYPE_DOUBLE; arrays
// read as VTYPE_LIST. JSON_PARSER_ALLOW_TRAILING_COMMAS is not available: such a text is refused.
CefRefPtr<CefValue> CefParseJSON(const CefString& json_string, cef_json_parser_options_t options);
CefRefPtr<CefValue> CefParseJSON(const void* json, size_t json_size, cef_json_parser_options_t options);

CefString CefBase64Encode(const void* data, size_t data_size);
// Null when `data` is not base64.
CefRefPtr<CefBinaryValue> CefBase64Decode(const CefString& data);

// The engine layer's own, beside CEF's parser: the registrable domain of a host name by the public
// suffix list that the engine knows ("example.co.uk" for "www.game.example.co.uk", "example.test"
// for "login.example.test"), lower case; the host itself when it is an IP address or a single label
// ("localhost"), or a public suffix itself.
CefString CefGetRegistrableDomain(const CefString& host);

#endif  // CEF_INCLUDE_CEF_PARSER_H_
