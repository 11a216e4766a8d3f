// Address parsing; pure functions, any thread, the caller owns the parts.
#ifndef CEF_INCLUDE_CEF_PARSER_H_
#define CEF_INCLUDE_CEF_PARSER_H_

#include "include/cef_base.h"

// Splits an absolute address into its parts (scheme lower-cased, port empty
// when the address names none). False for a relative or malformed address.
bool CefParseURL(const CefString& url, CefURLParts& parts);

// The engine layer's own, beside CEF's parser: the registrable domain of a host name by the public
// suffix list that the engine knows ("example.co.uk" for "www.game.example.co.uk", "example.test"
// for "login.example.test"), lower case; the host itself when it is an IP address or a single label
// ("localhost"), or a public suffix itself.
CefString CefGetRegistrableDomain(const CefString& host);

#endif  // CEF_INCLUDE_CEF_PARSER_H_
