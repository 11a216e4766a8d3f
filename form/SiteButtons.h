// The operator's site buttons that the title bars of the start window and the game window share,
// and what each opens outside the program. Static tables, read on the main thread.
#pragma once

#include <initializer_list>
#include <vector>

#include "form/CXMLWnd.h"

// A window's click table: the site buttons, then the window's own rows.
std::vector<CXMLWnd::ClickRow> WithSiteButtons(std::initializer_list<CXMLWnd::ClickRow> ownRows);
