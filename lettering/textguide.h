// The text as the stitch objects built on a text guide see it.
#pragma once
#include "lettering/text.h"
