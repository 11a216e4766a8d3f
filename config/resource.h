// Resource ids of the executable, shared by every window that shows its icon; the images are
// compiled in by the build.
#pragma once

#define IDI_TESSVANE 101
