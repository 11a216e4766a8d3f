// Plain settings structs and enums of the engine API; plain data owned by
// whoever declares them, read on the window thread.
#ifndef CEF_INCLUDE_INTERNAL_CEF_TYPES_H_
#define CEF_INCLUDE_INTERNAL_CEF_TYPES_H_

#include <cstddef>

#include "include/internal/cef_string.h"

extern "C" {

// Carries the program's choices into the engine and the engine's answers back to the handlers. The
// C++ wrappers zero-fill the settings, address and pop-up structs, so 0 has to remain a meaningful
// start value, as STATE_DEFAULT and LOGSEVERITY_DEFAULT are. Structs with cef_string_t members own
// text, so they are copied and freed through their wrapper's traits; a member added here has to be
// handled there too, or a copy leaves it zero.
typedef enum {
  STATE_DEFAULT = 0,
  STATE_ENABLED,
  STATE_DISABLED,
} cef_state_t;

// The levels count up from 0 to 4, and 99 keeps the disabling value above them.
typedef enum {
  LOGSEVERITY_DEFAULT,
  LOGSEVERITY_VERBOSE,
  LOGSEVERITY_INFO,
  LOGSEVERITY_WARNING,
  LOGSEVERITY_ERROR,
  LOGSEVERITY_DISABLE = 99,
} cef_log_severity_t;

// What a CefValue holds.
typedef enum {
  VTYPE_INVALID = 0,
  VTYPE_NULL,
  VTYPE_BOOL,
  VTYPE_INT,
  VTYPE_DOUBLE,
  VTYPE_STRING,
  VTYPE_BINARY,
  VTYPE_DICTIONARY,
  VTYPE_LIST,
} cef_value_type_t;

typedef enum {
  JSON_PARSER_RFC = 0,
  JSON_PARSER_ALLOW_TRAILING_COMMAS = 1 << 0,
} cef_json_parser_options_t;

typedef struct _cef_settings_t {
  // The wrapper finds this member by its name and stores sizeof the struct in it; under another
  // name it would silently stay 0.
  size_t size;
  int single_process;
  int no_sandbox;
  cef_string_t browser_subprocess_path;
  int multi_threaded_message_loop;
  cef_string_t cache_path;
  cef_string_t user_data_path;
  int persist_session_cookies;
  cef_string_t locale;
  cef_log_severity_t log_severity;
  int remote_debugging_port;
} cef_settings_t;

typedef struct _cef_browser_settings_t {
  size_t size;
  cef_string_t default_encoding;
  // A three-way state is not a flag: STATE_DISABLED is 2, so a plain truth test would take it for
  // on. Compare with the named values.
  cef_state_t javascript;
  cef_state_t javascript_open_windows;
  cef_state_t javascript_access_clipboard;
  cef_state_t plugins;
  cef_state_t universal_access_from_file_urls;
  cef_state_t file_access_from_file_urls;
  cef_state_t image_loading;
  cef_state_t local_storage;
  cef_state_t webgl;
} cef_browser_settings_t;

// Each position or extent has a flag beside it, because 0 is a valid value: x = 0 with xSet = 0
// means no position was given, x = 0 with xSet = 1 means the left edge.
typedef struct _cef_popup_features_t {
  int x;
  int xSet;
  int y;
  int ySet;
  int width;
  int widthSet;
  int height;
  int heightSet;
  int menuBarVisible;
  int statusBarVisible;
  int toolBarVisible;
  int scrollbarsVisible;
} cef_popup_features_t;

typedef enum {
  WOD_UNKNOWN,
  WOD_CURRENT_TAB,
  WOD_SINGLETON_TAB,
  WOD_NEW_FOREGROUND_TAB,
  WOD_NEW_BACKGROUND_TAB,
  WOD_NEW_POPUP,
  WOD_NEW_WINDOW,
  WOD_SAVE_TO_DISK,
  WOD_OFF_THE_RECORD,
  WOD_IGNORE_ACTION,
} cef_window_open_disposition_t;

// Has no size member, so the wrapper's Reset only zero-fills it.
typedef struct _cef_urlparts_t {
  cef_string_t spec;
  cef_string_t scheme;
  cef_string_t username;
  cef_string_t password;
  cef_string_t host;
  cef_string_t port;
  cef_string_t origin;
  cef_string_t path;
  cef_string_t query;
} cef_urlparts_t;

typedef enum {
  PID_BROWSER,
  PID_RENDERER,
} cef_process_id_t;

typedef enum {
  JSDIALOGTYPE_ALERT = 0,
  JSDIALOGTYPE_CONFIRM,
  JSDIALOGTYPE_PROMPT,
} cef_jsdialog_type_t;

// How a navigation started, as a renderer process sees it.
typedef enum {
  NAVIGATION_LINK_CLICKED = 0,
  NAVIGATION_FORM_SUBMITTED,
  NAVIGATION_BACK_FORWARD,
  NAVIGATION_RELOAD,
  NAVIGATION_FORM_RESUBMITTED,
  NAVIGATION_OTHER,
} cef_navigation_type_t;

// Why a renderer process ended while it still served a page.
typedef enum {
  // This reason has the value 0, so a status cannot be tested for truth to learn whether a
  // renderer failed.
  TS_ABNORMAL_TERMINATION,
  TS_PROCESS_WAS_KILLED,
  TS_PROCESS_CRASHED,
  TS_PROCESS_OOM,
} cef_termination_status_t;

// A request handler's answer about a resource: stop it, or let it load. The engine decides each
// request as the handler returns, so there is no answer to be given later.
typedef enum {
  RV_CANCEL = 0,
  RV_CONTINUE,
} cef_return_value_t;

// What a resource is for, as the engine reports it.
typedef enum {
  RT_MAIN_FRAME = 0,
  RT_SUB_FRAME,
  RT_STYLESHEET,
  RT_SCRIPT,
  RT_IMAGE,
  RT_FONT_RESOURCE,
  // Anything else; a web socket comes as this too.
  RT_SUB_RESOURCE,
  RT_OBJECT,
  RT_MEDIA,
  RT_WORKER,
  RT_SHARED_WORKER,
  RT_PREFETCH,
  RT_FAVICON,
  // fetch() and XMLHttpRequest.
  RT_XHR,
  RT_PING,
  RT_SERVICE_WORKER,
  RT_CSP_REPORT,
  RT_PLUGIN_RESOURCE,
  RT_NAVIGATION_PRELOAD_MAIN_FRAME = 19,
  RT_NAVIGATION_PRELOAD_SUB_FRAME,
} cef_resource_type_t;

// How a navigation came about: a source in the low byte, qualifiers above it.
typedef enum {
  TT_LINK = 0,
  // The program's own load (LoadURL, a browser's first address).
  TT_EXPLICIT = 1,
  TT_AUTO_SUBFRAME = 3,
  TT_FORM_SUBMIT = 7,
  TT_RELOAD = 8,
  TT_SOURCE_MASK = 0xFF,
  TT_FORWARD_BACK_FLAG = 0x01000000,
  // The engine does not tell a server's redirect from a script's navigation without a click: both
  // come as this.
  TT_CLIENT_REDIRECT_FLAG = 0x40000000,
} cef_transition_type_t;

// Chromium's network error codes. The engine passes any code it reports
// through unchanged, so values outside this list can arrive too.
typedef enum {
  ERR_NONE = 0,
  ERR_FAILED = -2,
  // Also reported for loads the program itself cancelled, so it alone is no sign of a network
  // failure.
  ERR_ABORTED = -3,
  ERR_INVALID_ARGUMENT = -4,
  ERR_INVALID_HANDLE = -5,
  ERR_FILE_NOT_FOUND = -6,
  ERR_TIMED_OUT = -7,
  ERR_FILE_TOO_BIG = -8,
  ERR_UNEXPECTED = -9,
  ERR_ACCESS_DENIED = -10,
  ERR_NOT_IMPLEMENTED = -11,
  ERR_NETWORK_CHANGED = -21,
  ERR_CONNECTION_CLOSED = -100,
  ERR_CONNECTION_RESET = -101,
  ERR_CONNECTION_REFUSED = -102,
  ERR_CONNECTION_ABORTED = -103,
  ERR_CONNECTION_FAILED = -104,
  ERR_NAME_NOT_RESOLVED = -105,
  ERR_INTERNET_DISCONNECTED = -106,
  ERR_SSL_PROTOCOL_ERROR = -107,
  ERR_ADDRESS_INVALID = -108,
  ERR_ADDRESS_UNREACHABLE = -109,
  ERR_SSL_CLIENT_AUTH_CERT_NEEDED = -110,
  ERR_TUNNEL_CONNECTION_FAILED = -111,
  ERR_NO_SSL_VERSIONS_ENABLED = -112,
  ERR_SSL_VERSION_OR_CIPHER_MISMATCH = -113,
  ERR_SSL_RENEGOTIATION_REQUESTED = -114,
  ERR_CONNECTION_TIMED_OUT = -118,
  ERR_PROXY_CONNECTION_FAILED = -130,
  ERR_NAME_RESOLUTION_FAILED = -137,
  ERR_CERT_COMMON_NAME_INVALID = -200,
  ERR_CERT_DATE_INVALID = -201,
  ERR_CERT_AUTHORITY_INVALID = -202,
  ERR_CERT_CONTAINS_ERRORS = -203,
  ERR_CERT_NO_REVOCATION_MECHANISM = -204,
  ERR_CERT_UNABLE_TO_CHECK_REVOCATION = -205,
  ERR_CERT_REVOKED = -206,
  ERR_CERT_INVALID = -207,
  // Bounds the certificate errors and is not one itself: they run from -200 down to -207, so -202
  // belongs to them and -208 does not.
  ERR_CERT_END = -208,
  ERR_INVALID_URL = -300,
  ERR_DISALLOWED_URL_SCHEME = -301,
  ERR_UNKNOWN_URL_SCHEME = -302,
  ERR_TOO_MANY_REDIRECTS = -310,
  ERR_UNSAFE_REDIRECT = -311,
  ERR_UNSAFE_PORT = -312,
  ERR_INVALID_RESPONSE = -320,
  ERR_INVALID_CHUNKED_ENCODING = -321,
  ERR_METHOD_NOT_SUPPORTED = -322,
  ERR_UNEXPECTED_PROXY_AUTH = -323,
  ERR_EMPTY_RESPONSE = -324,
  ERR_RESPONSE_HEADERS_TOO_BIG = -325,
  ERR_CACHE_MISS = -400,
  ERR_INSECURE_RESPONSE = -501,
} cef_errorcode_t;

}  // extern "C"

#endif  // CEF_INCLUDE_INTERNAL_CEF_TYPES_H_
