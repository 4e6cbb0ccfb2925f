// Macros, because the resource compiler reads them too.
#pragma once

#define FILE_VERSION_NUMBERS 2, 0, 3, 1
#define FILE_VERSION "2.0.3.1"
#define PRODUCT_VERSION "2.03-01"
