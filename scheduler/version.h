#pragma once
// The product version as text for code and resource scripts. The build defines
// ORVELTA_VERSION (for example 0.2) and its parts from its one setting; it passes
// no quoted text, because the resource compiler's preprocessor drops the quotes.
#define ORVELTA_TEXT_OF(x) #x
#define ORVELTA_TEXT(x) ORVELTA_TEXT_OF(x)
#define ORVELTA_VERSION_TEXT ORVELTA_TEXT(ORVELTA_VERSION)
